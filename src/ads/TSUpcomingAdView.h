#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/Control.h"

#include <memory>

class TSAd;
namespace platform {
class Label;
}

// The internal testers' preview of the ad waiting to be placed: a small dark card naming it and
// how many content pages it waits for, kept current as the ad manager fetches; a tap sends its
// touch-up-inside action (the root opens the ad's inspector). Main thread.
class TSUpcomingAdView : public platform::Control {
public:
    TSUpcomingAdView();
    ~TSUpcomingAdView() override;
    QString className() const override { return QStringLiteral("TSUpcomingAdView"); }

    // The ad the ad manager holds for the next ad page, or null.
    std::shared_ptr<TSAd> upcomingAd() const;
    void setTouchUpInsideTarget(
        const std::shared_ptr<platform::Responder>& target, const platform::ControlAction& action);
    platform::Label* textLabel() const { return label_.get(); }
    // Reads the ad manager again.
    void update();

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> label_;
    platform::ObservationToken readyObserver_;
};
