#pragma once

#include "platform/base/Value.h"

#include <memory>

// What the feed loader needs of the user-state sync of the user layer: the feed stream carries the
// server's view of the user (its id, experiments and state revisions), and the sync decides whether
// that means the user record must be pulled again. Until start-up installs one, nobody listens.
class TSUserSyncManaging {
public:
    virtual ~TSUserSyncManaging();

    // The "user" dictionary of the stream's user line (invalid when the line had none). Main thread.
    virtual void checkCurrentUserWithUpdateFeedUserDict(const platform::Value& user) = 0;

    // The installed sync, or null. Main thread.
    static std::shared_ptr<TSUserSyncManaging> shared();
    static void setShared(std::shared_ptr<TSUserSyncManaging> sync);
};
