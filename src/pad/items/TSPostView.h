#pragma once

#include "images/TSImageView.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSAttributedText;
class TSItemSignInPrompt;
class TSLabel;
class TSPost;
class TSRemoteImage;
namespace platform {
class Image;
class ImageView;
class Notification;
} // namespace platform

// The item view of an article: on a page, its title, an excerpt run into one or two columns, its
// inline image and an attribution line, in one of seven arrangements chosen from the box and the
// content; selected into the full-page detail, the article's leafbook, RSS text or web page, with
// the excerpt above it for partner subscriptions. Main thread only.
class TSPostView : public TSEmbeddedWebItemView, public TSImageViewDelegate {
public:
    // The arrangements of the unselected view.
    enum class LayoutStyle : int {
        TextOnly = 0,
        ImageWrap = 1,
        ImageOnTop = 2,
        ImageOnSide = 3,
        ImageBackground = 4,
        FullPageImageOnLeft = 5,
        FullPageImageOnTop = 6,
    };

    static constexpr float kEnumerationColumnShift = 68;
    static constexpr float kImageCreditGap = 4;
    static constexpr float kTextWrapMargin = 12;
    static constexpr float kSelectedContentWidth = 550;

    static std::shared_ptr<TSPostView> create(const platform::Rect& frame = platform::Rect());
    explicit TSPostView(const platform::Rect& frame = platform::Rect());
    ~TSPostView() override;
    // The page numbers posts in a numbered section and may hide their pictures.
    TSGridItemViewKinds gridItemViewKinds() const override { return TSGridItemViewKind::Post; }

    // Makes the factory build this view for articles.
    static void registerItemViewClass();

    std::shared_ptr<TSPost> post() const;
    void setPost(const std::shared_ptr<TSPost>& post);
    void setItem(const std::shared_ptr<TSItem>& item) override;

    std::uint32_t enumerationIndex() const override { return enumerationIndex_; }
    void setEnumerationIndex(std::uint32_t index) override;
    bool forceHideImage() const { return forceHideImage_; }
    void setForceHideImage(bool hide) override;
    double viewAppearanceStartTime() const { return viewAppearanceStartTime_; }

    // --- Content answers -------------------------------------------------------------------------

    bool isShowingRSSText() const;
    bool showSelectedExcerptContent() const;
    bool shouldShowFullText() const;
    bool shouldShowInlineImage() const { return shouldShowInlineImageWhenSelected(isSelected()); }
    bool shouldShowInlineImageWhenSelected(bool selected) const;
    bool shouldAvoidImageCrop() const override;
    bool shouldShowEnumerationLabel() const { return enumerationIndex_ != 0 && !isSelected(); }
    std::uint32_t numberOfTextColumnsForFrame(const platform::Rect& frame) const;
    bool showExcerptTextOrImage() const { return shouldShowFullText() || shouldShowInlineImage(); }
    bool shouldShowTitle() const override { return !isSelected() || showExcerptTextOrImage(); }
    QString imageAttributionText() const;
    bool shouldShowImageAttribution() const;
    bool shouldInsetContentFrameForTopStory() const override { return !shouldOverlayTitleOnImage(); }
    std::shared_ptr<TSRemoteImage> fullBleedImage() const override;
    bool shouldLayoutFullBleed() const { return layoutFullBleedToTopUnselected() && !isSelected(); }
    bool shouldLayoutFullPage() const;
    bool shouldLayoutQuiltImages() const;
    float imageViewAspectRatio() const;
    bool shouldLayoutFullBleedToTopWithFrame(const platform::Rect& frame) override;
    bool layoutStyleSupportsFullBleedToTop() const;
    bool willHandleGridMarginsInternally() const override;
    bool preferrsTopGridLineHidden() const override;
    bool shouldOverlayTitleOnImage() const;
    bool willShowTextBelowFullBleedPhoto() const override;
    LayoutStyle unselectedLayoutStyle() const;

    // The title's colour: a colour held back while the read state's change shows later, the
    // read colour, white over a picture, else the text colour.
    const std::optional<platform::Color>& tempTitleTextColor() const { return tempTitleTextColor_; }
    void setTempTitleTextColor(const std::optional<platform::Color>& color);
    platform::Color titleTextColor() const override;
    bool shouldShowReadState() const;
    bool shouldShowMarkedAsRead() const;
    platform::Color markedReadTextColor() const;
    void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;

    // The title: line limit, font size and the gap to the text below it.
    std::uint32_t titleMaxLineCount() const override;
    float unselectedTitleFontSize() const override;
    float textViewTopPadding() const;

    // The excerpt with its attribution line (and, when asked for, the reading time), built once.
    const std::shared_ptr<TSAttributedText>& fullText();
    QString postAttributionText() const;

    // --- Class questions, asked by the page builders as well -------------------------------------

    static bool canUseFullPageLayoutForPost(const TSPost& post);
    static bool shouldUseFullPageLayoutForGalleryPost(const TSPost& post);
    static constexpr float minimumLargerDimensionForFullPagePostLayout() { return 500.0f; }
    static std::uint32_t readingTimeMinutesForWordCount(std::uint32_t wordCount);
    static bool shouldLayoutFullBleedWithImageAspectRatio(
        float imageAspectRatio, platform::Size size, bool isFullPage);
    static platform::Rect imageFrameForFullPageImageOnLeftStyle(
        float imageAspectRatio, const platform::Rect& frame);
    static platform::Rect imageFrameForFullPageImageOnTopStyle(
        float imageAspectRatio, const platform::Rect& frame);

    // --- Layout ----------------------------------------------------------------------------------

    platform::Rect contentFrame() const override;
    void forceUpdateOnNextLayout() override { lastLayoutSize_ = platform::Size(); }
    void layoutContentViews() override;
    void setSelected(bool selected) override;
    void gridViewDidSetSelected(bool selected) override;
    // After an animated layout: what the layout left at alpha 0 while it moved fades in.
    void didFinishAnimatingLayout() override;

    // The subviews, for those that arrange or inspect them; null until a layout needed them.
    const std::shared_ptr<TSLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<TSLabel>& fullTextView() const { return fullTextView_; }
    const std::shared_ptr<TSImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<TSLabel>& imageAttributionLabel() const { return imageAttributionLabel_; }
    const std::shared_ptr<platform::ImageView>& darkGradientView() const { return darkGradientView_; }
    const std::shared_ptr<TSLabel>& tapToReadMoreLabel() const { return tapToReadMoreLabel_; }
    const std::shared_ptr<TSLabel>& enumerationLabel() const { return enumerationLabel_; }

    // --- Embedded web page -----------------------------------------------------------------------

    bool canStayOnDeck() const override;
    bool shouldShowEmbeddedWebView() const override;
    bool allowEmbeddedWebViewNavigation() const override;
    bool shouldDimEmbeddedWebView() const override;
    bool shouldAddEmbeddedWebViewTopPadding() const override;
    QString webShadowMiddleImageName() const override;
    float unfocusedWebViewOriginY() const override;
    platform::Rect webViewFocusPanGestureRect() const override;
    QString usageV1WebViewInteractionContentType() const override;
    QString usageV2WebViewInteractionContentType() const override;
    bool canFocusWebView() const override;
    bool shouldAlwaysFocusWebView() const override;
    bool shouldFocusWebViewForTap() const override;
    // A tap on the inline image shows it full screen, to be pinched.
    bool handleTapOnSubview(platform::View* subview, platform::Point location) override;
    bool shouldShowWebShadow() const override;
    bool shouldShowWebShadowArrow() const override;
    bool shouldShowWebProgressView() const override;
    bool isScrollingContent() const { return !isShowingMagazine(); }
    bool canBottomInsetWebView() const override { return isScrollingContent(); }
    bool allowsCardSwipeWithDirection(int direction) const override;
    bool shouldWebViewAlwaysUseFullBounds() const override { return !showSelectedExcerptContent(); }
    bool canPreloadSnapshots() const override;
    std::shared_ptr<platform::View> leafbookInlineImageView() const override;
    std::optional<float> preferredCropCenterRatio(float existingRatio) const;
    // TSImageViewDelegate: selected over a leafbook cover, the picture is cropped as the cover crops it.
    std::optional<float> preferredCropCenterRatioForImage(TSImageView& view,
        const std::shared_ptr<platform::Object>& image, const std::shared_ptr<TSRemoteImage>& remoteImage,
        float existingRatio) override;

    void willUnloadWebView() override;
    void webContainerViewDidStartLoad(TSEmbeddedWebContainerView& container) override;
    void leafbookPageReady() override;

private:
    bool hasInlineImage() const;
    float textLength() const;
    void makeTitleLabelIfNeeded();
    void layoutTitleViewInFrame(const platform::Rect& frame) override;
    void layoutTitleAndTextInFrame(const platform::Rect& frame);
    void layoutTextViewInFrame(platform::Rect frame);
    void layoutImageInFrame(const platform::Rect& frame);
    void hideImageAndAttribution();
    void layoutGradientViewInFrame(const platform::Rect& frame);
    void hideGradientView();
    void layoutReadMoreLabelInFrame(const platform::Rect& frame);
    void layoutEnumerationLabel();
    // The partner's sign-in prompt under the excerpt of an opened article (TSPostViewSignIn.cpp).
    bool shouldShowSignInViews() const;
    void layoutSignInViews();
    platform::Rect shiftedForEnumeration(platform::Rect frame) const;
    float imageAttributionHeight() const;

    void layoutTextOnlyStyleInFrame(const platform::Rect& frame);
    void layoutImageWrapStyleInFrame(const platform::Rect& frame);
    void layoutImageOnTopStyleInFrame(const platform::Rect& frame);
    void layoutImageOnSideStyleInFrame(const platform::Rect& frame);
    void layoutImageBackgroundStyleInFrame(const platform::Rect& frame);
    void layoutFullPageImageOnLeftStyleInFrame(platform::Rect frame);
    void layoutFullPageImageOnTopStyleInFrame(platform::Rect frame);
    void layoutSelectedContentInFrame(const platform::Rect& frame);
    void layoutSelectedNoExcerptImage();

    void readStateChanged(const platform::Notification& notification);
    void settingDidChange(const platform::Notification& notification);
    void pageDidChange();

    std::optional<platform::Color> tempTitleTextColor_;
    std::vector<platform::ObservationToken> postTokens_;
    platform::ObservationToken settingToken_;
    platform::ObservationToken imageFailedToken_;
    std::uint32_t enumerationIndex_ = 0;
    bool forceHideImage_ = false;
    double viewAppearanceStartTime_ = 0;
    platform::Size lastLayoutSize_;
    platform::Rect lastCuratorButtonFrame_;
    std::shared_ptr<TSAttributedText> fullText_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> fullTextView_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<TSLabel> imageAttributionLabel_;
    std::shared_ptr<platform::ImageView> darkGradientView_;
    // Read once: the shade comes and goes with the detail, and a picture read again is a new
    // picture to the compositor, filtered to the page's size anew.
    std::shared_ptr<platform::Image> darkGradientImage_;
    std::shared_ptr<TSLabel> tapToReadMoreLabel_;
    std::shared_ptr<TSLabel> enumerationLabel_;
    std::shared_ptr<TSItemSignInPrompt> signInView_;
};
