/*
 * Holds the state of one preview row: the item, its insets, a tap delegate, four switches and the
 * subviews that draw it. The owner configures the cell through the setters, and the geometry
 * methods then give the frames of the card and of its content. The setters written inline here
 * just store their value and ask for no new layout, so they belong before the cell is laid out.
 * The built title text is kept beside the item it came from.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <QtCore/QString>

#include <memory>

class TSAttributedText;
class TSButton;
class TSContentPreviewTableViewCell;
class TSImageView;
class TSItem;
class TSLabel;
namespace platform {
class Image;
class ImageView;
} // namespace platform

// The callback has an empty body and is not pure virtual, so an implementer that has no use for
// taps need not override it.
class TSContentPreviewTableViewCellDelegate {
public:
    virtual ~TSContentPreviewTableViewCellDelegate() = default;
    // The cell comes by reference, so the receiver can read cell.item() to learn which item was
    // tapped without keeping a map of its own.
    virtual void contentPreviewTableViewCellDidTapBackgroundButton(
        TSContentPreviewTableViewCell& /*cell*/, TSButton& /*button*/)
    {
    }
};

// A compact, tappable preview of one item on a grey card: its thumbnail, its title (or text) and
// site, and a forward chevron while it can be tapped. The comments view shows it first; the compose
// screens show a disabled one of the item being sent. It sizes itself for a width; a bottom hairline
// may close it. Main thread.
class TSContentPreviewTableViewCell : public platform::TableViewCell {
public:
    static constexpr float kContentImageHeight = 48;
    static constexpr float kContentImageRightMargin = 8;
    static constexpr float kChevronImageLeftMargin = 8;
    static constexpr std::uint32_t kContentTitleMaxNumberOfLines = 5;

    explicit TSContentPreviewTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSContentPreviewTableViewCell() override;
    QString className() const override { return QStringLiteral("TSContentPreviewTableViewCell"); }

    // Returns a reference to the member, which changes with the next setItem; copy the pointer to
    // hold on to the item beyond that.
    const std::shared_ptr<TSItem>& item() const { return item_; }
    // An equal item keeps the built title.
    void setItem(const std::shared_ptr<TSItem>& item);
    platform::EdgeInsets insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    // Held weakly: an owner that keeps the cell and is also its delegate forms no ownership cycle,
    // and the cell does not keep its delegate alive.
    void setDelegate(std::weak_ptr<TSContentPreviewTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool showFullBleedThumbnail() const { return showFullBleedThumbnail_; }
    void setShowFullBleedThumbnail(bool on) { showFullBleedThumbnail_ = on; }
    bool shouldRoundCorners() const { return shouldRoundCorners_; }
    void setShouldRoundCorners(bool on) { shouldRoundCorners_ = on; }
    bool showBottomDividerLine() const { return showBottomDividerLine_; }
    void setShowBottomDividerLine(bool on) { showBottomDividerLine_ = on; }

    // Worked out from the switch at each call and not stored, so it cannot go stale: 4 for a new
    // cell, whose corners are round, and 0 after setShouldRoundCorners(false).
    float backgroundButtonCornerRadius() const { return shouldRoundCorners_ ? 4 : 0; }
    platform::EdgeInsets backgroundButtonInsets() const;
    platform::Rect backgroundButtonFrame() const;
    platform::Rect contentFrame() const;
    bool shouldShowContentImage() const;
    // This and the title getter below are non-const, unlike shouldShowContentImage, so const
    // methods such as sizeThatFits cannot call them on this cell without a cast.
    bool shouldShowContentTitle();
    const std::shared_ptr<TSAttributedText>& contentTitleAttributedString();
    static std::shared_ptr<platform::Image> chevronImage();

    const std::shared_ptr<TSButton>& backgroundButton() const { return backgroundButton_; }
    const std::shared_ptr<platform::ImageView>& chevronImageView() const { return chevronImageView_; }
    const std::shared_ptr<TSImageView>& contentImageView() const { return contentImageView_; }
    const std::shared_ptr<TSLabel>& contentTitleLabel() const { return contentTitleLabel_; }

    void backgroundButtonTapped();
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSItem> item_;
    platform::EdgeInsets insets_;
    std::weak_ptr<TSContentPreviewTableViewCellDelegate> delegate_;
    // The defaults describe a standalone card: tappable, rounded, without a full-bleed thumbnail
    // or a bottom line.
    bool enabled_ = true;
    bool showFullBleedThumbnail_ = false;
    bool shouldRoundCorners_ = true;
    bool showBottomDividerLine_ = false;
    std::shared_ptr<TSAttributedText> contentTitleAttributedString_;
    std::shared_ptr<TSButton> backgroundButton_;
    std::shared_ptr<platform::ImageView> chevronImageView_;
    std::shared_ptr<TSImageView> contentImageView_;
    std::shared_ptr<TSLabel> contentTitleLabel_;
    std::shared_ptr<platform::View> bottomDivider_;
};
