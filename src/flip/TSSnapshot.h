#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

// One page snapshot: the image, when it was taken (0 when read back from disk), and the scroll
// offset of the view at that time (meaningful for scroll views only).
class TSSnapshot : public platform::Object {
public:
    double time() const { return time_; }
    void setTime(double time) { time_ = time; }
    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Image> image) { image_ = std::move(image); }
    platform::Point contentOffset() const { return contentOffset_; }
    void setContentOffset(platform::Point offset) { contentOffset_ = offset; }

    QString className() const override { return QStringLiteral("TSSnapshot"); }
    QString description() const override
    {
        return QString::asprintf("[TSSnapshot time: %f, contentOffset %f, %f]", time_,
            double(contentOffset_.x), double(contentOffset_.y));
    }

private:
    double time_ = 0;
    std::shared_ptr<platform::Image> image_;
    platform::Point contentOffset_;
};
