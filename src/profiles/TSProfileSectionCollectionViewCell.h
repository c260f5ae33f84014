#pragma once

#include "platform/base/Value.h"
#include "platform/ui/CollectionViewCell.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace platform {
class Label;
}
class TSImageView;
class TSMediaGradientView;
class TSRemoteImage;

// The big tile of the person's own profile in the contents grid: a picture from what the person
// flipped last, darkened at the bottom, with the person's name and the profile's figures (magazines,
// followers…) under it, one line each. Main thread.
class TSProfileSectionCollectionViewCell : public platform::CollectionViewCell {
public:
    static inline const QString kReuseIdentifier
        = QStringLiteral("TSProfileSectionCollectionViewCellIdentifier");
    static constexpr float kPadding = 12;
    static constexpr std::size_t kMaxMetricLines = 3;

    explicit TSProfileSectionCollectionViewCell(const platform::Rect& frame = platform::Rect());
    ~TSProfileSectionCollectionViewCell() override;

    // The profile feed's metrics as the service sends them: a list of texts, or of dictionaries
    // with a "value" and a "displayName" ("12" "Followers").
    const platform::Value& metrics() const { return metrics_; }
    void setMetrics(const platform::Value& metrics);
    // The lines shown for metrics: the texts, or "value displayName"; entries of any other shape,
    // and empty ones, are left out.
    static QStringList metricLinesForMetrics(const platform::Value& metrics);

    const std::shared_ptr<TSRemoteImage>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const std::shared_ptr<TSRemoteImage>& image);

    void setTitle(const QString& title);
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<platform::Label>>& metricLabels() const { return metricLabels_; }
    const std::shared_ptr<TSImageView>& backgroundImageView() const { return imageView_; }

    void layoutSubviews() override;

private:
    platform::Value metrics_;
    std::shared_ptr<TSRemoteImage> backgroundImage_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<TSMediaGradientView> gradientView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::Label>> metricLabels_;
};
