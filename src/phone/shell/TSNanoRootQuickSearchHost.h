#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSNanoSearchViewController;
class TSNotificationListViewController;

// What the phone root's quick search (TSNanoRootQuickSearch) needs of the root: the drawer it closes
// before growing, the search drawer it may live in, what a picked section opens, and the steps around it (the
// way to the top of the stack, the hint after a follow). The root implements it once and owns the quick
// search, which keeps the host by reference. Main thread.
class TSNanoRootQuickSearchHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootQuickSearchHost() = default;

    virtual void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
    // The search drawer, where the quick search lives in the simple interface when the testers'
    // setting puts it there.
    virtual void showSearchDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
    virtual void hideSearchDrawer() = 0;
    virtual void escapeToTopNavigationView() = 0;
    // The tab interface's search tab, selected; null when the tab bar has none.
    virtual std::shared_ptr<TSNanoSearchViewController> selectSearchTab() = 0;
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual void tryShowPostFollowHint() = 0;
    // The notification list on show at the top of the stack (alone or as the selected tab), if any.
    virtual std::shared_ptr<TSNotificationListViewController> topNotificationViewController() const = 0;
};
