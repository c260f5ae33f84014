#pragma once

#include "ui/TSCustomNavViewController.h"

#include "platform/base/ObservationToken.h"

#include <memory>

class TSSectionPickerViewController;

// A section picker as a screen of the phone's own stack: the system's navigation bar with the back
// button, the picker's title and its bar buttons, and the picker filling the rest. The content guide
// pushes the pickers it drills into this way, so that each level is a screen the back gesture
// leaves. Main thread only; made with std::make_shared.
class TSNanoPickerScreenViewController : public TSCustomNavViewController {
public:
    explicit TSNanoPickerScreenViewController(std::shared_ptr<platform::ViewController> picker);
    ~TSNanoPickerScreenViewController() override;
    QString className() const override { return QStringLiteral("TSNanoPickerScreenViewController"); }

    const std::shared_ptr<platform::ViewController>& screen() const { return screen_; }
    // The screen when it is a section picker.
    std::shared_ptr<TSSectionPickerViewController> sectionPicker() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The phone's stack tells this screen alone; the picker hears it from here.
    bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const override
    {
        return false;
    }

private:
    std::shared_ptr<platform::ViewController> screen_;
    // The picker's Edit turns to Done (and back) in the picker, not here: the bar follows it.
    platform::ObservationToken rightItemStyle_;
};
