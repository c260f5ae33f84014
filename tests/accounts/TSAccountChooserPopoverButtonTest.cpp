// The tablet compose view's account button: the accounts it offers, the list it opens beside itself
// and what a choice there tells the compose view.
#include "settings/SettingsTestSupport.h"

#include "accounts/TSAccountChooserPopoverButton.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "social/TSComposeView.h"
#include "user/TSAccount.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new object: two calls with the same arguments give equal records behind
// different pointers. The screen name joins service and id, so twitter with the default id gives
// twitter42.
std::shared_ptr<TSAccount> chooserAccount(const QString& service, const QString& id = QStringLiteral("42"))
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", id }, { "screenname", service + id },
        { "name", QStringLiteral("Ann Example") } }.build());
}

class ChoiceRecorder : public TSAccountChooserButtonDelegate {
public:
    void accountChooserButtonDidSelectAccount(TSAccountChooserButton&,
        const std::shared_ptr<TSAccount>& account, const std::shared_ptr<TSAccount>& previous) override
    {
        // The new account comes first in the pair, the one it replaces second.
        choices.emplace_back(account, previous);
    }
    std::vector<std::pair<std::shared_ptr<TSAccount>, std::shared_ptr<TSAccount>>> choices;
};

// The compose view's owner, offering the accounts given.
class ComposeAccountsOwner : public TSComposeViewDelegate {
public:
    bool shouldShowDismissAlertForComposeView(TSComposeView&) override { return false; }
    void showDismissAlertForComposeView(TSComposeView&) override { }
    void sendButtonTappedInComposeView(TSComposeView&) override { }
    std::shared_ptr<TSAccount> defaultAccountForComposeView(TSComposeView&) override
    {
        // Needs a filled list: front() of an empty vector is undefined, so a test sets accounts
        // before the compose view asks.
        return accounts.front();
    }
    QString defaultTextForComposeView(TSComposeView&, const std::shared_ptr<TSAccount>&) override
    {
        return {};
    }
    QString placeholderTextForComposeView(TSComposeView&) override { return {}; }
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>&, std::int32_t) override
    {
        return accounts;
    }
    std::shared_ptr<platform::View> viewToSnapshot() override { return nullptr; }
    std::vector<std::shared_ptr<TSAccount>> accounts;
};

} // namespace

class TSAccountChooserPopoverButtonTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // Pictures are remote images, as at start.
        TSRegisterItemClasses();
        button = TSAccountChooserPopoverButton::create();
        button->setFrame(platform::Rect(10, 10, 200, 44));
        // The delegate is set before the first list, so a report sent for that list would show up
        // in recorder.
        button->setDelegate(recorder);
        button->setAccounts(accounts);
        // On a screen, as the compose view shows it: the popover needs a root view to stand in.
        screen = std::make_shared<platform::ViewController>();
        window->setRootViewController(screen);
        screen->view()->addSubview(button);
    }
    void TearDown() override
    {
        // The fixture lets go of the button and its screen before the maker is uninstalled and the
        // base is taken down. The uninstall runs after each test, though one alone installs the
        // maker.
        button.reset();
        screen.reset();
        TSAccountChooserPopoverButton::uninstall();
        SettingsScreenTest::TearDown();
    }
    // Picks the row of the account in the open list.
    void pick(const std::shared_ptr<TSAccount>& account)
    {
        // The list must be open already. A failed ASSERT ends pick alone, and the calling test
        // goes on.
        auto chooser = button->chooser();
        ASSERT_TRUE(chooser);
        chooser->view();
        chooser->didSelectRowAtIndexPath(*chooser->tableView(), chooser->indexPathForAccount(account));
    }

    // The first, twitter, is the selection each test starts from, because SetUp gives the whole
    // list to a new button.
    std::vector<std::shared_ptr<TSAccount>> accounts { chooserAccount(QStringLiteral("twitter")),
        chooserAccount(QStringLiteral("facebook")), chooserAccount(QStringLiteral("weibo")) };
    std::shared_ptr<ChoiceRecorder> recorder = std::make_shared<ChoiceRecorder>();
    std::shared_ptr<platform::ViewController> screen;
    std::shared_ptr<TSAccountChooserPopoverButton> button;
};

// The rows run in order on one button, each starting from the selection the one before left. The
// second account stays selected while an equal record is in the list; the next list has only the
// third and the first, so the selection moves to that list's first; an empty list leaves none.
TEST_F(TSAccountChooserPopoverButtonTest, ANewListKeepsTheSelectionOnlyWhileItHoldsIt)
{
    EXPECT_EQ(button->selectedAccount(), accounts[0]) << "a first list selects its first account";
    button->setSelectedAccount(accounts[1]);
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<TSAccount>> list;
        std::shared_ptr<TSAccount> selected;
    };
    // Equal to accounts[1] but another object. Shared pointers compare by address, so the first
    // row passes only if the button keeps the object it had.
    const auto sameAgain = chooserAccount(QStringLiteral("facebook"));
    const Row rows[] = {
        { "still holds it (an equal record)", { accounts[0], sameAgain }, accounts[1] },
        { "without it: the first", { accounts[2], accounts[0] }, accounts[2] },
        { "empty: none", {}, nullptr },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        button->setAccounts(row.list);
        EXPECT_EQ(button->selectedAccount(), row.selected);
    }
    EXPECT_TRUE(recorder->choices.empty()) << "a new list tells no delegate";
}

TEST_F(TSAccountChooserPopoverButtonTest, TwoTapsOpenAndCloseTheListBesideTheButton)
{
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_TRUE(button->popoverController());
    EXPECT_TRUE(button->keepHighlighted());
    advance(0.5);
    // Held here because the button lets go of its popover at the second tap, while the popover's
    // view is still looked at afterwards.
    const auto popover = button->popoverController();
    EXPECT_TRUE(popover->popoverView()->superview());
    EXPECT_EQ(popover->popoverArrowDirection(), std::uint32_t(TSPopoverArrowDirectionLeft));
    EXPECT_EQ(button->chooser()->accounts().size(), 3u);
    EXPECT_EQ(button->chooser()->currentAccounts(), std::vector { accounts[0] });
    testsupport::renderForLooking(*window, QStringLiteral("accounts-chooser-popover-open"));

    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The button's own state is checked before time moves on, the view's removal after it, when
    // the fade has run.
    EXPECT_FALSE(button->popoverController());
    EXPECT_FALSE(button->keepHighlighted());
    advance(0.5);
    EXPECT_FALSE(popover->popoverView()->superview()) << "the list has faded out";
}

TEST_F(TSAccountChooserPopoverButtonTest, OnlyAnotherAccountIsReportedAndTheListThenCloses)
{
    button->handlePressed();
    advance(0.5);
    pick(accounts[0]);
    EXPECT_TRUE(recorder->choices.empty()) << "the account already chosen";
    advance(0.5);
    // Picking the account already chosen reports nothing, yet the list has to be closed by now for
    // this press to open it again: a press on an open list closes it.
    button->handlePressed();
    advance(0.5);
    pick(accounts[2]);
    ASSERT_EQ(recorder->choices.size(), 1u);
    EXPECT_EQ(recorder->choices[0].first, accounts[2]);
    EXPECT_EQ(recorder->choices[0].second, accounts[0]);
    EXPECT_EQ(button->selectedAccount(), accounts[2]);
    // A service without share targets finishes the list at once.
    EXPECT_FALSE(button->popoverController());
    advance(0.5);
}

// The compose view takes its account button from the installed maker; a choice switches its account
// (a service with share targets keeps the list up for them), and hiding the view takes the list down.
TEST_F(TSAccountChooserPopoverButtonTest, TheComposeViewsButtonOpensTheListAndHidingClosesIt)
{
    // Installed before the compose view is made, which gets its account button from the maker.
    TSAccountChooserPopoverButton::install();
    auto owner = std::make_shared<ComposeAccountsOwner>();
    owner->accounts = { accounts[0], accounts[1] };
    auto panel = std::make_shared<TSComposeView>(platform::Rect(74, 100, 620, 320));
    panel->setDelegate(owner);
    screen->view()->addSubview(panel);
    panel->willShow();
    panel->layoutIfNeeded();
    // The cast gives null for any other kind of button, so the next check also proves that the
    // maker was used.
    auto* chooser = dynamic_cast<TSAccountChooserPopoverButton*>(panel->accountChooserButton());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->accounts().size(), 2u);
    chooser->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    advance(0.5);
    ASSERT_TRUE(chooser->popoverController());
    testsupport::renderForLooking(*window, QStringLiteral("accounts-compose-chooser-popover"));
    auto list = chooser->chooser();
    // The same steps as in pick, which works on the fixture's button and not on the compose
    // view's.
    list->view();
    list->didSelectRowAtIndexPath(*list->tableView(), list->indexPathForAccount(accounts[1]));
    EXPECT_EQ(panel->account(), accounts[1]);
    // The list goes on to the new account's share targets.
    advance(0.5);
    ASSERT_TRUE(chooser->popoverController());
    const auto popover = chooser->popoverController();
    panel->willHide();
    EXPECT_FALSE(chooser->popoverController());
    // Checked without moving time on: hiding takes the list down at once, with no wait for a fade
    // as after a tap.
    EXPECT_FALSE(popover->popoverView()->superview());
    panel->removeFromSuperview();
}
