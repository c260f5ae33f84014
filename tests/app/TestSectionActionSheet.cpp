/*
 * Checks the sheet of actions offered for a section: how its buttons are grouped for a given
 * section and action mask, that the icon-only share buttons have pictures, and that a deletion
 * which fails ends in an alert. The fixture builds a TSSectionActionSheet over real flows that
 * share the inherited host, so a test steers the result through the section's own flags, the
 * user's magazines and the services the host offers. Grouping is compared as text through
 * groups(), while the other tests look at or tap the buttons themselves.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootMagazineFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSRootSocialFlow.h"
#include "app/TSSectionActionSheet.h"

#include "foundation/TSStringManager.h"
#include "ui/TSGridActionSheetSection.h"
#include "user/TSService.h"

#include "platform/base/JSON.h"

#include "platform/device/MailComposer.h"
#include "platform/device/RecordingMailComposer.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class SectionActionSheetTest : public RootFlowTest {
protected:
    // The base fixture has to run before the flows are built on its host. One sign-in flow and one
    // moderation flow are shared by everything that needs them, so they come first, then the
    // social flow, the magazine flow and the sheet.
    void SetUp() override
    {
        RootFlowTest::SetUp();
        // The shared composer is process-wide, so TearDown has to take this one out again.
        platform::MailComposer::setShared(mail);
        auto signIn = std::make_shared<TSRootSignInFlow>(host);
        auto moderation = std::make_shared<TSRootModerationFlow>(host, signIn);
        auto social = std::make_shared<TSRootSocialFlow>(
            host, signIn, moderation, std::make_shared<TSRootReadMarksFlow>(host));
        magazines = std::make_shared<TSRootMagazineFlow>(host, social, signIn);
        sheets = std::make_shared<TSSectionActionSheet>(
            host, signIn, std::make_shared<TSRootSharingFlow>(host), magazines, moderation);
    }
    void TearDown() override
    {
        // Without this the next test in the process would still find this fixture's recording
        // composer.
        platform::MailComposer::setShared(nullptr);
        RootFlowTest::TearDown();
    }
    // Each group's button titles joined by "|", groups in order.
    QStringList groups(const std::shared_ptr<TSSection>& section, TSSectionActionSheet::Actions actions)
    {
        QStringList result;
        const auto sheet = sheets->actionSheetForSection(section, actions);
        for (const auto& group : sheet->sections()) {
            QStringList titles;
            for (const auto& button : group->buttonItems())
                titles << button->title;
            // One string per group keeps the grouping visible: buttons A and B in one group give
            // "A|B", but in two groups they give "A" and "B".
            result << titles.join(QLatin1Char('|'));
        }
        return result;
    }
    // Expected titles go through the same lookup as the buttons, so the tests don't depend on the
    // wording in the string table.
    static QString t(const char* key) { return TSLocString(QString::fromLatin1(key)); }

    std::shared_ptr<platform::RecordingMailComposer> mail
        = std::make_shared<platform::RecordingMailComposer>();
    std::shared_ptr<TSRootMagazineFlow> magazines;
    std::shared_ptr<TSSectionActionSheet> sheets;
};

TEST_F(SectionActionSheetTest, TheSheetOffersWhatTheSectionAndTheMaskAllow)
{
    const auto all = TSSectionActions::Share | TSSectionActions::Manage | TSSectionActions::Flag;
    auto mine = magazine(QStringLiteral("mine"), QStringLiteral("t1"));
    // Sharing needs this flag as well as the mask; the other magazine below never gets it and
    // shows no share buttons even with the full mask.
    mine->setCanShare(true);
    user->addMagazine(mine);

    EXPECT_EQ(groups(mine, TSSectionActions::Share | TSSectionActions::Flag),
        (QStringList { t("SHARE_BY_EMAIL"), t("COPY_LINK_BUTTON") }))
        << "no management without it in the mask, and one's own magazine cannot be flagged";
    // Management adds no third group: edit and delete join the copy-link button, so the list still
    // has two entries and the second holds three titles.
    EXPECT_EQ(groups(mine, all),
        (QStringList { t("SHARE_BY_EMAIL"),
            QStringList {
                t("COPY_LINK_BUTTON"), t("ACTION_SHEET_EDIT_SECTION"), t("ACTION_SHEET_DELETE_SECTION") }
                .join(QLatin1Char('|')) }));

    auto theirs = TSSection::sectionWithIdentifier(QStringLiteral("theirs"));
    theirs->setFeedType(QStringLiteral("magazine"));
    EXPECT_EQ(groups(theirs, all), QStringList { t("FLAG_INAPPROPRIATE") }) << "cannot be shared";
    // An empty list means the sheet has no group at all, since even a group without buttons would
    // add an empty string.
    EXPECT_TRUE(groups(theirs, TSSectionActions::Manage).isEmpty())
        << "neither the person's nor contributed to";
    // The same section object now counts as contributed to, which offers leaving it but neither
    // editing nor deleting it.
    user->setContributorMagazines({ theirs });
    EXPECT_EQ(groups(theirs, TSSectionActions::Manage),
        QStringList { t("ACTION_SHEET_REMOVE_SELF_FROM_CONTRIBUTORS") });
}

TEST_F(SectionActionSheetTest, EveryShareButtonShowsAPictureForItsHiddenLabel)
{
    auto mine = magazine(QStringLiteral("mine"), QStringLiteral("t1"));
    mine->setCanShare(true);
    user->addMagazine(mine);
    // A service that names no icon of its own still shows something: its name's initial.
    host.composeServices = { TSModelObject::createWithDictionary<TSService>(platform::JSON::parse(
        QByteArray(R"({"id":"twitter","name":"Twitter"})"), platform::JSON::Fragments::Refused)) };

    const auto sheet = sheets->actionSheetForSection(mine, TSSectionActions::Share);
    // The group is taken with front(), which is undefined on an empty container, so the test must
    // stop here if there is none.
    ASSERT_FALSE(sheet->sections().empty());
    const auto share = sheet->sections().front();
    ASSERT_TRUE(share->hideLabels);
    ASSERT_EQ(share->buttonItems().size(), 2u) << "e-mail and the service";
    for (const auto& button : share->buttonItems())
        EXPECT_TRUE(button->image) << button->title.toStdString() << " is an empty square";
}

TEST_F(SectionActionSheetTest, AFailedDeletionFromTheSheetIsShown)
{
    auto mine = magazine(QStringLiteral("mine"), QStringLiteral("t1"));
    user->addMagazine(mine);
    // Deletion is the last button of the last group, as the grouping test above pins down, so
    // back() twice reaches it.
    const auto sheet = sheets->actionSheetForSection(mine, TSSectionActions::Manage);
    const auto buttons = sheet->sections().back()->buttonItems();
    buttons.back()->tapBlock();
    // The tap only asks for confirmation; the request waits in the host's pending list once the
    // alert is answered with its delete button.
    host.answerAlert(t("DELETE_BUTTON"));
    auto request = std::move(host.magazines->pending.front());
    request.didFail(platform::Error::create(QStringLiteral("server"), 500));
    EXPECT_EQ(host.alerts.back().message, t("FLIP_ERROR_DELETE_FAILED"));
}

} // namespace
