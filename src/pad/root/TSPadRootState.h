#pragma once

#include <memory>

namespace platform {
class View;
}
class TSFeed;
class TSItem;
class TSItemView;
class TSPadPageSequence;
class TSSection;

// What the tablet root shows and what stands in the way, as every collaborator of the root asks it:
// the selected section, feed, item and page, the page area, and whether a turn, a panel or the
// first launch is under way. Read-only: a collaborator changes nothing through it. The host
// interfaces that ask these questions derive from it (virtually, so a class implementing several
// hosts answers each question once); the root answers it in one place. Main thread.
class TSPadRootState {
public:
    virtual ~TSPadRootState() = default;

    // --- What is selected -----------------------------------------------------------------------------
    virtual std::shared_ptr<TSSection> selectedSection() const = 0;
    virtual std::shared_ptr<TSFeed> selectedFeed() const = 0;
    // The item open in detail, or null.
    virtual std::shared_ptr<TSItem> selectedItem() const = 0;
    virtual std::shared_ptr<TSItemView> selectedItemView() const = 0;
    virtual std::shared_ptr<platform::View> selectedPageView() const = 0;
    virtual bool isCoverSelectedPage() const = 0;
    virtual bool isTOCPageSelected() const = 0;
    // The index space of the pages: cover, table of contents, bookend, content.
    virtual const TSPadPageSequence& pageSequence() const = 0;

    // --- Where the pages are --------------------------------------------------------------------------
    virtual std::shared_ptr<platform::View> containerView() const = 0;

    // --- What runs or lies over the pages -------------------------------------------------------------
    // The root's own fold is running (its flip view is set).
    virtual bool hasFlipView() const = 0;
    virtual bool hasFullscreenWebView() const = 0;
    virtual bool isContentGuideVisible() const = 0;
    virtual bool isScrubberTracking() const = 0;

    // --- The person's set-up --------------------------------------------------------------------------
    virtual bool isFirstLaunchSetupFinished() const = 0;
    virtual bool isInStoreDemoMode() const = 0;
};
