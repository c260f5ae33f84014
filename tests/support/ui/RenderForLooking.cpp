#include "RenderForLooking.h"

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <QtCore/QDir>

namespace testsupport {

void renderForLooking(platform::View& view, const QString& name, float scale)
{
    const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    if (auto image = view.snapshotImage(scale, true))
        image->uprightBitmap().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}

} // namespace testsupport
