/*
 * Checks a section tile that follows its feed, and the content view from which its two halves are
 * made. The tile tests change the feed, post picture notices or switch a setting, then advance the
 * clock and look at the item, the flip and the loading views. A recording delegate plays the page
 * and says whether the tile is on display. The content-view tests use a single half without a feed
 * and check fonts, rectangles and drawn pixels. Device, preferences, image cache and gradient
 * counter are shared, so the fixture resets them between tests.
 */
#include "toc/TSTOCSectionButton.h"
#include "flip/TSVerticalFlipLayerController.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "images/TSImageLoadNotice.h"
#include "model/TSAudio.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSVideo.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "support/LoopbackServer.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/Pixels.h"
#include "support/ui/RenderForLooking.h"
#include "toc/TSTOCSectionButtonDelegate.h"
#include "toc/TSTOCSectionContentView.h"
#include "ui/TSSmallSpinnyView.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// Plays the page that holds the tile. Its shown flag answers the tile's question whether it is on
// display, which decides if a new item may flip in; changes counts how often the tile reports new
// content.
class RecordingPage : public TSTOCSectionButtonDelegate {
public:
    bool shown = true;
    int changes = 0;
    bool isDisplayingSectionButton(TSTOCSectionButton&) override { return shown; }
    void sectionButtonContentDidChange(TSTOCSectionButton&) override { ++changes; }
    void sectionButtonDidPressRemoveButton(TSTOCSectionButton&) override { }
};

// The title doubles as the remote ID, so stories with different titles are different items without
// further setup.
std::shared_ptr<TSPost> buttonStory(const QString& title)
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
        // The counter is shared by the tiles and outlives a test. Starting it afresh makes the
        // order of gradient styles predictable.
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

    // Returns a tile that has already taken up its feed: the section, items and fetch time are in
    // place before the button is made, and the update and layout are run by hand. With loaded set
    // to false the fetch time stays unset, which the tile takes as a feed that was never loaded.
    std::shared_ptr<TSTOCSectionButton> tile(const QString& identifier,
        std::vector<std::shared_ptr<TSItem>> items, bool cover = false, bool loaded = true)
    {
        auto section = std::make_shared<TSSection>();
        section->setIdentifier(identifier);
        section->setDisplayName(identifier);
        auto feed = std::make_shared<TSFeed>(identifier);
        feed->setSection(section);
        feed->setItems(items);
        if (loaded)
            feed->setLastFetchStartTime(1);
        auto button = std::make_shared<TSTOCSectionButton>(Rect(0, 0, 254, 226), feed, cover, true);
        // Set before the update, because the update asks the page whether the tile is on display.
        button->setDelegate(page);
        button->updateItemAndLoadingState();
        button->layoutIfNeeded();
        return button;
    }

    // One page serves the tiles made within a test, so its count covers them together.
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
};

TEST_F(TOCSectionButtonTest, ANewFirstItemFlipsInWhileShownAndWaitsWhileNot)
{
    auto first = buttonStory(QStringLiteral("Harbour lights return"));
    auto button = tile(QStringLiteral("sid/harbour"), { first });
    EXPECT_EQ(button->item(), first);
    EXPECT_FALSE(button->isFlipping());
    EXPECT_EQ(button->topHalfView()->backgroundText(), first->title());
    // The halves split the tile at its centre line and together draw it whole.
    EXPECT_EQ(button->topHalfView()->frame(), Rect(0, 0, 254, 113));
    EXPECT_EQ(button->bottomHalfView()->frame(), Rect(0, 113, 254, 113));
    // The lower half keeps the coordinates of the whole tile: its bounds start at 113, so it draws
    // the part of the content that begins at the centre line.
    EXPECT_EQ(button->bottomHalfView()->bounds().minY(), 113);
    // Building the tile may already have reported a change, so counting starts again here.
    page->changes = 0;

    auto second = buttonStory(QStringLiteral("Ferries run late"));
    button->feed()->setItems({ second, first });
    // Long enough for the tile to take up the new first item and begin its flip, and too short for
    // the flip to end.
    advance(0.15);
    EXPECT_EQ(button->item(), second);
    EXPECT_TRUE(button->isFlipping());
    // The item is already the new one, but the page hears of it only after the flip. Code that
    // reacts to the report can rely on the tile being at rest.
    EXPECT_EQ(page->changes, 0);
    advance(TSVerticalFlipLayerController::elasticDuration() + 0.1);
    EXPECT_FALSE(button->isFlipping());
    EXPECT_EQ(page->changes, 1);
    // After the flip the half is back under the button itself and carries the new story's text.
    EXPECT_EQ(button->topHalfView()->superview(), button.get());
    EXPECT_EQ(button->topHalfView()->backgroundText(), second->title());

    // Off screen the tile keeps what it shows until it is displayed again; then it flips once.
    page->shown = false;
    auto third = buttonStory(QStringLiteral("Night market opens"));
    button->feed()->setItems({ third, second });
    advance(0.15);
    // The feed has moved on while the tile has not: the hidden page keeps it on the second story.
    EXPECT_EQ(button->item(), second);
    page->shown = true;
    // Becoming visible does not reach the tile through the flag; the update call makes it ask
    // again. It then switches and starts to flip at once, with no need to advance the clock.
    button->updateItemAndLoadingState();
    EXPECT_EQ(button->item(), third);
    EXPECT_TRUE(button->isFlipping());
}

TEST_F(TOCSectionButtonTest, AnItemWithAPictureWaitsForItThenFlipsIn)
{
    auto first = buttonStory(QStringLiteral("Harbour lights return"));
    auto button = tile(QStringLiteral("sid/harbour"), { first });
    auto second = buttonStory(QStringLiteral("Ferries run late"));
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
    // The new story is held as the pending item while its picture loads, so the tile never shows
    // it half ready.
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
    // The switch happens while the notice is being posted; the clock has not moved since the check
    // before it.
    EXPECT_EQ(button->item(), second);
    EXPECT_EQ(button->backgroundImage(), picture);
    EXPECT_TRUE(button->isFlipping());
    advance(TSVerticalFlipLayerController::elasticDuration() + 0.1);
    // A failed refresh of the picture on screen leaves it; a wider version replaces it.
    center.post(TSImageFailedToLoadNotification,
        std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), nullptr));
    EXPECT_EQ(button->backgroundImage(), picture);
    // The new picture is 800 pixels wide against 400 for the one on screen. It belongs to the same
    // item, so it is swapped in place without a flip.
    QImage wider(800, 600, QImage::Format_RGB32);
    wider.fill(Qt::darkGreen);
    auto widerPicture = platform::Image::create(wider);
    center.post(TSImageDidLoadNotification,
        std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), widerPicture));
    EXPECT_EQ(button->backgroundImage(), widerPicture);
    EXPECT_FALSE(button->isFlipping());
    // Lets the held request go before the server is destroyed at the end of the test.
    server.releaseStalls();
}

TEST_F(TOCSectionButtonTest, TextTilesTakeTheGradientsInTurn)
{
    std::vector<std::int32_t> styles;
    std::vector<std::shared_ptr<TSTOCSectionButton>> tiles;
    // Five tiles for four styles, so the last one shows that the sequence starts over at 0.
    for (int i = 0; i < 5; ++i) {
        tiles.push_back(
            tile(QStringLiteral("sid/t%1").arg(i), { buttonStory(QStringLiteral("Story %1").arg(i)) }));
        styles.push_back(tiles.back()->topHalfView()->gradientStyle());
        // Both halves must carry the same style, or the tile would show two gradients meeting at
        // its centre line.
        EXPECT_EQ(tiles.back()->bottomHalfView()->gradientStyle(), styles.back());
    }
    EXPECT_EQ(styles, (std::vector<std::int32_t> { 0, 1, 2, 3, 0 }));

    // An empty feed that finished loading leaves an empty tile with no gradient.
    auto empty = tile(QStringLiteral("sid/empty"), {});
    EXPECT_EQ(empty->item(), nullptr);
    // A style of -1 means that no gradient was assigned.
    EXPECT_EQ(empty->topHalfView()->gradientStyle(), -1);
}

// Asks for more than an unset hidden flag: the view must also have a superview, since an indicator
// may still exist after it was taken off the tile.
bool showing(const std::shared_ptr<platform::View>& view)
{
    return view && view->superview() && !view->isHidden();
}

TEST_F(TOCSectionButtonTest, LoadingIndicatorsAndTheNoItemsMessageFollowTheFeed)
{
    // Never loaded: a large indicator in the middle of the empty tile.
    auto button = tile(QStringLiteral("sid/quiet"), {}, false, false);
    button->feed()->setNoItemsString(QStringLiteral("Nothing here yet"));
    EXPECT_TRUE(showing(button->spinny()));
    // The centre of the 254 by 226 tile.
    EXPECT_EQ(button->spinny()->center(), platform::Point(127, 113));
    EXPECT_FALSE(button->shouldShowError());

    // Loaded and empty: no indicator, the feed's own message.
    button->feed()->setLastFetchStartTime(1);
    // Switching loading on and then off plays a complete load that brings no items. The fetch time
    // is set first, so that by the end of it the feed counts as loaded.
    button->feed()->setLoading(true);
    button->feed()->setLoading(false);
    button->layoutIfNeeded();
    EXPECT_FALSE(showing(button->spinny()));
    ASSERT_TRUE(button->errorTextLabel());
    EXPECT_EQ(button->errorTextLabel()->text(), QStringLiteral("Nothing here yet"));
    EXPECT_EQ(button->errorTextLabel()->alpha(), 1.f);
    // At least 50 points of the width stay free, which leaves 204 for the message.
    EXPECT_LE(button->errorTextLabel()->frame().size.width, 254 - 50);

    // A tile that shows an item gets the small corner indicator while the feed reloads from scratch,
    // and for a second when the owner asks for one.
    auto shown = tile(QStringLiteral("sid/busy"), { buttonStory(QStringLiteral("Tide tables")) });
    EXPECT_FALSE(showing(shown->spinny()) || showing(shown->smallSpinny()));
    shown->showTemporaryLoadingProgress();
    ASSERT_TRUE(showing(shown->smallSpinny()));
    // The indicator is centred about 12 points from the right edge, at 242, with its left edge
    // rounded down to a whole point. A width of 15 would give a left edge of floor(234.5) = 234
    // and a centre of 241.5.
    EXPECT_EQ(shown->smallSpinny()->center().x,
        std::floor(254 - 12 - shown->smallSpinny()->frame().size.width / 2)
            + shown->smallSpinny()->frame().size.width / 2);
    // Just past the one second for which the indicator was asked to stay.
    advance(1.05);
    EXPECT_FALSE(showing(shown->smallSpinny()));
    // A tile with an item to show has no message label at all, not merely a hidden one.
    EXPECT_EQ(shown->errorTextLabel(), nullptr);
}

TEST_F(TOCSectionButtonTest, TheCloseButtonIsSeenOverPageAndTileAndTakesTouchesBeyondThem)
{
    auto button = tile(QStringLiteral("sid/editing"), { buttonStory(QStringLiteral("Tide tables")) });
    button->setShowsRemoveButton(true);
    button->layoutIfNeeded();
    const auto& close = button->removeButton();
    ASSERT_TRUE(close);
    // Copied by value: the place is needed again at the end, after the remove button has been
    // switched off.
    const Rect frame = close->frame();
    // The button straddles the tile's top-left corner; a touch above the tile, 7 points beyond the
    // image, still reaches it; 9 points beyond does not.
    EXPECT_LT(frame.minY(), 0);
    // These points are in the tile's own coordinates and lie outside its bounds, so the tile has
    // to extend its hit area for the button. The reach ends somewhere between 7 and 9 points.
    EXPECT_EQ(button->hitTest(platform::Point(frame.midX(), frame.minY() - 7), nullptr), close.get());
    EXPECT_EQ(button->hitTest(platform::Point(frame.minX() - 7, frame.midY()), nullptr), close.get());
    EXPECT_EQ(button->hitTest(platform::Point(frame.midX(), frame.minY() - 9), nullptr), nullptr);
    // Its upper half lies over the page around the tile, its lower half over the tile: a person
    // sees both, dark on the white page (no paler than the rim around the cross).
    auto pageView = std::make_shared<platform::View>(Rect(0, 0, 320, 300));
    pageView->setBackgroundColor(platform::Color::white(1));
    // Moved away from the page's corner, so that the part of the badge above the tile has white
    // page behind it and is not cut off.
    button->setFrame(Rect(30, 40, 254, 226));
    pageView->addSubview(button);
    pageView->layoutIfNeeded();
    // At this scale a point is a pixel, which lets the badge's rectangle in page coordinates index
    // the bitmap directly.
    const auto image = pageView->snapshotImage(1, true);
    ASSERT_TRUE(image);
    const QImage pixels = image->uprightBitmap().convertToFormat(QImage::Format_RGB32);
    const Rect badge = close->convertRectToView(close->bounds(), pageView.get());
    // One sample lies a quarter of the badge's height below its top, over the page; the other lies
    // a quarter above its foot, over the tile. Testing both catches a badge that is clipped to the
    // tile or covered by it.
    const QRgb abovePage = pixels.pixel(int(badge.midX() - 4), int(badge.minY() + badge.height() / 4));
    const QRgb overTile = pixels.pixel(int(badge.midX() - 4), int(badge.maxY() - badge.height() / 4));
    // qGray runs from 0 for black to 255 for white. The bare page would give 255, so a value under
    // 96 means that the badge was drawn there.
    EXPECT_LT(qGray(abovePage), 96) << "over the page the badge is not seen";
    EXPECT_LT(qGray(overTile), 96) << "over the tile the badge is not seen";
    testsupport::renderForLooking(*pageView, QStringLiteral("toc-tile-remove-badge"), 2);
    // Out of edit mode the corner is empty again.
    button->removeFromSuperview();
    // Back at the first position, so the point that hit the button before can be tried again
    // unchanged.
    button->setFrame(Rect(0, 0, 254, 226));
    button->setShowsRemoveButton(false);
    button->layoutIfNeeded();
    EXPECT_EQ(button->hitTest(platform::Point(frame.midX(), frame.minY() - 7), nullptr), nullptr);
}

TEST_F(TOCSectionButtonTest, AFranchiseShowsItsFirstPicturedItemElseItsFirstItem)
{
    auto pictured = buttonStory(QStringLiteral("Harbour at dawn"));
    auto image = std::make_shared<TSRemoteImage>();
    image->setLargeURLString(QStringLiteral("https://cdn.example.org/harbour.jpg"));
    image->setWidth(800);
    image->setHeight(600);
    pictured->setInlineImage(image);
    auto plain = buttonStory(QStringLiteral("Ferry notes"));

    auto franchise = std::make_shared<TSFranchise>();
    franchise->setRemoteID(QStringLiteral("franchise"));
    // The plain story comes first and the pictured one second, so the result shows that a picture
    // outranks position.
    franchise->setItems({ plain, pictured, buttonStory(QStringLiteral("Tide tables")) });
    auto button = tile(QStringLiteral("sid/franchise"), { franchise, buttonStory(QStringLiteral("Later")) });
    EXPECT_EQ(button->itemToShow(), pictured);

    auto textOnly = std::make_shared<TSFranchise>();
    textOnly->setRemoteID(QStringLiteral("words"));
    textOnly->setItems({ plain, buttonStory(QStringLiteral("Tide tables")) });
    // No story in this franchise has a picture, so the choice falls back to the first. itemToShow
    // follows the feed's present items, and no time has to pass before it is read.
    button->feed()->setItems({ textOnly });
    EXPECT_EQ(button->itemToShow(), plain);
}

TEST_F(TOCSectionButtonTest, ATrackOfTheMusicLibraryShowsItsCoverArt)
{
    QImage art(300, 300, QImage::Format_RGB32);
    art.fill(Qt::darkRed);
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer has to be open for writing before the image can be encoded into the byte array
    // behind it.
    buffer.open(QIODevice::WriteOnly);
    art.save(&buffer, "PNG");
    auto track = std::make_shared<TSAudio>();
    track->setRemoteID(QStringLiteral("track"));
    auto artwork = std::make_shared<TSAudio::Artwork>();
    artwork->imageData = data;
    track->setAlbumArtMediaItem(artwork);
    auto button = tile(QStringLiteral("device/music"), { track });
    EXPECT_EQ(button->item(), track);
    // The artwork comes with the track as bytes, so the picture is there as soon as the tile is
    // built, with no load notice posted.
    ASSERT_TRUE(button->backgroundImage());
    EXPECT_TRUE(button->shouldShowImage());
    EXPECT_EQ(button->topHalfView()->backgroundImage(), button->backgroundImage());
}

TEST_F(TOCSectionButtonTest, APhoneShowsAPostsPictureOnlyWhenItIsWorthATile)
{
    // Replaces the tablet that SetUp installed, before a tile is built.
    auto info = std::make_shared<platform::DeviceInfo>();
    info->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(info);
    struct Row {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
        bool picture;
    };
    // The declared size decides. 640 by 480 passes; 900 by 200 fails in spite of its width, 400 by
    // 140 and 190 by 300 because one side is too small.
    const Row rows[] = {
        { "large", 640, 480, true },
        { "too narrow", 900, 200, false },
        { "too short", 400, 140, false },
        { "too thin", 190, 300, false },
    };
    // The same small bitmap is delivered in each row, so the rows differ only in the size that the
    // remote image declares.
    QImage pixels(64, 48, QImage::Format_RGB32);
    pixels.fill(Qt::darkBlue);
    const auto picture = platform::Image::create(pixels);
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto post = buttonStory(QStringLiteral("Story %1").arg(i));
        auto remote = std::make_shared<TSRemoteImage>();
        // The counter moves on here, after the title has used it and before the section does: the
        // first row has story 0 and section 1. Names stay distinct between rows.
        remote->setLargeURLString(QStringLiteral("https://cdn.example.org/%1.jpg").arg(i++));
        remote->setWidth(r.width);
        remote->setHeight(r.height);
        post->setInlineImage(remote);
        auto button = tile(QStringLiteral("sid/phone%1").arg(i), { post });
        // The arrival is posted for rejected pictures as well, so their text tile comes from the
        // size rule and not from a picture that is missing.
        platform::NotificationCenter::defaultCenter().post(TSImageDidLoadNotification,
            std::make_shared<TSImageLoadNotice>(remote->uniqueIdentifier(), picture));
        button->layoutIfNeeded();
        EXPECT_EQ(button->item(), post);
        EXPECT_EQ(button->shouldShowImage(), r.picture);
        // A picture not worth showing leaves a text tile.
        EXPECT_EQ(button->topHalfView()->backgroundText().isEmpty(), r.picture);
    }
}

TEST_F(TOCSectionButtonTest, CoverTileNamesTheSourcesOfItsStories)
{
    std::vector<std::shared_ptr<TSItem>> items;
    // Four sources, one more than the cover names, so that the closing line is needed.
    for (const char* name : { "Ada Reyes", "Ben Okafor", "Cy Lund", "Di Marsh" }) {
        auto post = buttonStory(QStringLiteral("Story by %1").arg(QString::fromLatin1(name)));
        auto author = std::make_shared<TSAuthor>();
        author->setDisplayName(QString::fromLatin1(name));
        post->setAuthor(author);
        auto link = std::make_shared<TSSectionLink>();
        // The name is given both as the post's author and as a section link of the author type.
        link->setType(kTSSectionLinkTypeAuthor);
        link->setDisplayName(QString::fromLatin1(name));
        post->setSectionLinks({ link });
        items.push_back(post);
    }
    auto cover = tile(QStringLiteral("sid/cover"), items, true);
    // At most three names on a tablet, upper-cased; the halves draw them under "FROM".
    EXPECT_EQ(cover->provenanceString(), QStringLiteral("ADA REYES\nBEN OKAFOR\nCY LUND\nAND MORE"));
    EXPECT_EQ(cover->topHalfView()->subtitle(), cover->provenanceString());
    EXPECT_TRUE(cover->topHalfView()->isCover());
    EXPECT_TRUE(cover->topHalfView()->shouldBottomAlignSubtitle());
    // Other tiles carry none.
    EXPECT_TRUE(tile(QStringLiteral("sid/plain"), items)->provenanceString().isNull());
}

TEST_F(TOCSectionButtonTest, SpokenValueOfTextTiles)
{
    auto video = std::make_shared<TSVideo>();
    video->setTitle(QStringLiteral("Launch day"));
    video->setSourceURLString(QStringLiteral("https://www.films.example.org/v"));
    struct Row {
        const char* name;
        std::shared_ptr<TSItem> item;
        QString value;
    };
    // Posts share one site, so the rows differ only in the length of their titles.
    auto post = [](const char* title) {
        auto p = buttonStory(QString::fromLatin1(title));
        p->setSourceURLString(QStringLiteral("https://news.example.org/a"));
        return p;
    };
    const Row rows[] = {
        { "short post title with its site", post("Storms"), QStringLiteral("Storms - news.example.org") },
        { "nine characters", post("123456789"), QStringLiteral("123456789 - news.example.org") },
        { "longer post title alone", post("1234567890"), QStringLiteral("1234567890") },
        { "video", video, QStringLiteral("Launch day - films.example.org") },
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto button = tile(QStringLiteral("sid/spoken%1").arg(i++), { r.item });
        EXPECT_EQ(button->accessibilityValue(), r.value);
        // The label names the section, while the value speaks the story.
        EXPECT_EQ(button->accessibilityLabel(), button->section()->displayName());
        // The text tile's source line stands under its text.
        EXPECT_EQ(button->topHalfView()->backgroundAttribution(), r.item->siteAttributionText());
    }
}

// Reuses the tile fixture for its device and preference setup, but works on content views alone.
class TOCSectionContentViewTest : public TOCSectionButtonTest {
protected:
    // The frame has half the tile's height, like one of the tile's halves, while the full size
    // tells the view how large the whole content is. Fonts and rectangles can then be checked
    // without a button or a feed.
    std::shared_ptr<TSTOCSectionContentView> half(bool cover, bool live, platform::Size size = { 254, 226 })
    {
        auto view = std::make_shared<TSTOCSectionContentView>(Rect(0, 0, size.width, size.height / 2));
        view->setIsCover(cover);
        view->setShowsLiveContent(live);
        view->setFullSize(size);
        return view;
    }

    static QImage drawn(TSTOCSectionContentView& view)
    {
        // Opens the bounds to the whole tile, so that the picture holds the content of both
        // halves. The view keeps these bounds afterwards. If no snapshot can be made, the result
        // is a null image.
        view.setBounds(Rect(0, 0, view.fullSize().width, view.fullSize().height));
        auto image = view.snapshotImage(1, true);
        return image ? image->bitmap().convertToFormat(QImage::Format_ARGB32) : QImage();
    }
};

TEST_F(TOCSectionContentViewTest, FacesAndLineLimitsByTileKind)
{
    struct Row {
        const char* name;
        bool phone;
        bool cover;
        bool live;
        float titleSize;
        std::int32_t titleLines;
        float subtitleSize;
    };
    // A cover keeps its 36-point single-line title on either device, and only its subtitle shrinks
    // on the phone. For other tiles the live flag matters: on the tablet it raises the title from
    // 18 to 24 points and cuts the lines from 3 to 2.
    const Row rows[] = {
        { "tablet cover", false, true, true, 36, 1, 16 },
        { "tablet live", false, false, true, 24, 2, 16 },
        { "tablet static", false, false, false, 18, 3, 16 },
        { "phone live", true, false, true, 14, 3, 12 },
        { "phone cover", true, true, true, 36, 1, 14 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new device for each row, installed before the view is made, so nothing carries over
        // from the row before.
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(r.phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(info);
        auto view = half(r.cover, r.live);
        EXPECT_EQ(view->titleFont()->pointSize(), r.titleSize);
        EXPECT_EQ(view->titleMaxNumberOfLines(), r.titleLines);
        EXPECT_EQ(view->subtitleFont()->pointSize(), r.subtitleSize);
    }
}

TEST_F(TOCSectionContentViewTest, LiveTitlesShrinkToSixteenPointsStaticOnesNever)
{
    const QString longName = QStringLiteral("The Extraordinarily Long Weekly Gazette");
    auto live = half(false, true);
    live->setTitle(longName);
    // The title starts at 24 points and is reduced to fit, but not below 16. The static tile keeps
    // its 18 points for the same name.
    EXPECT_LT(live->actualTitleFont()->pointSize(), 24);
    EXPECT_GE(live->actualTitleFont()->pointSize(), 16);
    auto still = half(false, false);
    still->setTitle(longName);
    EXPECT_EQ(still->actualTitleFont()->pointSize(), 18);
    // A short live title keeps its size.
    auto shortTitle = half(false, true);
    shortTitle->setTitle(QStringLiteral("News"));
    EXPECT_EQ(shortTitle->actualTitleFont()->pointSize(), 24);
}

TEST_F(TOCSectionContentViewTest, TextOfATextTileSitsInTheSpaceLeftByTitleAndSubtitle)
{
    // Neither title nor subtitle: the text area starts 48 points below the content's top and keeps
    // 32 points free at its foot; the text is centred in it and raised 4 points.
    auto view = half(false, true);
    view->setBackgroundText(QStringLiteral("Ferries run late as the fog holds over the harbour"));
    const Rect content = view->contentRect();
    // The 254 by 226 tile loses 10 points at either side and 6 at top and foot.
    EXPECT_EQ(content, Rect(10, 6, 234, 214));
    const Rect text = view->backgroundTextRect();
    // Leaves 134 points for the text. A text 40 points high would have 47 above it within the area
    // and, raised by 4, would start at 6 + 48 + 47 - 4 = 97.
    const float area = 214 - (48 + 32);
    EXPECT_NEAR(text.minY(), 6 + 48 + (area - text.size.height) / 2 - 4, 0.5f);
    // The raise comes after the centring, so a text that fills the area may start up to 4 points
    // above it. The check below allows for the same 4 points.
    EXPECT_GE(text.minY(), 6 + 48 - 4);
    EXPECT_LE(text.maxY(), 6 + 214 - 32);

    // With a title the area starts 12 points under it.
    view->setTitle(QStringLiteral("Harbour"));
    const Rect title = view->actualTitleRect();
    EXPECT_EQ(title.origin, platform::Point(10, 6));
    EXPECT_GE(view->backgroundTextRect().minY(), title.maxY() + 12 - 4);
}

TEST_F(TOCSectionContentViewTest, GradientsAndEdgeShades)
{
    // A text tile whose style was never set draws the purple of the last style.
    auto text = half(false, true);
    text->setBackgroundText(QStringLiteral("Quiet"));
    const QImage textPixels = drawn(*text);
    ASSERT_FALSE(textPixels.isNull());
    // The sample lies close to the top corner, where the gradient has hardly left its first
    // colour; the tolerance of 6 takes up the rest.
    EXPECT_TRUE(testsupport::pixelNear(textPixels.pixel(2, 1), qRgb(98, 24, 150), 6));

    // A picture tile is shaded at the top over 100 points; the tablet's cover tile at both ends over
    // 200 points.
    QImage white(254, 226, QImage::Format_RGB32);
    // On a white picture a red value of 255 means unshaded, and any lower value shows the shade
    // directly.
    white.fill(Qt::white);
    const auto picture = platform::Image::create(white);
    auto plain = half(false, true);
    plain->setBackgroundImage(picture);
    const QImage plainPixels = drawn(*plain);
    EXPECT_LT(qRed(plainPixels.pixel(127, 2)), 140);
    // Row 110 lies just past the 100-point shade and row 222 near the foot, so both keep the
    // picture's own white.
    EXPECT_EQ(qRed(plainPixels.pixel(127, 110)), 255);
    EXPECT_EQ(qRed(plainPixels.pixel(127, 222)), 255);
    auto cover = half(true, true);
    cover->setBackgroundImage(picture);
    const QImage coverPixels = drawn(*cover);
    EXPECT_LT(qRed(coverPixels.pixel(127, 2)), 140);
    // On the cover the lower shade begins at 226 - 200 = 26, so this row lies within both shades.
    EXPECT_LT(qRed(coverPixels.pixel(127, 150)), 255);
    EXPECT_LT(qRed(coverPixels.pixel(127, 223)), 140);
}

TEST_F(TOCSectionContentViewTest, FiveUpCoverPageOnlyOnTallPhonesUnlessTurnedOff)
{
    struct Row {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        float screenHeight;
        bool hidden;
        bool fiveUp;
    };
    // Height alone is not enough: the tablet is the tallest of the four and still has no five-up
    // page. Among phones 568 points qualify and 480 do not, and the preference overrules a height
    // that would qualify.
    const Row rows[] = {
        { "tall phone", platform::UserInterfaceIdiom::Phone, 568, false, true },
        { "480-point phone", platform::UserInterfaceIdiom::Phone, 480, false, false },
        { "turned off", platform::UserInterfaceIdiom::Phone, 568, true, false },
        { "tablet", platform::UserInterfaceIdiom::Pad, 1024, false, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(r.idiom);
        info->setScreenSize(QSizeF(320, r.screenHeight));
        platform::DeviceInfo::setCurrentForTesting(info);
        // Written for each row, false included, so the row that turns the page off does not affect
        // the tablet row after it.
        platform::UserDefaults::standard()->setBool(QStringLiteral("Hide5UpToc"), r.hidden);
        EXPECT_EQ(TSTOCSectionContentView::shouldUseFiveUpCoverPage(), r.fiveUp);
    }
    // The standard defaults outlive the test, so the key is removed to keep later tests from
    // finding it set.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("Hide5UpToc"));
}

} // namespace
