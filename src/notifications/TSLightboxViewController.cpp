/*
 * Runs a sequence of pages, each either a title, text and buttons or a controller supplied by the
 * delegate. The factory methods describe the pages as data; showPageAtIndex moves
 * currentPageIndex_ and showCurrentPage rebuilds the content, which viewDidLayoutSubviews then
 * places. Button taps go to the delegate as string keys, so turning the page or closing is decided
 * outside. A usage event can span the showing: it is opened by tryStartLogging and sent once, with
 * the exit path and the furthest page reached.
 */
#include "notifications/TSLightboxViewController.h"

#include "notifications/TSEmbeddedLightboxNavigationController.h"

#include "notifications/TSLightboxViewControllerDelegate.h"

#include "foundation/TSStringManager.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kLightboxButtonTapped { "lightboxButtonTapped:" };
constexpr float kLightboxDotSize = 7;
constexpr float kLightboxDotGap = 8;
constexpr float kLightboxButtonGap = 10;

QString lightboxString(const QString& key)
{
    // Custom pages have empty keys, and these give empty text without a lookup.
    return key.isEmpty() ? QString() : TSStringManager::defaultManager()->locStringForKey(key);
}

} // namespace

std::shared_ptr<TSLightboxViewController> TSLightboxViewController::make(
    const QString& identifier, std::vector<TSLightboxPage> pages, bool condensed, const Delegate& delegate)
{
    auto lightbox
        = std::make_shared<TSLightboxViewController>(Key(), identifier, std::move(pages), condensed);
    lightbox->setDelegate(delegate);
    return lightbox;
}

std::shared_ptr<TSLightboxViewController> TSLightboxViewController::create(
    const QString& identifier, std::vector<TSLightboxPage> pages, const Delegate& delegate)
{
    return make(identifier, std::move(pages), false, delegate);
}

std::shared_ptr<TSLightboxViewController> TSLightboxViewController::welcomeLightboxViewControllerWithDelegate(
    const Delegate& delegate)
{
    // Each page lists its title key, body key, button keys and custom identifier. The button keys
    // do double duty: they are looked up for the visible title and handed unchanged to the
    // delegate on a tap. Their order is the order of the buttons from left to right.
    return make(kWelcomeIdentifier,
        {
            { QStringLiteral("LIGHTBOX_WELCOME_TITLE"), QStringLiteral("LIGHTBOX_WELCOME_BODY"),
                { kButtonNext }, {} },
            { QStringLiteral("LIGHTBOX_WELCOME_FLIP_TITLE"), QStringLiteral("LIGHTBOX_WELCOME_FLIP_BODY"),
                { kButtonNext }, {} },
            { kButtonSignUpTitle, QStringLiteral("LIGHTBOX_SIGN_UP_BODY"),
                { kButtonNotNow, kButtonSignUpCreateAccount }, {} },
        },
        false, delegate);
}

std::shared_ptr<TSLightboxViewController>
TSLightboxViewController::createMagazineLightboxViewControllerWithDelegate(const Delegate& delegate)
{
    // A page with nothing but a custom identifier leaves its whole content to the delegate's
    // controller.
    return make(kCreateMagazineIdentifier, { { {}, {}, {}, kEditMagazinePage } }, true, delegate);
}

std::shared_ptr<TSLightboxViewController>
TSLightboxViewController::firstFlipLightboxViewControllerWithDelegate(const Delegate& delegate)
{
    // A text page leads into the custom one, and not being condensed, the two pages get dots.
    return make(kFirstFlipIdentifier,
        {
            { QStringLiteral("LIGHTBOX_FIRST_FLIP_TITLE"), QStringLiteral("LIGHTBOX_FIRST_FLIP_BODY"),
                { kButtonNext }, {} },
            { {}, {}, {}, kEditMagazinePage },
        },
        false, delegate);
}

std::shared_ptr<TSLightboxViewController>
TSLightboxViewController::magazineCategoryChooserLightboxViewControllerWithDelegate(const Delegate& delegate)
{
    return make(kCategoryChooserIdentifier, { { {}, {}, {}, kCategoryChooserPage } }, true, delegate);
}

TSLightboxViewController::TSLightboxViewController(
    Key, QString identifier, std::vector<TSLightboxPage> pages, bool condensed)
    : identifier_(std::move(identifier))
    , pages_(std::move(pages))
    , condensed_(condensed)
    , customControllers_(pages_.size())
{
    setContentSizeForViewInPopover(platform::Size(kDefaultWidth, kDefaultHeight));
    handle(kLightboxButtonTapped, [this](platform::Control* sender) { buttonTapped(sender); });
}

TSLightboxViewController::~TSLightboxViewController() = default;

void TSLightboxViewController::advanceToNextPage()
{
    TS_ASSERT_MAIN_THREAD();
    // Nothing happens on the last page. Adding to the index rather than subtracting from the size
    // keeps an empty page list from wrapping around.
    if (currentPageIndex_ + 1 < pages_.size())
        showPageAtIndex(currentPageIndex_ + 1);
}

void TSLightboxViewController::showPreviousPage()
{
    TS_ASSERT_MAIN_THREAD();
    // The index is unsigned, so it must be tested before the subtraction.
    if (currentPageIndex_ > 0)
        showPageAtIndex(currentPageIndex_ - 1);
}

// An index out of range or already current is ignored. Before the view is loaded only the indices
// change, and loadView shows the chosen page later. Going back never lowers furthestPageIndex_.
void TSLightboxViewController::showPageAtIndex(std::uint32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (index >= pages_.size() || index == currentPageIndex_)
        return;
    currentPageIndex_ = index;
    furthestPageIndex_ = std::max(furthestPageIndex_, index);
    if (isViewLoaded())
        showCurrentPage();
}

void TSLightboxViewController::tryStartLogging()
{
    // An event already open is kept, so repeated calls do not start the showing again.
    if (usageEvent_)
        return;
    usageEvent_ = TSUsageFactoryV1::genericEventWithIdentifier(kUsageEventIdentifier);
    usageEvent_->setInteractionDataValue(platform::Value(identifier_), QStringLiteral("lightboxIdentifier"));
}

// The event is taken out first, so only the first exit path is reported and later calls do
// nothing, as does a call without tryStartLogging. pagesViewed comes from the furthest index:
// going through pages 0, 1 and 2 and back to 1 reports 3.
void TSLightboxViewController::tryFinishLoggingWithExitPath(const QString& exitPath)
{
    const auto event = std::move(usageEvent_);
    usageEvent_.reset();
    if (!event)
        return;
    event->setInteractionDataValue(platform::Value(exitPath), QStringLiteral("exitPath"));
    event->setInteractionDataValue(
        platform::Value(std::uint64_t(furthestPageIndex_ + 1)), QStringLiteral("pagesViewed"));
    event->finish();
    if (const auto logger = TSUsageLogger::sharedLogger())
        logger->tryAddUsageEvent(event);
}

// The lightbox is looked for only at the bottom of an embedded stack, so it is found even when
// other controllers have been pushed over it. Any other content is left alone.
void TSLightboxViewController::tryFinishLoggingOfEmbeddedLightbox(
    const std::shared_ptr<platform::ViewController>& content, const QString& exitPath)
{
    const auto stack = std::dynamic_pointer_cast<TSEmbeddedLightboxNavigationController>(content);
    if (!stack || stack->viewControllers().empty())
        return;
    if (const auto lightbox
        = std::dynamic_pointer_cast<TSLightboxViewController>(stack->viewControllers().front()))
        lightbox->tryFinishLoggingWithExitPath(exitPath);
}

// Every custom controller made so far is asked, not just the one on screen, because input on an
// earlier page would be lost too. Slots not yet filled and controllers without the interface count
// as no.
bool TSLightboxViewController::shouldShowDataLossConfirmationAlert() const
{
    return std::any_of(customControllers_.begin(), customControllers_.end(), [](const auto& controller) {
        const auto* guard = dynamic_cast<const TSDataLossConfirming*>(controller.get());
        return guard && guard->shouldShowDataLossConfirmationAlert();
    });
}

// This only looks up: a page that has not been shown yet gives null rather than having its
// controller created.
std::shared_ptr<platform::ViewController> TSLightboxViewController::customViewControllerForIdentifier(
    const QString& identifier) const
{
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].customIdentifier == identifier)
            return customControllers_[i];
    return nullptr;
}

std::shared_ptr<platform::ViewController> TSLightboxViewController::customControllerForPage(
    std::uint32_t index)
{
    // The reference writes the delegate's answer into the page's slot, so the same controller
    // comes back on later visits. If the delegate is gone or returns null, the slot stays empty
    // and the next showing asks again.
    auto& controller = customControllers_[index];
    if (!controller && !pages_[index].customIdentifier.isEmpty())
        if (const auto delegate = delegate_.lock())
            controller = delegate->customViewControllerForIdentifier(*this, pages_[index].customIdentifier);
    return controller;
}

void TSLightboxViewController::loadView()
{
    auto root = platform::View::create(platform::Rect(0, 0, kDefaultWidth, kDefaultHeight));
    root->setBackgroundColor(platform::Color::white(1));
    root->setClipsToBounds(true);
    root->layer()->setCornerRadius(4);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(platform::Font::boldSystemFont(20));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    bodyLabel_ = std::make_shared<platform::Label>();
    bodyLabel_->setFont(platform::Font::systemFont(15));
    bodyLabel_->setTextColor(platform::Color::white(0.3f));
    bodyLabel_->setTextAlignment(platform::TextAlignment::Center);
    bodyLabel_->setNumberOfLines(0);
    pageDots_ = platform::View::create();
    root->addSubview(titleLabel_);
    root->addSubview(bodyLabel_);
    root->addSubview(pageDots_);
    // A single page or a condensed lightbox gets no dots, and the empty dots_ makes the layout
    // reserve no strip for them.
    if (pages_.size() > 1 && !condensed_)
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            auto dot = platform::View::create(platform::Rect(0, 0, kLightboxDotSize, kLightboxDotSize));
            dot->layer()->setCornerRadius(kLightboxDotSize / 2);
            pageDots_->addSubview(dot);
            dots_.push_back(std::move(dot));
        }
    // showCurrentPage adds its content to view(), so the root has to be in place first.
    setView(root);
    showCurrentPage();
}

// The controller is told before its view goes and detached after, the usual order for a child
// controller. It stays in customControllers_, so its state survives until the page is shown again.
void TSLightboxViewController::removeCustomPageView()
{
    if (const auto shown = std::move(shownCustomController_)) {
        shownCustomController_.reset();
        shown->willMoveToParentViewController(nullptr);
        shown->view()->removeFromSuperview();
        shown->removeFromParentViewController();
    }
}

void TSLightboxViewController::showCurrentPage()
{
    if (pages_.empty())
        return;
    const TSLightboxPage& page = pages_[currentPageIndex_];
    // Everything belonging to the previous page goes first; otherwise its buttons would stay on
    // screen and be matched against the new page's keys.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    removeCustomPageView();
    const auto custom = customControllerForPage(currentPageIndex_);
    // The labels are shared by all text pages, so they are hidden rather than removed. When no
    // controller could be had for a custom page, they come back with whatever text the page has.
    titleLabel_->setHidden(bool(custom));
    bodyLabel_->setHidden(bool(custom));
    if (custom) {
        addChildViewController(custom);
        // At the bottom of the stack the custom view cannot cover the page dots.
        view()->insertSubview(custom->view(), 0);
        custom->didMoveToParentViewController(this);
        shownCustomController_ = custom;
    } else {
        titleLabel_->setText(lightboxString(page.titleKey));
        bodyLabel_->setText(lightboxString(page.bodyKey));
        for (const QString& key : page.buttonKeys) {
            auto button = TSButton::buttonWithTitle(lightboxString(key));
            button->setTitleColor(platform::Color::rgb(0.0f, 0.48f, 1.0f), platform::ControlStateNormal);
            button->addTarget(nullptr, kLightboxButtonTapped, platform::ControlEventTouchUpInside);
            view()->addSubview(button);
            buttons_.push_back(std::move(button));
        }
    }
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setBackgroundColor(
            i == currentPageIndex_ ? platform::Color::white(0.2f) : platform::Color::white(0.8f));
    // The number of buttons and the text heights may differ from the last page, so the frames must
    // be worked out again.
    view()->setNeedsLayout();
}

void TSLightboxViewController::viewDidLayoutSubviews()
{
    const platform::Size size = view()->bounds().size;
    const bool hasDots = !dots_.empty();
    const bool hasButtons = !buttons_.empty();
    // Buttons and dots each claim their band only when present; the page content gets the height
    // that remains, never less than zero.
    const float footer = (hasButtons ? kFooterHeight : 0) + (hasDots ? kPageDotsHeight : 0);
    const float contentHeight = std::max(0.0f, size.height - footer);
    if (shownCustomController_)
        shownCustomController_->view()->setFrame(platform::Rect(0, 0, size.width, contentHeight));
    const float textWidth = std::max(0.0f, size.width - 2 * kPadding);
    const platform::Size fit(textWidth, 1e6f);
    const float titleHeight = titleLabel_->sizeThatFits(fit).height;
    const float bodyHeight = bodyLabel_->sizeThatFits(fit).height;
    const float textHeight = titleHeight + kPadding / 2 + bodyHeight;
    // The text block is centred in the content area, but a tall one starts at the padding instead
    // of running off the top.
    const float top = std::max(kPadding, (contentHeight - textHeight) / 2);
    titleLabel_->setFrame(platform::Rect(kPadding, top, textWidth, titleHeight));
    bodyLabel_->setFrame(platform::Rect(kPadding, top + titleHeight + kPadding / 2, textWidth, bodyHeight));
    if (hasButtons) {
        const float count = float(buttons_.size());
        // The buttons share the text width equally after the gaps are taken off: two in a width of
        // 400 get (400 - 10) / 2 = 195 each, and the second starts 205 after the first. The
        // surrounding test also rules out a division by zero.
        const float width = (textWidth - (count - 1) * kLightboxButtonGap) / count;
        const float y = contentHeight + (kFooterHeight - kButtonHeight) / 2;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setFrame(
                platform::Rect(kPadding + float(i) * (width + kLightboxButtonGap), y, width, kButtonHeight));
    }
    // Three dots take 3 * 7 + 2 * 8 = 37. Counting at least one dot for the gaps keeps the
    // unsigned subtraction from wrapping when there are none, and the width is then 0.
    const float dotsWidth = float(dots_.size()) * kLightboxDotSize
        + float(std::max<std::size_t>(dots_.size(), 1) - 1) * kLightboxDotGap;
    pageDots_->setFrame(platform::Rect(
        (size.width - dotsWidth) / 2, size.height - kPageDotsHeight, dotsWidth, kPageDotsHeight));
    for (std::size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setFrame(platform::Rect(float(i) * (kLightboxDotSize + kLightboxDotGap),
            (kPageDotsHeight - kLightboxDotSize) / 2 - 4, kLightboxDotSize, kLightboxDotSize));
}

void TSLightboxViewController::buttonTapped(platform::Control* sender)
{
    // The buttons stand in the order of the page's keys.
    const auto found = std::find_if(
        buttons_.begin(), buttons_.end(), [sender](const auto& button) { return button.get() == sender; });
    const auto delegate = delegate_.lock();
    // A sender that is not among the current page's buttons is ignored, and without a delegate
    // there is nobody to act on the tap.
    if (found == buttons_.end() || !delegate)
        return;
    const QString key = pages_[currentPageIndex_].buttonKeys.value(int(found - buttons_.begin()));
    // The delegate may close and release the lightbox during the call, so it is held until the
    // call returns.
    auto self = sharedFrom(this);
    delegate->lightboxViewControllerDidTapButtonWithTitle(*this, key);
}
