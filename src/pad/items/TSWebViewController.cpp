/*
 * Shows one URL or HTML string in an embedded web container, with a close button laid over it.
 * Closing takes one path: the button's action and the container's own close request both end in
 * closeWebView, which tells the delegate and leaves the dismissal to it. Inline taps and back or
 * forward moves also reach the delegate, through one shared method. The toolbar and close-on-tap
 * settings are kept here and copied to the container when there is one, so they can be set before
 * or after loadView.
 */
#include "pad/items/TSWebViewController.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace {

constexpr platform::ControlAction kCloseWebView { "closeWebView:" };

} // namespace

std::shared_ptr<TSWebViewController> TSWebViewController::create(
    const platform::URL& url, const QString& html)
{
    // The handler is attached here and not in the constructor, because a weak pointer can only be
    // taken once a shared pointer owns the object. A strong capture would make the controller hold
    // itself and never be freed.
    auto controller = std::make_shared<TSWebViewController>(Key(), url, html);
    controller->handle(
        kCloseWebView, [weak = std::weak_ptr<TSWebViewController>(controller)](platform::Control*) {
            if (const auto self = weak.lock())
                self->closeWebView();
        });
    return controller;
}

TSWebViewController::TSWebViewController(Key, const platform::URL& url, const QString& html)
    : url_(url)
    , html_(html)
{
}

TSWebViewController::~TSWebViewController()
{
    // Cleared only while the container still points here, so a delegate that someone else has set
    // since is left alone.
    if (container_ && container_->isDelegate(this))
        container_->setDelegate(nullptr);
}

std::shared_ptr<platform::Button> TSWebViewController::makeCloseButton(float width)
{
    // In a view 1024 wide, x is 1024 - 88 - 12 = 924, so the right edge falls at 1012, 12 short of
    // the side.
    auto button = platform::Button::create(platform::ButtonType::Custom,
        platform::Rect(width - kCloseButtonWidth - kCloseButtonMargin, kCloseButtonMargin, kCloseButtonWidth,
            kCloseButtonHeight));
    button->setTitle(TSLocalizedStringForKey(QStringLiteral("CLOSE_BUTTON")), platform::ControlStateNormal);
    button->setTitleColor(TSColorPalette::textColor(), platform::ControlStateNormal);
    button->setBackgroundColor(TSColorPalette::pageColor());
    // Half the height, 18, rounds the short ends into full semicircles.
    button->layer()->setCornerRadius(kCloseButtonHeight / 2);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(TSColorPalette::gridDividerColor());
    // The left and bottom margins stretch, so the button stays in its corner when the parent
    // resizes and the width matters only at creation.
    button->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
    return button;
}

void TSWebViewController::setShowsToolbars(bool shows)
{
    // Stored even without a container; loadView hands it over later.
    showsToolbars_ = shows;
    if (container_)
        container_->setShowsToolbars(shows);
}

void TSWebViewController::setShouldCloseOnTap(bool close)
{
    shouldCloseOnTap_ = close;
    if (container_)
        container_->setShouldCloseOnTap(close);
}

void TSWebViewController::loadView()
{
    TS_ASSERT_MAIN_THREAD();
    const platform::Rect frame = platform::Screen::mainScreen().bounds();
    auto root = platform::View::create(frame);
    root->setBackgroundColor(platform::Color::white(0));
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);

    TSEmbeddedWebContainerView::Content content;
    content.url = url_;
    content.sourceURL = url_;
    content.html = html_;
    container_ = TSEmbeddedWebContainerView::create(root->bounds(), content);
    container_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The controller base and the delegate base are unrelated types, so the pointer is first cast
    // down to this class and then up to the delegate.
    container_->setDelegate(std::static_pointer_cast<TSEmbeddedWebContainerDelegate>(
        std::static_pointer_cast<TSWebViewController>(sharedFrom(this))));
    container_->setShowsToolbars(showsToolbars_);
    container_->setShouldCloseOnTap(shouldCloseOnTap_);
    root->addSubview(container_);

    closeButton_ = makeCloseButton(root->bounds().size.width);
    closeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kCloseWebView,
        platform::ControlEventTouchUpInside);
    // Added after the container so that it lies in front of the page.
    root->addSubview(closeButton_);
    setView(root);
    // Loading comes last, so that the delegate, both settings and the view are in place before the
    // container can report anything.
    container_->load();
}

void TSWebViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Showing the screen again lets it report a close again.
    finished_ = false;
}

void TSWebViewController::closeWebView()
{
    TS_ASSERT_MAIN_THREAD();
    if (finished_)
        return;
    // Set before the delegate is called, so a second tap or a call back into closeWebView from the
    // delegate stops at the check above.
    finished_ = true;
    // The delegate may drop its last reference while dismissing; this one keeps the controller
    // alive until the call returns.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->webViewControllerDidFinish(*this);
}

void TSWebViewController::webContainerViewRequestsClose(TSEmbeddedWebContainerView&)
{
    closeWebView();
}

void TSWebViewController::webContainerViewDidTapNavigateInlineToURL(
    TSEmbeddedWebContainerView&, const platform::URL& url)
{
    // A tapped link is always reported with root false; only back and forward moves carry the
    // container's own flag.
    if (const auto delegate = delegate_.lock())
        delegate->webViewControllerDidNavigateInlineToURL(*this, url, false);
}

void TSWebViewController::webContainerViewDidNavigateBackForwardToURL(
    TSEmbeddedWebContainerView&, const platform::URL& url, bool root)
{
    if (const auto delegate = delegate_.lock())
        delegate->webViewControllerDidNavigateInlineToURL(*this, url, root);
}
