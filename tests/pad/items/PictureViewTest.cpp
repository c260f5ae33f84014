/*
 * Checks how a picture view crops, fits, labels and links its picture, both in the grid and as the
 * selected detail. The fixture makes a picture with a chosen pixel size, puts a view for it into
 * the shared root and lays it out, then detaches the views it made before the base class tears
 * down. Tests that need a loaded image prime the cache and advance the clock, so the network plays
 * no part.
 */
#include "ItemViewsATestSupport.h"

#include "foundation/TSColorPalette.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "model/TSAlbum.h"
#include "model/TSPicture.h"
#include "pad/items/TSPictureView.h"
#include "platform/ui/Label.h"

using namespace itemviewsa;
using platform::Rect;

namespace {

// Stands in for an ancestor that opens web pages: it handles the display action and notes the URL.
// A picture view has to sit inside it for the action to arrive.
class URLCatcher : public platform::View {
public:
    URLCatcher()
    {
        handle(kTSDisplayWebViewWithURL, [this](platform::URL url) { urls.push_back(url.absoluteString()); });
    }
    std::vector<QString> urls;
};

class PictureViewTest : public ItemViewsTest {
protected:
    static std::shared_ptr<TSPicture> picture(std::uint32_t width, std::uint32_t height,
        const QString& source = QStringLiteral("https://photos.example/p/1"))
    {
        auto shown = std::make_shared<TSPicture>();
        shown->setRemoteID(QStringLiteral("picture"));
        auto image = std::make_shared<TSRemoteImage>();
        // The .invalid domain is reserved and never resolves, so the image stays unloaded until a
        // test primes the cache for it.
        image->setLargeURLString(QStringLiteral("https://images.invalid/p.jpg"));
        image->setWidth(width);
        image->setHeight(height);
        shown->setImage(image);
        shown->setSourceURLString(source);
        return shown;
    }
    // The picture must be complete before this call, except for what a test changes on purpose
    // later: the view gets its feed and item and is laid out here. The fixture keeps a reference
    // for TearDown.
    std::shared_ptr<TSPictureView> viewFor(
        const std::shared_ptr<TSPicture>& shown, Rect frame = Rect(0, 0, 400, 300))
    {
        auto view = std::make_shared<TSPictureView>(frame);
        view->setFeed(feed());
        view->setItem(shown);
        root->addSubview(view);
        view->layoutIfNeeded();
        views_.push_back(view);
        return view;
    }
    // The views leave the root while the base fixture's objects still exist, so the base class
    // comes last.
    void TearDown() override
    {
        for (const auto& view : views_)
            view->removeFromSuperview();
        views_.clear();
        ItemViewsTest::TearDown();
    }

private:
    std::vector<std::shared_ptr<TSPictureView>> views_;
};

TEST_F(PictureViewTest, TallPicturesAreCroppedFromTheTop)
{
    // Ratio 0 keeps the top of the picture and 0.5 its centre. 500 x 1000 is twice as high as wide
    // and keeps its top; 850 x 1000 is only slightly tall and is cropped around the centre like
    // the wide one.
    for (const auto& [width, height, ratio] : std::vector<std::tuple<std::uint32_t, std::uint32_t, float>> {
             { 500, 1000, 0 }, { 850, 1000, 0.5f }, { 1000, 500, 0.5f } }) {
        SCOPED_TRACE(width);
        auto view = viewFor(picture(width, height));
        EXPECT_EQ(view->imageView()->cropCenterRatio(), ratio);
        EXPECT_EQ(view->imageView()->frame(), view->contentFrame());
        EXPECT_EQ(view->imageView()->contentMode(), platform::ViewContentMode::ScaleAspectFill);
    }
}

TEST_F(PictureViewTest, SourcePageOnlyForSourcesThatAreNotImages)
{
    struct Row {
        const char* name;
        const char* source;
        bool hidden;
        bool selected;
        bool shows;
    };
    // The source page shows only for a selected view, with no veto from the feed, and a source
    // that is not an image. The extension counts in either case, and a query after it does not
    // hide it.
    for (const Row& row : std::vector<Row> {
             { "page", "https://photos.example/p/1", false, true, true },
             { "upper-case JPG", "https://photos.example/p/1.JPG", false, true, false },
             { "gif", "https://photos.example/p/1.gif?x=1", false, true, false },
             { "hidden by the feed", "https://photos.example/p/1", true, true, false },
             { "not selected", "https://photos.example/p/1", false, false, false },
         }) {
        SCOPED_TRACE(row.name);
        auto shown = picture(800, 600, QString::fromLatin1(row.source));
        shown->setHideEmbeddedWebView(row.hidden);
        auto view = viewFor(shown);
        view->setSelected(row.selected);
        EXPECT_EQ(view->shouldShowEmbeddedWebView(), row.shows);
    }
}

TEST_F(PictureViewTest, AlbumPicturesTakeTheAlbumTitleAndNoAttribution)
{
    auto album = std::make_shared<TSAlbum>();
    album->setRemoteID(QStringLiteral("album"));
    album->setTitle(QStringLiteral("Harbour at dawn"));
    auto shown = picture(800, 600);
    // The link from picture to album is made before the view is built, so the view finds the album
    // title on its first layout.
    album->setItems({ shown });
    auto view = viewFor(shown);
    EXPECT_EQ(view->title(), QStringLiteral("Harbour at dawn"));
    EXPECT_FALSE(view->shouldShowPrimarySourceView());
    EXPECT_FALSE(view->shouldShowCuratorButton());
    // The same picture outside an album is the control: its attribution is missing only until the
    // image has loaded, while the album picture stays without one after loading too.
    auto alone = viewFor(picture(800, 600));
    EXPECT_FALSE(alone->shouldShowPrimarySourceView()) << "the sharer strip comes with the image";
    primeCache(*alone->imageView());
    advance(1);
    EXPECT_TRUE(alone->shouldShowPrimarySourceView());
    primeCache(*view->imageView());
    advance(1);
    EXPECT_FALSE(view->shouldShowPrimarySourceView());
}

TEST_F(PictureViewTest, TheDetailFitsTheImageAndShowsItsLicenceLine)
{
    auto shown = picture(300, 200);
    shown->setLicense(QStringLiteral("CC BY 2.0 Jo Doe"));
    auto catcher = std::make_shared<URLCatcher>();
    root->addSubview(catcher);
    // The box of 700 x 500 is much larger than the picture of 300 x 200, so a view that scaled up
    // to fill it would fail the size check.
    auto view = viewFor(shown, Rect(0, 0, 700, 500));
    // Moves the view from the root into the catcher, which puts the catcher above it for the tap
    // further down.
    catcher->addSubview(view);
    EXPECT_FALSE(view->attributionLabel());

    view->setSelected(true);
    view->layoutIfNeeded();
    const Rect content = view->contentFrame();
    const Rect image = view->imageView()->frame();
    // Never enlarged: its own 300 x 200, centred in the content frame.
    EXPECT_EQ(image.size, platform::Size(300, 200));
    EXPECT_NEAR(image.midX(), content.midX(), 0.5f);
    EXPECT_EQ(view->imageView()->contentMode(), platform::ViewContentMode::ScaleAspectFit);
    ASSERT_TRUE(view->attributionLabel());
    EXPECT_EQ(view->attributionLabel()->alpha(), 1);
    EXPECT_EQ(view->attributionLabel()->frame().minY(), image.maxY() + 8);
    // The label starts at the image's left edge unless that lies outside the content frame, in
    // which case it starts at the content's edge.
    EXPECT_EQ(view->attributionLabel()->frame().minX(), std::max(image.minX(), content.minX()));

    // A tap on the licence line is consumed and opens the picture's source page. A tap on the
    // image returns false, which leaves it to others, and adds no URL.
    EXPECT_TRUE(view->handleTapOnSubview(view->attributionLabel().get(), {}));
    EXPECT_EQ(catcher->urls, std::vector<QString> { shown->sourceURLString() });
    EXPECT_FALSE(view->handleTapOnSubview(view->imageView().get(), {}));

    view->setSelected(false);
    view->layoutIfNeeded();
    // The label is kept and only made transparent on the way back to the grid, so its existence
    // says nothing about whether it is visible; check its alpha.
    EXPECT_EQ(view->attributionLabel()->alpha(), 0);
    EXPECT_EQ(view->imageView()->frame(), view->contentFrame());
    view->removeFromSuperview();
    catcher->removeFromSuperview();
}

} // namespace

namespace {

TEST_F(PictureViewTest, RendersAPictureAndItsDetail)
{
    auto shown = picture(1024, 768);
    shown->setLicense(QStringLiteral("CC BY 2.0 Jo Doe"));
    auto view = viewFor(shown, Rect(0, 0, 500, 380));
    view->setBackgroundColor(TSColorPalette::pageColor());
    primeCache(*view->imageView());
    advance(1);
    // Makes sure the image has arrived, since the rendering would otherwise show a view without
    // its picture.
    EXPECT_TRUE(view->imageView()->loadedImage());
    renderForLooking(*view, QStringLiteral("picture"));
    view->setSelected(true);
    view->layoutIfNeeded();
    primeCache(*view->imageView());
    advance(1);
    renderForLooking(*view, QStringLiteral("picture-selected"));
}

} // namespace
