/*
 * Drives two timeline item views, one for a full ad and one for a promoted action, and checks how
 * they lay out and where taps on them lead. Each test puts the view under an AdViewsRoot, sets a
 * frame and lays it out; the tap tests then call the ad view's callbacks or send the button's
 * control event directly. Outcomes are read from two recorders: the fake manager notes clicks, and
 * the root sorts addresses into pages, videos and application opens. The manager lasts for a whole
 * test, so its counts add up across rows and widths, while each row or width gets a new root.
 */
#include "PhoneViewTest.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdManaging.h"
#include "ads/TSPromotedActionView.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "phone/timeline/TSNanoTimelineAdView.h"
#include "phone/timeline/TSNanoTimelineItemViewFactory.h"
#include "phone/timeline/TSNanoTimelinePromotedActionItemView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "ui/TSButton.h"

#include "support/ExpectAssertions.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Offers no ad, item or section, so the views under test work from what the tests hand them. Its
// three click callbacks leave a trace; the other overrides do nothing or return a fixed value.
class AdViewsFakeManager : public TSAdManaging {
public:
    std::shared_ptr<TSAd> nextAd() const override { return nullptr; }
    void prefetchImagesForAd(const std::shared_ptr<TSAd>&) override { }
    std::shared_ptr<TSItem> currentItem() const override { return nullptr; }
    std::shared_ptr<TSSection> currentSection() const override { return nullptr; }
    void didSetSelectedSection(
        const std::shared_ptr<TSSection>&, const std::shared_ptr<TSItem>&, bool, std::int32_t) override
    {
    }
    void setUnviewedContentPagesRemaining(std::int32_t) override { }
    std::int32_t contentPagesUntilNextAd() const override { return 1; }
    void didTapHotspot(const Value&, const std::shared_ptr<TSAd>&) override { ++hotspotClicks; }
    void didTapButton(const TSAdButtonModel&, const std::shared_ptr<TSAd>&) override { ++buttonClicks; }
    void tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& item) override
    {
        // The item itself is kept, not just a count, so the vector's size gives the number of
        // clicks, and repeated taps on one item add repeated entries.
        promotedClicks.push_back(item);
    }
    int hotspotClicks = 0;
    int buttonClicks = 0;
    std::vector<std::shared_ptr<TSItem>> promotedClicks;
};

// Goes through the dictionary parser instead of setters, so the ad gets its fields by key.
std::shared_ptr<TSAd> adViewsAd(const QString& videoURL)
{
    Value::Dictionary d { { QStringLiteral("identifier"), QStringLiteral("ad-v") },
        { QStringLiteral("portraitImage"),
            Value::Dictionary { { QStringLiteral("url"), QStringLiteral("https://cdn.example.com/p.png") },
                { QStringLiteral("width"), 640 }, { QStringLiteral("height"), 1136 } }
                .build() } };
    // Without an address the key is left out altogether, which gives the rows that have no video.
    if (!videoURL.isEmpty())
        d.set(QStringLiteral("videoURL"), videoURL);
    return TSAd::adWithDictionary(d.build());
}

Value adViewsHotspot(const char* clickURL, bool video)
{
    return Value::Dictionary {
        { QStringLiteral("clickURL"), QString::fromLatin1(clickURL) },
        { QStringLiteral("videoSupported"), video }
    }.build();
}

// Where the item views' requests end up: the root above them.
struct AdViewsRoot {
    AdViewsRoot()
    {
        // The handlers capture this, so the root has to stay in place and outlive any tap sent
        // through its view.
        view->handle(kTSTimelineItemViewDidNavigateToURL,
            [this](TSNanoTimelineItemView*, platform::URL url) { pages.push_back(url.absoluteString()); });
        view->handle(kTSTimelineItemViewDidNavigateToVideoURL,
            [this](TSNanoTimelineItemView*, platform::URL url, std::shared_ptr<TSAd> ad) {
                videos.push_back(url.absoluteString());
                videoAds.push_back(ad);
            });
        // This handler belongs to the shared application, not to one view, so two roots alive
        // together would overwrite each other's. Returning true reports the address as opened.
        platform::Application::shared().setOpenURLHandler([this](const platform::URL& url) {
            opened.push_back(url.absoluteString());
            return true;
        });
    }
    // The installed lambda holds a pointer to this root; left in place, it would write to a
    // destroyed object on the next open.
    ~AdViewsRoot() { platform::Application::shared().setOpenURLHandler({}); }
    // Default member initializers run before the constructor body, so the view and the lists exist
    // by the time handlers are registered.
    std::shared_ptr<platform::View> view = platform::View::create();
    QStringList pages;
    QStringList videos;
    QStringList opened;
    // Filled together with videos, so the same index in both describes one request.
    std::vector<std::shared_ptr<TSAd>> videoAds;
};

class NanoAdItemViewsTest : public timelinetest::PhoneViewTest {
protected:
    void SetUp() override
    {
        PhoneViewTest::SetUp();
        // Installed after the base set-up and removed before the base tear-down, so the two nest.
        // GoogleTest builds a new fixture for each test, so counts start at zero.
        TSAdManaging::setShared(manager);
    }
    void TearDown() override
    {
        TSAdManaging::setShared(nullptr);
        PhoneViewTest::TearDown();
    }
    std::shared_ptr<AdViewsFakeManager> manager = std::make_shared<AdViewsFakeManager>();
};

} // namespace

TEST_F(NanoAdItemViewsTest, AnAdsViewTakesNoItemTapsAndShowsNoChrome)
{
    AdViewsRoot root;
    auto view = std::make_shared<TSNanoTimelineAdView>();
    view->setAd(adViewsAd(QString()));
    root.view->addSubview(view);
    view->setFrame(platform::Rect(0, 0, 320, 568));
    view->layoutIfNeeded();
    EXPECT_TRUE(view->gestureRecognizers().empty()) << "no single-tap recognizer of an item";
    EXPECT_FALSE(view->shouldRespondToLongPress());
    // One check covers all three: a single non-null view makes the expression true and fails it.
    EXPECT_FALSE(view->footerView() || view->topProfileBar() || view->bottomActionBar());
    ASSERT_TRUE(view->adView());
    EXPECT_EQ(view->adView()->frame(), view->bounds());
    EXPECT_EQ(view->adView()->ad(), view->ad());
}

TEST_F(NanoAdItemViewsTest, AHotspotPlaysTheAdsVideoWhenItCanElseOpensItsAddressThroughTheRules)
{
    // A null page, videoOpened or own means that list must stay empty. With all three null, the
    // tap must count as a click yet lead nowhere.
    struct Row {
        const char* name;
        QString video;
        bool videoSupported;
        const char* click;
        int assertions;
        const char* page;
        const char* videoOpened;
        const char* own;
    };
    // The first two rows differ only in videoSupported, which moves the result from the video to
    // the click address. The third may play video but its address cannot be read, so it falls back
    // to the click address and expects one assertion.
    const Row rows[] = {
        { "a video the hot spot may play", QStringLiteral("https://video.example/ad.mp4"), true,
            "https://ads.example/c", 0, nullptr, "https://video.example/ad.mp4", nullptr },
        { "a video the hot spot may not play", QStringLiteral("https://video.example/ad.mp4"), false,
            "https://ads.example/c", 0, "https://ads.example/c", nullptr, nullptr },
        { "an unreadable video address", QStringLiteral("http://h/a|b"), true, "https://ads.example/c", 1,
            "https://ads.example/c", nullptr, nullptr },
        { "one of the reader's screens", QString(), false, "tessary://showSection?section=news", 0, nullptr,
            nullptr, "tessary://showSection?section=news" },
        { "a command in the person's name", QString(), false, "tessary://signOut", 0, nullptr, nullptr,
            nullptr },
        { "another scheme", QString(), false, "javascript:alert(1)", 0, nullptr, nullptr, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdViewsRoot root;
        auto view = std::make_shared<TSNanoTimelineAdView>();
        view->setAd(adViewsAd(row.video));
        root.view->addSubview(view);
        view->setFrame(platform::Rect(0, 0, 320, 568));
        view->layoutIfNeeded();
        // The manager is shared by the rows, so each is measured against its own starting count:
        // the sixth begins at 5 and must end at 6.
        const int clicks = manager->hotspotClicks;
        {
            // The inner block ends this object's life right after the tap, keeping the checks
            // below outside its count.
            testsupport::ExpectAssertions expected(row.assertions);
            view->adViewDidTapHotspot(*view->adView(), adViewsHotspot(row.click, row.videoSupported));
        }
        EXPECT_EQ(manager->hotspotClicks, clicks + 1) << "every tap is a click";
        // Whole lists are compared, so a second request for the same address fails as surely as a
        // missing one.
        EXPECT_EQ(root.pages, row.page ? QStringList { QString::fromLatin1(row.page) } : QStringList());
        EXPECT_EQ(root.videos,
            row.videoOpened ? QStringList { QString::fromLatin1(row.videoOpened) } : QStringList());
        if (row.videoOpened) {
            // Stops the test on a wrong size, before the index below could read past the end.
            ASSERT_EQ(root.videoAds.size(), 1u);
            EXPECT_EQ(root.videoAds[0], view->ad());
        }
        EXPECT_EQ(root.opened, row.own ? QStringList { QString::fromLatin1(row.own) } : QStringList());
    }
    // A button goes the same way.
    AdViewsRoot root;
    auto view = std::make_shared<TSNanoTimelineAdView>();
    view->setAd(adViewsAd(QString()));
    root.view->addSubview(view);
    view->setFrame(platform::Rect(0, 0, 320, 568));
    view->layoutIfNeeded();
    TSAdButtonModel button;
    button.clickURL = QStringLiteral("https://ads.example/b");
    view->adViewDidTapAdButton(*view->adView(), button);
    // An absolute count works here because the rows above tapped hot spots only.
    EXPECT_EQ(manager->buttonClicks, 1);
    EXPECT_EQ(root.pages, QStringList { QStringLiteral("https://ads.example/b") });
}

TEST_F(NanoAdItemViewsTest, APromotedActionsButtonCountsTheClickAndOpensOnlyAllowedAddresses)
{
    auto item = std::make_shared<TSPromotedActionItem>();
    item->setRemoteID(QStringLiteral("promo"));
    item->setTitle(QStringLiteral("Harbour Line Ferry"));
    item->setSubtitle(QStringLiteral("Crossings every twenty minutes, all summer long."));
    item->setActionTitle(QStringLiteral("See timetables"));
    auto image = std::make_shared<TSRemoteImage>();
    image->setWidth(1200);
    image->setHeight(800);
    image->setLargeURLString(QStringLiteral("https://cdn.example/ferry.jpg"));
    item->setImage(image);
    // Checks the class name chosen for the item; the view itself is built by hand below.
    EXPECT_EQ(TSNanoTimelineItemViewFactory::itemViewClassNameForItem(item),
        QStringLiteral("TSNanoTimelinePromotedActionItemView"));

    auto feed = std::make_shared<TSFeed>(QStringLiteral("news"));
    for (const float width : { 320.f, 375.f }) {
        AdViewsRoot root;
        auto view = std::make_shared<TSNanoTimelinePromotedActionItemView>();
        view->setItem(item);
        view->setFeed(feed);
        root.view->addSubview(view);
        view->setFrame(platform::Rect(0, 0, width, 480));
        view->layoutIfNeeded();
        auto* promoted = view->promotedActionView();
        ASSERT_TRUE(promoted);
        EXPECT_EQ(promoted->frame(), view->itemContentFrame());
        ASSERT_TRUE(promoted->imageView());
        // The picture's frame is in the promoted view's coordinates, so it is converted to the
        // item view's before comparing. If the content frame began at x 10, the picture would need
        // x -10 to pass.
        EXPECT_FLOAT_EQ(promoted->convertRectToView(promoted->imageView()->frame(), view.get()).origin.x, 0)
            << "the picture reaches the item's left edge";
        EXPECT_FLOAT_EQ(
            promoted->convertRectToView(promoted->imageView()->frame(), view.get()).maxX(), width);
        EXPECT_FALSE(view->footerView() || view->topProfileBar() || view->bottomActionBar());
        EXPECT_LE(promoted->actionButton()->frame().maxY(), promoted->bounds().maxY());
        // The width is cast to int for the name, giving promoted-action-320 and
        // promoted-action-375.
        testsupport::renderForLooking(*view, QStringLiteral("promoted-action-%1").arg(int(width)));

        // The address changes after the view has its item and layout, with no second setItem, so
        // each tap has to follow the address the item holds at that moment.
        for (const char* address : { "https://ferry.example/timetables", "tessary://signOut" }) {
            item->setSourceURLString(QString::fromLatin1(address));
            promoted->actionButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        }
        // Two taps leave one page: the web address arrives, and the sign-out command reaches
        // neither this list nor the opened one.
        EXPECT_EQ(root.pages, QStringList { QStringLiteral("https://ferry.example/timetables") });
        EXPECT_TRUE(root.opened.isEmpty()) << "an advertiser cannot sign the person out";
    }
    // Two widths times two addresses make four clicks, so a tap whose address is refused still
    // counts.
    EXPECT_EQ(manager->promotedClicks.size(), 4u);
}
