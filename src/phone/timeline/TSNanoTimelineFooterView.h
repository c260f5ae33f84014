/*
 * Holds what the footer under a timeline item knows and what it can be asked. The declarations
 * fall into steps that build on each other: which items it names, whether each piece shows, which
 * text a piece carries, and then measuring, layout and taps. The inline setters only store their
 * value and ask for no layout, so a caller that changes one on a visible footer has to request a
 * new layout itself. The subviews, the cached texts and the resolved items are shared state behind
 * all of these steps.
 */
#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSAttributedText;
class TSAvatarView;
class TSFeed;
class TSItem;
class TSLabel;
class TSNanoTimelineFooterView;

// What a footer tells the view that owns it. Every method is optional.
class TSNanoTimelineFooterViewDelegate {
public:
    // Each callback has an empty body rather than being pure, so an owner overrides only the taps
    // it cares about.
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
};

// The attribution block at the foot of a timeline item: the author's avatar and name with the age
// and visibility of the post, the magazine it went into or came from, the author's own words, the
// reason it is shown, and along the bottom a strip naming who flipped it into which magazine.
class TSNanoTimelineFooterView : public platform::View {
public:
    TSNanoTimelineFooterView();
    ~TSNanoTimelineFooterView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineFooterView"); }

    // Returns a reference to the member itself, so copy the pointer before any call that may
    // replace the item.
    const std::shared_ptr<TSItem>& item() const { return item_; }
    // Set the feed first: the author and flipped-by items depend on it.
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    // Only swaps the pointer: the cached author and flipped-by items are not dropped here, so a
    // feed set after the item leaves them as they were resolved before.
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    // Held weakly, so the footer does not keep its delegate alive; the pointer has to be locked
    // for each call and may turn out to be null.
    void setDelegate(std::weak_ptr<TSNanoTimelineFooterViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    bool fullBleedBackgroundImageStyle() const { return fullBleedBackgroundImageStyle_; }
    void setFullBleedBackgroundImageStyle(bool on);
    void setShowDividerLine(bool show) { showDividerLine_ = show; }
    // Independent of setForceHideAuthorText: neither setter clears the other's flag, so both can
    // be true at once.
    void setForceShowAuthorText(bool on) { forceShowAuthorText_ = on; }
    void setForceHideAuthorText(bool on) { forceHideAuthorText_ = on; }
    void setShowReasonString(bool show) { showReasonString_ = show; }
    bool isCompact() const { return compact_; }
    void setCompact(bool compact) { compact_ = compact; }
    std::int32_t maxNumberOfLines() const { return maxNumberOfLines_; }
    void setMaxNumberOfLines(std::int32_t lines) { maxNumberOfLines_ = lines; }
    const platform::EdgeInsets& insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets) { insets_ = insets; }
    void setForceHideFlippedByAttribution(bool on) { forceHideFlippedByAttribution_ = on; }

    // --- Whom the footer names ---
    std::shared_ptr<TSItem> sourceItem() const;
    std::shared_ptr<TSItem> authorItem() const;
    std::shared_ptr<TSItem> flippedByItem() const;

    // --- What shows ---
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
    QString authorNameText() const;
    QString authorText() const;
    // Gives 40 while the flipped-by strip shows and 0 otherwise, so callers can add it to a height
    // or subtract it without testing for the strip first.
    float flippedByBackgroundViewHeight() const { return shouldShowFlippedByAuthor() ? 40 : 0; }

    // --- Texts (kept until the item or the style changes) ---
    std::shared_ptr<TSAttributedText> authorNameAttributedString();
    std::shared_ptr<TSAttributedText> authorMagazineAttributedString();
    std::shared_ptr<TSAttributedText> authorTextAttributedString();
    std::shared_ptr<TSAttributedText> reasonAttributedString();
    std::shared_ptr<TSAttributedText> flippedByAuthorAttributedString();
    void clearCachedAttributedStrings();

    // --- Measuring, layout and taps ---
    float topMargin() const { return insets_.top; }
    float bottomMargin() const;
    platform::Rect contentFrame() const;
    float preferredHeightInSize(platform::Size size);
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void forceSetNeedsLayout();
    void deferredForceRelayoutAndResnapshot();
    bool isRelayoutPending() const { return relayoutPending_; }
    void handleTap(platform::Point location);
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* view) const;

    // These getters lend raw pointers that the footer goes on owning. One is null while its
    // subview has not been made, and none may be kept beyond the life of the footer.
    TSAvatarView* authorAvatarView() const { return authorAvatarView_.get(); }
    TSLabel* authorNameLabel() const { return authorNameLabel_.get(); }
    TSLabel* authorMagazineLabel() const { return authorMagazineLabel_.get(); }
    TSLabel* authorTextLabel() const { return authorTextLabel_.get(); }
    TSLabel* reasonLabel() const { return reasonLabel_.get(); }
    platform::View* flippedByBackgroundView() const { return flippedByBackgroundView_.get(); }
    TSLabel* flippedByAuthorLabel() const { return flippedByAuthorLabel_.get(); }

private:
    void observeSocialChanges();
    platform::Color linkColor() const;
    platform::Color secondaryColor() const;
    platform::Color dividerLineColor() const;
    std::shared_ptr<TSLabel> makeLabel(platform::View* parent);

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSNanoTimelineFooterViewDelegate> delegate_;
    bool fullBleedBackgroundImageStyle_ = false;
    bool showDividerLine_ = false;
    bool forceShowAuthorText_ = false;
    bool forceHideAuthorText_ = false;
    bool showReasonString_ = false;
    bool compact_ = false;
    // Three lines unless setMaxNumberOfLines says otherwise.
    std::int32_t maxNumberOfLines_ = 3;
    platform::EdgeInsets insets_ { 12, 12, 12, 12 };
    bool forceHideFlippedByAttribution_ = false;
    platform::Size lastLayoutSize_;
    bool relayoutPending_ = false;

    // Mutable so that the const lookups authorItem and flippedByItem can store what they resolve.
    // They are strong references, so a resolved item stays alive as long as it is kept here.
    mutable std::shared_ptr<TSItem> authorItem_;
    mutable std::shared_ptr<TSItem> flippedByItem_;
    // Not mutable, unlike the two items above, which is why the getters that fill these texts are
    // not const and cannot be called from the const shouldShow tests.
    std::shared_ptr<TSAttributedText> authorNameAttributedString_;
    std::shared_ptr<TSAttributedText> authorMagazineAttributedString_;
    std::shared_ptr<TSAttributedText> authorTextAttributedString_;
    std::shared_ptr<TSAttributedText> reasonAttributedString_;
    std::shared_ptr<TSAttributedText> flippedByAuthorAttributedString_;

    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::shared_ptr<TSLabel> authorNameLabel_;
    std::shared_ptr<TSLabel> authorMagazineLabel_;
    std::shared_ptr<TSLabel> authorTextLabel_;
    std::shared_ptr<TSLabel> reasonLabel_;
    std::shared_ptr<platform::View> flippedByBackgroundView_;
    std::shared_ptr<platform::View> flippedByTopDividerLine_;
    std::shared_ptr<TSLabel> flippedByAuthorLabel_;
    // Declared last and therefore destroyed first: the tokens go before the labels, texts and
    // items that an observer might touch.
    std::vector<platform::ObservationToken> observations_;
};
