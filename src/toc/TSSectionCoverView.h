#pragma once

#include "foundation/TSRootActions.h"
#include "images/TSImageView.h"
#include "platform/base/Action.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class Control;
class Font;
class ImageView;
class URL;
} // namespace platform
class TSAttributedText;
class TSAvatarView;
class TSButton;
class TSItem;
class TSLabel;
class TSFlipHintView;
class TSMediaGradientView;
class TSSection;
class TSSectionCover;
class TSSectionCoverView;
class TSSectionLink;

// What the view hosting a section cover answers and does for it.
class TSSectionCoverViewDelegate {
public:
    virtual ~TSSectionCoverViewDelegate() = default;
    virtual bool isPrivateSection(TSSectionCoverView& view) = 0;
    virtual bool canShareSection(TSSectionCoverView& view) = 0;
    virtual void showShareActionsFromRect(TSSectionCoverView& view, const platform::Rect& rect) = 0;
    virtual void showAuthorPopoverForItem(
        TSSectionCoverView& view, const std::shared_ptr<TSItem>& item, platform::View* fromView)
        = 0;
    virtual void addContributor(TSSectionCoverView& view, const std::shared_ptr<TSSectionLink>& contributor)
        = 0;
    virtual void showMagazineContributors(TSSectionCoverView& view) = 0;
    virtual void showMagazineLikes(TSSectionCoverView& view) = 0;
    virtual void showMagazineComments(TSSectionCoverView& view) = 0;
};

// The full-page cover of a section or magazine: a full-bleed picture with the section's name and
// summary, who made it, the magazine's figures, a few social buttons, the picture's credit and a
// column of what is inside. Which elements show follows from the data alone; layoutSubviews places
// them in one pass (TSSectionCoverViewLayout.cpp) and runs again only when the size changed or a
// change forced it. Main thread only; made with create().
class TSSectionCoverView : public platform::View, public TSImageViewDelegate {
public:
    static inline const QString kShowContributorsURL = QStringLiteral("tessary://showContributors");
    static inline const QString kShowAuthorPopoverURL = QStringLiteral("tessary://showAuthorPopover");

    // Null (with an assertion) for a null cover.
    static std::shared_ptr<TSSectionCoverView> create(const std::shared_ptr<TSSectionCover>& cover);
    explicit TSSectionCoverView(std::shared_ptr<TSSectionCover> cover);
    ~TSSectionCoverView() override;

    std::weak_ptr<TSSectionCoverViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSSectionCoverViewDelegate> delegate) { delegate_ = std::move(delegate); }
    platform::Rect contentFrame() const { return contentFrame_; }
    void setContentFrame(const platform::Rect& frame) { contentFrame_ = frame; }
    const std::shared_ptr<TSSectionCover>& sectionCover() const { return sectionCover_; }
    void setSectionCover(const std::shared_ptr<TSSectionCover>& cover);

    // The cover's own picture (a remote image), or the shipped fallback picture.
    std::shared_ptr<platform::Object> coverImage();
    bool hasRemoteCoverImage();
    std::shared_ptr<TSItem> primaryAuthorItem() const;

    void forceRelayout();
    // A key of the cover ("section", "mainItem", "featuredItems") or of its section ("displayName",
    // "summary", "magazineVisibility", "magazineContributors", "magazineContributorCount") changed:
    // drops what was built from it and lays out again.
    void modelDidChange(const QString& key);

    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* view) const;
    std::shared_ptr<TSItem> coverItemToSelectForTapOnSubview(platform::View* view) const;

    // Content questions.
    bool shouldShowTitle() const;
    bool shouldShowContributors() const;
    bool shouldShowAuthorAvatarView() const;
    bool shouldShowAuthorNameText();
    bool shouldShowMetricStrings();
    bool shouldShowLikeButton() const;
    bool shouldSelectLikeButton() const;
    bool shouldShowLikeCountButton() const;
    bool shouldShowCommentButton() const;
    // Tablets only, while the debugging default asks for them.
    bool shouldShowTopics() const;

    // Texts.
    QString authorDisplayNameText();
    std::shared_ptr<TSAttributedText> authorDisplayNameAttributedString();
    QString metricString() const;
    QString likeCountButtonText() const;
    QString commentButtonText() const;
    QString coverPhotoAttributionText() const;
    // The topics block over the picture's credit: a "TOPICS" heading, the topics' names, and a
    // "COVER PHOTO" heading over the credit itself.
    QString topicsText() const;
    static QString topicsHeaderText() { return QStringLiteral("TOPICS"); }
    static QString coverPhotoHeaderText() { return QStringLiteral("COVER PHOTO"); }
    static std::shared_ptr<TSAttributedText> topicsHeaderAttributedText();
    static std::shared_ptr<TSAttributedText> coverPhotoHeaderAttributedText();
    std::vector<std::shared_ptr<TSItem>> insideItems() const;
    static std::uint32_t insideItemsMaxCount();
    static platform::Color primaryColor();

    // Sizes and fonts.
    static float authorAvatarWidth();
    static float authorAvatarRightMargin() { return 8; }
    float authorAvatarHitOutset() const;
    static float authorDisplayNameMaxWidth();
    static std::uint32_t contributorMaxAvatarCount() { return 5; }
    float authorSummaryDividerViewWidth() const;
    static float standardIncreasedFontSizeWithFontSize(float size, std::int32_t textSize);
    static std::shared_ptr<platform::Font> titleFont();
    static std::shared_ptr<platform::Font> summaryFont();
    static std::shared_ptr<platform::Font> metricStringsFont();
    std::shared_ptr<platform::Font> authorDisplayNameFont() const;
    static std::shared_ptr<platform::Font> insideFont();
    static std::shared_ptr<platform::Font> teaserFontInsideViewsShown(bool shown);
    static std::shared_ptr<platform::Font> insideItemTitleFontIsMainItem(bool main);
    static std::shared_ptr<platform::Font> insideItemAttributionFont();
    static std::shared_ptr<platform::Font> topicsFont();
    std::shared_ptr<platform::Font> coverPhotoAttributionButtonFont() const;

    // Button actions.
    void shareButtonTapped(platform::Control* sender);
    void likeButtonTapped(platform::Control* sender);
    void likeCountButtonTapped();
    void commentButtonTapped();
    void editButtonTapped(platform::Control* sender);
    void inviteButtonTapped();
    void coverPhotoAttributionButtonTapped();
    void tappedURL(const platform::URL& url, platform::View* label);

    // The elements, once a layout made them.
    const std::shared_ptr<TSImageView>& coverImageView() const { return coverImageView_; }
    const std::shared_ptr<TSLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& summaryLabel() const { return summaryLabel_; }
    const std::shared_ptr<platform::View>& authorSummaryDividerView() const { return dividerView_; }
    const std::shared_ptr<TSAvatarView>& authorAvatarView() const { return authorAvatarView_; }
    const std::vector<std::shared_ptr<TSAvatarView>>& contributorAvatarViews() const
    {
        return contributorAvatarViews_;
    }
    const std::shared_ptr<TSLabel>& authorDisplayNameLabel() const { return authorDisplayNameLabel_; }
    const std::shared_ptr<TSLabel>& metricStringsLabel() const { return metricStringsLabel_; }
    const std::shared_ptr<TSButton>& shareButton() const { return shareButton_; }
    const std::shared_ptr<TSButton>& likeButton() const { return likeButton_; }
    const std::shared_ptr<TSButton>& likeCountButton() const { return likeCountButton_; }
    const std::shared_ptr<TSButton>& editButton() const { return editButton_; }
    const std::shared_ptr<TSButton>& inviteButton() const { return inviteButton_; }
    const std::shared_ptr<TSButton>& commentButton() const { return commentButton_; }
    const std::shared_ptr<platform::ImageView>& lockImageView() const { return lockImageView_; }
    const std::shared_ptr<TSButton>& coverPhotoAttributionButton() const { return attributionButton_; }
    const std::shared_ptr<TSLabel>& coverPhotoHeaderLabel() const { return coverPhotoHeaderLabel_; }
    const std::shared_ptr<TSLabel>& topicsLabel() const { return topicsLabel_; }
    const std::shared_ptr<TSLabel>& topicsHeaderLabel() const { return topicsHeaderLabel_; }
    const std::shared_ptr<TSLabel>& insideLabel() const { return insideLabel_; }
    const std::shared_ptr<TSLabel>& teaserLabel() const { return teaserLabel_; }
    const std::shared_ptr<platform::View>& dimView() const { return dimView_; }
    const std::shared_ptr<TSFlipHintView>& flipHintView() const { return flipHintView_; }
    const std::shared_ptr<TSMediaGradientView>& gradientViewTop() const { return gradientViewTop_; }
    const std::shared_ptr<TSMediaGradientView>& gradientViewBottom() const { return gradientViewBottom_; }
    // The inside containers in the column's order (top first).
    std::vector<platform::View*> insideItemContainerViews() const;
    platform::View* insideItemContainerViewForItem(const TSItem* item) const;
    platform::Size lastLayoutSize() const { return lastLayoutSize_; }

    void layoutSubviews() override;

    // TSImageViewDelegate
    void willShowImage(
        TSImageView& view, const std::shared_ptr<platform::Object>& image, bool animated) override;

private:
    void registerActions();
    void socialStateChanged(const platform::Notification& notification);
    void observeCover();
    void dropInsideContainers();
    void dropContributorAvatars();
    void updateLikeButton();
    std::shared_ptr<TSButton> makeSocialButton(const QString& title, const platform::ControlAction& action);
    void layoutInsideColumn(float nextRowY, bool portraitFactor, float factor);
    void layoutTopics();

    std::weak_ptr<TSSectionCoverViewDelegate> delegate_;
    platform::Rect contentFrame_;
    std::shared_ptr<TSSectionCover> sectionCover_;
    std::shared_ptr<platform::Image> fallbackCoverImage_;
    platform::Size lastLayoutSize_;
    std::shared_ptr<TSAttributedText> authorDisplayNameAttributedString_;

    std::shared_ptr<TSImageView> coverImageView_;
    std::shared_ptr<platform::Object> shownCoverImage_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<platform::Label> summaryLabel_;
    std::shared_ptr<platform::View> dividerView_;
    std::shared_ptr<TSAvatarView> authorAvatarView_;
    std::vector<std::shared_ptr<TSAvatarView>> contributorAvatarViews_;
    std::shared_ptr<TSLabel> authorDisplayNameLabel_;
    std::shared_ptr<TSLabel> metricStringsLabel_;
    std::shared_ptr<TSButton> shareButton_, likeButton_, likeCountButton_, editButton_, inviteButton_,
        commentButton_;
    std::shared_ptr<platform::ImageView> lockImageView_;
    std::shared_ptr<TSButton> attributionButton_;
    std::shared_ptr<TSLabel> coverPhotoHeaderLabel_, topicsLabel_, topicsHeaderLabel_;
    std::shared_ptr<TSLabel> insideLabel_;
    std::shared_ptr<TSLabel> teaserLabel_;
    // One container per inside item, by the item's identity; the items are not kept alive here.
    std::map<const TSItem*, std::shared_ptr<platform::View>> insideContainers_;
    bool hasInsideContainers_ = false;
    std::shared_ptr<platform::View> dimView_;
    std::shared_ptr<TSFlipHintView> flipHintView_;
    std::shared_ptr<TSMediaGradientView> gradientViewTop_, gradientViewBottom_;
    platform::ObservationToken performedToken_, removedToken_;
};
