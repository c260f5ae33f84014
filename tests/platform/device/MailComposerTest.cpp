// The mail composers: the local one keeps drafts in its outbox when mail can be sent, the recording
// one answers what the test says; both end each composition once, later.
#include "platform/device/LocalMailComposer.h"
#include "platform/device/RecordingMailComposer.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

using namespace platform;

namespace {

// What a completion reported. The result starts as Cancelled, which no test here expects, so a
// completion that never ran cannot pass for the right answer.
struct Outcome {
    int calls = 0;
    MailComposeResult result = MailComposeResult::Cancelled;
    ErrorPtr error;
};

// The returned completion writes through a reference, so the Outcome must live until the event
// loop has delivered the answer. Counting the calls shows a completion that runs twice.
MailComposer::Completion recordInto(Outcome& outcome)
{
    return [&outcome](MailComposeResult result, ErrorPtr error) {
        ++outcome.calls;
        outcome.result = result;
        outcome.error = error;
    };
}

// A message made of awkward parts: a blank second recipient, a subject with a non-ASCII letter and
// a line break, an HTML body and a binary attachment.
MailMessage sample()
{
    MailMessage message;
    message.toRecipients = { QStringLiteral("a@example.com"), QStringLiteral(" ") };
    message.subject = QStringLiteral("Über\r\nBcc: evil@example.com");
    message.body = QStringLiteral("<b>hello</b>");
    message.bodyIsHTML = true;
    message.attachments.push_back(
        { QByteArray("\x89PNG", 4), QStringLiteral("image/png"), QStringLiteral("a.png") });
    return message;
}

TEST(LocalMailComposer, RefusesWithoutAnAccount)
{
    QTemporaryDir dir;
    LocalMailComposer composer(dir.path());
    EXPECT_FALSE(composer.canSendMail());
    Outcome outcome;
    composer.compose(sample(), recordInto(outcome));
    EXPECT_EQ(outcome.calls, 0) << "never from inside the call";
    // The answer arrives through the event loop, so the loop must be run before the outcome is
    // read.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.result, MailComposeResult::Failed);
    ASSERT_NE(outcome.error, nullptr);
    // Here the outbox is the temporary folder itself, so a refused message would show up as a file
    // in it.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(LocalMailComposer, KeepsADraftInTheOutbox)
{
    QTemporaryDir dir;
    // This subfolder does not exist yet; the composer has to create it to store the draft.
    LocalMailComposer composer(dir.path() + QStringLiteral("/Outbox"));
    // Without this the composition would end as Failed, as in the test above.
    composer.setCanSendMail(true);
    Outcome outcome;
    composer.compose(sample(), recordInto(outcome));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return outcome.calls > 0; }));
    // The answer is Saved and not Sent, because the message is only written to the outbox.
    EXPECT_EQ(outcome.result, MailComposeResult::Saved);
    EXPECT_EQ(outcome.error, nullptr);
    const QStringList files
        = QDir(composer.outboxFolder()).entryList({ QStringLiteral("*.eml") }, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(composer.outboxFolder() + QLatin1Char('/') + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The line must end right after the one real address, so the blank entry leaves no trailing
    // comma either.
    EXPECT_TRUE(text.contains("To: a@example.com\r\n")) << "blank addresses are dropped";
    // A line break in the subject cannot add a header: the subject is one encoded word.
    EXPECT_FALSE(text.contains("\r\nBcc: evil"));
    EXPECT_TRUE(text.contains("Subject: =?UTF-8?B?"));
    EXPECT_TRUE(text.contains("Content-Type: text/html; charset=UTF-8"));
    EXPECT_TRUE(text.contains("filename=\"a.png\""));
    // The attachment is stored as base64: the four bytes 89 50 4E 47 become iVBORw==.
    EXPECT_TRUE(text.contains(QByteArray("\x89PNG", 4).toBase64()));
}

TEST(RecordingMailComposer, RecordsAndAnswersAsTold)
{
    auto composer = std::make_shared<RecordingMailComposer>();
    // The shared composer is global to the process, so it is cleared at the end or later tests
    // would get this one.
    MailComposer::setShared(composer);
    EXPECT_EQ(MailComposer::shared(), composer);
    EXPECT_TRUE(MailComposer::shared()->canSendMail());
    Outcome sent;
    MailComposer::shared()->compose(sample(), recordInto(sent));
    // Set after the first compose but before events are pumped; the first message must still end
    // as Sent, and only the second as Failed.
    composer->setNextResult(MailComposeResult::Failed);
    Outcome failed;
    MailComposer::shared()->compose(MailMessage(), recordInto(failed));
    testsupport::pumpEvents();
    EXPECT_EQ(sent.calls, 1);
    EXPECT_EQ(sent.result, MailComposeResult::Sent);
    EXPECT_EQ(failed.result, MailComposeResult::Failed);
    // A Failed result comes with an error even when the test supplied none.
    EXPECT_NE(failed.error, nullptr);
    ASSERT_EQ(composer->messages().size(), 2u);
    EXPECT_EQ(composer->messages()[0].body, "<b>hello</b>");
    MailComposer::setShared(nullptr);
    // After the shared composer is cleared, the next request for it yields the local one.
    EXPECT_NE(std::dynamic_pointer_cast<LocalMailComposer>(MailComposer::shared()), nullptr);
}

} // namespace
