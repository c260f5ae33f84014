#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace platform {
class Object;
class View;
} // namespace platform

// What the phone root's table of contents (TSNanoRootTOC) needs of the root: what a tile opens and
// how the person got there, the timeline kept by the stack (forgotten when the pages turn), and what
// the contents' buttons open: the guide, the own account, the quick search, the settings, a reload of
// everything. The root implements it once and owns the contents, which keep the host by reference.
// Main thread.
class TSNanoRootTOCHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootTOCHost() = default;

    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual void forgetLastPoppedTimelineViewController() = 0;
    virtual void showContentGuideWithPreselectedSectionIdentifierPath(
        const QStringList& path, const QString& scrollToSectionIdentifier)
        = 0;
    virtual void presentTessaryAccountLoginViewWithContextString(const QString& context) = 0;
    virtual void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) = 0;
    virtual void presentQuickSearchForContents(TSNanoTOCViewController& contents, platform::View* searchView)
        = 0;
    virtual void reloadAllSections() = 0;
    virtual void showSettings() = 0;
};
