/*
 * Writes a picture to a JPEG in a cache subfolder and pairs its path with the flip in an in-memory
 * list. Both keeping methods append to that list and takeAll empties it, while discardFile touches
 * only the disk, so taking a flip leaves its file where it is.
 */
#include "magazines/TSPendingDeviceImageFlips.h"

#include "foundation/StringFormatting.h"

#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {
constexpr float kPendingFlipJPEGQuality = 0.7f;
}

QString TSPendingDeviceImageFlips::folder()
{
    return QDir(platform::Paths::caches()).filePath(QStringLiteral("PendingFlips"));
}

bool TSPendingDeviceImageFlips::keep(const std::shared_ptr<platform::Image>& image, Flip flip)
{
    TS_ASSERT_MAIN_THREAD();
    if (!image || !QDir().mkpath(folder()))
        return false;
    const QString path = QDir(folder()).filePath(uuidString() + QStringLiteral(".jpg"));
    auto destination = platform::ImageDestination::createWithFile(path, platform::ImageType::JPEG, 1);
    if (!destination)
        return false;
    platform::ImageDestination::Properties properties;
    properties.lossyCompressionQuality = kPendingFlipJPEGQuality;
    destination->addImage(image->uprightBitmap(), properties);
    // The flip joins the list only after this succeeds, so no entry points at a file that was not
    // finished.
    if (!destination->finalize()) {
        TS_LOG_WARNING(QStringLiteral("Could not keep a device picture for its flip at %1").arg(path));
        return false;
    }
    flip.path = path;
    flips_.push_back(std::move(flip));
    return true;
}

void TSPendingDeviceImageFlips::keepAgain(Flip flip)
{
    TS_ASSERT_MAIN_THREAD();
    // A flip whose file has gone is dropped without a word, as there is no picture left to send.
    if (QFileInfo::exists(flip.path))
        flips_.push_back(std::move(flip));
}

std::vector<TSPendingDeviceImageFlips::Flip> TSPendingDeviceImageFlips::takeAll()
{
    TS_ASSERT_MAIN_THREAD();
    return std::exchange(flips_, {});
}

void TSPendingDeviceImageFlips::discardFile(const QString& path)
{
    // Only a file lying directly in the pictures' folder is deleted; a path anywhere else is
    // ignored.
    if (!path.isEmpty() && QFileInfo(path).absolutePath() == QFileInfo(folder()).absoluteFilePath())
        QFile::remove(path);
}
