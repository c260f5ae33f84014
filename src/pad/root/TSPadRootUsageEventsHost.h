#pragma once

#include "pad/root/TSPadRootState.h"

#include <memory>
#include <vector>

class TSFeed;
class TSFranchise;
class TSGridView;
class TSItem;
class TSItemView;
class TSPage;
class TSSection;

// What the tablet root's usage events ask of the root: what is selected and shown, and the feeds of
// the table of contents. Queries only; the events never change what is on screen.
class TSPadRootUsageEventsHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootUsageEventsHost() = default;

    // The section page on screen when it is a content page, else null.
    virtual std::shared_ptr<TSGridView> selectedGridView() const = 0;
    // The item view open in detail in the selected section page, else null.
    virtual std::vector<std::shared_ptr<TSSection>> tocSections() const = 0;
    // The item source's feed of a table-of-contents section (null when it has none).
    virtual std::shared_ptr<TSFeed> feedForSection(const std::shared_ptr<TSSection>& section) const = 0;
    // The franchise of the selected page view when that is a franchise page, else null.
    virtual std::shared_ptr<TSFranchise> franchiseOfSelectedPageView() const = 0;
    // The content pages that show the franchise.
    virtual std::vector<std::shared_ptr<TSPage>> existingPagesForFranchise(
        const std::shared_ptr<TSFranchise>& franchise) const = 0;
    virtual bool isSelectedPageViewSectionPreviewPage() const = 0;
};
