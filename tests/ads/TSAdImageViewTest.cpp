/*
 * Shows one ad page in an image view and checks where its hot spots and buttons land and what a
 * tap on them reports. makeAd supplies the ad and cachePicture puts a matching picture in the
 * shared image cache, so nothing has to be downloaded for the layout test. Frames in the ad are in
 * picture points, and the view scales them with the picture as it fills the page. The tap test
 * sends touches through the window and compares the click URLs collected by the delegate. The
 * shared image cache is reset around each test so that no picture carries over.
 */
#include "support/ui/TabletScreenTest.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "ads/TSAdImageView.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "layout/TSAdPage.h"
#include "model/TSRemoteImage.h"
#include "platform/graphics/Image.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

using platform::Rect;
using platform::Value;

namespace {

// Hot spots arrive as dictionary values and buttons as models; both are reduced to their click URL
// so that one list shows which was tapped and in what order.
class AdImageViewRecordingDelegate : public TSAdViewDelegate {
public:
    void adViewDidTapHotspot(TSAdView&, const Value& hotspot) override
    {
        taps << hotspot.value(QStringLiteral("clickURL")).toString();
    }
    void adViewDidTapAdButton(TSAdView&, const TSAdButtonModel& button) override { taps << button.clickURL; }
    QStringList taps;
};

class TSAdImageViewTest : public testsupport::TabletScreenTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        TabletScreenTest::SetUp();
        // The touch driver needs the window, which is available once the base SetUp has run.
        setTouchedWindow(window);
        TSImageCache::resetSharedCacheForTesting();
    }
    void TearDown() override
    {
        TSImageCache::resetSharedCacheForTesting();
        TabletScreenTest::TearDown();
    }

    // A portrait picture of 768 × 1024 points with a hot spot in its top left quarter, a portrait-only
    // hot spot and a landscape one, and a button without a place of its own.
    static std::shared_ptr<TSAd> makeAd()
    {
        // A frame is written in the ad as four numbers: x, y, width and height.
        auto frame = [](float x, float y, float w, float h) {
            return Value::Array { Value(x), Value(y), Value(w), Value(h) }.build();
        };
        // The first hot spot names no orientation and is shown in both; the second is limited to
        // landscape. Only a portrait picture is given, so a turned page has to use it too.
        return TSAd::adWithDictionary(Value::Dictionary {
            { QStringLiteral("identifier"), QStringLiteral("ad-view") },
            { QStringLiteral("portraitImage"),
                Value::Dictionary {
                    { QStringLiteral("url"), QStringLiteral("https://cdn.example.com/p.png") },
                    { QStringLiteral("width"), 768 }, { QStringLiteral("height"), 1024 } }
                    .build() },
            { QStringLiteral("hotspots"),
                Value::Array {
                    Value::Dictionary { { QStringLiteral("frame"), frame(0, 0, 384, 512) },
                        { QStringLiteral("clickURL"), QStringLiteral("https://shop.example.com/a") } }
                        .build(),
                    Value::Dictionary { { QStringLiteral("frame"), frame(0, 900, 100, 100) },
                        { QStringLiteral("orientation"), QStringLiteral("landscape") },
                        { QStringLiteral("clickURL"), QStringLiteral("https://shop.example.com/l") } }
                        .build() }
                    .build() },
            { QStringLiteral("buttons"),
                Value::Array {
                    Value::Dictionary { { QStringLiteral("title"), QStringLiteral("Shop now") },
                        { QStringLiteral("clickURL"), QStringLiteral("https://shop.example.com/b") } }
                        .build() }
                    .build() } }.build());
    }

    // Puts a drawn picture in the image cache for the ad's portrait image.
    static void cachePicture(const std::shared_ptr<TSAd>& ad)
    {
        // At scale 1 the pixels equal the 768 × 1024 points the ad declares. The yellow quarter
        // covers the same area as the first hot spot, which makes a misplaced one visible in the
        // rendered pictures.
        QImage pixels(768, 1024, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(QColor(30, 90, 160));
        QPainter painter(&pixels);
        painter.fillRect(0, 0, 384, 512, QColor(240, 200, 40));
        // Painting has to end before the pixels are handed on, since an active painter still
        // refers to the image.
        painter.end();
        auto image = platform::Image::create(pixels, 1);
        // The picture is stored under the ad's own remote image and the large size; the loaded
        // check in the layout test relies on this entry.
        TSImageCache::sharedCache()->addImageToInMemoryCache(
            image, ad->portraitRemoteImage(), TSImageCache::kImageSizeLarge);
    }
};

TEST_F(TSAdImageViewTest, HotspotsAndButtonsFollowThePictureAsItFillsThePage)
{
    const auto ad = makeAd();
    ASSERT_NE(ad, nullptr);
    cachePicture(ad);
    EXPECT_TRUE(ad->isLoadedForInterfaceOrientation(platform::InterfaceOrientation::Portrait));
    auto view = std::make_shared<TSAdImageView>(Rect(0, 0, 384, 512));
    view->setPage(TSAdPage::pageWithAd(ad));
    root->addSubview(view);
    view->layoutIfNeeded();
    // Half size: the portrait-only hot spot, the button, no landscape hot spot.
    ASSERT_EQ(view->hotspotButtons().size(), 1u);
    // The view is 384 wide for a picture of 768, a scale of 0.5, so the 384 × 512 hot spot becomes
    // 192 × 256.
    EXPECT_EQ(view->hotspotButtons()[0]->frame(), Rect(0, 0, 192, 256));
    ASSERT_EQ(view->adButtons().size(), 1u);
    const Rect button = view->adButtons()[0]->frame();
    // The button has no frame in the ad, so the view places it against the right edge, one margin
    // in.
    EXPECT_EQ(button.origin.x + button.size.width, 384 - TSAdImageView::kButtonMargin);
    EXPECT_EQ(button.size.height, TSAdImageView::kButtonHeight);
    testsupport::renderForLooking(*view, QStringLiteral("ads-image-view-portrait"));

    // Turned: the picture fills the wider page, cropped top and bottom, and the landscape hot spot
    // joins in.
    view->setFrame(Rect(0, 0, 1024, 768));
    view->layoutIfNeeded();
    ASSERT_EQ(view->hotspotButtons().size(), 2u);
    const float scale = 1024.0f / 768.0f;
    // Filling a width of 1024 takes a scale of about 1.333, which makes the picture about 1365
    // high. The 597 points too many are split evenly, so the top lies near -298.7 and the hot spot
    // starts above the visible page.
    const float top = (768 - 1024 * scale) / 2;
    EXPECT_EQ(view->hotspotButtons()[0]->frame(), Rect(0, top, 384 * scale, 512 * scale));
    testsupport::renderForLooking(*view, QStringLiteral("ads-image-view-landscape"));
}

TEST_F(TSAdImageViewTest, TapsGoToTheDelegateAndNowhereElse)
{
    const auto ad = makeAd();
    // At full size the scale is 1, so tap points can be read directly against the frames in
    // makeAd: (100, 100) lies inside the 384 × 512 hot spot.
    auto view = std::make_shared<TSAdImageView>(Rect(0, 0, 768, 1024));
    auto delegate = std::make_shared<AdImageViewRecordingDelegate>();
    view->setDelegate(delegate);
    view->setPage(TSAdPage::pageWithAd(ad));
    root->addSubview(view);
    window->layoutIfNeeded();
    tap(platform::Point(100, 100));
    // The button's place is chosen by the view during layout, so it is read back afterwards and
    // tapped just inside its corner.
    const Rect button = view->adButtons()[0]->frame();
    tap(platform::Point(button.origin.x + 5, button.origin.y + 5));
    // Outside every hot spot and button: nothing.
    tap(platform::Point(600, 600));
    // Exactly two entries, in tap order, also show that no tap was reported twice.
    EXPECT_EQ(delegate->taps,
        (QStringList {
            QStringLiteral("https://shop.example.com/a"), QStringLiteral("https://shop.example.com/b") }));
}

} // namespace
