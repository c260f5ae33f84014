/*
 * Runs the compose panel: the text at the left, the photo place right of the divider, and the
 * account and send buttons, built on demand during layout. An attached photo exists both as a view
 * in attached_ and as a short link in the text, paired in imageViewsForURLStrings_. A new photo
 * first reserves its link; when that arrives, the link joins the text and the photo moves into
 * place. The owner is asked through delegate_ for accounts, default texts and the sending itself.
 * Late answers are matched against the current request or reach the panel through weak pointers.
 */
#include "social/TSComposeView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/layers/AnimationGroup.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/TimingFunction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "social/TSCharacterCounter.h"
#include "social/TSComposeTextRules.h"
#include "social/TSPhotoLinkReservation.h"
#include "ui/TSActivityIndicatorView.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSPaperButton.h"
#include "ui/TSPopoverController.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSGetMyListsRequestController.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialRequest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Rect;
using platform::Size;

namespace {

constexpr platform::ControlAction kComposeSendTapped { "sendButtonTapped:" };
constexpr platform::ControlAction kComposeAttachTapped { "attachButtonTapped:" };
constexpr platform::GestureAction kComposeAttachmentAreaTapped { "handleTapOnAttachmentArea:" };
constexpr platform::GestureAction kComposeAttachmentTapped { "handleTapOnAttachment:" };
const Rect kComposeTextFrame(32, 80, 360, 190);
constexpr float kComposeDividerX = 414;
constexpr float kComposeDividerY = 16;
constexpr int kComposeRuledLines = 20;

QString composeText(const char* key)
{
    return TSLocalizedStringForKey(QString::fromLatin1(key));
}

// The reader's default face; the system's while no face list is configured.
std::shared_ptr<const platform::Font> composeFont(float size, int weight)
{
    if (auto font = defaultFontOfSize(size, weight))
        return font;
    // Without a configured face, weight 3 and above turns bold: the text's weight 1 gives the
    // regular system font, the character count's 3 the bold one.
    return weight >= 3 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

std::shared_ptr<const platform::Font> composeTextFont()
{
    return composeFont(20, 1);
}

// Two accounts match when they are one object or share service and user ID, so a reloaded copy of
// the same account does not count as a change. Two nulls match; a null and an account do not.
bool composeSameAccount(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    if (a == b)
        return true;
    return a && b && a->serviceName() == b->serviceName() && a->userID() == b->userID();
}

platform::Color composeLightGray()
{
    return platform::Color::white(2.0f / 3.0f);
}

// Given alike to the chooser, the navigation controller around it and the popover, so that the
// three agree on one size.
constexpr platform::Size kComposeAttachmentsPopoverSize(320, 280);

// The frame of an attached photo: white border, soft shadow along its bounds.
void composeApplyPhotoBorderStyle(platform::ImageView& view, float borderWidth)
{
    // The argument is a gray level, as in composeLightGray: 0 is black and 1 is white. The photo
    // therefore has a white border over a black ground, with a black shadow.
    view.setBackgroundColor(platform::Color::white(0));
    view.layer()->setBorderWidth(borderWidth);
    view.layer()->setBorderColor(platform::Color::white(1));
    view.layer()->setShadowOpacity(0.4f);
    view.layer()->setShadowOffset(platform::Size(0, 2));
    view.layer()->setShadowColor(platform::Color::white(0));
}

} // namespace

// The text view's delegate: the panel's own text rules. The panel owns it, and the text view (which
// the panel owns too) holds it weakly, so the back pointer never outlives the panel.
class TSComposeView::TextRules : public platform::TextViewDelegate {
public:
    explicit TextRules(TSComposeView& view)
        : view_(view)
    {
    }
    bool shouldChangeTextInRange(
        platform::TextView&, platform::Range range, const QString& replacement) override
    {
        return view_.shouldChangeTextInRange(range, replacement);
    }
    void textViewDidChange(platform::TextView&) override { view_.textDidChange(); }
    bool textViewShouldEndEditing(platform::TextView&) override { return view_.shouldEndEditing(); }

private:
    TSComposeView& view_;
};

// The share-target fetch's delegate, owned by the panel like the text rules.
class TSComposeView::ShareTargets : public TSGetMyListsRequestControllerDelegate {
public:
    explicit ShareTargets(TSComposeView& view)
        : view_(view)
    {
    }
    void didFetchLists(
        const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::Value&) override
    {
        view_.shareTargetsFetched(fetch.get(), nullptr);
    }
    void didFailWithError(
        const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::ErrorPtr& error) override
    {
        // shareTargetsFetched reads a null error as success, so a failure that brings no error of
        // its own is given one here.
        view_.shareTargetsFetched(
            fetch.get(), error ? error : platform::Error::create(QStringLiteral("TSComposeView"), -1));
    }

private:
    TSComposeView& view_;
};

TSComposeView::TSComposeView(const Rect& frame)
    : TSView(frame)
    , textRules_(std::make_shared<TextRules>(*this))
    , shareTargets_(std::make_shared<ShareTargets>(*this))
    , textView_(platform::TextView::create(kComposeTextFrame))
{
    setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
    setAutoresizingMask(
        platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
    textView_->setBackgroundColor(platform::Color::clear());
    textView_->setTextAlignment(platform::TextAlignment::Left);
    textView_->setFont(composeTextFont());
    textView_->setTextColor(TSColorPalette::textColor());
    textView_->setShowsHorizontalScrollIndicator(false);
    textView_->setAutocapitalizationType(platform::TextAutocapitalizationType::Sentences);
    textView_->setAutocorrectionType(platform::TextAutocorrectionType::Yes);
    textView_->setDelegate(textRules_);
    addSubview(textView_);
    // The buttons send up the chain from themselves; the panel answers before anything above it.
    handle(kComposeSendTapped, [this](platform::Control*) { sendButtonTapped(); });
    handle(kComposeAttachTapped, [this](platform::Control*) { attachButtonTapped(); });
    // Tap recognizers report through their state, and the tap counts once it has ended. The point
    // is taken in the panel's coordinates because the popover is later presented from a rectangle
    // in the panel.
    handle(kComposeAttachmentAreaTapped, [this](platform::GestureRecognizer& recognizer) {
        if (recognizer.state() == platform::GestureRecognizer::State::Ended)
            handleTapOnAttachmentArea(recognizer.locationInView(this));
    });
    handle(kComposeAttachmentTapped, [this](platform::GestureRecognizer& recognizer) {
        if (recognizer.state() != platform::GestureRecognizer::State::Ended)
            return;
        // The recognizer knows its view as a plain pointer. The search turns it back into the
        // shared pointer that the removal sheet keeps, and a view no longer in attached_ opens
        // nothing.
        for (const auto& view : attached_)
            if (view.get() == recognizer.view()) {
                showRemoveAttachmentSheetForAttachmentView(view);
                return;
            }
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    tokens_.push_back(center.addObserver(platform::kKeyboardWillShowNotification, nullptr,
        [this](const platform::Notification& n) { keyboardWillShow(n); }));
    tokens_.push_back(center.addObserver(platform::kKeyboardWillHideNotification, nullptr,
        [this](const platform::Notification& n) { keyboardWillHide(n); }));
    // Observed for every sender, since the account on show changes over the panel's life;
    // accountShareTargetsDidChange compares the sender with the account the button shows at that
    // moment.
    tokens_.push_back(center.addObserver(kTSAccountShareTargetsDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { accountShareTargetsDidChange(n); }));
}

// Cuts whatever could still call back before the members go. The fetch's and the text view's
// delegates hold a plain reference to the panel, so they are unhooked explicitly, and the fetch
// loses its delegate before it is cancelled so that the cancellation is not reported to a panel
// being destroyed. Popovers still on screen are told that their owner is ending.
TSComposeView::~TSComposeView()
{
    if (chooser_)
        chooser_->setDelegate({});
    if (addPopover_) {
        addPopover_->setDelegate({});
        addPopover_->dismissForEndingOwner();
    }
    if (fadingAddPopover_)
        fadingAddPopover_->dismissForEndingOwner();
    textView_->setDelegate(nullptr);
    if (shareTargetFetch_) {
        shareTargetFetch_->setDelegate({});
        shareTargetFetch_->cancelRequest();
    }
    cancelPendingReservations();
    if (accountButton_)
        accountButton_->dismissPopover();
}

// --- What the panel is about ----------------------------------------------------------------------------

void TSComposeView::setSocialRequestItem(std::shared_ptr<TSItem> item)
{
    // An equal item in another object is still stored, so the panel works with the newest copy,
    // but the message survives. A different item starts a new message: text, photos and open link
    // reservations are dropped.
    const bool same = item == item_ || (item && item_ && item->isEqual(*item_));
    item_ = std::move(item);
    if (!same) {
        clearMessage();
        setNeedsLayout();
    }
}

void TSComposeView::setSocialRequestSection(std::shared_ptr<TSSection> section)
{
    // Sections are compared by identity, unlike items, so another object for the same section also
    // clears the message. While a section is set, layoutAttachmentArea takes the attaching
    // controls away.
    if (section == section_)
        return;
    section_ = std::move(section);
    clearMessage();
    setNeedsLayout();
}

void TSComposeView::setSocialRequestType(std::int32_t type)
{
    if (type == type_)
        return;
    type_ = type;
    clearMessage();
    setNeedsLayout();
}

// Asks the delegate for the default account on first use and remembers the answer, even a null
// one. The flag is set before the call, so a delegate that reads account() while answering does
// not start the question again. Without a delegate the flag stays unset and a later call asks.
std::shared_ptr<TSAccount> TSComposeView::account() const
{
    if (!accountChosen_) {
        if (auto delegate = delegate_.lock()) {
            accountChosen_ = true;
            account_ = delegate->defaultAccountForComposeView(const_cast<TSComposeView&>(*this));
        }
    }
    return account_;
}

void TSComposeView::setAccount(std::shared_ptr<TSAccount> account)
{
    // Set even when the account is null or unchanged, so that an explicit choice is not replaced
    // later by the delegate's default.
    accountChosen_ = true;
    if (composeSameAccount(account, account_))
        return;
    account_ = std::move(account);
    setNeedsLayout();
}

QString TSComposeView::accountServiceName() const
{
    const auto chosen = account();
    return chosen ? chosen->serviceName() : QString();
}

QString TSComposeView::text() const
{
    return textView_->text();
}

void TSComposeView::setText(const QString& text)
{
    // The placeholder, count and send button are refreshed here directly, so a text set by code
    // does not depend on the text view reporting a change.
    textView_->setText(text);
    layoutPlaceholder();
    layoutCharacterCountLabel();
    layoutSendButton();
}

void TSComposeView::setLinkURLString(const QString& url)
{
    linkURLString_ = url;
    setNeedsLayout();
}

QString TSComposeView::primaryURLString() const
{
    // An item decides alone: even when its URL is empty, the text is not searched. The first URL
    // in the text counts when the panel has no item.
    if (item_)
        return item_->sourceURLString();
    return TSCharacterCounter::firstURLStringInText(text());
}

TSComposeView::ImageViewsForURLStrings TSComposeView::imageViewForURLStrings() const
{
    return imageViewsForURLStrings_;
}

void TSComposeView::setShowsSendingSpinny(bool shows)
{
    // The flag also makes canSend() false, so the one call to layoutSendButton both starts the
    // spinner and disables the button, and later brings both back.
    showsSendingSpinny_ = shows;
    layoutSendButton();
}

// --- The owner's calls ----------------------------------------------------------------------------------

void TSComposeView::willShow()
{
    // The owner's default fills an empty text and nothing else, so a draft left from an earlier
    // showing stays as it was.
    if (text().isEmpty())
        if (auto delegate = delegate_.lock()) {
            const QString fallback = delegate->defaultTextForComposeView(*this, account());
            if (!fallback.isEmpty())
                setText(fallback);
        }
    tryFetchShareTargets();
    setNeedsLayout();
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logEventWithIdentifierLocally(QStringLiteral("Compose ViewShown"));
}

void TSComposeView::didShow()
{
    if (!preselectAccountChooserButtonWhenVisible_)
        return;
    // The request is good for one showing: it is cleared before use, so the next showing does not
    // select the button again.
    preselectAccountChooserButtonWhenVisible_ = false;
    if (accountButton_)
        accountButton_->setSelected(true);
}

void TSComposeView::willHide()
{
    if (actionSheet_) {
        // Moved out before the dismissal because the sheet's dismiss block resets actionSheet_.
        // The local pointer keeps the sheet alive while it closes, whatever happens to the member.
        auto sheet = std::move(actionSheet_);
        sheet->dismissWithClickedButtonIndex(-1, true);
    }
    if (accountButton_)
        accountButton_->dismissPopover();
    // Nothing of the panel stays up once it has slid away: the library's popover goes with the
    // chooser, and the chooser's own popover fades out without asking.
    if (auto chooser = std::exchange(chooser_, nullptr)) {
        chooser->dismissPopovers();
        chooser->setDelegate({});
    }
    // The popover fades out on its own; it is held only until it is off the screen.
    if (auto popover = std::exchange(addPopover_, nullptr)) {
        // One fading popover is held at a time, so an earlier one still on its way out is ended at
        // once. addPopover_ is already empty here, which makes
        // tsPopoverControllerShouldDismissPopover agree without consulting
        // allowPopoverToDismiss(). fadingAddPopover_ is set before the dismissal starts, so that
        // even an immediate report of its end is matched to it.
        if (fadingAddPopover_)
            fadingAddPopover_->dismissForEndingOwner();
        fadingAddPopover_ = popover;
        popover->tryDismissPopover(true, true, TSPopoverController::kDismissDuration);
    }
}

void TSComposeView::beginEditing()
{
    // Pending layout is carried out before the text view takes the focus, so the parts are built
    // and in place when the keyboard comes up.
    layoutIfNeeded();
    textView_->becomeFirstResponder();
}

void TSComposeView::endEditing()
{
    textView_->resignFirstResponder();
}

bool TSComposeView::isEditing() const
{
    return textView_->isFirstResponder();
}

void TSComposeView::clearMessage()
{
    textView_->setText(QString());
    while (!attached_.empty())
        removeAttachmentImageView(attached_.back(), true);
    // The pairs are walked separately from attached_, because a photo enters them when its link
    // arrives but joins attached_ later, in finishAttaching.
    for (const auto& [link, view] : imageViewsForURLStrings_)
        if (view)
            view->removeFromSuperview();
    imageViewsForURLStrings_.clear();
    // A link still on its way belongs to the message just cleared; arriving later, it would be
    // appended to the next one.
    cancelPendingReservations();
    setNeedsLayout();
}

void TSComposeView::confirmClearMessage()
{
    auto alert = TSAlertView::create(composeText("COMPOSE_CLEAR_TITLE"), composeText("COMPOSE_CLEAR_MSG"),
        composeText("CANCEL_BUTTON"), { composeText("OK_BUTTON") });
    // The alert may outlast the panel, so it holds the panel weakly, and confirming after the
    // panel has gone does nothing.
    alert->showWithCompletionBlock([weak = weakFrom(this)](const QString&, bool cancelled) {
        if (auto self = weak.lock(); self && !cancelled)
            self->clearMessage();
    });
}

// --- Counting -------------------------------------------------------------------------------------------

std::int32_t TSComposeView::maxCharacterCount() const
{
    return TSCharacterCounter::maxCharacterCountForServiceNamed(accountServiceName());
}

std::int32_t TSComposeView::charactersRemainingForReply(const QString& text) const
{
    return TSCharacterCounter::charactersRemainingForText(text, accountServiceName());
}

bool TSComposeView::shouldDisplayCharacterCountLabel() const
{
    return TSCharacterCounter::isLimitedService(accountServiceName());
}

// Three conditions must hold: no sending under way, no share-target fetch under way, and a text
// that qualifies for the service. Waiting for the fetch matters because the account's default
// targets are filled in when it finishes. Whatever changes one of these has to call
// layoutSendButton, or the button keeps its old state.
bool TSComposeView::canSend() const
{
    return !showsSendingSpinny_ && !shareTargetFetch_
        && TSComposeTextRules::textQualifiesForSending(text(), accountServiceName(), type_);
}

// --- Accounts -------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TSAccount>> TSComposeView::composeAccounts() const
{
    // Without a delegate the list is empty, and layoutSubviews then shows the no-accounts label in
    // place of the button.
    auto delegate = delegate_.lock();
    return delegate ? delegate->composeAccountsForItem(item_, type_)
                    : std::vector<std::shared_ptr<TSAccount>> {};
}

void TSComposeView::accountChooserButtonDidSelectAccount(TSAccountChooserButton&,
    const std::shared_ptr<TSAccount>& account, const std::shared_ptr<TSAccount>& previousAccount)
{
    // The account changes before the text, because setText recounts the characters and judges
    // sending by the current account's service. The old account's default is needed to tell an
    // untouched text from a written one: if the text still equals it, the new default takes its
    // place.
    setAccount(account);
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    const QString before = delegate->defaultTextForComposeView(*this, previousAccount);
    const QString after = delegate->defaultTextForComposeView(*this, account);
    setText(TSComposeTextRules::textAfterAccountSwitch(text(), before, after,
        account ? account->serviceName() : QString(), type_, item_ ? item_->sourceURLString() : QString()));
    setNeedsLayout();
}

void TSComposeView::tryFetchShareTargets()
{
    const auto chosen = account();
    const auto service = chosen ? std::dynamic_pointer_cast<TSService>(
                             TSServiceManager::defaultManager()->serviceWithId(chosen->serviceName()))
                                : nullptr;
    // A fetch is worth making when the service has share targets and the account has none selected
    // yet; targets already chosen are left alone.
    if (!service || !service->supportsShareTargets() || !chosen->selectedShareTargets().empty())
        return;
    if (shareTargetFetch_) {
        // The replaced fetch loses its delegate before being cancelled, so its end is not taken
        // for an answer to the new one.
        shareTargetFetch_->setDelegate({});
        shareTargetFetch_->cancelRequest();
    }
    auto fetch = std::make_shared<TSGetMyListsRequestController>();
    fetch->setService(service);
    fetch->setDelegate(shareTargets_);
    fetch->setSectionList(std::make_shared<TSSectionGroupList>());
    fetch->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);
    // Stored before it starts, because shareTargetsFetched accepts an answer from the stored fetch
    // alone; one that came during the call would otherwise be ignored. From here canSend() is
    // false, which the layout call below shows on the button.
    shareTargetFetch_ = fetch;
    fetch->fetchUserLists();
    layoutSendButton();
    setNeedsLayout();
}

void TSComposeView::shareTargetsFetched(
    const TSGetMyListsRequestController* fetch, const platform::ErrorPtr& error)
{
    // An answer counts if it comes from the fetch now stored. A replaced fetch that still reports
    // is dropped here, leaving the current one running.
    if (!shareTargetFetch_ || fetch != shareTargetFetch_.get())
        return;
    // The member is emptied first, so canSend() and the account button's spinner see no fetch when
    // laid out below. The local pointer keeps the finished fetch alive, as its section list and
    // service are still to be read.
    const auto finished = std::move(shareTargetFetch_);
    shareTargetFetch_.reset();
    finished->setDelegate({});
    // The selection is looked at again below, since targets may have been picked while the fetch
    // ran, and defaults must not replace them. After an error the selection stays empty and
    // sending becomes possible again.
    const auto chosen = account();
    if (error) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Failed to fetch share targets. Error=%@"), error->description()));
    } else if (chosen && chosen->selectedShareTargets().empty() && finished->sectionList()) {
        const auto service = std::dynamic_pointer_cast<TSService>(finished->service());
        // A service that posts to one target at a time gets one default, not every one it marks.
        const bool several = service && service->supportsMultipleSelectedShareTargets();
        // Sections are taken in list order. If A and C are marked as default out of A, B and C, a
        // service with several targets gets A and C, and one with a single target gets A. With
        // none marked, an empty selection is set.
        std::vector<std::shared_ptr<TSSection>> defaults;
        for (const auto& section : finished->sectionList()->allSections()) {
            if (!section
                || !platform::Value(section->sectionInfo()).value(QStringLiteral("default")).toBool())
                continue;
            defaults.push_back(section);
            if (!several)
                break;
        }
        chosen->setSelectedShareTargets(defaults);
    }
    layoutSendButton();
    setNeedsLayout();
}

// --- Text rules -----------------------------------------------------------------------------------------

bool TSComposeView::shouldChangeTextInRange(platform::Range range, const QString& /*replacement*/)
{
    // Each link paired with a photo is a token, and the typed replacement plays no part in the
    // decision. With a link at 5 to 25, a backspace at its end asks to delete 24 to 25; that is
    // refused and the whole link is selected. The next backspace covers 5 to 25 and is allowed,
    // and the photo is removed with it.
    QStringList tokens;
    for (const auto& [link, view] : imageViewsForURLStrings_)
        tokens << link;
    const auto edit = TSComposeTextRules::editOfLinkTokens(text(), range, tokens);
    if (!edit.allowed) {
        textView_->setSelectedRange(edit.selection);
        return false;
    }
    // The edit takes the tokens away itself; their photos go with them.
    for (const QString& token : edit.removedTokens) {
        const auto found = std::find_if(imageViewsForURLStrings_.begin(), imageViewsForURLStrings_.end(),
            [&](const auto& entry) { return entry.first == token; });
        if (found != imageViewsForURLStrings_.end() && found->second) {
            bringSubviewToFront(found->second.get());
            removeAttachmentImageView(found->second, false);
        }
    }
    return true;
}

void TSComposeView::textDidChange()
{
    layoutCharacterCountLabel();
    layoutPlaceholder();
    layoutSendButton();
}

bool TSComposeView::shouldEndEditing()
{
    auto delegate = delegate_.lock();
    // Refusing to end editing keeps the focus in the text view while the owner's alert is up, so
    // the person returns to the draft where it was left.
    if (delegate && delegate->shouldShowDismissAlertForComposeView(*this)) {
        delegate->showDismissAlertForComposeView(*this);
        return false;
    }
    return true;
}

void TSComposeView::sendButtonTapped()
{
    // The button's enabled state dates from the last layoutSendButton, so the rule is asked again
    // at the moment of the tap.
    if (!canSend())
        return;
    if (auto delegate = delegate_.lock())
        delegate->sendButtonTappedInComposeView(*this);
}

// --- Keyboard -------------------------------------------------------------------------------------------

void TSComposeView::keyboardWillShow(const platform::Notification& notification)
{
    // Keyboard frames are in the window's coordinates; the root view's turn with the interface.
    const Rect frame = platform::KeyboardNotificationInfo::from(notification).endFrame;
    const auto root = rootView();
    // On a turned interface, a keyboard 352 wide and 1024 high in the window is 1024 by 352 in the
    // root view, so 352 is kept. showAddAttachmentsFromRect uses it to work out the room above the
    // keyboard. Without a root view the frame's own height is taken.
    keyboardHeight_ = root ? root->convertRectFromView(frame, nullptr).size.height : frame.size.height;
}

void TSComposeView::keyboardWillHide(const platform::Notification&)
{
    keyboardHeight_ = 0;
}

// --- Layout ---------------------------------------------------------------------------------------------

TSButton* TSComposeView::sendButton() const
{
    return sendButton_.get();
}

// Builds missing parts and places all of them, and may run any number of times. The order matters:
// layoutAttachmentArea reads the send button's right edge, and layoutLinkLabel makes room for the
// count label's width, so those two are placed first. The accounts are asked for once and shared
// by the steps that need them.
void TSComposeView::layoutSubviews()
{
    TSView::layoutSubviews();
    const auto accounts = composeAccounts();
    textView_->setFrame(kComposeTextFrame);
    layoutPlaceholder();
    if (ruledLines_.empty()) {
        // Ruled lines inside the text view, so that they scroll with the text.
        const float lineHeight = composeTextFont()->lineHeight();
        const auto picture = ts_imageNamed(QStringLiteral("horizontal-line.png"));
        const float height = picture ? picture->size().height : 1;
        for (int i = 1; i <= kComposeRuledLines; ++i) {
            auto line = platform::ImageView::createWithImage(picture);
            line->setFrame(
                Rect(0, std::round(lineHeight * float(i)) + 6, kComposeTextFrame.size.width, height));
            line->setUserInteractionEnabled(false);
            // At index 0 the lines lie behind the text view's other content, so the writing is
            // drawn over them.
            textView_->insertSubview(line, 0);
            ruledLines_.push_back(line);
        }
    }
    layoutCharacterCountLabel();
    layoutSendButton();
    if (!divider_) {
        divider_
            = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("comment-divider-line.png")));
        addSubview(divider_);
    }
    // Starts 16 below the top and takes 16 off the height, so that it ends exactly at the panel's
    // bottom edge.
    divider_->setFrame(Rect(kComposeDividerX, kComposeDividerY, 1, bounds().size.height - kComposeDividerY));
    if (!accounts.empty()) {
        // Creates accountButton_ when there is none, which is why the next line may use it without
        // a check.
        layoutAccountChooserButton(accounts);
        accountButton_->setHidden(false);
        if (noAccountsLabel_)
            noAccountsLabel_->setHidden(true);
    } else {
        if (!noAccountsLabel_) {
            noAccountsLabel_ = std::make_shared<platform::Label>();
            noAccountsLabel_->setFont(composeTextFont());
            noAccountsLabel_->setTextColor(composeLightGray());
            noAccountsLabel_->setBackgroundColor(backgroundColor());
            noAccountsLabel_->setText(composeText("COMPOSE_NO_ACCOUNTS"));
            addSubview(noAccountsLabel_);
        }
        noAccountsLabel_->sizeToFit();
        noAccountsLabel_->setFrame(Rect(platform::Point(18, 18), noAccountsLabel_->frame().size));
        noAccountsLabel_->setHidden(false);
        if (accountButton_)
            accountButton_->setHidden(true);
    }
    layoutAttachmentArea();
    layoutLinkLabel();
}

void TSComposeView::layoutPlaceholder()
{
    const bool empty = text().isEmpty();
    // This can run inside someone else's animation block, where the label would otherwise slide or
    // fade as the person types.
    platform::View::performWithoutAnimation([&] {
        if (empty && !placeholderLabel_) {
            placeholderLabel_ = std::make_shared<platform::Label>(Rect(0, 0, 300, 0));
            placeholderLabel_->setTextAlignment(platform::TextAlignment::Left);
            placeholderLabel_->setFont(composeTextFont());
            placeholderLabel_->setBackgroundColor(platform::Color::clear());
            placeholderLabel_->setTextColor(composeLightGray());
            // The text view lies above with a clear background, so the placeholder shows through
            // while taps still reach the text view.
            insertSubviewBelow(placeholderLabel_, textView_.get());
        }
        if (!placeholderLabel_)
            return;
        if (empty) {
            auto delegate = delegate_.lock();
            // Asked for again at every layout with an empty text, because the owner's answer may
            // depend on the account or the kind of request, which change while the label exists.
            placeholderLabel_->setText(delegate ? delegate->placeholderTextForComposeView(*this) : QString());
            placeholderLabel_->sizeToFit();
            const auto origin = kComposeTextFrame.origin;
            // The offsets line the label up with the first line of text: 32 + 7 = 39 across and 80
            // + 8 = 88 down. A longer placeholder is cut to a width of 300.
            placeholderLabel_->setFrame(Rect(platform::Point(origin.x + 7, origin.y + 8),
                Size(std::min(placeholderLabel_->frame().size.width, 300.0f),
                    placeholderLabel_->frame().size.height)));
        }
        placeholderLabel_->setAlpha(empty ? 1 : 0);
    });
}

void TSComposeView::accountShareTargetsDidChange(const platform::Notification& notification)
{
    // The chooser names the current account's targets; another account's change does not show.
    if (!accountButton_
        || notification.senderIdentity() != platform::SenderIdentity(accountButton_->selectedAccount()))
        return;
    // With no accounts there is nothing to lay out, and layoutAccountChooserButton must not be
    // given an empty list.
    const auto accounts = composeAccounts();
    if (!accounts.empty())
        layoutAccountChooserButton(accounts);
}

// Needs at least one account, since the first is taken when the current one is not offered. Both
// callers check this before calling.
void TSComposeView::layoutAccountChooserButton(const std::vector<std::shared_ptr<TSAccount>>& accounts)
{
    if (!accountButton_) {
        accountButton_ = TSComposeAccountButton::make();
        // A shared pointer to the panel cannot be had in its constructor, which is one reason the
        // button is built during layout. The pointer is cast to the panel first and then to its
        // delegate base, so that it lands on the right base of the object.
        accountButton_->setDelegate(std::static_pointer_cast<TSAccountChooserButtonDelegate>(
            std::static_pointer_cast<TSComposeView>(sharedFrom(static_cast<platform::Object*>(this)))));
        accountButton_->setBackgroundColor(backgroundColor());
        addSubview(accountButton_);
    }
    // An account that is not offered gives way to the first one that is.
    auto chosen = account();
    if (!std::any_of(
            accounts.begin(), accounts.end(), [&](const auto& a) { return composeSameAccount(a, chosen); })) {
        // Written to the member directly, because setAccount would ask for another layout from
        // within this one.
        account_ = accounts.front();
        chosen = account_;
    }
    // The list goes first: setAccounts selects the first account when the one on show is not in
    // the list, and the line after it then puts the panel's own account in place. The other way
    // round, that fallback could replace it.
    accountButton_->setAccounts(accounts);
    accountButton_->setSelectedAccount(chosen);
    // With a single account there is nothing to choose, so the button just shows it.
    accountButton_->setEnabled(accounts.size() > 1);
    accountButton_->setShowSpinny(shareTargetFetch_ != nullptr);
    // Gives 414 - 20 = 394, which leaves 10 free on either side between the panel's edge and the
    // divider. The height follows the content but does not fall below 44.
    const float width = kComposeDividerX - 20;
    const platform::Size fitted = accountButton_->sizeThatFits(platform::Size(width, 60));
    accountButton_->setFrame(Rect(10, 10, width, std::max(fitted.height, 44.0f)));
}

void TSComposeView::layoutCharacterCountLabel()
{
    platform::View::performWithoutAnimation([&] {
        const bool shows = shouldDisplayCharacterCountLabel();
        // For a service without a limit the label is made transparent and kept, ready for the next
        // switch of account. layoutLinkLabel therefore asks the same question again before leaving
        // room for it.
        if (!shows) {
            if (countLabel_)
                countLabel_->setAlpha(0);
            return;
        }
        if (!countLabel_) {
            countLabel_ = std::make_shared<platform::Label>();
            countLabel_->setTextAlignment(platform::TextAlignment::Right);
            countLabel_->setFont(composeFont(16, 3));
            countLabel_->setBackgroundColor(backgroundColor());
            countLabel_->setAdjustsFontSizeToFitWidth(true);
            countLabel_->setMinimumFontSize(8);
            countLabel_->setAlpha(0);
            addSubview(countLabel_);
        }
        const std::int32_t remaining = charactersRemainingForReply(text());
        // The count may go below zero: five characters too many show as -5 in red, and canSend()
        // refuses the text at the same time.
        countLabel_->setTextColor(remaining < 0 ? platform::Color::rgb(1, 0, 0) : composeLightGray());
        countLabel_->setText(QString::number(remaining));
        countLabel_->setAccessibilityLabel(
            platform::format(composeText("ACCESSIBILITY_CHARACTER_COUNT_FORMAT"), remaining));
        countLabel_->sizeToFit();
        const Rect textFrame = kComposeTextFrame;
        const Size size = countLabel_->frame().size;
        // Anchored at the text's right edge, 32 + 360 = 392, so the digits grow to the left. A
        // label 30 wide starts at 362, and its top is at 270 + 16 = 286.
        countLabel_->setFrame(
            Rect(textFrame.maxX() - size.width, textFrame.maxY() + 16, size.width, size.height));
        countLabel_->setAlpha(1);
    });
}

void TSComposeView::layoutSendButton()
{
    // The button and its spinner are created together, so the branches below can use both without
    // checking. The button is fitted to its title here and not again later.
    if (!sendButton_) {
        sendButton_ = std::make_shared<TSPaperButton>(Rect());
        sendButton_->setStyle(6);
        sendButton_->setTitle(composeText("SEND_BUTTON"), platform::ControlStateNormal);
        sendButton_->addTarget(nullptr, kComposeSendTapped, platform::ControlEventTouchUpInside);
        sendButton_->setExclusiveTouch(true);
        sendButton_->setHitInsets(platform::EdgeInsets(-8, -8, -8, -8));
        sendButton_->sizeToFit();
        addSubview(sendButton_);
        spinner_ = std::make_shared<TSActivityIndicatorView>();
        spinner_->setActivityIndicatorViewStyle(platform::ActivityIndicatorViewStyle::White);
        spinner_->setHidden(true);
        addSubview(spinner_);
    }
    // The width comes from the frame it already has, not from a new fit to the title, so the
    // button keeps its size while the title is blank under the spinner.
    const float width = std::max(60.0f, sendButton_->frame().size.width);
    const float height = std::max(sendButton_->frame().size.height, TSPaperButton::defaultHeight());
    sendButton_->setFrame(Rect(bounds().size.width - width - 16, 16, width, height));
    sendButton_->setEnabled(canSend());
    if (showsSendingSpinny_) {
        sendButton_->setTitle(QString(), platform::ControlStateNormal);
        spinner_->sizeToFit();
        spinner_->setCenter(sendButton_->center());
        spinner_->setHidden(false);
        spinner_->startAnimating();
        spinner_->setAlpha(1);
    } else {
        spinner_->stopAnimating();
        spinner_->setAlpha(0);
        // The title returns without animation, even when the layout itself is being animated.
        platform::View::performWithoutAnimation(
            [&] { sendButton_->setTitle(composeText("SEND_BUTTON"), platform::ControlStateNormal); });
    }
}

void TSComposeView::layoutAttachmentArea()
{
    // A shared section takes no photos, so the clip button, the placeholder and the tap area are
    // removed. Resetting the pointers lets the code below build them anew once the section is
    // cleared.
    if (section_) {
        for (auto* part : { &attachButton_ })
            if (*part) {
                (*part)->removeFromSuperview();
                part->reset();
            }
        for (auto* part : { &attachmentPlaceholder_ })
            if (*part) {
                (*part)->removeFromSuperview();
                part->reset();
            }
        if (attachmentTapArea_) {
            attachmentTapArea_->removeFromSuperview();
            attachmentTapArea_.reset();
        }
        return;
    }
    if (!attachButton_) {
        attachButton_ = TSButton::buttonWithImage(ts_imageNamed(QStringLiteral("clip.png")));
        attachButton_->addTarget(nullptr, kComposeAttachTapped, platform::ControlEventTouchUpInside);
        attachButton_->setHitInsets(platform::EdgeInsets(-12, -12, -12, -12));
        attachButton_->setAccessibilityLabel(composeText("COMPOSE_ATTACH"));
        addSubview(attachButton_);
    }
    attachButton_->sizeToFit();
    attachButton_->setFrame(
        Rect(platform::Point(kComposeDividerX + 16, kComposeDividerY + 4), attachButton_->frame().size));
    // The area under the placeholder takes a tap as the button does.
    if (!attachmentTapArea_) {
        attachmentTapArea_ = platform::View::create();
        attachmentTapArea_->setBackgroundColor(platform::Color::clear());
        auto tap = std::make_shared<platform::TapGestureRecognizer>();
        tap->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kComposeAttachmentAreaTapped);
        attachmentTapArea_->addGestureRecognizer(tap);
        // Photos are added on top of the panel, above this area, so a tap on a photo reaches the
        // photo's own recognizer and a tap beside it lands here.
        insertSubviewBelow(attachmentTapArea_, textView_.get());
    }
    const float sendRight = sendButton_ ? sendButton_->frame().maxX() : bounds().size.width;
    // Reaches from the clip button to the send button's right edge. In a panel 768 wide the send
    // button ends at 752 and the clip button starts at 430, so the area is 322 wide. The limits at
    // zero keep a panel too small for this from giving negative sizes.
    attachmentTapArea_->setFrame(Rect(attachButton_->frame().origin,
        Size(std::max(0.0f, sendRight - attachButton_->frame().minX()),
            std::max(0.0f, bounds().size.height - kComposeDividerY))));
    if (!attachmentPlaceholder_) {
        attachmentPlaceholder_ = std::make_shared<platform::Label>();
        attachmentPlaceholder_->setText(composeText("COMPOSE_ATTACHMENT"));
        attachmentPlaceholder_->setFont(composeTextFont());
        attachmentPlaceholder_->setTextColor(platform::Color::white(0.85f));
        attachmentPlaceholder_->setBackgroundColor(backgroundColor());
        insertSubviewBelow(attachmentPlaceholder_, textView_.get());
    }
    attachmentPlaceholder_->sizeToFit();
    const Rect area(kComposeDividerX, kComposeDividerY, bounds().size.width - kComposeDividerX,
        bounds().size.height - kComposeDividerY);
    attachmentPlaceholder_->setCenter(platform::Point(std::floor(area.midX()), std::floor(area.midY())));
    attachmentPlaceholder_->setHidden(!attached_.empty());
}

void TSComposeView::layoutLinkLabel()
{
    // A link set by the owner wins. Failing that, a share with a comment shows its item's URL, and
    // other requests show none. The label is built when there is first a link to show and made
    // transparent when there is none.
    QString link = linkURLString_;
    if (link.isEmpty() && type_ == TSSocialRequestTypeShareWithComment && item_)
        link = item_->sourceURLString();
    const bool shows = !link.isEmpty();
    if (!shows && !linkLabel_)
        return;
    if (!linkLabel_) {
        linkLabel_ = std::make_shared<platform::Label>();
        linkLabel_->setFont(composeFont(18, 1));
        linkLabel_->setTextColor(platform::Color::white(0));
        linkLabel_->setBackgroundColor(backgroundColor());
        linkLabel_->setAdjustsFontSizeToFitWidth(false);
        addSubview(linkLabel_);
    }
    linkLabel_->setText(platform::format(
        composeText("COMPOSE_LINK_FORMAT"), link.isNull() ? QString(QLatin1String("")) : link));
    linkLabel_->sizeToFit();
    const Rect textFrame = kComposeTextFrame;
    float width = textFrame.size.width;
    // Leaves a gap of 30 before the count. With a count 40 wide, starting at 352, the link gets
    // 360 - 70 = 290 and ends at 322.
    if (countLabel_ && shouldDisplayCharacterCountLabel())
        width -= countLabel_->frame().size.width + 30;
    linkLabel_->setFrame(Rect(
        textFrame.minX(), textFrame.maxY() + 12, std::max(0.0f, width), linkLabel_->frame().size.height));
    linkLabel_->setAlpha(shows ? 1 : 0);
}

// --- Attachments ----------------------------------------------------------------------------------------

Rect TSComposeView::endFrameForAttachmentSize(Size size) const
{
    // Fits the picture into a square of side kPhotoBox and centers it there, keeping its
    // proportions. A picture of 400 by 200 takes the full width and half the height; one of 200 by
    // 400 the reverse; a square one fills the box. A height of zero or less is tested before the
    // division and gives a width of 0.
    float width = kPhotoBox;
    float height = kPhotoBox;
    if (size.height <= 0 || size.width / size.height < 1)
        width = size.height > 0 ? std::floor(kPhotoBox * size.width / size.height) : 0;
    else
        height = std::floor(kPhotoBox * size.height / size.width);
    const float x = kComposeDividerX + TSRoundToScreenGrid((kPhotoBox - width) / 2);
    const float y = kComposeTextFrame.minY() + 8 + TSRoundToScreenGrid((kPhotoBox - height) / 2);
    return Rect(x, y, width, height);
}

float TSComposeView::nextAttachmentRotationAngle() const
{
    // Each further photo is turned five degrees more: the first by 5, the second by 10. The count
    // is of photos already in attached_, so the angle has to be read before the new photo is
    // added.
    return float(attached_.size() + 1) * 5.0f * std::numbers::pi_v<float> / 180.0f;
}

void TSComposeView::setAttachedImage(const std::shared_ptr<platform::Image>& image, const QString& urlString)
{
    // Puts in a photo whose link is already known, so nothing is reserved and nothing flies. The
    // text is not touched: it has to carry the link already, or be given it by the caller, for the
    // edit rules to find the token.
    if (!image || urlString.isEmpty())
        return;
    auto view = platform::ImageView::createWithImage(image);
    composeApplyPhotoBorderStyle(*view, 2);
    view->setFrame(endFrameForAttachmentSize(image->size()));
    // Turned after the frame is set. The frame of a turned view is the box around it, so setting
    // it afterwards would give the photo the wrong size.
    view->setTransform(platform::AffineTransform::makeRotation(nextAttachmentRotationAngle()));
    view->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kComposeAttachmentTapped);
    view->addGestureRecognizer(tap);
    addSubview(view);
    attached_.push_back(view);
    imageViewsForURLStrings_.emplace_back(urlString, view);
    setNeedsLayout();
}

void TSComposeView::attachImage(const std::shared_ptr<platform::Image>& image)
{
    // One reservation runs at a time, and a picture offered meanwhile is ignored. The view made
    // here is in no window, so when its link comes reservationFinished puts it in place without a
    // flight.
    if (!image || hasPendingReservation())
        return;
    reserveURLForImageView(platform::ImageView::createWithImage(image));
}

void TSComposeView::attachSnapshotOfCurrentPage()
{
    auto delegate = delegate_.lock();
    auto page = delegate ? delegate->viewToSnapshot() : nullptr;
    if (page)
        attachImage(copySnapshotImageWithScale(page.get(), 1));
}

std::shared_ptr<platform::View> TSComposeView::viewToSnapshot()
{
    auto delegate = delegate_.lock();
    return delegate ? delegate->viewToSnapshot() : nullptr;
}

void TSComposeView::reserveURLForImageView(const std::shared_ptr<platform::ImageView>& view)
{
    // The callback has to name its request, which exists only after reserve returns, so it reads
    // it from a holder filled in afterwards. The holder is weak so that the callback does not keep
    // its own request alive; pending_ does that. The answer must therefore come after reserve has
    // returned, because before that the holder is empty and the answer is dropped.
    auto holder = std::make_shared<std::weak_ptr<TSJSONRequest>>();
    auto request = TSPhotoLinkReservation::reserve(
        [weak = weakFrom(this), view, holder](const QString& link, const platform::ErrorPtr& error) {
            auto self = weak.lock();
            auto json = holder->lock();
            if (self && json)
                self->reservationFinished(json, view, link, error);
        });
    *holder = request;
    pending_.push_back(request);
    if (chooser_)
        chooser_->showRightBarButtonItemSpinnyAnimated(false);
}

void TSComposeView::attachmentsViewControllerDidSelectImageView(TSAttachmentsViewController&,
    const std::shared_ptr<platform::ImageView>& imageView, bool fromPhotoLibrary)
{
    if (!imageView || !imageView->image() || hasPendingReservation())
        return;
    reserveURLForImageView(imageView);
    // A picture from elsewhere stays where it is shown until its link arrives, and
    // reservationFinished moves it from there.
    if (!fromPhotoLibrary)
        return;
    // The photo rises over the window where it was shown, and waits there for its link.
    attaching_ = imageView;
    attaching_->setAccessibilityLabel(composeText("COMPOSE_PHOTO"));
    composeApplyPhotoBorderStyle(*attaching_, 2);
    if (auto* window = attaching_->window()) {
        // Converted while the photo is still in its old parent, since the place on screen cannot
        // be worked out once it has been taken out.
        const Rect onScreen = attaching_->convertRectToView(attaching_->bounds(), nullptr);
        attaching_->removeFromSuperview();
        window->addSubview(attaching_);
        attaching_->setFrame(onScreen);
    }
    attaching_->setAlpha(0);
    platform::View::animate(0.2, [view = attaching_] { view->setAlpha(1); });
}

void TSComposeView::reservationFinished(const std::shared_ptr<TSJSONRequest>& request,
    const std::shared_ptr<platform::ImageView>& view, const QString& shortLink, platform::ErrorPtr error)
{
    // Taken off the list first, on success and failure alike, so that pending_ holds open requests
    // and another photo can be attached afterwards.
    std::erase(pending_, request);
    if (chooser_)
        chooser_->hideRightBarButtonItemSpinny();
    // Without a link the picture would go nowhere: it is not shown as attached.
    if (error || shortLink.isEmpty()) {
        TSAlertView::showAlertWithTitle(
            composeText("COMPOSE_URL_ERR_TITLE"), composeText("COMPOSE_URL_ERR_MSG"));
        // The member is emptied before the fade, so the next photo can use it at once, while the
        // blocks keep the fading view alive until it is removed.
        if (auto fading = std::exchange(attaching_, nullptr))
            platform::View::animate(
                0.3, [fading] { fading->setAlpha(0); }, [fading](bool) { fading->removeFromSuperview(); });
        return;
    }
    const float angle = nextAttachmentRotationAngle();
    // Paired before the link goes into the text, so the token is already known when the text
    // starts to carry it.
    imageViewsForURLStrings_.emplace_back(shortLink, view);
    setText(TSComposeTextRules::textByAppendingLink(text(), shortLink));
    // attaching_ is already set for a photo from the library, which got its accessibility label
    // when it was picked. A view that comes here without it is labelled as the current page.
    if (!attaching_) {
        attaching_ = view;
        attaching_->setAccessibilityLabel(composeText("COMPOSE_CURRENT_PAGE"));
    }
    composeApplyPhotoBorderStyle(*view, 2);
    // The photo leaves the chooser before the popovers close.
    if (view->window())
        flyIntoAttachmentPlace(view, angle);
    else
        finishAttaching(view);
    if (chooser_)
        chooser_->dismissPopovers();
    closeAddAttachmentsPopover();
}

// Moves the photo from where it is on screen to its place in the panel, over the window so that no
// popover or panel clips it. finishAttaching then puts it into the panel itself. The view has to
// be in a window already.
void TSComposeView::flyIntoAttachmentPlace(const std::shared_ptr<platform::ImageView>& view, float angle)
{
    auto* window = view->window();
    // Sizes in the photo's own terms, centres in the window's.
    const Size startSize = view->bounds().size;
    const Rect startRect = view->convertRectToView(view->bounds(), nullptr);
    const Size imageSize = view->image() ? view->image()->size() : startSize;
    const Rect endInSelf = endFrameForAttachmentSize(imageSize);
    const Rect endRect = convertRectToView(endInSelf, nullptr);
    if (view->superview() != window) {
        view->removeFromSuperview();
        window->addSubview(view);
    }
    // Over the window the photo turns with the interface, as the window's first view does.
    const auto& subviews = window->subviews();
    // If the window has no other first view, or that view is the photo itself, there is no turn to
    // copy and the photo stays upright.
    const platform::AffineTransform turned = subviews.empty() || subviews.front() == view
        ? platform::AffineTransform()
        : subviews.front()->transform();
    const platform::Point from(startRect.midX(), startRect.midY());
    const platform::Point to(endRect.midX(), endRect.midY());
    // Transform, bounds and center are set in place of the frame, because the frame of a turned
    // view does not give its real size.
    view->setTransform(turned);
    view->setBounds(Rect(platform::Point(), startSize));
    view->setCenter(from);
    // The control point is straight above or below the end, 200 higher than the start, so the
    // photo sets off sideways and upward and comes down onto its place.
    const platform::Point control(to.x, from.y - 200);
    // The centre travels a quadratic curve, sampled finely enough to look smooth.
    std::vector<platform::AnimatableValue> points;
    constexpr int kSamples = 16;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = float(i) / kSamples;
        const float u = 1 - t;
        // From (100, 500) to (500, 300) the control point is (500, 300), and halfway along, at t =
        // 0.5, the center is at (400, 350) and not at the straight line's (300, 400). The samples
        // include both ends, so there are 17.
        points.emplace_back(platform::Point(u * u * from.x + 2 * u * t * control.x + t * t * to.x,
            u * u * from.y + 2 * u * t * control.y + t * t * to.y));
    }
    auto position = platform::KeyframeAnimation::create(QStringLiteral("position"));
    position->setValues(std::move(points));
    auto bounds = platform::BasicAnimation::create(QStringLiteral("bounds"));
    bounds->setFromValue(Rect(platform::Point(), startSize));
    bounds->setToValue(Rect(platform::Point(), endInSelf.size));
    // The photo's own tilt is added to the interface's turn, so it lands at the same angle on
    // screen that finishAttaching gives it inside the turned panel.
    const auto rotated = platform::Transform3D::makeAffine(turned).rotated(angle, 0, 0, 1);
    auto transform = platform::BasicAnimation::create(QStringLiteral("transform"));
    transform->setFromValue(view->layer()->transform());
    transform->setToValue(rotated);
    auto group = platform::AnimationGroup::create();
    group->setAnimations({ position, bounds, transform });
    group->setDuration(0.5);
    group->setTimingFunction(platform::TimingFunction::named(platform::TimingFunction::Name::EaseInEaseOut));
    group->setValue(QStringLiteral("kTSAnimationIDKey"), platform::Value(kAddImageAnimation));
    // Runs whether the flight completed or was cut short, so the photo gets attached in both
    // cases. The photo is held strongly and the panel weakly: if the panel has gone, nothing is
    // attached.
    group->setStopHandler([weak = weakFrom(this), view](const std::shared_ptr<platform::Animation>&, bool) {
        if (auto self = weak.lock())
            self->finishAttaching(view);
    });
    view->layer()->addAnimation(group, kAddImageAnimation);
    // The animation changes what is shown, not the values underneath. They are set to the end
    // state here, or the photo would jump back to its start when the animation is taken off.
    view->setBounds(Rect(platform::Point(), endInSelf.size));
    view->setCenter(to);
    view->layer()->setTransform(rotated);
}

void TSComposeView::finishAttaching(const std::shared_ptr<platform::ImageView>& view)
{
    // A photo that is already attached is left alone, so a second call does not add it or its
    // recognizer twice.
    if (!view || std::find(attached_.begin(), attached_.end(), view) != attached_.end())
        return;
    const Size imageSize = view->image() ? view->image()->size() : view->bounds().size;
    // Both the frame and the angle are worked out before the photo joins attached_, since the
    // angle depends on how many are there.
    const Rect end = endFrameForAttachmentSize(imageSize);
    const float angle = nextAttachmentRotationAngle();
    view->removeFromSuperview();
    // Goes over a copy, as each removal changes the view's own list. The photo may bring
    // recognizers from where it was picked, and inside the panel it should answer to the panel's
    // tap alone.
    for (const auto& recognizer : std::vector(view->gestureRecognizers()))
        view->removeGestureRecognizer(recognizer.get());
    // The flight leaves a turn on the view. It is undone before the frame is set, and the tilt is
    // put on afterwards, because a frame set on a turned view comes out wrong.
    view->setTransform(platform::AffineTransform());
    view->setFrame(end);
    view->setTransform(platform::AffineTransform::makeRotation(angle));
    view->setAlpha(1);
    view->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kComposeAttachmentTapped);
    view->addGestureRecognizer(tap);
    addSubview(view);
    attached_.push_back(view);
    if (attaching_ == view)
        attaching_.reset();
    setNeedsLayout();
}

void TSComposeView::cancelPendingReservations()
{
    // The list is moved out before cancelling, so a request that reports back while being
    // cancelled cannot change the list this loop is going through.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& request : pending)
        request->cancel();
}

void TSComposeView::removeAttachmentImageView(
    const std::shared_ptr<platform::ImageView>& view, bool removeTextURL)
{
    if (!view)
        return;
    // The link is copied before its pair is erased, because it is still needed to take the token
    // out of the text.
    QString link;
    const auto entry = std::find_if(imageViewsForURLStrings_.begin(), imageViewsForURLStrings_.end(),
        [&](const auto& pair) { return pair.second == view; });
    if (entry != imageViewsForURLStrings_.end()) {
        link = entry->first;
        imageViewsForURLStrings_.erase(entry);
    }
    std::erase(attached_, view);
    view->removeFromSuperview();
    // Skipped when an edit is already deleting the token itself. Removal also trims the ends, so
    // the blank that was appended after the link goes too. The text is set directly, and
    // textDidChange below does the refreshing in either case.
    if (removeTextURL && !link.isEmpty())
        textView_->setText(TSComposeTextRules::textByRemovingLink(text(), link));
    textDidChange();
    setNeedsLayout();
}

void TSComposeView::attachButtonTapped()
{
    // With a photo attached, the button offers to remove the first one in place of adding another;
    // the area around it does the same.
    if (!attached_.empty()) {
        showRemoveAttachmentSheetForAttachmentView(attached_.front());
        return;
    }
    showAddAttachmentsFromRect(attachButton_ ? attachButton_->frame() : bounds());
}

void TSComposeView::handleTapOnAttachmentArea(platform::Point point)
{
    if (!attached_.empty()) {
        showRemoveAttachmentSheetForAttachmentView(attached_.front());
        return;
    }
    // A rectangle of one point at the finger, so the popover's arrow points at the tap and not at
    // the middle of the area.
    showAddAttachmentsFromRect(Rect(point, Size(1, 1)));
}

void TSComposeView::showAddAttachmentsFromRect(const platform::Rect& rect)
{
    // A second chooser is not opened while one is up, nor while a photo still waits for its link.
    if (hasPendingReservation() || addPopover_)
        return;
    chooser_ = std::make_shared<TSAttachmentsViewController>();
    chooser_->setDelegate(std::static_pointer_cast<TSAttachmentsViewControllerDelegate>(
        std::static_pointer_cast<TSComposeView>(sharedFrom(static_cast<platform::View*>(this)))));
    chooser_->setContentSizeForViewInPopover(kComposeAttachmentsPopoverSize);
    auto navigation = platform::NavigationController::create(chooser_);
    navigation->setContentSizeForViewInPopover(kComposeAttachmentsPopoverSize);
    addPopover_ = TSPopoverController::create(navigation);
    addPopover_->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(
        std::static_pointer_cast<TSComposeView>(sharedFrom(static_cast<platform::View*>(this)))));
    addPopover_->setPopoverContentSize(kComposeAttachmentsPopoverSize);
    const Rect from = rect.integral();
    // Above the rectangle in portrait; in landscape below it when half the height above the keyboard
    // lies under it.
    std::uint32_t arrow = TSPopoverArrowDirectionDown;
    const auto root = rootView();
    const bool landscape = root
        && (platform::isLandscape(platform::Application::shared().statusBarOrientation())
            || root->bounds().width() > root->bounds().height());
    if (landscape) {
        const Rect inRoot = convertRectToView(from, root.get());
        const float visible = root->bounds().height() - keyboardHeight_;
        // With a root view 768 high and a keyboard of 352, 416 stay visible. A rectangle ending at
        // 150 has 266 below it, at least half of 416, so the popover opens below; one ending at
        // 250 has 166, and the popover stays above.
        if (visible - inRoot.maxY() >= visible / 2)
            arrow = TSPopoverArrowDirectionUp;
    }
    addPopover_->presentPopover(from, sharedFrom(static_cast<platform::View*>(this)), arrow, true);
}

void TSComposeView::closeAddAttachmentsPopover()
{
    // The member is emptied and the delegate taken off before closing, so the panel is neither
    // asked for permission nor told of an end it has already dealt with.
    if (auto popover = std::exchange(addPopover_, nullptr)) {
        popover->setDelegate({});
        popover->tryDismissPopover(false, true, 0);
    }
    if (auto chooser = std::exchange(chooser_, nullptr))
        chooser->setDelegate({});
}

bool TSComposeView::tsPopoverControllerShouldDismissPopover(TSPopoverController& popover)
{
    // The panel has a say over the popover it is showing; a fading one may go.
    return &popover != addPopover_.get() || allowPopoverToDismiss();
}

void TSComposeView::tsPopoverControllerDidDismissPopover(TSPopoverController& popover)
{
    // Two popovers can report here, one fading after willHide and one opened since. Each clears
    // its own pointer, so the end of the old one leaves the new chooser in place.
    if (&popover == fadingAddPopover_.get()) {
        fadingAddPopover_->setDelegate({});
        fadingAddPopover_.reset();
        return;
    }
    if (&popover != addPopover_.get())
        return;
    addPopover_->setDelegate({});
    addPopover_.reset();
    if (auto chooser = std::exchange(chooser_, nullptr))
        chooser->setDelegate({});
}

void TSComposeView::showRemoveAttachmentSheetForAttachmentView(
    const std::shared_ptr<platform::ImageView>& view)
{
    auto sheet = std::make_shared<TSActionSheet>(
        composeText("COMPOSE_REMOVE_ATTACHMENT"), nullptr, QString(), composeText("COMPOSE_REMOVE"));
    sheet->setDelegate(sheet);
    sheet->setClickedButtonBlock([weak = weakFrom(this), view, sheet = std::weak_ptr<TSActionSheet>(sheet)](
                                     const QString& title, bool cancelled) {
        // The button is recognized by its title, so the text compared must come from the same key
        // the sheet was built with. The block holds the photo itself and not its position, which
        // may shift while the sheet is open.
        if (auto self = weak.lock(); self && !cancelled && title == composeText("COMPOSE_REMOVE"))
            self->removeAttachmentImageView(view, true);
    });
    sheet->setDidDismissBlock([weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->actionSheet_.reset();
    });
    // Kept so that willHide can close the sheet with the panel; the dismiss block above lets go of
    // it when the sheet closes in any other way.
    actionSheet_ = sheet;
    sheet->showFromRect(view->frame(), this, true);
}
