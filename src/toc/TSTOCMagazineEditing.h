#pragma once

#include <functional>
#include <memory>

class TSSection;

// The magazine service as the profile's tile grid needs it: moving a magazine behind another on the
// server and deleting one after asking the user. The application's magazine client answers it; the
// grid cannot reach that client itself, since it sits above this folder.
class TSTOCMagazineEditing {
public:
    virtual ~TSTOCMagazineEditing() = default;
    // `anchor` null moves the magazine to the front. Exactly one of the blocks runs, on the main thread.
    virtual void moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
        const std::shared_ptr<TSSection>& anchor, std::function<void()> didFinish,
        std::function<void()> didFail)
        = 0;
    // Asks, then deletes on the server: `completion` hears true once deleted and false when that
    // failed; a cancelled question reports nothing.
    virtual void tryDeleteMagazine(
        const std::shared_ptr<TSSection>& magazine, std::function<void(bool)> completion)
        = 0;
};
