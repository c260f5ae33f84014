#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSAccount;
class TSFeed;
class TSItem;
class TSPadRootPopovers;
class TSPopoverController;
class TSSection;
class TSSectionGroupList;

// What the tablet root's popovers need of the root: the root popover's slot (kept by the common
// root), the selected grid page's own popover, the section pickers they show and where those pickers
// lead. The root implements it once; TSPadRootPopovers holds it by reference for the root's life.
// Main thread.
class TSPadRootPopoversHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootPopoversHost() = default;

    // What a section picker in the sub-section popover is made with.
    struct SubsectionPickerSettings {
        std::shared_ptr<TSSectionGroupList> sectionGroupList;
        QString title;
        QString serviceName;
        bool showsSignInPrompt = false;
        // Where the picker reports.
        std::weak_ptr<TSPadRootPopovers> popovers;
    };

    // --- The root popover's slot (the common root's) --------------------------------------------------
    virtual std::shared_ptr<TSPopoverController> popoverController() const = 0;
    virtual void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) = 0;
    // Whether the root's popover may close now (unsent input in the flip sheet or the magazine form
    // asks first).
    virtual bool popoverShouldDismiss(const std::shared_ptr<TSPopoverController>& popover) = 0;

    // --- The selected grid page -----------------------------------------------------------------------
    virtual bool isSelectedGridPopoverVisible() const = 0;
    virtual void dismissSelectedGridPopoverAnimated(bool animated) = 0;
    // A flip to the section cover waits for the popovers to go.
    virtual bool shouldTryFlipToSectionCover() const = 0;
    virtual void tryFlipToSectionCover() = 0;

    // --- Sub-section popover --------------------------------------------------------------------------
    // The section picker at the root of the sub-section popover; null: a plain placeholder stands in.
    virtual std::shared_ptr<platform::ViewController> makeSubsectionPicker(
        const SubsectionPickerSettings& settings)
        = 0;
    // Gives the picker its sub-section list again (the service does not keep the drilled level).
    virtual void setSubsectionPickerSectionGroupList(const std::shared_ptr<platform::ViewController>& picker,
        const std::shared_ptr<TSSectionGroupList>& list)
        = 0;
    virtual bool isSubscriptionService(const QString& serviceName) const = 0;
    virtual bool preservesSubsectionsWhenNavigating(const QString& serviceName) const = 0;
    virtual void tryFetchUnreadCounts() = 0;
    // Begins the usage event of one showing ("fssSelected") and counts the groups shown.
    virtual void beginSubsectionNavigationUsageEvent(const std::shared_ptr<TSSectionGroupList>& list) = 0;
    virtual void tryFinishLoggingSubsectionNavigationUsageEvent(const QStringList& selections) = 0;

    // --- Where the pickers lead -----------------------------------------------------------------------
    virtual void didPickSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual std::shared_ptr<TSSection> tocHistorySection() const = 0;
    // The back history's list went away, picked from or not.
    virtual void backHistoryPopoverDidDismiss() = 0;
    virtual void showLastSelectedTOCViewAnimated(bool animated) = 0;
    virtual void popToBackButtonSection(const std::shared_ptr<TSSection>& section) = 0;
    virtual void tryShowFSSLimitedAccessAlertViewForServiceName(const QString& serviceName) = 0;
    virtual void updateTOCForReorderedSection(const std::shared_ptr<TSSection>& section) = 0;
    virtual void markAllItemsReadInSection(const std::shared_ptr<TSSection>& section) = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, const QString& fromContext)
        = 0;
    virtual void displayWebViewWithURL(const platform::URL& url) = 0;
    virtual void showSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void followAuthorOfItem(const std::shared_ptr<TSItem>& item) = 0;
};
