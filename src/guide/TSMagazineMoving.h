#pragma once

#include <functional>
#include <memory>

class TSSection;

// The magazine service as the magazines picker needs it: moving one of the person's magazines
// behind another on the server. The magazine client answers it; the picker cannot reach that
// client itself, since it sits above this folder. The picker makes one for itself through the
// installed maker.
class TSMagazineMoving {
public:
    using Maker = std::function<std::shared_ptr<TSMagazineMoving>()>;

    virtual ~TSMagazineMoving();
    // `after` null moves the magazine to the front. `completion` runs once, on the main thread, with
    // whether the server took the move.
    virtual void moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
        const std::shared_ptr<TSSection>& after, std::function<void(bool moved)> completion)
        = 0;

    // A new mover from the installed maker; null while none is installed.
    static std::shared_ptr<TSMagazineMoving> make();
    static void setMaker(Maker maker);
};
