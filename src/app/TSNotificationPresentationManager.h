#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TSAppRootHooks;

namespace platform {
class View;
}

// The in-app banners and the arrival of pushes, one per process. The banners themselves come with
// the notifications screens; until then a banner is logged and counted as shown, and a push is handed
// to the delegate (the root controller), which opens what it names. Main thread.
class TSNotificationPresentationManager {
public:
    virtual ~TSNotificationPresentationManager();

    // The installed manager; a logging one is made on first use when none is installed.
    static std::shared_ptr<TSNotificationPresentationManager> sharedManager();
    static void setSharedManager(std::shared_ptr<TSNotificationPresentationManager> manager);

    // The view the banners appear in and the root that hears of pushes; neither is owned.
    virtual void setParentView(const std::shared_ptr<platform::View>& view) { parentView_ = view; }
    std::shared_ptr<platform::View> parentView() const { return parentView_.lock(); }
    virtual void setDelegate(const std::shared_ptr<TSAppRootHooks>& delegate) { delegate_ = delegate; }
    std::shared_ptr<TSAppRootHooks> delegate() const { return delegate_.lock(); }

    // A push: `wasInBackground` says it arrived while the program was not in front.
    virtual void showNotificationWithRemoteNotificationDictionary(
        const platform::Value& payload, bool wasInBackground);

    // Queues a banner; an identifier already queued or shown is ignored. Answers whether it was queued.
    virtual bool showNotificationWithText(
        const QString& text, const QString& identifier, double duration = 5.0);
    virtual void cancelNotificationWithIdentifier(const QString& identifier);
    const QStringList& queuedIdentifiers() const { return queued_; }

private:
    std::weak_ptr<platform::View> parentView_;
    std::weak_ptr<TSAppRootHooks> delegate_;
    QStringList queued_;
};
