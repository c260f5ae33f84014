/*
 * Checks how a media view shares its frame between the picture, the sharer strip, the dark
 * gradient and the flip button. PictureLike turns the answers of a concrete media view into
 * fields, and the fixture installs a maker that supplies FakeStrip as the strip. Most tests call
 * layoutSubviews() themselves, with no window, so a changed field takes effect at the next such
 * call. Expected positions are worked out from contentFrame(), so they hold for whatever margins
 * the view applies.
 */
#include "HeaderSummaryTestSupport.h"
#include "ItemViewTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageView.h"
#include "model/TSPost.h"
#include "pad/items/TSMediaItemView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cmath>

namespace {

// A sharer strip of a fixed height that records whether it lies over the image.
class FakeStrip : public platform::View {
public:
    FakeStrip() { setBackgroundColor(platform::Color::white(1, 0.5f)); }
    // The height of 40 is part of the sums below: under an uncropped image, strip and gap take 40
    // + 16 = 56 from the media frame.
    platform::Size sizeThatFits(platform::Size size) const override { return platform::Size(size.width, 40); }
    // Written by the second function given to setPrimarySourceStrip, which the view calls with its
    // choice.
    bool translucent = false;
};

// A media view with one image view filling its media frame.
class PictureLike : public TSMediaItemView {
public:
    // The image member is built after the base class and before this body, so it is ready to be
    // added here.
    explicit PictureLike(const platform::Rect& frame)
        : TSMediaItemView(frame)
    {
        addSubview(image);
    }
    // The gradient and the brightness checks work on this same image view, which the object owns.
    TSImageView* gradientOverlayImageView() const override { return image.get(); }
    // Width divided by height, as the full page test uses it: a width of 768 at ratio 5 needs a
    // height of 153.6.
    float mediaAspectRatio() const override { return ratio; }
    // Fills the whole frame without fitting the ratio, so the image's frame shows exactly what the
    // base class handed down.
    void layoutMediaViewInFrame(const platform::Rect& frame) override { image->setFrame(frame); }
    bool shouldAvoidImageCrop() const override { return uncropped; }
    bool embedsWebViewBelowMedia() const override { return webView; }

    // One flat colour, so the brightness is the same wherever it is sampled. Setting it as a
    // static image needs neither the cache nor a download.
    void showImage(QColor colour)
    {
        QImage bitmap(40, 40, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(colour);
        image->setStaticImage(platform::Image::create(bitmap, 1));
    }

    std::shared_ptr<TSImageView> image = std::make_shared<TSImageView>();
    float ratio = 1.5f;
    bool uncropped = false;
    bool webView = false;
};

class MediaItemViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The strip functions belong to the class, not to one view, so they must be in place
        // before a layout and be cleared again in TearDown.
        TSMediaItemView::setPrimarySourceStrip(
            { [](TSMediaItemView&) { return std::make_shared<FakeStrip>(); },
                [](platform::View& strip, bool translucent) {
                    // The cast is sound because the function above it is what makes the strips.
                    static_cast<FakeStrip&>(strip).translucent = translucent;
                } });
    }
    void TearDown() override { TSMediaItemView::setPrimarySourceStrip({}); }

    static std::shared_ptr<PictureLike> media(const platform::Rect& frame = platform::Rect(0, 0, 400, 500))
    {
        auto view = std::make_shared<PictureLike>(frame);
        view->setBackgroundColor(TSColorPalette::pageColor());
        // A bare post without a source address; the test of the item view's own button replaces it
        // with one that has an address.
        view->setItem(std::make_shared<TSPost>());
        return view;
    }
};

TEST_F(MediaItemViewTest, StripAndGradientComeWithTheImage)
{
    auto view = media();
    view->layoutSubviews();
    EXPECT_FALSE(view->existingPrimarySourceView());
    EXPECT_FALSE(view->darkGradientView());
    // While there is no picture the button is held back, and the same question answers false once
    // one is shown.
    EXPECT_TRUE(view->shouldTemporarilyHideCuratorButtonForMedia(true));

    view->showImage(Qt::darkGreen);
    view->layoutSubviews();
    ASSERT_TRUE(view->existingPrimarySourceView());
    EXPECT_FLOAT_EQ(view->existingPrimarySourceView()->alpha(), 1);
    EXPECT_FALSE(view->shouldTemporarilyHideCuratorButtonForMedia(true));

    view->setSelected(true);
    view->layoutSubviews();
    // Selecting leaves the strip in place and makes it invisible, whereas the gradient is removed
    // outright.
    EXPECT_FLOAT_EQ(view->existingPrimarySourceView()->alpha(), 0);
    EXPECT_FALSE(view->darkGradientView());
}

// A cropped image gets the strip over its bottom on a gradient reaching 100 (or, bleeding to the
// page's bottom, 150) above the strip; an uncropped one gets it below, the media frame shortened by
// the strip and 16, with no gradient.
TEST_F(MediaItemViewTest, StripOverOrUnderTheImage)
{
    // In both passes the picture is cropped and fills the content frame; bleeding changes the
    // strip's inset from 12 to 14 and the gradient's reach from 100 to 150.
    for (const bool bleeds : { false, true }) {
        auto view = media();
        view->setLayoutFullBleedToBottomUnselected(bleeds);
        view->showImage(Qt::darkGreen);
        view->layoutSubviews();
        const auto& strip = static_cast<FakeStrip&>(*view->existingPrimarySourceView());
        const platform::Rect content = view->contentFrame();
        EXPECT_TRUE(strip.translucent);
        EXPECT_TRUE(testsupport::near(view->mediaContentFrame(), content));
        // The strip ends 8 above the content's bottom. Being 40 high it starts 48 above it, which
        // puts the gradient's top 148 above the bottom, or 198 when bleeding.
        EXPECT_FLOAT_EQ(strip.frame().maxY(), content.maxY() - 8);
        EXPECT_FLOAT_EQ(strip.frame().origin.x, content.origin.x + (bleeds ? 14 : 12));
        ASSERT_TRUE(view->darkGradientView());
        EXPECT_FLOAT_EQ(
            view->darkGradientView()->frame().origin.y, strip.frame().origin.y - (bleeds ? 150 : 100));
        // The gradient does not stop at the strip: it runs on to the lower edge of the image.
        EXPECT_FLOAT_EQ(view->darkGradientView()->frame().maxY(), view->image->frame().maxY());
        if (!bleeds)
            headersummarytest::renderForLooking(*view, QStringLiteral("media-strip-over-image"));
    }

    auto uncropped = media();
    uncropped->uncropped = true;
    uncropped->showImage(Qt::darkGreen);
    uncropped->layoutSubviews();
    const platform::Rect content = uncropped->contentFrame();
    EXPECT_FLOAT_EQ(uncropped->mediaContentFrame().size.height, content.size.height - 40 - 16);
    // Below the image the strip sits right on the content's bottom, without the margin of 8 it has
    // when it lies over the picture.
    EXPECT_FLOAT_EQ(uncropped->existingPrimarySourceView()->frame().maxY(), content.maxY());
    EXPECT_FALSE(static_cast<FakeStrip&>(*uncropped->existingPrimarySourceView()).translucent);
    EXPECT_FALSE(uncropped->darkGradientView());

    // The gradient that comes back is the picture it showed before, not one read again: the
    // compositor keeps its filtered copy by the picture it was made from.
    auto view = media();
    view->showImage(Qt::darkGreen);
    view->layoutSubviews();
    ASSERT_TRUE(view->darkGradientView());
    // Kept from the first gradient, to compare with the one shown after the view has gone to
    // uncropped and back.
    const auto shade = view->darkGradientView()->image();
    view->uncropped = true;
    view->layoutSubviews();
    EXPECT_FALSE(view->darkGradientView());
    view->uncropped = false;
    view->layoutSubviews();
    ASSERT_TRUE(view->darkGradientView());
    EXPECT_EQ(view->darkGradientView()->image(), shade);
}

struct FullPageCase {
    const char* name;
    float width, height, ratio;
    bool webView;
    // The height kept free under the media. With a web view below it is 144 in the portrait case
    // and 84 in the landscape one; without, it is 24.
    float bottomReserve;
};

class MediaItemViewFullPage : public MediaItemViewTest,
                              public ::testing::WithParamInterface<FullPageCase> { };

TEST_P(MediaItemViewFullPage, MediaFrameLeavesRoomBelowAndKeepsTheRatio)
{
    const FullPageCase c = GetParam();
    auto view = media(platform::Rect(0, 0, c.width, c.height));
    view->ratio = c.ratio;
    view->webView = c.webView;
    // The whole-width frame expected here belongs to the selected state, so this has to come
    // before the frames are read.
    view->setSelected(true);
    const platform::Rect content = view->contentFrame();
    const platform::Rect media = view->mediaContentFrame();
    EXPECT_FLOAT_EQ(media.origin.x, 0);
    EXPECT_FLOAT_EQ(media.size.width, c.width);
    const float available = content.size.height - c.bottomReserve;
    // A picture wider than the space gets the height its ratio needs, rounded up: 768 / 5 = 153.6
    // becomes 154. The minimum stops that rounding from passing the space available. At ratio 0.5
    // a width of 768 would need 1536, more than the page has, so the available height is used.
    const float expected
        = c.ratio > c.width / available ? std::min(available, std::ceil(c.width / c.ratio)) : available;
    EXPECT_FLOAT_EQ(media.size.height, expected);
}

// The last argument turns each case's name into the test's name, so the names must differ and
// contain just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Frames, MediaItemViewFullPage,
    ::testing::Values(FullPageCase { "portraitWithWebView", 768, 1004, 0.5f, true, 144 },
        FullPageCase { "landscapeWithWebView", 1024, 748, 0.5f, true, 84 },
        FullPageCase { "withoutWebView", 768, 1004, 0.5f, false, 24 },
        FullPageCase { "veryWide", 768, 1004, 5, false, 24 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaItemViewTest, LargeFlipButtonOnlyWithoutTheStripAtTheBottomRight)
{
    auto view = media();
    // With the strip allowed there is no large button, even for the argument that allows it once
    // the strip is hidden.
    EXPECT_FALSE(view->shouldShowCuratorButtonForMedia(true));
    view->setForceHidePrimarySource(true);
    EXPECT_TRUE(view->shouldShowCuratorButtonForMedia(true));
    EXPECT_FALSE(view->shouldShowCuratorButtonForMedia(false));
    view->showImage(Qt::darkGreen);
    view->layoutSubviews();
    const platform::Rect content = view->contentFrame();
    // Worked back from the content's lower right corner: 10 in and 30 wide gives 40 to the left, 6
    // in and 20 high gives 26 up.
    EXPECT_EQ(view->curatorButtonOriginForButtonSize(platform::Size(30, 20)),
        platform::Point(content.maxX() - 10 - 30, content.maxY() - 6 - 20));
}

// The item view's own flip button follows the media's answers: none beside the strip's small one,
// and without the strip, at the media's corner once its picture is there.
TEST_F(MediaItemViewTest, TheItemViewsFlipButtonTakesTheMediasPlace)
{
    // This fixture does not set up preferences itself, unlike the window fixture, so the test
    // registers the defaults before it builds a view.
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    // Declared ahead of the view, so the view gets the fake button and, as locals end in reverse
    // order, the fakes outlive it.
    itemviewtest::ScopedFakeCollaborators fakes;
    auto view = media();
    auto post = std::make_shared<TSPost>();
    post->setSourceURLString(QStringLiteral("https://example.org/harbour"));
    view->setItem(post);
    view->setForceHidePrimarySource(true);
    view->layoutSubviews();
    ASSERT_TRUE(view->curatorButton());
    // The button already exists at this point but stays invisible, since its style depends on a
    // picture that is not there yet.
    EXPECT_FLOAT_EQ(view->curatorButton()->alpha(), 0) << "shown before the picture it is styled against";

    view->showImage(Qt::darkGreen);
    view->layoutSubviews();
    const platform::Rect content = view->contentFrame();
    // The fake button is 30 by 30, so its origin lies 40 to the left of the corner and 36 above
    // it.
    EXPECT_EQ(view->curatorButton()->frame(),
        platform::Rect(content.maxX() - 10 - 30, content.maxY() - 6 - 30, 30, 30));
    EXPECT_FLOAT_EQ(view->curatorButton()->alpha(), 1);
    // Dark green counts as a dark image and gives style 1, the same as black in the brightness
    // test.
    EXPECT_EQ(static_cast<itemviewtest::FakeCuratorButton&>(*view->curatorButton()).style, 1u);

    // Once the strip may return, the next layout removes the large button altogether instead of
    // fading it.
    view->setForceHidePrimarySource(false);
    view->layoutSubviews();
    EXPECT_FALSE(view->curatorButton());
}

// The flip button turns dark over a light image and stays white over a dark one.
TEST_F(MediaItemViewTest, FlipButtonStyleFollowsTheBrightnessBehindIt)
{
    // Pure white and pure black are the two extremes, so the test does not depend on where the
    // limit between light and dark lies.
    for (const auto& [colour, style] :
        { std::pair { QColor(Qt::white), 0u }, std::pair { QColor(Qt::black), 1u } }) {
        auto view = media();
        view->setForceHidePrimarySource(true);
        view->showImage(colour);
        view->layoutSubviews();
        // Tells the view directly that an image was shown. The rectangle ends at 330, 420, inside
        // the 400 by 500 view, and as the colour is flat its exact place does not affect the
        // result.
        view->imageViewDidShowImage(platform::Rect(300, 400, 30, 20));
        EXPECT_EQ(view->curatorButtonStyle(), style);
        // A new style has to reach the button, and that happens in a layout, so one must be
        // pending afterwards.
        EXPECT_TRUE(view->needsLayout());
    }
}

} // namespace
