// Snapshots by their pixels, and the notifications around them.
#include "foundation/SnapshotUtility.h"
#include "foundation/TSSnapshotHooks.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QtGui/QColor>

using namespace platform;

namespace {

// The sender is kept as a bare address for comparing identity; it is not dereferenced and does not
// keep the view alive.
struct Posted {
    QString name;
    const void* sender;
    Value userInfo;
};

class SnapshotUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The observers name no sender, so posted collects these three notifications from whatever
        // view sends them, in the order they arrive.
        for (const QString& name : { kTSViewNeedsSnapshotNotification, kTSViewWillSnapshotNotification,
                 kTSViewDidSnapshotNotification }) {
            tokens.push_back(
                NotificationCenter::defaultCenter().addObserver(name, {}, [this](const Notification& n) {
                    posted.push_back({ n.name(), n.senderIdentity().address(), n.userInfo() });
                }));
        }
    }
    // One test installs a device with a screen scale of 2; clearing it here keeps that from
    // reaching the next test.
    void TearDown() override { DeviceInfo::setCurrentForTesting(nullptr); }

    // A 100 × 50 view: red above, blue below.
    static std::shared_ptr<View> twoToneView()
    {
        auto view = View::create(Rect(0, 0, 100, 50));
        auto top = View::create(Rect(0, 0, 100, 25));
        top->setBackgroundColor(Color::rgb(1, 0, 0));
        auto bottom = View::create(Rect(0, 25, 100, 25));
        bottom->setBackgroundColor(Color::rgb(0, 0, 1));
        view->addSubview(top);
        view->addSubview(bottom);
        return view;
    }
    // Coordinates are bitmap pixels, not points: in an image at scale 2, the point (50, 1) is read
    // at (100, 2).
    static QColor pixel(const Image& image, int x, int y) { return image.bitmap().pixelColor(x, y); }

    std::vector<ObservationToken> tokens;
    std::vector<Posted> posted;
};

TEST_F(SnapshotUtilityTest, NeedsSnapshotCarriesAtMostOneKey)
{
    auto view = View::create(Rect(0, 0, 10, 10));
    setNeedsSnapshot(view.get());
    setNeedsSnapshotLazy(view.get());
    setNeedsSnapshotImmediately(view.get());
    ASSERT_EQ(posted.size(), 3u);
    for (const auto& p : posted) {
        EXPECT_EQ(p.name, kTSViewNeedsSnapshotNotification);
        // The cast matters because the address of a base part can differ from that of the full
        // object; both sides must be the address of the Object part.
        EXPECT_EQ(p.sender, static_cast<const Object*>(view.get()));
    }
    EXPECT_FALSE(posted[0].userInfo.isValid()) << "no user info at all, not an empty one";
    EXPECT_EQ(posted[1].userInfo, Value(Value::Dictionary { { kTSViewNeedsSnapshotLazyKey, true } }));
    EXPECT_EQ(posted[2].userInfo, Value(Value::Dictionary { { kTSViewNeedsSnapshotImmediatelyKey, true } }));
}

TEST_F(SnapshotUtilityTest, ForcedResnapshotLaysOutFirstUnlessTheViewDoesMore)
{
    // Records the order of calls. The override notes itself and then hands over to the default
    // hook, which is what brings about the layout, so "own relayout" comes before "layout".
    class Laying : public View, public TSSnapshotHooks {
    public:
        using View::View;
        void layoutSubviews() override { log.push_back("layout"); }
        void forceRelayoutAndResnapshot(View& self) override
        {
            log.push_back("own relayout");
            TSSnapshotHooks::forceRelayoutAndResnapshot(self);
        }
        std::vector<QString> log;
    };
    auto view = std::make_shared<Laying>(Rect(0, 0, 10, 10));
    forceRelayoutAndResnapshot(view.get());
    EXPECT_EQ(view->log, (std::vector<QString> { "own relayout", "layout" }));
    ASSERT_EQ(posted.size(), 1u);
    // The forced path ends in a single notification, and it carries the immediate key.
    EXPECT_EQ(posted[0].userInfo, Value(Value::Dictionary { { kTSViewNeedsSnapshotImmediatelyKey, true } }));
}

TEST_F(SnapshotUtilityTest, ViewSnapshotIsAtScaleOneWhateverTheScreenAndCropsInBoundsCoordinates)
{
    // Starts from a copy of the current device, so the screen scale is the one property that
    // differs and the shared description stays unchanged.
    auto info = std::make_shared<DeviceInfo>(*DeviceInfo::current());
    info->setScreenScale(2);
    DeviceInfo::setCurrentForTesting(info);
    auto view = twoToneView();

    auto image = copySnapshotImage(view.get());
    ASSERT_TRUE(image);
    // With the screen at scale 2, a snapshot that followed the screen would measure 200 × 100
    // pixels.
    EXPECT_EQ(image->pixelSize(), QSize(100, 50));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(pixel(*image, 50, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(*image, 50, 40), QColor(Qt::blue));

    // The crop is the blue lower half: 100 × 25 points at scale 2 give 200 × 50 pixels. Rows 2 and
    // 47 lie near its top and bottom edges, so a crop shifted upwards would show red in the first
    // of them.
    auto lower = copySnapshotImageWithCropFrame(view.get(), Rect(0, 25, 100, 25), 2);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->pixelSize(), QSize(200, 50));
    EXPECT_EQ(pixel(*lower, 100, 2), QColor(Qt::blue));
    EXPECT_EQ(pixel(*lower, 100, 47), QColor(Qt::blue));

    // A scrolled view: the crop follows the bounds' origin.
    view->setBounds(Rect(0, 25, 100, 50));
    auto scrolled = copySnapshotImage(view.get());
    // The bounds now cover y from 25 to 75. Row 10 is y = 35, inside the blue half, while row 40
    // is y = 65, below the 50 points of content, and so stays transparent.
    EXPECT_EQ(pixel(*scrolled, 50, 10), QColor(Qt::blue));
    EXPECT_EQ(pixel(*scrolled, 50, 40).alpha(), 0);
}

TEST_F(SnapshotUtilityTest, HiddenLayerIsShownForTheRenderingAndHiddenAgain)
{
    auto view = twoToneView();
    view->setHidden(true);
    auto image = copySnapshotImage(view.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(pixel(*image, 50, 10), QColor(Qt::red));
    // The view and its layer each report a hidden state, so both are checked after the rendering
    // has shown the layer for a moment.
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(view->layer()->isHidden());
}

TEST_F(SnapshotUtilityTest, WillAndDidSurroundTheRenderingOfTheLayerTheViewNames)
{
    // Names a layer that is not part of its own tree, so the picture can come from the hook's
    // answer alone, and logs the hooks in the order they run.
    class Cover : public View, public TSSnapshotHooks {
    public:
        using View::View;
        std::shared_ptr<Layer> ts_layerToSnapshot() override { return other; }
        void ts_willSnapshot() override { log.push_back("will"); }
        void ts_didSnapshot() override { log.push_back("did"); }
        std::shared_ptr<Layer> other = Layer::create();
        std::vector<QString> log;
    };
    auto cover = std::make_shared<Cover>(Rect(0, 0, 10, 10));
    cover->other->setBounds(Rect(0, 0, 10, 10));
    cover->other->setBackgroundColor(Color::rgb(0, 1, 0));
    // These observers write into the same log as the hooks, which makes the order between hooks
    // and notifications visible; posted alone could not show it.
    auto observed = NotificationCenter::defaultCenter().addObserver(kTSViewWillSnapshotNotification, cover,
        [&](const Notification&) { cover->log.push_back("will note"); });
    auto observedDid = NotificationCenter::defaultCenter().addObserver(kTSViewDidSnapshotNotification, cover,
        [&](const Notification&) { cover->log.push_back("did note"); });

    auto image = copySnapshotImage(cover.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(pixel(*image, 5, 5), QColor(Qt::green)) << "the named layer, not the view's own";
    // The hooks form the outer pair and the notifications the inner one, so observers are told
    // after the view has prepared and before it tidies up.
    EXPECT_EQ(cover->log, (std::vector<QString> { "will", "will note", "did note", "did" }));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, kTSViewWillSnapshotNotification);
    EXPECT_EQ(posted[1].name, kTSViewDidSnapshotNotification);
    EXPECT_EQ(posted[1].sender, static_cast<const Object*>(cover.get()));
}

// A view that names its layer as it is shown mid-animation (a presentation copy, which holds no
// sublayers) is pictured with everything under that layer, not as an empty page.
TEST_F(SnapshotUtilityTest, APresentationCopyIsPicturedWithTheTreeItStandsFor)
{
    class MovingCover : public View, public TSSnapshotHooks {
    public:
        using View::View;
        std::shared_ptr<Layer> ts_layerToSnapshot() override { return layer()->presentationLayer(); }
    };
    auto cover = std::make_shared<MovingCover>(Rect(0, 0, 10, 10));
    // The grey is there to tell the two outcomes apart: a picture of the cover alone would be grey
    // at the centre, while one with its subview is blue.
    cover->setBackgroundColor(Color::white(0.3f));
    auto picture = View::create(Rect(0, 0, 10, 10));
    picture->setBackgroundColor(Color::rgb(0, 0, 1));
    cover->addSubview(picture);

    auto image = copySnapshotImage(cover.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(pixel(*image, 5, 5), QColor(Qt::blue));
}

TEST_F(SnapshotUtilityTest, DrawingImageHasTheLayersOwnContentOnly)
{
    // Draws the layer's content through the delegate, filling the layer's bounds whatever their
    // origin.
    class Painter : public LayerDelegate {
    public:
        void drawLayer(Layer& layer, GraphicsContext& context) override
        {
            context.setFillColor(Color::rgb(1, 0, 0));
            context.fillRect(layer.bounds());
        }
    };
    auto painter = std::make_shared<Painter>();
    auto layer = Layer::create();
    // The origin is not zero on purpose: drawing must be shifted by (5, 5), or part of the red
    // would miss the image.
    layer->setBounds(Rect(5, 5, 20, 10));
    layer->setDelegate(painter);
    auto sub = Layer::create();
    // A sublayer's frame is in its parent's bounds coordinates, so this one covers the layer
    // completely, and blue would show at the centre if sublayers were drawn.
    sub->setFrame(Rect(5, 5, 20, 10));
    sub->setBackgroundColor(Color::rgb(0, 0, 1));
    layer->addSublayer(sub);

    auto image = copyDrawingImageWithScale(layer.get(), 2, 0);
    ASSERT_TRUE(image);
    // The size is 20 × 10 points times the scale of 2.
    EXPECT_EQ(image->pixelSize(), QSize(40, 20));
    EXPECT_EQ(pixel(*image, 20, 10), QColor(Qt::red)) << "no sublayer drawn over it";

    auto empty = Layer::create();
    // This layer was given no bounds, so there is nothing to draw on and the result is null, not
    // an empty image.
    EXPECT_FALSE(copyDrawingImageWithScale(empty.get(), 1, 0));
}

} // namespace
