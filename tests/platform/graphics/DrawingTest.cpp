/*
 * Draws small shapes and pictures into bitmaps and reads single pixels back, beside direct checks
 * of colours, paths, images and filters. Contexts from createBitmap have y growing upwards, those
 * from createImageContext work in points with y growing downwards, and pixel() reads rows from the
 * top in both. Colour, clip, transform and shadow are state that applies to later drawing, so they
 * are set before the fill or draw they are meant for. The filter tests use no context and go from
 * image to image.
 */
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageFilters.h"
#include "platform/graphics/Path.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;

namespace {

// Takes device pixels, not points: in an image context at scale 2 the point (5, 1) is read as
// pixel (10, 2).
QRgb pixel(const GraphicsContext& c, int x, int y)
{
    return c.bitmap().pixel(x, y);
}

// A gray bitmap whose left half is black and right half white.
QImage halfBlackHalfWhite(int w, int h)
{
    QImage mask(w, h, QImage::Format_Grayscale8);
    // At width 20, columns 0 to 9 are black and 10 to 19 white. The format has one byte per pixel,
    // so a column number indexes the row directly.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.scanLine(y)[x] = x < w / 2 ? 0 : 255;
    return mask;
}

} // namespace

TEST(Color, SpacesAndConversions)
{
    const Color gray = Color::white(0.5f, 1);
    float w = 0, a = 0;
    EXPECT_TRUE(gray.getWhite(&w, &a));
    // A gray colour keeps two components, white and alpha, instead of being widened to RGBA.
    EXPECT_EQ(gray.components(), (std::vector<float> { 0.5f, 1 }));
    EXPECT_FALSE(Color::rgb(1, 0, 0).getWhite(&w, &a));
    // A six-digit value has no alpha and is taken as opaque, whereas the ARGB form keeps the alpha
    // it is given.
    EXPECT_EQ(Color::fromRGBHex(0xFF8000).argbHex(), 0xFFFF8000u);
    EXPECT_EQ(Color::fromARGBHex(0x80FF0000).argbHex(), 0x80FF0000u);

    // Hue is a fraction of the circle. 30 degrees lies halfway between red at 0 and yellow at 60,
    // hence full red and half green.
    const Color orange = Color::hsb(30.0f / 360, 1, 1);
    float r, g, b;
    orange.getRGBA(&r, &g, &b, &a);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(g, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    float h, s, v;
    orange.getHSBA(&h, &s, &v, &a);
    EXPECT_NEAR(h, 30.0f / 360, 1e-6);
    EXPECT_FLOAT_EQ(s, 1);
}

TEST(Image, SizeScaleOrientationAndBytes)
{
    QImage bitmap(40, 20, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(qRgba(255, 0, 0, 255));
    const auto image = Image::create(bitmap, 2, ImageOrientation::Right);
    // 40 × 20 pixels at scale 2 are 20 × 10 points, and the quarter turn swaps the sides. The
    // upright bitmap is turned too but counts pixels, so it is 20 × 40.
    EXPECT_EQ(image->size(), Size(10, 20));
    EXPECT_EQ(image->uprightBitmap().size(), QSize(20, 40));
    EXPECT_EQ(image->alphaInfo(), AlphaInfo::PremultipliedFirst);
    const QByteArray bytes = image->pixelBytes();
    // The rows follow each other without padding: 40 × 20 × 4 is 3200 bytes.
    ASSERT_EQ(bytes.size(), 40 * 20 * 4);
    EXPECT_EQ(QByteArray(bytes.constData(), 4), QByteArray("\xFF\xFF\x00\x00", 4)); // A R G B
    EXPECT_EQ(Image::create(QImage()), nullptr);

    // Orientation Right shows the stored top-left corner at the top-right.
    QImage marked(3, 2, QImage::Format_RGB32);
    marked.fill(qRgb(0, 0, 0));
    marked.setPixel(0, 0, qRgb(255, 255, 255));
    const QImage upright = Image::create(marked, 1, ImageOrientation::Right)->uprightBitmap();
    // The turned picture is 2 wide and 3 high, so its top-right pixel is (1, 0).
    EXPECT_EQ(upright.pixel(1, 0), qRgb(255, 255, 255));

    // The second frame shows the same bitmap at scale 1 and so has another size in points. The
    // animation takes its size from the first frame.
    const auto animated = Image::createAnimated({ image, image->withScale(1) }, 0.5);
    EXPECT_TRUE(animated->isAnimated());
    EXPECT_EQ(animated->images().size(), 2u);
    EXPECT_EQ(animated->size(), image->size());
}

TEST(Path, NonZeroContainmentAndArcs)
{
    Path p;
    p.addRect(Rect(0, 0, 10, 10));
    p.addRect(Rect(5, 0, 10, 10));
    // Both rectangles cover x = 7 and run the same way round, so the winding number is 2: inside
    // by the non-zero rule, outside by the even-odd rule that the second argument selects.
    EXPECT_TRUE(p.contains(Point(7, 5)));
    EXPECT_FALSE(p.contains(Point(7, 5), true));
    EXPECT_FALSE(Path().contains(Point(0, 0)));
    EXPECT_TRUE(Path().boundingBox().isNull());

    // A quarter arc from +x towards +y ends at (0, r) relative to the centre.
    Path arc;
    // The last argument picks the way round between the same two angles: false gives the quarter
    // arc here, true the remaining three quarters below.
    arc.addArc(Point(10, 10), 5, 0, float(std::numbers::pi / 2), false);
    EXPECT_NEAR(arc.currentPoint()->x, 10, 1e-4);
    EXPECT_NEAR(arc.currentPoint()->y, 15, 1e-4);
    Path other;
    other.addArc(Point(10, 10), 5, 0, float(std::numbers::pi / 2), true);
    // The long way round passes through (5, 10).
    EXPECT_NEAR(other.pathBoundingBox().minX(), 5, 1e-3);
    EXPECT_NEAR(arc.pathBoundingBox().minX(), 10, 1e-3);

    // A radius of 50 cannot fit a side of 20. Held to 10, it makes a circle about (10, 10); the
    // point (0.5, 0.5) is about 13.4 from that centre and so falls outside.
    const Path rounded = Path::roundedRect(Rect(0, 0, 20, 20), 50);
    EXPECT_FALSE(rounded.contains(Point(0.5f, 0.5f)));
    EXPECT_TRUE(rounded.contains(Point(10, 10)));
}

TEST(GraphicsContext, BitmapLayouts)
{
    struct Case {
        AlphaInfo layout;
        QByteArray firstPixel;
    };
    // Red at alpha 128/255 is stored multiplied by its alpha, so red and alpha are both 0x80 and
    // the layouts differ in order. Without an alpha channel the spare byte reads 0xFF, and red is
    // 0x80 from mixing with black. The alpha-only layout has one byte per pixel.
    const Case cases[] = {
        { AlphaInfo::PremultipliedFirst, QByteArray("\x80\x80\x00\x00", 4) },
        { AlphaInfo::PremultipliedLast, QByteArray("\x80\x00\x00\x80", 4) },
        { AlphaInfo::NoneSkipFirst, QByteArray("\xFF\x80\x00\x00", 4) },
        { AlphaInfo::Only, QByteArray("\x80", 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::rowOf(cases, c));
        auto context = GraphicsContext::createBitmap(4, 4, c.layout);
        ASSERT_TRUE(context);
        EXPECT_EQ(context->alphaInfo(), c.layout);
        context->setFillColor(Color::rgb(1, 0, 0, 128.0f / 255));
        context->fillRect(Rect(0, 0, 4, 4));
        const QByteArray bytes = context->makeImage()->pixelBytes();
        // As many bytes are compared as the case lists, which is 1 for the alpha-only layout and 4
        // for the others.
        EXPECT_EQ(bytes.left(c.firstPixel.size()).toHex(), c.firstPixel.toHex()) << int(c.layout);
    }
    // A zero width and a layout without any alpha or spare byte are both refused with null.
    EXPECT_EQ(GraphicsContext::createBitmap(0, 4, AlphaInfo::PremultipliedFirst), nullptr);
    EXPECT_EQ(GraphicsContext::createBitmap(4, 4, AlphaInfo::None), nullptr);
}

// An image context that nothing was drawn into still gives a cleared bitmap of its size and
// layout, whichever of its pixels are asked for first.
TEST(GraphicsContext, AnImageContextNothingDrewIntoIsClearedToItsSize)
{
    for (const bool opaque : { false, true }) {
        SCOPED_TRACE(opaque);
        auto context = GraphicsContext::createImageContext(Size(7, 3), opaque, 2);
        ASSERT_TRUE(context);
        // 7 × 3 points at scale 2 make 14 × 6 pixels.
        EXPECT_EQ(context->width(), 14);
        EXPECT_EQ(context->height(), 6);
        const AlphaInfo layout = opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst;
        EXPECT_EQ(context->alphaInfo(), layout);
        // Asked before the image is taken, as the test is about a context that has had no drawing
        // at all.
        EXPECT_FALSE(context->hasDrawn());
        const auto taken = context->takeImage();
        ASSERT_TRUE(taken);
        const QImage& pixels = taken->bitmap();
        EXPECT_EQ(pixels.size(), QSize(14, 6));
        EXPECT_EQ(alphaInfoForImageFormat(pixels.format()), layout);
        // An opaque bitmap is compared by its colour bits alone, since its top byte is not zero
        // for black; a transparent one must have zero alpha as well.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ASSERT_EQ(pixels.pixel(x, y) & (opaque ? 0xffffffu : 0xffffffffu), 0u) << x << "," << y;
    }
    EXPECT_EQ(GraphicsContext::createImageContext(Size(0, 5), false, 1), nullptr);
}

TEST(GraphicsContext, BaseSpacesAndTransform)
{
    // Bitmap contexts grow upwards: y 0…5 is the bottom half of the picture.
    auto bitmap = GraphicsContext::createBitmap(10, 10, AlphaInfo::PremultipliedFirst);
    bitmap->setFillColor(Color::rgb(1, 0, 0));
    bitmap->fillRect(Rect(0, 0, 10, 5));
    // The fill covers pixel rows 5 to 9 counted from the top, so row 8 is red and row 2 is still
    // clear.
    EXPECT_EQ(pixel(*bitmap, 5, 8), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(pixel(*bitmap, 5, 2)), 0);

    // Image contexts are in points and grow downwards.
    auto image = GraphicsContext::createImageContext(Size(10, 10), false, 2);
    EXPECT_EQ(image->width(), 20);
    image->setFillColor(Color::rgb(0, 0, 1));
    image->fillRect(Rect(0, 0, 10, 5));
    // The fill covers points 0 to 5 from the top, which are pixel rows 0 to 9. Row 2 is inside and
    // row 18 outside.
    EXPECT_EQ(pixel(*image, 10, 2), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(pixel(*image, 10, 18)), 0);
    EXPECT_EQ(image->makeImage()->size(), Size(10, 10));

    image->save();
    image->translateCTM(5, 0);
    // The matrix includes the base scale, so a shift of 5 points shows as 10 pixels.
    EXPECT_EQ(image->ctm().tx, 10);
    // The clip is placed in the shifted space: it covers x 5 to 10 and y 5 to 10 in points, or
    // pixels 10 to 19 both ways. Pixel (15, 15) is inside and (5, 15) is not.
    image->clipToRect(Rect(0, 5, 5, 5));
    image->setFillColor(Color::rgb(0, 1, 0));
    // The fill is far larger than the picture, so the clip alone decides what gets painted.
    image->fillRect(Rect(-100, -100, 200, 200));
    image->restore();
    EXPECT_EQ(pixel(*image, 15, 15), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(pixel(*image, 5, 15)), 0);
    image->fillRect(Rect(0, 5, 5, 5)); // clip gone after restore
    // The blue shows that restore() brought back the fill colour as well as the clip and the
    // transform.
    EXPECT_EQ(pixel(*image, 5, 15), qRgb(0, 0, 255));
}

TEST(GraphicsContext, ClipToMaskRules)
{
    // An image mask paints where it is black; a gray coverage mask where it is white.
    struct Case {
        MaskRule rule;
        bool leftPainted;
    };
    for (const auto& c : { Case { MaskRule::ImageMask, true }, Case { MaskRule::Coverage, false } }) {
        auto context = GraphicsContext::createBitmap(20, 10, AlphaInfo::PremultipliedFirst);
        // The mask acts as a clip, so it has to be in place before the fill. Columns 2 and 17 then
        // sample its black and white halves.
        context->clipToMask(Rect(0, 0, 20, 10), halfBlackHalfWhite(20, 10), c.rule);
        context->setFillColor(Color::rgb(1, 0, 0));
        context->fillRect(Rect(0, 0, 20, 10));
        EXPECT_EQ(qAlpha(pixel(*context, 2, 5)), c.leftPainted ? 255 : 0);
        EXPECT_EQ(qAlpha(pixel(*context, 17, 5)), c.leftPainted ? 0 : 255);
    }

    // Outside the mask's rect nothing is painted; a mask's middle gray paints half.
    auto context = GraphicsContext::createBitmap(20, 10, AlphaInfo::PremultipliedFirst);
    QImage gray(1, 1, QImage::Format_Grayscale8);
    gray.fill(qRgb(128, 128, 128));
    // The single gray pixel is stretched over the whole 10 × 10 rect. As an image mask it lets
    // through 255 - 128 = 127.
    context->clipToMask(Rect(0, 0, 10, 10), gray, MaskRule::ImageMask);
    context->setFillColor(Color::rgb(1, 1, 1));
    context->fillRect(Rect(0, 0, 20, 10));
    EXPECT_NEAR(qAlpha(pixel(*context, 5, 5)), 127, 1);
    EXPECT_EQ(qAlpha(pixel(*context, 15, 5)), 0);
}

TEST(GraphicsContext, LinearGradientEnds)
{
    const Gradient blackToWhite({ Color::white(0), Color::white(1) });
    for (const bool extend : { false, true }) {
        auto context = GraphicsContext::createBitmap(30, 4, AlphaInfo::PremultipliedFirst);
        // The gradient runs from x = 10 to x = 20 in a picture 30 wide. Pixels 5 and 25 lie before
        // and after it and are painted only when the ends are extended.
        context->drawLinearGradient(blackToWhite, Point(10, 0), Point(20, 0), { extend, extend });
        EXPECT_EQ(qAlpha(pixel(*context, 5, 2)), extend ? 255 : 0);
        EXPECT_EQ(qAlpha(pixel(*context, 25, 2)), extend ? 255 : 0);
        // Colour is taken near pixel centres: pixel 10 is 5% of the way along, about 13, and pixel
        // 19 is 95%, about 242. The limits leave a little room on either side.
        EXPECT_LT(qRed(pixel(*context, 10, 2)), 20);
        EXPECT_GT(qRed(pixel(*context, 19, 2)), 230);
        if (extend) {
            EXPECT_EQ(pixel(*context, 28, 2), qRgb(255, 255, 255));
        }
    }
    // From the top edge down in a y-up bitmap: black at the top row as shown.
    auto context = GraphicsContext::createBitmap(4, 10, AlphaInfo::NoneSkipFirst);
    // The start y = 10 is the top edge here, so black belongs in pixel row 0 and white in row 9.
    context->drawLinearGradient(blackToWhite, Point(0, 10), Point(0, 0));
    EXPECT_LT(qRed(pixel(*context, 1, 0)), 20);
    EXPECT_GT(qRed(pixel(*context, 1, 9)), 230);
}

TEST(GraphicsContext, InterpolationNoneKeepsHardEdges)
{
    QImage twoPixels(2, 1, QImage::Format_RGB32);
    twoPixels.setPixel(0, 0, qRgb(0, 0, 0));
    twoPixels.setPixel(1, 0, qRgb(255, 255, 255));
    for (const auto quality : { InterpolationQuality::None, InterpolationQuality::High }) {
        auto context = GraphicsContext::createBitmap(20, 1, AlphaInfo::NoneSkipFirst);
        context->setInterpolationQuality(quality);
        // Two pixels stretched to 20 give each of them 10 columns, with the edge between columns 9
        // and 10. Without interpolation those two stay pure black and white; with it both turn
        // gray.
        context->drawBitmap(Rect(0, 0, 20, 1), twoPixels);
        if (quality == InterpolationQuality::None) {
            EXPECT_EQ(qRed(pixel(*context, 9, 0)), 0);
            EXPECT_EQ(qRed(pixel(*context, 10, 0)), 255);
        } else {
            EXPECT_GT(qRed(pixel(*context, 9, 0)), 0);
            EXPECT_LT(qRed(pixel(*context, 10, 0)), 255);
        }
    }
}

TEST(GraphicsContext, ImagesDrawUprightInBothSpaces)
{
    QImage topRed(2, 2, QImage::Format_RGB32);
    topRed.fill(qRgb(0, 0, 255));
    topRed.setPixel(0, 0, qRgb(255, 0, 0));
    topRed.setPixel(1, 0, qRgb(255, 0, 0));
    auto bitmap = GraphicsContext::createBitmap(2, 2, AlphaInfo::NoneSkipFirst);
    // The first row of the source lands at the top although y grows upwards here, so callers need
    // not flip the picture themselves.
    bitmap->drawBitmap(Rect(0, 0, 2, 2), topRed);
    EXPECT_EQ(pixel(*bitmap, 0, 0), qRgb(255, 0, 0));
    auto points = GraphicsContext::createImageContext(Size(2, 2), true, 1);
    points->drawImage(Rect(0, 0, 2, 2), *Image::create(topRed));
    EXPECT_EQ(pixel(*points, 0, 0), qRgb(255, 0, 0));
    // Flipping the bitmap context, as a reflection does, turns the picture over.
    auto flipped = GraphicsContext::createBitmap(2, 2, AlphaInfo::NoneSkipFirst);
    // The shift by the height has to come before the flip. Together they map y to 2 - y, which
    // keeps the picture inside the bitmap; the flip alone would put it below the edge.
    flipped->translateCTM(0, 2);
    flipped->scaleCTM(1, -1);
    flipped->drawBitmap(Rect(0, 0, 2, 2), topRed);
    EXPECT_EQ(pixel(*flipped, 0, 1), qRgb(255, 0, 0));
}

TEST(GraphicsContext, ShadowFallsBelowTheShape)
{
    auto context = GraphicsContext::createImageContext(Size(10, 10), false, 1);
    // With y growing downwards, a positive height moves the shadow down. The shape fills rows 2 to
    // 5 and its shadow rows 4 to 7, so row 3 shows the shape, row 7 the shadow alone and row 9
    // neither.
    context->setShadow(Size(0, 2), 0, Color::rgb(0, 0, 0));
    context->setFillColor(Color::rgb(1, 1, 1));
    context->fillRect(Rect(2, 2, 6, 4));
    EXPECT_EQ(pixel(*context, 5, 3), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(*context, 5, 7), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(pixel(*context, 5, 9)), 0);

    // A half-transparent shape under a half-transparent coloured shadow: the shadow follows the
    // shape's alpha, not its colour, and takes a quarter of its own colour where it shows, 0.251 of
    // (51, 102, 153) rounded channel by channel.
    auto faint = GraphicsContext::createImageContext(Size(10, 10), false, 1);
    // The offset of 4 moves the shadow to rows 6 to 9, clear of the shape in rows 2 to 5, so row 7
    // shows the shadow without any of the shape's colour.
    faint->setShadow(Size(0, 4), 0, Color::rgb(0.2f, 0.4f, 0.6f, 0.5f));
    faint->setFillColor(Color::rgb(0, 0.5f, 1, 128 / 255.0f));
    faint->fillRect(Rect(2, 2, 6, 4));
    // The two alphas multiply: 0.5 × 128/255 is 0.251, or 64 of 255. The colour is read as stored,
    // already multiplied by that alpha, which is why it is so dark.
    EXPECT_EQ(pixel(*faint, 5, 7), qRgba(13, 26, 38, 64));
}

TEST(GraphicsContext, ResizableImagesKeepTheirCorners)
{
    // A 2× image of 6 × 6 points: a 2-point red frame around a blue middle.
    QImage bitmap(12, 12, QImage::Format_RGB32);
    bitmap.fill(qRgb(255, 0, 0));
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            bitmap.setPixel(x, y, qRgb(0, 0, 255));
    // Insets are in points, so 2 of them cut 4 pixels from each side of this 2× bitmap, exactly
    // the red frame.
    const auto image
        = Image::create(bitmap, 2)->resizable(EdgeInsets(2, 2, 2, 2), Image::ResizingMode::Stretch);
    auto context = GraphicsContext::createImageContext(Size(40, 20), true, 1);
    // Without interpolation red and blue do not mix where the pieces meet, so exact colours can be
    // compared.
    context->setInterpolationQuality(InterpolationQuality::None);
    context->drawImage(Rect(0, 0, 40, 20), *image);
    EXPECT_EQ(pixel(*context, 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(*context, 38, 18), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(*context, 20, 10), qRgb(0, 0, 255));
    // This tells inset stretching from plain scaling: the frame stays 2 wide, so x = 3 is already
    // blue. Scaled as a whole from 6 to 40 points, the frame would be over 13 wide and this pixel
    // red.
    EXPECT_EQ(pixel(*context, 3, 10), qRgb(0, 0, 255));
}

TEST(ImageFilters, BoxMatrixPixellateExposure)
{
    // One white pixel in black spreads evenly over a 3 × 3 box.
    QImage dot(5, 5, QImage::Format_ARGB32_Premultiplied);
    dot.fill(qRgb(0, 0, 0));
    dot.setPixel(2, 2, qRgb(255, 255, 255));
    const QImage boxed = ImageFilters::boxConvolve(dot, 3);
    // The white pixel is one of nine in this box: 255 / 9 is 28.3, stored as 28. The box around
    // (0, 0) does not reach it.
    EXPECT_EQ(qRed(boxed.pixel(1, 1)), 28);
    EXPECT_EQ(qRed(boxed.pixel(0, 0)), 0);
    // The corner stays opaque, so the part of the box beyond the image does not count as
    // transparent.
    EXPECT_EQ(qAlpha(boxed.pixel(0, 0)), 255);

    // Memory order is blue, green, red, alpha: this matrix swaps red and blue.
    std::array<std::int16_t, 16> swap {};
    // Entries are divided by the last argument, 256, so 256 stands for a factor of 1. The others
    // start at zero, and alpha has to be passed through with an entry of its own.
    swap[0 * 4 + 2] = 256;
    swap[1 * 4 + 1] = 256;
    swap[2 * 4 + 0] = 256;
    swap[3 * 4 + 3] = 256;
    QImage red(2, 2, QImage::Format_ARGB32_Premultiplied);
    red.fill(qRgb(255, 0, 0));
    EXPECT_EQ(ImageFilters::colorMatrix(red, swap, 256).pixel(0, 0), qRgb(0, 0, 255));

    QImage ramp(32, 1, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 32; ++x)
        ramp.setPixel(x, 0, qRgb(x * 8, 0, 0));
    // Blocks of 16 starting at x = 0 cover columns 0 to 15 and 16 to 31. The ramp rises by 8 at
    // each column, so equal neighbours can come only from the blocks.
    const QImage blocks = ImageFilters::pixellate(ramp, 16, QPointF(0, 0));
    EXPECT_EQ(blocks.pixel(0, 0), blocks.pixel(15, 0));
    EXPECT_NE(blocks.pixel(15, 0), blocks.pixel(16, 0));

    QImage gray(1, 1, QImage::Format_ARGB32_Premultiplied);
    gray.fill(qRgb(100, 100, 100));
    // Exposure is in stops: one stop doubles the value, from 100 to 200.
    EXPECT_EQ(qRed(ImageFilters::adjustExposure(gray, 1).pixel(0, 0)), 200);
}
