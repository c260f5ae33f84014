#include "social/TSNanoComposeViewController.h"

#include "social/TSComposeContents.h"

#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "social/TSAccountChooserButton.h"
#include "social/TSCharacterCounter.h"
#include "social/TSComposeTextRules.h"
#include "social/TSPhotoLinkReservation.h"
#include "ui/TSAlertView.h"
#include "ui/TSPaperButton.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSComposeSource.h"
#include "user/TSService.h"
#include "user/TSSocialRequest.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kNanoComposeNavigationSend { "customNavBarSendButtonTapped:" };

} // namespace

TSNanoComposeViewController::TSNanoComposeViewController()
    : socialController_(TSSocialController::create())
{
    handle(kNanoComposeNavigationSend, [this](platform::Control*) { handleSendButtonTapped(); });
    targetsToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAccountShareTargetsDidChangeNotification, {}, [this](const platform::Notification& notification) {
            const auto current = composeView_ ? composeView_->account() : nullptr;
            if (current && notification.sender().get() == current.get())
                composeView_->setNeedsLayout();
        });
}

TSNanoComposeViewController::~TSNanoComposeViewController()
{
    targetsToken_ = platform::ObservationToken();
    cancelReservations();
    if (fetch_) {
        fetch_->setDelegate({});
        fetch_->cancelRequest();
    }
}

const std::shared_ptr<TSNanoComposeView>& TSNanoComposeViewController::composeView()
{
    if (!composeView_) {
        composeView_ = std::make_shared<TSNanoComposeView>();
        composeView_->setDelegate(std::static_pointer_cast<TSNanoComposeViewDelegate>(
            std::static_pointer_cast<TSNanoComposeViewController>(sharedFrom(this))));
        socialController_->setDelegate(std::static_pointer_cast<TSSocialControllerDelegate>(
            std::static_pointer_cast<TSNanoComposeViewController>(sharedFrom(this))));
        contentView()->addSubview(composeView_);
    }
    return composeView_;
}

void TSNanoComposeViewController::setHideCustomCloseSendAndAccountChooserButtons(bool hide)
{
    composeView()->setHideCustomHeader(hide);
    sendButtonInNavigationBar_ = hide;
    if (hide) {
        auto send = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("SEND_BUTTON")), platform::BarButtonItemStyle::Bordered);
        send->setAction(kNanoComposeNavigationSend);
        navigationItem()->setRightBarButtonItem(send);
        updateSendButtonEnabledState();
    } else {
        navigationItem()->setRightBarButtonItem(nullptr);
    }
}

QString TSNanoComposeViewController::primaryURLString()
{
    if (const auto item = socialRequestItem())
        return item->sourceURLString();
    return TSCharacterCounter::firstURLStringInText(text());
}

// --- Appearing ------------------------------------------------------------------------------------------

void TSNanoComposeViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    const auto& view = composeView();
    view->setFrame(contentView()->bounds());
    view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    view->willAppear();
    tryFetchShareTargets();
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logEventWithIdentifierLocally(QStringLiteral("Compose ViewShown"));
}

void TSNanoComposeViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    if (composeView_)
        composeView_->setFrame(contentView()->bounds());
}

// --- Sending --------------------------------------------------------------------------------------------

void TSNanoComposeViewController::setSendButtonEnabled(bool enabled)
{
    if (const auto item = navigationItem()->rightBarButtonItem()) {
        item->setEnabled(enabled);
        return;
    }
    if (composeView_ && composeView_->sendButton())
        composeView_->sendButton()->setEnabled(enabled);
}

void TSNanoComposeViewController::updateSendButtonEnabledState()
{
    setSendButtonEnabled(composeView()->shouldEnableSendButton());
}

void TSNanoComposeViewController::showProgressViewWithText(const QString& text)
{
    if (progressView_)
        return;
    progressView_ = TSProgressView::create(text);
    progressView_->startShowingInFullscreenOverlayView();
}

void TSNanoComposeViewController::hideProgressView()
{
    if (!progressView_)
        return;
    progressView_->stopShowing();
    progressView_.reset();
}

void TSNanoComposeViewController::handleSendButtonTapped()
{
    disableSendButton();
    showProgressViewWithText(TSLocString(QStringLiteral("SENDING")));
    const auto& view = composeView();
    auto carrier = std::make_shared<TSComposeContents>(
        view->text(), view->account(), primaryURLString(), view->socialRequestItem(), imageForURLStrings_);
    switch (view->socialRequestType()) {
    case TSSocialRequestTypeCompose:
        socialController_->composeMessageFromComposeView(carrier, feed_, imageForURLStrings_);
        break;
    case TSSocialRequestTypeReply:
        socialController_->postCommentFromComposeView(carrier, feed_, imageForURLStrings_);
        break;
    case TSSocialRequestTypeShareWithComment:
        socialController_->shareItemFromComposeView(carrier, feed_, imageForURLStrings_, QString());
        break;
    default:
        hideProgressView();
        updateSendButtonEnabledState();
        break;
    }
}

void TSNanoComposeViewController::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    updateSendButtonEnabledState();
    hideProgressView();
    auto self = sharedFrom(this);
    finish(true);
    if (request && !request->serviceName().isEmpty()) {
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(TSNanoComposeView::kMostRecentComposeServiceIdentifierKey,
            platform::Value(request->serviceName()));
    }
}

void TSNanoComposeViewController::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>&, const platform::ErrorPtr&)
{
    // The social controller has told the person; the text and the photos stay for another try.
    updateSendButtonEnabledState();
    hideProgressView();
}

void TSNanoComposeViewController::imageUploadFailed(
    const std::shared_ptr<TSJSONRequest>&, const platform::ErrorPtr&)
{
    updateSendButtonEnabledState();
    hideProgressView();
    // Nothing was sent: the person hears why.
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("COMPOSE_IMAGE_UPLOAD_ERR_TITLE")),
        TSLocString(QStringLiteral("COMPOSE_IMAGE_UPLOAD_ERR_MSG")));
}

void TSNanoComposeViewController::finish(bool posted)
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->composeViewControllerDidFinish(*this, posted);
}

// --- Closing --------------------------------------------------------------------------------------------

bool TSNanoComposeViewController::shouldShowDataLossAlert()
{
    const auto& view = composeView();
    const QString current = view->text();
    return !current.isEmpty() && current != view->defaultText();
}

void TSNanoComposeViewController::composeViewCloseButtonTapped(TSNanoComposeView&, TSButton&)
{
    if (shouldShowDataLossAlert())
        confirmClearMessageAndDismiss(true);
    else
        finish(false);
}

void TSNanoComposeViewController::confirmClearMessageAndDismiss(bool dismiss)
{
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("COMPOSE_CLEAR_TITLE")),
        TSLocString(QStringLiteral("COMPOSE_CLEAR_MSG")), TSLocString(QStringLiteral("CANCEL_BUTTON")),
        { TSLocString(QStringLiteral("OK_BUTTON")) });
    alert->showWithCompletionBlock([weak = weakFrom(this), dismiss](const QString&, bool cancelled) {
        const auto self = weak.lock();
        if (!self || cancelled)
            return;
        self->clearMessage();
        if (dismiss)
            self->finish(false);
    });
}

void TSNanoComposeViewController::clearMessage()
{
    composeView()->setText(QString());
    const auto attached = imageForURLStrings_;
    for (const auto& [link, image] : attached)
        removeAttachmentImage(image, true);
    cancelReservations();
}

void TSNanoComposeViewController::cancelReservations()
{
    auto pending = std::move(reservations_);
    reservations_.clear();
    for (const auto& request : pending)
        request->cancel();
    if (composeView_)
        composeView_->hideAttachmentButtonSpinny();
}

// --- The account ----------------------------------------------------------------------------------------

void TSNanoComposeViewController::composeViewAccountChooserButtonTapped(
    TSNanoComposeView& view, TSAccountChooserButton& button)
{
    accountChooser_ = std::make_shared<TSAccountChooserViewController>(platform::TableViewStyle::Grouped);
    accountChooser_->setAccounts(view.accountsToChooseFrom());
    const auto current = view.account();
    accountChooser_->setCurrentAccounts(
        current ? std::vector<AccountPtr> { current } : std::vector<AccountPtr>());
    accountChooser_->setDelegate(std::static_pointer_cast<TSAccountChooserViewControllerDelegate>(
        std::static_pointer_cast<TSNanoComposeViewController>(sharedFrom(this))));
    auto navigation = platform::NavigationController::create(accountChooser_);
    presentViewController(navigation, true);
    button.setKeepHighlighted(true);
}

void TSNanoComposeViewController::accountChooserViewControllerDidChangeCurrentAccounts(
    TSAccountChooserViewController& chooser)
{
    if (!chooser.currentAccounts().empty())
        composeView()->setAccount(chooser.currentAccounts().front());
}

void TSNanoComposeViewController::accountChooserViewControllerDidFinish(TSAccountChooserViewController&)
{
    auto self = sharedFrom(this);
    dismissViewController(true);
    if (composeView_ && composeView_->accountChooserButton())
        composeView_->accountChooserButton()->setKeepHighlighted(false);
    accountChooser_.reset();
    // The account may have changed: its targets are fetched when it has none.
    tryFetchShareTargets();
}

// --- Share targets --------------------------------------------------------------------------------------

void TSNanoComposeViewController::tryFetchShareTargets()
{
    const auto current = composeView()->account();
    const auto service = current ? std::dynamic_pointer_cast<TSService>(current->service()) : nullptr;
    if (!service || !service->supportsShareTargets() || !current->selectedShareTargets().empty())
        return;
    if (fetch_) {
        fetch_->cancelRequest();
        dropShareTargetFetch();
    }
    fetch_ = std::make_shared<TSGetMyListsRequestController>();
    fetch_->setService(service);
    fetch_->setDelegate(std::static_pointer_cast<TSGetMyListsRequestControllerDelegate>(
        std::static_pointer_cast<TSNanoComposeViewController>(sharedFrom(this))));
    fetch_->setSectionList(std::make_shared<TSSectionGroupList>());
    fetch_->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);
    composeView()->startShowingShareTargetFetchingProgress();
    fetch_->fetchUserLists();
}

void TSNanoComposeViewController::dropShareTargetFetch()
{
    if (fetch_)
        fetch_->setDelegate({});
    fetch_.reset();
    if (composeView_)
        composeView_->stopShowingShareTargetFetchingProgress();
}

void TSNanoComposeViewController::didFetchLists(
    const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::Value&)
{
    if (fetch != fetch_)
        return;
    const auto current = composeView()->account();
    if (current && current->selectedShareTargets().empty()) {
        const auto service = std::dynamic_pointer_cast<TSService>(current->service());
        const bool single = service && !service->supportsMultipleSelectedShareTargets();
        std::vector<std::shared_ptr<TSSection>> defaults;
        for (const auto& section : fetch->sectionList()->allSections())
            if (section && section->sectionInfo().value(QStringLiteral("default")).toBool()) {
                defaults.push_back(section);
                // A service that posts to one target gets only its first default.
                if (single)
                    break;
            }
        current->setSelectedShareTargets(defaults);
    }
    dropShareTargetFetch();
    updateSendButtonEnabledState();
}

void TSNanoComposeViewController::didFailWithError(
    const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::ErrorPtr& error)
{
    if (fetch != fetch_)
        return;
    TS_LOG_WARNING(QStringLiteral("Failed to fetch share targets. Error=%1")
                       .arg(error ? error->description() : QString()));
    dropShareTargetFetch();
    updateSendButtonEnabledState();
}

// --- The photo ------------------------------------------------------------------------------------------

void TSNanoComposeViewController::composeViewAttachmentButtonTapped(TSNanoComposeView&, TSButton&)
{
    if (!imageForURLStrings_.empty())
        showRemoveAttachmentConfirmationForImage(imageForURLStrings_.front().second);
    else
        showPictureSelectionActionSheet();
}

void TSNanoComposeViewController::showPictureSelectionActionSheet()
{
    // There is no camera here: the library is the one source.
    auto sheet = TSActionSheet::create(QString());
    sheet->addButtonWithTitle(TSLocString(QStringLiteral("CHOOSE_EXISTING_PHOTO")), [weak = weakFrom(this)] {
        if (const auto self = weak.lock())
            self->showImagePicker();
    });
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON"))));
    sheet->showInView(contentView().get());
}

void TSNanoComposeViewController::showImagePicker()
{
    if (!TSPhotoLibraryPickerViewController::isSourceTypeAvailable()) {
        TS_LOG_WARNING(QStringLiteral("Sorry, source type isn't available on this device."));
        return;
    }
    imagePicker_ = std::make_shared<TSPhotoLibraryPickerViewController>(
        [weak = weakFrom(this)](const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick) {
            if (const auto self = weak.lock())
                self->imagePickerDidFinish(pick);
        });
    presentViewController(platform::NavigationController::create(imagePicker_), true);
}

void TSNanoComposeViewController::imagePickerDidFinish(
    const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick)
{
    auto self = sharedFrom(this);
    if (imagePicker_) {
        dismissViewController(true);
        imagePicker_.reset();
    }
    if (!pick)
        return;
    // The crop the person made is the picture that goes.
    const ImagePtr image = pick->editedImage ? pick->editedImage : pick->originalImage;
    if (image)
        reserveURLForImage(image);
}

void TSNanoComposeViewController::reserveURLForImage(const ImagePtr& image)
{
    auto holder = std::make_shared<std::weak_ptr<TSJSONRequest>>();
    auto request = TSPhotoLinkReservation::reserve(
        [weak = weakFrom(this), image, holder](const QString& link, const platform::ErrorPtr& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (const auto done = holder->lock())
                std::erase(self->reservations_, done);
            if (error)
                self->handleReserveError();
            else
                self->handleReserveSuccess(image, link);
            self->composeView()->hideAttachmentButtonSpinny();
        });
    *holder = request;
    reservations_.push_back(request);
    composeView()->showAttachmentButtonSpinny();
}

void TSNanoComposeViewController::handleReserveSuccess(const ImagePtr& image, const QString& link)
{
    // An empty link attaches nothing.
    if (link.isEmpty() || !image)
        return;
    imageForURLStrings_.emplace_back(link, image);
    composeView()->setText(TSComposeTextRules::textByAppendingLink(composeView()->text(), link));
    composeView()->updateAttachmentButtonImageShowsBadge(true);
}

void TSNanoComposeViewController::handleReserveError()
{
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("COMPOSE_URL_ERR_TITLE")),
        TSLocString(QStringLiteral("COMPOSE_URL_ERR_MSG")));
}

void TSNanoComposeViewController::showRemoveAttachmentConfirmationForImage(const ImagePtr& image)
{
    auto sheet = TSActionSheet::create(TSLocString(QStringLiteral("COMPOSE_REMOVE_ATTACHMENT")));
    sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle(
        TSLocString(QStringLiteral("COMPOSE_REMOVE")), [weak = weakFrom(this), image] {
            if (const auto self = weak.lock())
                self->removeAttachmentImage(image, true);
        }));
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON"))));
    sheet->showInView(contentView().get());
}

void TSNanoComposeViewController::removeAttachmentImage(const ImagePtr& image, bool removeTextURL)
{
    const auto at = std::find_if(imageForURLStrings_.begin(), imageForURLStrings_.end(),
        [&](const auto& entry) { return entry.second == image; });
    if (at == imageForURLStrings_.end())
        return;
    const QString link = at->first;
    imageForURLStrings_.erase(at);
    if (removeTextURL && !link.isEmpty())
        composeView()->setText(TSComposeTextRules::textByRemovingLink(composeView()->text(), link));
    composeView()->updateAttachmentButtonImageShowsBadge(!imageForURLStrings_.empty());
}

bool TSNanoComposeViewController::composeViewShouldChangeTextInRange(
    TSNanoComposeView&, platform::TextView& textView, platform::Range range, const QString&)
{
    QStringList tokens;
    for (const auto& [link, image] : imageForURLStrings_)
        tokens << link;
    const auto edit = TSComposeTextRules::editOfLinkTokens(textView.text(), range, tokens);
    if (!edit.allowed) {
        // The first backspace into a photo's link selects it whole; the next removes it.
        textView.setSelectedRange(edit.selection);
        return false;
    }
    for (const QString& token : edit.removedTokens) {
        const auto at = std::find_if(imageForURLStrings_.begin(), imageForURLStrings_.end(),
            [&](const auto& entry) { return entry.first == token; });
        if (at != imageForURLStrings_.end())
            removeAttachmentImage(at->second, false);
    }
    return true;
}
