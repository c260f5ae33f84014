#pragma once

#include <functional>
#include <memory>

namespace platform {
class EventResponder;
}
class TSSection;

// The magazine service as the profile's tile grid needs it: moving a magazine behind another on the
// server and deleting one after asking the user. The application's magazine client answers it; the
// grid cannot reach that client itself, since it sits above this folder. A grid makes one for itself
// through the installed maker, naming the screen from which the question before a deletion is asked.
class TSTOCMagazineEditing {
public:
    using Maker
        = std::function<std::shared_ptr<TSTOCMagazineEditing>(std::weak_ptr<platform::EventResponder> asker)>;

    virtual ~TSTOCMagazineEditing();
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

    // A new editor from the installed maker; null while none is installed.
    static std::shared_ptr<TSTOCMagazineEditing> make(std::weak_ptr<platform::EventResponder> asker);
    static void setMaker(Maker maker);
};
