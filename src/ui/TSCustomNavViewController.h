#pragma once

#include "foundation/TSRootActions.h"
#include "platform/base/ObservationToken.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSNanoViewController.h"

namespace platform {
class Notification;
}

// The base of the screens that show the system's own navigation bar: an optional top accessory
// view, the bar and a content view stacked from the top. It keeps the bar in step with the screen
// (title, items, back button titled with the previous screen, menu and search buttons, the status
// bar's overlap), answers the bar's taps, keeps the content out of the keyboard's way when asked,
// and pushes and pops on the phone's own stack or on the platform's navigation controller.
class TSCustomNavViewController : public TSNanoViewController, public TSCustomNavBarDelegate {
public:
    TSCustomNavViewController();
    ~TSCustomNavViewController() override;

    // Whether the content moves out of the keyboard's way (the table screens say yes).
    virtual bool useAutomaticKeyboardAdjustment() const { return false; }

    bool showCustomNavBar() const { return showCustomNavBar_; }
    void setShowCustomNavBar(bool show);
    bool showMenuButtonInCustomNavBar() const { return showMenuButton_; }
    void setShowMenuButtonInCustomNavBar(bool show) { showMenuButton_ = show; }
    bool showSearchButtonInCustomNavBar() const { return showSearchButton_; }
    void setShowSearchButtonInCustomNavBar(bool show) { showSearchButton_ = show; }
    const std::shared_ptr<TSCustomNavBar>& customNavBar();
    const std::shared_ptr<platform::View>& contentView();
    const std::shared_ptr<platform::View>& topAccessoryView() const { return topAccessoryView_; }
    void setTopAccessoryView(std::shared_ptr<platform::View> view);
    float keyboardOverlapHeight() const { return keyboardOverlapHeight_; }
    void setKeyboardOverlapHeight(float height) { keyboardOverlapHeight_ = height; }

    void layoutTopAccessoryView();
    void layoutCustomNavBar();
    void layoutContentView();
    float contentViewTopInset();
    float contentViewBottomInset() const { return keyboardOverlapHeight_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setTitle(const QString& title) override;
    void setEditing(bool editing, bool animated) override;
    platform::StatusBarStyle preferredStatusBarStyle() const override
    {
        return platform::StatusBarStyle::Default;
    }

    void backButtonTappedInCustomNavBar(TSCustomNavBar& bar) override;
    void menuButtonTappedInCustomNavBar(TSCustomNavBar& bar) override;
    void searchButtonTappedInCustomNavBar(TSCustomNavBar& bar) override;

    void currentNavStackPushViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated);
    std::shared_ptr<platform::ViewController> currentNavStackPopViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<platform::ViewController>> currentNavStackViewControllers() const;
    std::shared_ptr<platform::ViewController> currentNavStackTopViewController() const;

    float overlapHeightWithKeyboardNotification(const platform::Notification& notification);
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);

private:
    void layoutAll();

    bool showCustomNavBar_ = false;
    bool showMenuButton_ = false;
    bool showSearchButton_ = false;
    std::shared_ptr<TSCustomNavBar> customNavBar_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> topAccessoryView_;
    float keyboardOverlapHeight_ = 0;
    platform::ObservationToken keyboardShowToken_;
    platform::ObservationToken keyboardHideToken_;
};
