#pragma once

#include "platform/base/Action.h"
#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform
class TSAddMoreMasterTableViewCell;
class TSSection;
class TSUnreadCountBubbleLabel;

// The count a master row shows in its bubble (the split view answers it).
class TSAddMoreMasterTableViewCellDelegate {
public:
    virtual ~TSAddMoreMasterTableViewCellDelegate() = default;
    virtual std::uint32_t subsectionCountForSection(
        TSAddMoreMasterTableViewCell& cell, const std::shared_ptr<TSSection>& section)
        = 0;
};

// Sent up the responder chain when a master row's selected-or-touched state changed (the picker
// redraws the rows beside it).
inline constexpr platform::Action<void(TSAddMoreMasterTableViewCell*, bool)>
    kTSAddMoreMasterCellDidChangeSelectedOrHighlightedState {
        "addMoreMasterTableViewCell:didChangeSelectedOrHighlightedState:"
    };

// One row of the tablet guide's master list: an optional icon, the row's name on up to two lines, a
// count bubble at the right, a ribbon-coloured band while selected or touched, a hairline under it,
// and above the first row of a group a strip with the group's title. Its views are made at the first
// layout that needs them and then only placed, shown or hidden. Main thread.
class TSAddMoreMasterTableViewCell : public platform::TableViewCell {
public:
    explicit TSAddMoreMasterTableViewCell(const QString& reuseIdentifier);
    ~TSAddMoreMasterTableViewCell() override;

    inline static const QString kCellIdentifier = QStringLiteral("kTSAddMoreMasterCellIdentifier");
    static constexpr float kFirstGroupHeaderHeight = 36;
    static constexpr float kHeaderHeight = 69;

    void setDelegate(std::weak_ptr<TSAddMoreMasterTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(const std::shared_ptr<TSSection>& section);
    const QString& headerText() const { return headerText_; }
    void setHeaderText(const QString& text) { headerText_ = text; }
    bool isFirstSection() const { return firstSection_; }
    void setFirstSection(bool first) { firstSection_ = first; }
    bool showSubsectionCount() const { return showSubsectionCount_; }
    void setShowSubsectionCount(bool show) { showSubsectionCount_ = show; }
    bool showSeparatorLine() const { return showSeparatorLine_; }
    void setShowSeparatorLine(bool show);

    bool shouldShowHeader() const { return !headerText_.isEmpty(); }
    float headerHeight() const { return firstSection_ ? kFirstGroupHeaderHeight : kHeaderHeight; }
    platform::Rect contentBounds() const;

    const std::shared_ptr<platform::ImageView>& categoryImageView() const { return categoryImageView_; }
    const std::shared_ptr<platform::Label>& categoryLabel() const { return categoryLabel_; }
    const std::shared_ptr<platform::View>& selectionView() const { return selectionView_; }
    const std::shared_ptr<platform::View>& separatorView() const { return separatorView_; }
    const std::shared_ptr<TSUnreadCountBubbleLabel>& subsectionCountLabel() const
    {
        return subsectionCountLabel_;
    }
    const std::shared_ptr<platform::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<platform::View>& headerView() const { return headerView_; }

    void setHighlighted(bool highlighted, bool animated) override;
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

private:
    void reportSelectedOrHighlightedState();
    void layoutHeader(bool highlight);
    void layoutSelectionBand();
    void layoutIcon(bool highlight);
    void layoutName(bool highlight);
    void layoutCountBubble(bool highlight);
    void layoutSeparator(bool highlight);

    std::weak_ptr<TSAddMoreMasterTableViewCellDelegate> delegate_;
    std::shared_ptr<TSSection> section_;
    QString headerText_;
    bool firstSection_ = false;
    bool showSubsectionCount_ = false;
    bool showSeparatorLine_ = false;
    std::shared_ptr<platform::ImageView> categoryImageView_;
    std::shared_ptr<platform::Label> categoryLabel_;
    std::shared_ptr<platform::View> selectionView_;
    std::shared_ptr<platform::View> separatorView_;
    std::shared_ptr<TSUnreadCountBubbleLabel> subsectionCountLabel_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::Label> headerLabel_;
    std::shared_ptr<platform::View> headerSeparatorView_;
};
