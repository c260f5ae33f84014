/*
 * Shows a category picker in a test window and checks its grid, its taps, selection by service
 * name, the page hint and the terms links. The fixture's show() builds device, window, controller
 * and picker in that order and lays the picker out, so tests can read frames and send touches
 * straight away. Taps go through the touched window to the picker, which reports to a recording
 * delegate. That delegate lives as long as the fixture, so its counts add up over all taps of a
 * test.
 */
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "guide/TSFirstLaunchCategoryPickerViewDelegate.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "layout/text/TSLabel.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/Rows.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSPaperButton.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using platform::Rect;
using platform::Value;

namespace {

// Answers the picker's question with allowSelection and records what it is told. Changes are kept
// in order with the tile's title, so a test can compare the whole sequence and not just the final
// state.
class RecordingDelegate : public TSFirstLaunchCategoryPickerViewDelegate {
public:
    bool allowSelection = true;
    std::vector<std::pair<bool, QString>> changes;
    int asks = 0;
    int dones = 0;
    int logins = 0;

    bool categoryPickerViewShouldSelectButtonWithDictionary(
        TSFirstLaunchCategoryPickerView&, const Value&) override
    {
        ++asks;
        return allowSelection;
    }
    void categoryPickerViewDidSetSelected(
        TSFirstLaunchCategoryPickerView&, bool selected, const Value& d) override
    {
        changes.emplace_back(selected, d.value(QStringLiteral("title")).toString());
    }
    void categoryPickerViewDidTapDone(TSFirstLaunchCategoryPickerView&) override { ++dones; }
    void categoryPickerViewDidTapLogin(TSFirstLaunchCategoryPickerView&) override { ++logins; }
};

// An empty remoteId falls back to one made from the index, so category(3) gets "topic/3". The
// preselected key is left out when false, so ordinary tiles also cover a dictionary without it.
Value category(int i, bool preselected = false, const QString& remoteId = QString())
{
    Value::Dictionary d;
    d.set(QStringLiteral("title"), QStringLiteral("Topic %1").arg(i));
    d.set(QStringLiteral("remoteid"), remoteId.isEmpty() ? QStringLiteral("topic/%1").arg(i) : remoteId);
    d.set(QStringLiteral("selectedBackgroundColor"),
        QStringLiteral("%1").arg(0x204080 + i * 0x0a0503, 6, 16, QLatin1Char('0')));
    if (preselected)
        d.set(QStringLiteral("preselected"), true);
    return d.build();
}

// Index 2 is the preselected one, so a list needs at least three entries to have a selected tile
// at the start.
std::vector<Value> categories(int count)
{
    std::vector<Value> list;
    for (int i = 0; i < count; ++i)
        list.push_back(category(i, i == 2));
    return list;
}

class FirstLaunchCategoryPickerTest : public testsupport::VirtualClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // Both addresses are stored before a test builds its picker. The terms test counts two
        // links and expects the one it opens to use https.
        platform::UserDefaults::standard()->setObject(QStringLiteral("TermsOfUseURLString"),
            Value(QStringLiteral("https://www.tessary.example.com/terms")));
        platform::UserDefaults::standard()->setObject(QStringLiteral("PrivacyPolicyURLString"),
            Value(QStringLiteral("https://www.tessary.example.com/privacy")));
    }
    void TearDown() override
    {
        // The views are released before the application, device and preferences they were built
        // under are reset, and the base class is torn down last.
        picker.reset();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        VirtualClockTest::TearDown();
    }

    // May be called again within one test: window, controller and picker are replaced, while the
    // delegate and its records stay. The device is set first so that the picker is built and laid
    // out under the wanted idiom.
    void show(
        platform::UserInterfaceIdiom idiom, Rect frame, std::vector<Value> dictionaries, bool done = true)
    {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        info->setScreenScale(2);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        picker = std::make_shared<TSFirstLaunchCategoryPickerView>(frame);
        picker->setDelegate(delegate);
        picker->setButtonDicts(std::move(dictionaries));
        picker->setShowGetStartedLabel(true);
        picker->setShowDoneButton(done);
        picker->setShowAccountButton(true);
        controller->view()->addSubview(picker);
        // Gives the tiles their frames now, since tests read them or convert points from them
        // right after this call.
        picker->layoutIfNeeded();
        setTouchedWindow(window);
    }

    // Saves a picture for viewing by eye, and only when the environment variable names a
    // directory. Nothing is compared, and a picture that can't be made or saved doesn't fail the
    // test.
    void render(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        if (auto image = picker->snapshotImage(2, true))
            image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    std::shared_ptr<TSFirstLaunchCategoryPickerView> picker;
};

TEST_F(FirstLaunchCategoryPickerTest, LaysTheGridOutForEachFormAndOrientation)
{
    // The phone row fills the width: 8 + 3 * 97.333 + 2 * 6 = 312, which leaves 8 on the right.
    // Tablet rows are centred with gaps of 18: portrait has 4 * 130 + 3 * 18 = 574 and (768 - 574)
    // / 2 = 97, landscape has 6 * 130 + 5 * 18 = 870 and (1024 - 870) / 2 = 77.
    struct Case {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        Rect frame;
        int dictionaries;
        // Columns times whole rows: 3 * 3 on the phone, 4 * 5 in portrait and 6 * 3 in landscape.
        // Each case passes more dictionaries than that, so some tiles are left over.
        std::size_t shown;
        float firstX;
        float secondX;
        platform::Size button;
        // Tile height plus the gap between rows, as in 107.468 + 6 on the phone and 130 + 18 on
        // the tablet.
        float rowStep;
    } cases[] = {
        { "phone", platform::UserInterfaceIdiom::Phone, Rect(0, 0, 320, 568), 10, 9, 8, 111.333f,
            { 97.333f, 107.468f }, 113.468f },
        { "tablet portrait", platform::UserInterfaceIdiom::Pad, Rect(0, 0, 768, 1024), 24, 20, 97, 245,
            { 130, 130 }, 148 },
        { "tablet landscape", platform::UserInterfaceIdiom::Pad, Rect(0, 0, 1024, 768), 24, 18, 77, 225,
            { 130, 130 }, 148 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.idiom, c.frame, categories(c.dictionaries));
        const auto& buttons = picker->buttons();
        // A button exists for each dictionary, including those that don't fit. Having the picker
        // as superview is what tells a shown tile from one left out.
        ASSERT_EQ(buttons.size(), std::size_t(c.dictionaries));
        std::size_t shown = 0;
        for (const auto& button : buttons)
            shown += button->superview() == picker.get();
        EXPECT_EQ(shown, c.shown) << "tiles beyond the grid are not shown";
        EXPECT_NEAR(buttons[0]->frame().origin.x, c.firstX, 0.01);
        EXPECT_NEAR(buttons[1]->frame().origin.x, c.secondX, 0.01);
        EXPECT_NEAR(buttons[0]->frame().size.width, c.button.width, 0.01);
        EXPECT_NEAR(buttons[0]->frame().size.height, c.button.height, 0.01);
        // Also the index of the first tile in the second row, so its distance from tile 0 is one
        // row step.
        const std::size_t columns
            = c.idiom == platform::UserInterfaceIdiom::Phone ? 3 : (c.frame.size.width > 800 ? 6 : 4);
        EXPECT_NEAR(buttons[columns]->frame().origin.y - buttons[0]->frame().origin.y, c.rowStep, 0.01);
        // Done button and terms below the grid, centred in the space left, above the sign-in line.
        const float gridBottom = buttons[c.shown - 1]->frame().origin.y + c.button.height;
        const Rect done = picker->doneButton()->frame();
        EXPECT_GT(done.origin.y, gridBottom);
        EXPECT_NEAR(done.origin.x + done.size.width / 2, c.frame.size.width / 2, 1);
        EXPECT_GE(picker->termsLabel()->frame().origin.y, done.origin.y + done.size.height);
        // A frame is relative to the label's own superview, so the bounds are converted to the
        // picker's coordinates before they are compared with the other frames.
        const Rect line = picker->accountLoginLabel()->convertRectToView(
            picker->accountLoginLabel()->bounds(), picker.get());
        EXPECT_NEAR(line.origin.y + line.size.height, c.frame.size.height - 16, 0.01);
        const Rect terms = picker->termsLabel()->frame();
        EXPECT_LE(terms.origin.y + terms.size.height, line.origin.y)
            << "the terms keep clear of the sign-in line";
        EXPECT_TRUE(buttons[2]->isSelected()) << "preselected";
        render(QStringLiteral("first-launch-picker-%1")
                   .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }
}

TEST_F(FirstLaunchCategoryPickerTest, TapsAskBeforeSelectingAndNeverBeforeDeselecting)
{
    show(platform::UserInterfaceIdiom::Pad, Rect(0, 0, 768, 1024), categories(4));
    auto& first = *picker->buttons()[0];
    delegate->allowSelection = false;
    // The point is in the tile's own coordinates and lies well inside its 130 by 130 area. It is
    // converted afresh for each tap.
    tap(first.convertPointToView(platform::Point(60, 60), nullptr));
    EXPECT_FALSE(first.isSelected());
    EXPECT_EQ(delegate->asks, 1);
    // Tile 2 was preselected by its dictionary, so this also shows that preselection isn't
    // reported to the delegate as a change.
    EXPECT_TRUE(delegate->changes.empty());

    delegate->allowSelection = true;
    tap(first.convertPointToView(platform::Point(60, 60), nullptr));
    EXPECT_TRUE(first.isSelected());
    tap(first.convertPointToView(platform::Point(60, 60), nullptr));
    EXPECT_FALSE(first.isSelected());
    // Three taps give two questions: the refused one, the accepted one, and none for the tap that
    // deselects.
    EXPECT_EQ(delegate->asks, 2) << "deselecting is not asked";
    const std::vector<std::pair<bool, QString>> expected { { true, "Topic 0" }, { false, "Topic 0" } };
    EXPECT_EQ(delegate->changes, expected);

    std::vector<QString> selected;
    for (const Value& d : picker->selectedCategoryDicts())
        selected.push_back(d.value(QStringLiteral("title")).toString());
    // Tile 0 was selected and deselected again, which leaves the preselected tile alone in the
    // result.
    EXPECT_EQ(selected, std::vector<QString> { "Topic 2" });

    tap(picker->doneButton()->convertPointToView(platform::Point(10, 10), nullptr));
    EXPECT_EQ(delegate->dones, 1);
    const Rect line = picker->accountLoginLabel()->bounds();
    tap(picker->accountLoginLabel()->convertPointToView(platform::Point(line.size.width - 10, 5), nullptr));
    // The login count is read after half a second of virtual time, unlike the done count above,
    // which is read right after its tap.
    advance(0.5);
    EXPECT_EQ(delegate->logins, 1);
}

TEST_F(FirstLaunchCategoryPickerTest, SelectsAServiceTileAfterSignInAndLogsAMissingOne)
{
    auto dictionaries = categories(3);
    dictionaries.push_back(category(3, false, QStringLiteral("examplenet")));
    show(platform::UserInterfaceIdiom::Pad, Rect(0, 0, 768, 1024), dictionaries);
    // With a delegate that would refuse, the selection below can succeed only if the picker
    // doesn't ask. The count of zero questions confirms it, though the change itself is still
    // reported.
    delegate->allowSelection = false;
    EXPECT_TRUE(picker->hasCategoryButtonForServiceNamed(QStringLiteral("examplenet")));
    picker->selectButtonForServiceNamed(QStringLiteral("examplenet"));
    EXPECT_TRUE(picker->buttons()[3]->isSelected());
    EXPECT_EQ(delegate->asks, 0);
    ASSERT_EQ(delegate->changes.size(), 1u);
    EXPECT_TRUE(delegate->changes[0].first);
    {
        // Limited to this block so that the one expected assertion belongs to the lookup of a
        // service that has no tile.
        testsupport::ExpectAssertions log(1);
        picker->selectButtonForServiceNamed(QStringLiteral("othernet"));
    }
    EXPECT_EQ(delegate->changes.size(), 1u);
}

TEST_F(FirstLaunchCategoryPickerTest, ShowsTheKeepFlippingHintInsteadOfDoneAndThePageCount)
{
    // Nine tiles fill the three by three grid, and passing false for the done button brings up the
    // hint and removes the terms as well.
    show(platform::UserInterfaceIdiom::Phone, Rect(0, 0, 320, 568), categories(9), false);
    picker->setShowsPageCountLabel(true);
    // The index counts from zero while the label counts from one, so index 1 of 3 pages reads "2
    // of 3".
    picker->setCategoryPageIndex(1);
    picker->setTotalPageCount(3);
    // show() has already laid the picker out, so another pass is requested to bring in the page
    // values set since then.
    picker->setNeedsLayout();
    picker->layoutIfNeeded();
    EXPECT_EQ(picker->doneButton(), nullptr);
    EXPECT_EQ(picker->termsLabel(), nullptr);
    ASSERT_NE(picker->keepFlippingLabel(), nullptr);
    const float gridBottom
        = picker->buttons()[8]->frame().origin.y + picker->buttons()[8]->frame().size.height;
    const Rect hint = picker->keepFlippingLabel()->frame();
    const float lineTop = picker->accountLoginLabel()
                              ->convertRectToView(picker->accountLoginLabel()->bounds(), picker.get())
                              .origin.y;
    // Compares the gap above the hint with the gap below it, so the test holds for whatever height
    // the hint's text takes.
    EXPECT_NEAR(hint.origin.y - gridBottom, lineTop - (hint.origin.y + hint.size.height), 1)
        << "centred between the grid and the sign-in line";
    EXPECT_EQ(picker->pageCountLabel()->text(), platform::format(QStringLiteral("%d of %d"), 2, 3));
    render(QStringLiteral("first-launch-picker-phone-keep-flipping"));
}

TEST_F(FirstLaunchCategoryPickerTest, TheTermsLinksOpenInTheReaderWebView)
{
    show(platform::UserInterfaceIdiom::Pad, Rect(0, 0, 768, 1024), categories(2));
    std::vector<platform::URL> opened;
    // The handler sits on the controller's view and the action is performed on the picker inside
    // it, so the test passes only if the request travels up from the picker to its container.
    controller->view()->handle(
        kTSDisplayWebViewWithURL, [&opened](platform::URL url) { opened.push_back(url); });
    const auto& links = picker->termsLabel()->attributedString()->urlsForRanges();
    ASSERT_EQ(links.size(), 2u);
    // Performs the label's link action directly with the first of the two links, so the test
    // doesn't depend on where the link's text is drawn.
    picker->perform(kAttributedLabelTappedURL, picker->termsLabel(), platform::URL(links.begin()->second),
        Rect(), QString());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].scheme() == QStringLiteral("https"));
}

} // namespace
