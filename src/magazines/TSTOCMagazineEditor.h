#pragma once

#include "toc/TSTOCMagazineEditing.h"

#include "platform/base/Object.h"

#include <memory>

class TSMagazineController;
namespace platform {
class EventResponder;
}

// The magazine service behind the contents' grid of the person's magazines: a move goes to the
// server through a magazine client of its own (no delegate: the grid puts its order back when the
// server refuses), and a deletion asks the root up the responder chain of the grid's screen, which
// asks the person and deletes on the server. Main thread.
class TSTOCMagazineEditor : public platform::Object, public TSTOCMagazineEditing {
public:
    explicit TSTOCMagazineEditor(std::weak_ptr<platform::EventResponder> asker);
    ~TSTOCMagazineEditor() override;
    QString className() const override { return QStringLiteral("TSTOCMagazineEditor"); }

    // Installs the maker the grids make their editors with.
    static void install();

    void moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
        const std::shared_ptr<TSSection>& anchor, std::function<void()> didFinish,
        std::function<void()> didFail) override;
    void tryDeleteMagazine(
        const std::shared_ptr<TSSection>& magazine, std::function<void(bool)> completion) override;

private:
    std::weak_ptr<platform::EventResponder> asker_;
    std::shared_ptr<TSMagazineController> magazineController_;
};
