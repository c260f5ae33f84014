#pragma once

#include "images/TSImageView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>
#include <optional>
#include <vector>

class TSAttributedText;
class TSLabel;
class TSNanoMiniFooterView;
class TSFeed;
class TSPost;
class TSSimpleQuiltView;
namespace platform {
class ImageView;
}

// Where a post's picture goes.
enum class TSNanoPostLayoutType : std::int32_t {
    NoImage = 0,
    SideImage = 1, // a thumbnail at the right of the text, the excerpt flowing around it
    FullBleed = 2, // under the whole view, header and footer included
    FullBleedBetween = 3, // between the header and the footer
    TopImage = 4, // across the top below the header; also a collage of several pictures
};

// An article on a timeline page: its title, the author's name leading the excerpt, a metadata line
// (site, picture count) and its picture in one of four places, or, when the room is small, the
// compact rendering. The page switches its picture off in numbered sections and asks for the dense
// full-bleed form on the first item of a dense franchise page.
class TSNanoTimelinePostView : public TSNanoTimelineItemView, public TSImageViewDelegate {
public:
    TSNanoTimelinePostView();
    ~TSNanoTimelinePostView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelinePostView"); }

    std::shared_ptr<TSPost> post() const;

    void setForceHideImage(bool hide);
    bool forceHideImage() const { return forceHideImage_; }
    void setForceHighDensityFullBleedLayout(bool on);
    bool forceHighDensityFullBleedLayout() const { return forceHighDensityFullBleedLayout_; }

    // The picture's place for a post in a rect (the view's bounds less its header) of a section.
    static TSNanoPostLayoutType layoutTypeForPost(const std::shared_ptr<TSPost>& post,
        const platform::Rect& rect, const std::shared_ptr<TSSection>& section);
    TSNanoPostLayoutType layoutType() const;
    // A short post shows all its pictures as a collage; a longer one its first only.
    static std::vector<std::shared_ptr<TSRemoteImage>> inlineImagesForPost(
        const std::shared_ptr<TSPost>& post);
    std::vector<std::shared_ptr<TSRemoteImage>> inlineImages() const;
    bool shouldShowInlineImage() const;
    bool shouldAvoidImageCropForLayoutType(TSNanoPostLayoutType type) const;
    platform::Rect imageRectForLayoutType(TSNanoPostLayoutType type, float bottomOffset, bool avoidCrop);

    bool shouldShowFullBleedImage() const override;
    bool shouldShowHeaderDividerLine() const override;
    bool shouldShowFooterDividerLine() const override;
    bool shouldUseFullBleedStyleForHeaderAndFooter() const override;
    bool shouldShowFooterView() const override;
    bool shouldShowTopProfileBar() const override;
    bool shouldShowBottomActionBar() const override;
    bool shouldUseHighDensityLayout() const override;
    bool shouldAvoidImageCrop() const override;
    float fullContentFrameBottomMargin() const override;
    platform::Rect itemContentFrame() const override;
    std::int32_t footerViewMaxNumberOfLines() const override;
    std::uint32_t highDensityViewLayoutStyle() const override;
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* subview) override;
    void willRelayoutAfterReadStateChange() override;

    bool shouldShowExcerptText() const;
    bool shouldShowTitleLabel() const;
    bool shouldShowMetadataLabel();
    bool shouldShowEnumerationLabelAboveTitle() const;
    bool shouldShowImageAttributionText() const;
    const std::shared_ptr<TSAttributedText>& titleText();
    const std::shared_ptr<TSAttributedText>& excerptText();
    const std::shared_ptr<TSAttributedText>& metadataAttributedString();

    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* excerptLabel() const { return excerptView_.get(); }
    TSLabel* metadataLabel() const { return metadataLabel_.get(); }
    TSLabel* enumerationLabel() const { return enumerationLabel_.get(); }
    TSLabel* imageAttributionLabel() const { return imageAttributionLabel_.get(); }
    TSSimpleQuiltView* inlineImageView() const { return inlineImageView_.get(); }
    TSNanoMiniFooterView* highDensityFooterView() const { return highDensityFooterView_.get(); }
    platform::ImageView* topGradientView() const { return fullBleedTopGradientImageView_.get(); }

    void didShowImage(
        TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;
    bool shouldUseDarkLoadingBackground(TSImageView& view) override;

protected:
    void layoutAccessibleContentRegionView() override;
    void layoutLowDensityStyle() override;
    void layoutHighDensityStyle() override;

private:
    void setupContentViews();
    void sizeAndPositionContentViews();
    platform::Color titleColor() const;
    bool shouldMarkAsRead() const;
    bool shouldShowSiteAttributionLabel() const;
    platform::Rect imageFlowAroundRectRelativeToView(const platform::View* view) const;

    // The last layout type worked out, and what it was worked out for.
    struct LayoutTypeMemo {
        platform::Rect rect;
        const TSPost* post = nullptr;
        const TSFeed* feed = nullptr;
        TSNanoPostLayoutType type = TSNanoPostLayoutType::NoImage;
    };
    mutable std::optional<LayoutTypeMemo> layoutTypeMemo_;
    bool forceHideImage_ = false;
    bool forceHighDensityFullBleedLayout_ = false;
    std::shared_ptr<TSAttributedText> titleText_;
    std::shared_ptr<TSAttributedText> excerptText_;
    std::shared_ptr<TSAttributedText> metadataAttributedString_;
    std::shared_ptr<TSAttributedText> imageAttributionAttributedString_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> excerptView_;
    std::shared_ptr<TSLabel> metadataLabel_;
    std::shared_ptr<TSLabel> enumerationLabel_;
    std::shared_ptr<TSLabel> imageAttributionLabel_;
    std::shared_ptr<TSNanoMiniFooterView> highDensityFooterView_;
    std::shared_ptr<TSSimpleQuiltView> inlineImageView_;
    std::shared_ptr<platform::View> inlineImageBorderView_;
    std::shared_ptr<platform::ImageView> fullBleedTopGradientImageView_;
    std::shared_ptr<platform::ImageView> fullBleedBottomGradientImageView_;
};
