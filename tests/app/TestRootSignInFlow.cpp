/*
 * Checks the sign-in flow around its single pending social action: an action that needs a login is
 * stored, then replayed once, dropped on cancel, or lost through age or the end of its target. The
 * remaining tests cover the alerts that lead there and back, namely login, relogin and sign-out.
 * Answers are given through the fake host, whose call list shows which sign-in was started.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootSignInFlow.h"

#include "foundation/TSStringManager.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class RootSignInFlowTest : public RootFlowTest {
protected:
    // Stores an action that records its replay under `name`.
    void store(const QString& name)
    {
        // The closure does not capture the target, so the fixture's pointer alone decides how long
        // the target lives.
        flow->pendingSocialAction().set(name, target, [this, name] { replays << name; });
    }

    std::shared_ptr<TSRootSignInFlow> flow = std::make_shared<TSRootSignInFlow>(host);
    // Stands in for the object an action works on. Tests reset it to let the target die while the
    // action is still pending.
    std::shared_ptr<int> target = std::make_shared<int>(0);
    QStringList replays;
};

TEST_F(RootSignInFlowTest, TheNewestPendingActionIsTheOneASignInReplaysOnce)
{
    store(QStringLiteral("like"));
    // There is one slot, so storing "share" replaces "like" instead of queueing behind it.
    store(QStringLiteral("share"));
    EXPECT_EQ(flow->pendingSocialAction().name(), QStringLiteral("share"));
    flow->pendingSocialAction().tryPerformPendingSocialAction();
    // The second call finds the slot empty, which is why a single replay is recorded.
    flow->pendingSocialAction().tryPerformPendingSocialAction();
    EXPECT_EQ(replays, QStringList { QStringLiteral("share") });
    EXPECT_FALSE(flow->pendingSocialAction().hasPendingSocialAction());
}

TEST_F(RootSignInFlowTest, APendingActionLapsesOrDiesWithItsTarget)
{
    store(QStringLiteral("follow"));
    // Lands exactly on the limit, which still counts as alive; one more step goes past it.
    advance(TSPendingSocialAction::kLifetime);
    EXPECT_TRUE(flow->pendingSocialAction().hasPendingSocialAction()) << "still within its lifetime";
    advance(1);
    EXPECT_FALSE(flow->pendingSocialAction().hasPendingSocialAction());
    flow->pendingSocialAction().tryPerformPendingSocialAction();

    store(QStringLiteral("like"));
    // Drops the last strong reference. The pending action does not keep its target alive, so the
    // replay finds it gone and does nothing.
    target.reset();
    flow->pendingSocialAction().tryPerformPendingSocialAction();
    EXPECT_TRUE(replays.isEmpty()) << "a much later sign-in sends nothing";
}

TEST_F(RootSignInFlowTest, AReplayCannotStoreItselfAgain)
{
    flow->pendingSocialAction().set(QStringLiteral("like"), target, [this] {
        replays << QStringLiteral("like");
        // Storing from inside a replay must not stick, or an action that failed again for lack of
        // a login would come back with each sign-in.
        store(QStringLiteral("like again"));
    });
    flow->pendingSocialAction().tryPerformPendingSocialAction();
    EXPECT_EQ(replays, QStringList { QStringLiteral("like") });
    EXPECT_FALSE(flow->pendingSocialAction().hasPendingSocialAction());
}

TEST_F(RootSignInFlowTest, TheLoginAlertSignsInOrDropsThePendingAction)
{
    store(QStringLiteral("like"));
    flow->showLoginAlertForSocialAction(
        TSSocialRequestTypeLike, QStringLiteral("facebook"), post(QStringLiteral("1")));
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].otherButtons, QStringList { TSLocString(QStringLiteral("LOGIN_BUTTON")) });
    host.answerAlert(TSLocString(QStringLiteral("LOGIN_BUTTON")));
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("signIn facebook") });
    // Choosing to log in keeps the action, since it is to be replayed once the sign-in succeeds.
    EXPECT_TRUE(flow->pendingSocialAction().hasPendingSocialAction());

    flow->showLoginAlertForSocialAction(TSSocialRequestTypeShare, QStringLiteral("facebook"), nullptr);
    // The action from the first half is still pending here, and cancelling the alert is what drops
    // it.
    host.cancelAlert();
    EXPECT_FALSE(flow->pendingSocialAction().hasPendingSocialAction());
}

TEST_F(RootSignInFlowTest, AnUnsupportedServiceDropsThePendingAction)
{
    store(QStringLiteral("like"));
    flow->showLoginAlertForSocialAction(TSSocialRequestTypeLike, QStringLiteral("nosuchservice"), nullptr);
    EXPECT_TRUE(host.alerts.empty()) << "the social layer shows the unsupported-service alert";
    EXPECT_FALSE(flow->pendingSocialAction().hasPendingSocialAction());
}

TEST_F(RootSignInFlowTest, ReloginAsksForTheFirstOtherServiceOnceAtATime)
{
    const auto relogin = [this](const QStringList& services) {
        platform::Value::Array list;
        for (const auto& service : services)
            list.append(service);
        // Builds the same kind of payload a relogin response carries, with the service identifiers
        // listed under one key.
        flow->didReceiveReloginResponse(platform::Value::Dictionary {
            { kTSRequestReceivedReloginResponseServiceIdentifiers,
                list.build() } }.build());
    };
    relogin({ QStringLiteral("tessary") });
    EXPECT_TRUE(host.alerts.empty());
    // The leading "tessary" entry is passed over and "twitter", the first one after it, is asked
    // for.
    relogin({ QStringLiteral("tessary"), QStringLiteral("twitter"), QStringLiteral("facebook") });
    relogin({ QStringLiteral("facebook") });
    ASSERT_EQ(host.alerts.size(), 1u) << "a second relogin while one shows is ignored";
    host.answerAlert(TSLocString(QStringLiteral("LOGIN_BUTTON")));
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("signIn twitter relogin") });
    // Answering the alert ends the showing state, which is what held back the second relogin
    // above.
    EXPECT_FALSE(flow->isShowingReloginAlert());
}

TEST_F(RootSignInFlowTest, SigningOutRemovesTheAccountBeforeTheCompletion)
{
    const auto twitter
        = std::dynamic_pointer_cast<TSAccount>(user->accountWithName(QStringLiteral("twitter")));
    QList<bool> answers;
    flow->showSignOutAlertForAccount(twitter, [&](bool cancelled) {
        // Each completion adds two values: whether it was cancelled, and whether the account still
        // exists at that moment.
        answers << cancelled << static_cast<bool>(user->accountWithName(QStringLiteral("twitter")));
    });
    host.cancelAlert();
    flow->showSignOutAlertForAccount(twitter, [&](bool cancelled) {
        answers << cancelled << static_cast<bool>(user->accountWithName(QStringLiteral("twitter")));
    });
    host.answerAlert(TSLocString(QStringLiteral("SIGN_OUT")));
    // Cancelling gives true, true, with the account kept. Signing out gives false, false, so the
    // account was already gone when the completion ran.
    EXPECT_EQ(answers, (QList<bool> { true, true, false, false }));
}

} // namespace
