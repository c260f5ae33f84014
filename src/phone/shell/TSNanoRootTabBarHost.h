#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSProfileViewController;

// What the phone root's tab interface (TSNanoRootTabBar) needs of the root: its tabs' screens (the
// contents, the person's own profile), what a pick in its search and notifications tabs opens and
// how the person got there, and the likes list a notification leads to. The root implements it once
// and owns the tab interface, which keeps the host by reference. Main thread.
class TSNanoRootTabBarHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootTabBarHost() = default;

    virtual std::shared_ptr<TSNanoTOCViewController> tocViewController() = 0;
    virtual std::shared_ptr<TSProfileViewController> makeProfileViewController(
        const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual void showLikes(const std::shared_ptr<TSItem>& item) = 0;
};
