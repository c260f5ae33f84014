// The tile flip: the elastic profile of the flap and of the shade, the half views held while it
// runs, and one report at its end.
#include "flip/TSVerticalFlipLayerController.h"

#include "FlipFixture.h"

#include <numbers>

using namespace platform;
using namespace flipsupport;

namespace {

class TileOwner : public Object, public TSVerticalFlipLayerControllerDelegate {
public:
    // Counts the reports, so a second one would show as well as a missing one.
    void animationDidStopForVerticalFlip(TSVerticalFlipLayerController&) override { ++stops; }
    int stops = 0;
};

class VerticalFlipTest : public FlipTest { };

TEST_F(VerticalFlipTest, TheFlapFallsPastItsEndBouncesBackAndSettles)
{
    const float pi = std::numbers::pi_v<float>;
    auto tile = View::create(Rect(100, 100, 300, 200));
    window->addSubview(tile);
    auto oldTop = colouredPage(pageColour(0), Size(300, 100));
    auto oldBottom = colouredPage(pageColour(0), Size(300, 100));
    oldBottom->setFrame(Rect(0, 100, 300, 100));
    tile->addSubview(oldTop);
    tile->addSubview(oldBottom);
    auto owner = std::make_shared<TileOwner>();
    auto flip = std::make_shared<TSVerticalFlipLayerController>(tile->bounds());
    flip->setDelegate(owner);
    tile->layer()->addSublayer(flip->layer());
    // The old halves are handed over first and the new ones when the flip starts. From then on the
    // controller holds all four, including the two that have no superview.
    flip->setupFlipFromTopHalfView(oldTop, oldBottom);
    auto newTop = colouredPage(pageColour(1), Size(300, 100));
    auto newBottom = colouredPage(pageColour(1), Size(300, 100));
    newBottom->setFrame(Rect(0, 100, 300, 100));
    flip->startFlipToTopHalfView(newTop, newBottom);
    EXPECT_FALSE(oldTop->superview());
    EXPECT_FALSE(newBottom->superview());
    EXPECT_EQ(flip->retainedViewCount(), 4u);

    const double duration = TSVerticalFlipLayerController::elasticDuration();
    auto flapAngle = [&] {
        // The presentation layer has the value in flight. For a turn about the x axis m22 is the
        // cosine and m23 the sine, so atan2 gives the angle.
        const Transform3D m = flip->flap()->presentationLayer()->transform();
        return std::atan2(m.m23, m.m22);
    };
    std::vector<QImage> frames;
    double at = 0;
    struct Row {
        double fraction;
        float angle, shade;
    };
    // The shade follows the angle at half strength: 0.83 of a half turn gives 0.83 × 0.5 = 0.415.
    for (const Row row : { Row { 0.55, -pi, 0.5f }, Row { 0.75, -0.83f * pi, 0.415f } }) {
        // The clock moves by differences: 0.55 of the duration, then another 0.20.
        run(row.fraction * duration - at);
        at = row.fraction * duration;
        frames.push_back(render());
        SCOPED_TRACE(row.fraction);
        // Signs are dropped because atan2 may return either π or -π for a half turn.
        EXPECT_NEAR(std::fabs(flapAngle()), std::fabs(row.angle), 0.02);
        EXPECT_NEAR(flip->bottomFlatShadow()->presentationLayer()->opacity(), row.shade, 0.01);
    }
    saveStrip(frames, "tile-flip");
    // Lying on the old bottom half, the flap shows the new bottom half.
    const QRgb covered = frames.front().pixel(250, 260);
    EXPECT_GT(qGreen(covered), 2 * qRed(covered));
    // Starting from 0.75, a whole further duration runs well past the end, so a repeated report
    // would be counted too.
    run(duration);
    EXPECT_EQ(owner->stops, 1);
    EXPECT_EQ(flip->retainedViewCount(), 0u);
    EXPECT_FALSE(flip->layer()->superlayer());
}

} // namespace
