#pragma once

#include "DemoContent.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <mutex>
#include <optional>

// The pictures of the content at any size asked for, as JPEG: a photograph of the machine's
// wallpaper folders when the picture asks for one and any was found, else a drawing (a gradient,
// shapes and the picture's title). Made on request and kept in memory, a bounded number at a time;
// any thread.
class DemoImageStore {
public:
    DemoImageStore(const DemoContent& content, QStringList photoFolders);

    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxCached = 600;
    // Decoded photographs kept for the next size asked of them (about 12 MB each).
    static constexpr int kMaxSources = 16;

    // The JPEG of a picture at width x height, or none for an unknown key. Sizes are checked by the
    // caller (1 to kMaxSide).
    std::optional<QByteArray> jpeg(const QString& key, int width, int height);
    // The photographs found, for the log.
    qsizetype photoCount() const { return photos_.size(); }

private:
    QByteArray make(const DemoPicture& picture, int width, int height) const;
    QImage source(const QString& path) const;

    const DemoContent& content_;
    QStringList photos_;
    std::mutex mutex_;
    QHash<QString, QByteArray> cache_;
    mutable std::mutex sourceMutex_;
    mutable QHash<QString, QImage> sources_;
};
