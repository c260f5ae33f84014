#pragma once

#include "foundation/TSRootActions.h"
#include "pad/items/TSItemView.h"
#include "toc/TSPageboxView.h"

#include <memory>

class TSSectionGroupItem;

// The tablet page's item view of a section group: one pagebox in the content frame, marking the
// page's own section, and the pagebox's taps passed on to the page. Never selected into detail.
class TSSectionGroupItemView : public TSItemView, public TSPageboxViewDelegate {
public:
    static constexpr float kPageboxContentInset = 16;

    explicit TSSectionGroupItemView(const platform::Rect& frame = platform::Rect());
    ~TSSectionGroupItemView() override;
    // The page tells a page box how many tiles its template gives it.
    TSGridItemViewKinds gridItemViewKinds() const override { return TSGridItemViewKind::SectionGroup; }
    static void registerItemViewClass();

    const std::shared_ptr<TSPageboxView>& pagebox() const { return pageboxView_; }
    std::shared_ptr<platform::View> pageboxView() const override { return pageboxView_; }
    std::shared_ptr<platform::Object> pageboxSectionGroup() const override;
    void setPageboxPortraitTiles(std::uint32_t columns, std::uint32_t rows) override;

    void setItem(const std::shared_ptr<TSItem>& item) override;
    bool canSelect() const override { return false; }
    bool isAccessibilityElement() const override { return false; }
    void layoutSubviews() override;

    void didTapShowSection(TSPageboxView& view, const std::shared_ptr<TSSection>& section) override;
    void didTapMoreButton(TSPageboxView& view) override;
    void didTapShowProfileSection(TSPageboxView& view, const std::shared_ptr<TSSectionLink>& link) override;

private:
    std::shared_ptr<TSPageboxView> pageboxView_;
};
