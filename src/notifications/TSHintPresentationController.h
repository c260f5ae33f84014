#pragma once

#include "ui/TSHinting.h"

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

class TSHint;
class TSHintView;

namespace platform {
class Timer;
class View;
class ViewController;
} // namespace platform

// Puts the due hint of a tag on screen: after the hint's delay, when the view that asked is still
// in a window, a balloon pointing at it (at the tag's offset) in the presenting controller's view,
// or, for a modal hint, its page presented over the screen. One hint at a time; it goes after its
// time, on a tap, or when cancelled (a page turns, the interface rotates). Touches are never held
// back while a hint comes or goes. Installed as the UI kit's hinting at start. Main thread.
class TSHintPresentationController : public platform::Object, public TSHinting {
public:
    static std::shared_ptr<TSHintPresentationController> sharedPresentationController();
    // Makes the shared controller the UI kit's hinting.
    static void install();

    TSHintPresentationController();
    ~TSHintPresentationController() override;
    QString className() const override { return QStringLiteral("TSHintPresentationController"); }

    void setViewControllerForPresentingHints(const std::shared_ptr<platform::ViewController>& controller)
    {
        presenter_ = controller;
    }
    std::shared_ptr<platform::ViewController> viewControllerForPresentingHints() const
    {
        return presenter_.lock();
    }

    // The hint on screen, or null.
    std::shared_ptr<TSHint> presentedHint() const;
    TSHintView* presentedHintView() const { return hintView_.get(); }
    bool isHintPending() const { return pendingTimer_ != nullptr; }
    void cancelPresentedHints();

protected:
    void showHintWithTag(platform::View& view, const QString& tag) override;
    void cancelPresentedHint() override { cancelPresentedHints(); }

private:
    void presentHint(
        const std::shared_ptr<TSHint>& hint, const std::weak_ptr<platform::View>& anchor, const QString& tag);

    std::weak_ptr<platform::ViewController> presenter_;
    std::shared_ptr<TSHintView> hintView_;
    // The modal hint is on screen while its page is presented, however that page goes away.
    std::shared_ptr<TSHint> modalHint_;
    std::weak_ptr<platform::ViewController> modalController_;
    std::unique_ptr<platform::Timer> pendingTimer_;
    std::unique_ptr<platform::Timer> dismissTimer_;
};
