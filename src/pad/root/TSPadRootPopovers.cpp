/*
 * Shows and closes the root popover, whose pointer lives in the host, and the sub-section popover,
 * whose pointer lives here, and turns what pickers and author-link buttons report into calls on
 * the host. One object is the delegate of both, so the callbacks compare the popover they are
 * given with the two slots to tell which one is speaking. The did-dismiss callback empties the
 * matching slot, and the next showing then makes a new popover. The sub-section popover is rebuilt
 * on each title tap, while its navigation controller is kept between taps until it is reset.
 */
#include "pad/root/TSPadRootPopovers.h"

#include "app/TSRootLinkFlow.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"
#include "notifications/TSLightboxViewController.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/Pasteboard.h"
#include "platform/layers/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "ui/TSAlertView.h"

std::shared_ptr<TSPadRootPopovers> TSPadRootPopovers::create(TSPadRootPopoversHost& host)
{
    // The object has to be held by a shared_ptr from the start, because sharedFrom(this) is what
    // hands it to popovers as their delegate.
    return std::make_shared<TSPadRootPopovers>(Key(), host);
}

TSPadRootPopovers::TSPadRootPopovers(Key, TSPadRootPopoversHost& host)
    : host_(host)
{
}

TSPadRootPopovers::~TSPadRootPopovers()
{
    // Closes just the sub-section popover, which is owned here; the root popover sits in the
    // host's slot and is left to the host.
    if (fssPopoverController_)
        fssPopoverController_->dismissForEndingOwner();
}

void TSPadRootPopovers::showPopoverForContentViewController(
    const std::shared_ptr<platform::ViewController>& content, platform::Rect rect,
    const std::shared_ptr<platform::View>& inView)
{
    TS_ASSERT_MAIN_THREAD();
    // A root popover already in the slot is reused. If it is on screen, the call swaps its content
    // in place, and rect and inView go unused because nothing is presented again.
    auto popover = host_.popoverController();
    if (!popover) {
        popover = TSPopoverController::create();
        popover->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(sharedFrom(this)));
        popover->setBubbleEdgeInsets(platform::EdgeInsets(
            kDefaultBubbleInset, kDefaultBubbleInset, kDefaultBubbleInset, kDefaultBubbleInset));
        host_.setPopoverController(popover);
    }
    popover->setContentViewController(content);
    // A sheet shown whole in the middle of the screen brings its own size.
    if (const auto* sheet = dynamic_cast<const TSPopoverContent*>(content.get());
        sheet && sheet->forceFullScreen())
        popover->setPopoverContentSize(content->contentSizeForViewInPopover());
    if (!popover->isPopoverVisible())
        popover->presentPopover(rect, inView, true);
}

void TSPadRootPopovers::showPopoverForContentViewController(
    const std::shared_ptr<platform::ViewController>& content, platform::Rect rect, platform::Size size,
    std::uint32_t permittedArrowDirections, const std::shared_ptr<platform::View>& inView,
    platform::EdgeInsets bubbleEdgeInsets, float bubbleEdgeOutset)
{
    TS_ASSERT_MAIN_THREAD();
    auto popover = host_.popoverController();
    if (!popover) {
        popover = TSPopoverController::create();
        popover->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(sharedFrom(this)));
        // Only a new popover takes insets: one on screen keeps the bubble it was shown with.
        popover->setBubbleEdgeInsets(bubbleEdgeInsets);
        host_.setPopoverController(popover);
    }
    popover->setContentViewController(content);
    // Size and outset are applied on each call, even to a popover already on screen, whereas rect,
    // arrow directions and inView count only when it is presented below.
    popover->setPopoverContentSize(size);
    popover->setBubbleEdgeOutset(bubbleEdgeOutset);
    if (!popover->isPopoverVisible())
        popover->presentPopover(rect, inView, permittedArrowDirections, true);
}

bool TSPadRootPopovers::isPopoverShown() const
{
    // Looks at the two popovers this class manages; the selected grid page's own popover is not
    // part of the answer.
    const auto popover = host_.popoverController();
    return (popover && popover->isPopoverVisible())
        || (fssPopoverController_ && fssPopoverController_->isPopoverVisible());
}

void TSPadRootPopovers::dismissAllPopoversAnimated(bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // The animated flag reaches the root popover alone; the sub-section popover and the grid
    // page's are asked to close with animation whatever the caller passed.
    if (auto popover = host_.popoverController())
        popover->tryDismissPopover(animated);
    // The local copy keeps the popover alive through the call, since its did-dismiss callback can
    // empty fssPopoverController_ while tryDismissPopover is still running.
    if (auto fss = fssPopoverController_)
        fss->tryDismissPopover(true);
    host_.dismissSelectedGridPopoverAnimated(true);
}

bool TSPadRootPopovers::tsPopoverControllerShouldDismissPopover(TSPopoverController& popover)
{
    const auto root = host_.popoverController();
    // Only the root popover can be held open by the host; for the sub-section popover the first
    // test is true and the host is not asked.
    return root.get() != &popover || host_.popoverShouldDismiss(root);
}

void TSPadRootPopovers::tsPopoverControllerWillDismissPopover(TSPopoverController& popover)
{
    // Done before the dismissal completes because did-dismiss empties the host's slot, after which
    // this comparison would no longer recognise the root popover.
    if (host_.popoverController().get() == &popover)
        TSLightboxViewController::tryFinishLoggingOfEmbeddedLightbox(
            popover.contentViewController(), QStringLiteral("cancel"));
}

void TSPadRootPopovers::tsPopoverControllerDidDismissPopover(TSPopoverController& popover)
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps this object alive to the end of the callback, whatever the host calls below release.
    auto self = sharedFrom(this);
    if (host_.popoverController().get() == &popover)
        host_.setPopoverController(nullptr);
    // False because the popover has already closed: what remains is to detach the delegate and
    // finish the usage event.
    if (fssPopoverController_.get() == &popover)
        dropSubsectionPopover(false);
    if (backHistoryViewController_) {
        // Reset before the host is told, so a host that asks for the back-history picker during
        // the call gets null.
        backHistoryViewController_.reset();
        host_.backHistoryPopoverDidDismiss();
    }
    // Comes after the slots are emptied, so isPopoverShown no longer counts the popover that has
    // just closed.
    if (host_.shouldTryFlipToSectionCover())
        host_.tryFlipToSectionCover();
}

void TSPadRootPopovers::dropSubsectionPopover(bool dismiss)
{
    // Taking the pointer out empties the slot first, so a nested call finds null and returns, and
    // the usage event is not finished twice.
    auto popover = std::move(fssPopoverController_);
    if (!popover)
        return;
    // The pointer goes back into the slot so that the did-dismiss callback can match it and call
    // this method again with false, which finishes the logging. The reset afterwards leaves the
    // slot empty in either case.
    if (dismiss) {
        // Closed at once: its showing is logged as it goes, through the dismissal callback.
        fssPopoverController_ = popover;
        popover->tryDismissPopover(false);
        fssPopoverController_.reset();
        popover->setDelegate({});
        return;
    }
    popover->setDelegate({});
    host_.tryFinishLoggingSubsectionNavigationUsageEvent(fssNavigationSelections_);
}

void TSPadRootPopovers::titleButtonTapped(
    const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<platform::View>& titleButton)
{
    TS_ASSERT_MAIN_THREAD();
    // The previous showing has to end first: its usage event is finished with the selections
    // gathered so far, and the list is cleared for the new showing further down.
    dropSubsectionPopover(true);
    const auto section = feed ? feed->section() : nullptr;
    const QString serviceName = section ? section->serviceName() : QString();
    const auto list = feed ? feed->sidebarFSSSectionGroupList() : nullptr;

    // The navigation controller outlives the popover, so a drilled level can still be there at the
    // next tap. The title, service name and sign-in prompt are therefore set only when it is
    // built, and a change of section needs resetSidebarNavigationController() for them to be
    // refreshed.
    if (!sidebarNavigationController_) {
        TSPadRootPopoversHost::SubsectionPickerSettings settings;
        settings.sectionGroupList = list;
        settings.title = section ? section->displayName() : QString();
        settings.serviceName = serviceName;
        settings.showsSignInPrompt = host_.isSubscriptionService(serviceName);
        // Weak, because this object owns the navigation controller that holds the picker; a strong
        // reference kept by the picker would make a cycle.
        settings.popovers = weakFrom(this);
        auto picker = host_.makeSubsectionPicker(settings);
        if (!picker) {
            picker = std::make_shared<platform::ViewController>();
            picker->setTitle(settings.title);
        }
        auto navigation = platform::NavigationController::create(picker);
        navigation->setNavigationBarHidden(true);
        navigation->view()->layer()->setCornerRadius(kSubsectionCornerRadius);
        navigation->view()->setClipsToBounds(true);
        sidebarNavigationController_ = navigation;
    }
    // Unless the service keeps its drilled level, the picker at the bottom of the stack gets the
    // current feed's list again, also on the tap that has just built it. An empty stack is
    // skipped.
    if (!host_.preservesSubsectionsWhenNavigating(serviceName)) {
        const auto& controllers = sidebarNavigationController_->viewControllers();
        if (!controllers.empty())
            host_.setSubsectionPickerSectionGroupList(controllers.front(), list);
    }

    auto popover = TSPopoverController::create(sidebarNavigationController_);
    popover->setBubbleEdgeInsets(platform::EdgeInsets());
    popover->setPopoverContentSize(kSubsectionPopoverSize);
    popover->setBubbleTriangleColor(TSColorPalette::pageColor());
    popover->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(sharedFrom(this)));
    fssPopoverController_ = popover;
    if (titleButton)
        popover->presentPopover(titleButton->bounds(), titleButton, 1 /* up */, true);

    host_.tryFetchUnreadCounts();
    // Each event starts with no selections. Drilling into A and then B leaves the list as A, B,
    // and that is what the host receives when the popover closes.
    fssNavigationSelections_.clear();
    host_.beginSubsectionNavigationUsageEvent(list);
}

// A navigation stack that is still kept enables the button even without a selected feed. Otherwise
// the feed needs a non-empty sub-section list or a subscription service, whose picker can offer
// sign-in when there are no sub-sections to show.
bool TSPadRootPopovers::gridViewShouldEnableGridTitleButton() const
{
    if (sidebarNavigationController_ && !sidebarNavigationController_->viewControllers().empty())
        return true;
    const auto feed = host_.selectedFeed();
    if (!feed)
        return false;
    if (const auto list = feed->sidebarFSSSectionGroupList(); list && !list->sections().empty())
        return true;
    const auto section = feed->section();
    return section && host_.isSubscriptionService(section->serviceName());
}

void TSPadRootPopovers::sectionPickerDidPickSection(
    const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    TS_ASSERT_MAIN_THREAD();
    // A picker set here means the pick came from the back history. Test it before dismissing,
    // because the did-dismiss callback resets it.
    if (backHistoryViewController_) {
        if (auto popover = host_.popoverController())
            popover->tryDismissPopover(true);
        const auto tocEntry = host_.tocHistorySection();
        // The contents entry is matched by pointer or by isEqual and leads back to the contents
        // page; another section, or null, goes to popToBackButtonSection.
        if (section && tocEntry && (section == tocEntry || section->isEqual(*tocEntry)))
            host_.showLastSelectedTOCViewAnimated(true);
        else
            host_.popToBackButtonSection(section);
        return;
    }
    host_.didPickSection(section, searchQuery);
}

void TSPadRootPopovers::sectionPickerDidTryPickingDisabledSection(const std::shared_ptr<TSSection>& section)
{
    if (section)
        host_.tryShowFSSLimitedAccessAlertViewForServiceName(section->serviceName());
}

void TSPadRootPopovers::sectionPickerDidDrillIntoSection(const std::shared_ptr<TSSection>& section)
{
    // Names are gathered only while a sub-section popover exists, as they describe the path taken
    // within that one showing.
    if (fssPopoverController_ && section)
        fssNavigationSelections_ << section->displayName();
}

void TSPadRootPopovers::sectionPickerDidReorderTOCSection(const std::shared_ptr<TSSection>& section)
{
    host_.updateTOCForReorderedSection(section);
}

void TSPadRootPopovers::sectionPickerDidMarkAllAsReadForSection(const std::shared_ptr<TSSection>& section)
{
    host_.markAllItemsReadInSection(section);
}

void TSPadRootPopovers::sectionPickerDidTapSignInButtonForServiceNamed(const QString& serviceName)
{
    host_.presentAccountSetupControllerWithServiceNamed(serviceName, nullptr, kSubsectionSignInOrigin);
}

void TSPadRootPopovers::sectionPickerDidTapURL(const platform::URL& url)
{
    openInWebView(url);
}

void TSPadRootPopovers::openInWebView(const platform::URL& url)
{
    // Addresses here come from the service's data: only web pages go to the web view, never a
    // command of our own scheme or a script.
    if (TSRootLinkFlow::isWebURL(url))
        host_.displayWebViewWithURL(url);
}

void TSPadRootPopovers::showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& link,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView)
{
    TS_ASSERT_MAIN_THREAD();
    if (!link)
        return;
    // Goes through the shorter overload, so a root popover already on screen takes the author
    // content in place. This object becomes the content's delegate and receives its three button
    // actions below.
    showPopoverForContentViewController(
        TSSectionLinkPopoverContentViewController::create(link->authoredItem(),
            std::static_pointer_cast<TSSectionLinkPopoverContentViewControllerDelegate>(sharedFrom(this))),
        rect, inView);
}

void TSPadRootPopovers::showProfileForAuthoredItem(const std::shared_ptr<TSItem>& item)
{
    // An item without an author address opens nothing, but the popover is still asked to close.
    if (item && !item->authorURLString().isEmpty())
        openInWebView(platform::URL(item->authorURLString()));
    if (auto popover = host_.popoverController())
        popover->tryDismissPopover(true);
}

void TSPadRootPopovers::viewSectionForAuthoredItem(const std::shared_ptr<TSItem>& item)
{
    host_.showSectionForAuthorOfItem(item);
    if (auto popover = host_.popoverController())
        popover->tryDismissPopover(true);
}

void TSPadRootPopovers::followUserForAuthoredItem(const std::shared_ptr<TSItem>& item)
{
    host_.followAuthorOfItem(item);
    if (auto popover = host_.popoverController())
        popover->tryDismissPopover(true);
}

std::shared_ptr<TSActionSheet> TSPadRootPopovers::showPopoverForURL(
    const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& inView)
{
    TS_ASSERT_MAIN_THREAD();
    auto sheet = TSActionSheet::create(url.absoluteString());
    // The sheet is returned to the caller and may outlive this object, so the action holds it
    // weakly and does nothing once it is gone. The address is captured by value for the same
    // reason.
    sheet->addButtonWithTitle(
        TSLocalizedStringForKey(QStringLiteral("OPEN_BUTTON")), [weak = weakFrom(this), url] {
            if (auto self = weak.lock())
                self->host_.displayWebViewWithURL(url);
        });
    sheet->addButtonWithTitle(TSLocalizedStringForKey(QStringLiteral("COPY_BUTTON")), [url] {
        if (auto pasteboard = platform::Pasteboard::shared())
            pasteboard->setString(url.absoluteString());
    });
    sheet->showFromRect(rect, inView.get(), true);
    return sheet;
}
