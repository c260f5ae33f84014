#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/graphics/ImageSource.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Encodes images as JPEG (with a lossy quality), PNG, WebP or GIF (animated, with per-frame delays
// and a loop count, written through giflib) into bytes or a file. Images are added, then
// `finalize` encodes them all; a destination is used once.
class ImageDestination {
public:
    // Made only by the factories below.
    explicit ImageDestination(ConstructionKey<ImageDestination>) { }
    // Null for a type we cannot write or a count below 1.
    static std::unique_ptr<ImageDestination> createWithFile(
        const QString& path, const QString& type, int count);
    // `output` must outlive the destination; finalize replaces its contents.
    static std::unique_ptr<ImageDestination> createWithData(
        QByteArray* output, const QString& type, int count);

    struct Properties {
        // 0 (smallest) to 1 (best) for lossy types.
        std::optional<float> lossyCompressionQuality;
        // GIF: the repeat count written into the application extension (0 = forever); without
        // it the GIF plays once.
        std::optional<std::uint32_t> gifLoopCount;
        // GIF frames: the delay in seconds, stored in hundredths.
        std::optional<double> gifDelayTime;
    };

    void setProperties(const Properties& properties);
    // Ignored beyond the count given at creation.
    void addImage(const QImage& image, const Properties& properties = {});
    // Encodes and writes; false when no image was added or encoding or writing failed. The file
    // is written atomically.
    bool finalize();

private:
    bool encodeGIF(QByteArray* out) const;

    QString path_;
    QByteArray* output_ = nullptr;
    QString type_;
    int count_ = 0;
    Properties properties_;
    std::vector<std::pair<QImage, Properties>> frames_;
    bool finalized_ = false;
};

} // namespace platform
