#pragma once

#include "ui/TSCustomNavViewController.h"
#include "ui/TSViewController.h"

class TSButton;
namespace platform {
class GestureRecognizer;
}

// Asked to show a screen on the navigation stack the about content sits in.
class TSAboutViewControllerDelegate {
public:
    virtual ~TSAboutViewControllerDelegate() = default;
    virtual void pushViewController(const std::shared_ptr<platform::ViewController>& controller) = 0;
};

// The about content: the application's icon, version and copyright, the credits, and buttons for the
// terms of use and the privacy policy. Holding the icon for three seconds opens the testers' settings
// list. It pushes nothing itself: the wrapper around it does.
class TSAboutViewController : public TSViewController {
public:
    TSAboutViewController();
    ~TSAboutViewController() override;
    QString className() const override { return QStringLiteral("TSAboutViewController"); }

    std::shared_ptr<TSAboutViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAboutViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSButton>& iconButton() const { return iconButton_; }

    void viewDidLoad() override;
    void showDebugInfo();
    void handleLongPress(platform::GestureRecognizer& recognizer);
    void showTermsOfUse();
    void showPrivacyPolicy();

    static constexpr double kTesterSettingsPressDuration = 3.0;

private:
    std::shared_ptr<TSButton> iconButton_;
    std::weak_ptr<TSAboutViewControllerDelegate> delegate_;
};

// The about screen as the settings push it: the navigation bar and stack around the about content.
class TSAboutNavWrapperViewController : public TSCustomNavViewController,
                                        public TSAboutViewControllerDelegate {
public:
    static std::shared_ptr<TSAboutNavWrapperViewController> create();
    QString className() const override { return QStringLiteral("TSAboutNavWrapperViewController"); }

    const std::shared_ptr<TSAboutViewController>& aboutViewController() const { return aboutViewController_; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void pushViewController(const std::shared_ptr<platform::ViewController>& controller) override;

private:
    std::shared_ptr<TSAboutViewController> aboutViewController_;
};
