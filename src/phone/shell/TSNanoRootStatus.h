#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "platform/ui/Application.h"

#include <memory>
#include <vector>

class TSNanoRootStatusHost;
namespace platform {
class Label;
class Notification;
} // namespace platform

// The phone root's status bar, which only the tab interface's screens draw under (then it is hidden
// whenever a screen other than the tab bar is on top), and the testers' label, at the bottom of the
// screen, of the images being loaded. Made with create(); the root owns it and starts it observing.
// Main thread.
class TSNanoRootStatus : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootStatus>;
    static constexpr double kStatusBarAppearanceDuration = 0.3;

    static std::shared_ptr<TSNanoRootStatus> create(TSNanoRootStatusHost& host);
    TSNanoRootStatus(Key, TSNanoRootStatusHost& host);
    ~TSNanoRootStatus() override;
    QString className() const override { return QStringLiteral("TSNanoRootStatus"); }

    // Starts hearing the image loader's status.
    void observe();

    // --- The status bar -------------------------------------------------------------------------------
    bool canBleedIntoStatusBar() const;
    bool prefersStatusBarHidden() const;
    platform::StatusBarStyle phoneStatusBarStyle() const;
    void setNeedsStatusBarAppearanceUpdate();
    void updateStatusBarAppearanceAnimated(bool animated);

    // --- The image-loading label ----------------------------------------------------------------------
    const std::shared_ptr<platform::Label>& debugImageLoadingLabel() const { return debugImageLoadingLabel_; }
    // Once the container is there, for internal testers.
    void installDebugImageLoadingLabel();
    static QString imageLoadingStatusText(const platform::Value& loads);
    void imageLoaderStatusDidChange(const platform::Notification& notification);

private:
    TSNanoRootStatusHost& host_;
    std::shared_ptr<platform::Label> debugImageLoadingLabel_;
    std::vector<platform::ObservationToken> observations_;
};
