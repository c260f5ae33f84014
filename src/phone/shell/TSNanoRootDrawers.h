#pragma once

#include "phone/shell/TSNanoContentsViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Responder.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSNanoDrawerNavigationController;
class TSNanoRootDrawersHost;
namespace platform {
class Control;
class PanGestureRecognizer;
class View;
} // namespace platform

// The phone root's drawers and its one pan: the contents drawer lies under the stack on the left and
// slides out by the timelines' menu button or, in the simple interface, a drag to the right; the
// search drawer lies on the right and holds the quick search (the simple interface, when the testers'
// setting puts the search there); a veil over the strip of the stack still in view closes either.
// The pan on the root's view drags the top screen away (back), drags a new screen in (the content
// guide over the contents, the kept timeline over the tab bar), or drags a drawer. It is the target
// of its pan and veil and the delegate of the pan and of the drawer's contents. Made with create();
// the root owns it. Main thread.
class TSNanoRootDrawers : public platform::Responder,
                          public platform::GestureRecognizerDelegate,
                          public TSNanoContentsViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootDrawers>;

    // The drawers: none, the contents drawer on the left, the search drawer on the right.
    enum DrawerType : std::uint32_t { kDrawerNone = 0, kDrawerTOC = 1, kDrawerSearch = 2 };
    static constexpr float kDrawerStripWidth = 44;
    static constexpr float kDrawerOverlayAlpha = 0.6f;
    static constexpr double kDrawerDuration = 0.3;

    static std::shared_ptr<TSNanoRootDrawers> create(TSNanoRootDrawersHost& host);
    TSNanoRootDrawers(Key, TSNanoRootDrawersHost& host);
    ~TSNanoRootDrawers() override;
    QString className() const override { return QStringLiteral("TSNanoRootDrawers"); }

    // Puts the pan on the root's view, once.
    void installNavigationStackPan();

    std::uint32_t openDrawerType() const { return openDrawerType_; }
    std::uint32_t panningDrawerType() const { return panningDrawerType_; }
    bool isShowingTOCDrawer() const { return openDrawerType_ == kDrawerTOC; }
    bool isShowingSearchDrawer() const { return openDrawerType_ == kDrawerSearch; }
    void showTOCDrawer() { showTOCDrawerAnimated(true, {}); }
    void showTOCDrawerAnimated(bool animated, std::function<void(bool)> completion);
    void hideTOCDrawer() { hideTOCDrawerAnimated(true, {}); }
    void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion);
    void toggleTOCDrawer();
    // The search drawer, opened through the quick search (which decides whether it goes there).
    void showSearchDrawerAnimated(bool animated, std::function<void(bool)> completion);
    void hideSearchDrawer() { hideSearchDrawerAnimated(true, {}); }
    void hideSearchDrawerAnimated(bool animated, std::function<void(bool)> completion);
    const std::shared_ptr<TSNanoDrawerNavigationController>& searchDrawerNavigationController() const
    {
        return searchDrawerNavigationController_;
    }
    // Whether the quick search lives in the search drawer (the simple interface with the testers'
    // setting).
    static bool isSearchInDrawer();
    float obscuredMainFloorFrameOriginXForDrawerType(std::uint32_t type);
    const std::shared_ptr<TSNanoDrawerNavigationController>& tocDrawerNavigationController() const
    {
        return tocDrawerNavigationController_;
    }
    const std::shared_ptr<TSNanoContentsViewController>& drawerContentsViewController() const
    {
        return drawerContents_;
    }
    const std::shared_ptr<platform::Control>& drawerOverlayView() const { return drawerOverlayView_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& navStackPanGestureRecognizer() const
    {
        return navStackPan_;
    }

    // --- The pan --------------------------------------------------------------------------------------
    void handlePan(platform::PanGestureRecognizer& pan);
    std::uint32_t drawerToTrackForPanRecognizer(platform::PanGestureRecognizer& pan);
    bool gestureRecognizerShouldBeginForNanoNavigationController(platform::PanGestureRecognizer& pan);
    bool gestureRecognizerShouldBeginForDrawer(platform::PanGestureRecognizer& pan);
    bool shouldOpenDrawerAfterPan(platform::PanGestureRecognizer& pan);
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    void contentsViewControllerDidSelectSection(const std::shared_ptr<TSSection>& section) override;

private:
    void showDrawer(std::uint32_t type, bool animated, std::function<void(bool)> completion);
    void hideDrawer(std::uint32_t type, bool animated, std::function<void(bool)> completion);
    void prepareTOCDrawerForShow();
    void prepareSearchDrawerForShow();
    void prepareDrawerOverlayForShow();
    void beginTrackingDrawer(std::uint32_t type, platform::PanGestureRecognizer& pan);
    void trackDrawerForPan(platform::PanGestureRecognizer& pan);
    void endTrackingDrawerForPan(platform::PanGestureRecognizer& pan);
    bool shouldAutocompleteDrawerSwipeForPan(platform::PanGestureRecognizer& pan);
    void setMainFloorX(float x);
    std::shared_ptr<platform::View> mainFloor() const;

    TSNanoRootDrawersHost& host_;
    std::uint32_t openDrawerType_ = kDrawerNone;
    std::uint32_t panningDrawerType_ = kDrawerNone;
    double panningDrawerStartTimeInterval_ = 0;
    float panningDrawerStartMainFloorFrameOriginX_ = 0;
    std::shared_ptr<TSNanoDrawerNavigationController> tocDrawerNavigationController_;
    std::shared_ptr<TSNanoContentsViewController> drawerContents_;
    std::shared_ptr<TSNanoDrawerNavigationController> searchDrawerNavigationController_;
    std::shared_ptr<platform::Control> drawerOverlayView_;
    std::shared_ptr<platform::PanGestureRecognizer> navStackPan_;
    std::vector<std::weak_ptr<platform::GestureRecognizer>> simultaneousPanGestureRecognizers_;
};
