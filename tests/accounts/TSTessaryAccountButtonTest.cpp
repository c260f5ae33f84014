// The contents' own-account button: what its two lines say for each kind of account, that it follows
// the sign-in by itself, and its fixed size.
#include "settings/SettingsTestSupport.h"

#include "accounts/TSTessaryAccountButton.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "ui/TSAvatarView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

// The service and screen name are fixed, so what the button shows for these accounts depends on
// the full name passed in. An empty full name stands for an account that has none.
std::shared_ptr<TSAccount> buttonAccount(const QString& fullName)
{
    // The counter lives across calls, so two accounts made in one run have different user IDs: the
    // first gets "4242", the second "4243".
    static int next = 4242;
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QString::number(next++));
    account->setScreenName(QStringLiteral("ann"));
    account->setFullName(fullName);
    return account;
}

// Replaces the current user's whole magazine list rather than adding to it, so a later row is not
// counted on top of an earlier one. The sections stay empty because the button's text is checked
// only for their number; a count of 0 sets an empty list.
void giveMagazines(std::size_t count)
{
    TSUser::SectionList magazines;
    for (std::size_t i = 0; i < count; ++i)
        magazines.push_back(std::make_shared<TSSection>());
    TSUser::currentUser()->setContributorMagazines(magazines);
}

} // namespace

class TSTessaryAccountButtonTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // Pictures are remote images, as at start.
        TSRegisterItemClasses();
        // Drops the user an earlier test may have left in memory, so that its account and
        // magazines do not show up in this one.
        TSUser::forgetCurrentUserForTesting();
    }
    void TearDown() override
    {
        // The button goes before the user it follows is forgotten, and pending file writes end
        // before the base class tears down.
        button.reset();
        TSUser::waitUntilFilesWritten();
        TSUser::forgetCurrentUserForTesting();
        SettingsScreenTest::TearDown();
    }
    // Makes a fresh button, sizes it, puts it in the test window and lays it out. The tests set
    // the account and the magazines first, so that the text is already there when shown() reads
    // it.
    void showButton()
    {
        button = TSTessaryAccountButton::create();
        button->setBackgroundColor(platform::Color::white(1));
        button->sizeToFit();
        window->addSubview(button);
        button->layoutIfNeeded();
    }
    // Both lines come back as one string with '\n' between them, so a test can tell one line from
    // two.
    QString shown() const { return button->accountLabel()->attributedString()->string(); }

    std::shared_ptr<TSTessaryAccountButton> button;
};

TEST_F(TSTessaryAccountButtonTest, TheLinesNameTheAccountAndCountTheMagazines)
{
    // One kind of account with what the button must say for it. An empty hint means that no
    // accessibility hint is expected.
    struct Row {
        const char* name;
        bool signedIn;
        QString fullName;
        std::size_t magazines;
        QString text;
        QString hint;
    };
    const QString placeholder = TSLocString(QStringLiteral("TESSARY_ACCOUNT_USERNAME_PLACEHOLDER_TEXT"));
    // The signed-out row has 3 magazines on purpose: its second line must still be the placeholder
    // and not a count. The signed-in rows cover the counts 0, 1 and 2, where 0 drops the second
    // line, 1 gives "1 Magazine" and 2 gives "2 Magazines".
    const Row rows[] = {
        { "signed out", false, QString(), 3,
            TSLocString(QStringLiteral("TESSARY_ACCOUNT_TITLE")) + '\n' + placeholder, placeholder },
        { "no full name, no magazines: one line", true, QString(), 0, QStringLiteral("ann"), QString() },
        { "full name equal to the screen name", true, QStringLiteral("ann"), 1,
            QStringLiteral("ann\n1 Magazine"), QString() },
        { "full name, two magazines", true, QStringLiteral("Ann Lee"), 2,
            QStringLiteral("Ann Lee\n2 Magazines"), QStringLiteral("Signed in as ann") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A null account is how the current user is signed out.
        TSUser::currentUser()->setTessaryAccount(row.signedIn ? buttonAccount(row.fullName) : nullptr);
        giveMagazines(row.magazines);
        showButton();
        EXPECT_EQ(shown(), row.text);
        // For a signed-in account the hint appears only when the first line does not already give
        // the screen name: "Ann Lee" needs "Signed in as ann", while "ann" needs nothing.
        EXPECT_EQ(button->accessibilityHint(), row.hint);
        EXPECT_EQ(button->accessibilityLabel(), TSLocString(QStringLiteral("TESSARY_ACCOUNT_TITLE")));
        // showButton() adds a new button for each row, so the old one leaves the window first.
        button->removeFromSuperview();
    }
}

// Signing out switches the picture and the lines with nobody telling the button.
TEST_F(TSTessaryAccountButtonTest, SigningOutSwitchesToTheInvitationByItself)
{
    auto account = buttonAccount(QStringLiteral("Ann Lee"));
    TSUser::currentUser()->setTessaryAccount(account);
    giveMagazines(1);
    showButton();
    testsupport::renderForLooking(*window, QStringLiteral("accounts-toc-button-signed-in"));
    EXPECT_EQ(shown(), QStringLiteral("Ann Lee\n1 Magazine"));

    // Changing the user is one step and announcing it is another; the test posts the notification
    // itself. Nothing is called on the button, so the change it shows below comes from what it
    // observes.
    TSUser::currentUser()->setTessaryAccount(nullptr);
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignOutAccountNotification, TSUser::currentUser(), platform::Value());
    // The account is gone as soon as the notification is posted; the text and picture are checked
    // after the layout pass that follows.
    EXPECT_FALSE(button->tessaryAccount());
    button->layoutIfNeeded();
    EXPECT_TRUE(shown().startsWith(TSLocString(QStringLiteral("TESSARY_ACCOUNT_TITLE"))));
    EXPECT_EQ(button->avatarView()->image(), TSAuthor::fallbackAuthorImage());
    testsupport::renderForLooking(*window, QStringLiteral("accounts-toc-button-signed-out"));

    // A replaced account is the one followed: the old one's name no longer shows.
    TSUser::currentUser()->setTessaryAccount(account);
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignInAccountNotification, TSUser::currentUser(), platform::Value());
    // From here the button holds Bea while the current user still holds Ann. Renaming Ann
    // afterwards must not bring her back into the first line, which it would if the button still
    // followed the earlier account.
    button->setTessaryAccount(buttonAccount(QStringLiteral("Bea")));
    account->setFullName(QStringLiteral("Ann Changed"));
    button->layoutIfNeeded();
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Bea")));
}

TEST_F(TSTessaryAccountButtonTest, TheSizeIsFixedByTheFormWhateverIsOffered)
{
    // The width depends on the device alone, and the height starts from the square picture's side.
    struct Row {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        float width;
        float image;
    };
    const Row rows[] = {
        { "tablet", platform::UserInterfaceIdiom::Pad, 480, 48 },
        { "phone", platform::UserInterfaceIdiom::Phone, 240, 32 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The device is chosen before the button is made, so that the button is created under that
        // form.
        useDevice(row.idiom);
        auto made = TSTessaryAccountButton::create();
        EXPECT_EQ(made->imageSize(), platform::Size(row.image, row.image));
        made->setInsets(platform::EdgeInsets(2, 5, 3, 5));
        // An empty, a large and a small offer must all give the same size. With insets of 2 above
        // and 3 below, the tablet's height is 48 + 8 + 2 + 3 = 61 and the phone's 32 + 8 + 2 + 3 =
        // 43. The side insets of 5 do not widen the button.
        for (const auto offered : { platform::Size(), platform::Size(1000, 1000), platform::Size(10, 10) })
            EXPECT_EQ(made->sizeThatFits(offered), platform::Size(row.width, row.image + 8 + 2 + 3));
    }
}
