#pragma once

#include "platform/base/Object.h"
#include "platform/base/Operation.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageSource.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

// Writes a picture (ready-made bytes, else an image encoded as imageType at compressionQuality) to a
// file, atomically, creating the missing folders. An existing file is never overwritten; a cancelled
// operation writes nothing. It reports nothing: the caller watches its completion and reads a missing
// file as no picture.
class TSImageSaveDataOperation : public platform::Operation {
public:
    TSImageSaveDataOperation();

    QString className() const override { return QStringLiteral("TSImageSaveDataOperation"); }
    QString description() const override;

    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    const QByteArray& imageData() const { return imageData_; }
    void setImageData(const QByteArray& data) { imageData_ = data; }
    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Image> image) { image_ = std::move(image); }
    const QString& imageType() const { return imageType_; }
    void setImageType(const QString& type) { imageType_ = type; }
    float compressionQuality() const { return compressionQuality_; }
    void setCompressionQuality(float quality) { compressionQuality_ = quality; }
    const std::shared_ptr<platform::Object>& context() const { return context_; }
    void setContext(std::shared_ptr<platform::Object> context) { context_ = std::move(context); }

    void main() override;

private:
    QString path_;
    QByteArray imageData_;
    std::shared_ptr<platform::Image> image_;
    QString imageType_ = platform::ImageType::JPEG;
    float compressionQuality_ = 1.0f;
    std::shared_ptr<platform::Object> context_;
};
