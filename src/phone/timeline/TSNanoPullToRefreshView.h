#pragma once

#include "phone/timeline/TSNanoTimelineConstants.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace platform

// The strip above a timeline's first page: an arrow that turns over when letting go would refresh,
// a spinner while the refresh runs, and a status text beside them. Its owner decides the mode.
class TSNanoPullToRefreshView : public platform::View {
public:
    explicit TSNanoPullToRefreshView(const platform::Rect& frame = platform::Rect());
    ~TSNanoPullToRefreshView() override;

    QString className() const override { return QStringLiteral("TSNanoPullToRefreshView"); }

    TSNanoPullToRefreshMode refreshMode() const { return refreshMode_; }
    void setRefreshMode(TSNanoPullToRefreshMode mode);
    QString currentStatusString() const;
    void updateArrowDirection();

    void layoutSubviews() override;

    platform::ActivityIndicatorView* spinny() const { return spinny_.get(); }
    platform::ImageView* arrowImageView() const { return arrowImageView_.get(); }
    platform::Label* statusLabel() const { return statusLabel_.get(); }

    static constexpr double kArrowTurnDuration = 0.3;

private:
    TSNanoPullToRefreshMode refreshMode_ = TSNanoPullToRefreshMode::Pull;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::shared_ptr<platform::ImageView> arrowImageView_;
    std::shared_ptr<platform::Label> statusLabel_;
};
