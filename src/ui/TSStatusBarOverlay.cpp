/*
 * Runs an overlay window that starts transparent and is faded in and out by its owner. Both
 * showOverlay and hideOverlay go through fade, which changes just the alpha. A tap travels from
 * the recognizer attached in create to the handler registered in the constructor, and from there
 * to the weakly held delegate. The title is stored at once and reaches the label in
 * layoutSubviews, where the label is made.
 */
#include "ui/TSStatusBarOverlay.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
constexpr platform::GestureAction kHandleTapGesture { "handleTapGesture:" };
}

std::shared_ptr<TSStatusBarOverlay> TSStatusBarOverlay::create()
{
    auto overlay = std::make_shared<TSStatusBarOverlay>();
    overlay->tap_ = std::make_shared<platform::TapGestureRecognizer>();
    // The target is passed as a shared pointer, which is not available inside the constructor; an
    // overlay built without create gets no recognizer here.
    overlay->tap_->addTarget(overlay, kHandleTapGesture);
    overlay->addGestureRecognizer(overlay->tap_);
    return overlay;
}

// The frame argument is ignored in favour of the current status bar frame.
TSStatusBarOverlay::TSStatusBarOverlay(const platform::Rect&)
    : Window(platform::Application::shared().statusBarFrame())
{
    setWindowLevel(kLevelStatusBar);
    setBackgroundColor(TSColorPalette::tessaryLinkColor());
    setAlpha(0);
    handle(
        kHandleTapGesture, [this](platform::GestureRecognizer& recognizer) { handleTapGesture(recognizer); });
}

TSStatusBarOverlay::~TSStatusBarOverlay() = default;

void TSStatusBarOverlay::setTitle(const QString& title)
{
    // Qt treats a null and an empty string as equal, so isNull is compared too to tell them apart.
    if (title == title_ && title.isNull() == title_.isNull())
        return;
    title_ = title;
    setNeedsLayout();
}

void TSStatusBarOverlay::handleTapGesture(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizer::State::Ended)
        return;
    if (auto delegate = delegate_.lock())
        delegate->statusBarOverlayTapped(*this);
}

void TSStatusBarOverlay::showOverlay(bool animated, std::function<void()> completion)
{
    fade(1, animated, std::move(completion));
}

void TSStatusBarOverlay::hideOverlay(bool animated, std::function<void()> completion)
{
    fade(0, animated, std::move(completion));
}

void TSStatusBarOverlay::fade(float alpha, bool animated, std::function<void()> completion)
{
    if (!animated) {
        setAlpha(alpha);
        if (completion)
            completion();
        return;
    }
    // The completion runs whether or not the animation finished; without animation it has already
    // run before fade returns.
    platform::View::animate(
        0.3, [this, alpha] { setAlpha(alpha); },
        [completion = std::move(completion)](bool) {
            if (completion)
                completion();
        });
}

std::shared_ptr<platform::ViewController> TSStatusBarOverlay::rootViewController() const
{
    const platform::Window* key = platform::Application::shared().keyWindow();
    // If this overlay is itself the key window, asking it again would recurse without end, so null
    // is returned.
    if (!key || key == this)
        return nullptr;
    return key->rootViewController();
}

void TSStatusBarOverlay::layoutSubviews()
{
    Window::layoutSubviews();
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setNumberOfLines(1);
        titleLabel_->setBackgroundColor(backgroundColor());
        titleLabel_->setTextColor(TSColorPalette::whiteTextColor());
        titleLabel_->setFont(defaultFontOfSize(12, 1));
        addSubview(titleLabel_);
    }
    titleLabel_->setText(title_);
    // A 320-wide strip allows 300 for the text, leaving at least 10 on each side once centred.
    sizeToFitInWidth(titleLabel_.get(), bounds().size.width - 20);
    centerInSuperview(titleLabel_.get());
}
