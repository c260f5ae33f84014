#include "toc/TSTOCSectionButton.h"
#include "flip/TSVerticalFlipLayerController.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "support/LoopbackServer.h"
#include "support/ui/FrameClockTest.h"
#include "toc/TSTOCSectionButtonDelegate.h"
#include "toc/TSTOCSectionContentView.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using platform::Rect;

namespace {

class RecordingPage : public TSTOCSectionButtonDelegate {
public:
    bool shown = true;
    int changes = 0;
    bool isDisplayingSectionButton(TSTOCSectionButton&) override { return shown; }
    void sectionButtonContentDidChange(TSTOCSectionButton&) override { ++changes; }
    void sectionButtonDidPressRemoveButton(TSTOCSectionButton&) override { }
};

std::shared_ptr<TSPost> story(const QString& title)
{
    auto post = std::make_shared<TSPost>();
    post->setTitle(title);
    post->setRemoteID(title);
    return post;
}

class TOCSectionButtonTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSTOCSectionButton::resetGradientCounterForTesting();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(info);
    }
    void TearDown() override
    {
        TSImageCache::resetSharedCacheForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    std::shared_ptr<TSTOCSectionButton> tile(
        const QString& identifier, std::vector<std::shared_ptr<TSItem>> items)
    {
        auto section = std::make_shared<TSSection>();
        section->setIdentifier(identifier);
        section->setDisplayName(identifier);
        auto feed = std::make_shared<TSFeed>(identifier);
        feed->setSection(section);
        feed->setItems(items);
        auto button = std::make_shared<TSTOCSectionButton>(Rect(0, 0, 254, 226), feed, false, true);
        button->setDelegate(page);
        button->updateItemAndLoadingState();
        button->layoutIfNeeded();
        return button;
    }

    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
};

TEST_F(TOCSectionButtonTest, ANewFirstItemFlipsInWhileShownAndWaitsWhileNot)
{
    auto first = story(QStringLiteral("Harbour lights return"));
    auto button = tile(QStringLiteral("sid/harbour"), { first });
    EXPECT_EQ(button->item(), first);
    EXPECT_FALSE(button->isFlipping());
    EXPECT_EQ(button->topHalfView()->backgroundText(), first->title());
    // The halves split the tile at its centre line and together draw it whole.
    EXPECT_EQ(button->topHalfView()->frame(), Rect(0, 0, 254, 113));
    EXPECT_EQ(button->bottomHalfView()->frame(), Rect(0, 113, 254, 113));
    EXPECT_EQ(button->bottomHalfView()->bounds().minY(), 113);
    page->changes = 0;

    auto second = story(QStringLiteral("Ferries run late"));
    button->feed()->setItems({ second, first });
    advance(0.15);
    EXPECT_EQ(button->item(), second);
    EXPECT_TRUE(button->isFlipping());
    EXPECT_EQ(page->changes, 0);
    advance(TSVerticalFlipLayerController::elasticDuration() + 0.1);
    EXPECT_FALSE(button->isFlipping());
    EXPECT_EQ(page->changes, 1);
    EXPECT_EQ(button->topHalfView()->superview(), button.get());
    EXPECT_EQ(button->topHalfView()->backgroundText(), second->title());

    // Off screen the tile keeps what it shows until it is displayed again; then it flips once.
    page->shown = false;
    auto third = story(QStringLiteral("Night market opens"));
    button->feed()->setItems({ third, second });
    advance(0.15);
    EXPECT_EQ(button->item(), second);
    page->shown = true;
    button->updateItemAndLoadingState();
    EXPECT_EQ(button->item(), third);
    EXPECT_TRUE(button->isFlipping());
}

TEST_F(TOCSectionButtonTest, AnItemWithAPictureWaitsForItThenFlipsIn)
{
    auto first = story(QStringLiteral("Harbour lights return"));
    auto button = tile(QStringLiteral("sid/harbour"), { first });
    auto second = story(QStringLiteral("Ferries run late"));
    auto remote = std::make_shared<TSRemoteImage>();
    // The picture's server holds the request; the test plays the arrival itself.
    testsupport::LoopbackServer server;
    server.serveStalled("/ferry.jpg", {}, false);
    remote->setLargeURLString(server.baseURL() + QStringLiteral("/ferry.jpg"));
    remote->setWidth(800);
    remote->setHeight(600);
    second->setInlineImage(remote);
    button->feed()->setItems({ second, first });
    advance(0.15);
    // Still waiting: the old item stays.
    EXPECT_EQ(button->item(), first);
    EXPECT_EQ(button->pendingItem(), second);
    EXPECT_TRUE(button->isLoadingBackgroundImage());

    // Another picture's arrival changes nothing; this one's flips the item in with its picture.
    QImage pixels(400, 300, QImage::Format_RGB32);
    pixels.fill(Qt::darkBlue);
    auto picture = platform::Image::create(pixels);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(
        TSImageDidLoadNotification, std::make_shared<TSImageLoadNotice>(QStringLiteral("other"), picture));
    EXPECT_EQ(button->item(), first);
    center.post(
        TSImageDidLoadNotification, std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), picture));
    EXPECT_EQ(button->item(), second);
    EXPECT_EQ(button->backgroundImage(), picture);
    EXPECT_TRUE(button->isFlipping());
    advance(TSVerticalFlipLayerController::elasticDuration() + 0.1);
    // A failed refresh of the picture on screen leaves it; a wider version replaces it.
    center.post(TSImageFailedToLoadNotification,
        std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), nullptr));
    EXPECT_EQ(button->backgroundImage(), picture);
    QImage wider(800, 600, QImage::Format_RGB32);
    wider.fill(Qt::darkGreen);
    auto widerPicture = platform::Image::create(wider);
    center.post(TSImageDidLoadNotification,
        std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), widerPicture));
    EXPECT_EQ(button->backgroundImage(), widerPicture);
    EXPECT_FALSE(button->isFlipping());
    server.releaseStalls();
}

TEST_F(TOCSectionButtonTest, TextTilesTakeTheGradientsInTurn)
{
    std::vector<std::int32_t> styles;
    std::vector<std::shared_ptr<TSTOCSectionButton>> tiles;
    for (int i = 0; i < 5; ++i) {
        tiles.push_back(tile(QStringLiteral("sid/t%1").arg(i), { story(QStringLiteral("Story %1").arg(i)) }));
        styles.push_back(tiles.back()->topHalfView()->gradientStyle());
        EXPECT_EQ(tiles.back()->bottomHalfView()->gradientStyle(), styles.back());
    }
    EXPECT_EQ(styles, (std::vector<std::int32_t> { 0, 1, 2, 3, 0 }));

    // An empty feed that finished loading leaves an empty tile with no gradient.
    auto empty = tile(QStringLiteral("sid/empty"), {});
    EXPECT_EQ(empty->item(), nullptr);
    EXPECT_EQ(empty->topHalfView()->gradientStyle(), -1);
}

} // namespace
