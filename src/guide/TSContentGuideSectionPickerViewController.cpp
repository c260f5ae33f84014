/*
 * Offers the change of edition below the section rows and guards the wait for the new guide. The
 * button presents the edition list, which changes the edition in the section manager they share;
 * the resulting notification puts up the loading panel, and an update notification takes it down
 * again. A non-null progressView_ is the state that means a guide is awaited: without it, update
 * notifications are ignored. Success closes the list and tells a delegate, while failure leaves
 * the list open under an alert.
 */
#include "guide/TSContentGuideSectionPickerViewController.h"

#include "guide/TSContentGuideEditionPickerButton.h"
#include "guide/TSContentGuideEditionPickerViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"
#include "ui/TSAlertView.h"
#include "ui/TSNavigationController.h"
#include "ui/TSProgressView.h"

#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

// These names tie the controls to the handlers registered in the constructor, so both sides must
// use the same constant.
constexpr platform::ControlAction kContentGuideEditionPickerButtonTapped { "editionPickerButtonTapped:" };
constexpr platform::ControlAction kContentGuideLanguagePickerCancel { "languagePickerCancelButtonTapped:" };

// The controller features are presented from: the one on top of the window's root.
std::shared_ptr<platform::ViewController> contentGuidePresenterOf(platform::View* view)
{
    auto* window = view ? view->window() : nullptr;
    auto presenter = window ? window->rootViewController() : nullptr;
    // If the root presents A and A presents B, the result is B. A view that is null or outside a
    // window gives null.
    while (presenter && presenter->presentedViewController())
        presenter = presenter->presentedViewController();
    return presenter;
}

} // namespace

TSContentGuideSectionPickerViewController::TSContentGuideSectionPickerViewController(
    std::shared_ptr<TSSectionManager> sectionManager)
    : sectionManager_(sectionManager ? std::move(sectionManager) : TSSectionManager::defaultManager())
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // Listens to the notification and not to the edition list, so a change made elsewhere puts up
    // the panel as well. If the restored edition were not left out, the panel could come back
    // after the failure had taken it down, with no download under way to end it.
    observations_.push_back(center.addObserver(kTSContentGuideLanguageAndLocaleDidChangeNotification, {},
        [this](const platform::Notification& notification) {
            // An edition put back after a failed download brings no guide to wait for.
            if (notification.userInfo().value(QStringLiteral("from")).toString()
                != TSContentGuideEditionPickerViewController::kRestoredEditionContext)
                contentGuideEditionDidChange();
        }));
    observations_.push_back(center.addObserver(kTSSectionsJSONDidUpdateNotification, {},
        [this](const platform::Notification&) { didUpdateSectionsJSON(false); }));
    observations_.push_back(center.addObserver(kTSSectionsJSONNotModifiedNotification, {},
        [this](const platform::Notification&) { didUpdateSectionsJSON(true); }));
    observations_.push_back(center.addObserver(kTSSectionsJSONDidUpdateFailedNotification, {},
        [this](const platform::Notification&) { sectionsJSONDidFailToUpdate(); }));
    handle(
        kContentGuideEditionPickerButtonTapped, [this](platform::Control*) { editionPickerButtonTapped(); });
    handle(kContentGuideLanguagePickerCancel,
        [this](platform::Control*) { languagePickerCancelButtonTapped(); });
}

TSContentGuideSectionPickerViewController::~TSContentGuideSectionPickerViewController()
{
    // The panel lives in a full-screen overlay and not in this controller's view, so it has to be
    // taken down here if the picker goes away during a wait.
    if (progressView_)
        progressView_->stopShowingImmediately(true);
}

void TSContentGuideSectionPickerViewController::setShowEditionPickerButton(bool show)
{
    if (show == showEditionPickerButton_)
        return;
    showEditionPickerButton_ = show;
    refreshTableFooterView();
}

// Returns an empty view of height 0 when the button is off. The button is created on first use and
// then kept, so switching it off and on gives the same one back; only its frame is worked out
// again on each call.
std::shared_ptr<platform::View> TSContentGuideSectionPickerViewController::tableFooterView()
{
    // Before the view is loaded the width is 0; the flexible width set below lets the button grow
    // with its container.
    const float width = isViewLoaded() ? view()->bounds().size.width : 0;
    if (!showEditionPickerButton_)
        return platform::View::create(platform::Rect(0, 0, width, 0));
    if (!editionPickerButton_) {
        editionPickerButton_ = std::make_shared<TSContentGuideEditionPickerButton>(sectionManager_);
        editionPickerButton_->setBackgroundColor(TSColorPalette::pageColor());
        editionPickerButton_->setUseHighlightView(true);
        editionPickerButton_->setShowHighlightDelay(0);
        editionPickerButton_->setHitOutset(10);
        editionPickerButton_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        editionPickerButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kContentGuideEditionPickerButtonTapped, platform::ControlEventTouchUpInside);
    }
    editionPickerButton_->setFrame(
        platform::Rect(platform::Point(), editionPickerButton_->sizeThatFits(platform::Size(width, 0))));
    return editionPickerButton_;
}

// Does nothing when there is no controller to present from, such as before the view is loaded or
// while it is outside a window.
void TSContentGuideSectionPickerViewController::editionPickerButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    auto presenter = contentGuidePresenterOf(isViewLoaded() ? view().get() : nullptr);
    if (!presenter)
        return;
    // Shares this picker's manager, so the edition chosen in the list is the one the button names.
    auto list = std::make_shared<TSContentGuideEditionPickerViewController>(sectionManager_);
    // Passed along as the "from" of the change. It must differ from kRestoredEditionContext, or
    // the panel would not appear.
    list->setFromContextString(QStringLiteral("contentGuide"));
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
    // Cancel is sent to this picker and not to the list, because the reference needed to dismiss
    // the list is kept here.
    cancel->setTarget(sharedFrom(static_cast<platform::Responder*>(this)));
    cancel->setAction(kContentGuideLanguagePickerCancel);
    list->navigationItem()->setRightBarButtonItem(cancel);
    auto navigation = std::make_shared<TSNavigationController>();
    navigation->setViewControllers({ list }, false);
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    presentedEditionPicker_ = navigation;
    presenter->presentViewController(navigation, true);
}

void TSContentGuideSectionPickerViewController::languagePickerCancelButtonTapped()
{
    dismissEditionPicker();
}

void TSContentGuideSectionPickerViewController::dismissEditionPicker()
{
    // Taking the reference out first makes a second call harmless, for example when a guide
    // arrives after Cancel has already closed the list.
    auto picker = std::move(presentedEditionPicker_);
    if (!picker)
        return;
    // Goes through the controller that really presented the list; if there is none any more,
    // nothing is left to dismiss.
    if (auto* presenter = picker->presentingViewController())
        presenter->dismissViewController(true);
}

void TSContentGuideSectionPickerViewController::contentGuideEditionDidChange()
{
    // A second change during the wait keeps the panel already showing, so a single stopProgress()
    // is enough to remove it.
    if (progressView_)
        return;
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    progressView_->startShowingInFullscreenOverlayView();
}

void TSContentGuideSectionPickerViewController::stopProgress()
{
    // The member is null before the panel is told to stop, so the wait is already over for
    // anything that runs during that call.
    if (auto progress = std::move(progressView_))
        progress->stopShowing();
}

void TSContentGuideSectionPickerViewController::didUpdateSectionsJSON(bool notModified)
{
    // Guide updates that follow no change of edition end here, and the delegate is not told of
    // them.
    if (!progressView_)
        return;
    // The unexpected answer is reported with the selected edition; if the assertion lets the
    // program go on, it is then treated like an arrived guide, so the panel does not stay up.
    if (notModified)
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral(
                "Server sent not modified response for contentGuide.json when switching content guide "
                "editions. This should never happen. Selected edition=%@"),
            platform::JSON::write(sectionManager_->selectedContentGuideEdition())));
    // Dismissing the list or calling the delegate may release the last other reference to this
    // picker, which is still used below.
    auto self = sharedFrom(this);
    // The panel and the list are gone before the delegate is called. Only one delegate is told:
    // editionDelegate_ if it is still alive, otherwise the section picker's own delegate if it
    // implements this interface.
    stopProgress();
    dismissEditionPicker();
    // The delegate rebuilds the lists from the new guide; this picker does not.
    if (auto delegate = editionDelegate_.lock())
        delegate->contentGuideEditionDidFetchSuccessfully(*this);
    else if (auto pickerDelegate
        = std::dynamic_pointer_cast<TSContentGuideSectionPickerViewControllerDelegate>(this->delegate()))
        pickerDelegate->contentGuideEditionDidFetchSuccessfully(*this);
}

// Changes no edition itself: the edition list hears the same notification and puts the earlier one
// back.
void TSContentGuideSectionPickerViewController::sectionsJSONDidFailToUpdate()
{
    if (!progressView_)
        return;
    // Ends the wait before the alert goes up, so the loading panel does not cover the message.
    stopProgress();
    // The edition list stays up to pick again or cancel.
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_UPDATE_FAILED_TITLE")),
        TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_UPDATE_FAILED_MESSAGE")));
}
