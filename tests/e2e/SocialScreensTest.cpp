// The social screens reached through the real roots against the demo service: on the tablet, a page's
// comment button opens the item's social card in the page's popover and a magazine's likes come as a
// list page after page; on the phone, a comment button opens the compose screen, whose reply reaches
// the service and shows on the item's social card, pushed by the commentary button. On either form a
// post takes a photo from the device's library under the link the service reserves, and the mail
// screen sends to a friend the service knows only by id.
#include "DemoRootTest.h"

#include "DemoService.h"

#include "flip/TSFlipViewController.h"
#include "items/TSNanoPrimarySourceView.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadComposeOverlay.h"
#include "pad/root/TSPadFullscreenWeb.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoRootSections.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "social/TSNanoCommentsSource.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSharingFlow.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "images/TSImageCache.h"
#include "items/TSNanoTimelineFooterView.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSComment.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "profiles/TSAuthorActionController.h"
#include "profiles/TSFollowButton.h"
#include "profiles/TSSectionLinkPopoverContentViewController.h"
#include "social/TSCommentsView.h"
#include "social/TSComposeView.h"
#include "social/TSLikesViewController.h"
#include "social/TSMailComposeContacts.h"
#include "social/TSMailComposeViewController.h"
#include "social/TSNanoComposeView.h"
#include "social/TSNanoComposeViewController.h"
#include "social/TSNanoSocialCardView.h"
#include "social/TSNanoSocialCardViewController.h"
#include "social/TSPhotoLibraryPickerViewController.h"
#include "social/TSSocialButtonView.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSPillContainerView.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using platform::Value;

namespace {

// The shown views at or under `view` of that class, in the order drawn.
template <typename T>
void socialScreensViewsOf(const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<T>>& found)
{
    // A hidden view ends the search for its whole branch, so a view that is not hidden itself but
    // sits under a hidden one is not found either.
    if (!view || view->isHidden())
        return;
    // A match is added before its children are searched, and the search goes on below it, so
    // nested views of the class are found too, the outer one first. Results are appended and
    // `found` is not cleared, so callers pass an empty list.
    if (auto match = std::dynamic_pointer_cast<T>(view))
        found.push_back(match);
    for (const auto& child : view->subviews())
        socialScreensViewsOf<T>(child, found);
}

// The demo service and the application's own layers; a root of either kind on a window of its size.
class SocialScreens : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        // Fatal assertions return only from the function they are in, so a failure is looked up
        // after each step that can have one: here after the base's SetUp, and again after the
        // configuration is fetched.
        if (HasFatalFailure())
            return;
        forgetSettingsAtEnd({ "UserHasVisitedAnySection" });
        fetchConfiguration();
        if (HasFatalFailure())
            return;
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        // Stays empty when the variable is not set, and look() then writes no pictures.
        folder = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    }

    void TearDown() override
    {
        // Posted before the base takes the roots and the service down, so listeners that act on
        // going to the background still have them.
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationDidEnterBackgroundNotification);
        // The keyboard is shared by the whole process, and a compose screen can leave it up for
        // the next test.
        platform::Keyboard::resetForTesting();
        DemoRootTest::TearDown();
    }

    // The tablet, landscape, on a section's first page.
    std::shared_ptr<TSGridView> openTabletSection(const QString& identifier)
    {
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        padRoot = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(padRoot);
        window->makeKeyAndVisible();
        // The window keeps its upright 768 by 1024 frame and is turned with no animation time.
        // This is why look() has to be told that a picture is landscape.
        platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
        padRoot->selectAndFlipToSection(
            TSSection::sectionWithIdentifier(identifier, QString()), false, Value());
        auto feed = padRoot->selectedFeed();
        // Both conditions are needed: a feed that is not loading may simply have no items yet, and
        // a feed with items may still be fetching more. Callers may take items().front() once this
        // has passed.
        if (!feed || !testsupport::pumpUntil([&] {
                advance(kFrame);
                return !feed->items().empty() && !feed->isLoading();
            }))
            return nullptr;
        // Time for the page to be laid out and any flip to end before its grid is asked for. The
        // function answers null when no feed was selected or the items did not come in time.
        run(2.0);
        return padRoot->selectedGridView();
    }

    // The phone on a section's timeline.
    std::shared_ptr<TSFeed> openPhoneSection(const QString& identifier)
    {
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenSize(QSizeF(320, 568));
        // The device is set before the root is made, so the root is built for a phone with a 320
        // by 568 screen, the size of the window.
        platform::DeviceInfo::setCurrentForTesting(device);
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        phoneRoot = TSRootViewController::create<TSNanoRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(phoneRoot);
        window->makeKeyAndVisible();
        run(0);
        phoneRoot->sections()->showFeedForSection(
            TSSection::sectionWithIdentifier(identifier, QString()), false);
        auto feed = phoneRoot->selectedFeed();
        // The same wait as on the tablet: a null answer stands for a section that did not open,
        // and a returned feed has at least one item.
        if (!feed || !testsupport::pumpUntil([&] {
                advance(kFrame);
                return !feed->items().empty() && !feed->isLoading();
            }))
            return nullptr;
        run(1.0);
        return feed;
    }

    // A button standing for the item, inside the root's view, tapped.
    void tapButtonFor(const std::shared_ptr<platform::ViewController>& root,
        const platform::ControlAction& action, const std::shared_ptr<TSItem>& item)
    {
        auto button = std::make_shared<TSButton>();
        button->setContext(item);
        // The action climbs from the button through its superviews, so the button must be in the
        // root's view when it is sent. It is taken out before the loop turns, so it does not show
        // in later pictures.
        root->view()->addSubview(button);
        platform::sendUpResponderChain(button.get(), action, static_cast<platform::Control*>(button.get()));
        button->removeFromSuperview();
        run(1.0);
    }

    // Writes the screen as it stands (every window, the popovers' and the keyboard's too), upright,
    // when renders are asked for.
    void look(const QString& name, bool landscape)
    {
        // The loop is turned whether or not a picture is wanted, so a test runs the same way in
        // both cases.
        run(0);
        if (folder.isEmpty())
            return;
        constexpr float kScale = 2;
        // The main window's frame sets the size of the picture: at scale 2, a 768 by 1024 window
        // gives 1536 by 2048 pixels. The other windows are placed by their own origins at the same
        // scale.
        const platform::Rect screen = window->frame();
        QImage bitmap(
            int(screen.size.width * kScale), int(screen.size.height * kScale), QImage::Format_ARGB32);
        bitmap.fill(Qt::black);
        QPainter painter(&bitmap);
        // Windows are painted in the order the application lists them, so a later one covers an
        // earlier one. A window that yields no image is left out.
        for (const auto& shown : platform::Application::shared().windows()) {
            if (shown->isHidden())
                continue;
            auto image = platform::LayerRenderer::renderImage(*shown->layer(), kScale);
            if (image)
                painter.drawImage(QPointF(shown->frame().origin.x * kScale, shown->frame().origin.y * kScale),
                    image->bitmap());
        }
        // The painter has to let go of the bitmap before the bitmap is replaced by its turned copy
        // or saved.
        painter.end();
        // The tablet's window is still upright with its content turned inside it. A quarter turn
        // makes the 1536 by 2048 picture 2048 by 1536, so it reads upright.
        if (landscape)
            bitmap = bitmap.transformed(QTransform().rotate(90));
        QDir().mkpath(folder);
        bitmap.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    QString folder;
};

TEST_F(SocialScreens, OnTheTabletAPagesCommentButtonOpensTheSocialCardInThePagesPopover)
{
    const auto grid = openTabletSection(QStringLiteral("tessary/topic%2Fnews"));
    ASSERT_TRUE(grid);
    // A comment button on the first story of the page.
    std::vector<std::shared_ptr<TSItemView>> stories;
    socialScreensViewsOf<TSItemView>(grid, stories);
    std::shared_ptr<TSItemView> story;
    // The loop runs to its end, but `!story` keeps the first match. Item views without an item are
    // passed over.
    for (const auto& candidate : stories)
        if (!story && candidate->item())
            story = candidate;
    ASSERT_TRUE(story) << "the page shows no story";
    auto button = std::make_shared<TSButton>();
    button->setFrame(platform::Rect(10, 10, 44, 44));
    button->setContext(story->item());
    // The button goes into the story itself, so the action climbs through the item view and the
    // grid. The popover checked below belongs to that grid, not to the root.
    story->addSubview(button);
    platform::sendUpResponderChain(
        button.get(), kTSCommentButtonTapped, static_cast<platform::Control*>(button.get()));
    run(1.0);
    ASSERT_TRUE(grid->socialPopoverController());
    const auto card = std::dynamic_pointer_cast<TSNanoSocialCardViewController>(
        grid->socialCardNavigationController()->topViewController());
    ASSERT_TRUE(card) << "the page's popover shows the social card";
    // The card keeps its commentary request while it waits for the service, so the comments are
    // looked at only once the request is gone.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !card->socialCardView()->commentaryRequest();
    }));
    run(0.5);
    // Fails only when the card has neither comments nor likes. No comments but three likes is a
    // pass, so the test does not depend on which of the two the story has.
    EXPECT_FALSE(card->socialCardView()->commentsView()->comments().empty()
        && card->item()->socialActionItem()->likes().empty());
    look(QStringLiteral("social-card-tablet"), true);
}

// What the tablet's item views say of an item's likes, comments and shares comes from the social
// phrases the program installs: a story that people liked says how many ("7 likes", "20+ likes")
// on its page.
TEST_F(SocialScreens, OnTheTabletAnItemsPageSaysHowManyLikedIt)
{
    const auto grid = openTabletSection(QStringLiteral("tessary/topic%2Fculture"));
    ASSERT_TRUE(grid);
    std::vector<std::shared_ptr<TSItemView>> stories;
    socialScreensViewsOf<TSItemView>(grid, stories);
    // Takes a number, an optional plus sign, one space and "like" or "likes": "1 like" and "20+
    // likes" match, the bare word "likes" does not.
    const QRegularExpression likes(QStringLiteral("\\b\\d+\\+? likes?\\b"));
    int said = 0;
    QStringList texts;
    for (const auto& story : stories) {
        const auto item = story->item();
        const auto liked = item ? item->socialActionItem() : nullptr;
        // Stories that nobody liked have no count to show, so they are passed over and cannot hide
        // a missing phrase on the others.
        if (!liked || liked->likeCount() == 0)
            continue;
        QStringList shown;
        std::vector<std::shared_ptr<TSLabel>> labels;
        socialScreensViewsOf<TSLabel>(story, labels);
        for (const auto& label : labels)
            shown << label->text();
        // The phrase may be in either kind of label, so both are gathered. A text found by both
        // searches does no harm, because a story is counted once however often it matches.
        std::vector<std::shared_ptr<platform::Label>> plainLabels;
        socialScreensViewsOf<platform::Label>(story, plainLabels);
        for (const auto& label : plainLabels)
            shown << label->text();
        texts << shown;
        // The texts are joined by line breaks while the pattern wants a space, so "7" in one label
        // and "likes" in the next do not count as a phrase.
        if (shown.join(QLatin1Char('\n')).contains(likes))
            ++said;
    }
    // One story with the phrase is enough. When there is none, the failure prints the texts that
    // the liked stories did show.
    EXPECT_GT(said, 0) << texts.join(QStringLiteral(" | ")).toStdString();
    look(QStringLiteral("likes-on-the-page-tablet"), true);
}

TEST_F(SocialScreens, OnTheTabletAMagazinesLikesComeAsAListPageAfterPage)
{
    ASSERT_TRUE(openTabletSection(QStringLiteral("tessary/topic%2Fnews")));
    std::shared_ptr<TSItem> liked;
    // The first story with more than 25 likes is taken, so that some are left over after the first
    // page. The assertion on the second request below checks that this holds.
    for (const auto& item : padRoot->selectedFeed()->items())
        if (!liked && item->likeCount() > 25)
            liked = item;
    ASSERT_TRUE(liked);
    // This action carries the item itself, where the comment actions carry a button whose context
    // is the item.
    platform::sendUpResponderChain(padRoot->view().get(), kTSShowMagazineLikes, liked);
    run(1.0);
    auto navigation
        = std::dynamic_pointer_cast<platform::NavigationController>(padRoot->presentedViewController());
    ASSERT_TRUE(navigation) << "the list comes up over the page";
    const auto list = std::dynamic_pointer_cast<TSLikesViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    // Waits for the entries and also for the end of the request, since the next fetch below is
    // meant to start a request of its own.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return list->cachedEntries().size() >= 10 && !list->request();
    }));
    // The size of the first page is noted and not assumed, so the check at the end holds for
    // whatever page size of at least 10 the service uses.
    const std::size_t firstPage = list->cachedEntries().size();
    list->tryFetch();
    // The request must be there as soon as tryFetch returns. If it were not, the wait that follows
    // would end at once and prove nothing.
    ASSERT_TRUE(list->request()) << "the service has more";
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !list->request();
    }));
    EXPECT_GT(list->cachedEntries().size(), firstPage);
    look(QStringLiteral("social-likes-tablet"), true);
}

TEST_F(SocialScreens, OnThePhoneAReplyWrittenInTheComposeScreenShowsOnTheItemsSocialCard)
{
    // Signed in to the service's own account, whose items it replies to.
    auto user = TSUser::currentUser();
    // The account is set before the root opens, so the root and its feed start out signed in.
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" } }.build()));
    const auto feed = openPhoneSection(QStringLiteral("tessary/topic%2Fnews"));
    ASSERT_TRUE(feed);
    const auto item = feed->items().front();
    // Checked before the tap, so that having no account to reply with fails here and not later as
    // a compose screen that never came.
    ASSERT_FALSE(phoneRoot->composeAccountsForItem(item, TSSocialRequestTypeReply).empty());

    tapButtonFor(phoneRoot, kTSCommentButtonTapped, item);
    const auto compose
        = std::dynamic_pointer_cast<TSNanoComposeViewController>(phoneRoot->presentedViewController());
    ASSERT_TRUE(compose) << "the compose screen comes up";
    // The comment button must open the screen as a reply, and the keyboard must be up without a
    // tap in the text.
    EXPECT_EQ(compose->composeView()->socialRequestType(), TSSocialRequestTypeReply);
    EXPECT_TRUE(platform::Keyboard::shared().isVisible());
    compose->composeView()->setText(QStringLiteral("Well put."));
    look(QStringLiteral("social-compose-phone-root"), false);
    compose->handleSendButtonTapped();
    // The closing screen is taken as the sign that the service accepted the reply. The card below
    // then checks the reply itself.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !phoneRoot->presentedViewController();
    })) << "a sent reply closes the screen";

    tapButtonFor(phoneRoot, kTSCommentaryButtonTapped, item);
    // The card is pushed on the phone's navigation controller and not presented, so it is looked
    // for at the top of that stack.
    const auto card = std::dynamic_pointer_cast<TSNanoSocialCardViewController>(
        phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(card) << "the commentary button pushes the social card";
    // The comments are read anew on each turn, so the wait also covers the time before the card
    // has fetched them. An entry of another class gives null in the cast and is passed over.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        for (const auto& comment : card->socialCardView()->commentsView()->comments())
            if (auto* written = dynamic_cast<TSComment*>(comment.get());
                written && written->text() == "Well put.")
                return true;
        return false;
    })) << "the reply is among the comments";
    // Above the comments, the item's source as the timeline shows a post: its author, age and
    // whole text, closed by a divider.
    const auto* source
        = dynamic_cast<TSNanoCommentsSource*>(card->socialCardView()->commentsView()->primarySource().get());
    ASSERT_TRUE(source) << "the comments show the timeline's primary source view";
    const TSNanoPrimarySourceView& sourceView = source->primarySourceView();
    // Compares pointers, so the source view must hold the very item that the timeline showed, not
    // a copy of it.
    EXPECT_EQ(sourceView.item(), item);
    EXPECT_TRUE(sourceView.window()) << "shown in the card";
    ASSERT_TRUE(sourceView.dividerView() && sourceView.authorTextLabel());
    EXPECT_FLOAT_EQ(sourceView.dividerView()->alpha(), 1);
    EXPECT_FLOAT_EQ(sourceView.contentFrame().origin.y, 15) << "the comments' insets on a phone";
    look(QStringLiteral("social-card-phone-root"), false);
    card->dismissNanoSocialCardView(*card->socialCardView());
    run(1.0);
    // Checks only that the card is no longer on top.
    EXPECT_NE(phoneRoot->nanoNavigationController()->top(), card);
}

// Signed in to the service's own account with an address: the in-app mail is offered.
void signInWithAddress()
{
    // Unlike the accounts of the other tests, this one has a name and an e-mail address. It must
    // be set before sendToAFriend(), whose first check is that the in-app mail is offered.
    TSUser::currentUser()->setTessaryAccount(
        TSModelObject::createWithDictionary<TSAccount>(Value::Dictionary { { "service", "tessary" },
            { "userid", "7" }, { "screenname", "ann" }, { "name", "Ann Lee" },
            { "email", "ann@example.com" } }.build()));
}

// Send to a friend from the root: the mail screen comes up addressed, gathers the demo's friends,
// and the message it sends closes it.
void sendToAFriend(const std::shared_ptr<TSRootViewController>& root, const std::shared_ptr<TSItem>& item,
    const std::function<void()>& look, const std::function<void(double)>& advance)
{
    // The helper is outside the fixture, so it gets the picture and the passing of time as
    // callbacks; `advance` is the fixture's run(). The type of the root is the common base, so the
    // same steps serve both forms.
    ASSERT_TRUE(root->canSendInAppMailForItem(item));
    root->flows().sharing().presentMailComposeViewControllerForItem(item, TSMailComposerTypeInApp,
        { QStringLiteral("bo@example.com") }, QStringLiteral("Worth a read"), QString());
    advance(1.0);
    const auto mail = std::dynamic_pointer_cast<TSMailComposeViewController>(root->presentedViewController());
    ASSERT_TRUE(mail);
    // The address given to the flow must arrive as the only one. The friend added later is counted
    // in a separate list.
    EXPECT_EQ(mail->emailAddresses(), QStringList { "bo@example.com" });
    // Both conditions are needed, because a screen that is not fetching may have no friends yet.
    // Each check also moves the test's clock on by a frame.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(DemoRootTest::kFrame);
        return !mail->isFetchingFriends() && mail->contacts()->allLoadedContactSections().size() >= 3;
    })) << "the friends on the service join the type-ahead";
    // The friend the service knows only by id goes as a person of the service, which the service
    // takes; sent as an address it would be refused and the screen would stay.
    std::shared_ptr<TSSection> byId;
    // The names seen are gathered only for the failure message, so a missing friend shows who did
    // come.
    QStringList names;
    for (const auto& person : mail->contacts()->allLoadedContactSections()) {
        names << person->displayName();
        if (person->displayName() == QLatin1String("Cy Dunn"))
            byId = person;
    }
    ASSERT_TRUE(byId) << names.join(QStringLiteral(", ")).toStdString();
    mail->pillContainerView()->addPillWithSection(byId);
    // The friend added as a pill turns up under the service's user identifiers, which is how the
    // message can reach someone without an address.
    EXPECT_EQ(mail->tessaryUserIdentifiers(), QStringList { "103" });
    look();
    mail->doneButtonTapped();
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(DemoRootTest::kFrame);
        return !root->presentedViewController();
    })) << "a sent message closes the screen";
}

TEST_F(SocialScreens, OnTheTabletSendingToAFriendOpensTheMailScreenWhoseMessageTheServiceTakes)
{
    // The sign-in comes before the section is opened, so the root already has the account when the
    // helper asks whether mail is offered.
    signInWithAddress();
    ASSERT_TRUE(openTabletSection(QStringLiteral("tessary/topic%2Fnews")));
    sendToAFriend(
        padRoot, padRoot->selectedFeed()->items().front(),
        [this] { look(QStringLiteral("social-mail-tablet-root"), true); }, [this](double s) { run(s); });
}

TEST_F(SocialScreens, OnThePhoneSendingToAFriendOpensTheMailScreenWhoseMessageTheServiceTakes)
{
    signInWithAddress();
    const auto feed = openPhoneSection(QStringLiteral("tessary/topic%2Fnews"));
    // The feed must be there before its first item is taken. A returned feed is not empty, as
    // openPhoneSection() waits for items.
    ASSERT_TRUE(feed);
    sendToAFriend(
        phoneRoot, feed->items().front(), [this] { look(QStringLiteral("social-mail-phone"), false); },
        [this](double s) { run(s); });
}

// A photo library of one picture, installed for the test.
class OnePhotoLibrary {
public:
    // The picture is written before the library is made over the folder. Whether that worked is
    // kept in `saved` for the test to assert, as a constructor cannot use a fatal assertion.
    OnePhotoLibrary()
    {
        QImage photo(120, 90, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        saved = folder.isValid() && photo.save(QDir(folder.path()).filePath(QStringLiteral("harbour.png")));
        platform::PhotoLibrary::setShared(std::make_shared<platform::FolderPhotoLibrary>(folder.path()));
    }
    // The destructor's body runs before the members are destroyed, so the library is taken out
    // while its folder still exists.
    ~OnePhotoLibrary() { platform::PhotoLibrary::setShared(nullptr); }
    QTemporaryDir folder;
    bool saved = false;
};

TEST_F(SocialScreens, OnTheTabletAPostTakesAPhotoFromTheLibraryInTheComposePanel)
{
    // Declared first, so the library stays installed until the test body returns.
    OnePhotoLibrary library;
    ASSERT_TRUE(library.saved);
    auto user = TSUser::currentUser();
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" } }.build()));
    ASSERT_TRUE(openTabletSection(QStringLiteral("tessary/topic%2Fnews")));
    const auto item = padRoot->selectedFeed()->items().front();
    // The panel is opened through the root with the account named, without a button's tap. The
    // overlay gives it out as composeView(), and an empty answer there is the sign at the end that
    // the panel has gone.
    padRoot->showComposeForItemWithAccount(item, TSSocialRequestTypeReply, user->tessaryAccount());
    run(1.0);
    const auto panel = padRoot->composeOverlay()->composeView();
    ASSERT_TRUE(panel) << "no panel rose";
    panel->setText(QStringLiteral("Seen from the harbour"));
    ASSERT_TRUE(panel->attachButton());
    panel->attachButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.5);
    const auto chooser = panel->attachmentsViewController();
    ASSERT_TRUE(chooser && panel->addAttachmentsPopover()) << "the chooser opens in a popover";
    look(QStringLiteral("social-compose-chooser-tablet"), false);
    // The person's finger on the chooser's Photo row, over the panel that is being written in.
    const auto rows = chooser->tableView();
    // The finger works in the window's coordinates, so the row's rectangle is converted from the
    // table's to the window's before its centre is tapped.
    const platform::Rect photoRow = rows->convertRectToView(
        rows->rectForRowAtIndexPath(platform::IndexPath::forRow(0, 0)), window.get());
    testsupport::TouchDriver finger;
    finger.setTouchedWindow(window);
    // A touch sent through the window has to find its own way to the row. If the compose panel
    // covered the chooser or took the touch, the library would not open, which calling the row's
    // handler directly would not show.
    finger.tap(platform::Point(photoRow.midX(), photoRow.midY()));
    run(0.5);
    ASSERT_TRUE(chooser->photoLibraryPopover()) << "the library opens in a popover of its own";
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(
        chooser->photoLibraryPopover()->contentViewController());
    ASSERT_TRUE(navigation);
    auto picker
        = std::dynamic_pointer_cast<TSPhotoLibraryPickerViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    look(QStringLiteral("social-compose-library-tablet"), false);
    // Exactly one asset shows that the picker reads the installed folder and nothing else.
    ASSERT_EQ(picker->assets().size(), 1u);
    // The library's popover is the chooser's size and shows the picture's row in it.
    window->layoutIfNeeded();
    // The layout is forced just before this, so that the table has its cells when they are
    // counted.
    const auto cells = picker->tableView()->visibleCells();
    ASSERT_EQ(cells.size(), 1u) << "the library shows its picture's row";
    const platform::Rect row = cells.front()->convertRectToView(cells.front()->bounds(), window.get());
    // The whole row has to lie inside the window; a row that is cut off at an edge fails.
    EXPECT_TRUE(window->bounds().contains(row));
    EXPECT_EQ(picker->view()->bounds().size.width, chooser->contentSizeForViewInPopover().width);
    picker->pickAssetAtIndex(0);
    // Picking the photo asks the service for a link, and the reservation stays pending until the
    // answer is in. Only then does the photo begin to join the post.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !panel->hasPendingReservation();
    }));
    // The photo flies into the attachment place.
    run(0.25);
    look(QStringLiteral("social-compose-photo-flight-tablet"), false);
    // The flight was stopped a quarter of a second in for the picture; this half second lets it
    // end before the attached views are counted.
    run(0.5);
    ASSERT_EQ(panel->attachedImageViews().size(), 1u) << "the photo joined under its reserved link";
    // Each entry pairs a link with its image view, and the link has to stand in the post's text as
    // well.
    EXPECT_TRUE(panel->text().contains(panel->imageViewForURLStrings().front().first));
    panel->sendButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // The overlay gives up the panel once the post is through, so a refused photo or post would
    // leave the panel up and end the wait in a failure.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !padRoot->composeOverlay()->composeView();
    })) << "the service takes the photo and the post, and the panel goes";
}

TEST_F(SocialScreens, OnThePhoneAPostTakesAPhotoFromTheLibraryInTheComposeScreen)
{
    OnePhotoLibrary library;
    ASSERT_TRUE(library.saved);
    auto user = TSUser::currentUser();
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" } }.build()));
    const auto feed = openPhoneSection(QStringLiteral("tessary/topic%2Fnews"));
    ASSERT_TRUE(feed);
    const auto item = feed->items().front();
    tapButtonFor(phoneRoot, kTSCommentButtonTapped, item);
    const auto compose
        = std::dynamic_pointer_cast<TSNanoComposeViewController>(phoneRoot->presentedViewController());
    ASSERT_TRUE(compose) << "the compose screen comes up";
    compose->composeView()->setText(QStringLiteral("Seen from the harbour"));
    // The picker is opened by calling the screen, where the tablet's test goes through the chooser
    // and a touch.
    compose->showImagePicker();
    run(1.0);
    // The library is presented by the compose screen and not by the root, so that is where it is
    // looked for.
    auto navigation
        = std::dynamic_pointer_cast<platform::NavigationController>(compose->presentedViewController());
    ASSERT_TRUE(navigation) << "the library comes over the screen";
    auto picker
        = std::dynamic_pointer_cast<TSPhotoLibraryPickerViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->assets().size(), 1u);
    picker->pickAssetAtIndex(0);
    // Waits for the link and its image to be paired, which needs the service's answer, so the loop
    // and the clock both have to move.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return compose->imageForURLStrings().size() == 1;
    })) << "the photo joined under its reserved link";
    run(1.0);
    look(QStringLiteral("social-compose-library-phone"), false);
    EXPECT_TRUE(compose->composeView()->text().contains(compose->imageForURLStrings().front().first))
        << "its link joins the text";
    compose->handleSendButtonTapped();
    // The root must have nothing presented any more.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !phoneRoot->presentedViewController();
    })) << "the service takes the photo and the post, and the screen closes";
}

} // namespace

namespace {

// The author popover's rows titled so, tapped; false when the popover has none.
bool tapAuthorPopoverRow(TSGridActionSheet& sheet, const QString& title)
{
    const auto& sections = sheet.sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto rows = sections[s]->buttonItems();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Rows are told apart by their shown title, and the first match in section order is
            // taken. Its two loop positions make up the index path, so the third row of the second
            // section is row 2 in section 1.
            if (rows[r]->title != title)
                continue;
            sheet.didSelectRowAtIndexPath(*sheet.tableView(),
                platform::IndexPath::forRow(static_cast<std::int32_t>(r), static_cast<std::int32_t>(s)));
            // Returns at once, since the choice can close the sheet whose sections are being
            // walked. A false answer lets the caller's assertion name the missing row.
            return true;
        }
    }
    return false;
}

std::vector<QString> authorPopoverSections(const TSGridActionSheet& sheet)
{
    // Keeps the order of the sections. The tests compare the whole list, so an extra section fails
    // as well as a missing one.
    std::vector<QString> names;
    for (const auto& section : sheet.sections())
        names.push_back(section->identifier);
    return names;
}

// The first story of the page whose writer has a section link (and, when asked, a user name).
std::shared_ptr<TSItemView> storyNamingItsWriter(
    const std::shared_ptr<platform::View>& grid, bool withUserName)
{
    std::vector<std::shared_ptr<TSItemView>> stories;
    socialScreensViewsOf<TSItemView>(grid, stories);
    // A story without an item or without a link to its writer's section is passed over. The user
    // name is asked for only by the test that builds a link from it. Null means that the page has
    // no such story.
    for (const auto& candidate : stories)
        if (candidate->item() && candidate->item()->authorSectionLink()
            && (!withUserName || !candidate->item()->authorUsername().isEmpty()))
            return candidate;
    return nullptr;
}

} // namespace

// On the tablet a story's author opens the author popover in the root's popover, with the author's
// name over the actions and no social buttons; following the writer from it closes it and follows.
TEST_F(SocialScreens, OnTheTabletAStorysAuthorIsFollowedFromTheAuthorPopover)
{
    auto user = TSUser::currentUser();
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" } }.build()));
    const auto grid = openTabletSection(QStringLiteral("tessary/topic%2Fnews"));
    ASSERT_TRUE(grid);
    const auto story = storyNamingItsWriter(grid, false);
    ASSERT_TRUE(story) << "no story on the page names its writer";
    const auto item = story->item();
    // Makes sure that the writer is not followed yet, so that the check at the end can be true
    // only through the tap.
    ASSERT_FALSE(TSFollowButton::isFollowingSection(item->authorSectionLink()));

    story->showAuthorPopoverForTappedView(story.get(), item);
    run(0.5);
    const auto popover = padRoot->popoverController();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    const auto content
        = std::dynamic_pointer_cast<TSGridActionSheetViewController>(popover->contentViewController());
    ASSERT_TRUE(content) << "the root's popover shows the author popover";
    const auto sheet = content->gridActionSheet();
    // The list holds the actions alone, which also shows that the tablet's popover has no section
    // of social buttons.
    EXPECT_EQ(authorPopoverSections(*sheet), std::vector<QString> { QStringLiteral("authorActions") });
    EXPECT_EQ(sheet->title(), item->authorDisplayName());
    look(QStringLiteral("author-popover-tablet"), true);

    // The title is asked of the controller that names the action, so the test does not repeat the
    // wording.
    ASSERT_TRUE(tapAuthorPopoverRow(
        *sheet, TSAuthorActionController::titleForAction(TSAuthorActionController::Follow, item)));
    run(1.0);
    // The popover was kept from before the tap, so the question goes to the same object even if
    // the root has let go of it.
    EXPECT_FALSE(popover->isPopoverVisible()) << "the choice closes the popover";
    EXPECT_TRUE(TSFollowButton::isFollowingSection(item->authorSectionLink()));
}

// On the phone a long press on a story's writer in its footer opens the root's author popover over
// the timeline with the story's social buttons; following from it closes it and follows.
TEST_F(SocialScreens, OnThePhoneAWritersLongPressOpensTheAuthorPopoverWithSocialButtons)
{
    auto user = TSUser::currentUser();
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" } }.build()));
    ASSERT_TRUE(openPhoneSection(QStringLiteral("tessary/topic%2Fnews")));
    const auto timeline = phoneRoot->topTimelineViewController();
    ASSERT_TRUE(timeline);
    std::vector<std::shared_ptr<TSNanoTimelineFooterView>> footers;
    // The page on screen, live under the flip view once the first visit's flip hint has played.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        run(0.1);
        return !timeline->pages().empty() && !timeline->flipViewController()->isCurrentlyFlipping()
            && timeline->flipViewController()->activeView() && timeline->selectedGridView();
    }));
    const auto grid = timeline->selectedGridView();
    socialScreensViewsOf<TSNanoTimelineFooterView>(grid, footers);
    std::shared_ptr<platform::View> writer;
    std::shared_ptr<TSItem> author;
    // Searches a footer's views in depth for the first one that the footer itself links to an
    // authored item. The footer as a whole does not count, as the press has to land on the writer.
    // It is a std::function because the lambda calls itself by name.
    std::function<void(const std::shared_ptr<platform::View>&, TSNanoTimelineFooterView&)> find
        = [&](const std::shared_ptr<platform::View>& view, TSNanoTimelineFooterView& footer) {
              // Once a writer is found, the remaining calls return at once, so the first hit in
              // the first footer stands.
              if (writer || !view || view->isHidden())
                  return;
              if (auto item = footer.authoredItemToDisplayForTapOnSubview(view.get());
                  item && item->authorSectionLink() && view.get() != &footer) {
                  writer = view;
                  author = item;
                  return;
              }
              for (const auto& child : view->subviews())
                  find(child, footer);
          };
    for (const auto& footer : footers)
        find(footer, *footer);
    ASSERT_TRUE(writer) << "no footer on the page names its writer, of " << footers.size();
    // The point is the middle of the writer's view, converted to the timeline's view, where the
    // long press is handled.
    const platform::Point point = writer->convertPointToView(
        platform::Point(writer->bounds().midX(), writer->bounds().midY()), timeline->view().get());
    timeline->handleLongPressAt(point);
    run(0.5);
    const auto popover = phoneRoot->popoverController();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    const auto content
        = std::dynamic_pointer_cast<TSGridActionSheetViewController>(popover->contentViewController());
    ASSERT_TRUE(content) << "the root's popover shows the author popover";
    const auto sheet = content->gridActionSheet();
    // The order matters too: the social buttons come first, and the row read below is taken from
    // the first section.
    EXPECT_EQ(authorPopoverSections(*sheet),
        (std::vector<QString> { QStringLiteral("socialButtons"), QStringLiteral("authorActions") }));
    const auto row = sheet->sections().front()->customView;
    const auto buttons
        = std::dynamic_pointer_cast<TSSocialButtonView>(TSAuthorActionController::socialButtonsInRow(row));
    ASSERT_TRUE(buttons);
    look(QStringLiteral("author-popover-phone"), false);
    // The row is set in by the sheet's side margin, as its list rows are: its first button stays
    // whole inside the popover.
    const platform::Rect inSheet = buttons->convertRectToView(buttons->bounds(), sheet.get());
    EXPECT_FLOAT_EQ(inSheet.origin.x, 10);
    // Starts at the full width and is lowered to the smallest left edge among the buttons that are
    // not hidden.
    float leftmost = inSheet.size.width;
    for (const auto& button : buttons->subviews())
        if (!button->isHidden())
            leftmost = std::min(leftmost, button->frame().origin.x);
    // With the row at 10, a first button at 0 gives 10 and passes, while one at -4 gives 6 and
    // fails, as it would stick out into the margin.
    EXPECT_GE(inSheet.origin.x + leftmost, 10);

    ASSERT_TRUE(tapAuthorPopoverRow(
        *sheet, TSAuthorActionController::titleForAction(TSAuthorActionController::Follow, author)));
    run(1.0);
    EXPECT_FALSE(popover->isPopoverVisible()) << "the choice closes the popover";
    // `author` is the item that the footer named for the pressed view, so this checks the writer
    // that was really pressed.
    EXPECT_TRUE(TSFollowButton::isFollowingSection(author->authorSectionLink()));
}

// On the tablet a long-pressed link that names a person opens the author-link popover in the root's
// popover: the person's name over their web page, their section and a follow. Each row does what it
// names and closes the popover.
TEST_F(SocialScreens, OnTheTabletALongPressedPersonLinkOffersTheirPageSectionAndFollow)
{
    auto user = TSUser::currentUser();
    user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(
        Value::Dictionary { { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" } }.build()));
    const auto grid = openTabletSection(QStringLiteral("tessary/topic%2Fnews"));
    ASSERT_TRUE(grid);
    // A user name is required here, because the link and the web page below are both built from
    // it.
    const auto story = storyNamingItsWriter(grid, true);
    ASSERT_TRUE(story) << "no story on the page names its writer";
    // The writer as a text names them: a link to the person, with their web page.
    const auto writer = story->item();
    const auto person = TSModelObject::createWithDictionary<TSSectionLink>(Value::Dictionary {
        { "type", "author" }, { "linkType", "user" }, { "username", writer->authorUsername() },
        { "title", writer->authorDisplayName() }, { "service", writer->authorSectionLink()->serviceName() },
        { "remoteid", writer->authorSectionLink()->identifier() } }.build());
    person->setSourceURLString(QStringLiteral("https://people.example/") + writer->authorUsername());
    // Without this the popover would have no reason to offer Follow, so the precondition fails
    // here rather than as a missing row.
    ASSERT_TRUE(person->canFollow());
    // A link in the story's text, as the attribution and title texts write it.
    auto label = std::make_shared<TSLabel>();
    label->setFrame(platform::Rect(10, 10, 200, 20));
    story->addSubview(label);
    // Only this address goes along with the long press, not the link object, so the popover has to
    // work out the person from it. The checks of the display name below show that it did.
    const platform::URL url(person->showSectionURLString());
    // Each choice closes the popover, so this is called again before each one. It uses EXPECT
    // because a fatal assertion cannot stand in a function that returns a value; the caller
    // asserts on the null it gets back.
    const auto longPress = [&] {
        ts_onResponderChain(label.get(), kAttributedLabelLongPressedURL, label.get(), url,
            platform::Rect(10, 10, 60, 20), QString());
        run(0.5);
        const auto popover = padRoot->popoverController();
        EXPECT_TRUE(popover && popover->isPopoverVisible()) << "the long press opens the root's popover";
        return popover ? std::dynamic_pointer_cast<TSSectionLinkPopoverContentViewController>(
                   popover->contentViewController())
                       : nullptr;
    };
    const auto rowTitles = [](const TSGridActionSheet& sheet) {
        QStringList titles;
        for (const auto& section : sheet.sections())
            for (const auto& row : section->buttonItems())
                titles << row->title;
        return titles;
    };

    auto content = longPress();
    ASSERT_TRUE(content) << "the root's popover shows the author-link popover";
    ASSERT_TRUE(content->item());
    EXPECT_EQ(content->item()->authorDisplayName(), person->displayName());
    EXPECT_EQ(content->gridActionSheet()->title(), person->displayName());
    const QString profile = TSLocString(QStringLiteral("VIEW_ON_WEB_POPOVER"));
    const QString section = TSAuthorActionController::showSectionTitleForItem(content->item());
    const QString follow = TSLocString(QStringLiteral("SOCIAL_BUTTON_FOLLOW"));
    // Checks the rows' order as well as their titles, and that there is no fourth row.
    EXPECT_EQ(rowTitles(*content->gridActionSheet()), (QStringList { profile, section, follow }));
    look(QStringLiteral("section-link-popover-tablet"), true);

    // Follow: the root asks first (the person is signed in to the writer's service) and the popover goes.
    ASSERT_TRUE(tapAuthorPopoverRow(*content->gridActionSheet(), follow));
    run(1.0);
    // No popover controller at all counts as closed, just as a hidden one does.
    EXPECT_FALSE(padRoot->popoverController() && padRoot->popoverController()->isPopoverVisible());
    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1U) << "the follow asks first";
    EXPECT_TRUE(alerts.front()->message().contains(writer->authorUsername()));
    // Answered with its cancel button, so that no alert lies over the page when the next long
    // press comes.
    alerts.front()->dismissWithClickedButtonIndex(alerts.front()->cancelButtonIndex(), false);
    run(0.5);

    // The person's web page opens in the full-screen web view.
    content = longPress();
    ASSERT_TRUE(content);
    ASSERT_TRUE(tapAuthorPopoverRow(*content->gridActionSheet(), profile));
    run(1.0);
    EXPECT_FALSE(padRoot->popoverController() && padRoot->popoverController()->isPopoverVisible());
    EXPECT_TRUE(padRoot->displayingFullscreenWebView()) << "the writer's page opens";
    // The web view is closed before the next step, which needs the page and its label on screen
    // again.
    padRoot->fullscreenWeb()->closeWebViewAnimated(false);
    run(1.0);

    // Their section: the root turns to it.
    content = longPress();
    ASSERT_TRUE(content);
    // The section comes last because the root then leaves the page that holds the story and its
    // label, and no long press could follow.
    ASSERT_TRUE(tapAuthorPopoverRow(*content->gridActionSheet(), section));
    run(2.0);
    EXPECT_FALSE(padRoot->popoverController() && padRoot->popoverController()->isPopoverVisible());
    ASSERT_TRUE(padRoot->selectedFeed() && padRoot->selectedFeed()->section());
    // The section opened must have the identifier from the person's link, which came from the
    // story's writer.
    EXPECT_EQ(padRoot->selectedFeed()->section()->identifier(), person->identifier());
}
