// The text composers: none can send here; the recording one answers what the test says.
#include "platform/device/LocalMessageComposer.h"
#include "platform/device/RecordingMessageComposer.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MessageComposer, LocalCannotSendAndFails)
{
    // Drops any composer set earlier in the process, so that the default one is returned below.
    MessageComposer::setShared(nullptr);
    auto composer = MessageComposer::shared();
    EXPECT_NE(std::dynamic_pointer_cast<LocalMessageComposer>(composer), nullptr);
    EXPECT_FALSE(composer->canSendText());
    std::vector<MessageComposeResult> results;
    composer->compose({ {}, QStringLiteral("hi") }, [&](MessageComposeResult r) { results.push_back(r); });
    // Even a certain failure is not reported from inside compose; it needs the event loop.
    EXPECT_TRUE(results.empty());
    testsupport::pumpEvents();
    // Comparing the whole list checks both the result and that it was delivered exactly once.
    EXPECT_EQ(results, std::vector<MessageComposeResult>({ MessageComposeResult::Failed }));
}

TEST(MessageComposer, RecordingKeepsMessagesAndAnswers)
{
    RecordingMessageComposer composer;
    // This only changes what canSendText answers. The compose below is still recorded and still
    // ends with the result set for it, so callers must ask first.
    composer.setCanSendText(false);
    EXPECT_FALSE(composer.canSendText());
    composer.setNextResult(MessageComposeResult::Cancelled);
    std::vector<MessageComposeResult> results;
    composer.compose({ { QStringLiteral("+1555") }, QStringLiteral("look") },
        [&](MessageComposeResult r) { results.push_back(r); });
    testsupport::pumpEvents();
    EXPECT_EQ(results, std::vector<MessageComposeResult>({ MessageComposeResult::Cancelled }));
    ASSERT_EQ(composer.messages().size(), 1u);
    EXPECT_EQ(composer.messages()[0].body, "look");
}

} // namespace
