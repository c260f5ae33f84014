/*
 * Writes one picture to a path if nothing is there yet, preferring ready-made bytes over encoding
 * the image, and logs a failed write instead of returning it.
 */
#include "images/TSImageSaveDataOperation.h"

#include "foundation/FileManagerUtility.h"
#include "foundation/ImageUtility.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"

#include <QtCore/QFileInfo>

TSImageSaveDataOperation::TSImageSaveDataOperation()
{
    setQueuePriority(QueuePriority::Normal);
}

QString TSImageSaveDataOperation::description() const
{
    return platform::Operation::description() + QStringLiteral(" path = %1;").arg(path_);
}

void TSImageSaveDataOperation::main()
{
    if (path_.isEmpty() || QFileInfo::exists(path_))
        return;
    platform::ErrorPtr folderError;
    // The folders come first, as both ways of writing need them; a cancel noticed afterwards
    // leaves them behind without a picture file.
    const bool folderExists = ts_createIntermediateDirectoriesForPath(path_, &folderError);
    if (isCancelled())
        return;
    QString failure;
    bool written = false;
    if (folderExists) {
        if (!imageData_.isEmpty()) {
            written = platform::writeFileAtomically(path_, imageData_, &failure);
        } else if (image_) {
            platform::ErrorPtr error;
            written = saveToPath(image_, path_, imageType_, compressionQuality_, true, &error);
            if (!written && error)
                failure = error->description();
        } else {
            // With neither bytes nor an image there is nothing to write, so this leaves before the
            // warning below.
            return;
        }
    } else if (folderError) {
        failure = folderError->description();
    }
    if (!written)
        TS_LOG_WARNING(QStringLiteral("Couldn't save image to path %1\nError = %2").arg(path_, failure));
}
