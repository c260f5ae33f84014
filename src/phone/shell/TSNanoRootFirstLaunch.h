#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <memory>

class TSNanoFirstLaunchViewController;
class TSNanoRootFirstLaunchHost;
class TSNanoViewController;

// The first launch at the bottom of the phone's stack: made while the first launch is not over (a
// person who set the reader up keeps it set up even when the defaults are lost), its cover showing
// the cover stories, and its end, when the reader's own bottom of the stack takes its place. Made
// with create(); the root owns it. Main thread.
class TSNanoRootFirstLaunch : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootFirstLaunch>;

    static std::shared_ptr<TSNanoRootFirstLaunch> create(TSNanoRootFirstLaunchHost& host);
    TSNanoRootFirstLaunch(Key, TSNanoRootFirstLaunchHost& host);
    ~TSNanoRootFirstLaunch() override;
    QString className() const override { return QStringLiteral("TSNanoRootFirstLaunch"); }

    // The first-launch screen when the first launch is not over yet, else null.
    std::shared_ptr<TSNanoViewController> firstLaunchStackRoot();
    std::shared_ptr<TSNanoFirstLaunchViewController> makeFirstLaunchViewController();
    // A new own account was made from the first launch: its sections are added, then it ends.
    void didCreateTessaryAccountDuringFirstLaunch();
    // The first launch ends: the reader's own stack replaces the first-launch screen.
    void finishFirstLaunchTessaryAccountStepForNewUser(bool newUser);

private:
    TSNanoRootFirstLaunchHost& host_;
};
