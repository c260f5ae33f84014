/*
 * Carries the two edits a magazine grid can ask for to the code that performs them. A move goes to
 * this object's own controller, whose results are cut down to plain finished and failed callbacks.
 * A deletion becomes an action sent from the asker's place in the responder chain. The asker is
 * held weakly, so an editor does not keep its screen alive.
 */
#include "magazines/TSTOCMagazineEditor.h"

#include "magazines/TSMagazineController.h"

#include "foundation/TSRootActions.h"
#include "model/TSSection.h"

#include "foundation/Trampolines.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

TSTOCMagazineEditor::TSTOCMagazineEditor(std::weak_ptr<platform::EventResponder> asker)
    : asker_(std::move(asker))
    , magazineController_(TSMagazineController::create())
{
}

TSTOCMagazineEditor::~TSTOCMagazineEditor() = default;

void TSTOCMagazineEditor::install()
{
    TSTOCMagazineEditing::setMaker([](std::weak_ptr<platform::EventResponder> asker) {
        return std::static_pointer_cast<TSTOCMagazineEditing>(
            std::make_shared<TSTOCMagazineEditor>(std::move(asker)));
    });
}

void TSTOCMagazineEditor::moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
    const std::shared_ptr<TSSection>& anchor, std::function<void()> didFinish, std::function<void()> didFail)
{
    TS_ASSERT_MAIN_THREAD();
    // The callbacks drop the magazine and the error they receive, because the grid is told only
    // whether the move worked. Either may be empty.
    const QString started = magazineController_->moveMagazine(
        magazine, anchor,
        [didFinish](const TSMagazineControlling::MagazinePtr&) {
            if (didFinish)
                didFinish();
        },
        [didFail](const platform::ErrorPtr&) {
            if (didFail)
                didFail();
        });
    // A move that never left (no target to name) is refused as the server would refuse it.
    if (started.isNull() && didFail)
        didFail();
}

void TSTOCMagazineEditor::tryDeleteMagazine(
    const std::shared_ptr<TSSection>& magazine, std::function<void(bool)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    const auto asker = asker_.lock();
    if (!asker || !magazine)
        return;
    // The question starts where the grid is, so that the root that shows it answers.
    platform::EventResponder* from = asker.get();
    // A screen whose view is loaded asks from that view; any other asker is itself the start of
    // the chain.
    if (auto* screen = dynamic_cast<platform::ViewController*>(asker.get()); screen && screen->isViewLoaded())
        from = screen->view().get();
    // The raw pointer stays valid here because the locked asker is held until the function
    // returns.
    ts_onResponderChain(from, kTSTryDeleteMagazine, magazine, std::move(completion));
}
