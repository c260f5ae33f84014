#pragma once

#include <QtCore/QString>

namespace platform {
class View;
}

namespace testsupport {

// Writes the view, drawn at the scale, to $TESSARY_UI_RENDER_DIR/<name>.png when that is set, so that
// a person can look at it; does nothing otherwise.
void renderForLooking(platform::View& view, const QString& name, float scale = 2);

} // namespace testsupport
