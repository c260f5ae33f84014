#pragma once

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

class Screen;

// The root of a view tree shown on the screen. A window always stands in the screen's portrait
// coordinates; landscape is shown by rotating the root view controller's view (see
// setInterfaceOrientation), as the platform does. Windows are listed by the application when
// made visible; the key window receives key events.
//
// Windows are drawn in ascending windowLevel (later-shown first among equal levels), so a
// status-bar-level window covers the normal ones.
class Window : public View {
public:
    static std::shared_ptr<Window> create(const Rect& frame = Rect());
    explicit Window(const Rect& frame = Rect());
    ~Window() override;

    static constexpr float kLevelNormal = 0;
    static constexpr float kLevelAlert = 1000;
    static constexpr float kLevelStatusBar = 2000;
    float windowLevel() const { return windowLevel_; }
    void setWindowLevel(float level) { windowLevel_ = level; }

    // Shows the window (listing it with the application) and makes it the key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    // The root view controller: its view fills the window (rotated by the interface orientation).
    // Setting it is the one way a controller becomes a window's root: while the window is visible
    // the controller leaving gets its disappear callbacks and the new one its appear callbacks
    // (will-disappear, will-appear, did-disappear, did-appear). ViewController::installAsRoot and
    // setRootView come here too. A window that has no controller of its own and stands for another
    // (an overlay strip, say) answers that one's controller instead.
    virtual std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    template <typename VC> void setRootViewController(const std::shared_ptr<VC>& controller)
    {
        installRootViewController(controller, nullptr);
    }
    // With a controller the view is the controller's (loaded as it begins to appear).
    void installRootViewController(std::shared_ptr<ViewController> controller, std::shared_ptr<View> view);
    // The view the window rotates: the root view controller's, else the one given here.
    std::shared_ptr<View> rootView() const { return rootView_; }
    void setRootView(const std::shared_ptr<View>& view) { installRootViewController(nullptr, view); }

    // Turns the root view for an orientation: its transform becomes the orientation's rotation,
    // its bounds the window's size (swapped in landscape), its center the window's. Animates inside
    // an animation block, as any view change does.
    InterfaceOrientation interfaceOrientation() const { return orientation_; }
    void setInterfaceOrientation(InterfaceOrientation orientation);

    // Points between window and screen coordinates (the window's frame in the screen).
    Point convertPointToScreen(Point point) const;
    Point convertPointFromScreen(Point point) const;
    Rect convertRectToScreen(const Rect& rect) const;

    // Delivers an event to the views of this window; called by the application.
    virtual void sendEvent(const Event& event);

    Responder* nextResponder() const override;
    View* hitTest(Point point, const Event* event) override;
    void layoutSubviews() override;

private:
    void placeRootView();

    float windowLevel_ = kLevelNormal;
    std::shared_ptr<ViewController> rootViewController_;
    std::shared_ptr<View> rootView_;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
};

} // namespace platform
