// Control wiring, responder-chain questions, key commands, scroll and zoom questions, labels and the
// weak proxy.
#include "foundation/ControlUtility.h"
#include "foundation/LabelUtility.h"
#include "foundation/ResponderUtility.h"
#include "foundation/ScrollViewUtility.h"
#include "foundation/StringDrawing.h"
#include "foundation/TSResponderClasses.h"
#include "foundation/TSWeakProxy.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Control.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "support/VirtualClockTest.h"

#include "support/ExpectAssertions.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const ControlAction kTapped("tapped:");
const Action<void()> kShare("share");
const Action<int()> kCount("count");

class Recorder : public Responder {
public:
    explicit Recorder(QString name)
        : name(std::move(name))
    {
        handle(kTapped, [this](Control*) { log.push_back(this->name); });
    }
    QString name;
    std::vector<QString> log;
};

class ControlHelpersTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceInfo::setCurrentForTesting(nullptr); }
    static void setDevice(UserInterfaceIdiom idiom, const QString& version)
    {
        auto info = std::make_shared<DeviceInfo>(*DeviceInfo::current());
        info->setIdiom(idiom);
        info->setSystemVersion(version);
        DeviceInfo::setCurrentForTesting(info);
    }
};

TEST_F(ControlHelpersTest, RewiringTouchUpInsideLeavesOnlyTheLastTarget)
{
    auto control = Control::create(Rect(0, 0, 10, 10));
    auto first = std::make_shared<Recorder>("first");
    auto second = std::make_shared<Recorder>("second");
    auto watcher = std::make_shared<Recorder>("down");
    control->addTarget(watcher, kTapped, ControlEventTouchDown);
    setTouchUpInsideTarget(control.get(), first, kTapped);
    setTouchUpInsideTarget(control.get(), second, kTapped);
    control->sendActionsForControlEvents(ControlEventTouchUpInside);
    control->sendActionsForControlEvents(ControlEventTouchDown);
    EXPECT_TRUE(first->log.empty());
    EXPECT_EQ(second->log, (std::vector<QString> { "second" })) << "fires once";
    EXPECT_EQ(watcher->log, (std::vector<QString> { "down" })) << "other events keep their targets";
}

TEST_F(ControlHelpersTest, ResponderChainQuestions)
{
    auto controller = std::make_shared<ViewController>();
    controller->handle(kShare, [] {});
    auto root = controller->view();
    auto button = Control::create(Rect(0, 0, 10, 10));
    root->addSubview(button);

    EXPECT_TRUE(canReallyPerformAction(button.get(), kShare)) << "only the view controller accepts it";
    EXPECT_FALSE(canReallyPerformAction(button.get(), kCount));
    EXPECT_EQ(responderForAction(button.get(), kShare), controller.get());
    EXPECT_EQ(nearestAncestorResponderOfClass<ViewController>(button.get()), controller.get());
    EXPECT_EQ(nearestAncestorResponderOfClass<Control>(button.get()), button.get());
    const auto chain = ts_responderChain(button.get());
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain[0], root.get());
    EXPECT_EQ(chain[1], controller.get());
}

TEST_F(ControlHelpersTest, OldFirstResponderSendChecksItsArgumentCount)
{
    static const Action<void(Value, Value)> kPair("setObject:forKey:");
    testsupport::ExpectAssertions log(1);
    auto controller = std::make_shared<ViewController>();
    std::vector<Value> received;
    controller->handle(kPair, [&](Value a, Value b) { received = { a, b }; });
    auto child = View::create(Rect(0, 0, 1, 1));
    controller->view()->addSubview(child);

    performSelectorOnFirstObjectToRespondToSelector(child.get(), kPair, { Value(1) });
    EXPECT_TRUE(received.empty()) << "a list of the wrong length sends nothing";
    EXPECT_EQ(log.assertions(), 1);
    performSelectorOnFirstObjectToRespondToSelector(
        child.get(), kPair, { Value(1), Value(QStringLiteral("k")) });
    EXPECT_EQ(received, (std::vector<Value> { Value(1), Value(QStringLiteral("k")) }));
}

TEST_F(ControlHelpersTest, ModalParentIsTheRootControllerOfTheDevicesForm)
{
    class PadRoot : public ViewController { };
    class PhoneRoot : public ViewController { };
    using Form = TSResponderClasses::Form;
    TSResponderClasses::registerRootClass(Form::Tablet, QStringLiteral("PadRoot"),
        [](const Responder& r) { return dynamic_cast<const PadRoot*>(&r); });
    TSResponderClasses::registerRootClass(Form::Phone, QStringLiteral("PhoneRoot"),
        [](const Responder& r) { return dynamic_cast<const PhoneRoot*>(&r); });
    EXPECT_EQ(TSResponderClasses::rootClassName(Form::Phone), QStringLiteral("PhoneRoot"));
    auto pad = std::make_shared<PadRoot>();
    auto phone = std::make_shared<PhoneRoot>();
    auto padChild = View::create(Rect(0, 0, 1, 1));
    auto phoneChild = View::create(Rect(0, 0, 1, 1));
    pad->view()->addSubview(padChild);
    phone->view()->addSubview(phoneChild);

    setDevice(UserInterfaceIdiom::Pad, "8.0");
    EXPECT_EQ(ts_modalParentViewController(padChild.get()), pad.get());
    EXPECT_EQ(ts_modalParentViewController(phoneChild.get()), nullptr);
    setDevice(UserInterfaceIdiom::Phone, "8.0");
    EXPECT_EQ(ts_modalParentViewController(phoneChild.get()), phone.get());

    TSResponderClasses::registerRootClass(Form::Phone, QString(), {});
    EXPECT_EQ(ts_modalParentViewController(phoneChild.get()), nullptr) << "an unknown class finds nothing";
    EXPECT_FALSE(TSResponderClasses::classNamed(QStringLiteral("PhoneRoot")));
    TSResponderClasses::registerRootClass(Form::Tablet, QString(), {});
}

TEST_F(ControlHelpersTest, KeyCommandsDependOnTheSystemVersion)
{
    setDevice(UserInterfaceIdiom::Pad, "7.0");
    EXPECT_EQ(ts_specialKeyValueForString(QString(QChar(kKeyInputEscape))), 27);
    EXPECT_EQ(ts_specialKeyValueForString(QString(QChar(kKeyInputLeftArrow))), 63234);
    EXPECT_EQ(ts_specialKeyValueForString(QStringLiteral("a")), 0);
    EXPECT_EQ(ts_modifiersFromFlags((1u << 20) | (1u << 17)), 9u);
    EXPECT_EQ(ts_modifiersFromFlags(KeyModifierAlternate | KeyModifierControl), 6u);

    setDevice(UserInterfaceIdiom::Pad, "6.1");
    EXPECT_EQ(ts_specialKeyValueForString(QString(QChar(kKeyInputEscape))), 0);
    EXPECT_EQ(ts_modifiersFromFlags((1u << 20) | (1u << 17)), 12u);
}

TEST_F(ControlHelpersTest, ScrollAndZoomQuestions)
{
    auto scroll = ScrollView::create(Rect(0, 0, 100, 100));
    scroll->setContentSize(Size(300, 200));
    struct Case {
        Point offset;
        std::int32_t direction;
        bool expected;
    };
    const std::vector<Case> cases {
        { Point(0, 0), TSScrollDirectionUp, false },
        { Point(0, 10), TSScrollDirectionUp, true },
        { Point(0, 0), TSScrollDirectionDown, true },
        { Point(0, 100), TSScrollDirectionDown, false },
        { Point(0, 0), TSScrollDirectionLeft, false },
        { Point(5, 0), TSScrollDirectionLeft, true },
        { Point(199, 0), TSScrollDirectionRight, true },
        { Point(200, 0), TSScrollDirectionRight, false },
        { Point(0, 0), 7, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        scroll->setContentOffset(c.offset);
        EXPECT_EQ(ts_canScrollInDirection(scroll.get(), c.direction), c.expected)
            << "offset " << c.offset.x << "," << c.offset.y << " direction " << c.direction;
    }
    scroll->setScrollEnabled(false);
    for (std::int32_t direction : { 0, 1, 2, 3, 7 })
        EXPECT_FALSE(ts_canScrollInDirection(scroll.get(), direction)) << direction;

    EXPECT_FALSE(ts_canZoom(scroll.get())) << "minimum and maximum both 1";
    scroll->setMaximumZoomScale(3);
    EXPECT_TRUE(ts_canZoom(scroll.get()));
    EXPECT_FALSE(ts_canZoomOut(scroll.get()));
}

TEST_F(ControlHelpersTest, LabelsAreSizedAndTheirBackgroundIsWhiteOrNone)
{
    auto font = Font::systemFont(17);
    auto clearLabel = labelWithText(QStringLiteral("Hello"), font, Color::rgb(0, 0, 0), std::nullopt);
    EXPECT_FALSE(clearLabel->isOpaque());
    EXPECT_EQ(clearLabel->backgroundColor(), Color::clear());
    EXPECT_GT(clearLabel->frame().size.width, 10);
    EXPECT_EQ(clearLabel->frame().origin, Point());

    auto whiteLabel = labelWithText(QStringLiteral("Hello"), font, Color::rgb(0, 0, 0));
    EXPECT_EQ(whiteLabel->backgroundColor(), Color::white(1));

    auto box = View::create(Rect(0, 100, 50, 40));
    centerTextVerticallyWith(whiteLabel.get(), box.get());
    const double expected = 100 + (40 - font->capHeight()) / 2.0 + font->ascender() - font->capHeight();
    EXPECT_NEAR(whiteLabel->frame().origin.y, expected, 1e-4);
}

TEST_F(ControlHelpersTest, DrawnTextCastsItsShadowOnePointBelow)
{
    // Lowest row holding a pixel close to the colour, drawn at scale 1.
    const auto lowestRow = [](const QImage& image, QRgb colour) {
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 255 && std::abs(qRed(p) - qRed(colour)) < 8
                    && std::abs(qBlue(p) - qBlue(colour)) < 8 && std::abs(qGreen(p) - qGreen(colour)) < 8)
                    lowest = y;
            }
        }
        return lowest;
    };
    auto font = Font::systemFont(20);
    auto plain = GraphicsContext::createImageContext(Size(120, 40), false, 1);
    const Size drawn = ts_drawInRect(*plain, QStringLiteral("Hi"), Rect(0, 0, 120, 40), font,
        LineBreakMode::TruncatingTail, Color::rgb(0, 0, 0), std::nullopt);
    EXPECT_GT(drawn.width, 5);
    auto shadowed = GraphicsContext::createImageContext(Size(120, 40), false, 1);
    EXPECT_EQ(ts_drawInRect(*shadowed, QStringLiteral("Hi"), Rect(0, 0, 120, 40), font,
                  LineBreakMode::TruncatingTail, Color::rgb(0, 0, 0), Color::rgb(1, 0, 0)),
        drawn);
    const QImage image = shadowed->bitmap().convertToFormat(QImage::Format_ARGB32);
    const int text = lowestRow(image, qRgb(0, 0, 0));
    ASSERT_GE(text, 0);
    EXPECT_EQ(lowestRow(image, qRgb(255, 0, 0)), text + 1) << "the shadow shows one row below the text";
}

class WeakProxyTest : public testsupport::VirtualClockTest { };

TEST_F(WeakProxyTest, ATimerThroughTheProxyDoesNotKeepItsOwnerAlive)
{
    // The owner keeps a repeating timer; the timer keeps what it calls. Through the proxy, that is
    // not the owner, so the owner can go while the timer still runs.
    class Ticker : public Responder {
    public:
        Ticker()
        {
            handle(kCount, [this] { return ++ticks; });
        }
        void start()
        {
            auto proxy = TSWeakProxy::weakProxyForObject(shared_from_this());
            timer = RunLoop::main().scheduleTimer(1.0, true, [proxy] { proxy->perform(kCount); });
        }
        int ticks = 0;
        std::unique_ptr<Timer> timer;
    };
    auto ticker = std::make_shared<Ticker>();
    ticker->start();
    advance(2.0);
    EXPECT_EQ(ticker->ticks, 2) << "messages reach a living target";

    std::weak_ptr<Ticker> weak = ticker;
    auto proxy = TSWeakProxy::weakProxyForObject(ticker);
    ticker.reset();
    EXPECT_TRUE(weak.expired()) << "no cycle through the timer";
    EXPECT_EQ(proxy->perform(kCount), 0) << "a dead target's message is swallowed and yields 0";
    EXPECT_EQ(proxy->withTarget<Ticker>([](Ticker& t) { return t.ticks; }), 0);
    advance(2.0); // the timer died with its owner; nothing fires into freed memory
}

} // namespace
