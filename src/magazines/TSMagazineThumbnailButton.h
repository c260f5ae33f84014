#pragma once

#include "ui/TSButton.h"

#include "platform/base/ObservationToken.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <vector>

namespace platform {
class ImageView;
}
class TSImageView;
class TSLabel;
class TSMediaGradientView;
class TSSection;

// The small cover of one magazine that every magazine grid, row and picker shows: the cover picture
// filling the button, the title in white over a dark gradient at the top, the owner's byline under
// it when asked, and in the bottom right corner a lock for a private magazine or the contributors'
// mark for one the person contributes to. The showcase style hangs a faint reflection below the
// button and draws a hairline border. The button lays itself out again when its magazine changes,
// and when any copy of a magazine takes new values from the server or the person's magazine lists
// change (the title, cover, visibility and owner come from there). Main thread.
class TSMagazineThumbnailButton : public TSButton {
public:
    static constexpr float defaultWidth() { return 80; }
    static constexpr float defaultHeight() { return 100; }
    enum Style : std::int32_t { StylePlain = 0, StyleShowcase = 1 };

    explicit TSMagazineThumbnailButton(const platform::Rect& frame = platform::Rect());
    ~TSMagazineThumbnailButton() override;
    QString className() const override { return QStringLiteral("TSMagazineThumbnailButton"); }

    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    // An equal magazine keeps the current one.
    void setMagazine(std::shared_ptr<TSSection> magazine);
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    bool canShowByline() const { return canShowByline_; }
    void setCanShowByline(bool can) { canShowByline_ = can; }
    platform::EdgeInsets textInsets() const { return textInsets_; }
    void setTextInsets(const platform::EdgeInsets& insets) { textInsets_ = insets; }
    float magazineTitleLabelFontSize() const { return titleFontSize_; }
    void setMagazineTitleLabelFontSize(float size);
    float bylineLabelFontSize() const { return bylineFontSize_; }
    void setBylineLabelFontSize(float size);
    bool showReflection() const { return showReflection_; }

    float defaultMagazineTitleFontSize() const;
    float defaultBylineFontSize() const;
    platform::EdgeInsets defaultTextInsets() const;
    platform::Point cornerIconInset() const;
    static constexpr std::uint32_t maxNumberOfLines() { return 3; }

    bool shouldShowTitle() const;
    bool shouldShowByline() const;
    bool shouldShowMultiContributorIcon() const;

    const std::shared_ptr<TSLabel>& magazineTitleLabel();
    const std::shared_ptr<TSLabel>& bylineLabel();
    const std::shared_ptr<TSImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<TSImageView>& reflectionImageView() const { return reflectionImageView_; }
    const std::shared_ptr<TSMediaGradientView>& topGradientView() const { return topGradientView_; }
    const std::shared_ptr<TSMediaGradientView>& bottomGradientView() const { return bottomGradientView_; }
    const std::shared_ptr<platform::ImageView>& lockImageView() const { return lockImageView_; }
    const std::shared_ptr<platform::ImageView>& multipleContributorImageView() const
    {
        return multipleContributorImageView_;
    }

    void layoutSubviews() override;

private:
    void observeMagazines();
    void updateAppearanceForStyle();
    void layoutCornerIcons();
    void updateAccessibilityLabel();

    std::shared_ptr<TSSection> magazine_;
    std::int32_t style_ = StylePlain;
    bool canShowByline_ = false;
    platform::EdgeInsets textInsets_;
    float titleFontSize_ = 0;
    float bylineFontSize_ = 0;
    bool showReflection_ = false;
    std::shared_ptr<TSLabel> magazineTitleLabel_;
    std::shared_ptr<TSLabel> bylineLabel_;
    std::shared_ptr<TSImageView> backgroundImageView_;
    std::shared_ptr<TSImageView> reflectionImageView_;
    std::shared_ptr<TSMediaGradientView> topGradientView_;
    std::shared_ptr<TSMediaGradientView> bottomGradientView_;
    std::shared_ptr<platform::ImageView> lockImageView_;
    std::shared_ptr<platform::ImageView> multipleContributorImageView_;
    std::vector<platform::ObservationToken> observations_;
};
