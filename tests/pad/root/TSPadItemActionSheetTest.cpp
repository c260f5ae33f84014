/*
 * Checks the action sheet from its building to the effect of its buttons. A test lists action
 * identifiers on root, actionSheetForItem turns them into sections of buttons, and running a
 * button's tapBlock leaves its mark in root->calls, alerts or pendingAction. Showing a sheet hands
 * its controller, size, rectangle and view to root, where the tests pick them up as shownContent,
 * shownSize, shownRect and shownInView. Some state is read when the sheet is built and some when a
 * button is tapped, so it matters whether a test changes root before or after building.
 */
#include "PanelsTestSupport.h"

#include "notifications/TSEducationHeaderView.h"
#include "pad/root/TSPadItemActionSheet.h"

#include "app/TSItemActionList.h"
#include "model/TSPost.h"
#include "model/TSSectionCover.h"
#include "platform/base/URL.h"
#include "support/ExpectAssertions.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"

using platform::Rect;
using namespace panelstest;

namespace {

// The default address comes back in the expected browser call and on the pasteboard, so it cannot
// be changed here alone.
std::shared_ptr<TSPost> article(const QString& url = QStringLiteral("https://news.example/story"))
{
    auto post = std::make_shared<TSPost>();
    post->setSourceURLString(url);
    post->setTitle(QStringLiteral("A story"));
    return post;
}

// The sheet as (section identifier: button labels) lines; a share button is named by its
// accessibility label, since it shows no title.
QStringList layout(const TSGridActionSheet& sheet)
{
    QStringList lines;
    for (const auto& section : sheet.sections()) {
        QStringList labels;
        for (const auto& item : section->buttonItems())
            labels << (item->title.isEmpty() ? item->accessibilityLabel : item->title);
        // A section without buttons still gives a line, such as "share: ", so an empty section
        // left on the sheet shows up as a difference.
        lines << section->identifier + ": " + labels.join(QStringLiteral(", "));
    }
    return lines;
}

// Gives the first match in section order, by title or by accessibility label, since the share
// buttons have no title. It returns null when nothing matches, so a caller that uses the result at
// once must have put the action on the sheet.
std::shared_ptr<TSGridActionSheetButtonItem> button(const TSGridActionSheet& sheet, const QString& label)
{
    for (const auto& section : sheet.sections())
        for (const auto& item : section->buttonItems())
            if (item->title == label || item->accessibilityLabel == label)
                return item;
    return nullptr;
}

// Builds the full identifier from its ending: id("Debug") gives
// "kTSGridActionSheetActionIdentifierDebug".
QString id(const char* name)
{
    return QStringLiteral("kTSGridActionSheetActionIdentifier") + QString::fromLatin1(name);
}

class TSPadItemActionSheetTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        sheet = TSPadItemActionSheet::create(*root);
        // The services are set after the sheet object is created and still show up as buttons, so
        // they are read from root later on. Their order here is the order of the buttons, Chirp
        // before Facebook.
        root->services = { std::make_shared<FakeService>(QStringLiteral("chirp"), QStringLiteral("Chirp")),
            std::make_shared<FakeService>(QStringLiteral("facebook"), QStringLiteral("Facebook")) };
    }
    void TearDown() override
    {
        sheet.reset();
        PanelsTest::TearDown();
    }

    std::shared_ptr<TSPadItemActionSheet> sheet;
};

TEST_F(TSPadItemActionSheetTest, SectionsAndRowsForItemKinds)
{
    // Each row maps identifiers to the expected sections. ShareViaService becomes one button per
    // service, a section without buttons is left out, and an identifier may give no button at all:
    // the album row lists three, but ViewOnWeb adds nothing, so two labels remain.
    const struct {
        const char* name;
        QStringList identifiers;
        QStringList layout;
    } rows[] = {
        { "shareable article",
            { id("ShareViaP2P"), id("ShareViaEmail"), id("ShareViaMessage"), id("ShareViaService"),
                id("FlipToMagazine"), id("ReadLater"), id("CopyLinkToClipboard"), id("OpenInBrowser"),
                id("ReportBug") },
            { "share: Send to Friends, Email, Message, Chirp, Facebook",
                "actions: Flip into Magazine, Read Later, Copy Link, Open in Browser",
                "more: Report a Bug" } },
        { "article in the person's magazine",
            { id("ShareViaService"), id("RemoveFromMagazine"), id("PromoteToCover"), id("MarkUnread"),
                id("SaveToCameraRoll") },
            { "share: Chirp, Facebook", "actions: Remove, Make Cover, Mark as Unread, Save Image" } },
        { "status update opened in its service's app",
            { id("CopyLinkToClipboard"), id("OpenItemInThirdPartyApp"), id("MarkAsInappropriate") },
            { "actions: Copy Link, Open in Chirp, Flag as Inappropriate" } },
        { "album on the cover", { id("ShowSection"), id("ViewMoreCoverStories"), id("ViewOnWeb") },
            { "actions: Show full album, More Cover Stories" } },
        { "section item for an internal tester",
            { id("ReportBug"), id("Debug"), id("UpVote"), id("DownVote"), id("FlipToFranchise"),
                id("RemoveAndReorderInFranchise") },
            { "more: Report a Bug, Debug, Vote Up, Vote Down, Flip to Top Ten, Remove and Reorder in "
              "Picks" } },
    };
    // These are set for all the rows, but only the last one lists the identifiers that use them:
    // "Top Ten" names the flip target and "Picks" the section to remove from.
    root->franchises = { panelSection(QStringLiteral("f1"), QStringLiteral("Top Ten")) };
    root->parentFranchise = panelSection(QStringLiteral("f2"), QStringLiteral("Picks"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root->identifiers = row.identifiers;
        const auto built = sheet->actionSheetForItem(article());
        EXPECT_EQ(layout(*built), row.layout);
        EXPECT_EQ(built->title(), QStringLiteral("Options"));
        EXPECT_TRUE(built->shouldShowHeader());
    }
}

TEST_F(TSPadItemActionSheetTest, SectionStylesAndTheEducationHeader)
{
    // One identifier for each of the three sections, so the indexes 0, 1 and 2 below are share,
    // actions and more.
    root->identifiers = { id("ShareViaEmail"), id("CopyLinkToClipboard"), id("ReportBug") };
    auto plain = sheet->actionSheetForItem(article());
    // This must stop the test on failure, because the sections are indexed right after it.
    ASSERT_EQ(plain->sections().size(), 3u);
    const auto& share = *plain->sections()[0];
    EXPECT_EQ(share.buttonsPerRow(), 5u);
    // With the labels hidden, a share button can be told apart only by its accessibility label,
    // which is why layout and button look at it.
    EXPECT_TRUE(share.shouldHideLabels());
    EXPECT_EQ(share.title, QStringLiteral("Share on"));
    EXPECT_FALSE(share.hideDividerLine);
    EXPECT_EQ(plain->sections()[1]->style, TSGridActionSheetSectionStyleList);
    EXPECT_EQ(plain->sections()[2]->style, TSGridActionSheetSectionStyleList);

    // With the education identifier the header comes first and the share section loses its title.
    root->identifiers.prepend(id("P2PEducationHiMom"));
    // A second sheet is built because the identifiers go into a sheet when it is made. The header
    // adds one section in front, so there are four and share moves from index 0 to 1.
    auto educated = sheet->actionSheetForItem(article());
    ASSERT_EQ(educated->sections().size(), 4u);
    const auto& education = *educated->sections()[0];
    EXPECT_EQ(education.identifier, TSSendToFriendEducationHeaderViewGridActionSheetSectionIdentifier);
    EXPECT_EQ(education.style, TSGridActionSheetSectionStyleCustom);
    auto header = std::dynamic_pointer_cast<TSEducationHeaderView>(education.customView);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), QStringLiteral("Send to friends"));
    EXPECT_TRUE(educated->sections()[1]->title.isEmpty());
    EXPECT_TRUE(educated->sections()[1]->hideDividerLine);
}

TEST_F(TSPadItemActionSheetTest, EmptySheetIsReportedAndNeverShown)
{
    root->identifiers = {};
    // Declared before the sheet is built, so that it covers both the building and the attempt to
    // show it.
    testsupport::ExpectAssertions expected(2);
    auto empty = sheet->actionSheetForItem(article());
    EXPECT_TRUE(empty->sections().empty());
    // The rectangle and the view are usable, so it is the empty sheet that keeps the popover from
    // being asked for.
    sheet->tryShowActionSheet(empty, Rect(0, 0, 10, 10), root->pageView);
    EXPECT_FALSE(root->called("showPopoverForContentViewController"));
    EXPECT_TRUE(expected.assertionMessages().join(' ').contains(QStringLiteral("empty action sheet")));
}

TEST_F(TSPadItemActionSheetTest, EachButtonRunsItsCommand)
{
    // The first column is the ending given to id. What follows the colon in a call is its
    // argument: voting up is recorded as voteItem:1 and voting down as voteItem:0.
    const struct {
        const char* identifier;
        QString label;
        QString call;
    } rows[] = {
        { "ShareViaP2P", "Send to Friends", "showSendToFriendViewControllerForItem" },
        { "ShareViaEmail", "Email", "presentMailComposeViewControllerForItem" },
        { "ShareViaMessage", "Message", "presentMessageComposeViewControllerForItem" },
        { "FlipToMagazine", "Flip into Magazine", "showFlipToMagazineView" },
        { "PromoteToCover", "Make Cover", "promoteItemToCover" },
        { "ShowSection", "Show full album", "showSectionForItem" },
        { "ReadLater", "Read Later", "trySaveItemToReadLater" },
        { "SaveToCameraRoll", "Save Image", "saveItemImageToCameraRoll" },
        { "CopyLinkToClipboard", "Copy Link", "showUserFeedbackText:Link copied" },
        { "OpenItemInThirdPartyApp", "Open in Chirp", "openItemInThirdPartyApp" },
        { "OpenInBrowser", "Open in Browser", "openURLInCurrentBrowser:https://news.example/story" },
        { "MarkAsInappropriate", "Flag as Inappropriate", "confirmMarkItemAsInappropriate" },
        { "ViewMoreCoverStories", "More Cover Stories", "setGridViewBackButtonFlipsToCover:1" },
        { "ReportBug", "Report a Bug", "presentIssueReportViewControllerForItem:0" },
        { "Debug", "Debug", "showDebugViewControllerForItem" },
        { "UpVote", "Vote Up", "voteItem:1" },
        { "DownVote", "Vote Down", "voteItem:0" },
    };
    const auto item = article();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.identifier);
        root->calls.clear();
        // With a single identifier on the sheet, the button found can only come from the row under
        // test.
        root->identifiers = { id(row.identifier) };
        const auto built = sheet->actionSheetForItem(item);
        const auto tapped = button(*built, row.label);
        ASSERT_NE(tapped, nullptr);
        // The block is run directly, without a tap on a view. It carries out the command, while
        // closing the sheet is described by the flag checked below.
        tapped->tapBlock();
        EXPECT_TRUE(root->called(row.call)) << root->calls.join(' ').toStdString();
        // Only the flip sheet, which takes the popover's place, leaves the sheet up.
        EXPECT_EQ(
            tapped->dismissActionSheetWhenTapped, QString::fromLatin1(row.identifier) != "FlipToMagazine");
    }
    // Checked after the loop: the copy row wrote the link, and the rows after it must have left
    // the pasteboard alone.
    EXPECT_EQ(pasteboard->string(), QStringLiteral("https://news.example/story"));

    // Mark unread only touches a read item; a reported picture is reported as its album.
    root->calls.clear();
    root->identifiers = { id("MarkUnread"), id("ReportBug") };
    // Built once and used for all the taps that follow. The read state and the album change after
    // this point and still take effect, so the blocks look them up when tapped, not when built.
    auto built = sheet->actionSheetForItem(item);
    button(*built, QStringLiteral("Mark as Unread"))->tapBlock();
    // The button is offered for an unread item too; it is the tap that does nothing.
    EXPECT_FALSE(root->called("markItemUnreadIfNeeded"));
    item->setIsRead(true);
    button(*built, QStringLiteral("Mark as Unread"))->tapBlock();
    EXPECT_TRUE(root->called("markItemUnreadIfNeeded"));
    root->album = article(QStringLiteral("https://news.example/album"));
    button(*built, QStringLiteral("Report a Bug"))->tapBlock();
    // The item itself was passed when the sheet was built, yet the album found on root at the tap
    // is what gets reported.
    EXPECT_EQ(root->reportedItem, root->album);
    EXPECT_TRUE(root->called("dismissPopoverAnimated:0"));
}

TEST_F(TSPadItemActionSheetTest, ReadLaterButtonIsNamedAfterTheService)
{
    const struct {
        const char* name;
        // The choice is read while the sheet is built, so it is set before each build. A named
        // service gives "Save to Pocket"; with the names empty and the last value true, the title
        // becomes "Save to Reading List".
        TSPadItemActionSheetHost::ReadLaterChoice choice;
        QString title;
    } rows[] = {
        { "cannot read later", {}, "Read Later" },
        { "pocket account", { true, "readitlater", "Pocket", false }, "Save to Pocket" },
        { "reading list only", { true, "", "", true }, "Save to Reading List" },
    };
    root->identifiers = { id("ReadLater") };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root->readLater = row.choice;
        const auto built = sheet->actionSheetForItem(article());
        ASSERT_EQ(built->sections().size(), 1u);
        EXPECT_EQ(built->sections()[0]->buttonItems()[0]->title, row.title);
    }
    // In the in-store demo the button shows what the demo is instead of saving.
    root->demoMode = true;
    root->calls.clear();
    // The last row's choice still stands, so saving would be possible here. The comparison below
    // shows that demo mode replaces it completely. The sheet is a temporary that lives to the end
    // of this statement, long enough for the tap.
    sheet->actionSheetForItem(article())->sections()[0]->buttonItems()[0]->tapBlock();
    EXPECT_EQ(root->calls, QStringList { "showInStoreInfoViewController" });
}

TEST_F(TSPadItemActionSheetTest, ShareToServiceComposesOrWaitsForSignIn)
{
    root->identifiers = { id("ShareViaService") };
    const auto item = article();
    auto built = sheet->actionSheetForItem(item);

    // Without an account: the share is remembered and the person is asked to sign in first.
    button(*built, QStringLiteral("Chirp"))->tapBlock();
    // The tap leaves two things behind, the mark that a share is waiting and the action that will
    // carry it out; neither opens the compose panel yet.
    EXPECT_TRUE(root->pendingComposeShare);
    EXPECT_TRUE(root->called("showLoginAlertForSocialAction:6:chirp"));
    EXPECT_FALSE(root->called("showComposeForItemWithAccount:6:chirp"));
    ASSERT_TRUE(root->pendingAction);
    // Plays the sign-in by hand: the account appears first, then the waiting action runs and finds
    // it. The other way round there would still be no account to compose with.
    root->accounts[QStringLiteral("chirp")] = account(QStringLiteral("chirp"));
    root->tryPerformPendingSocialAction();
    EXPECT_EQ(root->count("showComposeForItemWithAccount:6:chirp"), 1);

    // With one, straight to the compose overlay.
    root->calls.clear();
    // The same sheet is tapped again and now goes straight to composing, so the account is looked
    // up at each tap. The exact list also rules out a second login alert.
    button(*built, QStringLiteral("Chirp"))->tapBlock();
    EXPECT_EQ(root->calls, QStringList { "showComposeForItemWithAccount:6:chirp" });
}

TEST_F(TSPadItemActionSheetTest, RemovingFromAMagazineAsksFirst)
{
    root->identifiers = { id("RemoveFromMagazine") };
    root->coverSelected = true;
    auto built = sheet->actionSheetForItem(article());
    // Declining comes first, then confirming, on the same sheet. The calls and alerts are cleared
    // each time, so a removal in the second round cannot be mistaken for one in the first.
    for (const bool confirm : { false, true }) {
        SCOPED_TRACE(confirm);
        root->calls.clear();
        root->alerts.clear();
        button(*built, QStringLiteral("Remove"))->tapBlock();
        ASSERT_EQ(root->alerts.size(), 1u);
        EXPECT_EQ(root->alerts[0].title, QStringLiteral("Remove Item?"));
        EXPECT_EQ(root->alerts[0].otherTitles, QStringList { "Remove" });
        // An exact comparison before the question is answered: the cover has been told about the
        // alert, and nothing has been removed yet.
        EXPECT_EQ(root->calls, QStringList { "coverWillShowConfirmation" });
        // An empty answer stands for the cancel button, any other for the title that was tapped.
        root->alerts[0].answer(confirm ? QStringLiteral("Remove") : QString());
        EXPECT_EQ(root->called("removeItemFromCurrentCollection"), confirm);
        // The cover must hear that the alert is gone after either answer, or it would be left
        // waiting after a cancel.
        EXPECT_TRUE(root->called("coverDidHideConfirmation"));
    }
}

TEST_F(TSPadItemActionSheetTest, ShowingCountsTheEducationAndClosingItShrinksThePopover)
{
    // The count below is compared with exactly 2, so the stored value has to start at zero when
    // the test begins.
    const auto defaults = platform::UserDefaults::standard();
    root->identifiers
        = { id("P2PEducationHiMom"), id("ShareViaP2P"), id("ShareViaEmail"), id("ShareViaService"),
              id("FlipToMagazine"), id("CopyLinkToClipboard"), id("OpenInBrowser"), id("ReportBug") };
    auto built = sheet->actionSheetForItem(article());
    sheet->tryShowActionSheet(built, Rect(100, 100, 1, 1), root->pageView);
    // Another sheet is built for the second showing, so the controller fetched below belongs to
    // this one and not to built. That is why the displayed sheet is later taken from the
    // controller.
    sheet->tryShowActionSheet(sheet->actionSheetForItem(article()), Rect(100, 100, 1, 1), root->pageView);
    EXPECT_EQ(
        defaults->integerForKey(QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown")), 2);

    // Present the last sheet for real in the root popover, then close its education card.
    auto controller = std::dynamic_pointer_cast<TSGridActionSheetViewController>(root->shownContent);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(root->shownSize, controller->contentSizeForViewInPopover());
    EXPECT_EQ(root->shownArrows, 15u);
    // Root only noted the request to show, so the test makes the popover itself and stores it
    // where the resizing will look for it.
    root->popover = TSPopoverController::create(controller);
    root->popover->setPopoverContentSize(root->shownSize);
    root->popover->presentPopover(Rect(100, 100, 1, 1), root->pageView, false);
    advance(0.5);
    // Taken after the presentation has had time to settle and while the education card is still
    // there, as the height to compare with.
    const float before = root->popover->popoverContentSize().height;

    renderForLooking(*controller->view(), QStringLiteral("item-action-sheet-education"));
    const auto shown = controller->gridActionSheet();
    auto header = std::dynamic_pointer_cast<TSEducationHeaderView>(shown->sections()[0]->customView);
    ASSERT_NE(header, nullptr);
    header->dismiss();
    // The sections change at once, without time passing: four become three, and share moves back
    // to the front with its title restored. The popover's size is checked only after the clock has
    // moved on.
    ASSERT_EQ(shown->sections().size(), 3u);
    EXPECT_EQ(shown->sections()[0]->title, QStringLiteral("Share on"));
    EXPECT_TRUE(defaults->boolForKey(QStringLiteral("PeerToPeerEducationHasBeenDismissed")));
    advance(0.3);
    EXPECT_LT(root->popover->popoverContentSize().height, before);
    EXPECT_EQ(root->popover->popoverContentSize(), controller->contentSizeForViewInPopover());
    // A second tap does nothing more.
    header->dismiss();
    EXPECT_EQ(shown->sections().size(), 3u);
    renderForLooking(*controller->view(), QStringLiteral("item-action-sheet"));
    // Closed within the test, with time to finish, so that no popover is left on the window for
    // TearDown.
    root->popover->tryDismissPopover(false);
    advance(0.5);
}

TEST_F(TSPadItemActionSheetTest, ActionButtonOfAWebPageThatNavigatedAway)
{
    root->identifiers = { id("CopyLinkToClipboard") };
    auto actionButton = std::make_shared<TSButton>(Rect(900, 20, 44, 44));
    root->pageView->addSubview(actionButton);
    // The button carries the item it acts on. The page now open has another address, so the sheet
    // must be about a new post made from that page and not about this article.
    actionButton->setContext(article());

    root->webPage
        = TSPadItemActionSheetHost::FullscreenWebPage { QStringLiteral("https://elsewhere.example/page"),
              QStringLiteral("Elsewhere"), false };
    sheet->actionButtonTapped(actionButton);
    auto controller = std::dynamic_pointer_cast<TSGridActionSheetViewController>(root->shownContent);
    ASSERT_NE(controller, nullptr);
    auto post = std::dynamic_pointer_cast<TSPost>(controller->gridActionSheet()->context());
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->sourceURLString(), QStringLiteral("https://elsewhere.example/page"));
    EXPECT_EQ(post->title(), QStringLiteral("Elsewhere"));
    EXPECT_TRUE(post->canShareLink());
    EXPECT_EQ(root->shownInView, actionButton);
    // The rectangle is in the coordinates of the view it is passed with, so the button's bounds
    // are expected and not its frame at 900, 20.
    EXPECT_EQ(root->shownRect, actionButton->bounds());

    // On the cover the picture stops moving while the sheet is up, and moves again when it goes.
    root->webPage.reset();
    root->coverSelected = true;
    root->calls.clear();
    sheet->actionButtonTapped(actionButton);
    EXPECT_TRUE(root->called("pauseCoverKenBurnsAnimation"));
    controller = std::dynamic_pointer_cast<TSGridActionSheetViewController>(root->shownContent);
    // The first call returns the sheet's block and the second runs it, standing in for the popover
    // going away.
    controller->gridActionSheet()->dismissBlock()();
    EXPECT_TRUE(root->called("resumeCoverKenBurnsAnimation"));
}

TEST_F(TSPadItemActionSheetTest, LongPressAnchorsASquareAtTheFinger)
{
    root->identifiers = { id("CopyLinkToClipboard") };
    auto grid = std::make_shared<platform::View>(Rect(0, 0, 768, 1024));
    // The finger is given in the grid's coordinates and the anchor in the item view's: 150, 260
    // less the view's origin 100, 200 is 50, 60. Half of 45, rounded down to 22, comes off both,
    // which gives 28, 38.
    auto itemView = std::make_shared<platform::View>(Rect(100, 200, 300, 300));
    grid->addSubview(itemView);
    root->pageView->addSubview(grid);
    sheet->showActionsForItem(grid, article(), platform::Point(150, 260), itemView);
    EXPECT_EQ(root->shownInView, itemView);
    EXPECT_EQ(root->shownRect, Rect(28, 38, 45, 45));

    // A section cover offers its section's actions instead.
    auto cover = std::make_shared<TSSectionCover>();
    // Without an item view the anchor falls back to the page. The grid lies at the page's origin,
    // so 10, 10 stays as it is and less 22 becomes -12, -12; the square is not pushed back inside
    // the page.
    sheet->showActionsForItem(grid, cover, platform::Point(10, 10), nullptr);
    EXPECT_TRUE(root->called("showSectionActionsForSection"));
    EXPECT_EQ(root->shownInView, root->pageView);
    EXPECT_EQ(root->shownRect, Rect(-12, -12, 45, 45));
}

TEST_F(TSPadItemActionSheetTest, ReaderDebugActionUsesHTTPSAndOneEncodedParameter)
{
    // The address has its own ?, & and #. Left as they are, "c=2" would become a second parameter
    // of the outer link and "#top" its fragment, so they must arrive as %26c%3D2 and %23top.
    const QString url = TSPadItemActionSheet::readabilityURLStringForURLString(
        QStringLiteral("http://news.example/a?b=1&c=2#top"));
    const platform::URL parsed(url);
    EXPECT_EQ(parsed.scheme(), QStringLiteral("https"));
    EXPECT_EQ(parsed.rawPath(), QStringLiteral("/m"));
    EXPECT_EQ(url,
        QStringLiteral(
            "https://www.readability.com/m?url=http%3A%2F%2Fnews.example%2Fa%3Fb%3D1%26c%3D2%23top"));

    root->identifiers = { id("OpenWithReadability") };
    // The page's address differs from the article's, and the expected link holds the page's: the
    // action follows what is on the screen, not the item the sheet was built for.
    root->webPage
        = TSPadItemActionSheetHost::FullscreenWebPage { QStringLiteral("http://news.example/a"), {}, false };
    auto built = sheet->actionSheetForItem(article());
    button(*built, QStringLiteral("View with Readability"))->tapBlock();
    EXPECT_TRUE(root->called(
        "loadURLInFullscreenWebView:https://www.readability.com/m?url=http%3A%2F%2Fnews.example%2Fa"));
}

TEST_F(TSPadItemActionSheetTest, FlaggingOnTheTablet)
{
    root->coverSelected = true;
    // The three calls follow the order of a flagging that was confirmed: alert shown, alert gone,
    // item marked. The list is compared as a whole, so the cover must be released before the item
    // is deselected, and the page's snapshot is renewed last, after the popover has been
    // dismissed.
    sheet->willShowMarkAsInappropriateAlertViewForItem(article());
    sheet->didHideMarkAsInappropriateAlertViewForItem(article());
    sheet->didMarkItemAsInappropriate(article());
    EXPECT_EQ(root->calls,
        (QStringList { "coverWillShowConfirmation", "coverDidHideConfirmation",
            "deselectItemInSelectedGridView", "dismissSelectedGridPopoverAnimated",
            "updateSnapshotForSelectedPage" }));
}

} // namespace
