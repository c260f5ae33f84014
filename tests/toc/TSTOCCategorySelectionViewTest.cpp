/*
 * Checks a bar with two category buttons: which one is selected, where the marker lies and what
 * the delegate is told. The single test lays the view out, taps the second button twice, and runs
 * the clock between the taps so that the marker's move has ended before its frame is read.
 */
#include "toc/TSTOCCategorySelectionView.h"

#include "foundation/TSPreferences.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "ui/TSButton.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// Keeps the reported categories in the order they arrive, so a repeated tap shows up as an entry
// of its own.
class RecordingOwner : public TSTOCCategorySelectionViewDelegate {
public:
    void didPickCategory(TSTOCCategorySelectionView&, std::uint32_t category) override
    {
        picked.push_back(category);
    }
    std::vector<std::uint32_t> picked;
};

class TSTOCCategorySelectionViewTest : public testsupport::FrameClockTest {
protected:
    void TearDown() override
    {
        // Runs out any animation still pending before the shared user and application are reset.
        platform::Transaction::flush();
        advance(1);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
};

} // namespace

TEST_F(TSTOCCategorySelectionViewTest, BarFollowsTheChosenButtonAndEveryTapIsReported)
{
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    auto owner = std::make_shared<RecordingOwner>();
    auto view = std::make_shared<TSTOCCategorySelectionView>(platform::Rect(0, 0, 320, 44));
    view->setDelegate(owner);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    const auto& following = view->followingButton();
    const auto& contributing = view->contributingButton();
    ASSERT_TRUE(following && contributing);
    EXPECT_TRUE(following->isSelected());
    EXPECT_NEAR(following->frame().midX(), 80, 0.5f); // centred in the left half
    EXPECT_NEAR(contributing->frame().midX(), 240, 0.5f);
    // Reads the frame anew at each call, so the same helper serves before and after the marker has
    // moved.
    const auto bar = [&] { return view->selectedCategoryView()->frame(); };
    // The marker takes its left edge and width from the selected button. At y 40 with a height of
    // 4 it ends flush with the 44-point view.
    EXPECT_EQ(bar(), platform::Rect(following->frame().minX(), 40, following->frame().width(), 4));

    contributing->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The selection has its new value at the end of the animation; without the flush and the 0.3
    // seconds the marker could be read before it has arrived.
    platform::Transaction::flush();
    advance(0.3);
    EXPECT_TRUE(contributing->isSelected());
    EXPECT_FALSE(following->isSelected());
    EXPECT_EQ(bar(), platform::Rect(contributing->frame().minX(), 40, contributing->frame().width(), 4));

    // The button is already selected, so nothing changes on screen, but the tap is reported all
    // the same. That gives two entries, both with category 1.
    contributing->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(owner->picked, (std::vector<std::uint32_t> { 1, 1 }));
    // The divider is inset by 10 points at either end: 320 less 20 leaves 300.
    EXPECT_EQ(view->topDividerView()->frame().minX(), 10);
    EXPECT_EQ(view->topDividerView()->frame().width(), 300);
}
