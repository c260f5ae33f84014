#include "DemoImageStore.h"

#include "DemoPictureDrawing.h"

#include <QtCore/QBuffer>
#include <QtCore/QDirIterator>
#include <QtGui/QImage>

DemoImageStore::DemoImageStore(const DemoContent& content, QStringList photoFolders)
    : content_(content)
{
    for (const QString& folder : photoFolders) {
        QDirIterator it(folder,
            { QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            photos_ << it.next();
    }
    photos_.sort();
}

std::optional<QByteArray> DemoImageStore::jpeg(const QString& key, int width, int height)
{
    const auto picture = content_.picture(key);
    if (!picture)
        return std::nullopt;
    const QString cacheKey = QStringLiteral("%1/%2x%3").arg(key).arg(width).arg(height);
    {
        std::lock_guard lock(mutex_);
        const auto it = cache_.constFind(cacheKey);
        if (it != cache_.constEnd())
            return *it;
    }
    const QByteArray bytes = make(*picture, width, height);
    std::lock_guard lock(mutex_);
    if (cache_.size() >= kMaxCached)
        cache_.clear();
    cache_.insert(cacheKey, bytes);
    return bytes;
}

QByteArray DemoImageStore::make(const DemoPicture& picture, int width, int height) const
{
    QImage image;
    if (picture.photo && !photos_.isEmpty()) {
        const QImage photo(photos_.at(picture.seed % photos_.size()));
        if (!photo.isNull()) {
            // Fill the size asked for and crop the overflow evenly, the way a page crops a picture.
            const QImage scaled
                = photo.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            image = scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2, width, height);
        }
    }
    if (image.isNull())
        image = DemoPictureDrawing::draw(picture, width, height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 85);
    return bytes;
}
