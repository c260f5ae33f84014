// The tablet compose panel: what it shows per account and type, when Send is on, how a photo joins
// the message under the link the service reserves for it, and the link token while editing.
#include "support/SocialTestSupport.h"

#include "foundation/TSStringManager.h"
#include "model/TSModelObject.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "social/TSAttachmentsViewController.h"
#include "social/TSComposeView.h"
#include "social/TSPhotoLibraryPickerViewController.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ui/Pixels.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

using namespace socialtest;

namespace {

// Accounts of different services share the user id but not the screen name, which begins with the
// service.
std::shared_ptr<TSAccount> composeAccount(const QString& service)
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", QStringLiteral("42") },
        { "screenname", service + QStringLiteral("42") },
        { "name", QStringLiteral("Ann Example") } }.build());
}

// The owner of the panel, as the root's overlay answers it.
class ComposeOwner : public TSComposeViewDelegate {
public:
    bool shouldShowDismissAlertForComposeView(TSComposeView&) override { return false; }
    void showDismissAlertForComposeView(TSComposeView&) override { }
    // Counts taps on Send that reached the owner; nothing is posted.
    void sendButtonTappedInComposeView(TSComposeView&) override { ++sends; }
    // The first account in the list is the default, and an empty list gives null, the state of a
    // person without accounts.
    std::shared_ptr<TSAccount> defaultAccountForComposeView(TSComposeView&) override
    {
        return accounts.empty() ? nullptr : accounts.front();
    }
    // Only twitter gets a default, 13 characters long, so a test can tell the default's text and
    // count from an empty message.
    QString defaultTextForComposeView(TSComposeView&, const std::shared_ptr<TSAccount>& account) override
    {
        return account && account->serviceName() == QLatin1String("twitter") ? QStringLiteral("Tweet default")
                                                                             : QString();
    }
    QString placeholderTextForComposeView(TSComposeView&) override { return QStringLiteral("Say something"); }
    // The same list for any item and request type.
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>&, std::int32_t) override
    {
        return accounts;
    }
    // Null until a test sets a page.
    std::shared_ptr<platform::View> viewToSnapshot() override { return page; }

    std::vector<std::shared_ptr<TSAccount>> accounts;
    std::shared_ptr<platform::View> page;
    int sends = 0;
};

class TSComposeViewTest : public SocialTest {
protected:
    // The defaults are pointed at the loopback server before the panel exists, so that its
    // requests for links and share targets go to the test's own answers.
    void SetUp() override
    {
        SocialTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        owner = std::make_shared<ComposeOwner>();
        // The frames and pixel positions expected below belong to this size.
        panel = std::make_shared<TSComposeView>(platform::Rect(0, 0, 620, 320));
        panel->setDelegate(owner);
    }
    // The panel goes first, while the server and the defaults it uses are still there; then alerts
    // are closed, so that the next test can count its own.
    void TearDown() override
    {
        panel.reset();
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("Scheme"));
        defaults->removeObjectForKey(QStringLiteral("Host"));
        SocialTest::TearDown();
    }
    // One flat colour at scale 1, so the width and height given are also the size in points.
    static std::shared_ptr<platform::Image> picture(int width, int height)
    {
        QImage bitmap(width, height, QImage::Format_RGB32);
        bitmap.fill(Qt::darkCyan);
        return platform::Image::create(bitmap, 1);
    }
    // Marks the layout as due first, since layoutIfNeeded alone does nothing when the panel thinks
    // it is up to date.
    void layout()
    {
        panel->setNeedsLayout();
        panel->layoutIfNeeded();
    }

    // Declared before the panel and so destroyed after it, which keeps the server up as long as
    // the panel might ask it something.
    testsupport::LoopbackServer server;
    std::shared_ptr<ComposeOwner> owner;
    std::shared_ptr<TSComposeView> panel;
};

TEST_F(TSComposeViewTest, WithoutAccountsTheNoAccountsLabelStandsInForTheChooser)
{
    layout();
    ASSERT_TRUE(panel->noAccountsLabel());
    EXPECT_FALSE(panel->noAccountsLabel()->isHidden());
    EXPECT_EQ(panel->noAccountsLabel()->frame().origin, platform::Point(18, 18));
    EXPECT_FALSE(panel->accountChooserButton());
    // Send follows the text rule alone.
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    panel->setText(QStringLiteral("Hello"));
    EXPECT_TRUE(panel->sendButton()->isEnabled());
    // Calls the button's action directly; the owner's count shows that it was passed on exactly
    // once.
    panel->sendButtonTapped();
    EXPECT_EQ(owner->sends, 1);
}

TEST_F(TSComposeViewTest, TheCountAndTheSendButtonFollowTheAccountsService)
{
    owner->accounts
        = { composeAccount(QStringLiteral("twitter")), composeAccount(QStringLiteral("facebook")) };
    // Type and item are set before willShow, which fills the empty text with the default account's
    // text.
    auto post = sharedPost();
    panel->setSocialRequestType(TSSocialRequestTypeShareWithComment);
    panel->setSocialRequestItem(post);
    panel->willShow();
    layout();
    EXPECT_EQ(panel->text(), QStringLiteral("Tweet default")) << "the account's default fills an empty text";
    ASSERT_TRUE(panel->characterCountLabel());
    // The label is shown and hidden through its alpha, so it exists either way and is tested by
    // alpha below too.
    EXPECT_EQ(panel->characterCountLabel()->alpha(), 1);
    // The default text is 13 characters, so 127 are left.
    EXPECT_EQ(panel->characterCountLabel()->text(), QString::number(140 - 13));
    // The link label shows the item's link in a share.
    ASSERT_TRUE(panel->linkLabel());
    EXPECT_EQ(panel->linkLabel()->alpha(), 1);
    EXPECT_TRUE(panel->linkLabel()->text().contains(post->sourceURLString()));

    // Too long for twitter: no sending.
    panel->setText(QString(141, QLatin1Char('x')));
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    // 141 characters are one too many, and the label shows the overdraft as a negative number.
    EXPECT_TRUE(panel->characterCountLabel()->text().startsWith(QLatin1Char('-')));

    // Over to facebook: the count goes, the link label takes the text view's width, an empty
    // comment may go with the share.
    panel->setText(QString());
    // The account button offers both accounts; choosing on it (its list is the account screens')
    // switches the panel's account.
    auto* button = panel->accountChooserButton();
    ASSERT_TRUE(button);
    ASSERT_EQ(button->accounts().size(), 2u);
    EXPECT_TRUE(button->isEnabled());
    // Gives the account chosen and the one before it, the way the button reports a choice to its
    // delegate.
    panel->accountChooserButtonDidSelectAccount(*button, owner->accounts[1], panel->account());
    layout();
    EXPECT_EQ(panel->account()->serviceName(), QStringLiteral("facebook"));
    EXPECT_EQ(panel->characterCountLabel()->alpha(), 0);
    // The link label gains the room that the count has given up.
    EXPECT_EQ(panel->linkLabel()->frame().size.width, 360);
    // The text is still empty, so this rests on the rule that a share to facebook needs no words.
    EXPECT_TRUE(panel->sendButton()->isEnabled());
    // The message still qualifies, but Send goes off while a post is under way.
    panel->setShowsSendingSpinny(true);
    EXPECT_FALSE(panel->sendButton()->isEnabled()) << "not twice";
}

TEST_F(TSComposeViewTest, AnotherItemOrTypeClearsTheMessageTheSameKeepsIt)
{
    auto post = sharedPost();
    panel->setSocialRequestType(TSSocialRequestTypeReply);
    panel->setSocialRequestItem(post);
    panel->setText(QStringLiteral("draft"));
    // Ties the photo to a link directly, with no request to the server; the text does not change,
    // as the "draft" below shows.
    panel->setAttachedImage(picture(40, 30), QStringLiteral("https://tsry.co/p1"));
    panel->setSocialRequestItem(post);
    panel->setSocialRequestType(TSSocialRequestTypeReply);
    // Setting the same item and type again is not a change, so a draft survives a panel that is
    // merely told the same thing twice.
    EXPECT_EQ(panel->text(), QStringLiteral("draft"));
    EXPECT_EQ(panel->imageViewForURLStrings().size(), 1u);
    auto other = sharedPost();
    // A remote id of its own makes this a different item from the first.
    other->setRemoteID(QStringLiteral("post-2"));
    panel->setSocialRequestItem(other);
    // Text, link and photo go together: a link left in the text without its photo, or the reverse,
    // would break their pairing.
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_TRUE(panel->imageViewForURLStrings().empty());
    EXPECT_TRUE(panel->attachedImageViews().empty());
}

TEST_F(TSComposeViewTest, APhotoJoinsUnderItsReservedLinkAndLeavesAsAToken)
{
    // The panel takes the short link from "short" inside "meta" of this answer.
    server.serve("/v1/social/reserveURL/7",
        R"({"success":true,"code":200,"meta":{"short":"https://tsry.co/p9"}})", "application/json");
    panel->setText(QStringLiteral("Look"));
    panel->attachImage(picture(400, 300));
    // The request is out as soon as attachImage returns; its answer can come only once events are
    // pumped below.
    EXPECT_TRUE(panel->hasPendingReservation());
    // Asked for while the first link is still pending, so this photo is dropped and sends no
    // request, as the count of 1 below shows.
    panel->attachImage(picture(10, 10));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !panel->hasPendingReservation(); }));
    EXPECT_EQ(server.requestCount(), 1u) << "a second photo waits for the first one's link";
    // The link joins the text with a blank on each side; only then is the photo paired with it.
    EXPECT_EQ(panel->text(), QStringLiteral("Look https://tsry.co/p9 "));
    ASSERT_EQ(panel->imageViewForURLStrings().size(), 1u);
    const auto view = panel->imageViewForURLStrings().front().second;
    // 400 by 300 is halved to 200 by 150. The bounds do not take in the tilt.
    EXPECT_EQ(view->bounds().size, platform::Size(200, 150)) << "placed in the attachment box";
    // The frame is the upright box around the turned picture, so it comes out wider than the 200
    // of the bounds.
    EXPECT_GT(view->frame().size.width, 200) << "tilted";
    // The longer side becomes 200 and the picture is centred on one fixed point: 414 + 100 and 113
    // + 75 give (514, 188), and so do 439 + 75 and 88 + 100 for the upright picture.
    EXPECT_EQ(panel->endFrameForAttachmentSize(platform::Size(400, 300)), platform::Rect(414, 113, 200, 150));
    EXPECT_EQ(panel->endFrameForAttachmentSize(platform::Size(300, 400)), platform::Rect(439, 88, 150, 200));

    // A backspace at the link's end selects it; a second one takes it with the photo.
    const qsizetype end = panel->text().indexOf(QStringLiteral("p9")) + 2;
    // The link starts at 5 and is 18 long, so its last character is at 22; a backspace there is
    // refused and turned into a selection.
    EXPECT_FALSE(panel->shouldChangeTextInRange(platform::Range(end - 1, 1), QString()));
    EXPECT_EQ(panel->textView()->selectedRange(), platform::Range(5, 18));
    // Now the range covers the whole link, so the edit is allowed and the photo's entry goes with
    // it.
    EXPECT_TRUE(panel->shouldChangeTextInRange(platform::Range(5, 18), QString()));
    EXPECT_TRUE(panel->imageViewForURLStrings().empty());
}

TEST_F(TSComposeViewTest, ATapOnThePlaceholderOffersTheLibraryAndAPickedPhotoIsAttached)
{
    server.serve("/v1/social/reserveURL/7",
        R"({"success":true,"code":200,"meta":{"short":"https://tsry.co/lib"}})", "application/json");
    // A folder with one picture stands in for the photo library, so the test knows just what the
    // picker will list.
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    ASSERT_TRUE(photo.save(QDir(pictures.path()).filePath(QStringLiteral("beach.png"))));
    // The shared library is global to the process; the test puts it back to null at its end.
    platform::PhotoLibrary::setShared(std::make_shared<platform::FolderPhotoLibrary>(pictures.path()));
    owner->page = platform::View::create(platform::Rect(0, 0, 100, 100));
    // Popovers come over the key window's root, as over the running root.
    auto window = platform::Window::create(platform::Rect(0, 0, 1024, 768));
    auto root = std::make_shared<platform::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->addSubview(panel);
    layout();
    testsupport::TouchDriver finger;
    // Taps are given in this window's coordinates, and the panel sits at its origin, so here panel
    // and window points are the same.
    finger.setTouchedWindow(window);

    // The placeholder's area takes the tap: the chooser offers a photo of the library or the page.
    finger.tap(platform::Point(500, 200));
    // Both are held as shared pointers, so they can still be examined after the panel lets go of
    // them.
    const auto chooser = panel->attachmentsViewController();
    ASSERT_TRUE(chooser && panel->addAttachmentsPopover());
    EXPECT_EQ(TSAttachmentsViewController::rowTitles(),
        (QStringList { TSLocString(QStringLiteral("COMPOSE_PHOTO")),
            TSLocString(QStringLiteral("COMPOSE_CURRENT_PAGE")) }));
    // The view is asked for before its table view is used on the next line.
    chooser->view();
    chooser->didSelectRowAtIndexPath(*chooser->tableView(), platform::IndexPath::forRow(0, 0));
    advance(0.5);
    const auto library = chooser->photoLibraryPopover();
    ASSERT_TRUE(library);
    // The library's popover holds a navigation controller, and the picker is the screen on top of
    // it.
    auto navigation
        = std::dynamic_pointer_cast<platform::NavigationController>(library->contentViewController());
    ASSERT_TRUE(navigation);
    auto picker
        = std::dynamic_pointer_cast<TSPhotoLibraryPickerViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    picker->view();
    // Exactly the one picture saved above, which makes index 0 below valid.
    ASSERT_EQ(picker->assets().size(), 1u);

    // The picked photo rises over the window while its link is reserved; nothing closes meanwhile.
    picker->pickAssetAtIndex(0);
    ASSERT_TRUE(panel->hasPendingReservation());
    // Kept so that the same view can be followed from the window into the panel.
    const auto rising = panel->imageViewBeingAttached();
    ASSERT_TRUE(rising);
    // While its link is pending the photo belongs to the window and not to the panel, so it can
    // lie above the popovers.
    EXPECT_EQ(rising->superview(), window.get());
    // Both popovers refuse to close, since closing either would take away the choice whose link is
    // still on its way.
    EXPECT_FALSE(chooser->tsPopoverControllerShouldDismissPopover(*library));
    EXPECT_FALSE(panel->tsPopoverControllerShouldDismissPopover(*panel->addAttachmentsPopover()));
    // Another choice while the link is pending is not taken.
    panel->attachmentsViewControllerDidSelectImageView(
        *chooser, platform::ImageView::createWithImage(picture(10, 10)), true);
    // The second picture did not replace the first; one reservation serves one photo.
    EXPECT_EQ(panel->imageViewBeingAttached(), rising);

    // With the link the popovers close and the photo flies into the attachment place.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !panel->hasPendingReservation(); }));
    EXPECT_FALSE(panel->addAttachmentsPopover());
    EXPECT_FALSE(chooser->photoLibraryPopover());
    EXPECT_TRUE(panel->text().contains(QStringLiteral("https://tsry.co/lib")));
    // The link is paired with the view as soon as the answer is in, before the flight ends, so an
    // edit of the text can already find the photo.
    EXPECT_EQ(panel->imageViewForURLStrings().front().first, QStringLiteral("https://tsry.co/lib"));
    EXPECT_TRUE(panel->attachedImageViews().empty()) << "still flying";
    // Long enough for the flight to finish; only then does the panel count the photo as attached.
    advance(0.6);
    testsupport::pumpEvents();
    ASSERT_EQ(panel->attachedImageViews().size(), 1u);
    // At landing the view moves from the window into the panel, and the panel forgets it as the
    // one being attached.
    EXPECT_EQ(rising->superview(), panel.get());
    EXPECT_FALSE(panel->imageViewBeingAttached());
    // Compared with the panel's own computation, whose numbers the test before this one checks.
    EXPECT_EQ(rising->bounds().size, panel->endFrameForAttachmentSize(platform::Size(64, 48)).size);
    EXPECT_EQ(panel->attachedImageViews().front(), rising);

    // A tap on the attached photo offers to remove it.
    advance(1.0);
    // Layout runs before the photo's centre is read for the tap.
    layout();
    const auto photoView = panel->attachedImageViews().front();
    // The centre is in the panel's coordinates; a null target view converts it to those of the
    // window, which the finger uses.
    finger.tap(panel->convertPointToView(photoView->center(), nullptr));
    const auto removing = platform::ActionSheet::visibleSheets();
    ASSERT_EQ(removing.size(), 1u);
    EXPECT_EQ(removing[0]->title(), TSLocString(QStringLiteral("COMPOSE_REMOVE_ATTACHMENT")));
    // Removing takes the sheet's destructive button, so the tap on the photo alone does not take
    // it away.
    removing[0]->tapButtonAtIndex(removing[0]->destructiveButtonIndex());
    EXPECT_TRUE(panel->attachedImageViews().empty());
    platform::PhotoLibrary::setShared(nullptr);
    window->setHidden(true);
}

// Hiding the panel takes down everything it put up: the chooser's popover, the library's popover
// over it, and the panel forgets both; a later tap offers a fresh chooser.
TEST_F(TSComposeViewTest, HidingClosesTheAttachmentPopoversAndDidShowPreselectsTheChooserOnce)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    // The folder is empty, as only the popover around the picker matters here and not its
    // pictures.
    platform::PhotoLibrary::setShared(std::make_shared<platform::FolderPhotoLibrary>(pictures.path()));
    // Gives the panel an account chooser button, which the last part of the test needs.
    owner->accounts = { composeAccount(QStringLiteral("facebook")) };
    auto window = platform::Window::create(platform::Rect(0, 0, 1024, 768));
    auto root = std::make_shared<platform::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->addSubview(panel);
    layout();

    panel->attachButtonTapped();
    // The test holds chooser, popover and library itself, so it can look at them after the panel
    // has dropped them.
    const auto chooser = panel->attachmentsViewController();
    const auto popover = panel->addAttachmentsPopover();
    ASSERT_TRUE(chooser && popover);
    chooser->view();
    chooser->didSelectRowAtIndexPath(*chooser->tableView(), platform::IndexPath::forRow(0, 0));
    advance(0.5);
    const auto library = chooser->photoLibraryPopover();
    // Both popovers are up now, the library's over the chooser's; this is the state willHide has
    // to take down.
    ASSERT_TRUE(library && library->isPopoverVisible());

    panel->willHide();
    // Closing may be animated and finished by a queued event, so time is moved on and events are
    // pumped before anything is checked.
    advance(0.5);
    testsupport::pumpEvents();
    EXPECT_FALSE(panel->addAttachmentsPopover());
    EXPECT_FALSE(panel->attachmentsViewController());
    EXPECT_FALSE(chooser->photoLibraryPopover());
    EXPECT_FALSE(library->isPopoverVisible());
    EXPECT_FALSE(popover->isPopoverVisible());
    // The test still holds the chooser, so it outlives the panel's interest; with no delegate a
    // late choice in it cannot attach anything.
    EXPECT_FALSE(chooser->delegate()) << "the forgotten chooser no longer reaches the panel";
    panel->attachButtonTapped();
    EXPECT_TRUE(panel->addAttachmentsPopover());
    // The forgotten chooser is not brought back; each opening after a hide starts anew.
    EXPECT_NE(panel->attachmentsViewController(), chooser);
    // Takes down the fresh chooser as well, so that no popover is open while the account button is
    // tested.
    panel->willHide();
    advance(0.5);
    testsupport::pumpEvents();

    // The chooser button is marked selected by the first didShow after the flag is set, and only then.
    ASSERT_TRUE(panel->accountChooserButton());
    // The flag has not been set yet, so showing alone selects nothing.
    panel->didShow();
    EXPECT_FALSE(panel->accountChooserButton()->isSelected());
    panel->setPreselectAccountChooserButtonWhenVisible(true);
    panel->didShow();
    EXPECT_TRUE(panel->accountChooserButton()->isSelected());
    // didShow uses the flag up, which is why a later showing does not select the button again.
    EXPECT_FALSE(panel->preselectAccountChooserButtonWhenVisible());
    platform::PhotoLibrary::setShared(nullptr);
    window->setHidden(true);
}

// The current page: its snapshot on a screen of its own, attached by its button; a refused link says
// so, and the chooser stays open to choose again.
TEST_F(TSComposeViewTest, TheCurrentPageIsAttachedFromItsOwnScreenAndARefusalKeepsTheChooser)
{
    // The refusal comes in the body of the answer, through its "success" value.
    server.serve("/v1/social/reserveURL/7", R"({"success":false,"code":500})", "application/json");
    owner->page = platform::View::create(platform::Rect(0, 0, 100, 80));
    owner->page->setBackgroundColor(platform::Color::white(0.5f));
    auto window = platform::Window::create(platform::Rect(0, 0, 1024, 768));
    auto root = std::make_shared<platform::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->addSubview(panel);
    layout();
    panel->attachButtonTapped();
    const auto chooser = panel->attachmentsViewController();
    ASSERT_TRUE(chooser);
    chooser->view();
    // Row 1 is the current page, the second of the chooser's two titles; row 0 is the photo
    // library.
    chooser->didSelectRowAtIndexPath(*chooser->tableView(), platform::IndexPath::forRow(1, 0));
    advance(0.5);
    auto* navigation = chooser->navigationController();
    ASSERT_TRUE(navigation);
    const auto screen = navigation->topViewController();
    // Another controller on top shows that the page's snapshot was pushed over the chooser within
    // the same popover.
    ASSERT_NE(screen.get(), chooser.get());
    EXPECT_EQ(screen->title(), TSLocString(QStringLiteral("COMPOSE_CURRENT_PAGE")));
    ASSERT_TRUE(chooser->snapshotView());
    // The snapshot itself is the new screen's view, with no container around it.
    EXPECT_EQ(screen->view(), chooser->snapshotView());
    const auto attach = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(attach);
    EXPECT_EQ(attach->title(), TSLocString(QStringLiteral("COMPOSE_ATTACH")));

    // Calls the attach action directly instead of tapping the bar button checked just above.
    chooser->attachScreenshot();
    ASSERT_TRUE(panel->hasPendingReservation());
    // Unlike a library photo, the snapshot does not rise over the window while its link is
    // reserved, so a refusal has nothing to fly back.
    EXPECT_FALSE(panel->imageViewBeingAttached()) << "the snapshot waits in the chooser";
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !panel->hasPendingReservation(); }));
    // One alert tells of the refusal, and no photo has joined the panel.
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(panel->attachedImageViews().empty());
    EXPECT_EQ(panel->addAttachmentsPopover() != nullptr, true) << "the chooser stays to choose again";
    // The very same chooser and not a new one, so the snapshot screen is still there for another
    // try.
    EXPECT_EQ(panel->attachmentsViewController(), chooser);
    window->setHidden(true);
}

TEST_F(TSComposeViewTest, ARefusedOrLinklessReservationAttachesNothing)
{
    struct Row {
        const char* name;
        std::string answer;
    };
    // The second answer reports success but has no link; without one there is no token to pair the
    // photo with, so it ends like a refusal.
    const Row rows[] = {
        { "refused", R"({"success":false,"code":500})" },
        { "no short link", R"({"success":true,"code":200,"meta":{}})" },
    };
    for (const Row& row : rows) {
        // Replaces the answer to the same path for each row.
        server.serve("/v1/social/reserveURL/7", row.answer, "application/json");
        panel->setText(QStringLiteral("Look"));
        panel->attachImage(picture(40, 30));
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !panel->hasPendingReservation(); })) << row.name;
        // The text is untouched: no blank and no half link are left from the attempt.
        EXPECT_EQ(panel->text(), QStringLiteral("Look")) << row.name;
        EXPECT_TRUE(panel->imageViewForURLStrings().empty()) << row.name;
        EXPECT_TRUE(panel->attachedImageViews().empty()) << row.name;
        EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u) << row.name;
        // Closes this row's alert, so that the count of 1 in the next row means its own.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
}

// The targets on offer arrive with defaults marked. Send waits for them, and the account then
// takes as many of the defaults as its service can post to at once.
TEST_F(TSComposeViewTest, ShareTargetsLoadBeforeSendingAndOneDefaultServesAOneTargetService)
{
    struct Row {
        const char* name;
        const char* service;
        std::size_t selected;
    };
    // Facebook posts to one page or group at a time; Google+ to several circles.
    const Row rows[] = { { "one target", "facebook", 1 }, { "several targets", "googleplus", 2 } };
    for (const Row& row : rows) {
        // A and C are both marked as defaults and B is not, so the result shows whether the
        // service takes one of the two or both.
        server.serve("/v1/social/getMyShareLists/7",
            R"({"results":[{"remoteid":"a","title":"A","default":true},{"remoteid":"b","title":"B"},)"
            R"({"remoteid":"c","title":"C","default":true}]})",
            "application/json");
        auto account = composeAccount(QString::fromLatin1(row.service));
        owner->accounts = { account };
        // A new panel for each row, so that no targets or account carry over from the last one.
        panel = std::make_shared<TSComposeView>(platform::Rect(0, 0, 620, 320));
        panel->setDelegate(owner);
        panel->setText(QStringLiteral("Hello"));
        // Showing the panel starts the fetch, as the account has no chosen targets yet.
        panel->willShow();
        layout();
        EXPECT_TRUE(panel->isFetchingShareTargets()) << row.name;
        // The text alone would qualify for sending, so the disabled button is due to the fetch.
        EXPECT_FALSE(panel->sendButton()->isEnabled()) << row.name << ": not before the targets are known";
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !panel->isFetchingShareTargets(); })) << row.name;
        // Facebook keeps one of the two defaults, Google+ both.
        EXPECT_EQ(account->selectedShareTargets().size(), row.selected) << row.name;
        EXPECT_TRUE(panel->sendButton()->isEnabled()) << row.name;
        // Chosen targets start no new fetch.
        panel->willShow();
        EXPECT_FALSE(panel->isFetchingShareTargets()) << row.name;
        // The current account's targets changed elsewhere: the chooser is laid out again at once;
        // another account's change leaves it alone.
        auto* chooser = panel->accountChooserButton();
        // The proper frame is kept, and a plainly wrong one then put in its place: if the panel
        // lays the button out again, the wrong frame disappears.
        const platform::Rect laidOut = chooser->frame();
        chooser->setFrame(platform::Rect(0, 0, 1, 1));
        // A second account object with the same service and ids as the panel's; its change must
        // not count as one of the panel's own account.
        composeAccount(QString::fromLatin1(row.service))
            ->setSelectedShareTargets(account->selectedShareTargets());
        EXPECT_EQ(chooser->frame(), platform::Rect(0, 0, 1, 1)) << row.name;
        // Emptying the targets is a change too, and the proper frame is back without the test
        // asking for a layout.
        account->setSelectedShareTargets({});
        EXPECT_EQ(chooser->frame(), laidOut) << row.name;
    }
}

// The text is written on ruled lines, a divider stands before the attachment place, and the attach
// button is a paper clip: each drawn from its picture where the panel puts it.
TEST_F(TSComposeViewTest, TheTextIsRuledTheAttachmentPlaceDividedAndTheAttachButtonAClip)
{
    owner->accounts = { composeAccount(QStringLiteral("facebook")) };
    // A known white ground, so that the drawn pixels can be compared with fixed colours.
    panel->setBackgroundColor(platform::Color::white(1));
    layout();
    // At scale 1 a point of the panel is a pixel of the bitmap, so frames can serve as pixel
    // positions.
    const auto drawn = panel->snapshotImage(1, true);
    ASSERT_TRUE(drawn);
    const QImage bitmap = drawn->uprightBitmap();
    const QRgb paper = qRgb(255, 255, 255);
    const auto* text = panel->textView();
    ASSERT_TRUE(text);
    // Under the first lines of text, away from the placeholder's words.
    int ruled = 0;
    // The lines are image views among the text view's subviews. Other subviews are passed over,
    // and so are lines that reach below the visible text.
    for (const auto& view : text->subviews()) {
        const auto line = std::dynamic_pointer_cast<platform::ImageView>(view);
        if (!line || line->frame().maxY() > text->bounds().size.height)
            continue;
        ASSERT_TRUE(line->image()) << "a ruled line without its picture";
        // The line's origin is in the text view's coordinates and has to be moved to the panel's,
        // since the bitmap shows the panel.
        const auto at = text->convertPointToView(line->frame().origin, panel.get());
        // 340 to the right is still on the line but beyond the placeholder's short text, whose
        // letters would spoil the colour.
        const QRgb pixel = bitmap.pixel(int(at.x) + 340, int(at.y));
        EXPECT_TRUE(testsupport::pixelNear(pixel, qRgb(217, 217, 217), 6)) << "line at " << at.y;
        // Three pixels higher the paper is white, so what was found is a thin line and not a grey
        // area.
        EXPECT_TRUE(testsupport::pixelNear(bitmap.pixel(int(at.x) + 340, int(at.y) - 3), paper, 2));
        ++ruled;
    }
    EXPECT_GE(ruled, 5) << "the text view shows its ruled lines";
    // Column 414 is grey and 413 white, which fixes the divider's left edge to the pixel.
    EXPECT_TRUE(testsupport::pixelNear(bitmap.pixel(414, 200), qRgb(204, 204, 204), 6)) << "the divider";
    EXPECT_TRUE(testsupport::pixelNear(bitmap.pixel(413, 200), paper, 2));
    // The clip's wire is grey on the paper, and the button says nothing in words.
    const auto* clip = panel->attachButton();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->title().isEmpty());
    EXPECT_EQ(clip->frame().origin, platform::Point(430, 20));
    // Counts the pixels in the button's frame that are clearly darker than the paper. Thirty is a
    // low bar: it tells a drawn clip from an empty button without depending on its exact shape.
    int wire = 0;
    for (int y = int(clip->frame().minY()); y < int(clip->frame().maxY()); ++y)
        for (int x = int(clip->frame().minX()); x < int(clip->frame().maxX()); ++x)
            wire += qGray(bitmap.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(wire, 30) << "the clip is drawn";
}

TEST_F(TSComposeViewTest, RendersForLooking)
{
    owner->accounts
        = { composeAccount(QStringLiteral("twitter")), composeAccount(QStringLiteral("facebook")) };
    panel->setSocialRequestType(TSSocialRequestTypeShareWithComment);
    panel->setSocialRequestItem(sharedPost());
    panel->willShow();
    // The text already holds the link that the next line gives the photo, since setAttachedImage
    // does not write it into the text.
    panel->setText(QStringLiteral("Worth a read, with a photo https://tsry.co/p3 "));
    panel->setAttachedImage(picture(400, 300), QStringLiteral("https://tsry.co/p3"));
    layout();
    // The finished panel with account, count, link and photo, drawn for a person to look at;
    // nothing is asserted.
    testsupport::renderForLooking(*panel, QStringLiteral("compose-view"));
}

} // namespace
