// The engine over coloured pages on the virtual clock: tap-driven turns, their timing and what
// they look like mid-turn.
#include "FlipFixture.h"

using namespace platform;
using namespace flipsupport;

namespace {

class FlipViewControllerTest : public FlipTest {
};

TEST_F(FlipViewControllerTest, AForwardTurnRunsItsKeyframesAndEndsWithTheNextPageLive)
{
    show({ 0, 1, 2, 3 });
    ASSERT_TRUE(flip->activeView());
    run(1.0);
    std::vector<QImage> frames { render() };
    flip->flipToNextView();
    EXPECT_EQ(flip->selectedIndex(), 1);
    EXPECT_EQ(flip->inflightLayerCount(), 1u);
    for (int i = 1; i <= 6; ++i) {
        run(0.05);
        frames.push_back(render());
    }
    run(0.3);
    EXPECT_EQ(flip->inflightLayerCount(), 0u);
    EXPECT_EQ(pages->log, QStringList({ "didFlip 0→1", "rest 1" }));

    EXPECT_EQ(flip->activeView(), flip->cachedDataSourceViewAtIndex(1));
    frames.push_back(render());
    saveStrip(frames, "forward-turn");
}

} // namespace
