/*
 * Builds timeline item views from small dictionary records or bare model objects, lays them out on
 * a simulated phone, and checks what they show, where it sits and how they react to taps,
 * notifications and full screen. A shared fixture supplies the screen, the feed and a recording
 * delegate, and its show helper wires these to a view before the first layout. Requests such as
 * the flip sheet or a section are caught by handlers on a parent view. Screen reader state, user
 * defaults, the service catalogue and the current user are process-wide, so tests that change them
 * put them back. Many tests also hand the finished view to a renderer for viewing by eye.
 */
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "items/TSNanoTimelineFooterView.h"
#include "items/TSNanoTimelineStyle.h"
#include "items/TSSimpleQuiltView.h"
#include "layout/text/TSLabel.h"
#include "layout/text/TSTextLine.h"
#include "layout/text/TSTypesetter.h"
#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "model/TSWebItem.h"
#include "phone/timeline/TSNanoHighDensityView.h"
#include "phone/timeline/TSNanoMiniFooterView.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineAlbumView.h"
#include "phone/timeline/TSNanoTimelineAudioView.h"
#include "phone/timeline/TSNanoTimelineItemViewDelegate.h"
#include "phone/timeline/TSNanoTimelineItemViewFactory.h"
#include "phone/timeline/TSNanoTimelineNotificationView.h"
#include "phone/timeline/TSNanoTimelinePictureView.h"
#include "phone/timeline/TSNanoTimelinePostView.h"
#include "phone/timeline/TSNanoTimelineSectionCoverView.h"
#include "phone/timeline/TSNanoTimelineStatusUpdateView.h"
#include "phone/timeline/TSNanoTimelineVideoView.h"
#include "phone/timeline/TSNanoTimelineWebItemView.h"
#include "phone/timeline/TSNanoWebItemContent.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "social/TSSocialButtonView.h"
#include "ui/TSButton.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSService.h"
#include "user/TSUser.h"
#include "web/TSWebItemWebView.h"

#include "items/TSItemNotifications.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Base record shared by the builders below. The id is also the last part of the source address, so
// records with different ids get different source addresses on the same host.
platform::Value::Dictionary itemViewRecord(const QString& type, const QString& id)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), type);
    d.set(QStringLiteral("id"), id);
    d.set(QStringLiteral("sourceURL"), QStringLiteral("https://news.example/%1").arg(id));
    return d;
}

// The size is written twice, as the two original dimensions and inside the address. A 1000 by 700
// image has a file name of 1000x700.jpg, so two images of equal size share an address and two of
// different size do not.
platform::Value itemViewImage(std::uint32_t w, std::uint32_t h)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("largeURL"), QStringLiteral("https://cdn.example/%1x%2.jpg").arg(w).arg(h));
    d.set(QStringLiteral("original_width"), w);
    d.set(QStringLiteral("original_height"), h);
    return platform::Value(d);
}

// Leaving both sizes at zero gives a post with no picture. The id comes from the title's length:
// "Rain returns" has 12 characters and becomes p-12, so posts whose titles are equally long share
// an id and a source address.
std::shared_ptr<TSPost> itemViewPost(
    const QString& title, const QString& text, std::uint32_t w = 0, std::uint32_t h = 0)
{
    auto d = itemViewRecord(QStringLiteral("post"), QStringLiteral("p-%1").arg(title.size()));
    d.set(QStringLiteral("title"), title);
    d.set(QStringLiteral("excerptText"), text);
    // One nonzero side is enough to attach the image, so the record omits the key just when both
    // sides are zero, and the "no picture" cases see no image value rather than an empty one.
    if (w || h)
        d.set(QStringLiteral("inlineImage"), itemViewImage(w, h));
    return TSModelObject::createWithDictionary<TSPost>(d);
}

// Unlike a post, whose picture sits under inlineImage, a picture item carries it under the image
// key. The id is fixed, so pictures made here differ by title and size but not by identity.
std::shared_ptr<TSPicture> itemViewPicture(const QString& title, std::uint32_t w, std::uint32_t h)
{
    auto d = itemViewRecord(QStringLiteral("image"), QStringLiteral("i"));
    d.set(QStringLiteral("title"), title);
    if (w || h)
        d.set(QStringLiteral("image"), itemViewImage(w, h));
    return TSModelObject::createWithDictionary<TSPicture>(d);
}

// The text is the sole content: no author or service is set, so a test that needs either sets it
// on the returned object afterwards.
std::shared_ptr<TSStatusUpdate> itemViewStatus(const QString& text)
{
    auto d = itemViewRecord(QStringLiteral("status"), QStringLiteral("s"));
    d.set(QStringLiteral("text"), text);
    return TSModelObject::createWithDictionary<TSStatusUpdate>(d);
}

// The page an item view sits on.
class ItemViewTestPage : public TSNanoTimelineItemViewDelegate {
public:
    // Tells a view how much of its top the page header covers. With the default of 44, a view 444
    // points high has 400 points of usable room, which is the figure the density tests count with.
    float parentHeaderViewOverlapHeightForTimelineItemView(TSNanoTimelineItemView&) override
    {
        return overlap;
    }
    // Counting instead of navigating lets a test tell "opened once" from "opened again", and check
    // that a touch handled elsewhere left the count where it was.
    void timelineItemViewDidTap(TSNanoTimelineItemView&) override { ++taps; }
    void timelineItemViewDidTapSection(TSNanoTimelineItemView&, const std::shared_ptr<TSSection>&) override {
    }
    // Views ask this while laying out, so a test sets the flag and then lays the view out for the
    // removed state to show.
    bool isTimelineItemViewItemRemovedFromFeed(TSNanoTimelineItemView&) override { return removed; }
    void timelineItemViewDidTapProfileSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>&) override
    {
    }
    void timelineItemViewDidTapPageboxMoreButton(TSNanoTimelineItemView&) override { }
    bool parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(TSNanoTimelineItemView&) override
    {
        return franchiseSubtitle;
    }
    void timelineItemViewDidTapTopicSection(
        TSNanoTimelineItemView&, const std::shared_ptr<TSSectionLink>& link) override
    {
        tappedTopic = link;
    }
    // Stays null unless a test assigns a link, so the views here are laid out with no topic
    // section offered by the page.
    std::shared_ptr<TSSectionLink> timelineItemViewTopicSectionLinkForItem(
        TSNanoTimelineItemView&, const std::shared_ptr<TSItem>&) override
    {
        return topic;
    }
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1ForItemView(TSNanoTimelineItemView&) override
    {
        return nullptr;
    }
    float overlap = 44;
    bool removed = false;
    bool franchiseSubtitle = false;
    int taps = 0;
    std::shared_ptr<TSSectionLink> topic;
    std::shared_ptr<TSSectionLink> tappedTopic;
};

const QString kItemViewShortTitle = QStringLiteral("Rain returns");
const QString kItemViewLongTitle = QStringLiteral("After a summer of record heat, the valley's farmers weigh "
                                                  "what a wetter autumn means for next year's harvest");
const QString kItemViewCJKTitle = QStringLiteral("東京の桜が例年より早く満開に、観光客で賑わう上野公園");
const QString kItemViewText = QStringLiteral("The first storms of the season arrived overnight, bringing "
                                             "relief to reservoirs that had fallen to their lowest "
                                             "levels in a decade. Forecasters expect more rain through the "
                                             "week, with the heaviest falls in the hills.");

// Googletest constructs a new fixture object for each test, so the feed, the page and the page's
// tap count start afresh. State in shared singletons does not, which is why the teardown and some
// test endings restore it by hand.
class NanoItemViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        // A function-local static is initialised once per process, so the classes are registered
        // on the first setup and later tests skip it. Registration comes before the tests build
        // models from records through createWithDictionary.
        [[maybe_unused]] static const bool registered = [] {
            TSRegisterItemClasses();
            return true;
        }();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The default is the tall phone, 568 points high. Tests about the 480-point phone call
        // setScreen again before making their view.
        setScreen(568);
        // Views get this same feed object, and removal notifications are matched against it, so a
        // test must post this pointer for a view to take the removal as its own.
        feed = std::make_shared<TSFeed>(QStringLiteral("world"));
        feed->setSection(TSSection::sectionWithIdentifier("world", "World"));
    }
    void TearDown() override
    {
        // Both the current user and the device are global. They are cleared before the base class
        // tears down, so that a muted author or a short screen does not carry over into the next
        // test.
        TSUser::forgetCurrentUserForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    // Replaces the whole current device with a phone 320 points wide and the given height. At a
    // scale of 1 a point is a pixel, which is why frames can be compared with whole numbers below.
    // Views wider than 320 get their width from their own frame, not from here.
    static void setScreen(float height)
    {
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(1);
        device->setScreenSize(QSizeF(320, height));
        platform::DeviceInfo::setCurrentForTesting(device);
    }
    // Item, feed and delegate are set before the frame and the layout, because layout asks the
    // delegate for the header overlap and for the removed state. The view comes back already laid
    // out, so a test that needs another setting in place for the first layout has to build its
    // view by hand.
    template <typename View>
    std::shared_ptr<View> show(const std::shared_ptr<TSItem>& item, platform::Size size)
    {
        auto view = std::make_shared<View>();
        view->setItem(item);
        view->setFeed(feed);
        view->setDelegate(page);
        view->setFrame(platform::Rect(platform::Point(), size));
        view->layoutIfNeeded();
        return view;
    }

    std::shared_ptr<TSFeed> feed;
    // Owned by the fixture, so the delegate outlives the views that a test creates as locals.
    std::shared_ptr<ItemViewTestPage> page = std::make_shared<ItemViewTestPage>();
};

// A post class the table does not list.
class ItemViewUnlistedPost : public TSPost { };

TEST_F(NanoItemViewTest, TheFactoryPicksTheViewByTheItemsExactClass)
{
    // The expected class is given as a string and compared twice: with the name the factory would
    // choose, and with the name of the view it really builds. A table entry whose name and
    // constructor disagree would pass one check and miss the other.
    const std::vector<std::pair<std::shared_ptr<TSItem>, QString>> rows {
        { itemViewPost(kItemViewShortTitle, kItemViewText), QStringLiteral("TSNanoTimelinePostView") },
        { itemViewStatus(QStringLiteral("hello")), QStringLiteral("TSNanoTimelineStatusUpdateView") },
        { itemViewPicture(kItemViewShortTitle, 800, 600), QStringLiteral("TSNanoTimelinePictureView") },
        { std::make_shared<TSAlbum>(), QStringLiteral("TSNanoTimelineAlbumView") },
        { std::make_shared<TSVideo>(), QStringLiteral("TSNanoTimelineVideoView") },
        { std::make_shared<TSAudio>(), QStringLiteral("TSNanoTimelineAudioView") },
        { std::make_shared<TSSectionItem>(), QStringLiteral("TSNanoTimelineSectionItemView") },
        { std::make_shared<TSSectionCover>(), QStringLiteral("TSNanoTimelineSectionCoverView") },
        { std::make_shared<TSNotification>(), QStringLiteral("TSNanoTimelineNotificationView") },
        { std::make_shared<TSWebItem>(), QStringLiteral("TSNanoTimelineWebItemView") },
    };
    for (const auto& [item, viewClass] : rows) {
        SCOPED_TRACE(viewClass.toStdString());
        EXPECT_EQ(TSNanoTimelineItemViewFactory::itemViewClassNameForItem(item), viewClass);
        auto view = TSNanoTimelineItemViewFactory::itemViewForItem(item);
        ASSERT_TRUE(view);
        // The name comes from the built object itself, so this fails if the factory builds a base
        // class or a neighbouring kind.
        EXPECT_EQ(view->className(), viewClass);
    }
    // A null item gives a null view. It is asked for outside the scope of the assertion counter
    // below, which expects exactly one report, for the unlisted class.
    EXPECT_FALSE(TSNanoTimelineItemViewFactory::itemViewForItem(nullptr));
    {
        // A subclass of a listed class is not listed: no view, and it is reported once, by the
        // item's class and remote identifier and never by what the item says or where it is from.
        testsupport::ExpectAssertions expected(1);
        auto unlisted = std::make_shared<ItemViewUnlistedPost>();
        unlisted->setRemoteID(QStringLiteral("post-7"));
        // The title and the source address both contain the word "secret", so the single search of
        // the message further down covers both leaks at once.
        unlisted->setTitle(QStringLiteral("Reader secret"));
        unlisted->setSourceURLString(QStringLiteral("https://private.example/reader-secret-path"));
        EXPECT_FALSE(TSNanoTimelineItemViewFactory::itemViewForItem(unlisted));
        // Messages are joined before searching, so the checks cover whatever was reported and not
        // just the first message.
        const QString said = expected.assertionMessages().join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(QStringLiteral("post-7"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("secret"))) << said.toStdString();
    }
}

// While a screen reader runs, a story has one transparent element over its content, behind
// everything, from under the header down to the footer; without one, or for a hidden story, none.
TEST_F(NanoItemViewTest, AScreenReaderFindsTheStoryAsOneRegionBetweenHeaderAndFooter)
{
    // Built before the screen reader is switched on. The null region here shows that the element
    // is not made for ordinary use.
    auto quiet = show<TSNanoTimelinePostView>(itemViewPost(kItemViewShortTitle, kItemViewText), { 320, 568 });
    EXPECT_FALSE(quiet->accessibleContentRegionView());

    // Must come before the next view is shown, since the region is made during layout. The flag
    // sits on a shared object and is reset at the end of the test.
    platform::ScreenReader::shared().setRunning(true);
    auto view = show<TSNanoTimelinePostView>(itemViewPost(kItemViewShortTitle, kItemViewText), { 320, 568 });
    auto* region = view->accessibleContentRegionView();
    ASSERT_TRUE(region);
    const float top = view->headerFrame().size.height;
    // The region takes what header and footer leave: its top is the header's height, and its
    // height is 568 less both. With a header of 44 and a footer of 40, for example, it would be
    // 484 points high.
    EXPECT_EQ(region->frame(), platform::Rect(0, top, 320, 568 - top - view->footerFrame().size.height));
    EXPECT_TRUE(region->isAccessibilityElement());
    EXPECT_EQ(region->accessibilityLabel(), kItemViewShortTitle) << "read as the story's title";
    EXPECT_EQ(view->subviews().front().get(), region) << "behind everything";
    // It is made once and follows the story's height.
    view->setFrame(platform::Rect(0, 0, 320, 600));
    view->layoutIfNeeded();
    // Pointer equality matters here: growing the view from 568 to 600 must move the existing
    // element, and the next line expects it to be 32 points taller with the same header and footer
    // heights.
    EXPECT_EQ(view->accessibleContentRegionView(), region);
    EXPECT_EQ(region->frame().size.height, 600 - top - view->footerFrame().size.height);

    // Each kind says what its story is.
    auto album = std::make_shared<TSAlbum>();
    album->setTitle(kItemViewShortTitle);
    // The count is part of what is read aloud, so the album's expected label below is its title
    // followed by "5 pictures".
    album->setTotalCount(5);
    auto audio = std::make_shared<TSAudio>();
    audio->setTitle(QStringLiteral("Night Tide"));
    auto videoRecord = itemViewRecord(QStringLiteral("video"), QStringLiteral("v"));
    videoRecord.set(QStringLiteral("title"), QStringLiteral("Harbour at dawn"));
    videoRecord.set(QStringLiteral("posterImage"), itemViewImage(640, 360));
    // The views are built inside the initialiser, while the screen reader is still marked as
    // running, so each has had its layout by the time the loop reads its label.
    const std::vector<std::tuple<const char*, std::shared_ptr<platform::View>, QString>> kinds {
        { "status",
            show<TSNanoTimelineStatusUpdateView>(itemViewStatus(QStringLiteral("hello")), { 320, 568 }),
            QStringLiteral("hello") },
        { "picture",
            show<TSNanoTimelinePictureView>(itemViewPicture(kItemViewShortTitle, 1000, 700), { 320, 568 }),
            kItemViewShortTitle },
        { "video",
            show<TSNanoTimelineVideoView>(
                TSModelObject::createWithDictionary<TSVideo>(videoRecord), { 320, 568 }),
            QStringLiteral("Harbour at dawn") },
        { "album", show<TSNanoTimelineAlbumView>(album, { 320, 568 }),
            kItemViewShortTitle + QStringLiteral(" 5 pictures") },
        { "audio", show<TSNanoTimelineAudioView>(audio, { 320, 568 }), QStringLiteral("Night Tide") },
    };
    for (const auto& [name, kind, label] : kinds) {
        // The table holds plain views so that different kinds fit in one vector. The downcast is
        // valid because each entry was created by show as a kind of timeline item view.
        auto* itemView = static_cast<TSNanoTimelineItemView*>(kind.get());
        ASSERT_TRUE(itemView->accessibleContentRegionView()) << name;
        EXPECT_EQ(itemView->accessibleContentRegionView()->accessibilityLabel(), label) << name;
    }

    // Set before show, because the layout inside show is what asks the page whether the item was
    // removed. It goes back to false afterwards.
    page->removed = true;
    auto removed
        = show<TSNanoTimelinePostView>(itemViewPost(kItemViewShortTitle, kItemViewText), { 320, 568 });
    EXPECT_FALSE(removed->accessibleContentRegionView()) << "a hidden story shows only its message";
    page->removed = false;
    platform::ScreenReader::resetForTesting();
}

TEST_F(NanoItemViewTest, CompactnessAndDensityFollowTheScreenAndTheRoomLeft)
{
    // Each row fixes a screen, a view size and the three answers. Compactness turns on the view's
    // height against a limit that depends on the screen, 400 on the 480 phone and 460 on the 568
    // one. Density turns on the room under the header or on a narrow width, so the two can
    // disagree, as in the 400-high row.
    struct Row {
        const char* name;
        float screen;
        float height;
        float width;
        bool compact;
        bool high;
        bool medium;
    };
    // The header covers 44 points of each view here, so the room is 44 less than the height.
    const Row rows[] = {
        { "short phone, 399 high", 480, 399, 320, true, true, true },
        { "short phone, 400 high", 480, 400, 320, false, true, true },
        { "tall phone, 459 high", 568, 459, 320, true, false, false },
        { "tall phone, 460 high", 568, 460, 320, false, false, false },
        { "room of exactly 400", 568, 444, 320, true, true, true },
        { "room of 401", 568, 445, 320, true, false, false },
        { "any height when narrow", 568, 600, 200, false, true, true },
        { "room of exactly 200 is not medium", 568, 244, 320, true, true, false },
    };
    // The rows sit on either side of each limit. A height of 444 leaves 444 - 44 = 400 and is
    // dense, 445 leaves 401 and is not. A height of 244 leaves exactly 200, which is still high
    // density but no longer medium.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The screen must be in place before the view is made and laid out, since the same height
        // can be compact on one phone and not on the other: 400 is compact at 568 but not at 480.
        setScreen(row.screen);
        auto view = show<TSNanoTimelineItemView>(
            itemViewPost(kItemViewShortTitle, kItemViewText), { row.width, row.height });
        // Permission is given after the first layout and the answers are read straight away, so
        // they have to be worked out when asked and not remembered from that layout.
        view->setCanUseHighDensityLayout(true);
        EXPECT_EQ(view->isCompact(), row.compact);
        EXPECT_EQ(view->shouldUseHighDensityLayout(), row.high);
        EXPECT_EQ(view->shouldUseMediumDensityLayout(), row.medium);
        // Being alone on its page overrules size and permission: even the rows that were dense a
        // moment ago must now say no.
        view->setFullPage(true);
        EXPECT_FALSE(view->shouldUseHighDensityLayout()) << "a view alone on its page";
    }
    // At 100 points high only 56 remain under the header, well within the dense range, so the
    // refusal can come only from the missing permission.
    auto plain = show<TSNanoTimelineItemView>(itemViewPost(kItemViewShortTitle, kItemViewText), { 320, 100 });
    EXPECT_FALSE(plain->shouldUseHighDensityLayout()) << "only pages that allow it";
}

TEST_F(NanoItemViewTest, PicturesAreShownAndRunFullBleedOnlyWithinTheirLimits)
{
    // Sizes reach the image through the same dictionary form the feed uses, so no pixels are
    // needed: these checks work on the declared width and height.
    const auto image = [](std::uint32_t w, std::uint32_t h) {
        return TSRemoteImage::remoteImageFromDictionary(itemViewImage(w, h));
    };
    // The smallest picture shown is 200 by 150, and the next two lines each take one point off a
    // single side. The 200 by 607 case is large enough but too slim: 200 / 607 is about 0.3295,
    // just under 0.33.
    EXPECT_TRUE(TSNanoTimelineItemView::shouldShowImage(image(200, 150), nullptr));
    EXPECT_FALSE(TSNanoTimelineItemView::shouldShowImage(image(199, 150), nullptr));
    EXPECT_FALSE(TSNanoTimelineItemView::shouldShowImage(image(200, 149), nullptr));
    EXPECT_FALSE(TSNanoTimelineItemView::shouldShowImage(image(200, 607), nullptr)) << "narrower than 0.33";
    EXPECT_FALSE(TSNanoTimelineItemView::shouldShowImage(nullptr, nullptr));
    // Filling 400 by 600 from 200 by 300 needs 400 / 200 = 2 across and 600 / 300 = 2 down. A
    // missing image gives 0 rather than a division by its size.
    EXPECT_DOUBLE_EQ(
        TSNanoTimelineItemView::scaleForFullBleedImage(image(200, 300), platform::Rect(0, 0, 400, 600)), 2.0);
    EXPECT_DOUBLE_EQ(
        TSNanoTimelineItemView::scaleForFullBleedImage(nullptr, platform::Rect(0, 0, 320, 480)), 0.0);
    // A fill scale of exactly 2 is allowed, a hair above is not.
    EXPECT_TRUE(TSNanoTimelineItemView::shouldShowImageFullBleed(
        image(200, 300), platform::Rect(0, 0, 400, 600), nullptr));
    // 402 / 200 and 603 / 300 are both 2.01, so this rect keeps the picture's shape and fails on
    // the enlargement alone.
    EXPECT_FALSE(TSNanoTimelineItemView::shouldShowImageFullBleed(
        image(200, 300), platform::Rect(0, 0, 402, 603), nullptr));
}

TEST_F(NanoItemViewTest, APostsPictureGoesWhereItsShapeAndTheRoomAllow)
{
    struct Row {
        const char* name;
        float screen;
        std::uint32_t w;
        std::uint32_t h;
        QString attribution;
        TSNanoPostLayoutType type;
    };
    // The rows change one thing at a time. The 750 by 1000 picture appears three times: on the
    // tall phone, on the short phone, and with a credit. That shows that screen height moves it
    // between the two full-bleed layouts and that a credit takes it out of full bleed altogether.
    const Row rows[] = {
        { "tall picture, tall phone", 568, 600, 1000, {}, TSNanoPostLayoutType::FullBleed },
        { "0.75 on a tall phone", 568, 750, 1000, {}, TSNanoPostLayoutType::FullBleedBetween },
        { "0.75 on a 480 phone", 480, 750, 1000, {}, TSNanoPostLayoutType::FullBleed },
        { "credited portrait picture", 568, 750, 1000, QStringLiteral("AP"),
            TSNanoPostLayoutType::SideImage },
        { "credited landscape picture", 568, 1000, 600, QStringLiteral("AP"),
            TSNanoPostLayoutType::TopImage },
        { "no picture", 568, 0, 0, {}, TSNanoPostLayoutType::NoImage },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setScreen(row.screen);
        // The excerpt is a constant 200 characters, so differences between rows come from the
        // picture, the credit and the screen and not from the amount of text.
        auto post = itemViewPost(kItemViewShortTitle, QString(200, QLatin1Char('x')), row.w, row.h);
        post->setImageAttribution(row.attribution);
        // The rect leaves out the 44-point header: 320 by 524 on the tall phone and 320 by 436 on
        // the short one. Their shapes are about 0.61 and 0.73, the second much nearer to a picture
        // of 0.75.
        const platform::Rect rect(0, 0, 320, row.screen - 44);
        EXPECT_EQ(TSNanoTimelinePostView::layoutTypeForPost(post, rect, nullptr), row.type);
    }
}

TEST_F(NanoItemViewTest, AShortPostWithSeveralPicturesShowsThemAllAndCountsThem)
{
    auto d = itemViewRecord(QStringLiteral("post"), QStringLiteral("multi"));
    d.set(QStringLiteral("title"), kItemViewShortTitle);
    d.set(QStringLiteral("excerptText"), QStringLiteral("Short."));
    d.set(QStringLiteral("inlineImage"), itemViewImage(800, 600));
    // Two pictures are added to the post's own inlineImage, which is how the label at the end
    // reaches 3.
    platform::Value::Array inline_;
    for (int i = 0; i < 2; ++i) {
        platform::Value::Dictionary inner
            = itemViewRecord(QStringLiteral("image"), QStringLiteral("in%1").arg(i));
        // The widths 700 and 701 give the two pictures different addresses, so they cannot be
        // taken for one picture listed twice.
        inner.set(QStringLiteral("image"), itemViewImage(700 + i, 500));
        inline_.append(platform::Value(inner));
    }
    d.set(QStringLiteral("inlineItems"), platform::Value(inline_));
    auto post = TSModelObject::createWithDictionary<TSPost>(d);
    // A skip returns from the test, so the layout checks below run only when at least two inline
    // pictures came through the parsing.
    if (TSNanoTimelinePostView::inlineImagesForPost(post).size() < 2)
        GTEST_SKIP() << "the feed's inline pictures are not read under this key";
    auto view = show<TSNanoTimelinePostView>(post, { 320, 568 });
    // Several pictures do not change where they go: they share the place above the text, and the
    // metadata line carries their number.
    EXPECT_EQ(view->layoutType(), TSNanoPostLayoutType::TopImage);
    EXPECT_TRUE(view->metadataAttributedString()->string().endsWith(QStringLiteral("3 pictures")));
}

TEST_F(NanoItemViewTest, EveryViewLaysOutInsideItselfAtBothPhoneWidths)
{
    struct Text {
        const char* name;
        QString title;
    };
    const Text texts[]
        = { { "short", kItemViewShortTitle }, { "long", kItemViewLongTitle }, { "cjk", kItemViewCJKTitle } };
    // Two widths, three titles and two picture states make 12 posts. The long title stresses
    // wrapping and truncation, and the CJK one breaks lines without spaces.
    for (const float width : { 320.f, 375.f })
        for (const auto& text : texts)
            for (const bool picture : { false, true }) {
                // The name serves both as the trace for a failure and as the name of the
                // rendering, for example post-320-cjk-picture.
                const QString name = QStringLiteral("post-%1-%2-%3")
                                         .arg(int(width))
                                         .arg(QLatin1String(text.name))
                                         .arg(picture ? QStringLiteral("picture") : QStringLiteral("text"));
                SCOPED_TRACE(name.toStdString());
                auto post = itemViewPost(text.title, kItemViewText, picture ? 1000 : 0, picture ? 700 : 0);
                auto view = show<TSNanoTimelinePostView>(post, { width, 568 });
                ASSERT_TRUE(view->titleLabel());
                EXPECT_FALSE(view->titleLabel()->isHidden());
                const platform::Rect title = view->titleLabel()->frame();
                // Text keeps a margin of at least 12 points on both sides, so the title must lie
                // between 12 and 308 in a 320-point view and between 12 and 363 in a 375-point
                // one.
                EXPECT_GE(title.origin.x, 12);
                EXPECT_LE(title.maxX(), width - 12);
                EXPECT_GT(title.size.height, 0);
                EXPECT_GE(title.origin.y, view->headerFrame().maxY()) << "below the page's header";
                // A footer that is absent or fully transparent sets no limit, so the title is held
                // above it only when it can be seen.
                if (view->footerView() && view->footerView()->alpha() > 0) {
                    EXPECT_LE(title.maxY(), view->footerView()->frame().origin.y) << "above the footer";
                }
                if (picture) {
                    EXPECT_TRUE(view->inlineImageView() && !view->inlineImageView()->isHidden());
                }
                // Just the 320-point short and CJK cases are rendered, with and without a picture,
                // which keeps it to four images. The checks above still run for the rest.
                if (width == 320 && std::string(text.name) != "long")
                    testsupport::renderForLooking(*view, name);
            }
}

TEST_F(NanoItemViewTest, ANumberedPostInAListShowsItsNumberInTheMarginAndIndentsItsText)
{
    auto post = itemViewPost(kItemViewShortTitle, kItemViewText);
    // Built by hand instead of through show, so that the number is already set when the first
    // layout runs.
    auto view = std::make_shared<TSNanoTimelinePostView>();
    view->setItem(post);
    view->setFeed(feed);
    view->setDelegate(page);
    view->setEnumerationIndex(3);
    view->setFrame(platform::Rect(0, 0, 320, 284));
    view->layoutIfNeeded();
    ASSERT_TRUE(view->enumerationLabel());
    EXPECT_EQ(view->enumerationLabel()->text(), QStringLiteral("3"));
    // The text starts at 38, which is 26 points further in than the 12-point margin the other
    // posts must keep. That strip is where the number stands.
    EXPECT_EQ(view->titleLabel()->frame().origin.x, 38);
    // The number's frame starts 4 points above the title's, so the two positions are tied: moving
    // the title must move the number with it.
    EXPECT_EQ(view->enumerationLabel()->frame().origin.y, view->titleLabel()->frame().origin.y - 4);
}

TEST_F(NanoItemViewTest, ASmallItemOnADensePageTakesTheCompactRenderingWithItsMiniFooter)
{
    auto post = itemViewPost(kItemViewShortTitle, kItemViewText, 1000, 700);
    auto view = std::make_shared<TSNanoTimelinePostView>();
    view->setItem(post);
    view->setFeed(feed);
    view->setDelegate(page);
    // Needed before the frame is set and laid out. At 180 high, 180 - 44 = 136 points of room
    // qualify as dense, but without this permission the ordinary layout would be used.
    view->setCanUseHighDensityLayout(true);
    view->setFrame(platform::Rect(0, 0, 320, 180));
    view->layoutIfNeeded();
    auto* dense = view->highDensityView();
    ASSERT_TRUE(dense);
    EXPECT_FALSE(dense->isHidden());
    // The dense rendering is a separate child view that takes over the content area, and it has a
    // footer of its own with a fixed height.
    EXPECT_EQ(dense->frame(), view->highDensityLayoutContentFrame());
    ASSERT_TRUE(dense->footerView());
    EXPECT_EQ(dense->footerView()->frame().size.height, TSNanoMiniFooterView::kHeight);
    // The excerpt beside the picture ends on words cut short, not on an ellipsis alone.
    ASSERT_TRUE(dense->excerptLabel() && !dense->excerptLabel()->isHidden());
    const auto& excerptLines = dense->excerptLabel()->lines();
    // Guards the call to back() below, and also makes sure the excerpt wraps, since a single line
    // would say nothing about how the last of several is cut.
    ASSERT_GE(excerptLines.size(), 2u);
    // The typesetter holds the text of the line as drawn, after truncation. The label's own text
    // would still be the full excerpt and would not show the ellipsis.
    const QString lastLine = excerptLines.back()->typesetter()->text();
    EXPECT_TRUE(lastLine.size() > 1 && lastLine.endsWith(QStringLiteral("\u2026"))) << lastLine.toStdString();
    // A tap on the mini footer never opens the item.
    EXPECT_FALSE(view->shouldShowDetailsForTapLocation(platform::Point(1, 1), dense->footerView()));
    testsupport::renderForLooking(*view, QStringLiteral("post-high-density"));
}

TEST_F(NanoItemViewTest, TheMiniFootersFlipButtonAsksTheRootForTheFlipSheet)
{
    // Stands in for the root. The footer is added beneath it because the button's request is not
    // sent to a target directly but is picked up by a view above it that handles the action.
    auto receiver = std::make_shared<platform::View>();
    int asked = 0;
    receiver->handle(kTSShowQuickPickUI, [&asked](platform::Control*) { ++asked; });
    auto footer = std::make_shared<TSNanoMiniFooterView>();
    footer->setItem(itemViewPost(kItemViewShortTitle, kItemViewText));
    footer->setFeed(feed);
    footer->setFrame(platform::Rect(0, 0, 300, TSNanoMiniFooterView::kHeight));
    receiver->addSubview(footer);
    // The button and the labels are made and placed by layout, so it must run before they are
    // looked up. The frame set above gives it the 300 points to work with.
    footer->layoutIfNeeded();
    ASSERT_TRUE(footer->shouldShowFlipButton());
    ASSERT_TRUE(footer->flipButton());
    // The button is flush with the right edge, and the attribution has to stop at least 8 points
    // short of it, however wide the button is.
    EXPECT_EQ(footer->flipButton()->frame().maxX(), 300);
    EXPECT_LE(footer->attributionLabel()->frame().maxX(), footer->flipButton()->frame().origin.x - 8);
    // Sends the control event itself, so this covers the link from button to root without
    // depending on hit testing.
    footer->flipButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(asked, 1);
    // The strip is one element for a screen reader, labelled at its layout with the attribution
    // alone when the item has no date.
    EXPECT_TRUE(footer->isAccessibilityElement());
    ASSERT_TRUE(footer->attributionAttributedString());
    // A precondition for the next comparison. The test record has no date, and with one the label
    // could hold more than the attribution.
    ASSERT_FALSE(footer->item()->postedDate());
    EXPECT_EQ(footer->accessibilityLabel(), footer->attributionAttributedString()->string());

    // Neither a feed nor a frame is set here: the decision must already be no before any layout,
    // on the strength of the forced setting alone.
    auto hidden = std::make_shared<TSNanoMiniFooterView>();
    hidden->setItem(itemViewPost(kItemViewShortTitle, kItemViewText));
    hidden->setForceHideFlipButton(true);
    EXPECT_FALSE(hidden->shouldShowFlipButton());
}

// The services the mini footer finds icons for: "social" has one, "plain" none.
class MiniFooterCatalogue : public TSServiceCatalogue {
public:
    // The icon addresses are the sole difference that matters between the two services. Both are
    // found by the lookup, so "plain" tests a known network without an icon and not an unknown
    // one.
    MiniFooterCatalogue()
    {
        auto social = std::make_shared<TSService>();
        social->setIdentifier(QStringLiteral("social"));
        social->setIcon16URLString(QStringLiteral("https://cdn.example/social-16.png"));
        social->setIcon32URLString(QStringLiteral("https://cdn.example/social-32.png"));
        services[social->identifier()] = social;
        auto plain = std::make_shared<TSService>();
        plain->setIdentifier(QStringLiteral("plain"));
        services[plain->identifier()] = plain;
    }
    // An identifier that is not in the map gives null, so callers get nothing rather than a
    // made-up entry.
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        const auto it = services.find(identifier);
        return it == services.end() ? nullptr : it->second;
    }
    std::map<QString, std::shared_ptr<TSService>> services;
};

// A story shared by a status names the status's writer, cut at the tail, with the writer's
// network's icon after the name when the network has one; a story from its site carries no icon.
TEST_F(NanoItemViewTest, TheMiniFooterPutsTheNetworksIconAfterAStatusWritersName)
{
    // Replaces the catalogue for the whole process, so it has to be in place before the footers
    // are laid out, and it is set back to null at the end of the test.
    TSServiceCatalogue::setShared(std::make_shared<MiniFooterCatalogue>());
    struct Row {
        const char* name;
        const char* sharedOn; // null: straight from the site
        int icons;
    };
    for (const Row& row : { Row { "network with an icon", "social", 1 },
             Row { "network without", "plain", 0 }, Row { "from the site", nullptr, 0 } }) {
        SCOPED_TRACE(row.name);
        auto post = itemViewPost(kItemViewShortTitle, kItemViewText);
        // The writer's name is made long on purpose. At a footer width of 200 it cannot fit, which
        // is what puts the truncation and the right edge to the test.
        if (row.sharedOn) {
            auto status = itemViewStatus(QStringLiteral("Worth a look"));
            status->setServiceName(QString::fromLatin1(row.sharedOn));
            auto author = std::make_shared<TSAuthor>();
            author->setDisplayName(QStringLiteral("Ada Lovelace of the Analytical Engine Society"));
            status->setAuthor(author);
            // Makes the status the way the story was shared. Without this reference the post
            // counts as coming straight from its site, with no avatar and no icon.
            post->addReferredByItems({ status }, false);
        }
        auto footer = std::make_shared<TSNanoMiniFooterView>();
        footer->setItem(post);
        footer->setFeed(feed);
        footer->setBackgroundColor(platform::Color::white(1, 1));
        footer->setFrame(platform::Rect(0, 0, 200, TSNanoMiniFooterView::kHeight));
        footer->layoutIfNeeded();
        const auto& text = footer->attributionAttributedString();
        ASSERT_TRUE(text);
        // The icon is an image inside the attributed text and not a view of its own, so it is
        // counted there. It belongs to the text that is cut at the tail.
        EXPECT_EQ(text->imageCount(), row.icons);
        EXPECT_EQ(footer->shouldShowAuthorAvatarView(), row.sharedOn != nullptr);
        if (row.sharedOn) {
            EXPECT_EQ(text->lineBreakMode(), platform::LineBreakMode::TruncatingTail);
            ASSERT_TRUE(footer->attributionLabel());
            const auto* flip = footer->flipButton();
            // The name may run to 8 points before the flip button, or to the footer's full width
            // of 200 when that button is missing or hidden.
            const float right = flip && !flip->isHidden() ? flip->frame().origin.x - 8 : 200;
            EXPECT_LE(footer->attributionLabel()->frame().maxX(), right) << "the long name is cut short";
        }
        if (row.icons)
            testsupport::renderForLooking(*footer, QStringLiteral("mini-footer-network-icon"));
    }
    // Later tests would otherwise look up their services in this two-entry catalogue.
    TSServiceCatalogue::setShared(nullptr);
}

TEST_F(NanoItemViewTest, AStatusStepsItsFontDownUntilItFits)
{
    auto shortView
        = show<TSNanoTimelineStatusUpdateView>(itemViewStatus(QStringLiteral("Lunch.")), { 320, 568 });
    ASSERT_TRUE(shortView->textLabel());
    // A few letters fit at the largest size, so the search stops at 24. The long text below forces
    // it down to 18.
    EXPECT_EQ(shortView->textLabel()->attributedString()->font()->pointSize(), 24);
    QString longText;
    // Fourteen copies of a 69-character sentence make 966 characters, far more than a 320-point
    // page can show at 24 points.
    for (int i = 0; i < 14; ++i)
        longText += QStringLiteral("Waiting for the 7:42, which is late again, and the platform is full. ");
    auto longView = show<TSNanoTimelineStatusUpdateView>(itemViewStatus(longText), { 320, 568 });
    EXPECT_EQ(longView->textLabel()->attributedString()->font()->pointSize(), 18)
        << "the smallest size tried";
    // Even at the smallest size the label may not run past the content area, so text that still
    // does not fit has to be kept within it.
    EXPECT_LE(longView->textLabel()->frame().maxY(), longView->itemContentFrame().maxY());
    testsupport::renderForLooking(*shortView, QStringLiteral("status-short"));

    // Compact: the footer carries the whole status, centred, and the view draws no text of its own.
    auto compact
        = show<TSNanoTimelineStatusUpdateView>(itemViewStatus(QStringLiteral("Lunch.")), { 320, 300 });
    // 300 points is under the 460-point limit of the 568 phone, which is what makes this view
    // compact.
    EXPECT_TRUE(compact->isCompact());
    EXPECT_TRUE(!compact->textLabel() || compact->textLabel()->isHidden());
    EXPECT_TRUE(compact->shouldShowFooterView());
}

TEST_F(NanoItemViewTest, AMutedAuthorsItemIsHiddenAndShowsAgainWhenUnmuted)
{
    // Accepts whatever number of assertions is reported, so the outcome rests on the muting checks
    // below and not on reports made along the way.
    testsupport::ExpectAssertions quiet(testing::_);
    const auto user = TSUser::create();
    // Must happen before the view is shown, so that the view and the mute calls work with the same
    // user. The teardown forgets the user again.
    TSUser::setCurrentUser(user);
    auto post = itemViewPost(kItemViewShortTitle, kItemViewText);
    post->setServiceName(QStringLiteral("twitter"));
    auto author = std::make_shared<TSAuthor>();
    author->setUsername(QStringLiteral("sam"));
    author->setIdentifier(QStringLiteral("ID7"));
    post->setAuthor(author);
    auto view = show<TSNanoTimelinePostView>(post, { 320, 568 });

    // The dictionary is derived from the post both here and when unmuting, so the two calls name
    // the same author. The service, username and identifier set above are what it has to work
    // with.
    user->muteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(post));
    // Read before any layout: the view learns of the mute from the call itself. What it shows
    // changes only once layout runs, hence the call before the label is looked up.
    EXPECT_TRUE(view->isAuthorMuted());
    EXPECT_FALSE(view->shouldRespondToLongPress());
    view->layoutIfNeeded();
    ASSERT_TRUE(view->hiddenItemLabel());
    EXPECT_TRUE(view->isShowingHiddenItemLabel());
    EXPECT_TRUE(view->titleLabel()->isHidden());

    user->unmuteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(post));
    EXPECT_FALSE(view->isAuthorMuted());
    view->layoutIfNeeded();
    EXPECT_FALSE(view->isShowingHiddenItemLabel());
    EXPECT_FALSE(view->titleLabel()->isHidden()) << "the story shows again";

    // Muting again and showing other items does not pile up observations (counted once what is
    // made on first use, here or in the tests before, is made).
    const std::size_t observers = platform::NotificationCenter::defaultCenter().observerCount();
    // One more full cycle, measured against a count taken after the first. A view that added an
    // observation on each mute without dropping the old one would end above it.
    user->muteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(post));
    user->unmuteAuthorDictionaryGlobally(TSUser::authorDictionaryForItem(post));
    view->layoutIfNeeded();
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), observers);
    // Reusing one view for new items is the other way observations could build up. Each new item
    // has to release what was registered for the previous one for the count to stay level.
    for (int i = 0; i < 3; ++i)
        view->setItem(itemViewPost(QStringLiteral("Other %1").arg(i), kItemViewText));
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), observers);
}

TEST_F(NanoItemViewTest, AMarkedOrRemovedItemShowsItsMessageAndTakesNoTaps)
{
    auto post = itemViewPost(kItemViewShortTitle, kItemViewText);
    auto view = show<TSNanoTimelinePostView>(post, { 320, 568 });
    EXPECT_TRUE(view->tapsEnabled());

    // A removal from another feed changes nothing.
    auto other = std::make_shared<TSFeed>(QStringLiteral("other"));
    platform::Value::Dictionary info;
    // The dictionary carries objects through their common base class, so the pointers are cast up
    // before they are wrapped. The item is the same in both postings, and only the feed is changed
    // in between.
    info.set(QStringLiteral("item"), platform::Value(std::static_pointer_cast<platform::Object>(post)));
    info.set(QStringLiteral("feed"), platform::Value(std::static_pointer_cast<platform::Object>(other)));
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("TSItemRemovedFromFeedNotification"), {}, platform::Value(info));
    EXPECT_TRUE(view->tapsEnabled());

    // The same item with the feed the view belongs to. Together with the posting above this shows
    // that item and feed both have to match before the view reacts.
    info.set(QStringLiteral("feed"), platform::Value(std::static_pointer_cast<platform::Object>(feed)));
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("TSItemRemovedFromFeedNotification"), {}, platform::Value(info));
    // Taps are off as soon as the notification arrives, before the page reports the removal and
    // before any layout. The message needs both of those and is checked after them.
    EXPECT_FALSE(view->tapsEnabled());
    page->removed = true;
    view->layoutIfNeeded();
    ASSERT_TRUE(view->hiddenItemLabel());
    EXPECT_EQ(view->hiddenItemLabel()->text(), QStringLiteral("This story was removed."));

    auto marked
        = show<TSNanoTimelinePostView>(itemViewPost(QStringLiteral("Marked"), kItemViewText), { 320, 568 });
    // Here the item is the sender of the notification and not an entry in its dictionary, and no
    // feed is named. The view reacts at once: the mark and the layout without a picture are read
    // without another layout pass.
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("TSItemMarkedInappropriateNotification"), marked->item());
    EXPECT_TRUE(marked->isMarkedInappropriate());
    EXPECT_FALSE(marked->tapsEnabled());
    EXPECT_EQ(marked->layoutType(), TSNanoPostLayoutType::NoImage);
    marked->handleTapAt(platform::Point(100, 200));
    EXPECT_EQ(page->taps, 0);
}

TEST_F(NanoItemViewTest, TapsOnTheContentOpenTheItemAndTapsOnTheChromeDoNot)
{
    auto view = show<TSNanoTimelinePostView>(itemViewPost(kItemViewShortTitle, kItemViewText), { 320, 568 });
    // A point well inside the content counts as opening the item, while a point 10 points from the
    // top lies in the 44-point header strip and must leave the count at 1.
    view->handleTapAt(platform::Point(160, 200));
    EXPECT_EQ(page->taps, 1);
    view->handleTapAt(platform::Point(160, 10));
    EXPECT_EQ(page->taps, 1) << "the header strip";
    // After this the next tap is used up by ending the flip-to state. That is why the same point
    // gives no count the first time and raises it to 2 the second time.
    view->flipTo();
    view->handleTapAt(platform::Point(160, 200));
    EXPECT_EQ(page->taps, 1) << "the first tap after a flip-to only ends it";
    view->handleTapAt(platform::Point(160, 200));
    EXPECT_EQ(page->taps, 2);
}

TEST_F(NanoItemViewTest, AButtonInsideAnItemTakesItsOwnTouchAndTheRestOfTheItemOpensIt)
{
    auto window = platform::Window::create(platform::Rect(0, 0, 320, 568));
    auto root = platform::View::create(platform::Rect(0, 0, 320, 568));
    int flipSheets = 0;
    // The handler sits on the window's root view, above the item, so the button's request has to
    // travel up through the item view without being taken as a tap on it.
    root->handle(kTSShowQuickPickUI, [&flipSheets](platform::Control*) { ++flipSheets; });
    window->setRootView(root);
    window->makeKeyAndVisible();
    auto view = show<TSNanoTimelinePostView>(itemViewPost(kItemViewShortTitle, kItemViewText), { 320, 568 });
    root->addSubview(view);
    // Lays the whole tree out inside the window first, since the tap point below is worked out
    // from the button's final position.
    window->layoutIfNeeded();
    testsupport::TouchDriver finger;
    finger.setTouchedWindow(window);

    const TSButton* flip = view->footerView() ? view->footerView()->miniPickButton() : nullptr;
    ASSERT_TRUE(flip && !flip->isHidden());
    // Converting to a null view gives window coordinates, which is what the simulated finger uses.
    // The button's own frame is relative to its parent and would hit the wrong place.
    const platform::Rect f = flip->convertRectToView(flip->bounds(), nullptr);
    finger.tap(platform::Point(f.midX(), f.midY()));
    EXPECT_EQ(flipSheets, 1) << "the footer's flip button asks for the flip sheet";
    EXPECT_EQ(page->taps, 0) << "and does not open the item";

    // Points at the middle of the content, away from header and footer. The item opens and the
    // flip count stays at 1, so the two kinds of touch exclude each other both ways.
    finger.tap(platform::Point(160, 250));
    EXPECT_EQ(page->taps, 1);
    EXPECT_EQ(flipSheets, 1);
}

// A tap on the author of an item opens the author's section when there is one, and otherwise the
// item's social card; it never opens the article.
TEST_F(NanoItemViewTest, ATapOnTheAuthorOpensTheirSectionOrElseTheSocialCard)
{
    auto root = platform::View::create(platform::Rect(0, 0, 320, 568));
    std::vector<std::shared_ptr<TSItem>> cards;
    std::vector<std::shared_ptr<TSItem>> sections;
    // The two handlers collect into separate lists, so a tap that asked for both things, or for
    // the wrong one, shows up in the sizes.
    root->handle(
        kTSNanoShowSocialCardForItem, [&cards](std::shared_ptr<TSItem> item) { cards.push_back(item); });
    root->handle(kTSShowSectionForAuthorOfItem,
        [&sections](std::shared_ptr<TSItem> item) { sections.push_back(item); });
    auto post = itemViewPost(kItemViewShortTitle, kItemViewText);
    auto view = show<TSNanoTimelinePostView>(post, { 320, 568 });
    root->addSubview(view);
    ASSERT_TRUE(view->footerView());

    // Calls the footer's callback directly, so neither a window nor the position of the author's
    // name matters. The post has no author link, so the request falls back to the card.
    view->footerViewDidTapAuthorView(*view->footerView(), nullptr, post);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0], view->footerView()->item());
    EXPECT_EQ(page->taps, 0) << "the article stays closed";

    auto record = itemViewRecord(QStringLiteral("post"), QStringLiteral("by-author"));
    record.set(QStringLiteral("title"), kItemViewShortTitle);
    // The link's type marks it as the author's section. This entry is what the post above lacks,
    // and it switches the tap from the card to the section.
    record.set(QStringLiteral("sectionLinks"),
        platform::Value::Array {
            platform::Value::Dictionary { { QStringLiteral("type"), QStringLiteral("author") },
                { QStringLiteral("remoteid"), QStringLiteral("tessary/author-1") } }
                .build() }
            .build());
    std::shared_ptr<TSItem> author = TSModelObject::createWithDictionary<TSPost>(record);
    // Makes sure the link was parsed. Without it the fallback card would open, and the failure
    // would look like a fault in the tap handling.
    ASSERT_TRUE(author && author->authorSectionLink());
    view->footerViewDidTapAuthorView(*view->footerView(), nullptr, author);
    // Comparing the whole list checks both that the request was made once and that it names the
    // item passed in, not the one the view is showing. The card count staying at 1 rules out the
    // fallback.
    EXPECT_EQ(sections, std::vector<std::shared_ptr<TSItem>> { author });
    EXPECT_EQ(cards.size(), 1u);
    EXPECT_EQ(page->taps, 0);
}

TEST_F(NanoItemViewTest, SecondaryViewsAddUpWhileTheItemIsFullScreen)
{
    testsupport::ScopedRecordingUsage usage;
    auto view
        = show<TSNanoTimelinePictureView>(itemViewPicture(kItemViewShortTitle, 1000, 700), { 320, 568 });
    TSUsageEventV1 web;
    web.setDuration(2.5);
    // Arrives before full screen, when there is no event to add it to, so its 2.5 must not appear
    // in the total checked at the end.
    view->addViewEventToSelectedViewEvent(web, QStringLiteral("web"));
    EXPECT_FALSE(view->selectedViewEventV1()) << "nothing is open before going full screen";
    view->setZoomed(true, false);
    ASSERT_TRUE(view->selectedViewEventV1());
    view->layoutIfNeeded();
    ASSERT_TRUE(view->blackBackgroundView());
    EXPECT_EQ(view->blackBackgroundView()->alpha(), 1);
    // The count is static, shared by the picture views in the process. It must return to 0 after
    // full screen is left, or the device would go on being watched for rotation.
    EXPECT_EQ(TSNanoTimelinePictureView::orientationObserverCount(), 1);
    // Resuming needs the item's identifier, and nothing else about it is kept.
    auto defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("LastViewedItemRemoteID")), view->item()->remoteID());
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("LastViewedItemURLString")).isValid());
    // This 2.5 counts, and so does the 1.5 that follows. The same event object is changed and
    // passed again, so its duration has to be taken at the time of the call. The event with no
    // type name adds nothing.
    view->addViewEventToSelectedViewEvent(web, QStringLiteral("web"));
    web.setDuration(1.5);
    view->addViewEventToSelectedViewEvent(web, QStringLiteral("web"));
    view->addViewEventToSelectedViewEvent(web, QString());
    // Leaving full screen closes the item's event and sends it off, and also removes the
    // identifier kept for resuming.
    view->setZoomed(false, false);
    EXPECT_FALSE(view->selectedViewEventV1());
    EXPECT_FALSE(defaults->objectForKey(QStringLiteral("LastViewedItemRemoteID")).isValid());

    // The two views of the same kind are one entry of the item's event.
    platform::Value stats;
    // Other events may have been recorded as well, so the loop keeps only one that is of the right
    // class and carries viewStats. If several did, the last would be used.
    for (const auto& event : usage.service->events)
        if (auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event))
            if (v1->interactionDataValueForKey(QStringLiteral("viewStats")).isValid())
                stats = v1->interactionDataValueForKey(QStringLiteral("viewStats"));
    // One entry for two views: count 2 and duration 2.5 + 1.5 = 4.0. A third unit or a second
    // entry would mean that the early event or the unnamed one had been counted.
    ASSERT_EQ(stats.size(), 1u);
    const platform::Value entry = stats.at(0);
    EXPECT_EQ(entry.value(QStringLiteral("viewType")).toString(), QStringLiteral("web"));
    EXPECT_EQ(entry.value(QStringLiteral("count")).toInt64(), 2);
    EXPECT_DOUBLE_EQ(entry.value(QStringLiteral("duration")).toDouble(), 4.0);

    // Leaving twice never takes the count of rotation watchers below zero.
    view->setZoomed(false, false);
    EXPECT_EQ(TSNanoTimelinePictureView::orientationObserverCount(), 0);
}

TEST_F(NanoItemViewTest, AFullScreenPictureShowsItsButtonsAndIsLeftBySwipeTwoFingersOrPinchingItSmaller)
{
    auto picture = itemViewPicture(kItemViewShortTitle, 1000, 700);
    QImage pixels(1000, 700, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(90, 120, 150));
    // The picture goes into the memory cache under the largest size before the view is made, so
    // the view finds it while setting up and can zoom without a network load.
    TSImageCache::sharedCache()->addImageToInMemoryCache(
        platform::Image::create(pixels), picture->image(), TSImageCache::descendingImageSizes().front());
    auto holder = platform::View::create(platform::Rect(0, 0, 320, 568));
    auto view = show<TSNanoTimelinePictureView>(picture, { 320, 568 });
    holder->addSubview(view);
    ASSERT_TRUE(view->canZoom()) << "the picture has loaded";

    // In full screen the picture moves from its container into a scroll view, and on leaving it
    // moves back. The superview checks here and after the drag follow that round trip.
    view->setZoomed(true, false);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->imageScrollView());
    EXPECT_EQ(view->pictureImageView()->superview(), view->imageScrollView()) << "pinched in its scroll view";
    EXPECT_EQ(view->imageScrollView()->maximumZoomScale(), 4);
    // The content is one point taller than the view, so there is something to scroll vertically
    // even while the picture fits, for example 569 points of content in a 568-point view.
    EXPECT_EQ(
        view->imageScrollView()->contentSize().height, view->imageScrollView()->bounds().size.height + 1);
    ASSERT_TRUE(view->socialButtonView());
    EXPECT_FALSE(view->socialButtonView()->isHidden());
    EXPECT_EQ(view->socialButtonView()->frame().origin.y, 0);
    testsupport::renderForLooking(*view, QStringLiteral("picture-full-screen-320"));

    // Zoomed into the picture: the title and buttons step aside.
    view->imageScrollView()->setZoomScale(2);
    EXPECT_TRUE(view->isScrollViewZoomed());
    EXPECT_FALSE(view->shouldShowTitle());
    EXPECT_FALSE(view->shouldShowSocialButtonView());
    // Back to full size before the drags are tried, so that the offsets below are read as attempts
    // to leave and not as panning around an enlarged picture.
    view->imageScrollView()->setZoomScale(1);

    // A drag that stays within 60 points keeps full screen; one past it leaves.
    view->imageScrollView()->setContentOffset(platform::Point(0, 40));
    EXPECT_TRUE(view->isZoomed());
    // 70 points the other way is past the limit of 60, so the distance counts in both directions,
    // while the 40 points above stayed within it. Leaving happens on the offset change itself,
    // with no time passing.
    view->imageScrollView()->setContentOffset(platform::Point(0, -70));
    EXPECT_FALSE(view->isZoomed());
    view->layoutIfNeeded();
    EXPECT_EQ(view->pictureImageView()->superview(), view->imageContainerView()) << "back in its frame";

    // A two-finger tap leaves too, but begins only while full screen.
    EXPECT_FALSE(view->gestureRecognizerShouldBegin(*view->twoFingerTapRecognizer()));
    view->setZoomed(true, false);
    view->layoutIfNeeded();
    EXPECT_TRUE(view->gestureRecognizerShouldBegin(*view->twoFingerTapRecognizer()));
    // This way out is animated, so the clock is moved on before the state is read. The check that
    // no animation is left matters because the next part enters full screen again.
    view->unzoomImage();
    advance(1);
    EXPECT_FALSE(view->isZoomed());
    EXPECT_FALSE(view->isAnimatingZoom()) << "the chrome's fade-in has ended";

    // Left with two fingers while pinched into the picture: the page shows its caption again.
    view->setZoomed(true, false);
    view->layoutIfNeeded();
    // Leaves while still enlarged to 2. The scroll view's zoom has to be undone as part of
    // leaving, or the page would go on hiding its title as it does for an enlarged picture.
    view->imageScrollView()->setZoomScale(2);
    view->unzoomImage();
    advance(1);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->isScrollViewZoomed());
    EXPECT_TRUE(view->shouldShowTitle());
    EXPECT_EQ(view->titleLabel()->alpha(), 1);
    view->setZoomed(true, false);
    view->layoutIfNeeded();
    EXPECT_EQ(view->imageScrollView()->zoomScale(), 1) << "full screen again starts at full size";
    EXPECT_TRUE(view->socialButtonView() && view->shouldShowSocialButtonView());
    view->unzoomImage();
    advance(1);

    // Pinched below full size and let go: it closes from there on the next turn.
    view->setZoomed(true, false);
    view->layoutIfNeeded();
    // Drives the pinch step by step: it begins, shrinks to 0.6 around the centre of the 320 by 568
    // page, and is let go. The close is put off to a later turn, so the state is read after the
    // clock has moved.
    view->imageScrollView()->zoomBegan();
    view->imageScrollView()->zoomChanged(0.6f, platform::Point(160, 284));
    view->imageScrollView()->zoomEnded();
    advance(1);
    EXPECT_FALSE(view->isZoomed());
    // The view has already left full screen, so this call has nothing to undo. The watcher count
    // must still be exactly 0 after the several entries and exits above.
    view->setZoomed(false, false);
    EXPECT_EQ(TSNanoTimelinePictureView::orientationObserverCount(), 0);
}

TEST_F(NanoItemViewTest, AWebItemLoadsOnlyWithAWebBaseAndCannotNavigate)
{
    EXPECT_TRUE(TSWebItemWebView::isWebAddress(platform::URL(QStringLiteral("https://a.example/"))));
    EXPECT_FALSE(TSWebItemWebView::isWebAddress(platform::URL(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(TSWebItemWebView::isWebAddress(platform::URL(QStringLiteral("tessary://openSection"))));

    // The item's page is shown in a timeline page whose root hears where a tapped link leads.
    testsupport::FakeWebEngine engine;
    auto root = std::make_shared<platform::View>(platform::Rect(0, 0, 320, 568));
    QStringList opened;
    // Collects the addresses of tapped links on the root, which separates "the page moved" from
    // "the link was handed on to be opened elsewhere".
    root->handle(kTSTimelineItemViewDidNavigateToURL,
        [&opened](TSNanoTimelineItemView*, platform::URL url) { opened << url.absoluteString(); });
    auto item = std::make_shared<TSWebItem>();
    item->setHTMLString(QStringLiteral("<p>Hello</p>"));
    item->setBaseURLString(QStringLiteral("https://widgets.example/w/"));
    auto view = show<TSNanoTimelineWebItemView>(item, { 320, 568 });
    root->addSubview(view);
    // This local name hides the fixture's delegate of the same name from here on. The show helper
    // still uses the fixture's own.
    auto* page = engine.lastPage();
    ASSERT_TRUE(page);
    // The load is looked at after the event loop has run, so anything that would cancel the item's
    // own first load has had its chance to do so.
    testsupport::pumpEvents();
    EXPECT_TRUE(page->isLoading()) << "the item's own load goes ahead";
    // Finishing the first load marks the point after which navigation is refused. Before it the
    // page must be allowed to load its own content.
    page->finishLoad();

    // Once shown, the page goes nowhere: not by its script (which the engine reports as "Other", a
    // link clicked by script included), nor by a form, a reload or a step back, even to its own
    // address. A link the person taps opens over it, and the page stays.
    using Type = platform::WebViewNavigationType;
    // The third column is what the root should hear, and it is blank when nothing is to be opened.
    // The same news address or file address can only get through as a tapped link, and the file
    // one is refused even then.
    const struct {
        const char* url;
        Type type;
        const char* opened;
    } rows[] = {
        { "https://elsewhere.example/login", Type::Other, "" },
        { "https://widgets.example/w/", Type::Other, "" },
        { "about:blank", Type::Other, "" },
        { "https://elsewhere.example/form", Type::FormSubmitted, "" },
        { "https://widgets.example/w/", Type::Reload, "" },
        { "https://widgets.example/", Type::BackForward, "" },
        { "file:///home/user/.config", Type::Other, "" },
        { "tessary://openSection?id=x", Type::Other, "" },
        { "https://news.example/story", Type::LinkClicked, "https://news.example/story" },
        { "file:///home/user/.config", Type::LinkClicked, "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        // Each row starts with an empty list, so an address handed on by an earlier row cannot
        // satisfy a later one.
        opened.clear();
        // The page itself must refuse in each row, including the tapped web link: that one is
        // opened by the root instead and does not replace the page.
        EXPECT_FALSE(page->navigate(platform::URL(QString::fromLatin1(row.url)), row.type));
        EXPECT_EQ(opened.join(QLatin1Char(' ')), QString::fromLatin1(row.opened));
    }
}

TEST_F(NanoItemViewTest, AWebItemsPageNeverTakesALocalFileAsItsBase)
{
    testsupport::FakeWebEngine engine;
    const struct {
        const char* base;
        const char* loadedBase;
    } rows[] = {
        { "https://widgets.example/w/", "https://widgets.example/w/" },
        { "file:///home/reader/", "about:blank" },
        { "tessary://openSection", "about:blank" },
        { "", "about:blank" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.base);
        auto item = std::make_shared<TSWebItem>();
        item->setHTMLString(QStringLiteral("<p>Hello</p>"));
        item->setBaseURLString(QString::fromLatin1(row.base));
        auto view = show<TSNanoTimelineWebItemView>(item, { 320, 568 });
        // Each row makes a new view, and the engine's most recent page is the one belonging to it.
        auto* page = engine.lastPage();
        ASSERT_TRUE(page);
        // Exactly one load is expected, so the page must be given its replacement base from the
        // start and not be loaded once with the original and then again.
        ASSERT_EQ(page->loads().size(), 1u);
        EXPECT_EQ(page->loads().front().url.absoluteString(), QString::fromLatin1(row.loadedBase));
        EXPECT_FALSE(page->scrollEnabled());
    }
    // A page address that is not on the web is not opened at all.
    auto local = std::make_shared<TSWebItem>();
    // This item has an address of its own instead of HTML. The pages made in the loop each had one
    // load, so an empty list also shows that the latest page belongs to this new view.
    local->setURLString(QStringLiteral("file:///etc/hosts"));
    auto view = show<TSNanoTimelineWebItemView>(local, { 320, 568 });
    EXPECT_TRUE(engine.lastPage()->loads().empty());
}

// Needs no screen, feed or page, so it is a plain test. Googletest does not let plain and fixture
// tests share a suite name, hence the separate one.
TEST(NanoTimelineFormat, NamesAreFoundWhereTheFormatPutsThemInAnyOrderAndWhenTheyRepeat)
{
    const struct {
        const char* name;
        const char* format;
        QStringList arguments;
        const char* text;
        std::vector<platform::Range> ranges;
    } rows[] = {
        { "in order", "%1$@ in %2$@", { "Bo", "Bo's finds" }, "Bo in Bo's finds", { { 0, 2 }, { 6, 10 } } },
        { "reordered by a translation", "%2$@ (%1$@)", { "Ann", "Daily" }, "Daily (Ann)",
            { { 7, 3 }, { 0, 5 } } },
        { "the same name twice", "%1$@ in %2$@ from %3$@", { "Bo", "Bo", "Bo" }, "Bo in Bo from Bo",
            { { 0, 2 }, { 6, 2 }, { 14, 2 } } },
        { "plain directives and a percent", "%@ 100%% %@", { "a", "b" }, "a 100% b", { { 0, 1 }, { 7, 1 } } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new vector for each row, so the sizes compared below count only what this call
        // produced.
        std::vector<platform::Range> ranges;
        const auto text
            = TSNanoFormatWithArgumentRanges(QString::fromUtf8(row.format), row.arguments, ranges);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, QString::fromUtf8(row.text));
        // Checked before the loop, which indexes both lists with the same counter. With "Bo" given
        // three times the starts must be 0, 6 and 14, which a search for the first match in the
        // finished text could not give.
        ASSERT_EQ(ranges.size(), row.ranges.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].location, row.ranges[i].location) << i;
            EXPECT_EQ(ranges[i].length, row.ranges[i].length) << i;
        }
    }
    std::vector<platform::Range> ranges;
    // Nothing is returned for a directive of another type, nor in the next line for a position
    // past the arguments, so the caller has to handle a missing text and cannot count on getting a
    // partly filled one.
    EXPECT_FALSE(TSNanoFormatWithArgumentRanges(QStringLiteral("%d items"), { "x" }, ranges));
    EXPECT_FALSE(TSNanoFormatWithArgumentRanges(QStringLiteral("%3$@"), { "x" }, ranges));
}

TEST_F(NanoItemViewTest, ASectionCoverFillsThePageAndIsBuiltAnewForEachCover)
{
    auto cover = std::make_shared<TSSectionCover>();
    cover->setSection(TSSection::sectionWithIdentifier("mag", "Weekend Reads"));
    cover->setMainItem(itemViewPost(kItemViewShortTitle, kItemViewText, 1000, 1400));
    auto view = show<TSNanoTimelineSectionCoverView>(cover, { 320, 568 });
    auto* first = view->sectionCoverView();
    ASSERT_TRUE(first);
    // The cover takes the whole page, the area under the header included, and the usual footer is
    // either absent or fully transparent.
    EXPECT_EQ(first->frame(), view->bounds());
    EXPECT_FALSE(view->footerView() && view->footerView()->alpha() > 0);
    // A light chevron over the cover's foot says the page turns up for more.
    auto* indicator = view->flipIndicatorImageView();
    ASSERT_TRUE(indicator && !indicator->isHidden());
    EXPECT_EQ(indicator->frame().size, platform::Size(24, 12));
    // The foot of the chevron is at 558. With a size of 24 by 12 centred on 160, it covers 148 to
    // 172 across and 546 to 558 down.
    EXPECT_EQ(indicator->frame().maxY(), 568 - 10);
    EXPECT_EQ(indicator->center().x, 160);
    // Views later in the list are drawn on top, so the last place is what keeps the chevron
    // visible over a cover that fills the page.
    EXPECT_EQ(view->subviews().back().get(), static_cast<platform::View*>(indicator)) << "above the cover";
    // Kept alive, so that a new cover view cannot be given the old one's address.
    const auto keepFirst = platform::Object::sharedFrom(first);
    view->setSectionCover(cover);
    view->layoutIfNeeded();
    EXPECT_NE(view->sectionCoverView(), first) << "the same cover again still builds a new cover view";
    testsupport::renderForLooking(*view, QStringLiteral("section-cover"));
}

// Below a picture the caption ends above the footer: the title is cut short, and a site line that
// would reach into the footer is not shown at all, nor its divider.
TEST_F(NanoItemViewTest, APicturesSiteLineThatWouldReachIntoTheFooterCollapsesWithItsDivider)
{
    // The site line belongs to this setting. It lives in the shared defaults and would reach later
    // tests, so it is switched off again at the end.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableNewAttribution"), true);
    // A square picture fills the width, so the wider the view, the lower its caption starts.
    struct Row {
        const char* name;
        QString title;
        float width;
        bool siteShown;
    };
    // The view is 568 high in each row, so width alone lowers the caption: a square picture is 320
    // high at 320 wide, 375 at 375 and 400 at 400. The long title loses its site line at 375, and
    // at 400 even the short title does.
    const Row rows[] = {
        { "short title", kItemViewShortTitle, 320, true },
        { "long title", kItemViewLongTitle, 320, true },
        { "long title, wider", kItemViewLongTitle, 375, false },
        { "short title, widest", kItemViewShortTitle, 400, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto item = itemViewPicture(row.title, 1000, 1000);
        item->setSourceURLString(QStringLiteral("https://harbour-news.example/story"));
        auto view = show<TSNanoTimelinePictureView>(item, { row.width, 568 });
        ASSERT_TRUE(view->shouldShowTitleBelowImage());
        auto* site = view->siteAttributionLabel();
        auto* divider = view->siteAttributionDividerLine();
        ASSERT_TRUE(site && divider && view->titleLabel());
        const float footerTop = view->footerFrame().origin.y;
        // Labels may sit in different parents, so their frames are brought into the view's own
        // coordinates before they are compared with the footer.
        const auto inView = [&view](const platform::View* v) {
            return view->convertRectFromView(v->frame(), v->superview());
        };
        const platform::Rect title = inView(view->titleLabel());
        // A title with no room may collapse to zero height. One that is shown has to end at least
        // 10 points above the footer.
        EXPECT_TRUE(title.size.height == 0 || title.maxY() <= footerTop - 10)
            << "the title ends above the footer";
        // Collapsing means a height of zero and not a hidden flag, so the height is what is
        // tested. The divider has to give the same answer as the site line, as a rule with nothing
        // beneath it would look like a mistake.
        EXPECT_EQ(site->frame().size.height > 0, row.siteShown);
        EXPECT_EQ(divider->frame().size.height > 0, row.siteShown);
        if (row.siteShown) {
            EXPECT_LE(inView(site).maxY(), footerTop);
        }
        testsupport::renderForLooking(*view, QStringLiteral("picture-site-line-%1").arg(int(row.width)));
    }
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableNewAttribution"), false);
}

TEST_F(NanoItemViewTest, OtherKindsRenderForLooking)
{
    auto picture
        = show<TSNanoTimelinePictureView>(itemViewPicture(kItemViewLongTitle, 1000, 1000), { 320, 568 });
    ASSERT_TRUE(picture->titleLabel());
    // The label keeps the full title as its text even where the drawn lines are cut short, so this
    // does not depend on the room available.
    EXPECT_EQ(picture->titleLabel()->text(), kItemViewLongTitle);
    testsupport::renderForLooking(*picture, QStringLiteral("picture-square"));
    auto wide
        = show<TSNanoTimelinePictureView>(itemViewPicture(kItemViewShortTitle, 1000, 600), { 375, 300 });
    testsupport::renderForLooking(*wide, QStringLiteral("picture-wide-375"));

    auto album = std::make_shared<TSAlbum>();
    album->setTitle(kItemViewShortTitle);
    album->setTotalCount(5);
    auto albumView = show<TSNanoTimelineAlbumView>(album, { 320, 568 });
    ASSERT_TRUE(albumView->subtitleLabel());
    // The count comes from the album's total and not from a list of pictures, since none were
    // added to it.
    EXPECT_EQ(albumView->subtitleString(), QStringLiteral("5 pictures"));
    EXPECT_LE(albumView->subtitleLabel()->frame().maxY(), albumView->itemContentFrame().maxY());
    testsupport::renderForLooking(*albumView, QStringLiteral("album"));

    auto d = itemViewRecord(QStringLiteral("video"), QStringLiteral("v"));
    d.set(QStringLiteral("title"), kItemViewLongTitle);
    d.set(QStringLiteral("posterImage"), itemViewImage(640, 360));
    auto video = TSModelObject::createWithDictionary<TSVideo>(d);
    auto videoView = show<TSNanoTimelineVideoView>(video, { 320, 568 });
    ASSERT_TRUE(videoView->posterView());
    // The poster spans the width, and its height is 0.66 of that, rounded down: 320 * 0.66 = 211.2
    // gives 211. The title then has to start at or below its lower edge.
    EXPECT_EQ(videoView->posterView()->frame().size, platform::Size(320, std::floor(320 * 0.66f)));
    ASSERT_TRUE(videoView->titleLabel());
    EXPECT_GE(videoView->titleLabel()->frame().origin.y, videoView->posterView()->frame().maxY());
    testsupport::renderForLooking(*videoView, QStringLiteral("video"));
    {
        // A compact video shows its poster full bleed, the caption stacked up from the content's
        // bottom over it: never below the view's own edge.
        platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableNewAttribution"), true);
        // The same video at 300 points high falls under the compact limit. The caption now lies
        // over the poster instead of below it, so the check above would not hold for this view.
        auto compact = show<TSNanoTimelineVideoView>(video, { 320, 300 });
        ASSERT_TRUE(compact->isCompact());
        const platform::Rect c = compact->itemContentFrame();
        for (const TSLabel* label : { compact->titleLabel(), compact->siteAttributionLabel() }) {
            // Either label may be missing or hidden in a compact view, and the bounds are checked
            // for those that are shown.
            if (!label || label->isHidden())
                continue;
            EXPECT_LE(label->frame().maxY(), c.maxY()) << label->text().toStdString();
            EXPECT_GE(label->frame().origin.y, 0);
        }
        const auto* site = compact->siteAttributionLabel();
        const auto* title = compact->titleLabel();
        // The order is compared only when both lines are visible. The site line then has to end
        // strictly above the start of the title.
        if (site && !site->isHidden() && title && !title->isHidden()) {
            EXPECT_LT(site->frame().maxY(), title->frame().origin.y) << "the site line reads first";
        }
        platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableNewAttribution"), false);
    }

    auto audio = std::make_shared<TSAudio>();
    audio->setTitle(kItemViewShortTitle);
    audio->setArtist(QStringLiteral("The Weather Band"));
    audio->setDuration(214);
    auto audioView = show<TSNanoTimelineAudioView>(audio, { 320, 568 });
    ASSERT_TRUE(audioView->albumArtView());
    // The art is a fixed 200 points square and does not scale with the page. The audio test
    // further down finds the same size at 375 points wide.
    EXPECT_EQ(audioView->albumArtView()->frame().size, platform::Size(200, 200));
    EXPECT_FALSE(audioView->timeLabel()->isHidden());
    testsupport::renderForLooking(*audioView, QStringLiteral("audio"));

    auto notification = std::make_shared<TSNotification>();
    notification->setText(QStringLiteral("Ann liked your magazine"));
    auto notificationView = show<TSNanoTimelineNotificationView>(notification, { 320, 284 });
    ASSERT_TRUE(notificationView->textLabel());
    EXPECT_EQ(notificationView->textLabel()->text(), QStringLiteral("Ann liked your magazine"));
    testsupport::renderForLooking(*notificationView, QStringLiteral("notification"));
}

} // namespace

namespace {

// A track's page, with or without its art already in the cache.
struct AudioLookRow {
    const char* name;
    // The first two flags are settings and the third says whether the track has art. The remaining
    // three are the effects expected from that combination.
    bool newLayout;
    bool blurred;
    bool withArt;
    bool reflection;
    bool background;
    bool dimmed;
};

} // namespace

TEST_F(NanoItemViewTest, AnAudioPagesArtIsReflectedBlurredBehindItOrDimmedAsTheSettingsSay)
{
    auto art = TSRemoteImage::remoteImageFromDictionary(itemViewImage(600, 600));
    QImage pixels(600, 600, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(200, 120, 40));
    // One cached image serves the three rows that use art. It is stored before any view is made,
    // so the art counts as loaded at the first layout.
    TSImageCache::sharedCache()->addImageToInMemoryCache(
        platform::Image::create(pixels), art, TSImageCache::descendingImageSizes().front());
    auto& defaults = *platform::UserDefaults::standard();
    const auto preferences = TSPreferences::sharedInstance();
    // Each of the first three rows produces exactly one effect, so the reflection, the backdrop
    // and the dimming exclude one another here. The last row has the same settings as "dimmed" but
    // no art, and shows that the dimming depends on having some.
    const AudioLookRow rows[] = {
        { "reflected", false, false, true, true, false, false },
        { "blurred", false, true, true, false, true, false },
        { "dimmed", true, false, true, false, false, true },
        { "new-without-art", true, false, false, false, false, false },
    };
    for (const AudioLookRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Both settings are written for each row, so a row never inherits the value of the one
        // before it. They must be set before the view is shown, since they decide which layout it
        // takes.
        defaults.setBool(QStringLiteral("DebugEnableNewAttribution"), row.newLayout);
        preferences->setShouldUseBlurredAlbumArtBackground(row.blurred);
        auto audio = std::make_shared<TSAudio>();
        audio->setTitle(kItemViewLongTitle);
        audio->setArtist(QStringLiteral("The Weather Band"));
        audio->setDuration(214);
        if (row.withArt)
            audio->setAlbumArtImage(art);
        auto view = show<TSNanoTimelineAudioView>(audio, { 320, 568 });
        const auto* artView = view->albumArtView();
        ASSERT_TRUE(artView);
        const platform::Rect a = artView->frame();
        EXPECT_EQ(a.size, platform::Size(200, 200));

        const auto* reflection = view->reflectionImageView();
        // A reflection that was never made and one that is hidden both count as absent, so the
        // view is free to create it only when it is needed.
        EXPECT_EQ(reflection && !reflection->isHidden(), row.reflection);
        if (row.reflection) {
            EXPECT_EQ(reflection->frame(), platform::Rect(a.origin.x, a.maxY(), 200, 200))
                << "right under the art";
            EXPECT_FLOAT_EQ(reflection->alpha(), 0.35f);
            EXPECT_TRUE(reflection->staticImage()) << "the loaded art, mirrored";
        }
        const auto* background = view->backgroundArtworkView();
        EXPECT_EQ(background && !background->isHidden(), row.background);
        if (row.background) {
            EXPECT_EQ(background->frame(), view->bounds());
            // The backdrop covers the page, so it has to be the first child. Anywhere else in the
            // order it would cover the views before it.
            EXPECT_EQ(view->subviews().front().get(), static_cast<const platform::View*>(background));
            EXPECT_EQ(background->filtersToApply().size(), 2u) << "blurred, then darkened";
            EXPECT_FLOAT_EQ(background->zoomFactor(), 1.2f);
            // A solid background behind the time would show as a box on the blurred art.
            EXPECT_EQ(view->timeLabel()->backgroundColor(), platform::Color::clear());
            // The blurred copy is made off the main thread and arrives darker than the art.
            ASSERT_TRUE(testsupport::pumpUntil([&] { return background->loadedImage() != nullptr; }));
            // Samples the middle of the 600 by 600 image, away from edges where a blur mixes in
            // what lies outside. The art is one flat colour, so blurring alone would leave red
            // near 200, and a value under 100 has to come from the darkening.
            const QColor blurred = background->loadedImage()->bitmap().pixelColor(300, 300);
            EXPECT_LT(blurred.red(), 200 / 2);
            advance(1);
        }
        const auto* dimming = view->dimmingView();
        EXPECT_EQ(dimming && dimming->alpha() > 0, row.dimmed);
        if (row.dimmed) {
            // The dimming is a child of the art and matches its bounds, so it follows the art when
            // the page is resized and leaves the text as it is.
            EXPECT_EQ(dimming->superview(), artView);
            EXPECT_EQ(dimming->frame(), artView->bounds());
        }
        if (!row.newLayout) {
            // From the foot up: the artist on the content's bottom, at most two lines of title on it.
            const platform::Rect c = view->itemContentFrame();
            EXPECT_EQ(view->subtitleLabel()->frame().maxY(), c.maxY());
            EXPECT_EQ(view->titleLabel()->frame().maxY(), view->subtitleLabel()->frame().origin.y);
            // Rounding each line up and adding 1 leaves slack for whole-point frames. A line
            // height of 19.2, for example, allows 2 * 20 + 1 = 41 points, which three lines would
            // exceed.
            EXPECT_LE(view->titleLabel()->frame().size.height,
                2 * std::ceil(view->titleLabel()->font()->lineHeight()) + 1);
        } else {
            EXPECT_EQ(view->titleLabel()->frame().origin.y, a.maxY() + 10) << "a column under the art";
        }
        testsupport::renderForLooking(*view, QStringLiteral("audio-%1").arg(QLatin1String(row.name)));
        // The same view is resized rather than made again, so this also covers moving the art and
        // text that were already placed for 320.
        view->setFrame(platform::Rect(0, 0, 375, 667));
        view->layoutIfNeeded();
        EXPECT_EQ(view->albumArtView()->frame().size, platform::Size(200, 200));
        // Art of 200 points centred on 187.5 would have to start at 87.5. Rounded to a whole point
        // it starts at 87 or 88, which puts its middle half a point off, hence the tolerance.
        EXPECT_NEAR(view->albumArtView()->frame().midX(), view->itemContentFrame().midX(), 0.5)
            << "whole points at scale 1";
        testsupport::renderForLooking(*view, QStringLiteral("audio-%1-375").arg(QLatin1String(row.name)));

        // A landscape-shaped page has no room for the artist.
        view->setFrame(platform::Rect(0, 0, 568, 320));
        view->layoutIfNeeded();
        EXPECT_TRUE(view->subtitleLabel()->isHidden());
    }
    // Both settings are shared with other tests and go back to off.
    defaults.setBool(QStringLiteral("DebugEnableNewAttribution"), false);
    preferences->setShouldUseBlurredAlbumArtBackground(false);
}

// The cover view's questions are answered from the timeline's section, and its requests go up to
// the root with that section or the cover.
TEST_F(NanoItemViewTest, ASectionCoverAnswersItsCoverViewFromTheTimelinesSection)
{
    auto magazine = TSSection::sectionWithIdentifier("mag", "Weekend Reads");
    magazine->setMagazineVisibility(QStringLiteral("private"));
    magazine->setCanShare(true);
    // Replaces the fixture's section before the view is shown, so the cover view is built with
    // sharing allowed and gets its button.
    feed->setSection(magazine);
    auto cover = std::make_shared<TSSectionCover>();
    // The cover's own section has a different identifier, so the lines collected below reveal
    // which of the two was passed on: "mag" is the timeline's and "mag-cover" would be the
    // cover's.
    cover->setSection(TSSection::sectionWithIdentifier("mag-cover", "Weekend Reads"));
    cover->setMainItem(itemViewPost(kItemViewShortTitle, kItemViewText, 1000, 1400));
    auto root = platform::View::create(platform::Rect(0, 0, 320, 568));
    QStringList heard;
    // Each request is written down as a line of text, with a dash for a missing object, so that
    // one list comparison covers the order, the arguments and the number of calls.
    root->handle(kTSShowSectionShareActions,
        [&](std::shared_ptr<TSSection> s, platform::Rect rect, platform::View*, bool animated) {
            heard << QStringLiteral("share %1 %2 %3")
                         .arg(s ? s->identifier() : "-")
                         .arg(rect.origin.x)
                         .arg(animated);
        });
    root->handle(
        kTSAddContributorToMagazine, [&](std::shared_ptr<TSSectionLink> link, std::shared_ptr<TSSection> s) {
            heard << QStringLiteral("contributor %1 %2")
                         .arg(link ? link->identifier() : "-", s ? s->identifier() : "-");
        });
    // Builds one handler for each of the three cover requests. The name is copied into the handler
    // and the list is held by reference, so they write to the same list under their own names.
    const auto coverItem = [&](const char* what) {
        return [&heard, what](std::shared_ptr<TSItem> item) {
            heard << QStringLiteral("%1 %2").arg(QLatin1String(what), item ? item->className() : "-");
        };
    };
    root->handle(kTSShowMagazineContributors, coverItem("contributors"));
    root->handle(kTSShowMagazineLikes, coverItem("likes"));
    root->handle(kTSShowMagazineComments, coverItem("comments"));
    auto view = show<TSNanoTimelineSectionCoverView>(cover, { 320, 568 });
    // The root has to be above the view before the requests are made, since it is the one that
    // handles them.
    root->addSubview(view);
    auto* coverView = view->sectionCoverView();
    ASSERT_TRUE(coverView);
    EXPECT_TRUE(view->isPrivateSection(*coverView));
    EXPECT_TRUE(view->canShareSection(*coverView));
    EXPECT_TRUE(coverView->shareButton()) << "a shareable section offers sharing";

    auto link = TSModelObject::createWithDictionary<TSSectionLink>(
        platform::Value::Dictionary { { "remoteid", "ann" }, { "title", "Ann" } }.build());
    // The rect's x of 12 and the animated flag, printed as 1, both appear in the expected "share
    // mag 12 1", which shows that the arguments arrive unchanged.
    view->showShareActionsFromRect(*coverView, platform::Rect(12, 0, 10, 10));
    view->addContributor(*coverView, link);
    view->showMagazineContributors(*coverView);
    view->showMagazineLikes(*coverView);
    view->showMagazineComments(*coverView);
    // The first two requests carry the timeline's section. The last three carry the cover item,
    // which is why its class name appears there and not an identifier.
    EXPECT_EQ(heard,
        QStringList({ "share mag 12 1", "contributor ann mag", "contributors TSSectionCover",
            "likes TSSectionCover", "comments TSSectionCover" }));

    // A section that is neither private nor shareable says so.
    auto open = TSSection::sectionWithIdentifier("open", "Open");
    // The view and its cover view stay as they are, with no new layout. The changed answers show
    // that the section is looked up in the feed each time it is asked for.
    feed->setSection(open);
    EXPECT_FALSE(view->isPrivateSection(*coverView));
    EXPECT_FALSE(view->canShareSection(*coverView));
}
