#pragma once

#include "images/TSImageView.h"
#include "ui/TSView.h"

#include <cstdint>
#include <memory>

class TSAttributedText;
class TSFeed;
class TSItem;
class TSLabel;
class TSNanoMiniFooterView;
class TSRemoteImage;
namespace platform {
class Font;
}

// Where the compact rendering puts an item's picture.
enum class TSNanoHighDensityLayoutStyle : std::uint32_t {
    RightSide = 0, // a third of the width at the right; the title beside it
    LeftSide = 1, // a third of the width at the left
    Top = 2, // across the top; the text below
    RightBelowTitle = 3, // half the width at the right, under a full-width title
};

// The compact rendering of one item that an item view shows instead of its own layout when its space
// is small: a small picture, the title, an excerpt for articles, an optional number, and the mini
// footer along the bottom. Its owner configures it and gives it a frame.
class TSNanoHighDensityView : public TSView, public TSImageViewDelegate {
public:
    TSNanoHighDensityView();
    ~TSNanoHighDensityView() override;

    QString className() const override { return QStringLiteral("TSNanoHighDensityView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item);
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    // The title's font: the headline font of 20 points unless an item view chose another before the
    // title was first laid out.
    std::shared_ptr<platform::Font> titleFont() const;
    void setTitleFont(std::shared_ptr<platform::Font> font) { titleFont_ = std::move(font); }
    std::uint32_t titleMaxNumberOfLines() const { return titleMaxNumberOfLines_; }
    void setTitleMaxNumberOfLines(std::uint32_t lines) { titleMaxNumberOfLines_ = lines; }
    TSNanoHighDensityLayoutStyle layoutStyle() const { return layoutStyle_; }
    void setLayoutStyle(TSNanoHighDensityLayoutStyle style) { layoutStyle_ = style; }
    std::int32_t enumerationIndex() const { return enumerationIndex_; }
    void setEnumerationIndex(std::int32_t index) { enumerationIndex_ = index; }
    void setForceHideImage(bool hide) { forceHideImage_ = hide; }
    void setForceHideFlipButton(bool hide) { forceHideFlipButton_ = hide; }
    bool useFullAvailableImageFrame() const { return useFullAvailableImageFrame_; }
    void setUseFullAvailableImageFrame(bool on) { useFullAvailableImageFrame_ = on; }
    void setImageAspectRatioOverride(float ratio);
    // A view shown in the picture's place (a video's poster, an album's collage).
    const std::shared_ptr<platform::View>& imageOverrideView() const { return imageOverrideView_; }
    void setImageOverrideView(std::shared_ptr<platform::View> view);

    std::shared_ptr<TSRemoteImage> image() const;
    bool shouldShowImageView() const;
    float imageAspectRatio() const;
    platform::Rect imageRect();
    bool shouldShowTitleLabel();
    bool shouldShowExcerptLabel();
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* subview);

    TSImageView* imageView() const { return imageView_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* excerptLabel() const { return excerptLabel_.get(); }
    TSLabel* enumerationLabel() const { return enumerationLabel_.get(); }
    TSNanoMiniFooterView* footerView();

    void layoutSubviews() override;
    void didShowImage(
        TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;

private:
    const std::shared_ptr<TSAttributedText>& titleAttributedString();
    const std::shared_ptr<TSAttributedText>& excerptAttributedString();
    float titleHeightForImage();

    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSFeed> feed_;
    bool translucent_ = false;
    std::shared_ptr<platform::Font> titleFont_;
    std::uint32_t titleMaxNumberOfLines_ = 4;
    TSNanoHighDensityLayoutStyle layoutStyle_ = TSNanoHighDensityLayoutStyle::RightSide;
    std::int32_t enumerationIndex_ = 0;
    bool forceHideImage_ = false;
    bool forceHideFlipButton_ = false;
    bool useFullAvailableImageFrame_ = true;
    float imageAspectRatioOverride_ = 0;
    std::shared_ptr<platform::View> imageOverrideView_;
    std::shared_ptr<TSAttributedText> titleAttributedString_;
    std::shared_ptr<TSAttributedText> excerptAttributedString_;
    bool excerptBuilt_ = false;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> excerptLabel_;
    std::shared_ptr<TSLabel> enumerationLabel_;
    std::shared_ptr<TSNanoMiniFooterView> footerView_;
};
