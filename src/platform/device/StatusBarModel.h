#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {

// Posted (sender: the model) when the bar's height or its activity indicator changes.
inline const QString kStatusBarModelDidChangeNotification
    = QStringLiteral("StatusBarModelDidChangeNotification");

// The device's status bar as far as the device decides it: how tall the bar is on this device (20
// points; 0 where the desktop shows none, which a device profile or test may choose) and the
// network activity indicator, which several loaders may want on at once (a nested count: it shows
// while more have asked for it than have let it go). Whether the program hides the bar, its style
// and its orientation belong to the application. Main thread.
class StatusBarModel {
public:
    static constexpr float kDefaultHeight = 20;

    static StatusBarModel& shared();
    static void resetForTesting();

    float height() const { return height_; }
    void setHeight(float height);

    bool isNetworkActivityIndicatorVisible() const { return activityCount_ > 0; }
    void beginNetworkActivity();
    // More ends than begins are ignored.
    void endNetworkActivity();

private:
    void changed();

    float height_ = kDefaultHeight;
    int activityCount_ = 0;
};

} // namespace platform
