#include "TSSignInWebSheet.h"

#include "TSAppDelegate.h"
#include "TSRootViewController.h"

#include "foundation/TSStringManager.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Control.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "ui/TSButton.h"
#include "user/TSFacebookSingleSignOnController.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kSignInSheetCancel { "cancelSignInSheet:" };
constexpr float kSignInSheetBarHeight = 44;

bool signInSheetIsWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("https") || scheme == QLatin1String("http")
        || scheme == QLatin1String("about");
}

} // namespace

TSSignInWebSheet::TSSignInWebSheet(Key, std::weak_ptr<TSRootViewController> root, ReturnHandler handleReturn)
    : root_(std::move(root))
    , handleReturn_(std::move(handleReturn))
{
    handle(kSignInSheetCancel, [this](platform::Control*) { close(); });
}

TSSignInWebSheet::~TSSignInWebSheet() = default;

std::shared_ptr<TSSignInWebSheet> TSSignInWebSheet::create(
    std::weak_ptr<TSRootViewController> root, ReturnHandler handleReturn)
{
    return std::make_shared<TSSignInWebSheet>(Key(), std::move(root), std::move(handleReturn));
}

bool TSSignInWebSheet::isReturnAddress(const platform::URL& url)
{
    // The sign-on clients come back on the host "authorize" of our scheme or of Facebook's scheme
    // for this application; the program's commands are not a sign-in's answer.
    if (url.host() != QLatin1String("authorize"))
        return false;
    return TSAppDelegate::hasTessaryScheme(url) || ts_hasFacebookSingleSignOnScheme(url);
}

bool TSSignInWebSheet::openAuthorizationURL(const platform::URL& url)
{
    TS_ASSERT_MAIN_THREAD();
    const auto root = root_.lock();
    if (!root || !url.isValid() || !signInSheetIsWebScheme(url.scheme().toLower()))
        return false;
    if (sheet_)
        dismissSheet();
    sheet_ = std::make_shared<platform::ViewController>();
    const platform::Rect bounds = root->view()->bounds();
    auto content = platform::View::create(bounds);
    content->setBackgroundColor(platform::Color::white(1));
    auto cancel = TSButton::buttonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON")));
    cancel->sizeToFit();
    cancel->setFrame(platform::Rect(8, (kSignInSheetBarHeight - cancel->frame().height()) / 2,
        cancel->frame().width(), cancel->frame().height()));
    cancel->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kSignInSheetCancel,
        platform::ControlEventTouchUpInside);
    webView_ = platform::WebView::create(platform::Rect(
        0, kSignInSheetBarHeight, bounds.width(), std::max(0.0f, bounds.height() - kSignInSheetBarHeight)));
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(
        std::static_pointer_cast<TSSignInWebSheet>(sharedFrom(static_cast<platform::Responder*>(this)))));
    content->addSubview(cancel);
    content->addSubview(webView_);
    sheet_->setView(content);
    root->presentNestedModalViewController(sheet_, true);
    webView_->loadRequest(url);
    return true;
}

bool TSSignInWebSheet::webViewShouldStartLoad(
    platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType)
{
    if (&webView != webView_.get())
        return false;
    const QString scheme = url.scheme().toLower();
    if (signInSheetIsWebScheme(scheme))
        return true;
    if (!isReturnAddress(url)) {
        TS_LOG_WARNING(
            platform::format(QStringLiteral("Sign-in page asked to open a \"%@\" address; refused"), scheme));
        return false;
    }
    // The answer: the sheet goes, and the address reaches the application on the next turn, once the
    // web view is out of its own call.
    dismissSheet();
    platform::RunLoop::main().post([handleReturn = handleReturn_, url] {
        if (handleReturn)
            handleReturn(url);
    });
    return false;
}

void TSSignInWebSheet::close()
{
    dismissSheet();
}

void TSSignInWebSheet::dismissSheet()
{
    auto sheet = std::exchange(sheet_, nullptr);
    auto webView = std::exchange(webView_, nullptr);
    if (webView)
        webView->setDelegate(nullptr);
    if (!sheet)
        return;
    if (auto* presenting = sheet->presentingViewController())
        presenting->dismissViewController(true);
}
