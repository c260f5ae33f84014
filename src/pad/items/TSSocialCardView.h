#pragma once

#include "platform/base/InstalledSlot.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSAttributedText;
class TSAvatarView;
class TSFeed;
class TSImageView;
class TSItem;
class TSLabel;

namespace platform {
class ImageView;
class Notification;
} // namespace platform

// The strip at the foot of a tablet item view that shows who shared the item: the author's avatar
// and name, the date, visibility and social activity on one line, the magazine it went into, lines
// of the author's text, and the social button bar on the right; with a flipped-by block (flipper's
// avatar, name, magazine and an arrow) on the left when someone other than the author flipped it.
// Each part is fitted into the space left and hidden when it does not fit. The card re-lays out when
// the author's item gains or loses likes, comments or shares. Main thread.
class TSSocialCardView : public TSView {
public:
    explicit TSSocialCardView(const platform::Rect& frame = platform::Rect());
    ~TSSocialCardView() override;

    // The row of social buttons (like, comment, share, flip) for an item, which the social layer
    // makes; and its width without making it. Without one the card has no bar.
    struct ButtonBar {
        std::function<std::shared_ptr<platform::View>(
            const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&)>
            make;
        std::function<float(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&)> width;
        explicit operator bool() const { return bool(make) && bool(width); }
    };
    static void setButtonBar(ButtonBar bar);

    static constexpr float kMinimumHeight = 54;
    static constexpr float kInset = 10;
    static constexpr float kAvatarSide = 36;

    const std::shared_ptr<TSItem>& item() const { return item_; }
    // Another item starts afresh: its author is derived again and observed instead.
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    std::uint32_t maxStatusLineCount() const { return maxStatusLineCount_; }
    void setMaxStatusLineCount(std::uint32_t lines) { maxStatusLineCount_ = lines; }
    bool useTranslucentToolbar() const { return useTranslucentToolbar_; }
    void setUseTranslucentToolbar(bool use);

    // --- Derived values ---
    const std::shared_ptr<TSItem>& authorItem();
    std::shared_ptr<TSItem> flippedByItem() const;
    bool shouldShowFlippedByViews() const { return flippedByItem() != nullptr; }
    QString flippedByAuthorName() const;
    QString flippedBySubtitle() const;
    QString authorName();
    std::shared_ptr<platform::Object> authorImage();
    bool shouldShowAuthorImage();
    bool shouldShowAuthorServiceImage();
    bool shouldShowAuthorMagazineNameInAuthorMagazineLabel();
    bool shouldShowOriginalFlipInAuthorMagazineLabel();
    bool shouldShowAuthorMagazineLabel();
    const std::shared_ptr<TSAttributedText>& authorMagazineAttributedString();
    // The small image before the activity text, by counts and service; empty for none.
    QString socialActivityIconName();

    static float textFontSize();
    static float metadataFontSize() { return textFontSize() - 2; }
    // One point larger when the text holds Chinese, Japanese or Korean characters.
    static std::shared_ptr<const platform::Font> titleFontForText(const QString& text);
    static std::shared_ptr<const platform::Font> statusUpdateFont();
    static std::shared_ptr<const platform::Font> authorMagazineFont();
    static std::shared_ptr<const platform::Font> metadataFont();

    // --- Geometry ---
    float statusUpdateTextHeightForWidth(float width);
    float preferredHeightForWidth(float width);
    float preferredHeight() { return preferredHeightForWidth(bounds().size.width); }
    platform::Size sizeThatFits(platform::Size size) const override;
    platform::Rect authorImageFrame() const;
    void layoutSubviews() override;

    // The item whose person a tap inside the card stands for, and the view to anchor its popover on.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* view, platform::Point location);
    platform::View* socialPopoverFromViewForTappedView(platform::View* view, platform::Point location);
    void tryShowHint();

    // The subviews, each made in the first layout that needs it; null until then.
    TSAvatarView* flippedByAvatarView() const { return flippedByAvatarView_.get(); }
    TSLabel* flippedByTitleLabel() const { return flippedByTitleLabel_.get(); }
    TSLabel* flippedBySubtitleLabel() const { return flippedBySubtitleLabel_.get(); }
    platform::ImageView* flippedByArrowImageView() const { return flippedByArrowImageView_.get(); }
    TSAvatarView* authorImageView() const { return authorImageView_.get(); }
    TSLabel* authorLabel() const { return authorLabel_.get(); }
    TSLabel* dateLabel() const { return dateLabel_.get(); }
    TSLabel* visibilityLabel() const { return visibilityLabel_.get(); }
    TSLabel* authorMagazineLabel() const { return authorMagazineLabel_.get(); }
    TSLabel* statusUpdateLabel() const { return statusUpdateLabel_.get(); }
    TSLabel* socialActivityLabel() const { return socialActivityLabel_.get(); }
    platform::ImageView* socialLikeImageView() const { return socialLikeImageView_.get(); }
    platform::View* buttonView() const { return buttonView_.get(); }
    platform::View* translucentToolbar() const { return translucentToolbar_.get(); }
    platform::View* topDividerView() const { return topDividerView_.get(); }

private:
    // Where the next part of the card may start, the right limit every part must keep before the
    // button bar, and whether the metadata line still fits.
    struct LineState {
        float x = kInset;
        float rightLimit = 0;
        platform::Color background;
        bool opaqueIcons = true;
        bool fits = true;
    };
    float layoutBackgroundAndButtonBar();
    void layoutFlippedByBlock(LineState& line);
    void layoutAuthorAvatarAndName(LineState& line);
    void layoutMetadataLine(LineState& line);
    void layoutMagazineAndText(const LineState& line);
    void startObservingItem(const std::shared_ptr<TSItem>& item);
    void socialActionPerformed(const platform::Notification& notification);
    platform::Color barBackgroundColor() const;

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> authorItem_;
    bool authorItemKnown_ = false;
    std::uint32_t maxStatusLineCount_ = 1;
    bool useTranslucentToolbar_ = false;
    std::shared_ptr<TSAttributedText> authorMagazineAttributedString_;

    std::shared_ptr<platform::View> translucentToolbar_;
    std::shared_ptr<platform::View> topDividerView_;
    std::shared_ptr<TSAvatarView> flippedByAvatarView_;
    std::shared_ptr<TSAvatarView> authorImageView_;
    std::shared_ptr<TSLabel> flippedByTitleLabel_;
    std::shared_ptr<TSLabel> flippedBySubtitleLabel_;
    std::shared_ptr<TSLabel> authorLabel_;
    std::shared_ptr<TSLabel> dateLabel_;
    std::shared_ptr<TSLabel> visibilityLabel_;
    std::shared_ptr<TSLabel> authorMagazineLabel_;
    std::shared_ptr<TSLabel> statusUpdateLabel_;
    std::shared_ptr<TSLabel> socialActivityLabel_;
    std::shared_ptr<platform::ImageView> flippedByArrowImageView_;
    std::shared_ptr<platform::ImageView> socialLikeImageView_;
    std::shared_ptr<platform::View> buttonView_;

    std::vector<platform::ObservationToken> itemTokens_;
};
