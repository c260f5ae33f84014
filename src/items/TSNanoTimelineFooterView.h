/*
 * Presents the credits under a timeline item and passes on the taps they receive. An owner
 * supplies the feed, then the item, then any style flags; const questions turn these into
 * yes-or-no choices and plain strings, while the attributed-text getters build styled text and
 * keep it for later calls. Subviews are owned here and lent out as bare pointers. Taps leave
 * through a weakly held delegate or, for part of the social row, up the responder chain from this
 * view. Social notifications drop one kept text and share a single deferred layout.
 */
#pragma once

#include "items/TSNanoSharerItems.h"

#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "platform/base/ObservationToken.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

// Forward declarations are enough here because the footer holds these types through shared_ptr or
// names them only in signatures. A shared_ptr fixes its deleter when the object is made, so code
// including this header need not see the full types.
class TSAttributedText;
class TSAvatarView;
class TSButton;
class TSImageView;
class TSFeed;
class TSItem;
class TSLabel;
// Needed ahead of the class itself: the delegate's methods take the footer by reference and are
// declared before its definition.
class TSNanoTimelineFooterView;
namespace platform {
class Control;
class Font;
class Image;
class ImageView;
class Notification;
} // namespace platform

// What a footer tells the view that owns it. Every method is optional.
class TSNanoTimelineFooterViewDelegate {
public:
    // Virtual, so an implementer can be destroyed through a pointer to this interface. The methods
    // have empty bodies rather than being pure, so an implementer overrides just the ones it
    // wants.
    virtual ~TSNanoTimelineFooterViewDelegate() = default;
    // avatarView is null when the name was tapped.
    virtual void footerViewDidTapAuthorView(TSNanoTimelineFooterView&, TSAvatarView* /*avatarView*/,
        const std::shared_ptr<TSItem>& /*authorItem*/)
    {
    }
    virtual void footerViewDidTapToShowSocialCardForItem(
        TSNanoTimelineFooterView&, const std::shared_ptr<TSItem>&)
    {
    }
    // The button comes as a bare pointer that transfers no ownership; the footer keeps its own
    // controls in shared_ptr members.
    virtual void footerViewDidTapShoppingButton(TSNanoTimelineFooterView&, TSButton*) { }
    virtual void footerViewDidTapShareButton(TSNanoTimelineFooterView&, platform::Control*) { }
    virtual void footerViewDidTapReadLaterButton(TSNanoTimelineFooterView&, platform::Control*) { }
};

// The attribution block at the foot of a timeline item: the author's avatar and name with the
// service, age and visibility of the post, the magazine it went into or came from, the author's own
// words, who retweeted it, the reason it is shown, a picture's place, a line of social activity or
// the small social buttons and flip button, the avatars of others who shared it, and along the bottom
// a strip naming who flipped it into which magazine, with that flip's activity.
class TSNanoTimelineFooterView : public platform::View, public TSNanoMiniSocialButtonsHolder {
public:
    TSNanoTimelineFooterView();
    ~TSNanoTimelineFooterView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineFooterView"); }

    // Returns a reference to the footer's own pointer, so a later setItem() changes what the
    // reference shows. Copy the shared_ptr to keep hold of the earlier item.
    const std::shared_ptr<TSItem>& item() const { return item_; }
    // Set the feed first: the author and flipped-by items depend on it.
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    // Replaces the pointer and nothing else: the remembered author and flipped-by items and the
    // kept texts stay as they were. That is why the feed has to be in place before setItem().
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    // Held weakly, so the footer does not keep its delegate alive and an owner that is its own
    // delegate forms no cycle. The pointer must be locked at each use, as the delegate may have
    // gone.
    void setDelegate(std::weak_ptr<TSNanoTimelineFooterViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    bool fullBleedBackgroundImageStyle() const { return fullBleedBackgroundImageStyle_; }
    // Not a plain store like the setters after it: text colours turn light over a picture and are
    // part of the kept attributed texts, so those texts must not outlive a change of style.
    void setFullBleedBackgroundImageStyle(bool on);
    bool showDividerLine() const { return showDividerLine_; }
    // Like the other inline setters, this records the flag without asking for layout. Set the
    // flags before the footer is measured and laid out, or request a layout afterwards, so that
    // height and contents agree.
    void setShowDividerLine(bool show) { showDividerLine_ = show; }
    bool forceShowAuthorText() const { return forceShowAuthorText_; }
    // Independent of the force-hide flag: turning one on does not turn the other off. A caller
    // reusing a footer has to reset both, since each keeps its value until it is set again.
    void setForceShowAuthorText(bool on) { forceShowAuthorText_ = on; }
    bool forceHideAuthorText() const { return forceHideAuthorText_; }
    void setForceHideAuthorText(bool on) { forceHideAuthorText_ = on; }
    bool showReasonString() const { return showReasonString_; }
    void setShowReasonString(bool show) { showReasonString_ = show; }
    bool showFastActionButton() const { return showFastActionButton_; }
    void setShowFastActionButton(bool show) { showFastActionButton_ = show; }
    bool showMiniSocialButtons() const { return showMiniSocialButtons_; }
    void setShowMiniSocialButtons(bool show) { showMiniSocialButtons_ = show; }
    bool isCompact() const { return compact_; }
    void setCompact(bool compact) { compact_ = compact; }
    std::int32_t maxNumberOfLines() const { return maxNumberOfLines_; }
    void setMaxNumberOfLines(std::int32_t lines) { maxNumberOfLines_ = lines; }
    const platform::EdgeInsets& insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    bool forceHideFlippedByAttribution() const { return forceHideFlippedByAttribution_; }
    void setForceHideFlippedByAttribution(bool on) { forceHideFlippedByAttribution_ = on; }

    // --- Whom the footer names ---
    std::shared_ptr<TSItem> sourceItem() const;
    std::shared_ptr<TSItem> authorItem() const;
    std::shared_ptr<TSItem> flippedByItem() const;
    std::shared_ptr<TSItem> retweetItem() const;
    // Returned by reference and also read by shouldShowAlsoPostedByViews(), where an empty list
    // means the name block keeps its place. Copy the list before changing the footer's item if it
    // is needed afterwards.
    const std::vector<std::shared_ptr<TSItem>>& alsoSharedByItems() const;

    // --- What shows ---
    // Others shared the item too: their avatars take the place of the name block.
    bool shouldShowAlsoPostedByViews() const { return !alsoSharedByItems().empty(); }
    // This question and the ones after it are const, so they can be asked before any label exists.
    // The author and flipped-by items are mutable fields, so an answer may still fill those in.
    bool shouldShowAuthorName() const;
    bool shouldShowDate() const;
    bool shouldShowVisibility() const;
    bool shouldShowAuthorAttributedString() const;
    bool shouldShowMagazineNameForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowOriginalFlipForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowAuthorMagazineLabel() const;
    bool shouldShowFlippedByAuthor() const;
    bool shouldShowAuthorText() const;
    bool shouldShowReasonText() const;
    bool shouldShowAuthorAvatarView() const;
    bool shouldShowRetweetAuthorText() const;
    bool canShowSocialActivity() const;
    bool shouldShowSocialActivity() const;
    bool shouldShowLocation() const;
    bool shouldShowMiniSocialButtonsView() const;
    bool shouldShowMiniPickButton() const;
    bool shouldShowFlippedBySocialActivity() const;
    bool shouldShowServiceImageForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowServiceIconAtopAvatarForItem(const std::shared_ptr<TSItem>& item) const;
    // Depends on the flag alone; unlike the questions above, it does not look at the item.
    bool shouldShowTopDividerLine() const { return showDividerLine_; }
    // Others who shared the item show as avatars only, never named.
    bool shouldShowAlsoSharedByLabel() const { return false; }
    QString authorNameText() const;
    QString timeLabelText() const;
    QString visibilityLabelText() const;
    QString authorText() const;
    QString retweetAuthorNameText() const;
    QString socialActivityText() const;
    QString locationText() const;
    QString miniPickButtonTitle() const;
    QString accessibilityLabelText() const;
    QString accessibilityValueText() const;
    // The strip's height follows the same question that decides whether it shows: 40 with a
    // flipper to name, 0 without. A hidden strip therefore adds nothing when this value is summed
    // into a height.
    float flippedByBackgroundViewHeight() const { return shouldShowFlippedByAuthor() ? 40 : 0; }
    static constexpr float authorAvatarImageWidthAndHeight() { return 32; }
    static constexpr std::int32_t locationLabelMaxNumberOfLines() { return 1; }

    // --- Fonts, colours and pictures: every font at the footer's text size, the colours light over
    // a full-bleed picture ---
    static float footerTextSize();
    static std::shared_ptr<const platform::Font> timeLabelFont();
    std::shared_ptr<const platform::Font> authorNameFont() const;
    std::shared_ptr<const platform::Font> authorMagazineFont() const;
    std::shared_ptr<const platform::Font> authorTextFont() const;
    std::shared_ptr<const platform::Font> locationFont() const;
    std::shared_ptr<const platform::Font> retweetAuthorFont() const;
    std::shared_ptr<const platform::Font> socialActivityFont() const;
    std::shared_ptr<const platform::Font> flippedByFont() const;
    // Borrowed from the retweet line, as is the reason's colour below, so a change to the retweet
    // line's look changes the reason line too.
    std::shared_ptr<const platform::Font> reasonFont() const { return retweetAuthorFont(); }
    platform::Color linkColor() const;
    platform::Color authorNameColor() const;
    platform::Color timeLabelTextColor() const;
    platform::Color authorTextColor() const;
    // Five colours come straight from secondaryColor(), and the reason's colour reaches it through
    // the retweet colour. Altering secondaryColor() thus alters all six; to change one alone, give
    // that getter its own value.
    platform::Color authorMagazineTextColor() const { return secondaryColor(); }
    platform::Color locationTextColor() const { return secondaryColor(); }
    platform::Color retweetAuthorTextColor() const { return secondaryColor(); }
    platform::Color socialActivityTextColor() const { return secondaryColor(); }
    platform::Color flippedByColor() const { return secondaryColor(); }
    platform::Color reasonTextColor() const { return retweetAuthorTextColor(); }
    // An empty optional stands for no shadow, which is different from a transparent colour; check
    // for a value before using it.
    std::optional<platform::Color> textShadowColor() const;
    platform::Color dividerLineColor() const;
    std::shared_ptr<platform::Image> locationIconImage() const;
    std::shared_ptr<platform::Image> retweetIconImage() const;

    // --- Texts (kept until the item or the style changes) ---
    std::shared_ptr<TSAttributedText> authorNameAttributedString();
    std::shared_ptr<TSAttributedText> authorMagazineAttributedString();
    std::shared_ptr<TSAttributedText> authorTextAttributedString();
    std::shared_ptr<TSAttributedText> reasonAttributedString();
    std::shared_ptr<TSAttributedText> flippedByAuthorAttributedString();
    std::shared_ptr<TSAttributedText> flippedBySocialActivityAttributedString();
    // Const and without a field of its own, unlike the six texts above, so do not rely on two
    // calls giving the same object.
    std::shared_ptr<TSAttributedText> retweetAttributedString() const;
    // Covers the kept texts, not the plain strings, which have no fields. A change to the
    // flipper's activity alone need drop just that one line, as the social handlers do.
    void clearCachedAttributedStrings();

    // --- Measuring, layout and taps ---
    float topMargin() const { return insets_.top; }
    float bottomMargin() const;
    platform::Rect contentFrame() const;
    float preferredHeightInSize(platform::Size size);
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void forceSetNeedsLayout();
    void resetSocialData();
    // Puts the layout off to a later turn so that a burst of social changes costs one pass. Until
    // it has run, isRelayoutPending() is true and the views may still show the earlier state.
    void deferredForceRelayoutAndResnapshot();
    bool isRelayoutPending() const { return deferredRelayout_.isPending(); }
    platform::Point fastActionButtonOrigin();
    void handleTap(platform::Point location);
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* view) const;
    void tryShowHint();

    // TSNanoMiniSocialButtonsDelegate; like, unlike, share and send go up the responder chain.
    void miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    void miniSocialButtonsShoppingButtonTapped(TSNanoMiniSocialButtons& row, TSButton* button) override;
    void miniPickButtonTapped(platform::Control* sender);
    void shareButtonTapped(platform::Control* sender);
    void readLaterButtonTapped(platform::Control* sender);

    // The author's and the flipper's social changes: each drops the flipper's activity line and lays
    // the footer out again on the next turn, once however many arrive.
    void activityCountChanged(const platform::Notification& notification);
    void socialActionPerformed(const platform::Notification& notification);
    void socialActionRemoved(const platform::Notification& notification);

    // These accessors lend the subviews without ownership. A result is null while the footer has
    // not made that view, so test it before use and do not store it beyond the footer's life.
    platform::View* dividerLineView() const { return dividerLineView_.get(); }
    TSAvatarView* authorAvatarView() const { return authorAvatarView_.get(); }
    TSLabel* authorNameLabel() const { return authorNameLabel_.get(); }
    TSLabel* authorMagazineLabel() const { return authorMagazineLabel_.get(); }
    TSLabel* authorTextLabel() const { return authorTextLabel_.get(); }
    TSLabel* reasonLabel() const { return reasonLabel_.get(); }
    platform::View* flippedByBackgroundView() const { return flippedByBackgroundView_.get(); }
    platform::View* flippedByTopDividerLine() const { return flippedByTopDividerLine_.get(); }
    TSImageView* flippedByIconImageView() const { return flippedByIconImageView_.get(); }
    TSLabel* flippedByAuthorLabel() const { return flippedByAuthorLabel_.get(); }
    TSLabel* flippedBySocialActivityLabel() const { return flippedBySocialActivityLabel_.get(); }
    TSLabel* retweetAuthorLabel() const { return retweetAuthorLabel_.get(); }
    TSLabel* locationLabel() const { return locationLabel_.get(); }
    platform::ImageView* locationImageView() const { return locationImageView_.get(); }
    TSLabel* socialActivityLabel() const { return socialActivityLabel_.get(); }
    TSButton* fastActionButton() const { return fastActionButton_.get(); }
    TSButton* miniPickButton() const { return miniPickButton_.get(); }
    TSNanoMiniSocialButtons* miniSocialButtonsView() const { return miniSocialButtonsView_.get(); }
    const std::vector<std::shared_ptr<TSAvatarView>>& alsoSharedByAuthorViews() const
    {
        return alsoSharedByAuthorViews_;
    }

protected:
    // Gives the social row this footer as its responder, so actions the row sends up the chain
    // start here and can climb to the views and controllers above.
    platform::Responder* miniSocialButtonsResponder() override { return this; }

private:
    void observeSocialChanges();
    void socialDataChanged(const platform::Notification& notification);
    platform::Color secondaryColor() const;
    std::shared_ptr<TSLabel> makeLabel(platform::View* parent);
    std::shared_ptr<TSButton> makeFlipButton(bool fastAction);
    void styleFlipButton(TSButton& button) const;
    std::shared_ptr<platform::Object> serviceOfItem(const std::shared_ptr<TSItem>& item) const;
    void layoutAlsoSharedByAuthorViews(float right);
    void layoutFlippedByStrip(const platform::Rect& cf);

    // Shared ownership keeps the item and feed alive while the footer shows them, even if the list
    // they came from is rebuilt in the meantime.
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSNanoTimelineFooterViewDelegate> delegate_;
    bool fullBleedBackgroundImageStyle_ = false;
    bool showDividerLine_ = false;
    bool forceShowAuthorText_ = false;
    bool forceHideAuthorText_ = false;
    bool showReasonString_ = false;
    bool showFastActionButton_ = false;
    bool showMiniSocialButtons_ = false;
    bool compact_ = false;
    // With the defaults, a footer allows three lines of text and keeps 12 points free on every
    // side, so topMargin() gives 12 until setInsets() is called.
    std::int32_t maxNumberOfLines_ = 3;
    platform::EdgeInsets insets_ { 12, 12, 12, 12 };
    bool forceHideFlippedByAttribution_ = false;
    platform::Size lastLayoutSize_;
    TSNanoDeferredRelayout deferredRelayout_;

    // Mutable so that the const getters can remember their result. Both belong to the present item
    // and must be forgotten when it changes, or the footer would credit the previous item's
    // people.
    mutable std::shared_ptr<TSItem> authorItem_;
    mutable std::shared_ptr<TSItem> flippedByItem_;
    TSNanoSharerItems sharers_;
    // Null means not built yet. The six fields pair with the six non-const text getters; a new
    // kept text needs a field here and a line in clearCachedAttributedStrings().
    std::shared_ptr<TSAttributedText> authorNameAttributedString_;
    std::shared_ptr<TSAttributedText> authorMagazineAttributedString_;
    std::shared_ptr<TSAttributedText> authorTextAttributedString_;
    std::shared_ptr<TSAttributedText> reasonAttributedString_;
    std::shared_ptr<TSAttributedText> flippedByAuthorAttributedString_;
    std::shared_ptr<TSAttributedText> flippedBySocialActivityAttributedString_;

    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::shared_ptr<TSLabel> authorNameLabel_;
    std::shared_ptr<TSLabel> authorMagazineLabel_;
    std::shared_ptr<TSLabel> authorTextLabel_;
    std::shared_ptr<TSLabel> reasonLabel_;
    std::shared_ptr<platform::View> flippedByBackgroundView_;
    std::shared_ptr<platform::View> flippedByTopDividerLine_;
    std::shared_ptr<TSLabel> flippedByAuthorLabel_;
    std::shared_ptr<TSLabel> flippedBySocialActivityLabel_;
    std::shared_ptr<TSImageView> flippedByIconImageView_;
    std::shared_ptr<TSLabel> retweetAuthorLabel_;
    std::shared_ptr<TSLabel> locationLabel_;
    std::shared_ptr<platform::ImageView> locationImageView_;
    std::shared_ptr<TSLabel> socialActivityLabel_;
    std::shared_ptr<TSButton> fastActionButton_;
    std::shared_ptr<TSButton> miniPickButton_;
    std::shared_ptr<TSNanoMiniSocialButtons> miniSocialButtonsView_;
    std::vector<std::shared_ptr<TSAvatarView>> alsoSharedByAuthorViews_;
    // Declared last and therefore destroyed first, so the observation tokens go before the views,
    // texts and items that the notification handlers touch. Keep new members above it.
    std::vector<platform::ObservationToken> observations_;
};
