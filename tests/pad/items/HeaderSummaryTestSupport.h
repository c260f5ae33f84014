#pragma once

#include "support/ui/RenderForLooking.h"

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <QtCore/QDir>
#include <QtCore/QString>

namespace headersummarytest {

// Writes the view as a PNG under $TESSARY_UI_RENDER_DIR when it is set, so that a person can look at
// it; does nothing otherwise.
inline void renderForLooking(platform::View& view, const QString& name, float scale = 1)
{
    testsupport::renderForLooking(view, name, scale);
}

} // namespace headersummarytest
