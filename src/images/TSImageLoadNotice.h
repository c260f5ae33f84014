#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>

// What the image cache's load and failure notifications carry, as their sender: the remote image's
// identifier (which every image view compares with its own), and the picture, or the failing URL and
// error.
class TSImageLoadNotice : public platform::Object {
public:
    TSImageLoadNotice(QString uniqueIdentifier, std::shared_ptr<platform::Object> image,
        platform::URL url = {}, platform::ErrorPtr error = nullptr)
        : uniqueIdentifier_(std::move(uniqueIdentifier))
        , image_(std::move(image))
        , url_(std::move(url))
        , error_(std::move(error))
    {
    }
    QString className() const override { return QStringLiteral("TSImageLoadNotice"); }

    const QString& uniqueIdentifier() const { return uniqueIdentifier_; }
    const std::shared_ptr<platform::Object>& image() const { return image_; }
    const platform::URL& url() const { return url_; }
    const platform::ErrorPtr& error() const { return error_; }

private:
    QString uniqueIdentifier_;
    std::shared_ptr<platform::Object> image_;
    platform::URL url_;
    platform::ErrorPtr error_;
};
