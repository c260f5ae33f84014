/*
 * Checks the wording of the sign-out question and the button that leads to it. The first test
 * compares the texts directly; the others drill from a picker into a service's lists and look at
 * the bar button of the controller on top. Pressing that button brings up an alert, and the
 * account goes away after its confirming button is tapped.
 */
#include "GuideTestSupport.h"

#include "guide/TSSectionPickerViewController.h"
#include "guide/TSSignOutPrompt.h"

#include "model/TSSectionGroupList.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

namespace {

class SignOutPromptTest : public guidetest::GuideTest {
protected:
    void TearDown() override
    {
        // A test that stops early can leave its alert on screen. It is dismissed here with the
        // cancel index, as a leftover would upset the count of one alert that a later press
        // expects.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        GuideTest::TearDown();
    }
    // A picker listing the service's root, drilled into it.
    std::shared_ptr<platform::ViewController> drillIntoServiceRoot(const QString& service)
    {
        // Built from the inside out: for "twitter" the root has the identifier "twitter" and its
        // list holds the one section "twitter/lists/one".
        auto sub = std::make_shared<TSSectionGroupList>();
        sub->addSection(section(service + QStringLiteral("/lists/one"), QStringLiteral("One")));
        auto root = section(service, QStringLiteral("Root"));
        root->setSubSectionList(sub);
        auto list = std::make_shared<TSSectionGroupList>();
        list->addSection(root);
        picker = std::make_shared<TSSectionPickerViewController>();
        picker->setSectionList(list);
        // The picker needs its navigation controller before it drills down, because the child is
        // looked up on top of that stack afterwards.
        navigation = platform::NavigationController::create(picker);
        picker->drillDownIntoSection(root, false);
        // Had the drill pushed nothing, this would be the picker itself, which the callers rule
        // out before they look at the button.
        return navigation->topViewController();
    }

    // Held by the fixture, so that picker and stack outlive the helper, which returns just the
    // child.
    std::shared_ptr<TSSectionPickerViewController> picker;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(SignOutPromptTest, EachKindOfAccountIsAskedInItsOwnWords)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("GoogleReaderDisabled"), true);
    // The flag tells a removed tile from a plain request to sign out, and both cases run for the
    // same service. Removing the Twitter tile offers "Keep Account", the plain request "Cancel".
    struct Row {
        QString service;
        bool fromSectionDeletion;
        TSSignOutPrompt::Texts texts;
    };
    const Row rows[] = {
        // The tile-removal title names the service: it is a format like the others.
        { QStringLiteral("twitter"), true,
            { QStringLiteral("Sign out of Twitter?"),
                QStringLiteral(
                    "You removed the Twitter tile. Do you also want to sign out of Twitter on this device?"),
                QStringLiteral("Keep Account"), QStringLiteral("Sign Out") } },
        { QStringLiteral("twitter"), false,
            { QStringLiteral("Sign Out of Twitter?"),
                QStringLiteral("You will no longer see your Twitter content here."), QStringLiteral("Cancel"),
                QStringLiteral("Sign Out") } },
        { QStringLiteral("googlereader"), false,
            { TSLocString(QStringLiteral("CONFIRM_REMOVE_GR_TITLE")),
                TSLocString(QStringLiteral("CONFIRM_REMOVE_GR_MSG")), QStringLiteral("Cancel"),
                QStringLiteral("Remove") } },
    };
    // The Google Reader row takes its expected title and message from the string table, so it
    // checks which entries are chosen; the Twitter rows spell out the finished sentences.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.service.toStdString());
        const auto texts = TSSignOutPrompt::textsForAccount(
            *account(row.service, QStringLiteral("1")), row.fromSectionDeletion);
        EXPECT_EQ(texts.title, row.texts.title);
        EXPECT_EQ(texts.message, row.texts.message);
        EXPECT_EQ(texts.cancelButton, row.texts.cancelButton);
        EXPECT_EQ(texts.otherButton, row.texts.otherButton);
    }
}

TEST_F(SignOutPromptTest, AnAccountsListsOfferSignOutWhichAsksFirst)
{
    // The account is in place before the child controller is made and its button is read.
    TSUser::currentUser()->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("9")));
    auto child = drillIntoServiceRoot(QStringLiteral("twitter"));
    ASSERT_NE(child, picker);
    auto button = child->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(), QStringLiteral("Sign Out"));
    // Both are dereferenced in `press`, so the test stops here if either is missing.
    ASSERT_TRUE(button->target() && button->action());
    // Performs the button's action as a tap would and hands back the alert, or null when none came
    // up, which is why the callers assert on it. The count uses EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    const auto press = [&] {
        button->target()->perform(*button->action(), nullptr);
        auto alerts = platform::AlertView::visibleAlerts();
        EXPECT_EQ(alerts.size(), 1u);
        return alerts.empty() ? nullptr : alerts.back();
    };
    auto alert = press();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("Sign Out of Twitter?"));
    alert->tapButtonAtIndex(alert->cancelButtonIndex());
    // Gives the alert time to go away, so that the second press again finds one alert and not two.
    advance(0.5);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")))
        << "Cancel keeps the account";
    alert = press();
    ASSERT_TRUE(alert);
    // The same button is pressed again after Cancel, and this time the confirming choice has to
    // remove the account.
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    advance(0.5);
    EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
}

TEST_F(SignOutPromptTest, TheDevicesOwnListsOfferNoSignOut)
{
    TSUser::currentUser()->setDeviceAccount(account(QStringLiteral("device"), QStringLiteral("1")));
    // Makes sure that the account is there, so that the missing button below cannot be put down to
    // a missing account.
    ASSERT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("device")));
    auto child = drillIntoServiceRoot(QStringLiteral("device"));
    ASSERT_NE(child, picker);
    EXPECT_FALSE(child->navigationItem()->rightBarButtonItem());
}

} // namespace
