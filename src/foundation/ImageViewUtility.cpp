#include "foundation/ImageViewUtility.h"

#include "platform/base/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

#include <QtCore/QFileInfo>

namespace {

std::shared_ptr<platform::Image> namedImage(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const auto bundle = platform::Bundle::mainBundle();
    const QFileInfo info(name);
    const QString extension = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - extension.size() - 1);
    QStringList candidates;
    if (platform::Screen::mainScreen().scale() > 1.5f)
        candidates << base + QStringLiteral("@2x");
    candidates << base;
    for (const QString& candidate : candidates) {
        // The bundle refuses names that would leave it.
        const QString path = bundle->pathForResource(candidate, extension);
        if (path.isNull())
            continue;
        if (auto image = platform::Image::createWithContentsOfFile(path))
            return image;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<platform::ImageView> imageViewWithImageNamed(const QString& name)
{
    return platform::ImageView::createWithImage(namedImage(name));
}
