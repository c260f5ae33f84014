#pragma once

#include "platform/device/Pasteboard.h"

namespace platform {

// A pasteboard in memory: headless runs and tests. Setting text drops the picture and the other
// way round, as one pasteboard item would; every set counts as a change.
class MemoryPasteboard final : public Pasteboard {
public:
    QString string() const override { return string_; }
    void setString(const QString& text) override;
    std::shared_ptr<Image> image() const override { return image_; }
    void setImage(std::shared_ptr<Image> image) override;
    std::int64_t changeCount() const override { return changeCount_; }

private:
    QString string_;
    std::shared_ptr<Image> image_;
    std::int64_t changeCount_ = 0;
};

} // namespace platform
