#pragma once

#include "app/TSRootEnvironment.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QString>

#include <memory>

class TSFeed;
class TSItemSource;
class TSSection;
class TSSectionManager;

namespace padrootcore {

// The item views a section's pages are made of, installed as the application installs them, and
// taken away again.
void installItemViews();
void uninstallItemViews();

// Forgets the current user and removes everything stored of it (its files and the settings), so that
// the next currentUser() starts as on a first launch.
void forgetStoredUser();

// What the tests of the running tablet root share: the clock moved a display frame at a time with the
// loopback server's answers let in between, the wait for a feed's load, sections by identifier, and
// the root's environment over an item source and a section manager.
// Each test starts and ends with no stored user.
class RootClockTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void run(double seconds);
    static bool loaded(const std::shared_ptr<TSFeed>& feed);
    static std::shared_ptr<TSSection> section(const QString& id);
    static TSRootEnvironment baseEnvironment(const std::shared_ptr<TSItemSource>& itemSource,
        const std::shared_ptr<TSSectionManager>& sectionManager);
};

} // namespace padrootcore
