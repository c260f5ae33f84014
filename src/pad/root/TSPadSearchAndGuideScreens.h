/*
 * Declares the two adapters through which the tablet root reaches the guide's split view and its
 * sliding drawer, and the functions that register them. Each adapter owns the controller it wraps
 * through a shared_ptr and exposes it by an accessor. Calls go down from the root's interface to
 * that controller, while the drawer also listens as its delegate and reports back through
 * handlers.
 */
#pragma once

#include "pad/root/TSPadContentGuide.h"
#include "pad/root/TSPadContentGuideDrawer.h"

#include "guide/TSAddMoreFullscreenController.h"

#include "platform/base/Object.h"

#include <memory>

// The name alone is enough here, because a shared_ptr member may point to an incomplete type; code
// that calls into the controller needs its full header.
class TSAddMoreSplitViewController;

// The content guide of the guide folder as the tablet root drives it.
class TSPadSearchAndGuideContentGuide : public TSPadContentGuide {
public:
    TSPadSearchAndGuideContentGuide();
    ~TSPadSearchAndGuideContentGuide() override;

    const std::shared_ptr<TSAddMoreSplitViewController>& splitViewController() const { return split_; }

    std::shared_ptr<platform::ViewController> viewController() override;
    void setSelectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier) override;
    QStringList selectedSectionIdentifierPath() const override;
    void selectMasterRowWithIdentifier(const QString& identifier) override;
    void beginUsageEventLogging() override;
    void completeUsageEventLogging() override;
    void setDelegate(std::weak_ptr<TSAddMoreSplitViewControllerDelegate> delegate) override;

private:
    std::shared_ptr<TSAddMoreSplitViewController> split_;
};

// The drawer the content guide slides in from, over the page area.
class TSPadSearchAndGuideDrawer : public platform::Object,
                                  public TSPadContentGuideDrawer,
                                  public TSAddMoreFullscreenControllerDelegate {
public:
    // Makes a drawer that already listens to its presenter; the constructor alone does not connect
    // the two.
    static std::shared_ptr<TSPadSearchAndGuideDrawer> create();
    TSPadSearchAndGuideDrawer();
    QString className() const override { return QStringLiteral("TSPadSearchAndGuideDrawer"); }

    const std::shared_ptr<TSAddMoreFullscreenController>& presenter() const { return presenter_; }

    bool isVisible() const override;
    void setShowFromLeft(bool fromLeft) override;
    void setRibbonButton(const std::shared_ptr<platform::View>& button) override;
    void setDrawerWidth(float width) override;
    void showAddMoreViewController(const std::shared_ptr<platform::ViewController>& controller,
        const std::shared_ptr<platform::View>& inView, bool animated) override;
    void hideAddMoreViewControllerAnimated(bool animated) override;
    std::shared_ptr<platform::View> fullscreenView() const override;
    // Both handlers are set in one call, so passing an empty one clears the earlier handler for
    // that event.
    void setHandlers(ShowHideHandler didShow, ShowHideHandler didHide) override;

    void addMoreFullscreenControllerDidShow(TSAddMoreFullscreenController&, bool animated) override;
    void addMoreFullscreenControllerDidHide(TSAddMoreFullscreenController&, bool animated) override;

private:
    std::shared_ptr<TSAddMoreFullscreenController> presenter_;
    // Run with the drawer itself and the animated flag, after the presenter reports the change.
    ShowHideHandler didShow_;
    ShowHideHandler didHide_;
};

// Puts the quick search, the content guide and its drawer among the root's screens.
namespace TSPadSearchAndGuideScreens {
// Can be repeated: a second call just puts equivalent makers in the same slots.
void install();
void uninstall();
} // namespace TSPadSearchAndGuideScreens
