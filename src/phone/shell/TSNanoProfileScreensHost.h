#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSNanoDrawerNavigationController;
class TSSectionLink;
namespace platform {
class View;
class ViewController;
} // namespace platform

// What the phone root's profile screens (TSNanoProfileScreens) need of the root: where a person or
// section picked on them opens and how the person got there, the own-account screens their sign-in
// and sign-up buttons open, and the drawer and the tabs a profile screen may stand in. The root
// implements it once and owns the profile screens, which keep the host by reference. Main thread.
class TSNanoProfileScreensHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoProfileScreensHost() = default;

    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView)
        = 0;
    virtual void presentTessaryAccountLoginViewWithContextString(const QString& context) = 0;
    virtual void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier)
        = 0;
    // The profile grid's own controls: a new post, the search, a new magazine, the activity list.
    virtual void showComposeForNewPost() = 0;
    virtual void showSearchWithTerm(const QString& term) = 0;
    virtual void showCreateMagazineView() = 0;
    virtual void showNotificationList() = 0;
    // The contents drawer's stack, when it was made; whether the screen is one of the tab bar's tabs.
    virtual std::shared_ptr<TSNanoDrawerNavigationController> tocDrawerNavigationController() const = 0;
    virtual bool isTabOfTabBar(const platform::ViewController* screen) const = 0;
};
