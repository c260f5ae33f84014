#pragma once

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

inline const QString kTSHelpshiftNotificationCountNotification
    = QStringLiteral("HelpshiftNotificationCountNotification");
inline const QString kTSHelpshiftNotificationCountKey = QStringLiteral("HelpshiftNotificationCountKey");

// The relay of the support desk's count of unread replies: it keeps the last count it announced and
// posts "HelpshiftNotificationCountNotification" whenever the count changes, so every badge can
// follow; it also answers the count the desk already knows to whoever draws a badge. Main thread;
// the desk's answers hop to the main thread first.
class TSHelpshiftProxy : public platform::Object {
public:
    TSHelpshiftProxy();
    ~TSHelpshiftProxy() override;
    QString className() const override { return QStringLiteral("TSHelpshiftProxy"); }

    static std::shared_ptr<TSHelpshiftProxy> sharedInstance();
    static void resetSharedInstanceForTesting();

    std::int32_t ourNotificationCount() const { return ourNotificationCount_; }
    // The count the desk knows now, without asking its service; announced when it changed.
    std::int32_t notificationCount();
    void tryUpdateNotificationCount(std::int32_t count);
    void handleReturnFromBackground();

private:
    void attach();

    std::int32_t ourNotificationCount_ = 0;
    platform::ObservationToken foregroundToken_;
};
