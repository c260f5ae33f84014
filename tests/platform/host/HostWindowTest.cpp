// The desktop window on the offscreen platform: a mouse press becomes a touch at the right point of
// the right view, upright or turned, and what the window shows is the composited screen.
#include "platform/host/HostWindow.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/host/HostWindowProbe.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextPasteboard.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"

#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

using namespace platform;

namespace {

// Records the phase and the location in its own coordinates of every touch it is sent.
class TouchLoggingView : public View {
public:
    using View::View;
    QStringList log;
    void touchesBegan(const TouchSet& touches, const Event&) override { note("began", touches); }
    void touchesMoved(const TouchSet& touches, const Event&) override { note("moved", touches); }
    void touchesEnded(const TouchSet& touches, const Event&) override { note("ended", touches); }

private:
    void note(const char* phase, const TouchSet& touches)
    {
        const Point p = touches.front()->locationInView(this);
        log << QStringLiteral("%1 %2,%3").arg(QLatin1String(phase)).arg(p.x).arg(p.y);
    }
};

class HostWindowTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "the host window needs a QApplication";
        Application::resetForTesting();
        window = Window::create(Screen::mainScreen().bounds());
        window->setBackgroundColor(Color::white(1));
        window->makeKeyAndVisible();
        target = std::make_shared<TouchLoggingView>(Rect(40, 60, 100, 100));
        target->setBackgroundColor(Color::rgb(1, 0, 0));
        window->addSubview(target);
    }
    void TearDown() override
    {
        Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    static void mouse(HostWindow& host, QEvent::Type type, QPointF at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, host.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &event);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TouchLoggingView> target;
};

TEST_F(HostWindowTest, TheMouseTouchesTheViewUnderItAndTheWindowShowsTheComposedScreen)
{
    const Size screen = Screen::mainScreen().bounds().size;
    for (InterfaceOrientation orientation :
        { InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft }) {
        SCOPED_TRACE(int(orientation));
        Application::shared().setStatusBarOrientation(orientation);
        target->log.clear();
        HostWindow host;
        host.show();
        const Size display = ScreenRenderer::displaySize(orientation, screen);
        host.resize(int(display.width), int(display.height));
        ASSERT_EQ(Application::shared().statusBarOrientation(), orientation);

        // Where the points (50, 70) and (60, 90) of the screen are on the turned display.
        const QTransform toDisplay = ScreenRenderer::screenToDisplay(orientation, screen);
        mouse(host, QEvent::MouseButtonPress, toDisplay.map(QPointF(50, 70)));
        mouse(host, QEvent::MouseMove, toDisplay.map(QPointF(60, 90)));
        mouse(host, QEvent::MouseButtonRelease, toDisplay.map(QPointF(60, 90)));
        EXPECT_EQ(target->log, QStringList({ "began 10,10", "moved 20,30", "ended 20,30" }));

        const QImage shown = host.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage composed = ScreenRenderer::renderDisplay(orientation, float(host.devicePixelRatioF()))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, composed);
        EXPECT_EQ(shown.pixelColor(toDisplay.map(QPointF(90, 110)).toPoint()), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(toDisplay.map(QPointF(200, 300)).toPoint()), QColor(Qt::white));
    }
}

// A display at rest costs nothing: the frame timer stops once a frame shows nothing new, and a
// change of a layer or an animation starts it again until the display is at rest once more.
TEST_F(HostWindowTest, TheProbeNamesAShownControlWhoseActionNobodyAnswers)
{
    static constexpr ControlAction kShare { "shareTapped:" };
    HostWindow host;
    host.show();
    QTemporaryDir folder;
    HostWindowProbe probe(host, folder.filePath(QStringLiteral("probe")));
    EXPECT_EQ(probe.answer(QStringLiteral("unanswered")), QStringLiteral("none"));
    auto button = Button::create(ButtonType::Custom, Rect(40, 200, 100, 44));
    button->setTitle(QStringLiteral("Share"), ControlStateNormal);
    button->addTarget(nullptr, kShare, ControlEventTouchUpInside);
    window->addSubview(button);
    EXPECT_TRUE(button->isHidden()) << "nobody answers it, so it hides itself";
    EXPECT_EQ(probe.answer(QStringLiteral("unanswered")), QStringLiteral("none"));

    // Shown again by its owner, it is named with its action and place.
    button->setHidden(false);
    const QString named = probe.answer(QStringLiteral("unanswered"));
    EXPECT_TRUE(named.startsWith(QStringLiteral("Button \"Share\" shareTapped: at "))) << named.toStdString();
    window->handle(kShare, [](Control*) {});
    EXPECT_EQ(probe.answer(QStringLiteral("unanswered")), QStringLiteral("none"));
}

TEST_F(HostWindowTest, FramesStopAtRestAndStartAgainOnAChange)
{
    // Upright at one pixel per point, the display's pixels are the screen's points.
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    HostWindow host;
    host.show();
    const auto settle = [&host] {
        for (int frame = 0; frame < 4 && host.isComposing(); ++frame)
            host.showNextFrame();
    };
    const auto pixelAt
        = [&host](Point point) { return host.grab().toImage().pixelColor(point.toQPointF().toPoint()); };
    settle();
    EXPECT_FALSE(host.isComposing());
    EXPECT_EQ(pixelAt(Point(90, 110)), QColor(Qt::red));

    target->setBackgroundColor(Color::rgb(0, 0, 1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.isComposing());
    settle();
    EXPECT_FALSE(host.isComposing());
    EXPECT_EQ(pixelAt(Point(90, 110)), QColor(Qt::blue));

    // An animation keeps the frames coming while it runs, however many frames show nothing new.
    View::animate(0.5, [this] { target->setAlpha(0); });
    Transaction::flush();
    QCoreApplication::processEvents();
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(host.isComposing()) << frame;
        host.showNextFrame();
        advance(1.0 / 60);
    }
    advance(0.5);
    QCoreApplication::processEvents();
    settle();
    EXPECT_FALSE(host.isComposing());
    EXPECT_EQ(pixelAt(Point(90, 110)), QColor(Qt::white));
}

} // namespace

namespace {

TEST_F(HostWindowTest, KeysAndAnInputMethodTypeIntoTheFirstResponder)
{
    auto field = TextField::create(Rect(40, 200, 300, 31));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    HostWindow host;
    auto press = [&](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&host, &event);
    };
    press(Qt::Key_A, "a");
    press(Qt::Key_B, "b");
    press(Qt::Key_Backspace, QString());
    EXPECT_EQ(field->text(), QString("a"));

    EXPECT_TRUE(host.inputMethodQuery(Qt::ImEnabled).toBool());
    // The candidate window goes next to the caret, inside the field.
    const QRectF caret = host.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    EXPECT_GT(caret.left(), 40);
    EXPECT_LT(caret.left(), 340);
    EXPECT_GE(caret.top(), 200);

    QInputMethodEvent compose(QString::fromUtf8("ni"), { { QInputMethodEvent::Cursor, 2, 1, QVariant() } });
    QCoreApplication::sendEvent(&host, &compose);
    EXPECT_EQ(field->text(), QString("ani"));
    EXPECT_EQ(field->markedTextRange().location, 1);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u4f60"));
    QCoreApplication::sendEvent(&host, &commit);
    EXPECT_EQ(field->text(), QString::fromUtf8("a\u4f60"));
    EXPECT_TRUE(field->markedTextRange().isNotFound());

    // Without a text input taking keys, the input method is off.
    field->resignFirstResponder();
    EXPECT_FALSE(host.inputMethodQuery(Qt::ImEnabled).toBool());
}

TEST_F(HostWindowTest, WithThePhysicalKeyboardAFieldShowsNoKeysButTheLayoutHearsOfAZeroHeightOne)
{
    auto field = TextField::create(Rect(40, 200, 300, 31));
    window->addSubview(field);
    std::vector<KeyboardNotificationInfo> shown;
    ObservationToken token = NotificationCenter::defaultCenter().addObserver(kKeyboardWillShowNotification,
        {}, [&](const Notification& n) { shown.push_back(KeyboardNotificationInfo::from(n)); });
    // Commits what changed, as a turn of the run loop does, and lets any slide end.
    const auto step = [this] {
        Transaction::flush();
        advance(1);
    };
    HostWindow host;
    Keyboard& keyboard = Keyboard::shared();
    EXPECT_TRUE(keyboard.isPhysicalKeyboardInUse());

    ASSERT_TRUE(field->becomeFirstResponder());
    step();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&host, &a);
    EXPECT_EQ(field->text(), QString("a"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].endFrame.size.height, 0);
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_FALSE(keyboard.showsKeys());
    EXPECT_EQ(keyboard.window(), nullptr);

    // A finger on a touch screen brings the keys up under the focused field; a key takes them away.
    QPointingDevice screen(QStringLiteral("touch screen"), 1, QInputDevice::DeviceType::TouchScreen,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
    QEventPoint finger(1, QEventPoint::Pressed, QPointF(5, 5), host.mapToGlobal(QPointF(5, 5)));
    QTouchEvent touch(QEvent::TouchBegin, &screen, Qt::NoModifier, { finger });
    QCoreApplication::sendEvent(&host, &touch);
    step();
    EXPECT_TRUE(keyboard.showsKeys());
    EXPECT_GT(keyboard.frame().size.height, 0);
    EXPECT_NE(keyboard.window(), nullptr);
    QCoreApplication::sendEvent(&host, &a);
    step();
    EXPECT_FALSE(keyboard.showsKeys());
    EXPECT_EQ(keyboard.window(), nullptr);

    // Asked for directly, the keys come up whatever keyboard is in use.
    field->resignFirstResponder();
    step();
    keyboard.show(false);
    EXPECT_TRUE(keyboard.showsKeys());
    EXPECT_NE(keyboard.window(), nullptr);
}

TEST_F(HostWindowTest, TheDesktopEditShortcutsCopyCutAndPaste)
{
    auto field = TextField::create(Rect(40, 200, 300, 31));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setText("one two");
    HostWindow host;
    // What the desktop sends: the control character the chord produces, or no text at all.
    auto chord = [&](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&host, &event);
    };
    chord(Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    EXPECT_EQ(field->selectedTextRange(), Range(0, 7));
    chord(Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(TextPasteboard::shared()->string(), QString("one two"));
    chord(Qt::Key_X, Qt::ControlModifier, QString(QChar(24)));
    EXPECT_EQ(field->text(), QString());
    chord(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    chord(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(field->text(), QString("one twoone two"));
    TextPasteboard::setShared(nullptr);
}

} // namespace

namespace {

// Answers every escape and page turn, and counts them.
class GestureCountingView : public View {
public:
    using View::View;
    int escapes = 0;
    std::vector<std::int32_t> scrolls;
    bool accessibilityPerformEscape() override
    {
        ++escapes;
        return true;
    }
    bool accessibilityScroll(std::int32_t direction) override
    {
        scrolls.push_back(direction);
        return true;
    }
};

// Another window taking the focus makes the application inactive, and coming back active again, with
// the platform's notifications; a window that was never active changes nothing.
TEST_F(HostWindowTest, LeavingTheWindowAndComingBackResignsAndRegainsTheActiveState)
{
    HostWindow host;
    Application::shared().setApplicationState(ApplicationState::Active);
    QStringList heard;
    auto& center = NotificationCenter::defaultCenter();
    const auto resign = center.addObserver(kApplicationWillResignActiveNotification, nullptr,
        [&](const Notification&) { heard << QStringLiteral("resign"); });
    const auto active = center.addObserver(kApplicationDidBecomeActiveNotification, nullptr,
        [&](const Notification&) { heard << QStringLiteral("active"); });
    QEvent leave(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&host, &leave);
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Inactive);
    QEvent back(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&host, &back);
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Active);
    EXPECT_EQ(heard, QStringList({ QStringLiteral("resign"), QStringLiteral("active") }));

    Application::shared().setApplicationState(ApplicationState::Background);
    QCoreApplication::sendEvent(&host, &back);
    EXPECT_EQ(Application::shared().applicationState(), ApplicationState::Background);
}

TEST(HostWindowFirstSize, TheLandscapeTabletScaledDownToFitTheDesktop)
{
    const Size display(1024, 768);
    struct Row {
        const char* name;
        QSize available;
        QSize expected;
    };
    for (const Row& row : std::vector<Row> { { "room to spare", QSize(1920, 1040), QSize(1024, 768) },
             { "a low screen", QSize(1440, 852), QSize(1024, 768) },
             { "a screen lower than the tablet", QSize(1366, 700), QSize(933, 700) },
             { "a narrow screen", QSize(800, 1000), QSize(800, 600) },
             { "nothing known", QSize(), QSize(1024, 768) } }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HostWindow::firstSize(display, row.available), row.expected);
    }
}

TEST_F(HostWindowTest, TheWindowsShapePicksTheOrientationItsSizeTheScaleAndBothAreKept)
{
    UserDefaults::standard()->removeObjectForKey(HostWindow::kSizeKey);
    HostWindow host;
    host.showAtKeptSize();
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation())) << "a first start is in landscape";
    EXPECT_GT(host.width(), host.height());

    host.resize(512, 384);
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    EXPECT_FLOAT_EQ(host.displayScale(), 0.5f);

    host.resize(384, 600);
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    // 768 × 1024 points fit 384 × 600 at 0.5, centred from top to bottom.
    EXPECT_FLOAT_EQ(host.displayScale(), 0.5f);
    EXPECT_EQ(host.displayOrigin(), QPointF(0, 44));
    target->log.clear();
    mouse(host, QEvent::MouseButtonPress, QPointF(25, 44 + 35));
    mouse(host, QEvent::MouseButtonRelease, QPointF(25, 44 + 35));
    EXPECT_EQ(target->log, QStringList({ "began 10,10", "ended 10,10" })) << "the screen point (50, 70)";
    EXPECT_EQ(host.widgetRectForDisplayRect(Rect(40, 60, 100, 100)), QRectF(20, 74, 50, 50));

    // Ctrl+T turns it, keeping the scale.
    QKeyEvent turn(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, QStringLiteral("\x14"));
    QCoreApplication::sendEvent(&host, &turn);
    EXPECT_EQ(host.size(), QSize(600, 384));
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
    EXPECT_EQ(UserDefaults::standard()->stringForKey(HostWindow::kSizeKey), QStringLiteral("600,384"));

    // The next start comes back at that size and way up.
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    HostWindow next;
    next.showAtKeptSize();
    EXPECT_EQ(next.size(), QSize(600, 384));
    EXPECT_TRUE(isLandscape(Application::shared().statusBarOrientation()));
}

TEST_F(HostWindowTest, EscapeTheBackButtonAndTheWheelReachTheApplicationFromAnyChild)
{
    auto gestures = std::make_shared<GestureCountingView>(window->bounds());
    window->addSubview(gestures);
    HostWindow host;
    host.show();
    QWidget page(&host);
    page.setGeometry(10, 10, 100, 100);
    page.setFocusPolicy(Qt::StrongFocus);
    page.show();

    // A live page with the keyboard still lets Escape go to the application.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &escape);
    EXPECT_EQ(gestures->escapes, 1);

    const QPointF middle(host.width() / 2.0, host.height() / 2.0);
    QMouseEvent back(QEvent::MouseButtonPress, middle, host.mapToGlobal(middle), Qt::BackButton,
        Qt::BackButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &back);
    EXPECT_EQ(gestures->escapes, 2);

    QWheelEvent wheel(middle, host.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&host, &wheel);
    EXPECT_EQ(
        gestures->scrolls, std::vector<std::int32_t>({ std::int32_t(AccessibilityScrollDirection::Next) }));

    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &pageUp);
    EXPECT_EQ(gestures->scrolls.back(), std::int32_t(AccessibilityScrollDirection::Previous));

    // Alt+Left goes back, from a focused field too (not a caret move there).
    auto field = TextField::create(Rect(40, 200, 300, 31));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    QKeyEvent altLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::sendEvent(&host, &altLeft);
    EXPECT_EQ(gestures->escapes, 3);

    // From a live page too, whose engine would take Alt+Left as its own history's shortcut: the
    // shortcut stage is claimed as a key, and the press goes to the application.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Left, Qt::AltModifier);
    override.ignore();
    QCoreApplication::sendEvent(&page, &override);
    EXPECT_TRUE(override.isAccepted());
    QKeyEvent pageAltLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::sendEvent(&page, &pageAltLeft);
    EXPECT_EQ(gestures->escapes, 4);
    // A plain arrow in the page stays the page's.
    QKeyEvent plainOverride(QEvent::ShortcutOverride, Qt::Key_Left, Qt::NoModifier);
    plainOverride.ignore();
    QCoreApplication::sendEvent(&page, &plainOverride);
    EXPECT_FALSE(plainOverride.isAccepted());
}

TEST_F(HostWindowTest, TabMovesBetweenAFormsFieldsInReadingOrderAndReturnAnswersAnAlert)
{
    // Added out of order, one hidden and one disabled: Tab follows the page, top to bottom and left to
    // right, skips what cannot take focus and wraps.
    auto password = TextField::create(Rect(40, 300, 300, 31));
    auto name = TextField::create(Rect(40, 200, 140, 31));
    auto surname = TextField::create(Rect(200, 200, 140, 31));
    auto hidden = TextField::create(Rect(40, 250, 300, 31));
    hidden->setHidden(true);
    auto disabled = TextField::create(Rect(40, 260, 300, 31));
    disabled->setEnabled(false);
    for (const auto& field : { password, name, surname, hidden, disabled })
        window->addSubview(field);
    HostWindow host;
    const auto tab = [&](bool shift) {
        QKeyEvent event(QEvent::KeyPress, shift ? Qt::Key_Backtab : Qt::Key_Tab,
            shift ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(&host, &event);
    };
    ASSERT_TRUE(name->becomeFirstResponder());
    tab(false);
    EXPECT_TRUE(surname->isFirstResponder());
    tab(false);
    EXPECT_TRUE(password->isFirstResponder());
    tab(false);
    EXPECT_TRUE(name->isFirstResponder());
    tab(true);
    EXPECT_TRUE(password->isFirstResponder());
    EXPECT_EQ(password->text(), QString());

    // Over the form, Return answers the alert's default button and the field behind gets nothing.
    struct Answers : AlertViewDelegate {
        std::vector<std::int32_t> clicked;
        void alertViewClickedButtonAtIndex(AlertView&, std::int32_t index) override
        {
            clicked.push_back(index);
        }
    };
    auto answers = std::make_shared<Answers>();
    const auto pressReturn = [&] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(&host, &event);
    };
    auto alert = AlertView::create("Sign-in failed", "Try again", answers, "Cancel", { "Retry" });
    alert->show();
    pressReturn();
    EXPECT_EQ(answers->clicked, std::vector<std::int32_t>({ 1 }));
    Transaction::flush();
    advance(1);
    auto single = AlertView::create("Saved", QString(), answers, "OK");
    single->show();
    pressReturn();
    EXPECT_EQ(answers->clicked, std::vector<std::int32_t>({ 1, 0 }));
    EXPECT_EQ(password->text(), QString());

    // A notice with no cancel button ("Help", then "OK"): Return and Escape each take its last button,
    // and Escape goes no further than the alert.
    struct Behind : View {
        using View::View;
        int escapes = 0;
        bool accessibilityPerformEscape() override { return ++escapes > 0; }
    };
    auto behind = std::make_shared<Behind>(Rect(0, 0, 320, 480));
    window->addSubview(behind);
    for (const bool escape : { false, true }) {
        Transaction::flush();
        advance(1);
        answers->clicked.clear();
        auto notice
            = AlertView::create("Could Not Sign In", "Not right", answers, QString(), { "Help", "OK" });
        notice->show();
        if (escape)
            EXPECT_TRUE(Application::shared().performEscape());
        else
            pressReturn();
        EXPECT_EQ(answers->clicked, std::vector<std::int32_t>({ 1 })) << (escape ? "Escape" : "Return");
        EXPECT_EQ(behind->escapes, 0);
    }
}

TEST_F(HostWindowTest, ControlQClosesTheWindowAsClosingItDoes)
{
    HostWindow host;
    host.show();
    ASSERT_TRUE(host.isVisible());
    QKeyEvent quit(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
    QCoreApplication::sendEvent(&host, &quit);
    EXPECT_FALSE(host.isVisible());
}

} // namespace
