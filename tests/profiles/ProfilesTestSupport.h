#pragma once

#include "model/TSSectionLink.h"
#include "user/TSUser.h"

#include "support/LoopbackServer.h"
#include "support/ui/FrameClockTest.h"

#include <QtCore/QString>

#include <memory>

namespace profilestest {

// A person of the service as the people lists and item views show them: a profile section of the
// own service with a user name, a bio and a user identifier.
std::shared_ptr<TSSectionLink> person(const QString& userId, const QString& name);
// The JSON of that person as the service lists it.
std::string personJSON(int userId, bool followed = false);

// A signed-in person (user 7, with an own-service account) on the virtual clock, whose requests go
// to a loopback server and whose follows of people go to the service.
class ProfilesTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Pumps until no request is left, and a little more.
    bool settle(double bound = 5.0);

    testsupport::LoopbackServer server;
    std::shared_ptr<TSUser> user;
};

} // namespace profilestest
