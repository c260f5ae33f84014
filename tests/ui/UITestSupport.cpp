/*
 * Passes uitest's rendering helper on to testsupport, so tests need not include RenderForLooking.h
 * themselves.
 */
#include "UITestSupport.h"

#include "support/ui/RenderForLooking.h"

#include "platform/graphics/Image.h"

#include <QtCore/QDir>

namespace uitest {

void renderForLooking(platform::View& view, const QString& name, float scale)
{
    testsupport::renderForLooking(view, name, scale);
}

} // namespace uitest
