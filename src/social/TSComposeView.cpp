#include "social/TSComposeView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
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
#include "platform/layers/Layer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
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
    return weight >= 3 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

std::shared_ptr<const platform::Font> composeTextFont()
{
    return composeFont(20, 1);
}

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
    handle(kComposeAttachmentAreaTapped, [this](platform::GestureRecognizer& recognizer) {
        if (recognizer.state() == platform::GestureRecognizer::State::Ended)
            handleTapOnAttachmentArea(recognizer.locationInView(this));
    });
    handle(kComposeAttachmentTapped, [this](platform::GestureRecognizer& recognizer) {
        if (recognizer.state() != platform::GestureRecognizer::State::Ended)
            return;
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
}

TSComposeView::~TSComposeView()
{
    if (photoPopover_)
        photoPopover_->dismissForEndingOwner();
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
    const bool same = item == item_ || (item && item_ && item->isEqual(*item_));
    item_ = std::move(item);
    if (!same) {
        clearMessage();
        setNeedsLayout();
    }
}

void TSComposeView::setSocialRequestSection(std::shared_ptr<TSSection> section)
{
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
    showsSendingSpinny_ = shows;
    layoutSendButton();
}

// --- The owner's calls ----------------------------------------------------------------------------------

void TSComposeView::willShow()
{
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
}

void TSComposeView::willHide()
{
    if (accountButton_)
        accountButton_->dismissPopover();
    if (actionSheet_) {
        auto sheet = std::move(actionSheet_);
        sheet->dismissWithClickedButtonIndex(-1, true);
    }
}

void TSComposeView::beginEditing()
{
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
    for (const auto& [link, view] : imageViewsForURLStrings_)
        if (view)
            view->removeFromSuperview();
    imageViewsForURLStrings_.clear();
    cancelPendingReservations();
    setNeedsLayout();
}

void TSComposeView::confirmClearMessage()
{
    auto alert = TSAlertView::create(composeText("COMPOSE_CLEAR_TITLE"), composeText("COMPOSE_CLEAR_MSG"),
        composeText("CANCEL_BUTTON"), { composeText("OK_BUTTON") });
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

bool TSComposeView::canSend() const
{
    return !showsSendingSpinny_ && !shareTargetFetch_
        && TSComposeTextRules::textQualifiesForSending(text(), accountServiceName(), type_);
}

// --- Accounts -------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TSAccount>> TSComposeView::composeAccounts() const
{
    auto delegate = delegate_.lock();
    return delegate ? delegate->composeAccountsForItem(item_, type_)
                    : std::vector<std::shared_ptr<TSAccount>> {};
}

void TSComposeView::accountChooserButtonDidSelectAccount(TSAccountChooserButton&,
    const std::shared_ptr<TSAccount>& account, const std::shared_ptr<TSAccount>& previousAccount)
{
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
    if (!service || !service->supportsShareTargets() || !chosen->selectedShareTargets().empty())
        return;
    if (shareTargetFetch_) {
        shareTargetFetch_->setDelegate({});
        shareTargetFetch_->cancelRequest();
    }
    auto fetch = std::make_shared<TSGetMyListsRequestController>();
    fetch->setService(service);
    fetch->setDelegate(shareTargets_);
    fetch->setSectionList(std::make_shared<TSSectionGroupList>());
    fetch->setEndpointType(TSGetMyListsRequestController::kEndpointShareLists);
    shareTargetFetch_ = fetch;
    fetch->fetchUserLists();
    layoutSendButton();
    setNeedsLayout();
}

void TSComposeView::shareTargetsFetched(
    const TSGetMyListsRequestController* fetch, const platform::ErrorPtr& error)
{
    if (!shareTargetFetch_ || fetch != shareTargetFetch_.get())
        return;
    const auto finished = std::move(shareTargetFetch_);
    shareTargetFetch_.reset();
    finished->setDelegate({});
    const auto chosen = account();
    if (error) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Failed to fetch share targets. Error=%@"), error->description()));
    } else if (chosen && chosen->selectedShareTargets().empty() && finished->sectionList()) {
        const auto service = std::dynamic_pointer_cast<TSService>(finished->service());
        // A service that posts to one target at a time gets one default, not every one it marks.
        const bool several = service && service->supportsMultipleSelectedShareTargets();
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
    if (delegate && delegate->shouldShowDismissAlertForComposeView(*this)) {
        delegate->showDismissAlertForComposeView(*this);
        return false;
    }
    return true;
}

void TSComposeView::sendButtonTapped()
{
    if (!canSend())
        return;
    if (auto delegate = delegate_.lock())
        delegate->sendButtonTappedInComposeView(*this);
}

// --- Keyboard -------------------------------------------------------------------------------------------

void TSComposeView::keyboardWillShow(const platform::Notification& notification)
{
    // Keyboard frames are in the window's coordinates, which turn with the interface.
    keyboardHeight_ = platform::KeyboardNotificationInfo::from(notification).endFrame.size.height;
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

void TSComposeView::layoutSubviews()
{
    TSView::layoutSubviews();
    const auto accounts = composeAccounts();
    textView_->setFrame(kComposeTextFrame);
    layoutPlaceholder();
    if (ruledLines_.empty()) {
        // Ruled lines inside the text view, so that they scroll with the text.
        const float lineHeight = composeTextFont()->lineHeight();
        for (int i = 1; i <= kComposeRuledLines; ++i) {
            auto line = std::make_shared<platform::View>(
                Rect(0, std::round(lineHeight * float(i)) + 6, kComposeTextFrame.size.width, 1));
            line->setBackgroundColor(platform::Color::white(0.85f));
            line->setUserInteractionEnabled(false);
            textView_->insertSubview(line, 0);
            ruledLines_.push_back(line);
        }
    }
    layoutCharacterCountLabel();
    layoutSendButton();
    if (!divider_) {
        divider_ = std::make_shared<platform::View>();
        divider_->setBackgroundColor(platform::Color::white(0.8f));
        addSubview(divider_);
    }
    divider_->setFrame(Rect(kComposeDividerX, kComposeDividerY, 1, bounds().size.height - kComposeDividerY));
    if (!accounts.empty()) {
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
    platform::View::performWithoutAnimation([&] {
        if (empty && !placeholderLabel_) {
            placeholderLabel_ = std::make_shared<platform::Label>(Rect(0, 0, 300, 0));
            placeholderLabel_->setTextAlignment(platform::TextAlignment::Left);
            placeholderLabel_->setFont(composeTextFont());
            placeholderLabel_->setBackgroundColor(platform::Color::clear());
            placeholderLabel_->setTextColor(composeLightGray());
            insertSubviewBelow(placeholderLabel_, textView_.get());
        }
        if (!placeholderLabel_)
            return;
        if (empty) {
            auto delegate = delegate_.lock();
            placeholderLabel_->setText(delegate ? delegate->placeholderTextForComposeView(*this) : QString());
            placeholderLabel_->sizeToFit();
            const auto origin = kComposeTextFrame.origin;
            placeholderLabel_->setFrame(Rect(platform::Point(origin.x + 7, origin.y + 8),
                Size(std::min(placeholderLabel_->frame().size.width, 300.0f),
                    placeholderLabel_->frame().size.height)));
        }
        placeholderLabel_->setAlpha(empty ? 1 : 0);
    });
}

void TSComposeView::layoutAccountChooserButton(const std::vector<std::shared_ptr<TSAccount>>& accounts)
{
    if (!accountButton_) {
        accountButton_ = TSComposeAccountButton::make();
        accountButton_->setDelegate(std::static_pointer_cast<TSAccountChooserButtonDelegate>(
            std::static_pointer_cast<TSComposeView>(sharedFrom(static_cast<platform::Object*>(this)))));
        accountButton_->setBackgroundColor(backgroundColor());
        addSubview(accountButton_);
    }
    // An account that is not offered gives way to the first one that is.
    auto chosen = account();
    if (!std::any_of(
            accounts.begin(), accounts.end(), [&](const auto& a) { return composeSameAccount(a, chosen); })) {
        account_ = accounts.front();
        chosen = account_;
    }
    accountButton_->setAccounts(accounts);
    accountButton_->setSelectedAccount(chosen);
    accountButton_->setEnabled(accounts.size() > 1);
    accountButton_->setShowSpinny(shareTargetFetch_ != nullptr);
    const float width = kComposeDividerX - 20;
    const platform::Size fitted = accountButton_->sizeThatFits(platform::Size(width, 60));
    accountButton_->setFrame(Rect(10, 10, width, std::max(fitted.height, 44.0f)));
}

void TSComposeView::layoutCharacterCountLabel()
{
    platform::View::performWithoutAnimation([&] {
        const bool shows = shouldDisplayCharacterCountLabel();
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
        countLabel_->setTextColor(remaining < 0 ? platform::Color::rgb(1, 0, 0) : composeLightGray());
        countLabel_->setText(QString::number(remaining));
        countLabel_->setAccessibilityLabel(
            platform::format(composeText("ACCESSIBILITY_CHARACTER_COUNT_FORMAT"), remaining));
        countLabel_->sizeToFit();
        const Rect textFrame = kComposeTextFrame;
        const Size size = countLabel_->frame().size;
        countLabel_->setFrame(
            Rect(textFrame.maxX() - size.width, textFrame.maxY() + 16, size.width, size.height));
        countLabel_->setAlpha(1);
    });
}

void TSComposeView::layoutSendButton()
{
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
        platform::View::performWithoutAnimation(
            [&] { sendButton_->setTitle(composeText("SEND_BUTTON"), platform::ControlStateNormal); });
    }
}

void TSComposeView::layoutAttachmentArea()
{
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
        attachButton_ = TSButton::buttonWithTitle(QStringLiteral("+"));
        attachButton_->setTitleColor(composeLightGray(), platform::ControlStateNormal);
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
        insertSubviewBelow(attachmentTapArea_, textView_.get());
    }
    const float sendRight = sendButton_ ? sendButton_->frame().maxX() : bounds().size.width;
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
    if (countLabel_ && shouldDisplayCharacterCountLabel())
        width -= countLabel_->frame().size.width + 30;
    linkLabel_->setFrame(Rect(
        textFrame.minX(), textFrame.maxY() + 12, std::max(0.0f, width), linkLabel_->frame().size.height));
    linkLabel_->setAlpha(shows ? 1 : 0);
}

// --- Attachments ----------------------------------------------------------------------------------------

Rect TSComposeView::endFrameForAttachmentSize(Size size) const
{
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
    return float(attached_.size() + 1) * 5.0f * std::numbers::pi_v<float> / 180.0f;
}

void TSComposeView::setAttachedImage(const std::shared_ptr<platform::Image>& image, const QString& urlString)
{
    if (!image || urlString.isEmpty())
        return;
    auto view = platform::ImageView::createWithImage(image);
    view->setBackgroundColor(platform::Color::white(0));
    view->layer()->setBorderWidth(2);
    view->layer()->setBorderColor(platform::Color::white(1));
    view->layer()->setShadowOpacity(0.4f);
    view->layer()->setShadowOffset(Size(0, 2));
    view->setFrame(endFrameForAttachmentSize(image->size()));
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
    if (!image || hasPendingReservation())
        return;
    reserveURLForImage(image);
}

void TSComposeView::attachSnapshotOfCurrentPage()
{
    auto delegate = delegate_.lock();
    auto page = delegate ? delegate->viewToSnapshot() : nullptr;
    if (page)
        attachImage(copySnapshotImageWithScale(page.get(), 1));
}

void TSComposeView::reserveURLForImage(const std::shared_ptr<platform::Image>& image)
{
    auto holder = std::make_shared<std::weak_ptr<TSJSONRequest>>();
    auto request = TSPhotoLinkReservation::reserve(
        [weak = weakFrom(this), image, holder](const QString& link, const platform::ErrorPtr& error) {
            auto self = weak.lock();
            auto json = holder->lock();
            if (self && json)
                self->reservationFinished(json, image, link, error);
        });
    *holder = request;
    pending_.push_back(request);
}

void TSComposeView::reservationFinished(const std::shared_ptr<TSJSONRequest>& request,
    const std::shared_ptr<platform::Image>& image, const QString& shortLink, platform::ErrorPtr error)
{
    std::erase(pending_, request);
    if (error) {
        TSAlertView::showAlertWithTitle(
            composeText("COMPOSE_URL_ERR_TITLE"), composeText("COMPOSE_URL_ERR_MSG"));
        return;
    }
    // Without a link the picture would go nowhere: it is not shown as attached.
    if (shortLink.isEmpty()) {
        TSAlertView::showAlertWithTitle(
            composeText("COMPOSE_URL_ERR_TITLE"), composeText("COMPOSE_URL_ERR_MSG"));
        return;
    }
    setAttachedImage(image, shortLink);
    setText(TSComposeTextRules::textByAppendingLink(text(), shortLink));
}

void TSComposeView::cancelPendingReservations()
{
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
    QString link;
    const auto entry = std::find_if(imageViewsForURLStrings_.begin(), imageViewsForURLStrings_.end(),
        [&](const auto& pair) { return pair.second == view; });
    if (entry != imageViewsForURLStrings_.end()) {
        link = entry->first;
        imageViewsForURLStrings_.erase(entry);
    }
    std::erase(attached_, view);
    view->removeFromSuperview();
    if (removeTextURL && !link.isEmpty())
        textView_->setText(TSComposeTextRules::textByRemovingLink(text(), link));
    textDidChange();
    setNeedsLayout();
}

void TSComposeView::attachButtonTapped()
{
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
    showAddAttachmentsFromRect(Rect(point, Size(1, 1)));
}

void TSComposeView::showAddAttachmentsFromRect(const platform::Rect& rect)
{
    if (hasPendingReservation() || photoPopover_)
        return;
    auto sheet = TSActionSheet::create(composeText("COMPOSE_ATTACH"));
    if (TSPhotoLibraryPickerViewController::isSourceTypeAvailable())
        sheet->addButtonWithTitle(composeText("COMPOSE_PHOTO"), [weak = weakFrom(this), rect] {
            if (auto self = weak.lock())
                self->showPhotoLibraryPickerFromRect(rect);
        });
    auto delegate = delegate_.lock();
    if (delegate && delegate->viewToSnapshot())
        sheet->addButtonWithTitle(composeText("COMPOSE_CURRENT_PAGE"), [weak = weakFrom(this)] {
            if (auto self = weak.lock())
                self->attachSnapshotOfCurrentPage();
        });
    sheet->setDidDismissBlock([weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->actionSheet_.reset();
    });
    actionSheet_ = sheet;
    sheet->showFromRect(rect, this, true);
}

void TSComposeView::showPhotoLibraryPickerFromRect(const platform::Rect& rect)
{
    if (photoPopover_)
        return;
    auto picker = std::make_shared<TSPhotoLibraryPickerViewController>(
        [weak = weakFrom(this)](const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick) {
            if (auto self = weak.lock())
                self->photoLibraryPickerDidFinish(pick);
        });
    photoPopover_ = TSPopoverController::create(platform::NavigationController::create(picker));
    photoPopover_->presentPopover(rect, sharedFrom(static_cast<platform::View*>(this)), true);
}

void TSComposeView::photoLibraryPickerDidFinish(
    const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick)
{
    if (auto popover = std::exchange(photoPopover_, nullptr))
        popover->tryDismissPopover(false, true, 0);
    // The tablet attaches the photo as it was taken.
    if (pick && pick->originalImage)
        attachImage(pick->originalImage);
}

void TSComposeView::showRemoveAttachmentSheetForAttachmentView(
    const std::shared_ptr<platform::ImageView>& view)
{
    auto sheet = std::make_shared<TSActionSheet>(
        composeText("COMPOSE_REMOVE_ATTACHMENT"), nullptr, QString(), composeText("COMPOSE_REMOVE"));
    sheet->setDelegate(sheet);
    sheet->setClickedButtonBlock([weak = weakFrom(this), view, sheet = std::weak_ptr<TSActionSheet>(sheet)](
                                     const QString& title, bool cancelled) {
        if (auto self = weak.lock(); self && !cancelled && title == composeText("COMPOSE_REMOVE"))
            self->removeAttachmentImageView(view, true);
    });
    sheet->setDidDismissBlock([weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->actionSheet_.reset();
    });
    actionSheet_ = sheet;
    sheet->showFromRect(view->frame(), this, true);
}
