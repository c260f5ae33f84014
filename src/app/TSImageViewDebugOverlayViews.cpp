/*
 * Supplies the debug overlays for image views by registering one shared object behind the
 * TSImageViewDebugOverlays interface. Callers get plain platform views from the two make methods
 * and hand them back to the matching set method, which casts to the concrete type before filling
 * it in. A view of another kind is left untouched.
 */
#include "TSImageViewDebugOverlayViews.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "settings/TSDebugFeatureView.h"

void TSImageViewDebugOverlayViews::install()
{
    TSImageViewDebugOverlays::setShared(std::make_shared<TSImageViewDebugOverlayViews>());
}

std::shared_ptr<platform::View> TSImageViewDebugOverlayViews::makeFailureLabel()
{
    auto label = std::make_shared<TSLabel>();
    label->setTextAlignment(TSTextAlignment::Center);
    return label;
}

void TSImageViewDebugOverlayViews::setFailure(
    platform::View& view, const platform::URL& url, const QString& description)
{
    auto* label = dynamic_cast<TSLabel*>(&view);
    if (!label)
        return;
    const auto font = defaultFontOfSize(12, 0);
    const QString address = url.absoluteString();
    // The address is laid out first so that its link range can start at 0 and run its full length;
    // an address of 30 characters gets the range 0, 30. The description is appended afterwards on
    // its own line, outside the link, and an empty one adds no line break.
    auto text = TSAttributedText::attributedStringWithText(address, font, TSColorPalette::tessaryLinkColor());
    text->addURLsForRanges({ { { 0, int(address.size()) }, address } }, TSColorPalette::tessaryLinkColor());
    if (!description.isEmpty())
        text->appendString(QStringLiteral("\n") + description, font, TSColorPalette::secondaryTextColor());
    label->setAttributedString(text);
}

std::shared_ptr<platform::View> TSImageViewDebugOverlayViews::makeFeatureView(const platform::Rect& frame)
{
    return std::make_shared<TSDebugFeatureView>(frame);
}

void TSImageViewDebugOverlayViews::setFeatures(
    platform::View& view, const platform::Path& outline, const std::vector<platform::Rect>& textRects)
{
    auto* feature = dynamic_cast<TSDebugFeatureView*>(&view);
    if (!feature)
        return;
    feature->setBezierPath(outline);
    feature->setRectValues(textRects);
    // Asks for a redraw once both the outline and the rectangles are in place.
    feature->setNeedsDisplay();
}
