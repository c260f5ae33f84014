/*
 * Encodes a picture and writes it to the album folder under the first free number. saveImage()
 * takes the bitmap on the calling thread, and a global queue task does the encoding, the naming
 * and the writing. The result, an error or null for success, reaches the completion through the
 * main queue. One mutex, shared by every album object in the process, covers the choice of name
 * and the write.
 */
#include "platform/device/LocalPhotoAlbum.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <mutex>

namespace platform {

namespace {

// Two saves at once must not pick the same name: names are chosen and written under one lock.
std::mutex& saveMutex()
{
    // Belongs to the process and not to an album, since two albums may use the same folder.
    static std::mutex mutex;
    return mutex;
}

ErrorPtr writeError(const QString& why)
{
    return Error::create(NSCocoaErrorDomain, NSFileWriteUnknownError, why);
}

} // namespace

LocalPhotoAlbum::LocalPhotoAlbum(QString folder)
    : folder_(folder.isEmpty() ? defaultFolder() : std::move(folder))
{
}

QString LocalPhotoAlbum::defaultFolder()
{
    const QByteArray home = qgetenv("TESSARY_HOME");
    if (!home.isEmpty())
        return QString::fromLocal8Bit(home) + QStringLiteral("/Pictures");
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath() + QStringLiteral("/Pictures");
    return pictures + QStringLiteral("/Tessary");
}

void LocalPhotoAlbum::saveImage(std::shared_ptr<Image> image, Completion completion)
{
    auto finish = [completion = std::move(completion)](ErrorPtr error) {
        DispatchQueue::main()->async([completion, error] {
            if (completion)
                completion(error);
        });
    };
    if (!image || image->bitmap().isNull()) {
        finish(writeError(QStringLiteral("There is no picture to save.")));
        return;
    }
    // The task below gets its own QImage and folder string, so neither the album nor the image
    // object has to outlive this call.
    const QImage bitmap = image->uprightBitmap();
    const QString folder = folder_;
    DispatchQueue::global()->async([bitmap, folder, finish] {
        // Goes by the pixel format, not the pixels: a picture with an alpha channel becomes PNG
        // even when no pixel is transparent.
        const bool opaque = !bitmap.hasAlphaChannel();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // JPEG is saved at quality 92; -1 leaves PNG at Qt's default.
        if (!bitmap.save(&buffer, opaque ? "JPEG" : "PNG", opaque ? 92 : -1)) {
            finish(writeError(QStringLiteral("The picture could not be encoded.")));
            return;
        }
        // Taken after the encoding, so saves wait for each other only while naming and writing. It
        // must be held until the file exists, or another save could find the same number free.
        std::lock_guard lock(saveMutex());
        QDir().mkpath(folder);
        QString path;
        // One number per picture, whatever its kind, as a camera roll counts.
        for (int n = 1; n < 100000 && path.isEmpty(); ++n) {
            // Pads to at least four digits: 7 gives "IMG_0007." and 12345 gives "IMG_12345.".
            const QString stem = folder + QStringLiteral("/IMG_%1.").arg(n, 4, 10, QLatin1Char('0'));
            // A number is free only when neither kind uses it: with IMG_0001.png there, the next
            // JPEG becomes IMG_0002.jpg.
            if (!QFile::exists(stem + QStringLiteral("jpg")) && !QFile::exists(stem + QStringLiteral("png")))
                path = stem + (opaque ? QStringLiteral("jpg") : QStringLiteral("png"));
        }
        QString why;
        // When the numbers up to 99999 are all taken the path is still empty; no write is tried,
        // the reason stays empty, and the error says the album is full.
        if (path.isEmpty() || !writeFileAtomically(path, bytes, &why)) {
            TS_LOG_ERROR(QStringLiteral("Could not save a picture to the album: %1").arg(why));
            finish(writeError(why.isEmpty() ? QStringLiteral("The album is full.") : why));
            return;
        }
        finish(nullptr);
    });
}

} // namespace platform
