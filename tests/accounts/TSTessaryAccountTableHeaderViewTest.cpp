/*
 * Builds the accounts table header in the test window and checks what it writes and which taps
 * reach its delegate. showHeader puts the header up with the bio turned on and a recording
 * delegate; the tests then either hand it an account directly or set one on the current user and
 * let the header pick it up. The current user is state shared across tests, so the fixture forgets
 * it before and after each one. The delegate turns callbacks into strings, which makes the order
 * of taps part of the expected result.
 */
#include "settings/SettingsTestSupport.h"

#include "accounts/TSTessaryAccountTableHeaderView.h"
#include "foundation/TSStringManager.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSModelObject.h"
#include "ui/TSButton.h"
#include "ui/TSImageButton.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/ui/Window.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

class HeaderRecordingDelegate : public TSTessaryAccountTableHeaderViewDelegate {
public:
    void tessaryAccountTableHeaderViewDidPressEdit(TSTessaryAccountTableHeaderView&) override
    {
        taps << "edit";
    }
    void tessaryAccountTableHeaderViewDidPressProfileButtonForSection(
        TSTessaryAccountTableHeaderView&, const std::shared_ptr<TSSection>& section) override
    {
        // The section may be null, and the recorded text keeps the two cases apart.
        taps << (section ? "profile" : "profile of none");
    }
    void tessaryAccountTableHeaderViewDidPressCreateAccount(TSTessaryAccountTableHeaderView&) override
    {
        taps << "create";
    }
    void tessaryAccountTableHeaderViewDidPressSignIn(TSTessaryAccountTableHeaderView&) override
    {
        taps << "sign in";
    }
    QStringList taps;
};

// Only the full name and bio vary between tests; the screen name stays "ann", so the expected
// texts can contain "@ann". A null QString stands for a field the account lacks.
std::shared_ptr<TSAccount> headerAccount(const QString& fullName, const QString& bio)
{
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("tessary"));
    account->setUserID(QStringLiteral("4242"));
    account->setScreenName(QStringLiteral("ann"));
    account->setFullName(fullName);
    account->setSummary(bio);
    return account;
}

} // namespace

class TSTessaryAccountTableHeaderViewTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        TSUser::forgetCurrentUserForTesting();
    }
    void TearDown() override
    {
        // The header is dropped before the current user is forgotten, so the fixture no longer
        // holds a view on that user. File writes are waited for before the user goes.
        header.reset();
        TSUser::waitUntilFilesWritten();
        TSUser::forgetCurrentUserForTesting();
        SettingsScreenTest::TearDown();
    }
    void showHeader()
    {
        header = TSTessaryAccountTableHeaderView::create(platform::Rect(0, 0, 768, 100));
        header->setShouldShowBio(true);
        header->setDelegate(delegate);
        // The height of 100 given at creation is replaced by a measured one. Measuring comes after
        // the bio is turned on, so the size is asked for with that setting in place.
        header->setFrame(platform::Rect(platform::Point(), header->sizeThatFits(platform::Size(768, 0))));
        window->addSubview(header);
        header->layoutIfNeeded();
    }

    std::shared_ptr<HeaderRecordingDelegate> delegate = std::make_shared<HeaderRecordingDelegate>();
    std::shared_ptr<TSTessaryAccountTableHeaderView> header;
};

TEST_F(TSTessaryAccountTableHeaderViewTest, TheNameUserNameAndBioAreWrittenByWhatTheAccountHas)
{
    struct Row {
        const char* name;
        QString fullName;
        QString bio;
        QString text;
    };
    const Row rows[] = {
        { "no full name", QString(), QString(), QStringLiteral("@ann") },
        { "full name, no bio", QStringLiteral("Ann Example"), QString(),
            QStringLiteral("Ann Example\n@ann") },
        { "full name and bio", QStringLiteral("Ann Example"), QStringLiteral("Reads"),
            QStringLiteral("Ann Example @ann\nReads") },
    };
    showHeader();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        header->setTessaryAccount(headerAccount(row.fullName, row.bio));
        // Without a bio the name and user name take a line each; with one they share the first
        // line and the bio moves to the second. With no full name there is no empty line before
        // "@ann".
        EXPECT_EQ(header->bioAttributedString()->string(), row.text);
    }
}

// Signed out, an invitation with the two buttons; signing in switches the band to the account, and
// a tap on it opens the profile.
TEST_F(TSTessaryAccountTableHeaderViewTest, TheBandFollowsSignInAndReportsItsTaps)
{
    showHeader();
    ASSERT_TRUE(header->loggedOutLabel());
    EXPECT_FALSE(header->loggedOutLabel()->isHidden());
    const auto& buttons = header->loggedOutButtonContainerView()->subviews();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->frame().size.width, buttons[1]->frame().size.width) << "equally wide";
    EXPECT_GE(buttons[0]->frame().size.width, 88);
    EXPECT_EQ(buttons[1]->frame().origin.x - buttons[0]->frame().maxX(), 20);
    const auto container = header->loggedOutButtonContainerView()->frame();
    EXPECT_NEAR(container.midX(), header->bounds().midX(), 0.5f);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-header-signed-out"));
    // Both signed-out actions are called before the sign-in, so they come first in the recorded
    // taps.
    header->showCreateAccount();
    header->showSignIn();

    // The account goes to the current user and not to the header, so this exercises the header's
    // own following of the sign-in.
    TSUser::currentUser()->setTessaryAccount(
        headerAccount(QStringLiteral("Ann Example"), QStringLiteral("Reads")));
    advance(0.1);
    ASSERT_TRUE(header->tessaryAccount()) << "the band follows the sign-in";
    // The frame was measured for the signed-out content, so it is measured again before the layout
    // is checked.
    header->setFrame(platform::Rect(platform::Point(), header->sizeThatFits(platform::Size(768, 0))));
    header->layoutIfNeeded();
    EXPECT_TRUE(header->loggedOutLabel()->isHidden());
    ASSERT_TRUE(header->bioLabel());
    EXPECT_FALSE(header->bioLabel()->isHidden());
    EXPECT_FALSE(header->backgroundButton()->isHidden());
    EXPECT_EQ(header->profileImageButton()->frame().size.width,
        TSTessaryAccountTableHeaderView::kProfileImageHeight);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-header-signed-in"));
    header->backgroundButtonTapped();
    // No section was given to the header, so the background tap reports a null one.
    EXPECT_EQ(delegate->taps, (QStringList { "create", "sign in", "profile of none" }));
}
