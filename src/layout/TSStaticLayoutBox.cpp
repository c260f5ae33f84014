/*
 * Turns one template entry into a box kept in page fractions, then scales it to a real page on
 * demand. The factory checks the frame before it makes anything, so it hands out no box without
 * four numeric values. Aspect ratio and size class are taken from the same scaled frame that
 * layout gets, so rounding and edge snapping count in them too.
 */
#include "layout/TSStaticLayoutBox.h"

#include "foundation/GeometryUtility.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

#include <cmath>

std::shared_ptr<TSStaticLayoutBox> TSStaticLayoutBox::boxWithDictionary(const platform::Value& dictionary)
{
    const platform::Value frame = dictionary.value(QStringLiteral("frame"));
    bool usable = frame.isArray() && frame.size() >= 4;
    // Stops at the first value that is not a number; extra values after the fourth are ignored.
    for (std::size_t i = 0; usable && i < 4; ++i)
        usable = frame.at(i).isNumber();
    if (!usable) {
        TS_LOG_WARNING(platform::format("Static layout box frame array must contain 4 values: %@",
            frame.isValid() ? frame.debugDescription() : QStringLiteral("(null)")));
        return nullptr;
    }
    auto box = std::make_shared<TSStaticLayoutBox>();
    box->unscaledBox_ = platform::Rect(static_cast<float>(frame.at(0).toDouble()),
        static_cast<float>(frame.at(1).toDouble()), static_cast<float>(frame.at(2).toDouble()),
        static_cast<float>(frame.at(3).toDouble()));
    const auto type = dictionary.value(QStringLiteral("type"));
    // A type that is missing or not a string leaves a null string, which still counts as an item
    // box.
    box->type_ = type.isString() ? type.toString() : QString();
    const auto orientation = dictionary.value(QStringLiteral("_orientation"));
    box->orientation_ = orientation.isString() ? orientation.toString() : QString();
    box->layoutAttributes_ = dictionary.value(QStringLiteral("layoutAttributes"));
    return box;
}

QString TSStaticLayoutBox::description() const
{
    return platform::Object::description()
        + platform::format(" type=%@; orientation=%@; unscaledBox=%@;",
            type_.isNull() ? QStringLiteral("(null)") : type_,
            orientation_.isNull() ? QStringLiteral("(null)") : orientation_, unscaledBox_.description());
}

bool TSStaticLayoutBox::isItemBox() const
{
    return type_ != kTSStaticLayoutBoxTypeItemSummary && type_ != kTSStaticLayoutBoxTypePageSummary;
}

platform::Rect TSStaticLayoutBox::frameWithinFrame(const platform::Rect& page, bool landscape) const
{
    const float X = page.origin.x, Y = page.origin.y, W = page.size.width, H = page.size.height;
    const platform::Rect& u = unscaledBox_;
    float x, y, w, h;
    // Swapping the axes turns stacked boxes into columns: (0, 0.5, 1, 0.5) in a 1024 by 768 page
    // becomes x 512, y 0, 512 wide and 768 high.
    if (landscape && orientation_ != QStringLiteral("landscape")) {
        x = X + W * u.origin.y;
        y = Y + H * u.origin.x;
        w = W * u.size.height;
        h = H * u.size.width;
    } else {
        x = X + W * u.origin.x;
        y = Y + H * u.origin.y;
        w = W * u.size.width;
        h = H * u.size.height;
    }
    x = std::round(x);
    y = std::round(y);
    w = std::round(w);
    h = std::round(h);
    // Position and size are rounded apart, so the far edge can miss the page's by a point: in a
    // 1000-wide page, x 333 and width 666 end at 999, and the width becomes 667.
    if (std::fabs((X + W) - (x + w)) < 2)
        w = (X + W) - x;
    if (std::fabs((Y + H) - (y + h)) < 2)
        h = (Y + H) - y;
    return { x, y, w, h };
}

float TSStaticLayoutBox::normalizedAspectRatioWithinSize(platform::Size size) const
{
    const auto frame = frameWithinFrame(platform::Rect(platform::Point(), size), false);
    return TSSizeShortToLongRatio(frame.size);
}

std::uint32_t TSStaticLayoutBox::viewSizeWithinSize(platform::Size size) const
{
    const auto frame = frameWithinFrame(platform::Rect(platform::Point(), size), false);
    const float w = frame.size.width, h = frame.size.height;
    // Both sides must exceed 250 for the top class: 768 by 512 gives 3, while 800 by 200 also
    // reaches the sum but gives 2.
    if (w + h >= 1000 && w > 250 && h > 250)
        return 3;
    if (w + h >= 750)
        return 2;
    return 1;
}
