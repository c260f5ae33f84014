/*
 * Exercises a custom navigation bar both on its own and inside a screen that hosts it. A typical
 * test sets titles, items or flags, asks for a layout, and then reads frames, button pointers and
 * alpha values, because buttons are created or updated while the bar lays out. Tests that need a
 * real view tree install a screen or navigation controller as root of the fixture's window. The
 * later tests cover pushing between screens, the accessory view above the content, and the content
 * shrinking for the keyboard.
 */
#include "UITestSupport.h"

#include "foundation/TSColorPalette.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSBarButtonItem.h"
#include "ui/TSButton.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSCustomNavViewController.h"
#include "ui/TSPaperButton.h"

using platform::BarButtonItem;
using platform::BarButtonItemStyle;
using platform::InterfaceOrientation;
using platform::Rect;
using platform::Size;

namespace {

// Records the actions that reach it, in order of arrival. A test can therefore tell a wrong action
// from a missing one, and also see a single tap that fires two actions.
class Target : public platform::Responder {
public:
    Target()
    {
        handle(kFirst, [this](platform::Control*) { taps.push_back("first"); });
        handle(kSecond, [this](platform::Control*) { taps.push_back("second"); });
    }
    static constexpr platform::ControlAction kFirst { "first:" };
    static constexpr platform::ControlAction kSecond { "second:" };
    std::vector<std::string> taps;
};

// The constructor turns the bar on, so a test that wants a screen without one has to turn it off
// again before installing it.
class Screen : public TSCustomNavViewController {
public:
    explicit Screen(bool keyboard = false)
        : keyboard_(keyboard)
    {
        setShowCustomNavBar(true);
    }
    // Fixed for the life of the screen by the constructor argument. Keyboard tracking is off
    // unless a test passes true.
    bool useAutomaticKeyboardAdjustment() const override { return keyboard_; }

private:
    bool keyboard_;
};

class TSCustomNavTest : public uitest::UIKitTest { };

// One device and orientation with the bar size expected there, in points. The height includes the
// 20 points under the status bar: 84 is 20 + 64 on a tablet, and 64 is 20 + 44 on a phone.
struct BarRow {
    const char* name;
    platform::UserInterfaceIdiom idiom;
    InterfaceOrientation orientation;
    float height;
    float width;
};

TEST_F(TSCustomNavTest, BarFramesByDeviceAndOrientation)
{
    const BarRow rows[] = {
        { "tablet portrait", platform::UserInterfaceIdiom::Pad, InterfaceOrientation::Portrait, 84, 768 },
        { "tablet landscape", platform::UserInterfaceIdiom::Pad, InterfaceOrientation::LandscapeLeft, 84,
            1024 },
        { "phone portrait", platform::UserInterfaceIdiom::Phone, InterfaceOrientation::Portrait, 64, 320 },
        { "phone landscape", platform::UserInterfaceIdiom::Phone, InterfaceOrientation::LandscapeRight, 64,
            568 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The device is chosen before the screen exists, so the screen's view is built and laid
        // out for the right idiom and orientation from the start.
        useDevice(row.idiom, 2, row.orientation);
        auto screen = std::make_shared<Screen>();
        screen->setTitle(QStringLiteral("Settings"));
        platform::ViewController::installAsRoot(*window, screen);
        window->layoutIfNeeded();
        const auto& bar = screen->customNavBar();
        // The status bar covers the top 20 points of a view that starts at the top of the window.
        EXPECT_EQ(bar->topContentInset(), 20);
        EXPECT_TRUE(testsupport::near(bar->frame(), Rect(0, 0, row.width, row.height), 0.001f));
        // The content gets exactly what the bar leaves, with no gap or overlap. In a view 1024
        // high, a bar of 84 leaves 940.
        EXPECT_TRUE(testsupport::near(screen->contentView()->frame(),
            Rect(0, row.height, row.width, screen->view()->bounds().size.height - row.height), 0.001f));
        ASSERT_NE(bar->titleLabel(), nullptr);
        EXPECT_NEAR(bar->titleLabel()->frame().midX(), row.width / 2, 1);
        // The title is centred in the part below the status bar, not in the whole bar. For a
        // height of 84 that is 20 + 64 / 2 = 52, where the middle of the whole bar would be 42.
        // One point of slack allows for rounding.
        EXPECT_NEAR(bar->titleLabel()->frame().midY(), 20 + (row.height - 20) / 2, 1);
        EXPECT_NEAR(bar->bottomLine()->frame().maxY(), row.height, 0.001f);
        uitest::renderForLooking(
            *bar, QStringLiteral("nav-bar-") + QString::fromLatin1(row.name).replace(' ', '-'));
    }
}

TEST_F(TSCustomNavTest, BarFollowsItsItem)
{
    auto bar = std::make_shared<TSCustomNavBar>(Rect(0, 0, 768, 64));
    auto item = std::make_shared<platform::NavigationItem>();
    bar->setNavigationItem(item);
    bar->setTitleText(QStringLiteral("Title"));
    bar->layoutIfNeeded();
    // Taken after the first layout as the baseline. Setting an identical title must not cost
    // another full pass, so the count has to stay the same.
    const int passes = bar->fullLayoutCount();
    bar->setTitleText(QStringLiteral("Title"));
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->fullLayoutCount(), passes);

    auto edit = BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Edit);
    item->setRightBarButtonItem(edit);
    bar->layoutIfNeeded();
    ASSERT_NE(bar->rightButton(), nullptr);
    EXPECT_FALSE(bar->rightButton()->isDoneStyle());
    // The button ends 10 points short of the bar's right edge: 768 - 10 = 758.
    EXPECT_EQ(bar->rightButton()->frame().maxX(), 758);
    // Kept to tell whether later layouts reuse or replace the button. Only the address is compared
    // after this, since a replaced button may already be gone.
    TSPaperButton* before = bar->rightButton();

    // The item's enabled state reaches the button.
    edit->setEnabled(false);
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->rightButton()->isEnabled());
    EXPECT_EQ(bar->rightButton(), before);

    // Edit turning Done rebuilds the button in the done style.
    auto done = BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Done);
    item->setRightBarButtonItem(done);
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->rightButton()->isDoneStyle());
    EXPECT_NE(bar->rightButton(), before);

    // A search button is asked for, but the right item wins.
    bar->setShowSearchButton(true);
    bar->layoutIfNeeded();
    // Either outcome counts as not shown: the button was never created, or it exists and is fully
    // transparent.
    EXPECT_TRUE(bar->searchButton() == nullptr || bar->searchButton()->alpha() == 0);
    item->setRightBarButtonItem(nullptr);
    bar->layoutIfNeeded();
    ASSERT_NE(bar->searchButton(), nullptr);
    EXPECT_EQ(bar->searchButton()->alpha(), 1);
    // The right button outlives its item and is merely made transparent, so rightButton() is still
    // non-null here.
    EXPECT_EQ(bar->rightButton()->alpha(), 0);
}

TEST_F(TSCustomNavTest, BackButtonWinsOverMenuAndTitleKeepsClearOfButtons)
{
    auto bar = std::make_shared<TSCustomNavBar>(Rect(0, 0, 320, 44));
    // Style 1 is the arrow without a visible title. Style 0, set near the end of the test, shows
    // text.
    bar->setBackButtonStyle(1);
    bar->setShowBackButton(true);
    bar->setShowMenuButton(true);
    bar->setBackButtonText(QString(""));
    bar->setTitleText(QStringLiteral("A title long enough that it cannot possibly fit between the buttons"));
    auto item = std::make_shared<platform::NavigationItem>();
    auto save = BarButtonItem::withTitle(QStringLiteral("Save"), BarButtonItemStyle::Plain);
    // The item's own label has to win over its title, so the screen reader says more than the
    // visible "Save".
    save->setAccessibilityLabel(QStringLiteral("Save the magazine"));
    item->setRightBarButtonItem(save);
    bar->setNavigationItem(item);
    bar->layoutIfNeeded();
    ASSERT_NE(bar->rightButton(), nullptr);
    EXPECT_EQ(bar->rightButton()->accessibilityLabel(), QStringLiteral("Save the magazine"));
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_EQ(bar->backButton()->alpha(), 1);
    // With both flags set the back button takes the place, and the menu button is not even
    // created.
    EXPECT_EQ(bar->menuButton(), nullptr);
    // The arrow back button never shows a title, but the screen reader still says what it does.
    EXPECT_TRUE(bar->backButton()->title().isEmpty());
    EXPECT_EQ(bar->backButton()->accessibilityLabel(), QStringLiteral("Back"));
    const Rect title = bar->titleLabel()->frame();
    // The title keeps at least 10 points from the button on either side. The checks are
    // inequalities because a title cut to fit may end up narrower than the gap.
    EXPECT_GE(title.minX(), bar->backButton()->frame().maxX() + 10);
    EXPECT_LE(title.maxX(), bar->rightButton()->frame().minX() - 10);
    bar->setBackgroundColor(TSColorPalette::pageColor());
    uitest::renderForLooking(*bar, QStringLiteral("nav-bar-back-title-save"));

    // A titled back button reads the localized text when none is given.
    bar->setBackButtonStyle(0);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->backButton()->title(), QStringLiteral("Back"));
}

TEST_F(TSCustomNavTest, AReusedBarButtonSendsTheActionOfTheItemItShows)
{
    auto target = std::make_shared<Target>();
    auto bar = std::make_shared<TSCustomNavBar>(Rect(0, 0, 768, 64));
    auto item = std::make_shared<platform::NavigationItem>();
    bar->setNavigationItem(item);
    auto first = std::make_shared<TSBarButtonItem>();
    first->setTitle(QStringLiteral("Share"));
    first->setTarget(target);
    first->setAction(Target::kFirst);
    item->setLeftBarButtonItem(first);
    // This layout builds the left button for the first item. Without it there would be no existing
    // button for the second item to take over.
    bar->layoutIfNeeded();
    auto second = std::make_shared<TSBarButtonItem>();
    second->setTitle(QStringLiteral("Follow"));
    second->setTarget(target);
    second->setAction(Target::kSecond);
    auto context = std::make_shared<platform::Object>();
    second->setContext(context);
    item->setLeftBarButtonItem(second);
    bar->forceLayoutImmediately();
    ASSERT_NE(bar->leftButton(), nullptr);
    EXPECT_EQ(bar->leftButton()->title(), QStringLiteral("Follow"));
    // Compares shared pointers, so the button must carry the very object set on the item.
    EXPECT_EQ(bar->leftButton()->context(), context);
    bar->leftButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Exactly one entry proves that the first item's action was detached. If the new action had
    // merely been added, the list would hold "first" as well.
    EXPECT_EQ(target->taps, (std::vector<std::string> { "second" }));
}

TEST_F(TSCustomNavTest, BackButtonTitledWithThePreviousScreen)
{
    auto navigation = std::make_shared<platform::NavigationController>();
    platform::ViewController::installAsRoot(*window, navigation);
    auto first = std::make_shared<Screen>();
    first->setTitle(QStringLiteral("People"));
    first->setShowMenuButtonInCustomNavBar(true);
    navigation->pushViewController(first, false);
    window->layoutIfNeeded();
    // As the bottom of the stack this screen has nothing to go back to, so its request for a menu
    // button is honoured.
    EXPECT_FALSE(first->customNavBar()->showBackButton());
    EXPECT_TRUE(first->customNavBar()->showMenuButton());

    auto second = std::make_shared<Screen>();
    second->setShowMenuButtonInCustomNavBar(true);
    // Pushes through the current screen and not the navigation controller, which also covers the
    // lookup of the stack that screen lives on.
    first->currentNavStackPushViewController(second, false);
    advance(0.5);
    window->layoutIfNeeded();
    EXPECT_TRUE(second->customNavBar()->showBackButton());
    // The second screen asked for a menu button too, but having a screen beneath it turns that
    // into a back button.
    EXPECT_FALSE(second->customNavBar()->showMenuButton());
    EXPECT_EQ(second->customNavBar()->backButtonText(), QStringLiteral("People"));
}

TEST_F(TSCustomNavTest, AccessoryViewAndContentInsets)
{
    auto screen = std::make_shared<Screen>();
    // Undoes the constructor's choice before the view is installed, so the first layout already
    // runs without a bar.
    screen->setShowCustomNavBar(false);
    platform::ViewController::installAsRoot(*window, screen);
    window->layoutIfNeeded();
    EXPECT_EQ(screen->contentView()->frame(), screen->view()->bounds());
    auto accessory = platform::View::create(Rect(0, 0, 100, 44));
    screen->setTopAccessoryView(accessory);
    // Read without another layout call, so setting the accessory has to move the content at once.
    // The top edge is the accessory's height of 44, and the hidden bar adds nothing.
    EXPECT_EQ(screen->contentView()->frame().minY(), 44);
    EXPECT_TRUE(screen->customNavBar()->isHidden());
}

TEST_F(TSCustomNavTest, KeyboardOverlapFollowsTheKeyboardAndClearsWhenItNoLongerCovers)
{
    auto screen = std::make_shared<Screen>(true);
    platform::ViewController::installAsRoot(*window, screen);
    window->layoutIfNeeded();
    // Measured before any keyboard appears. The later checks compare against it, so they don't
    // depend on the bar's height.
    const float fullHeight = screen->contentView()->frame().size.height;
    auto post = [](const QString& name, const Rect& endFrame) {
        platform::KeyboardNotificationInfo info;
        info.endFrame = endFrame;
        info.hasEndFrame = true;
        info.duration = 0.25;
        platform::NotificationCenter::defaultCenter().post(name, {}, info.toUserInfo());
    };
    // The keyboard spans 760 to 760 + 264 = 1024, the bottom of the portrait tablet window, so its
    // whole height covers content.
    post(platform::kKeyboardWillShowNotification, Rect(0, 760, 768, 264));
    // Longer than the 0.25 second duration sent with the notification, so the change has finished
    // before the frames are read.
    advance(0.3);
    EXPECT_EQ(screen->keyboardOverlapHeight(), 264);
    EXPECT_EQ(screen->contentView()->frame().size.height, fullHeight - 264);

    // A keyboard that does not reach the content (undocked above it here, off screen) clears it.
    post(platform::kKeyboardWillShowNotification, Rect(0, 2000, 768, 264));
    advance(0.3);
    EXPECT_EQ(screen->keyboardOverlapHeight(), 0);
    EXPECT_EQ(screen->contentView()->frame().size.height, fullHeight);

    post(platform::kKeyboardWillShowNotification, Rect(0, 760, 768, 264));
    // Posted with no time in between, so the hide arrives while the show is still in progress. The
    // later one must decide the final height.
    post(platform::kKeyboardWillHideNotification, Rect(0, 1024, 768, 264));
    advance(0.3);
    EXPECT_EQ(screen->keyboardOverlapHeight(), 0);
    EXPECT_EQ(screen->contentView()->frame().size.height, fullHeight);
}

TEST_F(TSCustomNavTest, PushingAScreenThatCannotLiveOnThePhoneStackIsRefused)
{
    // Keeps the controllers pushed onto it and otherwise reports an empty stack, so the test can
    // see exactly what a screen passes on.
    class Stack : public TSNanoNavigationStack {
    public:
        void pushViewController(const std::shared_ptr<TSNanoViewController>& c, bool) override
        {
            pushed.push_back(c);
        }
        std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool) override { return nullptr; }
        void popViewControllerWithHistoryAnimated(bool) override { }
        std::vector<std::shared_ptr<platform::ViewController>> viewControllers() const override { return {}; }
        std::shared_ptr<platform::ViewController> topViewController() const override { return nullptr; }
        std::vector<std::shared_ptr<TSNanoViewController>> pushed;
    };
    auto stack = std::make_shared<Stack>();
    auto screen = std::make_shared<Screen>();
    screen->setNanoNavigationController(stack);
    auto context = std::make_shared<platform::Object>();
    screen->setContext(context);
    {
        // One assertion is expected, from the refused push. The braces end that expectation before
        // the valid push below, which must raise none.
        testsupport::ExpectAssertions expected(1);
        // The stack takes TSNanoViewController objects, and a plain ViewController is not one.
        screen->currentNavStackPushViewController(std::make_shared<platform::ViewController>(), false);
    }
    EXPECT_TRUE(stack->pushed.empty());
    auto next = std::make_shared<Screen>();
    screen->currentNavStackPushViewController(next, false);
    ASSERT_EQ(stack->pushed.size(), 1u);
    // The new screen was given no context, so it inherits that of the screen that pushed it.
    EXPECT_EQ(next->context(), context);
}

} // namespace
