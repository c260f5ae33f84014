/*
 * Shows one web page as a form sheet under a bar with a centred title and a Done button. create
 * sets the presentation style, loadView builds the views and starts the page load, and
 * viewDidLayoutSubviews places them for the current size. Done leads to done(), which runs the
 * dismiss block and then dismisses the sheet.
 */
#include "notifications/TSHintModalViewController.h"

#include "notifications/TSLinkAllowList.h"

#include "foundation/TSStringManager.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "ui/TSButton.h"

#include <utility>

namespace {
constexpr platform::ControlAction kHintModalDone { "hintModalDone:" };
} // namespace

std::shared_ptr<TSHintModalViewController> TSHintModalViewController::create(const platform::URL& url)
{
    auto controller = std::make_shared<TSHintModalViewController>(Key(), url);
    controller->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    return controller;
}

TSHintModalViewController::TSHintModalViewController(Key, platform::URL url)
    : url_(std::move(url))
{
    // The button made in loadView names no target, only this action, so the handler has to be
    // registered under the same one.
    handle(kHintModalDone, [this](platform::Control*) { done(); });
}

TSHintModalViewController::~TSHintModalViewController() = default;

void TSHintModalViewController::setTitle(const QString& title)
{
    platform::ViewController::setTitle(title);
    // The title may be set before the view is loaded, when there is no label yet; loadView then
    // copies it from title().
    if (titleLabel_)
        titleLabel_->setText(title);
}

void TSHintModalViewController::loadView()
{
    auto root = platform::View::create(platform::Rect(0, 0, 540, 620));
    root->setBackgroundColor(platform::Color::white(1));
    bar_ = platform::View::create();
    bar_->setBackgroundColor(platform::Color::white(0.96f));
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(platform::Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setText(title());
    doneButton_ = std::make_shared<TSButton>();
    doneButton_->setTitle(TSStringManager::defaultManager()->locStringForKey(QStringLiteral("DONE_BUTTON")),
        platform::ControlStateNormal);
    doneButton_->setTitleColor(platform::Color::rgb(0.0f, 0.48f, 1.0f), platform::ControlStateNormal);
    doneButton_->addTarget(nullptr, kHintModalDone, platform::ControlEventTouchUpInside);
    webView_ = platform::WebView::create();
    bar_->addSubview(titleLabel_);
    bar_->addSubview(doneButton_);
    root->addSubview(webView_);
    root->addSubview(bar_);
    setView(root);
    // For any other address the sheet still opens, with its bar and an empty page.
    if (TSLinkAllowList::isWebURL(url_))
        webView_->loadRequest(url_);
}

void TSHintModalViewController::viewDidLayoutSubviews()
{
    const auto size = view()->bounds().size;
    bar_->setFrame(platform::Rect(0, 0, size.width, kBarHeight));
    doneButton_->sizeToFit();
    // The title is inset by the same amount on both sides so that it stays centred in the bar, not
    // in the space left of the button. With a width of 540 and a button fitting 44, doneWidth is
    // 60, the button starts at 472 and the title spans 76 to 464.
    const float doneWidth = doneButton_->frame().size.width + 16;
    doneButton_->setFrame(platform::Rect(size.width - doneWidth - 8, 0, doneWidth, kBarHeight));
    titleLabel_->setFrame(
        platform::Rect(doneWidth + 16, 0, std::max(0.0f, size.width - 2 * (doneWidth + 16)), kBarHeight));
    webView_->setFrame(platform::Rect(0, kBarHeight, size.width, std::max(0.0f, size.height - kBarHeight)));
}

void TSHintModalViewController::done()
{
    // The block may drop the last outside reference, so this one keeps the controller alive until
    // the dismissal below. The block is taken out before it runs, so a second call cannot run it
    // again.
    auto self = sharedFrom(this);
    if (auto block = std::exchange(dismissBlock_, nullptr))
        block();
    dismissViewController(true);
}
