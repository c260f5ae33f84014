#pragma once

#include <memory>

class TSProfileViewController;
namespace platform {
class View;
}

// Where the person's own profile screen gets its head: the signed-in account's header, which the
// account screens make. They install it at start; without it the screen shows the account as a plain
// profile head. Main thread.
class TSProfileHeaderViews {
public:
    virtual ~TSProfileHeaderViews() = default;
    // The header for the screen, or null to show the plain head; the screen sizes it to its width
    // with sizeThatFits.
    virtual std::shared_ptr<platform::View> ownAccountHeaderViewForProfileScreen(
        TSProfileViewController& screen)
        = 0;

    static std::shared_ptr<TSProfileHeaderViews> shared();
    static void setShared(std::shared_ptr<TSProfileHeaderViews> headers);
};
