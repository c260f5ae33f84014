#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

class TSNanoRootStackRootsHost;
class TSNanoTimelineViewController;
class TSNanoViewController;

// What stands at the bottom of the phone's stack, by the interface set: the first launch while it is
// not over, else the contents (interface 0), the cover stories' timeline with the contents in the
// drawer (1) or the tab bar with the cover stories above it (2); and the bottom made again when the
// interface or the user changes. Made with create(); the root owns it. Main thread.
class TSNanoRootStackRoots : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootStackRoots>;
    using Controller = std::shared_ptr<TSNanoViewController>;
    using TimelinePtr = std::shared_ptr<TSNanoTimelineViewController>;

    static std::shared_ptr<TSNanoRootStackRoots> create(TSNanoRootStackRootsHost& host);
    TSNanoRootStackRoots(Key, TSNanoRootStackRootsHost& host);
    ~TSNanoRootStackRoots() override;
    QString className() const override { return QStringLiteral("TSNanoRootStackRoots"); }

    // The bottom of the stack for the interface set.
    Controller stackRoot();
    // The bottom of the stack made again for the interface now set; the stack goes back to it.
    void rebuildStackRootForInterfaceType(bool animated);
    bool isCoverStoriesTimeline(const Controller& controller) const;
    // A new timeline of the cover stories (made as at launch: its feed is not uncached), or null.
    TimelinePtr coverStoriesTimelineViewController();
    void pushCoverStoriesTimelineAboveTabBar();
    // After the common root's own answer to a changed setting.
    void settingDidChange(const QString& settingName);

private:
    TSNanoRootStackRootsHost& host_;
};
