// The account chooser button and list, and one account's share targets fetched from a loopback
// service: what they show, what a tap chooses, and that drawing a row chooses nothing.
#include "support/SocialTestSupport.h"

#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/TSAccountChooserButton.h"
#include "social/TSAccountChooserViewController.h"
#include "social/TSAccountTargetChooserViewController.h"
#include "support/Pump.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

using namespace socialtest;

namespace {

// The name serves as both user id and screen name, so accounts of one service differ just by name.
// The service string decides which service's rules the account follows.
std::shared_ptr<TSAccount> chooserAccount(const QString& service, const QString& name)
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", name },
        { "screenname", name } }.build());
}

// Stands for one page an account can post to. The identifier tells targets apart, while the
// display name is what the button shows.
std::shared_ptr<TSSection> chooserTarget(const QString& id, const QString& name)
{
    auto section = TSSection::sectionWithIdentifier(id);
    section->setDisplayName(name);
    return section;
}

// Hears both choosers and writes their calls into one list, so a test can check the order of the
// calls as well as their number.
class ChooserOwner : public TSAccountChooserViewControllerDelegate,
                     public TSAccountTargetChooserViewControllerDelegate {
public:
    void accountChooserViewControllerDidChangeCurrentAccounts(TSAccountChooserViewController&) override
    {
        heard << QStringLiteral("changed");
    }
    void accountChooserViewControllerDidFinish(TSAccountChooserViewController&) override
    {
        heard << QStringLiteral("finish");
    }
    void accountTargetChooserViewControllerDidFinish(TSAccountTargetChooserViewController&) override
    {
        heard << QStringLiteral("targets done");
    }
    QStringList heard;
};

// Runs the choosers against a local server that answers the share-target request with listsBody. A
// test that wants another answer changes the body before it calls load().
class TSAccountChoosersTest : public LoopbackSocialTest {
protected:
    void SetUp() override
    {
        LoopbackSocialTest::SetUp();
        // A service that posts to pages, one at a time.
        pages = std::dynamic_pointer_cast<TSService>(
            TSServiceManager::defaultManager()->serviceWithId(QStringLiteral("facebook")));
        // Stops the setup here if the service is not known, since the next lines use it.
        ASSERT_TRUE(pages);
        // Both flags are set for each test, because the service object comes from a shared manager
        // and a test may have switched on multiple targets.
        pages->setSupportsShareTargets(true);
        pages->setSupportsMultipleSelectedShareTargets(false);
        // The handler runs on a server thread, not on the test's own. It notes the page key of
        // each request and reads the body at that moment.
        server.server().Get(R"(/v1/social/getMyShareLists/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                asked << QString::fromStdString(request.get_param_value("pageKey"));
                response.set_content(listsBody, "application/json");
            }));
    }

    // Shown, and its loading row drawn: the first page comes in.
    static void load(TSAccountTargetChooserViewController& targets)
    {
        // Loading the view and announcing its appearance come before the request, as they would on
        // screen. Asking for more on row 0 then does what drawing the loading row would do.
        targets.view();
        targets.viewWillAppear(false);
        targets.tryGetMoreResultsForSection(targets.sectionAtIndexPath(platform::IndexPath::forRow(0, 0)));
        // The request controller exists while a request is under way and is gone once the answer
        // has been handled. Without this check, a request that never started would look like one
        // that had finished.
        ASSERT_TRUE(targets.shareTargetsRequestController());
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !targets.shareTargetsRequestController(); }));
    }

    std::shared_ptr<TSService> pages;
    QStringList asked;
    // Two entries are marked default, so the tests can see that the first one wins. The empty
    // pageKey means there is no further page, so no loading row is left after these three.
    std::string listsBody = R"({"success": true, "pageKey": "", "results": [
        {"remoteid": "page-1", "title": "Our Page", "default": true},
        {"remoteid": "page-2", "title": "Other Page", "default": true},
        {"remoteid": "page-3", "title": "Third Page"}]})";
    // Held by the fixture, so the owner lives as long as the test whatever a chooser does with its
    // delegate.
    std::shared_ptr<ChooserOwner> owner = std::make_shared<ChooserOwner>();
};

TEST_F(TSAccountChoosersTest, TheButtonShowsTheAccountOrItsTargetsAndAnArrowWhileEnabled)
{
    auto button = std::make_shared<TSAccountChooserButton>();
    auto account = chooserAccount(QStringLiteral("facebook"), QStringLiteral("ann"));
    button->setSelectedAccount(account);
    EXPECT_EQ(button->detailText(), account->displayName());
    // The targets change on the account and the button is not told, yet its text follows. With one
    // target it shows that target's name in place of the account's.
    account->setSelectedShareTargets({ chooserTarget(QStringLiteral("page-1"), QStringLiteral("Our Page")) });
    EXPECT_EQ(button->detailText(), "Our Page");
    account->setSelectedShareTargets({ chooserTarget(QStringLiteral("a"), QStringLiteral("A")),
        chooserTarget(QStringLiteral("b"), QStringLiteral("B")),
        chooserTarget(QStringLiteral("c"), QStringLiteral("C")) });
    // With several targets the text begins with their number, not with a name.
    EXPECT_TRUE(button->detailText().startsWith(QStringLiteral("3 ")));
    button->setShowSpinny(true);
    // While the spinner shows, the text is a single space and not an empty string.
    EXPECT_EQ(button->detailText(), " ");

    // The button needs a size before layout can place the arrow against the title.
    button->setFrame(platform::Rect(0, 0, 300, 60));
    button->setEnabled(false);
    button->layoutIfNeeded();
    EXPECT_FALSE(button->downArrowView());
    button->setEnabled(true);
    // layoutIfNeeded does nothing on a view not marked for layout, so the mark is set by hand to
    // make sure the arrow is placed.
    button->setNeedsLayout();
    button->layoutIfNeeded();
    ASSERT_TRUE(button->downArrowView());
    // The arrow may touch the end of the title but never cover it.
    EXPECT_GE(button->downArrowView()->frame().origin.x, button->titleLabel()->frame().maxX());
    // No mark for layout is set here, so keeping the highlight has to bring up the overlay without
    // the caller's help.
    button->setKeepHighlighted(true);
    button->layoutIfNeeded();
    ASSERT_TRUE(button->highlightOverlay());
    EXPECT_FALSE(button->highlightOverlay()->isHidden());
}

TEST_F(TSAccountChoosersTest, ATapOnAPlainAccountChoosesItAndFinishesAtOnce)
{
    auto chooser = std::make_shared<TSAccountChooserViewController>();
    const auto twitter = chooserAccount(QStringLiteral("twitter"), QStringLiteral("ann"));
    const auto other = chooserAccount(QStringLiteral("twitter"), QStringLiteral("bo"));
    chooser->setAccounts({ twitter, other });
    chooser->setCurrentAccounts({ twitter });
    chooser->setDelegate(owner);
    // Loads the view, so that the table exists before it is used below.
    chooser->view();
    chooser->didSelectRowAtIndexPath(*chooser->tableView(), platform::IndexPath::forRow(1, 0));
    // The tapped account replaces the current one and is not added to it: "ann" is out, "bo" is
    // in.
    ASSERT_EQ(chooser->currentAccounts().size(), 1u);
    EXPECT_EQ(chooser->currentAccounts().front(), other);
    // The change is reported before the finish, so an owner that closes the chooser on "finish"
    // has already heard of the new account.
    EXPECT_EQ(owner->heard, (QStringList { "changed", "finish" }));
}

TEST_F(TSAccountChoosersTest, ThePopoverIsSixtyARowUpToEightAndTheBar)
{
    auto chooser = std::make_shared<TSAccountChooserViewController>();
    chooser->setAccounts(
        { chooserAccount("twitter", "a"), chooserAccount("twitter", "b"), chooserAccount("twitter", "c") });
    EXPECT_EQ(chooser->popoverContentSize(),
        platform::Size(320, 180 + TSAccountChooserViewController::kBarAllowance));
    std::vector<std::shared_ptr<TSAccount>> many;
    for (int i = 0; i < 9; ++i)
        many.push_back(chooserAccount(QStringLiteral("twitter"), QString::number(i)));
    chooser->setAccounts(many);
    // Nine accounts would need 540, but the height stops at eight rows, 480. The rest are reached
    // by scrolling.
    EXPECT_EQ(chooser->popoverContentSize().height, 480 + TSAccountChooserViewController::kBarAllowance);
}

TEST_F(TSAccountChoosersTest, TheDefaultTargetIsProposedWhileDrawnAndChosenOnlyWhenThePersonChooses)
{
    auto account = chooserAccount(QStringLiteral("facebook"), QStringLiteral("ann"));
    auto targets = std::make_shared<TSAccountTargetChooserViewController>();
    // The account must be set before load(), because the request asks for that account's targets.
    targets->setAccount(account);
    targets->setDelegate(owner);
    load(*targets);
    auto& table = *targets->tableView();
    // Three targets give three rows: the loading row has gone, since there is no further page.
    ASSERT_EQ(targets->numberOfRowsInSection(table, 0), 3);
    // Drawing every row checks the first default and changes nothing on the account.
    for (int row = 0; row < 3; ++row)
        targets->cellForRowAtIndexPath(table, platform::IndexPath::forRow(row, 0));
    // Drawing must stay free of side effects on the account, because a table may draw a row any
    // number of times. The default is kept aside as a proposal.
    EXPECT_TRUE(account->selectedShareTargets().empty());
    ASSERT_TRUE(targets->proposedDefaultTarget());
    // page-2 is marked default too, but the proposal stays with the first.
    EXPECT_EQ(targets->proposedDefaultTarget()->identifier(), "page-1");

    // On a one-target service a tap on another page takes the place of the proposal.
    targets->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(2, 0));
    // A single target on the account shows that the proposed page-1 was not stored beside page-3.
    ASSERT_EQ(account->selectedShareTargets().size(), 1u);
    EXPECT_EQ(account->selectedShareTargets().front()->identifier(), "page-3");
    // With one target allowed there is nothing more to pick, so the tap itself finishes the
    // chooser and Done is not needed.
    EXPECT_EQ(owner->heard, QStringList { QStringLiteral("targets done") });
}

TEST_F(TSAccountChoosersTest, DoneKeepsTheProposalAndTheLastTargetCannotBeRemoved)
{
    // Set before the chooser is made, overriding the single-target rule from SetUp.
    pages->setSupportsMultipleSelectedShareTargets(true);
    auto account = chooserAccount(QStringLiteral("facebook"), QStringLiteral("ann"));
    auto targets = std::make_shared<TSAccountTargetChooserViewController>();
    targets->setAccount(account);
    load(*targets);
    // Nothing was tapped, so the one target now on the account comes from the proposal: Done is
    // what turns it into a choice.
    targets->doneButtonTapped();
    ASSERT_EQ(account->selectedShareTargets().size(), 1u);
    // Removing the last target is refused without a failure, and the account keeps its one target.
    targets->tryRemoveShareTarget(account->selectedShareTargets().front());
    EXPECT_EQ(account->selectedShareTargets().size(), 1u);
}

TEST_F(TSAccountChoosersTest, AnAnswerWithoutTargetsShowsOneEmptyRow)
{
    // An answer that succeeds but lists nothing. It has to be in place before load() sends the
    // request.
    listsBody = R"({"success": true, "pageKey": "", "results": []})";
    auto targets = std::make_shared<TSAccountTargetChooserViewController>();
    targets->setAccount(chooserAccount(QStringLiteral("facebook"), QStringLiteral("ann")));
    load(*targets);
    auto& table = *targets->tableView();
    EXPECT_EQ(targets->numberOfRowsInSection(table, 0), 1);
    // The single row has no target behind it, so looking it up gives null, and code that handles a
    // tap or draws the row must allow for that.
    EXPECT_FALSE(targets->sectionAtIndexPath(platform::IndexPath::forRow(0, 0)));
}

} // namespace
