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

// What the phone's table of contents tells its owner (the phone root) and asks of it. Every call is
// optional: the defaults do nothing, and a question without an answer leaves the decision to the
// contents' own rules.
class TSNanoTOCViewControllerDelegate {
public:
    virtual ~TSNanoTOCViewControllerDelegate() = default;

    virtual void tocViewControllerDidSelectSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    virtual void tocViewControllerDidFlip(
        TSNanoTOCViewController&, std::int32_t /*fromIndex*/, std::int32_t /*toIndex*/, bool /*finished*/)
    {
    }
    virtual void tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&) { }
    virtual std::optional<bool> tocViewControllerCanDragSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> tocViewControllerCanRemoveSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&)
    {
        return std::nullopt;
    }
    virtual void tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&) { }
    virtual void tocViewControllerDidTapSearchView(TSNanoTOCViewController&, platform::View* /*searchView*/)
    {
    }

    // Requests the contents pass on to the root: every section reloaded, the content guide opened at
    // a path of its rows, the settings.
    virtual void tocViewControllerReloadAllSections(TSNanoTOCViewController&) { }
    virtual void tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList& /*path*/) { }
    virtual void tocViewControllerShowSettings(TSNanoTOCViewController&) { }
};
