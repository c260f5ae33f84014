/*
 * Exercises the stack of frames behind the back button: push, pop, lookup by section, reset, the
 * size limit and trimming on a memory warning. Two small helpers build the frames, each with a
 * section and a single page. Besides the stack the controller keeps a page index for navigation
 * within a section, and the tests follow how pushing and popping clear it.
 */
#include "app/TSHistoryController.h"

#include "model/TSSection.h"
#include "platform/base/NotificationCenter.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

namespace {

using Frame = TSHistoryController::Frame;

std::shared_ptr<TSSection> section(const QString& identifier)
{
    return TSModelObject::createWithDictionary<TSSection>(
        platform::Value::Dictionary { { QStringLiteral("remoteid"), platform::Value(identifier) } }.build());
}

Frame frame(const QString& identifier)
{
    auto f = std::make_shared<TSHistoryControllerStackFrame>();
    f->setSection(section(identifier));
    // The page is a bare object, because the tests ask only whether a frame still has pages and
    // not what is in them.
    f->setSectionPages({ std::make_shared<platform::Object>() });
    return f;
}

TEST(HistoryController, StartsEmptyAndPushClearsTheWithinSectionIndex)
{
    TSHistoryController history;
    EXPECT_FALSE(history.backButtonStackFrame());
    EXPECT_FALSE(history.backButtonSection());
    EXPECT_FALSE(history.didMultiFlipWithinSection());
    // A set index turns didMultiFlipWithinSection on, and the push that follows must turn it off
    // again.
    history.setPageIndexForWithinSectionNavigation(7);
    EXPECT_TRUE(history.didMultiFlipWithinSection());
    history.pushBackButtonStackFrame(frame("a"));
    EXPECT_FALSE(history.didMultiFlipWithinSection());
    EXPECT_EQ(history.backButtonSection()->identifier(), "a");
}

TEST(HistoryController, NilPushAndEmptyPopAreAssertionsThatChangeNothingElse)
{
    TSHistoryController history;
    {
        // One assertion is for the nil push and one for the pop of an empty stack.
        testsupport::ExpectAssertions expect(2);
        history.pushBackButtonStackFrame(nullptr);
        // Set between the two failing calls: the check for kNotFound below shows that the pop
        // clears the index even when there is no frame to take off.
        history.setPageIndexForWithinSectionNavigation(3);
        history.popBackButtonSection();
    }
    EXPECT_TRUE(history.backButtonStackFrames().empty());
    EXPECT_EQ(history.pageIndexForWithinSectionNavigation(), TSHistoryController::kNotFound);
}

TEST(HistoryController, LooksUpTheOldestFrameOfASection)
{
    TSHistoryController history;
    const Frame older = frame("a");
    history.pushBackButtonStackFrame(older);
    history.pushBackButtonStackFrame(frame("b"));
    history.pushBackButtonStackFrame(frame("a"));
    // With a, b, a on the stack the frame pushed first is found, not the one nearest the top.
    EXPECT_EQ(history.backButtonStackFrameForSection(section("a")), older);
    EXPECT_FALSE(history.backButtonStackFrameForSection(section("zzz")));
    ASSERT_EQ(history.backButtonStackSections().size(), 3u);
    // The pop takes the newer a off the top, which leaves b as the next place to go back to.
    history.popBackButtonSection();
    EXPECT_EQ(history.backButtonSection()->identifier(), "b");
}

TEST(HistoryController, ResetNotifiesWhileTheStackIsStillFull)
{
    auto history = std::make_shared<TSHistoryController>();
    history->pushBackButtonStackFrame(frame("a"));
    // The stack cannot have 99 frames here, so the check below also fails if the observer is not
    // called at all.
    std::size_t seen = 99;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSHistoryControllerWillResetBackButtonStackNotification, history.get(),
        [&](const platform::Notification&) { seen = history->backButtonStackFrames().size(); });
    history->resetBackButtonStack();
    EXPECT_EQ(seen, 1u);
    EXPECT_TRUE(history->backButtonStackFrames().empty());
}

TEST(HistoryController, IsBoundedAndDropsOldPagesOnAMemoryWarning)
{
    TSHistoryController history;
    // Five more frames than fit: 0 to 4 fall off the front, and the one named 5 becomes the
    // oldest.
    for (std::size_t i = 0; i < TSHistoryController::kMaximumFrames + 5; ++i)
        history.pushBackButtonStackFrame(frame(QString::number(i)));
    const auto frames = history.backButtonStackFrames();
    ASSERT_EQ(frames.size(), TSHistoryController::kMaximumFrames);
    EXPECT_EQ(frames.front()->section()->identifier(), "5"); // the oldest went first

    history.trimForMemoryWarning();
    const auto trimmed = history.backButtonStackFrames();
    ASSERT_EQ(trimmed.size(), TSHistoryController::kMaximumFrames); // the places stay
    EXPECT_TRUE(trimmed.front()->sectionPages().empty());
    EXPECT_FALSE(trimmed.back()->sectionPages().empty());
    // This index is the oldest frame that may keep its pages. If the limit is 3 and there are 10
    // frames, it is frame 7, and 7, 8 and 9 keep theirs.
    EXPECT_FALSE(
        trimmed[trimmed.size() - TSHistoryController::kFramesKeptOnMemoryWarning]->sectionPages().empty());
}

} // namespace
