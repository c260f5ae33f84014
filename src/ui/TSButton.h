#pragma once

#include "platform/base/Action.h"
#include "platform/base/Object.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>
#include <optional>

// The base of the system's own buttons. To the platform's button it adds a touch area that may
// reach beyond the bounds (hit insets; negative values enlarge it), a highlight overlay that shows
// only once the button has stayed highlighted for a short delay, icon images tinted from one mask
// image for a colour style, the image on the right of the title on request, a size-change hook and
// a slot for the object the button stands for. Main thread only; made with std::make_shared.
class TSButton : public platform::Button {
public:
    explicit TSButton(const platform::Rect& frame = platform::Rect());
    ~TSButton() override;

    // Made with the image for the normal state and, when given, the highlighted one; sized to fit.
    template <typename T = TSButton>
    static std::shared_ptr<T> buttonWithImage(
        std::shared_ptr<platform::Image> image, std::shared_ptr<platform::Image> highlightedImage = nullptr)
    {
        auto button = std::make_shared<T>(platform::Rect());
        button->setImage(std::move(image), platform::ControlStateNormal);
        if (highlightedImage)
            button->setImage(std::move(highlightedImage), platform::ControlStateHighlighted);
        button->sizeToFit();
        return button;
    }
    template <typename T = TSButton> static std::shared_ptr<T> buttonWithTitle(const QString& title)
    {
        auto button = std::make_shared<T>(platform::Rect());
        button->setTitle(title);
        button->sizeToFit();
        return button;
    }
    template <typename T = TSButton>
    static std::shared_ptr<T> buttonWithImageMaskName(const QString& maskName, std::uint32_t style,
        bool selectable, std::optional<platform::Color> backgroundColor = std::nullopt)
    {
        auto button = std::make_shared<T>(platform::Rect());
        button->setImageMaskName(maskName, style, selectable, backgroundColor);
        button->sizeToFit();
        return button;
    }

    // The title of the normal state; setting it sizes the button to fit.
    using platform::Button::setTitle;
    QString title() const { return titleForState(platform::ControlStateNormal); }
    void setTitle(const QString& title);

    platform::EdgeInsets hitInsets() const { return hitInsets_; }
    void setHitInsets(const platform::EdgeInsets& insets);
    // The touch area enlarged by the outset on every side.
    void setHitOutset(float outset);
    // The bounds with the hit insets applied.
    platform::Rect adjustedRect() const;

    bool imageOnRight() const { return imageOnRight_; }
    void setImageOnRight(bool on) { imageOnRight_ = on; }
    bool useHighlightView() const { return useHighlightView_; }
    void setUseHighlightView(bool on) { useHighlightView_ = on; }
    double showHighlightDelay() const { return showHighlightDelay_; }
    void setShowHighlightDelay(double seconds) { showHighlightDelay_ = seconds; }
    float highlightViewCornerRadius() const { return highlightViewCornerRadius_; }
    void setHighlightViewCornerRadius(float radius) { highlightViewCornerRadius_ = radius; }
    const std::shared_ptr<platform::Object>& context() const { return context_; }
    void setContext(std::shared_ptr<platform::Object> context) { context_ = std::move(context); }

    platform::View* hitTest(platform::Point point, const platform::Event* event) override;
    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;
    virtual void sizeDidChange();
    platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;
    platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;

    void setHighlighted(bool highlighted) override;
    virtual bool shouldShowHighlightView() const;
    // Shows or hides the highlight overlay; subclasses extend it to shape the overlay.
    virtual void layoutHighlightView();
    platform::View* highlightView() const { return highlightView_.get(); }

    // Mask styles: 0 dark, 1 translucent light (with a shadow), 2 light, 3 gray; others no tint.
    static std::optional<platform::Color> colorForStyle(std::uint32_t style);
    static std::optional<platform::Color> shadowColorForStyle(std::uint32_t style);
    // The normal, highlighted and (when selectable) selected images tinted from the mask.
    void setImageMaskName(const QString& maskName, std::uint32_t style, bool selectable,
        std::optional<platform::Color> backgroundColor = std::nullopt);

    void layoutDebugHitViewIfNecessary();

    static constexpr double kDefaultShowHighlightDelay = 0.15;

private:
    platform::EdgeInsets hitInsets_;
    bool imageOnRight_ = false;
    bool useHighlightView_ = false;
    double showHighlightDelay_ = kDefaultShowHighlightDelay;
    float highlightViewCornerRadius_ = 0;
    std::shared_ptr<platform::Object> context_;
    std::shared_ptr<platform::View> highlightView_;
    double highlightStartTime_ = 0;
    std::shared_ptr<platform::View> debugHitView_;
};

inline constexpr platform::Action<void()> kTSButtonLayoutHighlightView { "layoutHighlightView" };
