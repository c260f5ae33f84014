#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/View.h"
#include "ui/TSAvatarView.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSAttributedText;
class TSButton;
class TSFeed;
class TSItem;
class TSLabel;
class TSNanoMiniSocialButtons;
class TSNanoPrimarySourceView;

// May give the source view insets of its own (else 10 at top and bottom, 12 at the sides).
class TSNanoPrimarySourceViewDelegate {
public:
    virtual ~TSNanoPrimarySourceViewDelegate() = default;
    virtual std::optional<platform::EdgeInsets> contentInsetsForNanoPrimarySourceView(
        TSNanoPrimarySourceView&)
    {
        return std::nullopt;
    }
};

// The source of an item as a small post, for the comments above an item and the author popover:
// the author's avatar, the name with the service icon, age and visibility, the magazine it was
// flipped into or from, the status text (or comment, or title) in full or cut to a height, and a
// flip button at the top right with author-action and follow buttons under the text. Each owner
// picks what shows through the flags; the empty parts of the view let touches through. Texts are
// built once and kept: an owner gives a view one item for its life. Main thread.
class TSNanoPrimarySourceView : public platform::View, public TSAvatarViewDelegate {
public:
    TSNanoPrimarySourceView();
    ~TSNanoPrimarySourceView() override;

    QString className() const override { return QStringLiteral("TSNanoPrimarySourceView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    void setDelegate(std::weak_ptr<TSNanoPrimarySourceViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void setDisplayAuthorImage(bool on) { displayAuthorImage_ = on; }
    void setDisplayAuthorName(bool on) { displayAuthorName_ = on; }
    void setDisplayDateLabel(bool on) { displayDateLabel_ = on; }
    void setDisplayVisibilityLabel(bool on) { displayVisibilityLabel_ = on; }
    void setDisplayDividerView(bool on) { displayDividerView_ = on; }
    bool displayOriginalStatus() const { return displayOriginalStatus_; }
    void setDisplayOriginalStatus(bool on) { displayOriginalStatus_ = on; }
    void setShowFullSourceText(bool on) { showFullSourceText_ = on; }
    void setShowsPrimarySourceMiniSocialButtons(bool on) { showsPrimarySourceMiniSocialButtons_ = on; }
    void setHidePickButton(bool on) { hidePickButton_ = on; }
    void setMaxAllowedHeight(float height) { maxAllowedHeight_ = height; }
    // A row of small social buttons an owner may give; the view only lays it out again when the
    // author's counts change.
    void setMiniSocialButtonsView(std::shared_ptr<TSNanoMiniSocialButtons> row)
    {
        miniSocialButtonsView_ = std::move(row);
    }

    // The status update or comment itself, else the item's shown author, else its album or itself.
    std::shared_ptr<TSItem> authorItem() const;

    // --- What shows ---
    bool shouldShowAuthorImageView() const;
    bool shouldShowAuthorServiceImage() const;
    bool shouldShowAuthorNameLabel() const;
    bool shouldHyperlinkAuthorName() const;
    bool shouldShowAuthorMagazineNameInAuthorMagazineLabel() const;
    bool shouldShowOriginalFlipAttributionInAuthorMagazineLabel() const;
    bool shouldShowAuthorMagazineLabel() const;
    bool shouldShowPickButton() const;
    bool shouldShowFollowButton() const;
    bool shouldShowMoreButton() const;
    QString authorNameText() const;
    std::shared_ptr<platform::Object> authorAvatarImage() const;
    std::shared_ptr<platform::Object> authorServiceImage() const;

    // --- Texts, built on first use and kept ---
    std::shared_ptr<TSAttributedText> authorNameAttributedString() const;
    std::shared_ptr<TSAttributedText> authorMagazineAttributedString() const;
    std::shared_ptr<TSAttributedText> authorTextAttributedString() const;
    // The text's height for a width: up to the owner's limit, else 240 for the full text, else 80;
    // one point more than it measures, 0 for no text.
    float statusUpdateTextHeightForWidth(float width) const;
    QString accessibilityLabelText() const;

    platform::EdgeInsets contentInsets() const;
    platform::Rect fullContentFrame() const { return bounds(); }
    platform::Rect contentFrame() const;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void setBackgroundColor(const platform::Color& color) override;
    // Only where a subview is: the empty parts let touches through.
    bool pointInside(platform::Point point, const platform::Event* event) const override;
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(const platform::View* view) const;

    TSAvatarView* authorImageView() const { return authorImageView_.get(); }
    TSLabel* authorNameLabel() const { return authorNameLabel_.get(); }
    TSLabel* authorMagazineLabel() const { return authorMagazineLabel_.get(); }
    TSLabel* authorTextLabel() const { return authorTextLabel_.get(); }
    TSButton* pickButton() const { return pickButton_.get(); }
    TSButton* followButton() const { return followButton_.get(); }
    TSButton* moreButton() const { return moreButton_.get(); }
    platform::View* dividerView() const { return dividerView_.get(); }

    void avatarViewDidShowImage(
        TSAvatarView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;

    static constexpr float kAvatarSize = 34;
    static constexpr float kMiniButtonRowHeight = 32;

private:
    std::shared_ptr<TSLabel> makeLabel();
    std::shared_ptr<TSButton> makeButton(const QString& maskName, std::uint32_t style);

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSNanoPrimarySourceViewDelegate> delegate_;
    bool displayAuthorImage_ = true;
    bool displayAuthorName_ = true;
    bool displayDateLabel_ = false;
    bool displayVisibilityLabel_ = false;
    bool displayDividerView_ = false;
    bool displayOriginalStatus_ = true;
    bool showFullSourceText_ = false;
    bool showsPrimarySourceMiniSocialButtons_ = false;
    bool hidePickButton_ = false;
    float maxAllowedHeight_ = 0;
    // The service took a follow of the author: the follow button has nothing left to offer.
    bool authorFollowed_ = false;

    mutable std::shared_ptr<TSItem> authorItem_;
    mutable std::shared_ptr<TSAttributedText> authorNameAttributedString_;
    mutable std::shared_ptr<TSAttributedText> authorMagazineAttributedString_;
    mutable std::shared_ptr<TSAttributedText> authorTextAttributedString_;

    std::shared_ptr<TSAvatarView> authorImageView_;
    std::shared_ptr<TSLabel> authorNameLabel_;
    std::shared_ptr<TSLabel> authorMagazineLabel_;
    std::shared_ptr<TSLabel> authorTextLabel_;
    std::shared_ptr<TSButton> pickButton_;
    std::shared_ptr<TSButton> followButton_;
    std::shared_ptr<TSButton> moreButton_;
    std::shared_ptr<platform::View> dividerView_;
    std::shared_ptr<TSNanoMiniSocialButtons> miniSocialButtonsView_;
    std::vector<platform::ObservationToken> observations_;
};
