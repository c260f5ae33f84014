#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSProfileViewControllerDelegate;
namespace platform {
class Object;
}

// What the phone root's content guide (TSNanoRootContentGuide) needs of the root: the contents
// drawer that the simple interface shows in its place, what a pick in the guide opens and how the
// person got there, the quick search of its search box, and the unread counts it shows. The root
// implements it once and owns the guide's presenter, which keeps the host by reference. Main thread.
class TSNanoRootContentGuideHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootContentGuideHost() = default;

    virtual void showTOCDrawer() = 0;
    // The activity list onto the stack, unless one is on top.
    virtual void pushNotificationsViewController() = 0;
    virtual void hideTOCDrawerAnimated(bool animated, std::function<void(bool)> completion) = 0;
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) = 0;
    virtual void tryFetchUnreadCounts() = 0;
    // A service's sign-in screen for the guide to push, reporting to the root's account handling;
    // null where the service signs in another way. It counts as coming from `usageOrigin` (null:
    // the root's own) and says `facebookStatusText` on a return from Facebook without an answer.
    virtual std::shared_ptr<platform::ViewController> serviceSignInViewControllerToPush(
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
        = 0;
    // What the profile screens of the phone's stack report to: the guide's profile row opens one.
    virtual std::shared_ptr<TSProfileViewControllerDelegate> profileViewControllerDelegate() = 0;
};
