#pragma once

#include <cstdint>
#include <memory>

class TSProfileViewController;
namespace platform {
class View;
class ViewController;
} // namespace platform

// Where the person's own profile screen gets the grid of the person's contents: the followed
// sections and the magazines as tiles, which the contents screens make, or while a screen reader runs
// the list of those sections. They install it at start; without it the screen shows its head and
// rows alone.
//
// The grid reports to the screen through the screen's contentsGrid… calls; it holds the screen
// weakly. Main thread.
class TSProfileContentsGrids {
public:
    struct Request {
        // 0 the standard form (the screen's head laid above the tiles), 1 the simple phone form,
        // 2 the phone's tab form.
        std::int32_t interfaceType = 0;
        // The screen's head (its header and its rows), for the standard form; null otherwise.
        std::shared_ptr<platform::View> profileView;
        bool startInMagazineCategory = false;
    };

    struct Grid {
        std::shared_ptr<platform::ViewController> controller;
        // What the grid reports through, kept as long as the screen keeps the grid.
        std::shared_ptr<void> reporter;
    };

    virtual ~TSProfileContentsGrids() = default;
    // The grid for the screen; a null controller shows no grid.
    virtual Grid contentsGridForProfileScreen(TSProfileViewController& screen, const Request& request) = 0;
    // What stands in for the grid while a screen reader runs (the tiles are no place for one): the
    // list of the person's sections, the screen's head (request.profileView) and the magazines above
    // its rows, a pick or a move reported as the grid's are. A null controller shows the head and
    // rows alone.
    virtual Grid favoritesListForProfileScreen(TSProfileViewController&, const Request&) { return {}; }
    // The grid's (or the list's) head changed height (the screen reloaded it): it makes room for it
    // again.
    virtual void profileViewDidChangeSize(platform::ViewController& grid) = 0;

    static std::shared_ptr<TSProfileContentsGrids> shared();
    static void setShared(std::shared_ptr<TSProfileContentsGrids> grids);
};
