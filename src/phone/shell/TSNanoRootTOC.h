#pragma once

#include "phone/shell/TSNanoTOCViewControllerDelegate.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <memory>

class TSNanoRootTOCHost;
class TSNanoTOCViewController;

// The table of contents at the bottom of the phone's stack (or the tab interface's first tab): made
// on first use with the person's sections, the cover stories first, and its delegate: a tile opens its
// section, a turn forgets the timeline kept for coming back, and its buttons open the guide, the own
// account, the quick search and the settings. Made with create(); the root owns it. Main thread.
class TSNanoRootTOC : public platform::Object, public TSNanoTOCViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootTOC>;
    using SectionPtr = std::shared_ptr<TSSection>;

    static std::shared_ptr<TSNanoRootTOC> create(TSNanoRootTOCHost& host);
    TSNanoRootTOC(Key, TSNanoRootTOCHost& host);
    ~TSNanoRootTOC() override;
    QString className() const override { return QStringLiteral("TSNanoRootTOC"); }

    // The contents, made on first use; its sections are the person's now.
    std::shared_ptr<TSNanoTOCViewController> tocViewController();
    // The contents when made (none in the tab interface until its tab bar makes them).
    const std::shared_ptr<TSNanoTOCViewController>& contentsViewController() const { return contents_; }
    // The contents are made again on their next use.
    void dropContents();

    void tocViewControllerDidSelectSection(TSNanoTOCViewController&, const SectionPtr& section) override;
    void tocViewControllerDidFlip(TSNanoTOCViewController&, std::int32_t, std::int32_t, bool) override;
    void tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&) override;
    std::optional<bool> tocViewControllerCanDragSection(
        TSNanoTOCViewController& toc, const SectionPtr&) override;
    std::optional<bool> tocViewControllerCanRemoveSection(
        TSNanoTOCViewController& toc, const SectionPtr&) override;
    void tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&) override;
    void tocViewControllerDidTapSearchView(TSNanoTOCViewController&, platform::View* searchView) override;
    void tocViewControllerReloadAllSections(TSNanoTOCViewController&) override;
    void tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList& path) override;
    void tocViewControllerShowSettings(TSNanoTOCViewController&) override;

private:
    TSNanoRootTOCHost& host_;
    std::shared_ptr<TSNanoTOCViewController> contents_;
};
