#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>
#include <optional>
#include <vector>

class TSGroup;
class TSPageBoxMoreButton;
class TSProfileButton;
class TSSectionGroupItem;
class TSSectionItem;
class TSSectionTileButton;
namespace platform {
class Label;
} // namespace platform

// Sections as a 2 × 2 grid of tiles under a title, with a more button: a pagebox of a section
// group, or a page whose items are all sections. A tile opens its section; the more button asks
// for the section's sub-sections. No footer, bars, item taps or long press. Main thread.
class TSNanoTimelineSectionItemGroupView : public TSNanoTimelineItemView {
public:
    TSNanoTimelineSectionItemGroupView();
    ~TSNanoTimelineSectionItemGroupView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineSectionItemGroupView"); }

    // The item, when it is a group of section items or a section group.
    std::shared_ptr<TSGroup> group() const;
    void setGroup(const std::shared_ptr<TSGroup>& group);
    std::shared_ptr<TSSectionGroupItem> sectionGroupItem() const;
    // Worked out once and kept.
    const std::vector<std::shared_ptr<TSSectionItem>>& sectionItems() const;
    QString title() const;
    bool shouldShowMoreButton() const;
    // The group's profile heads it (in place of the title) when its hint's style is "profile" and it
    // has a profile link.
    bool isProfileStyle() const;
    // The grid under the title: square, or 1.2 times as high as wide on a tall phone.
    platform::Rect gridFrame() const;

    bool shouldHandleTaps() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }

    const std::vector<std::shared_ptr<TSSectionTileButton>>& tileButtons() const { return tileButtons_; }
    platform::Label* titleLabel() const { return titleLabel_.get(); }
    TSPageBoxMoreButton* moreButton() const { return moreButton_.get(); }
    TSProfileButton* profileButton() const { return profileButton_.get(); }

protected:
    void layoutLowDensityStyle() override;

private:
    mutable std::optional<std::vector<std::shared_ptr<TSSectionItem>>> sectionItems_;
    std::vector<std::shared_ptr<TSSectionTileButton>> tileButtons_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSPageBoxMoreButton> moreButton_;
    std::shared_ptr<TSProfileButton> profileButton_;
};
