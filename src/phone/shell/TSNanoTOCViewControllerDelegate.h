#pragma once

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class TSNanoTOCViewController;
class TSSection;

namespace platform {
class View;
}

// What the phone's table of contents tells its owner (the phone root) and asks of it; the owner
// answers each, and a question whose answer is empty leaves the decision to the contents' own rules.
class TSNanoTOCViewControllerDelegate {
public:
    virtual ~TSNanoTOCViewControllerDelegate() = default;

    virtual void tocViewControllerDidSelectSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&)
        = 0;
    virtual void tocViewControllerDidFlip(
        TSNanoTOCViewController&, std::int32_t /*fromIndex*/, std::int32_t /*toIndex*/, bool /*finished*/)
        = 0;
    virtual void tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&) = 0;
    virtual std::optional<bool> tocViewControllerCanDragSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&)
        = 0;
    virtual std::optional<bool> tocViewControllerCanRemoveSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&)
        = 0;
    virtual void tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&) = 0;
    virtual void tocViewControllerDidTapSearchView(TSNanoTOCViewController&, platform::View* /*searchView*/)
        = 0;

    // Requests the contents pass on to the root: every section reloaded, the content guide opened at
    // a path of its rows, the settings.
    virtual void tocViewControllerReloadAllSections(TSNanoTOCViewController&) = 0;
    virtual void tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList& /*path*/) = 0;
    virtual void tocViewControllerShowSettings(TSNanoTOCViewController&) = 0;
};
