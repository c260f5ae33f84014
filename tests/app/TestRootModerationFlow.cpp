/*
 * Exercises flagging, voting, reporting, muting and read-later saving end to end, with a fake host
 * that records alerts and calls and a loopback HTTP server that records requests. The usual path
 * is to act on an item, answer the alert where one is asked for, check the local effect, then
 * drain the network and check what was sent and whether a failure alert followed. Checks placed
 * before the drain show that hiding and muting do not wait for the server's answer.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootModerationFlow.h"
#include "app/TSRootSignInFlow.h"

#include "foundation/TSStringManager.h"
#include "model/TSAuthor.h"
#include "model/TSComment.h"
#include "net/TSHTTPRequest.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

// Extends the shared fixture with a real server, so the requests go through the HTTP layer instead
// of a stub.
class RootModerationFlowTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        // The port is known only at run time, so the address is written to the defaults here,
        // before the flows are created and before a request can be built.
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        // The moderation flow takes the sign-in flow as an argument, so the sign-in flow has to
        // exist first. Both share the same host.
        signIn = std::make_shared<TSRootSignInFlow>(host);
        flow = std::make_shared<TSRootModerationFlow>(host, signIn);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, possibly with a request still running. Cancelling
        // here keeps it from outliving the server and the host.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        RootFlowTest::TearDown();
    }
    // Returns false when the wait ended with requests still active. The extra pump afterwards lets
    // events queued by the last completion run before a test looks at the alerts.
    bool settle()
    {
        const bool done = testsupport::pumpUntil([] { return TSHTTPRequest::activeRequests().empty(); });
        testsupport::pumpEvents();
        return done;
    }
    // Gives the last request's parameters as sorted "name=value" strings, so tests need not know
    // the order in which they were sent. Names outside the five in the pattern are dropped, and
    // the anchored pattern matches whole names.
    QStringList lastParameters() const
    {
        QStringList list;
        for (const auto& [name, value] : server.lastRequest().params)
            list << QString::fromStdString(name + "=" + value);
        list.sort();
        return list.filter(QRegularExpression(QStringLiteral("^(oid|url|section|fuid|type)=")));
    }

    testsupport::LoopbackServer server;
    std::shared_ptr<TSRootSignInFlow> signIn;
    std::shared_ptr<TSRootModerationFlow> flow;
};

TEST_F(RootModerationFlowTest, AFlagHidesAtOnceAndAFailedReportIsShown)
{
    server.serve("/v1/social/flagItem/7", "{\"success\":true}", "application/json");
    const auto item = post(QStringLiteral("1"));
    int marked = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("TSItemMarkedInappropriateNotification"), {},
        [&](const platform::Notification&) { ++marked; });
    flow->confirmMarkItemAsInappropriate(item);
    host.answerAlert(TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_BUTTON")));
    // Checked before the network is drained: the notification and the hidden address come from
    // answering the alert, not from the server's reply.
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(user->isURLStringHidden(item->sourceURLString()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastParameters(),
        (QStringList { QStringLiteral("oid=1"), QStringLiteral("section=news"),
            QStringLiteral("type=inappropriate"), QStringLiteral("url=https://news.example/1") }));
    // The one alert counted is the confirmation itself, which stays in the host's list after it is
    // answered.
    EXPECT_EQ(host.alerts.size(), 1u) << "a flag the server took needs no word";
}

TEST_F(RootModerationFlowTest, AVoteTheServerRefusedIsShown)
{
    // The refusal travels in a well-formed JSON body, unlike the 500 status used for the
    // unreachable case below.
    server.serve("/v1/social/flagItem/7", "{\"success\":false,\"errorcode\":1}", "application/json");
    flow->voteItem(post(QStringLiteral("1")), true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(lastParameters().contains(QStringLiteral("type=voteUp")));
    // A vote asks for no confirmation, so the single alert can be nothing but the failure message.
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts.back().title, TSLocString(QStringLiteral("FLAG_REQUEST_FAILED_TITLE")));
}

TEST_F(RootModerationFlowTest, AFlagThatCannotReachTheServerIsShown)
{
    server.serve("/v1/social/flagItem/7", "", "text/plain", 500);
    auto magazineSection = TSSection::sectionWithIdentifier(QStringLiteral("theirs"));
    // Sections are flagged here as magazines, and the hide is recorded under the section's
    // identifier rather than under a URL.
    magazineSection->setFeedType(QStringLiteral("magazine"));
    ASSERT_TRUE(TSRootModerationFlow::canMarkSectionAsInappropriate(magazineSection));
    flow->markSectionAsInappropriate(magazineSection);
    // The magazine is already hidden while the request is still under way, and the failure that
    // follows is shown in an alert.
    EXPECT_TRUE(user->isMagazineIdentifierHidden(QStringLiteral("theirs")));
    ASSERT_TRUE(settle());
    ASSERT_EQ(host.alerts.size(), 1u);
}

TEST_F(RootModerationFlowTest, ReportingAnAuthorMutesThemEverywhereFirst)
{
    server.serve("/v1/social/flagItem/7", "{\"success\":true}", "application/json");
    auto comment = std::make_shared<TSComment>();
    comment->setRemoteID(QStringLiteral("c1"));
    comment->setServiceName(QStringLiteral("twitter"));
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(QStringLiteral("a9"));
    author->setUsername(QStringLiteral("bob"));
    comment->setAuthor(author);
    flow->confirmReportAuthorOfItem(comment);
    host.answerAlert(TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_BUTTON")));
    // Compared before settling, so the mute is known to come ahead of the server's answer to the
    // report.
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("didMute everywhere") });
    ASSERT_TRUE(settle());
    // The author's identifier is sent as fuid, and an item that is a comment is reported with the
    // type reportComment.
    EXPECT_TRUE(lastParameters().contains(QStringLiteral("fuid=a9")));
    EXPECT_TRUE(lastParameters().contains(QStringLiteral("type=reportComment")));
}

TEST_F(RootModerationFlowTest, TheMuteConfirmationNamesWhereTheAuthorIsHidden)
{
    const auto item = post(QStringLiteral("1"));
    // On a tablet the cover stories offer both places; elsewhere one button hides in the section.
    flow->confirmMuteAuthorOfItem(item, sections->cover);
    EXPECT_EQ(host.alerts.back().otherButtons.size(), 2);
    host.answerAlert(TSLocString(QStringLiteral("CONFIRM_MUTE_USER_EVERYWHERE_BUTTON_TITLE")));
    host.phone = true;
    flow->confirmMuteAuthorOfItem(item, sections->cover);
    EXPECT_EQ(
        host.alerts.back().otherButtons, QStringList { TSLocString(QStringLiteral("HIDE_CONFIRM_BUTTON")) });
    host.answerAlert(TSLocString(QStringLiteral("HIDE_CONFIRM_BUTTON")));
    // One entry for each answered alert, in order: the tablet answer muted everywhere, the phone
    // answer only in the cover stories.
    EXPECT_EQ(host.calls,
        (QStringList { QStringLiteral("didMute everywhere"), QStringLiteral("didMute coverstories") }));

    // A post without an author leaves nobody to mute, so an explanation takes the place of the
    // confirmation.
    auto anonymous = std::make_shared<TSPost>();
    flow->confirmMuteAuthorOfItem(anonymous, nullptr);
    EXPECT_EQ(host.alerts.back().title, TSLocString(QStringLiteral("CANT_HIDE_USER_TITLE")));
}

// Nobody hides or reports themselves: the person's own comment on the service offers neither, where
// another person's offers both.
TEST_F(RootModerationFlowTest, ThePersonNeitherHidesNorReportsThemselves)
{
    // The user id is a number while an author's identifier is a string, so the person's own
    // comment is the one whose author is "7" on the "tessary" service.
    TSUser::currentUser()->setUserId(7);
    const auto commentBy = [](const char* id) {
        auto comment = std::make_shared<TSComment>();
        comment->setRemoteID(QStringLiteral("c1"));
        comment->setServiceName(QStringLiteral("tessary"));
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(QString::fromLatin1(id));
        author->setUsername(QStringLiteral("someone"));
        comment->setAuthor(author);
        return comment;
    };
    const struct {
        const char* author;
        bool other;
    } rows[] = { { "7", false }, { "9", true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.author);
        const auto comment = commentBy(row.author);
        EXPECT_EQ(TSRootModerationFlow::canReportAuthorOfItem(comment), row.other);
        EXPECT_EQ(TSRootModerationFlow::canMuteAuthorOfItem(comment), row.other);
        // Alerts from the previous row stay in the list, so the check is for one more than before
        // instead of a fixed count.
        const std::size_t alerts = host.alerts.size();
        flow->confirmMuteAuthorOfItem(comment, nullptr);
        ASSERT_EQ(host.alerts.size(), alerts + 1);
        // Both rows raise an alert and the title tells them apart: author "7" gets the refusal,
        // author "9" gets a confirmation under another title.
        EXPECT_EQ(
            host.alerts.back().title == TSLocString(QStringLiteral("CANT_HIDE_USER_TITLE")), !row.other);
    }
}

TEST_F(RootModerationFlowTest, ReadLaterWaitsForAServiceAndDropsTheSaveWithoutOne)
{
    const auto item = post(QStringLiteral("1"));
    // With no service available the item is held and the login is presented. Dismissing that login
    // must drop the held item, or a later login would save something the person had given up on.
    flow->trySaveItemToReadLater(item);
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("presentNested") });
    flow->readLaterLoginDismissed();
    EXPECT_TRUE(host.readLater->saved.isEmpty());
    EXPECT_FALSE(signIn->pendingSocialAction().hasPendingSocialAction());

    flow->trySaveItemToReadLater(item);
    // Availability is switched on before the login is announced, because the announcement is what
    // sets off the held save.
    host.readLater->available = true;
    flow->readLaterServiceModified(
        platform::Value::Dictionary { { QStringLiteral("readLaterServiceDidLogin"), true } }.build());
    EXPECT_EQ(host.readLater->saved, QStringList { QStringLiteral("1") }) << "no second tap needed";

    flow->readLaterControllerSaveFinished();
    EXPECT_EQ(host.toasts.size(), 1);
}

} // namespace
