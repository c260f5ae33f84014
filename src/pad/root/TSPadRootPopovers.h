#pragma once

#include "pad/root/TSPadRootPopoversHost.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "profiles/TSSectionLinkPopoverContentViewController.h"
#include "ui/TSPopoverController.h"

#include <QtCore/QStringList>

#include <memory>

namespace platform {
class NavigationController;
class View;
class ViewController;
} // namespace platform
class TSActionSheet;
class TSItem;
class TSSection;
class TSSectionLink;

// The tablet root's popovers: the root popover that shows the item sheet, the back history, the
// quick pick and whatever a page asks to show; the sub-section popover that drops from a section
// page's title button with the section's sub-sections; and the small author-link and long-pressed
// address popovers. It is the delegate of both popovers and hears the section pickers they show.
// Made with create(); the root owns it. Main thread.
class TSPadRootPopovers : public platform::Object,
                          public TSPopoverControllerDelegate,
                          public TSSectionLinkPopoverContentViewControllerDelegate {
public:
    static std::shared_ptr<TSPadRootPopovers> create(TSPadRootPopoversHost& host);
    using Key = platform::ConstructionKey<TSPadRootPopovers>;
    TSPadRootPopovers(Key, TSPadRootPopoversHost& host);
    ~TSPadRootPopovers() override;
    QString className() const override { return QStringLiteral("TSPadRootPopovers"); }

    static constexpr float kDefaultBubbleInset = 15;
    static constexpr platform::Size kSubsectionPopoverSize { 420, 800 };
    static constexpr float kSubsectionCornerRadius = 4;
    inline static const QString kSubsectionSignInOrigin = QStringLiteral("usageSocialLoginOriginFSS");

    // --- The root popover -----------------------------------------------------------------------------
    // With the popover's own size and arrow choice, insets 15.
    void showPopoverForContentViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, const std::shared_ptr<platform::View>& inView);
    void showPopoverForContentViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, platform::Size size, std::uint32_t permittedArrowDirections,
        const std::shared_ptr<platform::View>& inView,
        platform::EdgeInsets bubbleEdgeInsets = platform::EdgeInsets(
            kDefaultBubbleInset, kDefaultBubbleInset, kDefaultBubbleInset, kDefaultBubbleInset),
        float bubbleEdgeOutset = 0);
    bool isPopoverShown() const;
    void dismissAllPopoversAnimated(bool animated);

    // --- The sub-section popover ----------------------------------------------------------------------
    const std::shared_ptr<TSPopoverController>& fssPopoverController() const { return fssPopoverController_; }
    const std::shared_ptr<platform::NavigationController>& sidebarNavigationController() const
    {
        return sidebarNavigationController_;
    }
    // Dropped when an account signs in and when the selected section changes (unless kept).
    void resetSidebarNavigationController() { sidebarNavigationController_.reset(); }
    const QStringList& fssNavigationSelections() const { return fssNavigationSelections_; }
    // A section picked from the sub-section popover, for its navigation event.
    void appendSubsectionNavigationSelection(const QString& displayName)
    {
        fssNavigationSelections_ << displayName;
    }
    // The grid page's title button was tapped; `feed` is the page's feed.
    void titleButtonTapped(
        const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<platform::View>& titleButton);
    bool gridViewShouldEnableGridTitleButton() const;

    // --- The back-history picker (shown by the back history in the root popover) ----------------------
    const std::shared_ptr<platform::ViewController>& backHistoryViewController() const
    {
        return backHistoryViewController_;
    }
    void setBackHistoryViewController(std::shared_ptr<platform::ViewController> picker)
    {
        backHistoryViewController_ = std::move(picker);
    }

    // --- What the section pickers report --------------------------------------------------------------
    void sectionPickerDidPickSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery);
    void sectionPickerDidTryPickingDisabledSection(const std::shared_ptr<TSSection>& section);
    void sectionPickerDidDrillIntoSection(const std::shared_ptr<TSSection>& section);
    void sectionPickerDidReorderTOCSection(const std::shared_ptr<TSSection>& section);
    void sectionPickerDidMarkAllAsReadForSection(const std::shared_ptr<TSSection>& section);
    void sectionPickerDidTapSignInButtonForServiceNamed(const QString& serviceName);
    void sectionPickerDidTapURL(const platform::URL& url);

    // --- The author-link popover, its buttons and the long-pressed address ------------------------------
    // A long-pressed link that names a person: their popover in the root popover, from the rect.
    void showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& link, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView);
    void showProfileForAuthoredItem(const std::shared_ptr<TSItem>& item) override;
    void viewSectionForAuthoredItem(const std::shared_ptr<TSItem>& item) override;
    void followUserForAuthoredItem(const std::shared_ptr<TSItem>& item) override;
    std::shared_ptr<TSActionSheet> showPopoverForURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& inView);

    // --- Popover delegate -----------------------------------------------------------------------------
    bool tsPopoverControllerShouldDismissPopover(TSPopoverController& popover) override;
    // The root's popover closing over a lightbox (the first flip's) ends the lightbox's logging.
    void tsPopoverControllerWillDismissPopover(TSPopoverController& popover) override;
    void tsPopoverControllerDidDismissPopover(TSPopoverController& popover) override;

private:
    void dropSubsectionPopover(bool dismiss);
    void openInWebView(const platform::URL& url);

    TSPadRootPopoversHost& host_;
    std::shared_ptr<TSPopoverController> fssPopoverController_;
    std::shared_ptr<platform::NavigationController> sidebarNavigationController_;
    QStringList fssNavigationSelections_;
    std::shared_ptr<platform::ViewController> backHistoryViewController_;
};
