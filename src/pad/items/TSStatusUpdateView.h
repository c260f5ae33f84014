#pragma once

#include "layout/TSStaticLayout.h"
#include "pad/items/TSItemView.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Image;
class Label;
class Notification;
} // namespace platform
class TSAttributedText;
class TSAvatarView;
class TSImageView;
class TSLabel;
class TSStatusUpdate;

// The item view of a status update: its text large, with an opening quotation mark hung outside
// the left edge, and under it the author's avatar, name, service icons, date and visibility, then a
// line saying why it is in the feed (who reshared or flipped it, how many friends shared it, the
// server's reason, or its likes and comments).
//
// Display mode 0 fills the box with one update; mode 1 is a member of a stacked conversation: a
// small avatar at the top left, author, icons and date on one line above the text, on a tinted
// card. The page layout sets mode 1 and asks the text insets and font to size each member.
//
// A status update is never opened into the detail: a tap names the author to show. Main thread.
class TSStatusUpdateView : public TSItemView, public TSStatusListView {
public:
    static constexpr int kSingleMode = 0;
    static constexpr int kGroupedMode = 1;

    explicit TSStatusUpdateView(const platform::Rect& frame = platform::Rect());
    ~TSStatusUpdateView() override;
    // A tap on the page shows the tapped update's social card, and a list of updates draws no grid
    // lines through it.
    TSGridItemViewKinds gridItemViewKinds() const override { return TSGridItemViewKind::StatusUpdate; }
    // Registers the class with the item view factory.
    static void registerItemViewClass();

    int displayMode() const { return displayMode_; }
    void setDisplayMode(int mode);
    void setDisplayMode(std::uint32_t mode) override { setDisplayMode(static_cast<int>(mode)); }
    bool isMultiTweetView() const override { return displayMode_ == kGroupedMode; }
    platform::EdgeInsets insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets);

    // The update whose author, text, date and services show, and the one that reshared it.
    std::shared_ptr<TSStatusUpdate> originalUpdate() const;
    std::shared_ptr<TSStatusUpdate> reshareUpdate() const;
    QString text() const;
    QString authorDisplayName() const;

    // --- The grouped mode's measures (asked by the page layout) ----------------------------------

    static platform::EdgeInsets multiTweetContentInsets() { return platform::EdgeInsets(16, 16, 2, 12); }
    static float multiTweetFontSize();
    static std::shared_ptr<const platform::Font> multiTweetFont();
    static std::shared_ptr<const platform::Font> multiTweetAuthorNameFont();
    platform::EdgeInsets multiTweetTextInsets() const override;
    // The height the text takes in the grouped mode's font within `size`.
    platform::Size sizeOfListTextConstrainedToSize(platform::Size size) const override;

    // --- Provenance ------------------------------------------------------------------------------

    // 1 reshared, 2 shared by friends, 3 the server's reason, 4 likes and comments.
    int provenanceStyle() const;
    QString provenanceString() const;
    bool shouldShowProvenance() const { return !provenanceString().isEmpty(); }
    std::shared_ptr<platform::Image> provenanceImage() const;
    std::vector<QString> serviceNames() const;

    // --- Fonts, texts and frames -----------------------------------------------------------------

    std::shared_ptr<const platform::Font> authorNameFont() const;
    std::shared_ptr<const platform::Font> dateFont() const;
    std::shared_ptr<const platform::Font> quoteLabelFont() const;
    // Single mode: the largest size from 30 (large boxes) or 20 down to 16, in steps of 2, at which
    // the text fits the room left for it.
    std::shared_ptr<const platform::Font> textFont() const;
    QString dateText() const;
    QString visibilityText() const;
    platform::Rect contentFrame() const override;
    platform::Rect availableTextFrame() const;
    platform::Rect textFrame() const;
    float authorImageHeight() const;
    platform::Rect authorImageFrame() const;

    // --- Item view hooks -------------------------------------------------------------------------

    bool canSelect() const override { return false; }
    bool shouldShowAsTopStory() const override;
    bool shouldShowCuratorButton() const override;
    // The curator button's place in the bottom-right corner of the bounds, not of the content frame.
    platform::Point curatorButtonOrigin() const override;
    platform::Color cardColor() const override;
    bool shouldShowSocialCardView() const override { return false; }
    bool shouldShowTitle() const override { return false; }
    void forceUpdateOnNextLayout() override
    {
        lastLayoutSize_ = platform::Size();
        textFontCache_ = {};
    }
    void didFinishAnimatingLayout() override;
    void layoutContentViews() override;
    void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    // The author a tap on a subview stands for: the resharer for a tap on the reshare line.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* view, platform::Point location) override;
    QString description() const override;
    QString accessibilityLabel() const override;
    QString accessibilityValue() const;

    // The subviews, for the grid and tests; null until first laid out.
    const std::shared_ptr<TSLabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<TSLabel>& quoteLabel() const { return quoteLabel_; }
    const std::shared_ptr<TSLabel>& authorLabel() const { return authorLabel_; }
    const std::shared_ptr<TSLabel>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<TSLabel>& visibilityLabel() const { return visibilityLabel_; }
    const std::shared_ptr<TSAvatarView>& authorAvatarView() const { return authorAvatarView_; }
    const std::vector<std::shared_ptr<TSImageView>>& serviceImageViews() const { return serviceImageViews_; }
    const std::shared_ptr<platform::Label>& provenanceLabel() const { return provenanceLabel_; }
    const std::shared_ptr<TSImageView>& provenanceImageView() const { return provenanceImageView_; }

private:
    void layoutTextLabel();
    void layoutQuoteLabel();
    void layoutAuthorImage();
    void layoutAuthorName();
    void layoutServiceImages();
    void layoutDateLabel();
    void layoutVisibilityLabel();
    void updateAuthorImageViewSize();
    void layoutProvenanceViews();
    void fadeIn(platform::View& view);
    bool shouldShowVisibilityLabel() const;
    void socialNotification(const platform::Notification& notification, bool performed);
    std::shared_ptr<TSAttributedText> attributedText(const std::shared_ptr<const platform::Font>& font) const;

    int displayMode_ = kSingleMode;
    platform::EdgeInsets insets_;
    platform::Size lastLayoutSize_;
    // The size the text was last set in: the author and date fonts follow it.
    float laidOutTextSize_ = 0;
    // The single mode's fitted text font, for the room and text it was fitted to.
    struct TextFontCache {
        platform::Rect available;
        QString text;
        std::uint32_t sizeClass = 0;
        std::shared_ptr<const platform::Font> font;
    };
    mutable TextFontCache textFontCache_;

    std::shared_ptr<TSLabel> quoteLabel_;
    std::shared_ptr<TSLabel> textLabel_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::vector<std::shared_ptr<TSImageView>> serviceImageViews_;
    bool serviceImageViewsMade_ = false;
    std::shared_ptr<TSImageView> provenanceImageView_;
    std::shared_ptr<platform::Label> provenanceLabel_;
    std::shared_ptr<TSLabel> authorLabel_;
    std::shared_ptr<TSLabel> dateLabel_;
    std::shared_ptr<TSLabel> visibilityLabel_;

    platform::ObservationToken timeToken_;
    std::vector<platform::ObservationToken> socialTokens_;
};
