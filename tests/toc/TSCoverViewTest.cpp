/*
 * Runs a cover page inside a window and checks what it shows, how it moves on and which requests
 * reach its delegate. show() covers the plain case without stories. Tests with a feed or a first
 * launch build the page themselves, because those must be set before the first layout chooses a
 * cover. Timed behavior is stepped through with advance(), and touches go through the window as
 * taps and drags. State shared by the process, such as settings, device and cover sequence, is
 * reset around the tests so that they can run in any order.
 */
#include "toc/TSCoverView.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/LoopbackServer.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/ScreenScale.h"
#include "support/ui/TouchDriver.h"
#include "toc/TSCoverStoryCaption.h"
#include "toc/TSCoverViewDelegate.h"
#include "toc/TSFlipHintView.h"
#include "toc/TSKenBurnsImageView.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"

#include <QtCore/QDir>

#include "support/RecordingUsage.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageLogger.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// Counts the page's requests without acting on them, so a test can also tell that a touch led to
// one request and not to another.
class RecordingCoverOwner : public TSCoverViewDelegate {
public:
    int hints = 0;
    int nextPages = 0;
    int signIns = 0;
    void coverViewDidTapSignIn(TSCoverView&) override { ++signIns; }
    void coverViewDidTapShowFlipHint(TSCoverView&) override { ++hints; }
    void coverViewDidTapShowNextPage(TSCoverView&) override { ++nextPages; }
};

// One base class supplies the clock behind advance(), the other the tap() and drag() calls, which
// need a window to touch.
class CoverViewTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The sequence belongs to the class and not to one page. Without the reset the first cover
        // would depend on the tests that ran before.
        TSCoverView::resetSequenceForTesting();
        // Comes before the window and the page are made, so that both are built for a tablet.
        testsupport::useTabletDevice();
        window = platform::Window::create();
        controller = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        setTouchedWindow(window);
    }

    void TearDown() override
    {
        // Lets go from the inside out, page, controller and then window, before the application
        // and the device they rely on are reset.
        cover.reset();
        controller.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    // The delegate is set and the page is in the window before the layout, which picks the first
    // cover. The page must not be used before this call, since cover is null until then.
    void show(Rect frame = Rect(0, 0, 1024, 768))
    {
        cover = TSCoverView::create(frame);
        cover->setDelegate(owner);
        controller->view()->addSubview(cover);
        cover->layoutIfNeeded();
    }

    // Names a shipped cover by its file and any other entry "text". A story with a picture would
    // read "text" as well, so this is of use only in tests without stories.
    QString shownCover() const
    {
        const auto& entry = cover->displayedEntry();
        return entry.defaultCover.isValid() ? entry.defaultCover.value(QStringLiteral("filename")).toString()
                                            : QStringLiteral("text");
    }

    void render(const QString& name)
    {
        // Pictures are written only when this variable names a directory. Otherwise the call does
        // nothing, so no test result depends on it.
        const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Without a snapshot there is nothing to save and the test simply goes on.
        if (auto image = cover->snapshotImage(1, false))
            image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
    }

    // The test holds its own reference, so the owner is there to be asked after the page has gone.
    std::shared_ptr<RecordingCoverOwner> owner = std::make_shared<RecordingCoverOwner>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> controller;
    std::shared_ptr<TSCoverView> cover;
};

TEST_F(CoverViewTest, WithoutStoriesTheShippedCoversShowOneAfterAnother)
{
    show();
    ASSERT_EQ(cover->images().size(), 3u);
    EXPECT_TRUE(cover->displayedEntry().defaultCover.isValid());
    EXPECT_EQ(cover->primaryColor(), TSCoverView::tessaryDarkRedColor());
    ASSERT_TRUE(cover->imageView()->staticImage());
    EXPECT_EQ(cover->imageView()->staticImage()->size(), platform::Size(1024, 768));

    // The picture fades in, holds for half a second, zooms out over six seconds, then the next one
    // takes its place while the old one fades out.
    const QString first = shownCover();
    // A copy of the pointer and not a reference, so the old view can still be examined after the
    // page has replaced it.
    auto firstView = cover->imageView();
    advance(0.5);
    EXPECT_TRUE(firstView->isAnimating());
    EXPECT_GT(firstView->zoomFactor(), 1.0f);
    // This makes 7.1 seconds in all, past the 6.5 that holding and zooming take, but early enough
    // to find the old picture still fading out.
    advance(6.6);
    EXPECT_NE(cover->imageView(), firstView);
    EXPECT_NE(shownCover(), first);
    EXPECT_EQ(firstView->superview(), cover->snapshotContainerView().get());
    // At 8.2 seconds the fade is over, and the old view must have been taken out of the page.
    advance(1.1);
    EXPECT_EQ(firstView->superview(), nullptr);
    // The new picture is at the back, the shading directly above it.
    EXPECT_EQ(cover->snapshotContainerView()->subviews().front(), cover->imageView());
    render(QStringLiteral("cover-default-landscape"));
}

TEST_F(CoverViewTest, FlippingAwayFreezesTheShowAndComingBackResumesIt)
{
    show();
    // Two seconds in, the hold is over and the zoom is under way, so there is a movement to
    // freeze.
    advance(2.0);
    auto view = cover->imageView();
    ASSERT_TRUE(view->isAnimating());
    cover->willBeginFlipping();
    EXPECT_FALSE(cover->shouldAnimateImage());
    EXPECT_TRUE(view->isFrozen());
    EXPECT_FALSE(cover->flipHintView()->isAnimatingFlipHint());
    const float frozen = view->zoomFactor();
    // Longer than the 6.5 seconds a picture holds and zooms, so an unchanged picture shows that
    // the show has stopped and is not just late.
    advance(10);
    EXPECT_EQ(cover->imageView(), view);
    EXPECT_EQ(view->zoomFactor(), frozen);

    // Back on top: the next picture after 0.3 s, and the old one is unfrozen while it fades.
    cover->didEndFlippingOnTop(true);
    EXPECT_TRUE(cover->flipHintView()->isAnimatingFlipHint());
    // Slightly more than the 0.3 seconds of waiting, so the change has happened but the fade has
    // not finished.
    advance(0.35);
    EXPECT_NE(cover->imageView(), view);
    EXPECT_FALSE(view->isFrozen());
}

TEST_F(CoverViewTest, ComingBackToTheApplicationCountsACoverView)
{
    // In place before the page is made, so nothing the page reports can miss it.
    testsupport::ScopedRecordingUsage usage;
    show();
    advance(2.0); // the show is running
    // The count goes on the logger's counter event, which this recording service takes at once.
    const auto counted = [&] {
        const auto stat = usage.service->last<TSStatUsageEventV1>(QStringLiteral("stat"));
        // Until a first event is reported there is none to read, and that counts as zero.
        return stat ? stat->interactionDataValueForKey(QStringLiteral("coverPageView")).toInt64() : 0;
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(platform::kApplicationWillEnterForegroundNotification);
    EXPECT_EQ(counted(), 0) << "only after the application went away";
    center.post(platform::kApplicationDidEnterBackgroundNotification);
    // Only the pair of notices, away and back, makes a view. The lone return before it must not
    // have left anything that would make this two.
    center.post(platform::kApplicationWillEnterForegroundNotification);
    EXPECT_EQ(counted(), 1);
}

TEST_F(CoverViewTest, CoversAlternateWithTextOnlyOnesWhenAsked)
{
    // Set before the page is shown, because the very first cover already has to be a text-only
    // one.
    platform::UserDefaults::standard()->setBool(QStringLiteral("ForceNoImageCovers"), true);
    show();
    // The first entry comes from the layout in show() and the next three from one step each.
    std::vector<QString> shown { shownCover() };
    for (int i = 0; i < 3; ++i) {
        cover->displayNextImage();
        shown.push_back(shownCover());
    }
    EXPECT_EQ(shown[0], QStringLiteral("text"));
    EXPECT_NE(shown[1], QStringLiteral("text"));
    EXPECT_EQ(shown[2], QStringLiteral("text"));
    EXPECT_NE(shown[3], QStringLiteral("text"));
    // The position advanced on the text-only steps too: the second picture is two entries on.
    const auto& images = cover->images();
    auto indexOf = [&](const QString& name) {
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i].defaultCover.value(QStringLiteral("filename")).toString() == name)
                return static_cast<int>(i);
        // A name that is not in the list gives -1, which fails the comparison below without
        // reading outside the list.
        return -1;
    };
    // The positions run 0, 1, 2, 3 while the kinds run text, picture, text, picture. Position 1 is
    // the second cover, and position 3 wraps around the three covers to index 0.
    EXPECT_EQ(indexOf(shown[1]), 1);
    EXPECT_EQ(indexOf(shown[3]), 0);
    EXPECT_EQ(cover->primaryColor(), TSCoverView::tessaryDarkRedColor());
    // Put back here because TearDown() does not set this key.
    platform::UserDefaults::standard()->setBool(QStringLiteral("ForceNoImageCovers"), false);
}

TEST_F(CoverViewTest, StoriesWithoutPicturesGetTextOnlyCoversInTurn)
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("auth/coverstories"));
    std::vector<std::shared_ptr<TSItem>> stories;
    for (const char* title : { "Orchards bloom early across the valley", "Night trains return" }) {
        auto post = std::make_shared<TSPost>();
        post->setTitle(QString::fromUtf8(title));
        post->setSourceURLString(QStringLiteral("https://www.valleypost.example.org/a"));
        auto author = std::make_shared<TSAuthor>();
        author->setDisplayName(QStringLiteral("Mira Okafor"));
        post->setAuthor(author);
        post->setReason(QStringLiteral("Popular in Travel"));
        stories.push_back(post);
    }
    feed->setItems(stories);
    cover = TSCoverView::create(Rect(0, 0, 1024, 768));
    cover->setDelegate(owner);
    // The feed comes before the first layout, so the first cover is already a story and not a
    // shipped one.
    cover->setFeed(feed);
    controller->view()->addSubview(cover);
    cover->layoutIfNeeded();
    // Stories and pictures are separate lists. A story without a picture adds nothing to the
    // pictures but still gets its turn on the cover.
    ASSERT_EQ(cover->items().size(), 2u);
    EXPECT_TRUE(cover->images().empty());
    EXPECT_TRUE(cover->displayedEntry().isTextOnly());
    EXPECT_EQ(cover->displayedItem(), stories[0]);
    EXPECT_EQ(cover->primaryColor(), TSCoverView::tessaryDarkRedColor());
    EXPECT_FALSE(cover->caption().containerView()->isHidden());
    render(QStringLiteral("cover-text-only-landscape"));
    // The picture to share leaves out the share button and keeps the page as it stands.
    const auto captured = cover->captureImage();
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->size(), platform::Size(1024, 768));
    // If the button is hidden for the capture, it has to be back afterwards.
    EXPECT_FALSE(cover->caption().shareButton()->isHidden());
    cover->displayNextImage();
    EXPECT_EQ(cover->displayedItem(), stories[1]);
    // After the last of the two stories the turn goes back to the first.
    cover->displayNextImage();
    EXPECT_EQ(cover->displayedItem(), stories[0]);

    // Stories all marked to stay off the cover count as none: the shipped covers show.
    for (const auto& story : stories)
        story->setHideOnCover(true);
    // The stories were marked after the page had made its lists, so the lists are rebuilt first.
    // The next step then replaces the cover that is still on display.
    cover->updateItemsAndImages();
    cover->displayNextImage();
    EXPECT_TRUE(cover->items().empty());
    EXPECT_TRUE(cover->displayedEntry().defaultCover.isValid());
}

TEST_F(CoverViewTest, FirstLaunchWelcomesWithTitleHintAndSignIn)
{
    cover = TSCoverView::create(Rect(0, 0, 1024, 768));
    cover->setDelegate(owner);
    // Set before the first layout, so the welcome is the first thing the page puts up.
    cover->setShowFirstLaunch(true);
    controller->view()->addSubview(cover);
    cover->layoutIfNeeded();
    EXPECT_TRUE(cover->displayedEntry().defaultCover.isValid());
    EXPECT_FALSE(cover->displayedItem());
    // The pointer itself is null: on a first launch the caption has not made its views, so there
    // is nothing that could be hidden.
    EXPECT_FALSE(cover->caption().containerView());
    const Rect login = cover->loginButton()->frame();
    EXPECT_EQ(login.maxX(), 1024 - 24);
    EXPECT_EQ(login.minY(), 24);
    // The texts stack upwards from the bottom: the hint ends at 720 and the title ends where the
    // hint begins.
    EXPECT_EQ(cover->flipHintLabel()->frame().maxY(), 768 - 48);
    EXPECT_EQ(cover->flipHintLabel()->frame().minX(), 24);
    EXPECT_EQ(cover->firstLaunchTitle()->frame().maxY(), cover->flipHintLabel()->frame().minY());
    render(QStringLiteral("cover-first-launch-landscape"));
    // The screen stays portrait; in portrait bounds the button is within the window's reach.
    cover->setFrame(Rect(0, 0, 768, 1024));
    cover->layoutIfNeeded();
    // Read again after the layout, since the button has moved with the new width and a tap at the
    // old place would miss it.
    const Rect portraitLogin = cover->loginButton()->frame();
    EXPECT_EQ(portraitLogin.maxX(), 768 - 24);
    tap(platform::Point(portraitLogin.midX(), portraitLogin.midY()));
    EXPECT_EQ(owner->signIns, 1);
    // The touch belongs to the button alone and must not also count as a first tap on the page.
    EXPECT_EQ(owner->hints, 0);

    // A link in one of its texts: the sign-in link signs in, any other is left alone.
    const auto fromLabel = [&](const char* url) {
        // Sends the action a tapped link sends, starting at the title, so it has to travel up to
        // the page. The cast gives the null sender a type, which a bare nullptr lacks.
        platform::sendUpResponderChain(cover->firstLaunchTitle().get(), kAttributedLabelTappedURL,
            static_cast<TSLabel*>(nullptr), platform::URL(QString::fromLatin1(url)), Rect(), QString());
    };
    fromLabel("tessary://tessaryAccountLogin");
    EXPECT_EQ(owner->signIns, 2);
    fromLabel("https://example.com/");
    // The count stays at two, one from the button and one from the link before.
    EXPECT_EQ(owner->signIns, 2);
}

TEST_F(CoverViewTest, FirstTapShowsTheHintLaterTapsTurnThePage)
{
    show();
    // The page itself remembers whether the hint has been asked for, so the same spot gives a
    // different request the second time.
    tap(platform::Point(500, 300));
    EXPECT_EQ(owner->hints, 1);
    EXPECT_EQ(owner->nextPages, 0);
    tap(platform::Point(500, 300));
    tap(platform::Point(200, 600));
    EXPECT_EQ(owner->hints, 1);
    EXPECT_EQ(owner->nextPages, 2);
}

// On a phone the welcome page also turns with a leftward swipe: the first swipe shows the hint
// (even after a tap did), later ones turn the page; a rightward swipe does nothing.
TEST_F(CoverViewTest, OnAPhoneALeftwardSwipeShowsTheHintThenTurnsThePage)
{
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    // Replaces the tablet from SetUp() before the page is made. TearDown() clears whichever device
    // is current.
    platform::DeviceInfo::setCurrentForTesting(phone);
    show(Rect(0, 0, 320, 480));
    tap(platform::Point(160, 200));
    EXPECT_EQ(owner->hints, 1);
    // Runs 200 points to the right, so it must leave both counts as the tap left them.
    drag(platform::Point(60, 240), platform::Point(260, 240), 5, true, 0.01);
    EXPECT_EQ(owner->hints, 1);
    EXPECT_EQ(owner->nextPages, 0);
    // Swipes have a first time of their own. Although the tap has already brought up the hint,
    // this leftward swipe asks for it again and turns no page.
    drag(platform::Point(260, 240), platform::Point(40, 240), 5, true, 0.01);
    EXPECT_EQ(owner->hints, 2);
    EXPECT_EQ(owner->nextPages, 0);
    drag(platform::Point(260, 240), platform::Point(40, 240), 5, true, 0.01);
    EXPECT_EQ(owner->hints, 2);
    EXPECT_EQ(owner->nextPages, 1);
}

TEST_F(CoverViewTest, FlipTabSitsAtTheRightEdgeByOrientation)
{
    // The tab's top is at 456 in landscape and at 663 in portrait, counted from the bottom edge in
    // both cases.
    show();
    const Rect landscape = cover->flipHintView()->frame();
    EXPECT_EQ(landscape.maxX(), 1024);
    EXPECT_EQ(landscape.minY(), 768 - 312);
    EXPECT_EQ(landscape.size.height, TSFlipHintView::kHeight);
    cover->setFrame(Rect(0, 0, 768, 1024));
    // Needs no explicit request, because the new frame has to mark the page for layout by itself.
    cover->layoutIfNeeded();
    EXPECT_EQ(cover->flipHintView()->frame().maxX(), 768);
    EXPECT_EQ(cover->flipHintView()->frame().minY(), 1024 - 361);
}

TEST_F(CoverViewTest, FlipTabSizesItselfAndSweepsOnlyWhileStarted)
{
    // The size passed in is deliberately far off, to show that the tab replaces it with one of its
    // own.
    TSFlipHintView hint(Rect(5, 5, 300, 300));
    const float chevron = TSFlipHintView::chevronImage()->size().width;
    EXPECT_EQ(hint.frame().size.height, 48);
    // The parts add up from left to right. With a chevron 10 wide and a label 100 wide the tab
    // would be 12 + 10 + 12 + 100 + 16 = 150.
    EXPECT_EQ(
        hint.frame().size.width, 12 + chevron + 12 + hint.flipHintStaticLabel()->frame().size.width + 16);
    // Stopping a tab that was never started must do nothing, and above all not create the
    // gradient.
    hint.stopAnimatingFlipHint();
    EXPECT_FALSE(hint.flipHintGradient());
    hint.startAnimatingFlipHint();
    // Starts do not add up: after two of them a single stop still ends the sweep.
    hint.startAnimatingFlipHint();
    EXPECT_TRUE(hint.isAnimatingFlipHint());
    hint.stopAnimatingFlipHint();
    EXPECT_FALSE(hint.isAnimatingFlipHint());
    EXPECT_FALSE(hint.flipHintStaticLabel()->isHidden());
}

// A story with its picture, its sharer's avatar and the people behind the cover stories, as a
// person sees the cover.
TEST_F(CoverViewTest, AStoryWithAPictureIsNamedWithItsSharerAndTheCoversPeople)
{
    testsupport::LoopbackServer server;
    // Both addresses are held back until releaseStalls(), so the pictures on the page come from
    // the notices posted below and not from the network.
    server.serveStalled("/story.jpg", {}, false);
    server.serveStalled("/avatar.jpg", {}, false);
    auto feed = std::make_shared<TSFeed>(QStringLiteral("auth/coverstories"));
    auto story = std::make_shared<TSPost>();
    story->setTitle(QStringLiteral("The valley towns count what the spring floods took"));
    story->setSourceURLString(QStringLiteral("https://www.valleypost.example.org/a"));
    story->setReason(QStringLiteral("Popular in Travel"));
    auto picture = std::make_shared<TSRemoteImage>();
    picture->setLargeURLString(server.baseURL() + QStringLiteral("/story.jpg"));
    picture->setWidth(1024);
    picture->setHeight(768);
    story->setInlineImage(picture);
    auto author = std::make_shared<TSAuthor>();
    author->setDisplayName(QStringLiteral("Mira Okafor"));
    auto avatar = std::make_shared<TSRemoteImage>();
    avatar->setLargeURLString(server.baseURL() + QStringLiteral("/avatar.jpg"));
    author->setImage(avatar);
    story->setAuthor(author);
    // The story with the picture goes first, because the cover starts with the first item. The two
    // posts after it supply the other people.
    std::vector<std::shared_ptr<TSItem>> items { story };
    for (const char* name : { "Ada Reyes", "Ben Lund" }) {
        auto shared = std::make_shared<TSPost>();
        // These posts have neither title nor address, so the identifier is what tells them apart.
        shared->setRemoteID(QString::fromLatin1(name));
        auto sharer = std::make_shared<TSAuthor>();
        sharer->setDisplayName(QString::fromLatin1(name));
        shared->setAuthor(sharer);
        items.push_back(shared);
    }
    feed->setItems(items);
    cover = TSCoverView::create(Rect(0, 0, 1024, 768));
    cover->setDelegate(owner);
    cover->setFeed(feed);
    controller->view()->addSubview(cover);
    cover->layoutIfNeeded();
    // What follows is about this one story, so there is no point in going on if another is shown.
    ASSERT_EQ(cover->displayedItem(), story);

    // The pictures arrive.
    const QString resources = qEnvironmentVariable("TESSARY_RESOURCES");
    auto& center = platform::NotificationCenter::defaultCenter();
    // A notice names its picture by the unique identifier, so the two files reach the cover
    // picture and the avatar separately although both go to the same center.
    center.post(TSImageDidLoadNotification,
        std::make_shared<TSImageLoadNotice>(picture->uniqueIdentifier(),
            platform::Image::createWithContentsOfFile(
                resources + QStringLiteral("/default-cover-hills.png"))));
    center.post(TSImageDidLoadNotification,
        std::make_shared<TSImageLoadNotice>(avatar->uniqueIdentifier(),
            platform::Image::createWithContentsOfFile(resources + QStringLiteral("/default-cover-sea.png"))));
    advance(0.5);
    cover->layoutIfNeeded();

    const auto& caption = cover->caption();
    ASSERT_FALSE(caption.avatarView()->isHidden());
    // The same 11 points as in the caption's own test, where the avatar ends at 37 and the name
    // starts at 48.
    EXPECT_EQ(caption.authorNameLabel()->frame().minX(), caption.avatarView()->frame().maxX() + 11);
    EXPECT_EQ(caption.siteAttributionLabel()->text(), QStringLiteral("/ valleypost.example.org"));
    ASSERT_TRUE(caption.provenanceLabel());
    EXPECT_FALSE(caption.provenanceLabel()->isHidden());
    EXPECT_EQ(caption.provenanceHeadingLabel()->frame().maxX(), 1024 - 24);
    // The headline is too long for the big arrangement, so the block stands at the bottom and ends
    // at 744.
    EXPECT_EQ(caption.containerView()->frame().maxY(), 768 - 24);
    render(QStringLiteral("cover-story-landscape"));
    // The test lets go of the page first, then the shared cache is emptied, and the held requests
    // are released last, so that late answers meet neither.
    cover.reset();
    TSImageCache::resetSharedCacheForTesting();
    server.releaseStalls();
}

} // namespace
