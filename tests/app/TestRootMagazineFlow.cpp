/*
 * Drives TSRootMagazineFlow through flipping, creating, editing, deleting, promoting, invitations
 * and contributors, with a host that records what it is asked to do. Create, edit and delete
 * requests wait in host.magazines->pending until finish() or fail() answers the oldest, so a test
 * can look at the state before and after the answer. Flip and contributor outcomes are delivered
 * by calling the flow's own finished or failed methods instead. The magazine, social and
 * moderation flows share one sign-in flow, which is where an action waiting for an account is
 * kept.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootMagazineFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSRootSocialFlow.h"
#include "magazines/TSDataLossGuarding.h"

#include "foundation/TSStringManager.h"
#include "model/TSSectionLink.h"
#include "ui/TSPopoverController.h"

#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class RootMagazineFlowTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        // Built in order of dependency: the sign-in flow goes into each of the flows that need it,
        // and the social flow into the magazine flow. Passing the same signIn everywhere matters,
        // since a test later resumes a pending action through it.
        signIn = std::make_shared<TSRootSignInFlow>(host);
        social = std::make_shared<TSRootSocialFlow>(host, signIn,
            std::make_shared<TSRootModerationFlow>(host, signIn),
            std::make_shared<TSRootReadMarksFlow>(host));
        flow = std::make_shared<TSRootMagazineFlow>(host, social, signIn);
        // Not yet one of the user's magazines; tests that need it there call
        // user->addMagazine(travel) themselves.
        travel = magazine(QStringLiteral("travel"), QStringLiteral("t-travel"));
        travel->setDisplayName(QStringLiteral("Travel"));
    }
    // Answers the oldest waiting magazine request.
    void finish(const std::shared_ptr<TSSection>& magazine = nullptr)
    {
        auto& pending = host.magazines->pending;
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_FALSE(pending.empty());
        // The request is moved out and erased before its callback runs, because the callback may
        // start another request and so change the list.
        auto request = std::move(pending.front());
        pending.erase(pending.begin());
        // By default the request's own magazine comes back, as after an edit or a deletion. The
        // tests that create a magazine pass in the new one.
        request.didFinish(magazine ? magazine : request.magazine);
    }
    void fail()
    {
        auto& pending = host.magazines->pending;
        ASSERT_FALSE(pending.empty());
        auto request = std::move(pending.front());
        pending.erase(pending.begin());
        request.didFail(platform::Error::create(QStringLiteral("server"), 500));
    }

    std::shared_ptr<TSRootSignInFlow> signIn;
    std::shared_ptr<TSRootSocialFlow> social;
    std::shared_ptr<TSRootMagazineFlow> flow;
    std::shared_ptr<TSSection> travel;
};

// The toast's link names the magazine as it is, escapes and all: read back from the link, the
// identifier is the magazine's own and not another section's.
TEST_F(RootMagazineFlowTest, TheFlipToastsLinkGivesBackTheMagazinesOwnIdentifier)
{
    const auto item = post(QStringLiteral("1"));
    // The identifier itself contains "%2F". Decoded once too often, it would read
    // tessary/magazine/7 and name something else.
    const auto tides = magazine(QStringLiteral("tessary/magazine%2F7"), QStringLiteral("t-tides"));
    flow->showQuickPickUI(item, nullptr);
    flow->quickPickDidTapShare(item, tides, {}, QString(), {});
    flow->flipItemFinished(item, host.feed, tides, QString(), {}, {}, platform::Value(), false, 3);
    ASSERT_EQ(host.toasts.size(), 1);
    const QString& toast = host.toasts[0];
    // Steps over the three characters of "-> ". Without an arrow indexOf gives -1, so from is 2
    // and the check below stops the test before a wrong piece is cut out; an arrow at position 0
    // would already give 3.
    const qsizetype from = toast.indexOf(QStringLiteral("-> ")) + 3;
    ASSERT_GE(from, 3) << toast.toStdString();
    // The link runs up to the closing bracket of "[name -> link]", which is not part of the
    // address.
    const platform::URL link(toast.mid(from, toast.indexOf(u']', from) - from));
    EXPECT_EQ(link.host(), QStringLiteral("showSection"));
    EXPECT_EQ(link.path(), QStringLiteral("/tessary/magazine%2F7")) << toast.toStdString();
}

TEST_F(RootMagazineFlowTest, TheFlipToastWaitsForTheServerAndLinksTheMagazine)
{
    const auto item = post(QStringLiteral("1"));
    flow->showQuickPickUI(item, nullptr);
    flow->quickPickDidTapShare(item, travel, {}, QStringLiteral("nice"), {});
    EXPECT_EQ(
        host.magazines->calls, QStringList { QStringLiteral("flip 1 into travel comment=nice targets=") });
    EXPECT_TRUE(host.toasts.isEmpty()) << "nothing is confirmed before the server answers";
    // The picked item is let go as soon as share is tapped, without waiting for the server.
    EXPECT_FALSE(flow->quickPickItem());

    flow->flipItemFinished(item, host.feed, travel, QString(), {}, {}, platform::Value(), false, 3);
    ASSERT_EQ(host.toasts.size(), 1);
    EXPECT_TRUE(host.toasts[0].contains(
        QStringLiteral("[Travel -> tessary://showSection/travel?title=Travel&from=flipSuccessPopupLink]")))
        << host.toasts[0].toStdString();

    // Into the magazine on screen: no link. A failed flip: no toast. Offline: the flip is queued
    // without a toast.
    host.feed->setSection(travel);
    // The toasts are counted over the whole test: entry 0 is the linked one above, entry 1 comes
    // from this flip, and the final count of 2 shows that the failed and the offline flip added
    // none.
    flow->completeFlip(item, travel, QString(), {}, {});
    flow->flipItemFinished(item, host.feed, travel, QString(), {}, {}, platform::Value(), false, 3);
    EXPECT_FALSE(host.toasts[1].contains(QStringLiteral("->")));
    flow->completeFlip(item, travel, QString(), {}, {});
    // A failure ends the wait for this flip, so the finish reported next for the same item must
    // not bring up a toast.
    flow->flipItemFailed(item, host.feed, travel, QString(), {}, {}, true, nullptr);
    flow->flipItemFinished(item, host.feed, travel, QString(), {}, {}, platform::Value(), false, 3);
    host.reachable = false;
    flow->completeFlip(item, travel, QString(), {}, {});
    flow->flipItemFinished(item, host.feed, travel, QString(), {}, {}, platform::Value(), false, 3);
    EXPECT_EQ(host.toasts.size(), 2);
}

TEST_F(RootMagazineFlowTest, AFlipAskedForByAnotherApplicationReturnsToIt)
{
    opener->setOpenableSchemes({ QStringLiteral("caller") });
    flow->showQuickPickUIForURLString(QStringLiteral("https://news.example/a"),
        QStringLiteral("caller://done"), QStringLiteral("caller://cancel"));
    ASSERT_TRUE(flow->quickPickItem());
    EXPECT_TRUE(
        host.calls.last().startsWith(QStringLiteral("quickPick https://news.example/a pasteboard=0")));
    flow->quickPickDidTapShare(flow->quickPickItem(), travel, {}, QString(), {});
    // The clock is moved on before the opener is read, which leaves room for a return that is not
    // made at once. One request in total also means that the cancel address was not opened.
    advance(0.25);
    ASSERT_EQ(opener->requested().size(), 1u);
    EXPECT_EQ(opener->requested()[0].absoluteString(), QStringLiteral("caller://done"));
}

TEST_F(RootMagazineFlowTest, TheWebPagesFlipButtonAnchorsTheSheetInTheCorner)
{
    // The flow is given the page address and no button, so it has to work out the anchor itself: a
    // 44 by 44 square at the top, from x 962 to 1006.
    flow->webViewPickButtonTapped(platform::URL(QStringLiteral("https://news.example/page")));
    EXPECT_EQ(host.calls.last(),
        QStringLiteral("quickPick https://news.example/page pasteboard=0 rect=962,0,44,44 arrows=1"));
}

TEST_F(RootMagazineFlowTest, AnEditTheServerRefusesPutsTheOldValuesBack)
{
    travel->setSummary(QStringLiteral("Trips"));
    // The values differ from the old ones, and the recorded edit names the four fields that are
    // sent. Until the answer arrives the magazine already carries the new values, so the flow must
    // keep the old ones to restore them.
    flow->editMagazineDidEdit(travel, QStringLiteral("Journeys"), QStringLiteral("Far away"),
        QStringLiteral("private"), QStringLiteral("c2"));
    EXPECT_EQ(travel->displayName(), QStringLiteral("Journeys")) << "the form's values show at once";
    EXPECT_EQ(host.magazines->calls,
        QStringList {
            QStringLiteral("edit travel [title,description,magazineVisibility,magazineCategory]") });
    fail();
    EXPECT_EQ(travel->displayName(), QStringLiteral("Travel"));
    EXPECT_EQ(travel->summary(), QStringLiteral("Trips"));
    EXPECT_EQ(travel->magazineVisibility(), QStringLiteral("public"));
    EXPECT_EQ(host.alertTitles(), QStringList { TSLocString(QStringLiteral("EDIT_MAGAZINE_ERROR_TITLE")) });
    // Progress has to end on failure too, and as the last step.
    EXPECT_EQ(host.calls.last(), QStringLiteral("stopProgress '' 0"));
}

TEST_F(RootMagazineFlowTest, AnEditOfTheMagazineOnScreenRefreshesIt)
{
    flow->editMagazineDidEdit(travel, QStringLiteral("Journeys"), QString(), QString(), QString());
    finish();
    // The calls are not cleared in this test, so this check must come before the second edit,
    // which does add the entry.
    EXPECT_FALSE(host.calls.contains(QStringLiteral("selectedMagazineEdited")));
    host.feed->setSection(travel);
    flow->editMagazineDidEdit(travel, QStringLiteral("Journeys"), QString(), QString(), QString());
    finish();
    EXPECT_TRUE(host.calls.contains(QStringLiteral("selectedMagazineEdited")));
    EXPECT_EQ(travel->displayName(), QStringLiteral("Journeys"));
}

TEST_F(RootMagazineFlowTest, TheFirstMagazineMadeFromTheSheetTakesTheItemAtOnce)
{
    const auto item = post(QStringLiteral("1"));
    flow->showQuickPickUI(item, nullptr);
    // A null magazine asks for a new one to be made; with a magazine the same method edits it.
    flow->editMagazineDidEdit(
        nullptr, QStringLiteral("Travel"), QString(), QStringLiteral("public"), QString());
    // Added before the answer is delivered, so that the flow finds the new magazine among the
    // user's when it handles the result. With one magazine there is nothing to choose and the item
    // is flipped at once; the second one below makes two, so the sheet just shows it.
    user->addMagazine(travel);
    finish(travel);
    EXPECT_TRUE(host.magazines->calls.contains(QStringLiteral("flip 1 into travel comment= targets=")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("firstFlipHint")));

    const auto second = magazine(QStringLiteral("food"), QStringLiteral("t-food"));
    flow->showQuickPickUI(item, nullptr);
    flow->editMagazineDidEdit(
        nullptr, QStringLiteral("Food"), QString(), QStringLiteral("public"), QString());
    user->addMagazine(second);
    finish(second);
    EXPECT_EQ(host.calls.last(), QStringLiteral("quickPickShows food"));
    EXPECT_EQ(host.magazines->calls.filter(QStringLiteral("flip")).size(), 1) << "nothing more is flipped";
}

TEST_F(RootMagazineFlowTest, DeletingAMagazineAlwaysReportsItsOutcome)
{
    // Collects over all three attempts: the cancelled one adds nothing, the one without a target
    // adds false and the confirmed one adds true, which gives { false, true } at the end.
    QList<bool> outcomes;
    const auto record = [&](bool success) { outcomes << success; };

    flow->tryDeleteMagazine(travel, record);
    host.cancelAlert();
    EXPECT_TRUE(outcomes.isEmpty()) << "cancelling calls nothing";

    {
        // The inner block limits the expected assertion to this attempt; the deletion further down
        // must run without one.
        testsupport::ExpectAssertions noTarget(1);
        flow->tryDeleteMagazine(travel, record); // not among the person's magazines: no target to delete
        host.answerAlert(TSLocString(QStringLiteral("DELETE_BUTTON")));
    }
    EXPECT_EQ(outcomes, QList<bool> { false });
    EXPECT_TRUE(host.magazines->calls.isEmpty());

    // Membership is what gives the deletion its target, so the same call that failed above now
    // reaches the server.
    user->addMagazine(travel);
    host.feed->setSection(travel);
    flow->tryDeleteMagazine(travel, record);
    host.answerAlert(TSLocString(QStringLiteral("DELETE_BUTTON")));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("escapeCurrentFeed")))
        << "the feed stays until the server confirms";
    finish();
    EXPECT_EQ(outcomes, (QList<bool> { false, true }));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("escapeCurrentFeed")));
}

TEST_F(RootMagazineFlowTest, PromotingShortensTheLinkAtMostTwiceThenPromotes)
{
    flow->promoteMagazine(travel, { QStringLiteral("twitter") }, 4);
    EXPECT_EQ(host.magazines->calls, QStringList { QStringLiteral("promote travel [twitter] 4") })
        << "a magazine with its short link goes straight on";

    host.magazines->calls.clear();
    // Stays true, so each answer leaves the magazine still in need of a short link and the flow
    // has to give up by its own limit.
    host.shortener->needsShortening = true;
    flow->promoteMagazine(travel, { QStringLiteral("twitter") }, 4);
    // Answers for as long as something is waiting. The bound of 5 ends the loop even for a flow
    // that kept asking, and the request count below would then give it away.
    for (int round = 0; round < 5 && !host.shortener->callbacks.empty(); ++round)
        host.shortener->answer(nullptr);
    EXPECT_EQ(host.shortener->requests, TSRootMagazineFlow::kMaxShorteningRounds);
    EXPECT_EQ(host.magazines->calls, QStringList { QStringLiteral("promote travel [twitter] 4") });
}

TEST_F(RootMagazineFlowTest, AnInvitationNeedsTheOwnAccountAndThenAcceptsAfterSignUp)
{
    const auto invite = platform::Value::Dictionary {
        { QStringLiteral("inviteToken"), QStringLiteral("tok") },
        { QStringLiteral("magazineTarget"), QStringLiteral("t-9") }
    }.build();
    // A magazine feed that is not yet the host's feed, so the first invitation must be ignored
    // without an alert.
    auto feed = feedOf(QStringLiteral("mag9"));
    feed->section()->setFeedType(QStringLiteral("magazine"));
    flow->didReceiveInviteToContributeDictionary(invite, feed);
    EXPECT_TRUE(host.alerts.empty()) << "only for the feed on screen";

    host.feed = feed;
    flow->didReceiveInviteToContributeDictionary(invite, feed);
    host.answerAlert(TSLocString(QStringLiteral("SIGN_UP_BUTTON")));
    EXPECT_EQ(host.calls.last(), QStringLiteral("ownSignUp invite-to-contribute"));
    // Plays the part of a completed sign-up. The account is set first because the pending action
    // needs it; the token and target expected below are those of the invitation, so both were kept
    // through the sign-up.
    user->setTessaryAccount(account(QStringLiteral("tessary"), QStringLiteral("7")));
    signIn->pendingSocialAction().tryPerformPendingSocialAction();
    EXPECT_EQ(host.magazines->calls, QStringList { QStringLiteral("acceptInvite tok for t-9") });
}

TEST_F(RootMagazineFlowTest, AFailedContributorComesOutOfTheLocalList)
{
    auto contributor = std::make_shared<TSSectionLink>();
    contributor->setIdentifier(QStringLiteral("person"));
    flow->addContributor(contributor, travel);
    // The contributor is listed locally before the server has answered, which is why a failure has
    // to take the entry out again.
    EXPECT_EQ(travel->magazineContributors().size(), 1u);
    EXPECT_EQ(host.magazines->calls, QStringList { QStringLiteral("addContributor to t-travel") });
    // The entry is taken from the magazine's list, so the failure names exactly what the flow put
    // there.
    flow->addContributorFailed(travel->magazineContributors().front(), travel);
    EXPECT_TRUE(travel->magazineContributors().empty());
    EXPECT_EQ(host.alerts.size(), 1u);
}

TEST_F(RootMagazineFlowTest, TheSheetsPopoverAsksBeforeDroppingADraft)
{
    // One object is both the view controller handed to the flow and the guard that says whether a
    // draft would be lost.
    struct Sheet : platform::ViewController, TSDataLossGuarding {
        bool shouldShowDataLossConfirmationAlert() const override { return dirty; }
        QString dirtyConfirmationTitle() const override { return QStringLiteral("Discard?"); }
        bool dirty = false;
    };
    opener->setOpenableSchemes({ QStringLiteral("caller") });
    flow->showQuickPickUIForURLString(QStringLiteral("https://news.example/a"),
        QStringLiteral("caller://done"), QStringLiteral("caller://cancel"));
    auto sheet = std::make_shared<Sheet>();
    flow->setQuickPickViewController(sheet);
    // The flow compares popovers: any other than the host's may close freely, so the sheet has to
    // sit in this one for the question to be asked.
    host.popover = TSPopoverController::create(sheet);

    EXPECT_TRUE(flow->popoverShouldDismiss(TSPopoverController::create())) << "not the root's popover";
    sheet->dirty = true;
    // False holds the popover open while the alert takes over; closing it is then left to the
    // answer.
    EXPECT_FALSE(flow->popoverShouldDismiss(host.popover));
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].title, QStringLiteral("Discard?"));
    // The single recorded alert is answered twice, first to keep the draft and then to drop it, so
    // both ways out are tried on one question.
    host.cancelAlert();
    EXPECT_FALSE(host.calls.contains(QStringLiteral("dismissPopover"))) << "the sheet stays";
    host.answerAlert(TSLocString(QStringLiteral("DELETE_DRAFT_BUTTON")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("dismissPopover")));
    // The sheet still reports itself dirty here, so this true comes from the flow remembering that
    // the draft was dropped.
    EXPECT_TRUE(flow->popoverShouldDismiss(host.popover)) << "the dropped draft is not asked about again";
    advance(0.25);
    ASSERT_EQ(opener->requested().size(), 1u) << "the calling application hears the cancel once";
    EXPECT_EQ(opener->requested()[0].absoluteString(), QStringLiteral("caller://cancel"));
}

} // namespace
