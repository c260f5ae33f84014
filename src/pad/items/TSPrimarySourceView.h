#pragma once

#include "foundation/TSRootActions.h"
#include "platform/base/Action.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Control;
class GestureRecognizer;
class Notification;
class TapGestureRecognizer;
} // namespace platform
class TSAttributedText;
class TSAvatarView;
class TSButton;
class TSFeed;
class TSItem;
class TSLabel;
class TSPrimarySourceView;
class TSRemoteImage;
class TSService;

// What the attribution block asks of its owner (the title view, the media and section item views).
class TSPrimarySourceViewDelegate {
public:
    virtual ~TSPrimarySourceViewDelegate() = default;
    virtual bool shouldShowAuthorForPrimarySourceView(TSPrimarySourceView& view) = 0;
    virtual bool shouldShowDateForPrimarySourceView(TSPrimarySourceView& view) = 0;
    virtual bool shouldShowPickButtonForPrimarySourceView(TSPrimarySourceView& view) = 0;
    // The user tapped an avatar, the author line or an attribution link; the item it stands for.
    virtual void socialAttributionViewTapped(
        TSPrimarySourceView& view, platform::View* tappedView, const std::shared_ptr<TSItem>& item)
        = 0;
};

// The attribution block of an item: who brought it to the reader. From top to bottom: the
// flipped-by line, the author's avatar beside the author line (or, when others shared the item too,
// a row of their avatars), the subtitle of date, visibility and provenance, and the mini flip button
// in the bottom-right corner. Its owner sets the item, feed and style flags and sizes it with
// sizeThatFits. The texts are built on first read and kept until the content changes; the layout is
// skipped while the size is unchanged. Main thread.
class TSPrimarySourceView : public TSView {
private:
    using Key = platform::ConstructionKey<TSPrimarySourceView>;

public:
    static std::shared_ptr<TSPrimarySourceView> create(const platform::Rect& frame = platform::Rect());
    TSPrimarySourceView(Key, const platform::Rect& frame);
    ~TSPrimarySourceView() override;

    static constexpr float kAuthorImageHeight = 32;
    static constexpr int kMaxAlsoSharedAvatars = 3;

    // --- Content ---------------------------------------------------------------------------------

    const std::shared_ptr<TSItem>& item() const { return item_; }
    // A new item drops the cached attribution (author, flipper, other sharers) and the texts, and
    // follows the social notifications of the new author and flipper.
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool lightweight);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    bool showTitleInline() const { return showTitleInline_; }
    void setShowTitleInline(bool inlineTitle);
    std::shared_ptr<TSPrimarySourceViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSPrimarySourceViewDelegate>& delegate) { delegate_ = delegate; }

    void forceRelayoutAndUpdateAttributedStrings();
    void resetSocialData() { forceRelayoutAndUpdateAttributedStrings(); }

    // --- The attribution -------------------------------------------------------------------------

    const std::shared_ptr<TSItem>& authorItem();
    const std::shared_ptr<TSItem>& flippedByItem();
    const std::vector<std::shared_ptr<TSItem>>& alsoSharedByItems();

    QString authorName();
    std::shared_ptr<TSRemoteImage> authorImage();
    QString dateText() const;
    QString visibilityText();
    QString provenanceText();
    QString itemTitleText();
    QString subtitleText();

    bool shouldShowAlsoPostedByViews();
    bool shouldShowFlippedByViews();
    bool shouldShowAuthorName();
    bool shouldShowAuthorImage();
    bool shouldShowInMagazineText();
    bool shouldShowItemTitle();
    bool shouldShowTitleLabel();
    bool shouldShowDate();
    bool shouldShowVisibility();
    bool shouldShowProvenance();
    bool shouldShowSubtitleLabel();
    bool shouldShowServiceImageForItem(const std::shared_ptr<TSItem>& item);
    bool shouldShowServiceIconAtopAvatarForItem(const std::shared_ptr<TSItem>& item);
    bool shouldShowMiniPickButton();
    std::shared_ptr<TSRemoteImage> serviceImageForServiceNamed(const QString& serviceName) const;

    // --- Fonts and colours -----------------------------------------------------------------------

    static float metadataFontSize();
    std::shared_ptr<const platform::Font> titleFont() const;
    std::shared_ptr<const platform::Font> dateFont() const;
    std::shared_ptr<const platform::Font> subtitleFont() const { return dateFont(); }
    std::shared_ptr<const platform::Font> inMagazineFont() const;
    std::shared_ptr<const platform::Font> flippedByFont() const;
    platform::Color titleTextColor() const;
    platform::Color secondaryColor() const;
    platform::Color linkColor() const;
    std::optional<platform::Color> textShadowColor() const;
    float titleTopAlignmentOffset() const { return -1; }
    float subtitleVerticalAlignmentOffset();

    const std::shared_ptr<TSAttributedText>& attributedTitle();
    const std::shared_ptr<TSAttributedText>& attributedSubtitle();
    const std::shared_ptr<TSAttributedText>& attributedFlippedByString();

    // --- Layout and taps -------------------------------------------------------------------------

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void handleTap(platform::GestureRecognizer& recognizer);
    // A link tapped in one of the labels: commentary links of the author or flipper go to the
    // delegate, every other link on up the chain.
    void attributedLabelTappedURL(
        TSLabel* label, const platform::URL& url, platform::Rect rect, const QString& text);
    void miniPickButtonTapped(platform::Control* sender);
    void tryShowHint();
    QString accessibilityLabel() const;

    // The subviews, for the owner's layout and for tests; null until first shown.
    const std::shared_ptr<TSLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<TSLabel>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<TSLabel>& flippedByAuthorLabel() const { return flippedByAuthorLabel_; }
    const std::shared_ptr<TSAvatarView>& authorAvatarView() const { return authorAvatarView_; }
    const std::vector<std::shared_ptr<TSAvatarView>>& alsoSharedByAuthorViews() const
    {
        return alsoSharedByAuthorViews_;
    }
    const std::shared_ptr<TSButton>& miniPickButton() const { return miniPickButton_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }
    platform::Size lastLayoutSize() const { return lastLayoutSize_; }

private:
    void observeSocialNotifications();
    void socialNotification(const platform::Notification& notification);
    void timeDidChange();
    std::shared_ptr<TSService> serviceNamed(const QString& name) const;
    bool delegateSays(bool (TSPrimarySourceViewDelegate::*question)(TSPrimarySourceView&));
    std::shared_ptr<TSAvatarView> makeAvatar(const std::shared_ptr<TSItem>& item, float horizontalOutset);
    // Rebuilds the things the layout shows and the height reads; cheap after the first call.
    void ensureTexts();

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    bool lightweight_ = false;
    bool translucent_ = false;
    bool showTitleInline_ = false;
    std::weak_ptr<TSPrimarySourceViewDelegate> delegate_;

    bool attributionComputed_ = false;
    std::shared_ptr<TSItem> authorItem_;
    std::shared_ptr<TSItem> flippedByItem_;
    bool alsoSharedComputed_ = false;
    std::vector<std::shared_ptr<TSItem>> alsoSharedByItems_;
    std::shared_ptr<TSAttributedText> attributedTitle_;
    std::shared_ptr<TSAttributedText> attributedSubtitle_;
    std::shared_ptr<TSAttributedText> attributedFlippedByString_;

    std::shared_ptr<TSLabel> flippedByAuthorLabel_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::vector<std::shared_ptr<TSAvatarView>> alsoSharedByAuthorViews_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<TSButton> miniPickButton_;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    platform::Size lastLayoutSize_;

    platform::ObservationToken timeToken_;
    std::vector<platform::ObservationToken> socialTokens_;
};
