#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "social/TSSocialScreens.h"

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSAccount;
class TSItem;
class TSPopoverController;
class TSRootFlows;

// What the phone root's social screens (TSNanoRootSocial) need of the root: what the social screens
// ask of any root (presentation, the stack, sections, the system mail), the accounts an item may be
// posted from, the sign-in a post without one asks for, how the person got to the item, and the
// flows behind the magazines' comments and the author actions. The root implements it once and owns
// the social screens, which keep the host by reference. Main thread.
class TSNanoRootSocialHost : public virtual TSNanoRootState {
public:
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;
    virtual ~TSNanoRootSocialHost() = default;

    virtual TSSocialScreens::Host socialScreensHost() = 0;
    virtual TSRootFlows& flows() = 0;
    virtual std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) const = 0;
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName) = 0;
    virtual const platform::Value& usageFromContextDictionary() const = 0;
    // The "from" of the section-viewing event of the timeline on show (null without one).
    virtual platform::Value currentSectionViewingFrom() const = 0;
    virtual bool isInStoreDemoMode() const = 0;
    virtual void showInStoreInfo() = 0;
    virtual std::shared_ptr<TSPopoverController> popoverController() const = 0;
    virtual void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    // The common root's shortening of a section item's link before it is shared (see
    // TSRootViewController::tryShortenURLOfSectionItemFirst).
    virtual bool tryShortenURLOfSectionItemFirst(
        const std::shared_ptr<TSItem>& item, std::function<void()> retry)
        = 0;
};
