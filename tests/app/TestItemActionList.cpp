/*
 * Checks which actions the action sheet offers for an item, and in which order, as the item and
 * the state around it change. The list is worked out from the host when it is asked for, so a test
 * changes the feed, the account, the means of sending or the stored defaults and then asks again.
 * For the row that opens a service's own app the tests also run the link flow behind it, because
 * the two must agree on the address.
 */
#include "RootFlowTestSupport.h"

#include "app/TSItemActionList.h"
#include "app/TSRootLinkFlow.h"

#include "foundation/TSPreferences.h"
#include "model/TSSectionItem.h"

#include "platform/base/UserDefaults.h"
#include "platform/device/MailComposer.h"
#include "platform/device/MessageComposer.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/device/RecordingMessageComposer.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class ItemActionListTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        // Both composers start out unable to send, so the mail and message rows appear only in
        // tests that turn them on.
        mail->setCanSendMail(false);
        text->setCanSendText(false);
        platform::MailComposer::setShared(mail);
        platform::MessageComposer::setShared(text);
    }
    void TearDown() override
    {
        platform::MailComposer::setShared(nullptr);
        platform::MessageComposer::setShared(nullptr);
        RootFlowTest::TearDown();
    }
    static void setInternalTesting(bool on)
    {
        // The flag lies in the shared defaults, so it carries over from one table row to the next
        // unless it is written again.
        platform::UserDefaults::standard()->setBool(QStringLiteral("VavOvive"), on);
    }
    // The list with the common prefix taken off each identifier.
    QStringList actions(const std::shared_ptr<TSItem>& item) const
    {
        QStringList list = TSItemActionList(host).actionSheetActionIdentifiersForItem(item);
        // For example kTSGridActionSheetActionIdentifierReadLater becomes ReadLater. An identifier
        // without the prefix is left as it is.
        for (QString& entry : list)
            entry.remove(QStringLiteral("kTSGridActionSheetActionIdentifier"));
        return list;
    }

    std::shared_ptr<platform::RecordingMailComposer> mail
        = std::make_shared<platform::RecordingMailComposer>();
    std::shared_ptr<platform::RecordingMessageComposer> text
        = std::make_shared<platform::RecordingMessageComposer>();
};

TEST_F(ItemActionListTest, TheListFollowsTheItemAndWhatThePersonCanDo)
{
    // A state to set up and the list it must give. The lists are compared whole, so order counts
    // as well as content.
    struct Row {
        const char* name;
        // Runs inside the loop, after the reset, and not while the table is being built. It
        // changes the fixture and returns the item to ask about.
        std::function<std::shared_ptr<TSItem>()> setUp;
        QStringList expected;
    };
    const std::vector<Row> rows {
        { "a web post, nothing to send with", [] { return post(QStringLiteral("1")); },
            { "ShareViaService", "ReadLater", "CopyLinkToClipboard", "OpenInBrowser",
                "MarkAsInappropriate" } },
        { "mail, text and an own account",
            [this] {
                mail->setCanSendMail(true);
                text->setCanSendText(true);
                // The account brings in FlipToMagazine after ShareViaService, while mail and text
                // add their rows at the front.
                user->setTessaryAccount(account(QStringLiteral("tessary"), QStringLiteral("7")));
                return post(QStringLiteral("1"));
            },
            { "ShareViaEmail", "ShareViaMessage", "ShareViaService", "FlipToMagazine", "ReadLater",
                "CopyLinkToClipboard", "OpenInBrowser", "MarkAsInappropriate" } },
        { "no source URL",
            [] {
                auto item = post(QStringLiteral("1"));
                // Without a source URL the rows for sharing, reading later, copying and reporting
                // all go, and OpenInBrowser is left alone.
                item->setSourceURLString(QString());
                return item;
            },
            { "OpenInBrowser" } },
        { "a section item without a link",
            [] {
                return TSSectionItem::itemWithSection(TSSection::sectionWithIdentifier(QStringLiteral("s")));
            },
            {} },
        { "in the person's own magazine",
            [this] {
                // The feed itself shows the person's own magazine here. RemoveFromMagazine and
                // PromoteToCover come in, and MarkAsInappropriate goes.
                host.feed->setSection(magazine(QStringLiteral("mine"), QStringLiteral("t1")));
                return post(QStringLiteral("1"));
            },
            { "ShareViaService", "RemoveFromMagazine", "PromoteToCover", "ReadLater", "CopyLinkToClipboard",
                "OpenInBrowser" } },
        { "own magazine under a full-screen web view",
            [this] {
                host.feed->setSection(magazine(QStringLiteral("mine"), QStringLiteral("t1")));
                // The web view takes the two magazine rows away again, but MarkAsInappropriate
                // does not come back, as the magazine is still the person's own.
                host.fullscreenWebView = true;
                return post(QStringLiteral("1"));
            },
            { "ShareViaService", "ReadLater", "CopyLinkToClipboard", "OpenInBrowser" } },
        { "internal testers on a tablet",
            [] {
                setInternalTesting(true);
                return post(QStringLiteral("1"));
            },
            { "ShareViaService", "ReadLater", "CopyLinkToClipboard", "OpenInBrowser", "MarkAsInappropriate",
                "ReportBug", "Debug", "UpVote", "DownVote" } },
        { "internal testers on a phone",
            [this] {
                setInternalTesting(true);
                // Compared with the tablet row above, the phone loses UpVote and DownVote and
                // keeps ReportBug and Debug.
                host.phone = true;
                return post(QStringLiteral("1"));
            },
            { "ShareViaService", "ReadLater", "CopyLinkToClipboard", "OpenInBrowser", "MarkAsInappropriate",
                "ReportBug", "Debug" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts back everything a setUp above may have changed. A new row that touches other state
        // needs a reset here too, or it will change the result of the rows after it.
        mail->setCanSendMail(false);
        text->setCanSendText(false);
        user->setTessaryAccount(nullptr);
        host.feed = feedOf(QStringLiteral("news"));
        host.fullscreenWebView = false;
        host.phone = false;
        setInternalTesting(false);
        // The argument is evaluated first, so the changes made by setUp are in place before the
        // list is worked out.
        EXPECT_EQ(actions(row.setUp()), row.expected);
    }
}

TEST_F(ItemActionListTest, TheServiceAppRowOpensExactlyTheAddressItWasOfferedFor)
{
    // Internal testing stays on until the end of the test, so that at first the missing app is
    // what keeps the row away.
    setInternalTesting(true);
    const auto item = post(QStringLiteral("1"));
    item->setServiceRemoteID(QStringLiteral("555"));
    EXPECT_FALSE(actions(item).contains(QStringLiteral("OpenItemInThirdPartyApp")))
        << "the app is not installed";
    // The link flow must refuse on its own when the list has no such row, and not rely on the row
    // being absent.
    EXPECT_FALSE(TSRootLinkFlow::openItemInThirdPartyApp(item, host.feed));

    // An app counts as installed when its scheme can be opened.
    opener->setOpenableSchemes({ QStringLiteral("twitter") });
    const QStringList list = actions(item);
    EXPECT_TRUE(list.contains(QStringLiteral("OpenItemInThirdPartyApp")));
    // The row for the app takes the place of the browser row and does not stand beside it.
    EXPECT_FALSE(list.contains(QStringLiteral("OpenInBrowser")));
    // Worked out before anything is opened, so that the address handed to the opener can be
    // compared with the one the row was offered for.
    const platform::URL offered = TSRootLinkFlow::thirdPartyAppURLForItem(item, host.feed);
    ASSERT_TRUE(TSRootLinkFlow::openItemInThirdPartyApp(item, host.feed));
    ASSERT_EQ(opener->requested().size(), 1u);
    EXPECT_EQ(opener->requested()[0], offered);
    EXPECT_TRUE(offered.absoluteString().startsWith(QStringLiteral("twitter:")))
        << offered.absoluteString().toStdString();

    // The app can still be opened and the item is unchanged, so the flag alone takes the row away.
    setInternalTesting(false);
    EXPECT_FALSE(actions(item).contains(QStringLiteral("OpenItemInThirdPartyApp"))) << "deep links are off";
}

TEST_F(ItemActionListTest, TheSendToFriendsEducationShowsOnlyAsOftenAsConfigured)
{
    host.inAppMail = true;
    const auto defaults = platform::UserDefaults::standard();
    // Asks the list directly and not through actions(), which shortens the identifiers, because
    // the row is looked up by its constant.
    const auto education = [&] {
        return TSItemActionList(host)
            .actionSheetActionIdentifiersForItem(post(QStringLiteral("1")))
            .contains(kTSGridActionSheetActionIdentifierP2PEducationHiMom);
    };
    EXPECT_FALSE(education()) << "unset means never";
    // Shown 2 times out of 3, it is offered once more; at 3 out of 3 it stops.
    defaults->setObject(QStringLiteral("NumberOfTimesToShowPeerToPeerSharingEducation"), platform::Value(3));
    defaults->setObject(
        QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown"), platform::Value(2));
    EXPECT_TRUE(education());
    defaults->setObject(
        QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown"), platform::Value(3));
    EXPECT_FALSE(education());
    // The count goes back to 0, which would allow the row, so that the flag set next is the one
    // thing that can hold it back.
    defaults->setObject(
        QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown"), platform::Value(0));
    defaults->setBool(QStringLiteral("PeerToPeerInterfaceHasBeenOpened"), true);
    EXPECT_FALSE(education());
}

} // namespace
