#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class CookieStorage;
class Image;
class LongPressGestureRecognizer;
class View;
} // namespace platform
class TSAccount;
class TSFeed;
class TSHistoryControllerStackFrame;
class TSItem;
class TSPadPageSequence;
class TSPadRootTOCPageView;
class TSSection;
class TSService;
class TSUsageEvent;

// What the table-of-contents flows of the tablet root (its pages, edit mode and drag-flip, the back
// history, the picking of sections and the reactions to account and section changes) need of the
// root. The root implements all of it; the flows hold it by reference for the root's life. Main
// thread only.
class TSPadRootTOCFlowHost : public virtual TSPadRootState {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using Sections = std::vector<SectionPtr>;
    virtual ~TSPadRootTOCFlowHost();

    // --- Pages -----------------------------------------------------------------------------------------
    virtual std::uint32_t selectedPageIndex() const = 0;
    // Selects a page without a flip.
    virtual void setSelectedPageIndex(std::uint32_t index) = 0;
    virtual std::shared_ptr<platform::View> coverPageView() = 0;
    // A flip of the root's own runs.
    virtual bool isFlipping() const = 0;
    virtual void showPageAtIndex(std::uint32_t index, bool animated) = 0;
    virtual void showPreviousPage() = 0;
    virtual void showNextPage() = 0;
    virtual void multiFlipToIndex(std::uint32_t index) = 0;
    virtual void beginFlipToView(
        const std::shared_ptr<platform::View>& view, std::uint32_t multiFlipCount, std::int32_t direction)
        = 0;
    // The root's own animated return flip between two pages shown as the two images.
    virtual void beginFlipFromView(const std::shared_ptr<platform::View>& fromView,
        const std::shared_ptr<platform::View>& toView, std::uint32_t multiFlipCount, std::int32_t direction,
        const std::shared_ptr<platform::Image>& topImage, const std::shared_ptr<platform::Image>& bottomImage)
        = 0;
    virtual std::shared_ptr<platform::Image> snapshotOfView(const std::shared_ptr<platform::View>& view) = 0;
    // The flip engine forgets its preloaded pages and shows the selected page again.
    virtual void forceReloadFlipViewControllerWithSelectedIndex(std::uint32_t index) = 0;
    virtual void clearAllPreloadedSnapshots() = 0;
    // The root's long press, whose minimum duration depends on edit mode; null before it is made.
    virtual std::shared_ptr<platform::LongPressGestureRecognizer> longPressRecognizer() const = 0;

    // --- Sections and feeds ----------------------------------------------------------------------------
    // Which table of contents is shown ("favorites" for the user's own).
    virtual QString tocIdentifier() const = 0;
    virtual std::shared_ptr<TSFeed> feedForSection(const SectionPtr& section) = 0;
    virtual std::shared_ptr<TSFeed> feedForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual Sections knownSections() const = 0;
    virtual void showFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void setSelectedFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    // Shows a section, restoring the place kept in frame (the back history's return).
    virtual void setSelectedFeedRestoringFrame(
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSHistoryControllerStackFrame>& frame)
        = 0;
    virtual void selectAndFlipToSection(
        const SectionPtr& section, bool shouldPushBackButtonSection, const platform::Value& fromContext)
        = 0;
    virtual void showAllItemsForSection(const SectionPtr& section) = 0;
    // The usage "from" context of the next section view.
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void setTocSections(const Sections& sections, bool reloadTOC) = 0;
    virtual void tryReloadingTOCSections() = 0;
    virtual void tryReloadingSectionsForTOCPageIndex(std::uint32_t relativePage) = 0;
    virtual void reloadAllSections() = 0;
    virtual void updateItemsFromSource() = 0;
    virtual void setShouldResetPageViews(bool reset) = 0;
    virtual void uncacheAndReloadCoverStories() = 0;
    virtual void uncacheFeedsForSections(const Sections& sections) = 0;
    virtual void setItems(const std::vector<std::shared_ptr<TSItem>>& items) = 0;
    // Where the return flip lands when it brings back an open item, and its picture.
    struct RestoredItemView {
        std::shared_ptr<platform::View> view;
        std::shared_ptr<platform::Image> image;
    };
    // Opens the item that was open in the frame's section over the selected page, at its item page,
    // without usage logging, and answers the view the return flip lands on with its picture taken
    // while the item was open (an empty answer: the selected page, pictured as it is). The item is
    // closed again; the flip's end re-opens it.
    virtual RestoredItemView prepareItemViewForRestoringFrame(
        const std::shared_ptr<TSHistoryControllerStackFrame>& frame)
        = 0;
    virtual void setIgnoreAdStateChanges(bool ignore) = 0;
    // The item view open in detail was told a section was added.
    virtual void selectedItemViewSectionWasAdded() = 0;

    // --- The user and their services -------------------------------------------------------------------
    virtual Sections userTOCSections() const = 0;
    virtual Sections userTOCSectionsWithCoverStories() const = 0;
    virtual bool userHidesCoverStories() const = 0;
    virtual void moveUserSection(const SectionPtr& section, std::uint32_t index) = 0;
    virtual QString coverStoriesFeedIdentifier() const = 0;
    // The service of a section or service identifier, or null when there is none by that name.
    virtual std::shared_ptr<TSService> serviceWithId(const QString& identifier) const = 0;
    virtual bool isLoggedIntoServiceNamed(const QString& serviceName) const = 0;
    virtual bool hasAccountWithName(const QString& serviceName) const = 0;
    virtual bool isTessaryProfileSectionForCurrentUser(const SectionPtr& section) const = 0;
    virtual bool isTessaryProfileSectionForOtherUser(const SectionPtr& section) const = 0;
    virtual bool isResolvingClientServerConflicts() const = 0;
    virtual bool isSwappingAccounts() const = 0;
    virtual std::shared_ptr<platform::CookieStorage> cookieStorage() const = 0;
    // Asks the service to forget the server token of the user's account on a service; the common
    // root handles the answer.
    virtual void sendRemoveServiceRequest(const QString& serviceName) = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(
        const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount)
        = 0;
    virtual void presentTessaryAccountLoginViewWithContextString(const QString& context) = 0;
    virtual void presentTessaryAccountSetupViewWithContextString(const QString& context) = 0;
    virtual void tryShowLoginLimitedAccessAlertViewForServiceName(const QString& serviceName) = 0;
    virtual void tryShowSectionAddedToastNotificationForAddedSection(const SectionPtr& section) = 0;
    virtual void userAddedMagazine(const SectionPtr& section) = 0;
    virtual void userRemovedMagazine(const SectionPtr& section) = 0;

    // --- Usage -----------------------------------------------------------------------------------------
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    virtual void incrementStatUsageValue(const QString& key) = 0;
    // The "from" context of a usage event: the source, the selected feed's section and the selected item.
    virtual platform::Value fromContextDictionaryWithSourceIdentifier(const QString& source) const = 0;

    // --- Panels of the root ----------------------------------------------------------------------------
    virtual bool hasContentGuideNavigationController() const = 0;
    virtual void showContentGuide() = 0;
    virtual void showContentGuideWithSelectionPath(const QStringList& path) = 0;
    virtual void hideContentGuideAnimated(bool animated) = 0;
    virtual void selectContentGuideSectionIdentifier(const QString& identifier) = 0;
    virtual void popAccountSubsectionViewControllersForAccount(const std::shared_ptr<TSAccount>& account) = 0;
    virtual bool isSearchOverlayPresented() const = 0;
    virtual void removeSearchOverlayAnimated(bool animated) = 0;
    // Quick search grows out of a page's search bar to where the page puts the focused bar.
    virtual void presentQuickSearchFromView(TSPadRootTOCPageView& page, platform::View& searchView) = 0;
    virtual void showSettings() = 0;
    // The sub-section popover of a section page: whether it exists and is visible, its dismissal, and
    // its record of the sections picked in it.
    virtual bool hasSubsectionPopover() const = 0;
    virtual bool isSubsectionPopoverVisible() const = 0;
    virtual void dismissSubsectionPopoverAnimated(bool animated) = 0;
    virtual void appendSubsectionNavigationSelection(const QString& displayName) = 0;
    virtual bool shouldPreserveFSSWhenNavigatingFromSection(
        const SectionPtr& from, const SectionPtr& to) const = 0;
    virtual void dropSidebarNavigationController() = 0;
    // The list of the back history's sections in the root popover, from the anchor view; a pick comes
    // back through TSPadRootTOCFlow::didPickBackHistorySection.
    virtual void showBackHistoryPopover(
        const Sections& sections, const std::shared_ptr<platform::View>& anchor, platform::Size size)
        = 0;
    virtual void dismissRootPopoverAnimated(bool animated) = 0;
    // A one-button sheet from a rectangle in the root's view; the button runs action.
    virtual void showActionSheetWithButton(
        const QString& title, platform::Rect rect, std::function<void()> action)
        = 0;
};
