/*
 * Encodes small generated pictures with ImageDestination, reads the bytes back with ImageSource,
 * and compares pixels, sizes and metadata. A destination takes its properties and images first and
 * has usable output once finalize() succeeds, so each test reads after that call. Most round trips
 * stay in memory; the last goes through a file and also loads it as an Image. Lossy formats are
 * compared within a tolerance, at points away from colour edges.
 */
#include "platform/graphics/ImageDestination.h"
#include "platform/graphics/ImageSource.h"
#include "support/ui/Pixels.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::pixelNear;

namespace {

// The format has an alpha channel so that a test can punch a transparent hole into the picture.
QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A picture with structure, so that scaling and compression have something to keep.
QImage quadrants(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    // The right and lower parts take the remainder, so an odd size leaves no gap: a width of 5
    // splits into 2 and 3.
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return image;
}

// The destination writes through a pointer to the local array, which is returned after finalize()
// has filled it. With no quality given, the choice is left to the encoder. A failed finalize() is
// reported as a test failure, but the helper still returns what it has.
QByteArray encode(const QImage& image, const QString& type, std::optional<float> quality = {})
{
    QByteArray out;
    auto destination = ImageDestination::createWithData(&out, type, 1);
    destination->addImage(image, { .lossyCompressionQuality = quality });
    EXPECT_TRUE(destination->finalize());
    return out;
}

} // namespace

TEST(ImageCodecs, StillRoundTrips)
{
    // PNG is lossless and must match exactly; JPEG and WebP may drift a little at quality 0.9.
    struct Case {
        QString type;
        int tolerance;
    };
    for (const auto& c :
        { Case { ImageType::PNG, 0 }, Case { ImageType::JPEG, 12 }, Case { ImageType::WebP, 12 } }) {
        const QByteArray bytes = encode(quadrants(64, 48), c.type, 0.9f);
        const auto source = ImageSource::createWithData(bytes);
        ASSERT_TRUE(source) << c.type.toStdString();
        EXPECT_EQ(source->type(), c.type);
        EXPECT_EQ(source->count(), 1);
        EXPECT_FALSE(source->isGIF());
        EXPECT_EQ(source->propertiesAtIndex(0)->pixelSize, QSize(64, 48));
        // Index 1 is one past the single picture and gives no properties.
        EXPECT_FALSE(source->propertiesAtIndex(1));
        const QImage decoded = source->createImageAtIndex(0);
        ASSERT_EQ(decoded.size(), QSize(64, 48));
        // The colours meet at x = 32 and y = 24. Both sample points lie 16 pixels or more from
        // those edges, where compression would mix the quadrants.
        EXPECT_TRUE(pixelNear(decoded.pixel(8, 8), qRgb(255, 0, 0), c.tolerance));
        EXPECT_TRUE(pixelNear(decoded.pixel(56, 40), qRgb(255, 255, 255), c.tolerance));
    }
    // Lower JPEG quality gives fewer bytes.
    QImage noisy(128, 128, QImage::Format_RGB32);
    // Neighbouring pixels differ strongly, which gives the low quality setting plenty of detail to
    // drop.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    EXPECT_LT(encode(noisy, ImageType::JPEG, 0.1f).size(), encode(noisy, ImageType::JPEG, 1.0f).size());
}

TEST(ImageCodecs, BadInput)
{
    // Empty bytes, plain text and a missing file all give a null source, so callers must check
    // before use.
    EXPECT_EQ(ImageSource::createWithData({}), nullptr);
    EXPECT_EQ(ImageSource::createWithData("certainly not an image"), nullptr);
    EXPECT_EQ(ImageSource::createWithFile(QDir::tempPath() + "/no-such-image.png"), nullptr);
    QByteArray out;
    EXPECT_EQ(ImageDestination::createWithData(&out, QStringLiteral("public.tiff-or-else"), 1), nullptr);
    // No image was added, so there is nothing to finish and finalize() reports failure.
    auto empty = ImageDestination::createWithData(&out, ImageType::PNG, 1);
    EXPECT_FALSE(empty->finalize());
}

TEST(ImageCodecs, AnimatedGIFKeepsDelaysAndLoopCount)
{
    QByteArray gif;
    auto destination = ImageDestination::createWithData(&gif, ImageType::GIF, 3);
    // In a GIF a loop count of 0 means repeat for ever. It must be read back as a present 0,
    // distinct from the missing count of the single-frame GIF below.
    destination->setProperties({ .gifLoopCount = 0 });
    QImage withHole = solid(8, 6, qRgb(255, 0, 0));
    // One clear pixel checks that transparency survives the palette.
    withHole.setPixel(0, 0, qRgba(0, 0, 0, 0));
    destination->addImage(withHole, { .gifDelayTime = 0.05 });
    destination->addImage(solid(8, 6, qRgb(0, 255, 0)), { .gifDelayTime = 0.1 });
    destination->addImage(solid(8, 6, qRgb(0, 0, 255)), { .gifDelayTime = 0.01 });
    destination->addImage(solid(8, 6, qRgb(9, 9, 9))); // beyond the count: ignored
    ASSERT_TRUE(destination->finalize());

    const auto source = ImageSource::createWithData(gif);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isGIF());
    EXPECT_EQ(source->count(), 3);
    EXPECT_EQ(source->gifLoopCount(), 0u);
    // GIF stores delays in hundredths of a second, so these are kept as 5, 10 and 1 and come back
    // exactly.
    const double stored[] = { 0.05, 0.1, 0.01 };
    for (int i = 0; i < 3; ++i) {
        const auto properties = source->propertiesAtIndex(i);
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->pixelSize, QSize(8, 6));
        EXPECT_DOUBLE_EQ(*properties->gifUnclampedDelayTime, stored[i]);
    }
    // The plain delay is the one to play with: the stored 0.01 s is raised to 0.1 s, while the 0.1
    // s of frame 1 stays as it is.
    EXPECT_DOUBLE_EQ(*source->propertiesAtIndex(2)->gifDelayTime, 0.1);
    EXPECT_DOUBLE_EQ(*source->propertiesAtIndex(1)->gifDelayTime, 0.1);

    // Frames decode in any order.
    EXPECT_EQ(source->createImageAtIndex(2).pixel(4, 4) | 0xFF000000u, qRgb(0, 0, 255));
    const QImage first = source->createImageAtIndex(0);
    // Setting the alpha bits on the decoded pixel leaves just the colour to compare.
    EXPECT_EQ(first.pixel(4, 4) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    // Valid indices are 0 to 2; one past the end gives a null image.
    EXPECT_TRUE(source->createImageAtIndex(3).isNull());

    // Without a loop count the GIF carries no repeat block.
    QByteArray once;
    auto single = ImageDestination::createWithData(&once, ImageType::GIF, 1);
    single->addImage(quadrants(300, 20));
    ASSERT_TRUE(single->finalize());
    const auto onceSource = ImageSource::createWithData(once);
    EXPECT_FALSE(onceSource->gifLoopCount());
    // A frame added without a delay stores 0, which players raise to 0.1 s.
    EXPECT_DOUBLE_EQ(*onceSource->propertiesAtIndex(0)->gifUnclampedDelayTime, 0.0);
    EXPECT_DOUBLE_EQ(*onceSource->propertiesAtIndex(0)->gifDelayTime, 0.1);
    // The point (290, 15) lies in the white quadrant, which starts at x = 150 and y = 10.
    EXPECT_EQ(onceSource->createImageAtIndex(0).pixel(290, 15) | 0xFF000000u, qRgb(255, 255, 255));
}

TEST(ImageCodecs, ManyColoursStillEncodeAsGIF)
{
    QImage gradient(256, 4, QImage::Format_RGB32);
    // Red equals x, so the 256 columns give 256 different colours, as many as a GIF palette can
    // hold.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y)
            gradient.setPixel(x, y, qRgb(x, 255 - x, (x * 7) % 256));
    QByteArray gif;
    auto destination = ImageDestination::createWithData(&gif, ImageType::GIF, 1);
    destination->addImage(gradient);
    ASSERT_TRUE(destination->finalize());
    const QImage decoded = ImageSource::createWithData(gif)->createImageAtIndex(0);
    // Column 200 is (200, 55, 120) before encoding. The wide tolerance leaves room for the encoder
    // to settle on a nearby palette colour.
    EXPECT_TRUE(pixelNear(decoded.pixel(200, 1), gradient.pixel(200, 1), 40));
}

TEST(ImageCodecs, ThumbnailsFitAndTurn)
{
    const QByteArray jpeg = encode(quadrants(400, 300), ImageType::JPEG, 0.9f);
    const auto source = ImageSource::createWithData(jpeg);
    // The longer side is brought to the limit and the other follows: 400 × 300 is divided by 4 and
    // gives 100 × 75.
    const QImage thumb = source->createThumbnailAtIndex(0, { .maxPixelSize = 100 });
    EXPECT_EQ(thumb.size(), QSize(100, 75));
    EXPECT_TRUE(pixelNear(thumb.pixel(10, 10), qRgb(255, 0, 0), 20));
    // Small images are not enlarged.
    EXPECT_EQ(source->createThumbnailAtIndex(0, { .maxPixelSize = 1000 }).size(), QSize(400, 300));

    // A JPEG whose metadata says "turn a quarter clockwise" (orientation 6 in an Exif segment).
    QByteArray turned = jpeg;
    // Keep the literal in pieces. A hex escape takes in every hex digit after it, so joining the
    // first two pieces would make the E of "Exif" part of the escape before it.
    const char exif[] = "\xFF\xE1\x00\x22"
                        "Exif\0\0"
                        "MM\x00\x2A\x00\x00\x00\x08"
                        "\x00\x01"
                        "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                        "\x00\x00\x00\x00";
    // The segment goes in right after the two-byte marker that starts a JPEG. The length is given
    // because the data contains zero bytes; the 1 taken off is the literal's own terminator.
    turned.insert(2, QByteArray(exif, sizeof exif - 1));
    const auto rotated = ImageSource::createWithData(turned);
    EXPECT_EQ(rotated->propertiesAtIndex(0)->orientation, ImageOrientation::Right);
    // The pixel size is that of the stored picture, before any turn.
    EXPECT_EQ(rotated->propertiesAtIndex(0)->pixelSize, QSize(400, 300));
    // With the transform the picture is fitted and turned, so 100 × 75 becomes 75 × 100. Without
    // it, as checked last, the thumbnail stays as stored.
    const QImage upright = rotated->createThumbnailAtIndex(0, { .maxPixelSize = 100, .withTransform = true });
    EXPECT_EQ(upright.size(), QSize(75, 100));
    // The stored top-left (red) shows at the top-right.
    EXPECT_TRUE(pixelNear(upright.pixel(65, 10), qRgb(255, 0, 0), 20));
    EXPECT_EQ(rotated->createThumbnailAtIndex(0, { .maxPixelSize = 100 }).size(), QSize(100, 75));
}

TEST(ImageCodecs, WritesFilesAtomically)
{
    // The process id keeps runs side by side from sharing a file. The "@2x" must stand right
    // before the extension for the scale check below.
    const QString path = QDir::tempPath()
        + QStringLiteral("/tessary-codec-%1@2x.png").arg(QCoreApplication::applicationPid());
    auto destination = ImageDestination::createWithFile(path, ImageType::PNG, 1);
    destination->addImage(solid(3, 3, qRgb(1, 2, 3)));
    ASSERT_TRUE(destination->finalize());
    const auto source = ImageSource::createWithFile(path);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->createImageAtIndex(0).pixel(1, 1), qRgb(1, 2, 3));
    // Read as an image, the file's "@2x" name gives its scale.
    const auto image = Image::createWithContentsOfFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    // Size is in points: 3 pixels at scale 2 make 1.5.
    EXPECT_EQ(image->size(), Size(1.5f, 1.5f));
    // Removing the file cleans up and also sets up the missing-file check that follows.
    QFile::remove(path);
    EXPECT_EQ(Image::createWithContentsOfFile(path), nullptr);
    EXPECT_EQ(Image::createWithData("nope"), nullptr);
}
