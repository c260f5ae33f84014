#include "foundation/BlurUtility.h"

#include "foundation/BlurPasses.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <cstring>
#include <limits>

using platform::Color;
using platform::GraphicsContext;
using platform::Image;
using platform::Rect;

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

float mainScreenScale()
{
    return platform::DeviceInfo::current()->screenScale() > 1.5f ? 2.0f : 1.0f;
}

// Whether the image's bitmap is its own drawing into a transparent context at the screen's scale:
// upright, of that size, in the layout the passes work in (blue, green, red, alpha in memory,
// premultiplied, or opaque), since each such pixel drawn over transparency lands unchanged.
bool drawsAsItIs(const Image& image, platform::Size size, float scale)
{
    const QImage& bitmap = image.bitmap();
    return image.orientation() == platform::ImageOrientation::Up
        && image.capInsets() == platform::EdgeInsets::zero()
        && bitmap.width() == int(std::ceil(size.width * scale))
        && bitmap.height() == int(std::ceil(size.height * scale))
        && (bitmap.format() == QImage::Format_ARGB32_Premultiplied
            || bitmap.format() == QImage::Format_RGB32);
}

// The pixels the passes start from: the image drawn into a transparent context at the screen's
// scale, or its bitmap when that is its own drawing (the passes copy it before they write).
QImage effectInput(const Image& image, platform::Size size, float scale)
{
    if (drawsAsItIs(image, size, scale))
        return image.bitmap();
    auto input = GraphicsContext::createImageContext(size, false, scale);
    if (!input)
        return {};
    input->drawImage(Rect(0, 0, size.width, size.height), image);
    // The context goes first, so that the passes work on its pixels without copying them.
    const auto drawn = input->takeImage();
    return drawn ? drawn->bitmap() : QImage();
}

// The colour as a fill leaves it on a transparent pixel: premultiplied, rounded as drawing rounds it.
QRgb premultipliedFill(const Color& color)
{
    const auto context = GraphicsContext::createImageContext(platform::Size(1, 1), false, 1);
    if (!context)
        return 0;
    context->setFillColor(color);
    context->fillRect(Rect(0, 0, 1, 1));
    QRgb pixel = 0;
    std::memcpy(&pixel, context->bitmap().constBits(), sizeof pixel);
    return pixel;
}

} // namespace

int TSBlurBoxKernelSize(float radius, float screenScale)
{
    const float sigma = radius * screenScale;
    int k = int(std::floor(double(sigma) * 3 * 2.5066282746310002 / 4 + 0.5));
    if (k % 2 == 0)
        ++k;
    return k;
}

std::array<std::int16_t, 16> TSSaturationMatrix(float s)
{
    const double d = s;
    const double entries[16] = {
        0.0722 + 0.9278 * d, 0.0722 - 0.0722 * d, 0.0722 - 0.0722 * d, 0, //
        0.7152 - 0.7152 * d, 0.7152 + 0.2848 * d, 0.7152 - 0.7152 * d, 0, //
        0.2126 - 0.2126 * d, 0.2126 - 0.2126 * d, 0.2126 + 0.7873 * d, 0, //
        0, 0, 0, 1, //
    };
    std::array<std::int16_t, 16> matrix {};
    for (size_t i = 0; i < 16; ++i)
        matrix[i] = std::int16_t(std::lround(float(entries[i]) * 256));
    return matrix;
}

std::shared_ptr<Image> applyBlurWithRadius(const std::shared_ptr<Image>& image, float radius,
    const std::optional<Color>& tintColor, float saturationDeltaFactor,
    const std::shared_ptr<Image>& maskImage)
{
    if (!image)
        return nullptr;
    const platform::Size size = image->size();
    if (size.width < 1 || size.height < 1) {
        TS_LOG_ERROR(QStringLiteral("*** error: invalid size: (%1 x %2). Both dimensions must be >= 1: %3")
                         .arg(size.width, 0, 'f', 2)
                         .arg(size.height, 0, 'f', 2)
                         .arg(image->description()));
        return nullptr;
    }
    if (image->bitmap().isNull()) {
        TS_LOG_ERROR(
            QStringLiteral("*** error: image must be backed by a CGImage: %1").arg(image->description()));
        return nullptr;
    }
    if (maskImage && maskImage->bitmap().isNull()) {
        TS_LOG_ERROR(QStringLiteral("*** error: maskImage must be backed by a CGImage: %1")
                         .arg(maskImage->description()));
        return nullptr;
    }

    const float scale = mainScreenScale();
    const Rect imageRect(0, 0, size.width, size.height);
    const bool hasBlur = radius > kEpsilon;
    const bool hasSaturation = std::fabs(saturationDeltaFactor - 1) > kEpsilon;

    QImage effect;
    if (hasBlur || hasSaturation) {
        effect = effectInput(*image, size, scale);
        if (effect.isNull())
            return nullptr;
        const auto matrix = TSSaturationMatrix(saturationDeltaFactor);
        TSBlurThreePasses(
            effect, hasBlur ? TSBlurBoxKernelSize(radius, scale) : 1, hasSaturation ? &matrix : nullptr);
    }

    // Without a mask, the image under the effect under the tint is one pass over the pixels, with
    // the arithmetic of drawing them in turn, when the image is its own drawing.
    if (!effect.isNull() && !maskImage && drawsAsItIs(*image, size, scale)) {
        std::optional<QRgb> tint;
        if (tintColor)
            tint = premultipliedFill(*tintColor);
        TSLayOver(effect, image->bitmap(), tint);
        return Image::create(std::move(effect), scale);
    }

    auto output = GraphicsContext::createImageContext(size, false, scale);
    if (!output)
        return nullptr;
    // Bitmaps and the mask are placed upright in a y-up space, as the effect was rendered.
    output->scaleCTM(1, -1);
    output->translateCTM(0, -size.height);
    output->drawBitmap(imageRect, image->uprightBitmap());
    // A saturation change without a blur is drawn too: dropping it would make the argument a no-op.
    if (!effect.isNull()) {
        output->save();
        if (maskImage)
            output->clipToMask(imageRect, maskImage->uprightBitmap(), platform::MaskRule::Coverage);
        output->drawBitmap(imageRect, effect);
        output->restore();
    }
    if (tintColor) {
        output->save();
        output->setFillColor(*tintColor);
        output->fillRect(imageRect);
        output->restore();
    }
    // The context is dropped here: its pixels become the image without a copy.
    return output->takeImage();
}

std::shared_ptr<Image> applyLightEffect(const std::shared_ptr<Image>& image)
{
    return applyBlurWithRadius(image, 30, Color::white(1.0f, 0.3f), 1.8f, nullptr);
}

std::shared_ptr<Image> applyExtraLightEffect(const std::shared_ptr<Image>& image)
{
    return applyBlurWithRadius(image, 20, Color::white(0.97f, 0.82f), 1.8f, nullptr);
}

std::shared_ptr<Image> applyDarkEffect(const std::shared_ptr<Image>& image)
{
    return applyBlurWithRadius(image, 20, Color::white(0.11f, 0.73f), 1.8f, nullptr);
}

std::shared_ptr<Image> applyTintEffectWithColor(const std::shared_ptr<Image>& image, const Color& color)
{
    const std::vector<float> c = color.components();
    const Color tint
        = color.space() == Color::Space::Gray ? Color::white(c[0], 0.6f) : Color::rgb(c[0], c[1], c[2], 0.6f);
    return applyBlurWithRadius(image, 10, tint, -1.0f, nullptr);
}

std::shared_ptr<Image> ts_applyBackgroundBlurEffect(const std::shared_ptr<Image>& image)
{
    return applyBlurWithRadius(image, 6, Color::white(0.4f, 0.5f), 1.5f, nullptr);
}
