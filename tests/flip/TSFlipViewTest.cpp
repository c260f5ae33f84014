// The two-page flip: one leaf following the finger or turning by itself, gravity and the speed of
// a pan that ended at once, refused turns, several leaves for a quick turn over pages, and the
// notifications; and the leaf controller it turns with.
#include "FlipFixture.h"

#include "flip/TSFlipView.h"
#include "platform/base/NotificationCenter.h"
#include "support/ExpectAssertions.h"

#include <cmath>
#include <numbers>

using namespace platform;
using namespace flipsupport;

namespace {

// Turns leaves between two page views and checks their angle, their shades and what the delegate
// hears. setUpTurn builds the pages and starts a turn; a test then sets an angle or lets the clock
// run, ends the pan where there is one, and compares the log of will and did entries. A leaf
// lifted from the right goes from 0 through −π/2, upright, to −π, turned over. Direction 1 lifts
// the right half and 0 the left, unlike the engine's own tests, where 0 is forward. One test
// drives the leaf controller by itself.
constexpr float kFlipViewPi = std::numbers::pi_v<float>;
constexpr float kFlipViewDeg = kFlipViewPi / 180;

// Writes each finish callback as a short entry such as "did to flip": the stage, the page it ends
// on and whether the page turned. The page is recognised by raw pointer, so to must be set before
// a callback comes and the view kept alive elsewhere. With canFinish unset the owner gives no
// answer and turns can complete; false refuses them.
class Owner : public Object, public TSFlipViewDelegate {
public:
    void willFinishFlippingToView(TSFlipView&, View* view, View*, bool flips) override
    {
        log << QStringLiteral("will %1 %2").arg(view == to ? "to" : "from").arg(flips ? "flip" : "stay");
    }
    void didFinishFlippingToView(TSFlipView&, View* view, View*, bool flips) override
    {
        log << QStringLiteral("did %1 %2").arg(view == to ? "to" : "from").arg(flips ? "flip" : "stay");
    }
    std::optional<bool> canFinishFlipWithView(TSFlipView&, View*) override { return canFinish; }
    View* to = nullptr;
    std::optional<bool> canFinish;
    QStringList log;
};

class FlipViewTest : public FlipTest {
protected:
    // A 1024 × 748 page area (the landscape tablet's) in the window, turning from page 0 to page 1.
    void setUpTurn(std::int32_t direction, Point start, bool autocomplete, std::uint32_t pages = 1)
    {
        // New objects replace those of an earlier call, so a test can set up several turns, each
        // with an empty log. The window still holds the old container until it is removed.
        owner = std::make_shared<Owner>();
        container = View::create(Rect(0, 0, 1024, 748));
        window->addSubview(container);
        from = colouredPage(pageColour(0), Size(1024, 748));
        to = colouredPage(pageColour(1), Size(1024, 748));
        // Added first and so beneath from, which covers it until the turn begins.
        container->addSubview(to);
        container->addSubview(from);
        // Must come before setupFlip, so that the owner can already name the page when the turn
        // reports.
        owner->to = to.get();
        flipView = TSFlipView::create(container->bounds());
        flipView->setDelegate(owner);
        container->addSubview(flipView);
        flipView->setupFlip(direction, start, autocomplete, pages, from, to, nullptr, nullptr, 1);
    }
    std::shared_ptr<Owner> owner;
    std::shared_ptr<View> container, from, to;
    std::shared_ptr<TSFlipView> flipView;
};

TEST_F(FlipViewTest, ThePanLocationMapsToTheLeafAngle)
{
    setUpTurn(1, Point(712, 300), false); // 200 points right of the centre
    struct Row {
        float x, degrees;
    };
    // The start is 200 points from the centre at 512, so a full turn takes 400: 312 is −180° and
    // the centre −90°. At 200 the finger is 512 points on and the angle stays at −180°.
    for (const Row row : { Row { 312, -180 }, Row { 512, -90 }, Row { 200, -180 } }) {
        SCOPED_TRACE(row.x);
        EXPECT_NEAR(flipView->angleRadianForPanLocation(Point(row.x, 300)), row.degrees * kFlipViewDeg, 1e-3);
    }
    // Within the first 20 points the leaf moves less than the finger.
    const float eased = flipView->angleRadianForPanLocation(Point(702, 300));
    // The plain mapping is −acos(1 − 2 · travelled / span). For 10 of 400 points that is
    // −acos(0.95), about −18.2°; the eased angle must lie nearer to 0.
    const float unEased = -std::acos(1 - 2 * (10.0f / 400));
    EXPECT_GT(eased, unEased);
}

TEST_F(FlipViewTest, AStartNearTheCentreStillNeedsThreeHundredPointsForAFullTurn)
{
    setUpTurn(1, Point(552, 300), false); // 40 points right of the centre
    // Twice 40 points would give a span of 80, so the minimum of 300 takes over: 552 − 252 = 300
    // is a full turn, 552 − 402 = 150 half of one.
    EXPECT_NEAR(flipView->angleRadianForPanLocation(Point(252, 300)), -kFlipViewPi, 1e-3);
    EXPECT_NEAR(flipView->angleRadianForPanLocation(Point(402, 300)), -kFlipViewPi / 2, 1e-3);
}

TEST_F(FlipViewTest, ASlowReleaseFallsTheWayGravityPulls)
{
    struct Row {
        float degrees;
        const char* ends;
    };
    for (const Row row : { Row { -50, "did from stay" }, Row { -130, "did to flip" } }) {
        SCOPED_TRACE(row.degrees);
        setUpTurn(1, Point(900, 300), false);
        // Puts the leaf at the angle without a finger. A release speed of 10 is too low to decide,
        // so −50° falls back to 0 and −130° goes on to −180°.
        flipView->setSinglePageAngleRadian(row.degrees * kFlipViewDeg);
        flipView->panEndedWithVelocity(10);
        run(1.0);
        EXPECT_EQ(owner->log.back(), row.ends);
        EXPECT_TRUE(flipView->isHidden());
        // Takes this turn's views out of the window before the next row adds its own.
        container->removeFromSuperview();
    }
}

TEST_F(FlipViewTest, APanThatEndsBeforeASecondSampleHasNoSpeedAndFallsBack)
{
    setUpTurn(1, Point(900, 300), false);
    // Would fail for 0/0 too, since NaN compares unequal to 0.
    EXPECT_EQ(flipView->panSpeed(), 0.0f) << "no sample yet: no speed, not 0/0";
    flipView->setSinglePageAngleRadian(-10 * kFlipViewDeg);
    // Ends the pan with the speed the view measured itself, where panEndedWithVelocity is handed
    // one.
    flipView->panEnded();
    run(1.0);
    EXPECT_EQ(owner->log, QStringList({ "will from stay", "did from stay" }))
        << "a near-tap does not turn the page";
}

TEST_F(FlipViewTest, AnAutocompletedTurnRunsByItselfAndReportsOnce)
{
    std::vector<QString> notices;
    // Registered before setUpTurn, so that a begin posted during set-up is heard. The handlers
    // hold notices by reference; it is declared before both tokens and so outlives them.
    auto began = NotificationCenter::defaultCenter().addObserver(
        kTSFlipDidBeginNotification, {}, [&](const Notification&) { notices.push_back("begin"); });
    auto ended = NotificationCenter::defaultCenter().addObserver(
        kTSFlipDidEndNotification, {}, [&](const Notification&) { notices.push_back("end"); });
    setUpTurn(1, Point(900, 300), true);
    EXPECT_FALSE(from->superview()) << "the page turned from is taken out";
    EXPECT_TRUE(to->isHidden());
    std::vector<QImage> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(render());
        run(0.06);
    }
    run(0.5);
    frames.push_back(render());
    saveStrip(frames, "two-page-turn");
    EXPECT_EQ(owner->log, QStringList({ "will to flip", "did to flip" }));
    EXPECT_EQ(notices, std::vector<QString>({ "begin", "end" }));
    EXPECT_FALSE(to->isHidden());
    EXPECT_TRUE(flipView->isHidden());
}

TEST_F(FlipViewTest, ARefusedTurnLiftsByFortyDegreesAndFallsBack)
{
    setUpTurn(1, Point(900, 300), false);
    owner->canFinish = false;
    // Far and fast in the direction of the turn, yet refused because the owner answers false.
    EXPECT_FALSE(flipView->shouldAutocompleteFlip(Point(-200, 0), Point(-2000, 0)));
    // The leaf follows the finger at 40 %.
    const float followed = flipView->angleRadianForPanLocation(Point(500, 300));
    // From 900 to 500 is 400 points of a 776-point span, so an unhindered leaf would be at −acos(1
    // − 800/776), about −91.8°, past upright. An angle above −90° therefore shows that the
    // movement was damped.
    EXPECT_GT(followed, -kFlipViewPi / 2);
    // Emptied so that the comparison below covers just the release.
    owner->log.clear();
    flipView->setSinglePageAngleRadian(followed);
    // A quick release in the direction of the turn, which must still fall back.
    flipView->panEndedWithVelocity(-500);
    run(1.0);
    EXPECT_EQ(owner->log, QStringList({ "will from stay", "did from stay" }));
}

TEST_F(FlipViewTest, AQuickTurnOverFivePagesShowsThreeStaggeredLeaves)
{
    setUpTurn(1, Point(900, 300), true, 5);
    ASSERT_EQ(flipView->pageLayers().size(), 3u);
    run(0.05);
    // The presentation layer holds the value on screen while an animation runs. For a rotation
    // about y, m11 is the cosine and m13 the negated sine, so atan2(−m13, m11) gives the signed
    // angle.
    auto angleOf = [](const std::shared_ptr<TSFlipPageLayerController>& leaf) {
        auto shown = leaf->layer()->presentationLayer();
        const auto& m = shown->transform();
        return std::atan2(-m.m13, m.m11); // the rotation about y
    };
    EXPECT_LT(angleOf(flipView->pageLayers()[0]), -0.05f) << "the first leaf is on its way";
    EXPECT_NEAR(angleOf(flipView->pageLayers()[1]), 0, 1e-4) << "the second waits 0.0875 s";
    std::vector<QImage> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(render());
        run(0.07);
    }
    saveStrip(frames, "two-page-multi");
    run(1.0);
    // One pair of reports for the whole set of leaves, not one per leaf.
    EXPECT_EQ(owner->log, QStringList({ "will to flip", "did to flip" }));
}

TEST_F(FlipViewTest, FlatShadowsFollowTheLeafAcrossTheHalves)
{
    // With true the alpha falls evenly from 1 at 180° and is 0 on the other side of upright: (135
    // − 90) / 90 = 0.5. With false it is the mirror image: (90 − 45) / 90 = 0.5.
    EXPECT_FLOAT_EQ(TSFlipView::flatShadowAlphaForDegrees(180, true), 1);
    EXPECT_FLOAT_EQ(TSFlipView::flatShadowAlphaForDegrees(135, true), 0.5f);
    EXPECT_FLOAT_EQ(TSFlipView::flatShadowAlphaForDegrees(45, true), 0);
    EXPECT_FLOAT_EQ(TSFlipView::flatShadowAlphaForDegrees(45, false), 0.5f);
    EXPECT_FLOAT_EQ(TSFlipView::flatShadowAlphaForDegrees(90, false), 0);
}

class LeafDelegate : public Object, public TSFlipPageLayerControllerDelegate {
public:
    void animationDidStopForPageLayer(TSFlipPageLayerController&) override { ++stops; }
    int stops = 0;
};

TEST_F(FlipViewTest, ALeafShadesItsFacesByAngleAndReportsOnceAfterAllThreeAnimations)
{
    struct Row {
        float angle, front, back;
    };
    // The face that lies uppermost on a flat leaf has no shade: the front at 0, the back at −π.
    // Upright, both have 0.15.
    for (const Row row :
        { Row { 0, 0, 0.15f }, Row { -kFlipViewPi / 2, 0.15f, 0.15f }, Row { -kFlipViewPi, 0.15f, 0 } }) {
        EXPECT_NEAR(TSFlipPageLayerController::frontShadowOpacity(row.angle), row.front, 1e-6);
        EXPECT_NEAR(TSFlipPageLayerController::backShadowOpacity(row.angle), row.back, 1e-6);
    }
    auto leaf = std::make_shared<TSFlipPageLayerController>(Rect(0, 0, 200, 100));
    auto front = Layer::create();
    front->setBounds(Rect(0, 0, 100, 100));
    auto back = Layer::create();
    back->setBounds(Rect(0, 0, 100, 100));
    leaf->setFrontFace(front);
    leaf->setBackFace(back);
    // The controller places a face when it is set: the front at the middle of the 200-point width,
    // the back at its right end, both half-way down.
    EXPECT_EQ(front->position(), Point(100, 50));
    EXPECT_EQ(back->position(), Point(200, 50));
    auto delegate = std::make_shared<LeafDelegate>();
    leaf->setDelegate(delegate);
    // Start, middle and end angle, 0.35 s with one timing function for each half, and a delay of
    // 0.2 s. At 0.1 s the leaf still waits at 0, where m11 = cos 0 = 1; at 1.1 s it is well past
    // its end at 0.55 s.
    leaf->animate(0, -kFlipViewPi / 2, -kFlipViewPi, 0.35,
        { TimingFunction::linear(), TimingFunction::easeOut() }, 0.2);
    run(0.1);
    EXPECT_NEAR(leaf->layer()->presentationLayer()->transform().m11, 1, 1e-4) << "it waits at its start";
    run(1.0);
    EXPECT_EQ(delegate->stops, 1);
    // Equals frontShadowOpacity(−π), so the shade of the end angle stays once the animations are
    // gone.
    EXPECT_NEAR(leaf->frontFaceShadow()->opacity(), 0.15f, 1e-6);
    EXPECT_FALSE(leaf->layer()->hasAnimations());
    // Opened after the animation checks, so the one assertion it expects belongs to the null face
    // below.
    testsupport::ExpectAssertions refused(1);
    leaf->setFrontFace(nullptr);
}

} // namespace

namespace {

TEST_F(FlipViewTest, ATurnBackStartsFromTheLeftAndUncoversThePageBefore)
{
    setUpTurn(0, Point(100, 300), true);
    std::vector<QImage> frames;
    for (int i = 0; i < 5; ++i) {
        run(0.07);
        frames.push_back(render());
    }
    saveStrip(frames, "two-page-back");
    // Early on the left half is lifting: the page turned to shows beneath it on the left while
    // the right half of the page turned from still lies there.
    const QImage& early = frames[1];
    // The frame was taken 0.14 s in. Page 0 is red and page 1 green; 40 is near the left edge, 700
    // right of the centre at 512. Comparing channels by a factor of two leaves room for shading.
    const QRgb left = early.pixel(40, 300), right = early.pixel(700, 300);
    EXPECT_GT(qGreen(left), 2 * qRed(left));
    EXPECT_GT(qRed(right), 2 * qGreen(right));
    run(1.0);
    EXPECT_EQ(owner->log, QStringList({ "will to flip", "did to flip" }));
}

} // namespace
