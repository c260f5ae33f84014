/*
 * Finds one photograph per wallpaper folder at construction, then answers requests for a picture
 * at a given size from a cache of JPEG bytes. A miss goes through make, which crops a photograph
 * from source or falls back to a drawing. The finished bytes and the decoded photographs have
 * separate caches, each with its own mutex, while the list of photographs stays fixed after
 * construction and is read without a lock.
 */
#include "DemoImageStore.h"

#include "DemoPictureDrawing.h"

#include <QtCore/QBuffer>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include <cstdlib>

namespace {

// Wallpaper packages ship each picture at many sizes ("1920x1080.jpg", …) in one folder, beside a
// small screenshot. One file per folder keeps the pictures distinct; the one nearest this width is
// big enough for a full tablet page and quick to decode.
constexpr int kPreferredWidth = 2048;

// Gives 1920 for "1920x1080.jpg" and 0 for a name of any other form.
int widthInName(const QString& path)
{
    static const QRegularExpression size(QStringLiteral("^(\\d+)x(\\d+)$"));
    const auto match = size.match(QFileInfo(path).completeBaseName());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

DemoImageStore::DemoImageStore(const DemoContent& content, QStringList photoFolders)
    : content_(content)
{
    QMap<QString, QString> bestInFolder;
    for (const QString& folder : photoFolders) {
        QDirIterator it(folder,
            { QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).completeBaseName().startsWith(QLatin1String("screenshot")))
                continue;
            const QString parent = QFileInfo(path).path();
            const auto current = bestInFolder.constFind(parent);
            // A width of 1920 is 128 away and 2560 is 512 away, so 1920 wins. A name without a
            // size counts as 2048 away. On a tie the file met first stays.
            const auto distance = [](const QString& p) { return std::abs(widthInName(p) - kPreferredWidth); };
            if (current == bestInFolder.constEnd() || distance(path) < distance(*current))
                bestInFolder.insert(parent, path);
        }
    }
    photos_ = bestInFolder.values();
    // The seed picks a photograph by position, so a fixed order gives a picture the same
    // photograph on each start while the folders stay as they are.
    photos_.sort();
}

std::optional<QByteArray> DemoImageStore::jpeg(const QString& key, int width, int height)
{
    const auto picture = content_.picture(key);
    if (!picture)
        return std::nullopt;
    const QString cacheKey = QStringLiteral("%1/%2x%3").arg(key).arg(width).arg(height);
    {
        // The lock ends with this block, so slow drawing holds up no other request. Two threads
        // that miss the same key may both make the picture; the later insert replaces the earlier.
        std::lock_guard lock(mutex_);
        const auto it = cache_.constFind(cacheKey);
        if (it != cache_.constEnd())
            return *it;
    }
    const QByteArray bytes = make(*picture, width, height);
    std::lock_guard lock(mutex_);
    // A full cache is emptied whole, with no record of what was used last.
    if (cache_.size() >= kMaxCached)
        cache_.clear();
    cache_.insert(cacheKey, bytes);
    return bytes;
}

QByteArray DemoImageStore::make(const DemoPicture& picture, int width, int height) const
{
    QImage image;
    if (picture.photo && !photos_.isEmpty()) {
        // The remainder keeps the index in range: seed 17 with 5 photographs takes index 2.
        const QImage photo = source(photos_.at(picture.seed % photos_.size()));
        if (!photo.isNull()) {
            // Fill the size asked for and crop the overflow evenly, the way a page crops a picture.
            const QImage scaled
                = photo.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            // A 2048x1536 photograph asked for at 640x427 scales to 640x480, and the copy starts
            // 26 rows down.
            image = scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2, width, height);
        }
    }
    // Reached when the picture wants no photograph, none was found, or the file did not decode.
    if (image.isNull())
        image = DemoPictureDrawing::draw(picture, width, height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 85);
    return bytes;
}

QImage DemoImageStore::source(const QString& path) const
{
    {
        std::lock_guard lock(sourceMutex_);
        const auto it = sources_.constFind(path);
        if (it != sources_.constEnd())
            return *it;
    }
    // A file that fails to decode is kept as a null image too, so it is not read again until the
    // cache is emptied.
    const QImage image(path);
    std::lock_guard lock(sourceMutex_);
    if (sources_.size() >= kMaxSources)
        sources_.clear();
    sources_.insert(path, image);
    return image;
}
