#pragma once

#include <QtCore/QString>

#include <memory>

namespace platform {
class ViewController;
}
class TSFeed;
class TSItem;

// What hears how a save ended: the root's moderation flow, which tells the person.
class TSReadLaterSavingDelegate {
public:
    virtual ~TSReadLaterSavingDelegate() = default;
    virtual void readLaterControllerSaveFinished() = 0;
    virtual void readLaterControllerSaveFailed() = 0;
    virtual void readLaterControllerSaveQueued() = 0;
};

// The root's read-later controller: saves items to the user's read-later service. The outcome comes
// back to the root's moderation flow as saved, failed or queued.
class TSReadLaterSaving {
public:
    virtual ~TSReadLaterSaving();

    virtual void setDelegate(std::weak_ptr<TSReadLaterSavingDelegate> delegate) = 0;

    // A read-later service is set up and can take a save.
    virtual bool canReadLater() const = 0;
    virtual void saveItemToReadLater(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
        = 0;
    // The display name of the service saves go to; empty when none is chosen.
    virtual QString currentReadLaterServiceDisplayName() const = 0;
    virtual bool isReadingListSupported() const = 0;
    // The screen on which the user picks and signs in to a read-later service.
    virtual std::shared_ptr<platform::ViewController> newSelectServiceViewController() = 0;
};
