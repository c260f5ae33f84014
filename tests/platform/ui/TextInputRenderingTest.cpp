// What the text controls, the keyboard and an alert look like on the screen: rendered, checked at
// a few pixels, and written out as PNG files when TESSARY_SCREENSHOTS names a folder.
#include "platform/layers/Transaction.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardView.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/Pixels.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

using namespace platform;

namespace {

// The fixture puts a fresh 768 x 1024 key window on the virtual clock for each test. A test adds
// its controls, gives one of them the focus or shows an alert, and then samples single pixels of
// the picture. Pictures are made at scale 1, so a pixel coordinate is the same number as a point
// coordinate, with y counted from the top.
class TextInputRenderingTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        // Not pure white, so that a white field or key stands out from it: 0.93 x 255 is about
        // 237, the grey the landscape test expects above the keyboard.
        window->setBackgroundColor(Color::white(0.93f, 1));
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the application is reset before the base fixture is torn down.
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Commits the pending changes, lets half a second of virtual time pass so that motion can
    // settle, and only then takes the picture. The name becomes the file's name, so two pictures
    // with one name would overwrite each other.
    QImage render(const char* name)
    {
        Transaction::flush();
        advance(0.5);
        const QImage image = ScreenRenderer::renderScreen(1);
        const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS");
        // With the variable unset or empty nothing is written, and the pixel checks run just the
        // same.
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + "/" + name + ".png");
        }
        return image;
    }

    std::shared_ptr<Window> window;
};

TEST_F(TextInputRenderingTest, AFieldBeingEditedAboveTheKeyboard)
{
    auto field = TextField::create(Rect(40, 60, 300, 31));
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setPlaceholder("Search");
    window->addSubview(field);
    auto filled = TextField::create(Rect(40, 110, 300, 31));
    filled->setBorderStyle(TextBorderStyle::RoundedRect);
    filled->setClearButtonMode(TextFieldViewMode::Always);
    filled->setText("Tessary reader");
    window->addSubview(filled);
    auto textView = TextView::create(Rect(40, 160, 300, 120));
    textView->setFont(Font::systemFont(16));
    textView->setText("A text view holds several lines of text that wrap at the words.");
    window->addSubview(textView);
    // The keyboard type and the return key are set before the field takes the focus, so the
    // keyboard comes up with them already in place.
    field->setKeyboardType(KeyboardType::EmailAddress);
    field->setReturnKeyType(ReturnKeyType::Done);
    ASSERT_TRUE(field->becomeFirstResponder());
    Keyboard::shared().typeText("me@example");
    const QImage image = render("text-input-keyboard");
    // The keyboard covers the bottom 264 points in its grey.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(4, 1024 - 4), qRgb(209, 213, 219), 6));
    // The field is white inside its border.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(330, 75), qRgb(255, 255, 255), 3));
}

TEST_F(TextInputRenderingTest, TheShiftAndNumberLayersOfTheKeyboard)
{
    auto field = TextField::create(Rect(40, 60, 300, 31));
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The keyboard hands out its view under a more general type; the cast is needed to reach the
    // keys, and a null result ends the test before they are used.
    auto view = std::dynamic_pointer_cast<KeyboardView>(Keyboard::shared().keyboardView());
    ASSERT_NE(view, nullptr);
    // Searches the keys of the layer shown at the moment of the call, so a key of another layer
    // must be looked up after the tap that switches to it. The comparison minds the case. An
    // unknown label records a failure and gives back an empty key, so the test runs on.
    auto keyNamed = [&](const QString& label) {
        for (const auto& key : view->keys()) {
            if (key.label == label)
                return key;
        }
        ADD_FAILURE() << label.toStdString();
        return KeyboardView::Key {};
    };
    // Takes a point 4 in from the key's top left corner, where the fill shows and not the label in
    // the middle. It goes from the view to the window, then to the screen, and is cut to whole
    // pixels.
    auto onScreen = [&](const KeyboardView::Key& key) {
        const Point p = view->window()->convertPointToScreen(
            view->convertPointToView(Point(key.frame.minX() + 4, key.frame.minY() + 4), nullptr));
        return QPoint(int(p.x), int(p.y));
    };
    const auto shift = keyNamed(QStringLiteral("\u21E7"));
    view->tapKey(shift);
    QImage image = render("keyboard-shift");
    EXPECT_TRUE(view->isShifted());
    // A shift that is on shows white, and the letters are capitals.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(onScreen(shift)), qRgb(255, 255, 255), 3));
    // Finding a key labelled with a capital Q is itself the check that the letters changed, since
    // a lower case label would not match.
    EXPECT_EQ(keyNamed("Q").kind, KeyboardView::KeyKind::Character);

    view->tapKey(keyNamed("123"));
    image = render("keyboard-numbers");
    EXPECT_TRUE(view->showsNumbers());
    // The key that read "123" before the tap now offers the way back to the letters.
    EXPECT_EQ(keyNamed("ABC").kind, KeyboardView::KeyKind::Layer);
    EXPECT_EQ(keyNamed("7").kind, KeyboardView::KeyKind::Character);
    // The layer key is grey, as the other function keys.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(onScreen(keyNamed("ABC"))), qRgb(172, 179, 188), 6));
}

TEST_F(TextInputRenderingTest, InLandscapeTheKeyboardStandsAtTheInterfacesBottom)
{
    auto root = View::create();
    window->setRootView(root);
    Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    // The layout for the new orientation is done at once, before the field is added and the
    // keyboard comes up.
    window->layoutIfNeeded();
    auto field = TextField::create(Rect(40, 60, 300, 31));
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    root->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The same commit and wait as in render, written out here because this picture is of the
    // display in its turned orientation, not of the screen.
    Transaction::flush();
    advance(0.5);
    const QImage display = ScreenRenderer::renderDisplay(InterfaceOrientation::LandscapeLeft, 1);
    const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS");
    if (!folder.isEmpty())
        display.save(folder + "/keyboard-landscape.png");
    ASSERT_EQ(display.width(), 1024);
    // Upright on the display: the keys' grey along the bottom 352 points, the window above.
    EXPECT_TRUE(testsupport::pixelNear(display.pixel(4, 768 - 4), qRgb(209, 213, 219), 6));
    // The keyboard's top edge is at 768 - 352 = 416, and this point at 408 is 8 above it, so it
    // must show the window's own grey of 237.
    EXPECT_TRUE(testsupport::pixelNear(display.pixel(4, 768 - 360), qRgb(237, 237, 237), 6));
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
}

TEST_F(TextInputRenderingTest, AnAlertAndASheetOverADimmedScreen)
{
    auto alert = AlertView::create(
        "Remove item?", "It will no longer show in your magazine.", nullptr, "Cancel", { "Remove" });
    alert->show();
    const QImage image = render("alert");
    // Dimmed around the alert, light inside it.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(10, 10), qRgb(143, 143, 143), 6));
    // The middle of the 768 x 1024 screen, so this also checks that the alert is centred.
    EXPECT_TRUE(testsupport::pixelNear(image.pixel(384, 512), qRgb(247, 247, 247), 6));
    // Taken away without animation, so that no fading alert is left in the picture of the sheet.
    alert->dismissWithClickedButtonIndex(0, false);

    auto anchor = View::create(Rect(600, 40, 44, 44));
    window->addSubview(anchor);
    auto sheet = ActionSheet::create(QString(), nullptr, "Cancel", "Delete", { "Share", "Copy link" });
    // The rectangle is in the anchor's own coordinates, hence its bounds and not its frame. The
    // sheet is written out as a picture without pixel checks.
    sheet->showFromRect(anchor->bounds(), anchor.get(), false);
    render("action-sheet");
}

} // namespace
