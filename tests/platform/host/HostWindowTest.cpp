// The desktop window on the offscreen platform: a mouse press becomes a touch at the right point of
// the right view, upright or turned, and what the window shows is the composited screen.
#include "platform/host/HostWindow.h"
#include "platform/ui/Application.h"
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
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <QtCore/QStringList>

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
        EXPECT_EQ(host.size(), QSize(int(display.width), int(display.height)));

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
