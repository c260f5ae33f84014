/*
 * Checks the social flow against a host that records its alerts, sheets, toasts and social calls.
 * A test taps a button or calls a flow method for an item, then reads what the host recorded.
 * Nothing answers a request by itself, so a test plays the server by passing a hand-made request
 * to socialRequestFinished or socialRequestFailed. The sign-in flow is shared between the test and
 * the social flow, and so an action that waits for an account can be read by name, replayed or
 * cleared from the test.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootModerationFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSRootSocialFlow.h"

#include "foundation/TSStringManager.h"
#include "ui/TSButton.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialRequest.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class RootSocialFlowTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        // The order follows the constructors: moderation takes the sign-in flow and the social
        // flow takes all three others, so each has to exist before it is handed on.
        signIn = std::make_shared<TSRootSignInFlow>(host);
        moderation = std::make_shared<TSRootModerationFlow>(host, signIn);
        readMarks = std::make_shared<TSRootReadMarksFlow>(host);
        flow = std::make_shared<TSRootSocialFlow>(host, signIn, moderation, readMarks);
        // The service belongs to the default manager, not to the fixture. The like toast is
        // expected to show this title with "(1s)" after it.
        twitter()->setPastTenseLikeAlertTitleKey(QStringLiteral("Liked on Twitter"));
    }
    static std::shared_ptr<TSService> twitter()
    {
        return TSServiceManager::defaultManager()->service(QStringLiteral("twitter"));
    }
    // The item travels as the button's context, which is where the flow is expected to find what
    // was tapped.
    static std::shared_ptr<TSButton> buttonFor(const std::shared_ptr<TSItem>& item)
    {
        auto button = std::make_shared<TSButton>(platform::Rect(10, 10, 44, 44));
        button->setContext(item);
        return button;
    }
    // Builds the request that an answer would arrive with, naming the item both as the acted-on
    // item and as the target. A null context is left unset instead of being wrapped, because the
    // spinner test depends on the difference between a request with a context and one without.
    static std::shared_ptr<TSSocialRequest> answered(TSSocialRequestType type,
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<platform::Object>& context)
    {
        auto request = std::make_shared<TSSocialRequest>();
        request->setRequestType(type);
        request->setSocialActionItem(item);
        request->setTargetItem(item);
        if (context)
            request->setContext(platform::Value(context));
        return request;
    }

    std::shared_ptr<TSRootSignInFlow> signIn;
    std::shared_ptr<TSRootModerationFlow> moderation;
    std::shared_ptr<TSRootReadMarksFlow> readMarks;
    std::shared_ptr<TSRootSocialFlow> flow;
};

TEST_F(RootSocialFlowTest, ALikeToastWaitsForTheServersAnswer)
{
    // An item made without a service name has an account in this fixture, as the like goes
    // straight out; the tests that need a missing account name facebook instead.
    const auto item = post(QStringLiteral("1"));
    flow->likeButtonTapped(buttonFor(item), true);
    EXPECT_EQ(host.social->calls, QStringList { QStringLiteral("like 1") });
    EXPECT_TRUE(host.toasts.isEmpty()) << "nothing is confirmed before the server answers";

    flow->socialRequestFinished(answered(TSSocialRequestTypeLike, item, nullptr));
    EXPECT_EQ(host.toasts, QStringList { QStringLiteral("Liked on Twitter (1s)") });

    // A failed like and a like without feedback show no toast.
    const auto other = post(QStringLiteral("2"));
    flow->likeButtonTapped(buttonFor(other), true);
    // The failure has to use up the wish for feedback. The finished answer for the same item right
    // after it would otherwise raise a second toast.
    flow->socialRequestFailed(
        answered(TSSocialRequestTypeLike, other, nullptr), platform::Error::create(QStringLiteral("x"), 1));
    flow->socialRequestFinished(answered(TSSocialRequestTypeLike, other, nullptr));
    flow->likeButtonTapped(buttonFor(other), false);
    flow->socialRequestFinished(answered(TSSocialRequestTypeLike, other, nullptr));
    // The one toast left is that of the first like; neither of the two later finished answers
    // added any.
    EXPECT_EQ(host.toasts.size(), 1);
}

TEST_F(RootSocialFlowTest, ALikeWithoutAccountReplaysWithItsFeedbackFlagAfterSignIn)
{
    const auto item = post(QStringLiteral("1"), QStringLiteral("facebook"));
    flow->likeButtonTapped(buttonFor(item), false);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_TRUE(host.social->calls.isEmpty());
    // The pending name spells out both arguments, since the feedback flag has to survive the wait
    // for the sign-in along with the item.
    EXPECT_EQ(signIn->pendingSocialAction().name(), QStringLiteral("likeButtonTapped:showUserFeedback:"));

    // The account has to be there before the replay, so that the repeated like gets through to the
    // social call.
    user->tryAddAccount(account(QStringLiteral("facebook"), QStringLiteral("9")));
    signIn->pendingSocialAction().tryPerformPendingSocialAction();
    EXPECT_EQ(host.social->calls, QStringList { QStringLiteral("like 1") });
    flow->socialRequestFinished(answered(TSSocialRequestTypeLike, item, nullptr));
    EXPECT_TRUE(host.toasts.isEmpty()) << "a like started without feedback stays without it";
}

TEST_F(RootSocialFlowTest, ShareNeedsAnAccountOnAServiceThatShares)
{
    const auto item = post(QStringLiteral("1"));
    // An account alone is not enough: when its service cannot share, the tap ends in the same
    // prompt and pending action as a missing account.
    twitter()->setCanShare(false);
    flow->shareButtonTapped(buttonFor(item));
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(signIn->pendingSocialAction().name(), QStringLiteral("shareButtonTapped:"));
    EXPECT_TRUE(host.sheets.empty());

    twitter()->setCanShare(true);
    // Drops what the first half left waiting, so the second tap starts with nothing pending.
    signIn->pendingSocialAction().clearPendingSocialAction();
    host.item = item;
    flow->shareButtonTapped(nullptr); // falls back to the selected item
    ASSERT_EQ(host.sheets.size(), 1u);
}

TEST_F(RootSocialFlowTest, UnlikingWhatCannotBeUnlikedShowsTheErrorAndSendsNothing)
{
    const auto item = post(QStringLiteral("1"));
    flow->unlikeButtonTapped(buttonFor(item));
    // The refusal is recorded in the same list as the sent calls, so this exact match also proves
    // that no unlike went out.
    EXPECT_EQ(host.social->calls, QStringList { QStringLiteral("errorAlert 2 1104") });

    item->setCanUnlike(true);
    flow->unlikeButtonTapped(buttonFor(item));
    EXPECT_EQ(host.social->calls.last(), QStringLiteral("unlike 1"));

    const auto elsewhere = post(QStringLiteral("2"), QStringLiteral("facebook"));
    // Without this the tap would stop at the error above and never get as far as the missing
    // account.
    elsewhere->setCanUnlike(true);
    flow->unlikeButtonTapped(buttonFor(elsewhere));
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(signIn->pendingSocialAction().name(), QStringLiteral("unlikeButtonTapped:"));
}

TEST_F(RootSocialFlowTest, FollowAsksFirstOrAfterSignInFollowsWithoutAsking)
{
    const auto item = post(QStringLiteral("1"));
    flow->followButtonTapped(buttonFor(item));
    ASSERT_EQ(host.alerts.size(), 1u);
    host.cancelAlert();
    EXPECT_TRUE(host.social->calls.isEmpty());
    // Cancelling leaves nothing behind, so the same question can be asked again, this time without
    // a button.
    flow->tryFollowAuthorOfItem(item);
    host.answerAlert(host.alerts.back().otherButtons.first());
    EXPECT_EQ(host.social->calls, QStringList { QStringLiteral("follow 1") });

    const auto elsewhere = post(QStringLiteral("2"), QStringLiteral("facebook"));
    flow->tryFollowAuthorOfItem(elsewhere);
    EXPECT_EQ(signIn->pendingSocialAction().name(), QStringLiteral("followAuthorOfItemConfirmed:"));
    // No account is added and no alert is answered before this replay: the confirmed variant is
    // expected to send the follow at once.
    signIn->pendingSocialAction().tryPerformPendingSocialAction();
    EXPECT_EQ(host.social->calls.last(), QStringLiteral("follow 2"));
}

TEST_F(RootSocialFlowTest, TheFollowAlertAndToastNameAnAuthorKnownOnlyByDisplayName)
{
    // The format applies to user names in the alert: "ann" becomes "@ann". A display name is shown
    // as it is, and the toast is checked for the bare name.
    twitter()->setProfilePopOverUserNameFormat(QStringLiteral("@%@"));
    const struct {
        const char* name;
        QString username;
        QString displayName;
        QString shownInAlert;
        QString shownInToast;
    } rows[] = {
        { "username", QStringLiteral("ann"), QStringLiteral("Ann Lee"), QStringLiteral("@ann"),
            QStringLiteral("ann") },
        { "display name only", QString(), QStringLiteral("Ann Lee"), QStringLiteral("Ann Lee"),
            QStringLiteral("Ann Lee") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The host keeps its lists between rows, and the size checks below expect one entry per
        // row.
        host.alerts.clear();
        host.toasts.clear();
        const auto item = post(QStringLiteral("1"));
        item->author()->setUsername(row.username);
        item->author()->setDisplayName(row.displayName);
        flow->tryFollowAuthorOfItem(item);
        ASSERT_EQ(host.alerts.size(), 1u);
        EXPECT_TRUE(
            host.alerts.back().message.startsWith(QStringLiteral("Follow %1 as ").arg(row.shownInAlert)))
            << host.alerts.back().message.toStdString();
        // The toast follows from the answered request alone, so cancelling the question first does
        // not prevent it.
        host.cancelAlert();
        flow->socialRequestFinished(answered(TSSocialRequestTypeFollow, item, nullptr));
        ASSERT_EQ(host.toasts.size(), 1);
        EXPECT_TRUE(host.toasts.first().contains(row.shownInToast)) << host.toasts.first().toStdString();
    }
}

TEST_F(RootSocialFlowTest, FinishedRequestsToastAndStopTheirSpinner)
{
    const auto item = post(QStringLiteral("1"));
    twitter()->setPastTenseShareAlertTitleKey(QStringLiteral("Shared"));
    QList<std::int64_t> stopped;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        TSStopSpinnerNotification, {}, [&](const platform::Notification& note) {
            stopped << note.userInfo().value(QStringLiteral("socialRequestType")).toInt64();
        });

    // The share carries the item as its context and the follow carries none. Both toast, but the
    // single value collected is the share's request type.
    flow->socialRequestFinished(answered(TSSocialRequestTypeShare, item, item));
    flow->socialRequestFinished(answered(TSSocialRequestTypeFollow, item, nullptr));
    EXPECT_EQ(host.toasts.first(), QStringLiteral("Shared (1s)"));
    EXPECT_EQ(host.toasts.size(), 2);
    EXPECT_EQ(stopped, QList<std::int64_t> { 5 }) << "only a request with a context ends a spinner";
}

TEST_F(RootSocialFlowTest, TheFlipRedirectOpensItsURLOnceAfterAQuarterSecond)
{
    opener->setOpenableSchemes({ QStringLiteral("caller") });
    flow->setCallbackURLs(
        platform::URL(QStringLiteral("caller://ok")), platform::URL(QStringLiteral("caller://cancel")));
    flow->tryCallbackRedirectForFlipWithSuccess(false);
    // At 0.2 seconds nothing may have opened; the next step brings the total to 0.3, past the
    // quarter second.
    advance(0.2);
    EXPECT_TRUE(opener->requested().empty());
    advance(0.1);
    ASSERT_EQ(opener->requested().size(), 1u);
    EXPECT_EQ(opener->requested()[0].absoluteString(), QStringLiteral("caller://cancel"));
    flow->tryCallbackRedirectForFlipWithSuccess(true);
    advance(1);
    EXPECT_EQ(opener->requested().size(), 1u) << "the success URL was forgotten with the cancel";
}

TEST_F(RootSocialFlowTest, ACommentWithoutAccountOnlyPrompts)
{
    // Unlike a like or a share, a comment is not kept for a replay after the sign-in, so its text
    // would have to be posted again.
    flow->postComment(QStringLiteral("hi"), post(QStringLiteral("1"), QStringLiteral("facebook")), {});
    EXPECT_EQ(host.alerts.size(), 1u);
    EXPECT_FALSE(signIn->pendingSocialAction().hasPendingSocialAction());
    flow->postComment(QStringLiteral("hi"), post(QStringLiteral("2")), {});
    EXPECT_EQ(host.social->calls, QStringList { QStringLiteral("comment 2 hi") });
}

TEST_F(RootSocialFlowTest, TheAuthorSheetListsTheAllowedActionsWithReportDestructive)
{
    const auto item = post(QStringLiteral("1"));
    flow->humanoidButtonTapped(buttonFor(item), {});
    ASSERT_EQ(host.sheets.size(), 1u);
    EXPECT_EQ(host.sheets[0]->numberOfButtons(), 1) << "only the cancel button";

    flow->humanoidButtonTapped(buttonFor(item),
        { TSAuthorActionShowSection, TSAuthorActionFollow, TSAuthorActionMuteInSection,
            TSAuthorActionMuteEverywhere, TSAuthorActionReport, 99 });
    const auto& sheet = host.sheets.back();
    ASSERT_EQ(sheet->numberOfButtons(), 6);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 4);
    EXPECT_EQ(sheet->cancelButtonIndex(), 5);
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), TSLocString(QStringLiteral("HIDE_USER")));
    sheet->actionSheetClickedButtonAtIndex(*sheet, 0);
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("showAuthorSection") });
}

} // namespace
