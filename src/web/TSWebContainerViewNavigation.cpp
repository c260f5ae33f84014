// TSWebContainerView: the navigation decision, the program's request headers and account cookies,
// the load bookkeeping and the alerts.
#include "web/TSWebContainerView.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/ErrorUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "model/TSItem.h"
#include "net/TSFeedRequest.h"
#include "net/TSReachability.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"
#include "ui/TSAlertView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "web/TSWebContainerViewDelegate.h"

namespace {

// Each navigation runs through a chain of tests in decideNavigation, where the first one that
// claims the address cancels the load; what is left reaches loadInline and opens in the web view.
// The load callbacks count running loads in resourceLoadCount_ and post a check for the next turn
// of the run loop. Once the count is zero, that check reports the outcome to the delegate and may
// show the failure alert. The alert depends on flags set along the way: a navigation arms it, a
// finished load disarms it, and the prompt for leaving the program holds it back.
const QString kWebContainerOwnScheme = QStringLiteral("tessary");
const QString kWebContainerAddSectionHost = QStringLiteral("addSection");

bool isBlockedHost(const QString& host)
{
    // An entry matches only the identical host, in any letter case. A list that is not an array
    // blocks nothing, and entries that are not strings are skipped.
    const platform::Value list = TSPreferences::sharedInstance()->domainBlacklist();
    if (!list.isArray())
        return false;
    for (const platform::Value& entry : list.elements()) {
        if (entry.isString() && entry.toString().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool TSWebContainerView::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType type)
{
    // Keeps the container alive to the end of the call: the delegate is asked on the way and may
    // let go of it, while the toolbar is still to be updated.
    auto self = sharedFrom(this);
    const bool allowed = decideNavigation(url, type);
    updateToolbarItems();
    return allowed;
}

bool TSWebContainerView::decideNavigation(const platform::URL& url, platform::WebViewNavigationType type)
{
    using Type = platform::WebViewNavigationType;
    // Every type but Other arms the failure alert again after a finished load or an earlier alert
    // has switched it off.
    if (type != Type::Other)
        canDisplayFailedToLoadAlert_ = true;
    const QString whole = url.absoluteString();
    const QString host = url.host();

    // Comes before the delegate is asked, so the owner never hears of a blocked host. Addresses
    // without a host pass this test.
    if (!host.isEmpty() && isBlockedHost(host)) {
        TS_LOG_INFO(platform::format("Refused a page of a blocked host (%@)", host));
        return false;
    }
    // The owner comes before the page's commands too, so its refusal also stops a command from
    // being carried out.
    if (const auto owner = delegate(); owner && !owner->webContainerViewShouldStartLoad(*this, url, type))
        return false;
    // The program's commands and the bridge: carried out only for the document we loaded.
    if (carryOutCommand(url))
        return false;
    if (isLeafbookOrRSSArticle()
        && url.scheme().compare(QStringLiteral("leafbook"), Qt::CaseInsensitive) == 0)
        return false;

    if (url.scheme().compare(kWebContainerOwnScheme, Qt::CaseInsensitive) == 0) {
        // The program's own links run commands (follow a section, open sign-in, play audio): a page
        // may offer them, but only the person's tap sends one.
        if (type != Type::LinkClicked) {
            // The page chooses this text, so at most 64 characters of it go into the log.
            TS_LOG_WARNING(platform::format(
                "Refused the program's \"%@\" link that a page followed by itself", host.left(64)));
            return false;
        }
        if (host == kWebContainerAddSectionHost) {
            if (const auto owner = delegate())
                owner->webContainerViewTriggeredAddSection(*this);
        }
        platform::Application::shared().openURL(url);
        return false;
    }
    // With this switch on, a tapped link does not load here even when there is no delegate to take
    // it. Other types of navigation go on.
    if (shouldDelegateTapNavigation_ && type == Type::LinkClicked) {
        if (const auto owner = delegate())
            owner->webContainerViewDidTapNavigateToURL(*this, url);
        return false;
    }
    if (leaveApplication(url, type))
        return false;
    return loadInline(url, type);
}

// True means that the prompt is up and the navigation is cancelled; whether the address is opened
// depends on the person's later answer. False leaves the address to loadInline.
bool TSWebContainerView::leaveApplication(const platform::URL& url, platform::WebViewNavigationType type)
{
    using Type = platform::WebViewNavigationType;
    const auto owner = delegate();
    if (!owner || !owner->allowUIAppURLRedirection(*this))
        return false;
    if (type != Type::LinkClicked && type != Type::Other)
        return false;
    const QString scheme = url.scheme().toLower();
    // The prefix "http" covers https as well. Web and file addresses leave the program only when
    // their host is kAppStoreHost; other schemes need only an application that can open them.
    const bool webRequest
        = scheme.startsWith(QLatin1String("http")) || scheme.startsWith(QLatin1String("file"));
    if (!platform::Application::shared().canOpenURL(url))
        return false;
    if (webRequest && url.host() != kAppStoreHost)
        return false;
    // The person always decides: a page's own word that the prompt may be skipped is dropped from
    // the address, and the prompt comes all the same.
    platform::URL leaving = url;
    auto query = queryDictionary(url);
    if (query.contains(kBypassLeavePromptKey)) {
        TS_LOG_INFO("A page asked to leave the program without asking; asking all the same");
        query.remove(kBypassLeavePromptKey);
        QUrl rebuilt = url.toQUrl();
        const QString rest = urlQueryParameterStringForParameterDictionary(std::move(query).build());
        // A null string removes the query with its question mark, while an empty one would leave a
        // lone "?" at the end. This matters when the removed key was the only parameter.
        rebuilt.setQuery(rest.isEmpty() ? QString() : rest);
        leaving = platform::URL::fromQUrl(rebuilt);
    }
    showLeavePrompt(leaving);
    return true;
}

void TSWebContainerView::showLeavePrompt(const platform::URL& url)
{
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("WEB_VIEW_OPEN_EXTERNAL_TITLE")),
        TSLocString(QStringLiteral("WEB_VIEW_OPEN_EXTERNAL_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { TSLocString(QStringLiteral("OPEN_BUTTON")) });
    // While this is set, showWebViewFailedToLoadAlertIfNecessary stays quiet, so no second alert
    // lands on top of the prompt.
    isShowingAppStoreAlertView_ = true;
    leavePrompt_ = alert;
    auto weak
        = std::weak_ptr<TSWebContainerView>(std::static_pointer_cast<TSWebContainerView>(sharedFrom(this)));
    // The blocks hold the container weakly, so an open prompt does not keep it alive. Both clear
    // the flag, so the order in which they run does not matter.
    alert->setWillDismissBlock([weak] {
        if (auto self = weak.lock())
            self->isShowingAppStoreAlertView_ = false;
    });
    alert->showWithCompletionBlock([weak, url](const QString&, bool cancelled) {
        auto self = weak.lock();
        if (!self)
            return;
        self->isShowingAppStoreAlertView_ = false;
        self->leavePrompt_.reset();
        if (cancelled)
            return;
        // Set before the address is opened: from now on, webViewDidFailLoad schedules no
        // completion check for a failed load.
        self->didRedirectToAppStore_ = true;
        platform::Application::shared().openURL(url);
    });
}

bool TSWebContainerView::loadInline(const platform::URL& url, platform::WebViewNavigationType type)
{
    using Type = platform::WebViewNavigationType;
    // This is the address asked for; completionCheck replaces it with the one the web view ended
    // up at, which may differ after a redirect.
    displayedURL_ = url;
    TSPreferences::sharedInstance()->webViewDidLoadURL(url, debugContextString());
    if (webView_)
        webView_->setDocumentRequestHeaders(documentHeaders());
    const auto owner = delegate();
    if (type == Type::LinkClicked) {
        if (owner)
            owner->webContainerViewDidTapNavigateInlineToURL(*this, url);
        // A followed link leads away from our HTML. Going back sets the flag again below, and
        // other types leave it as it is.
        if (!htmlString_.isNull())
            displayingHTMLStringAtRoot_ = false;
    } else if (type == Type::BackForward) {
        // In the page's own history, our HTML is the root wherever it stands.
        const bool root = htmlString_.isNull() ? !canGoBack() : bridge_.isTrustedDocument(url);
        if (!htmlString_.isNull())
            displayingHTMLStringAtRoot_ = root;
        if (owner)
            owner->webContainerViewDidNavigateBackForwardToURL(*this, url, root);
    }
    return true;
}

// With the preference off the list is empty, and loadInline still hands it over, which replaces
// headers set earlier.
platform::WebViewHeaders TSWebContainerView::documentHeaders() const
{
    platform::WebViewHeaders headers;
    if (!TSPreferences::sharedInstance()->shouldAdvertiseUserAgent())
        return headers;
    const QString version = versionString();
    const QString engine = webView_ ? webView_->defaultUserAgent() : QString();
    if (!engine.isEmpty()) {
        const QString agent = engine + QStringLiteral(" Tessary/") + version;
        headers.emplace_back(QStringLiteral("User-Agent"), agent);
        // The agent stored under this key is the same text as in the header, so the two stay in
        // step.
        platform::UserDefaults::standard()->setObject(kTSUserAgentForNativeAdvertisingKey, agent);
    }
    // Sent even when the engine gives no user agent: version, idiom and system version joined by
    // hyphens.
    headers.emplace_back(QStringLiteral("X-Tessary-App"),
        platform::format(QStringLiteral("%@-%@-%@"), version, idiomString(), ts_systemVersion()));
    return headers;
}

void TSWebContainerView::requestWithProgramHeaders(const platform::URL& url)
{
    platform::WebViewHeaders headers;
    const auto preferences = TSPreferences::sharedInstance();
    // A container without an item counts as allowing the referer; with an item, both it and the
    // preference must agree.
    const bool itemAllows = !item_ || item_->advertiseReferer();
    const platform::Value referer = preferences->webViewRefererString();
    // The page's address is percent-encoded before it is filled in, so its own "?" and "&" do not
    // mix with those of the referer.
    if (preferences->shouldAdvertiseReferer() && itemAllows && referer.isString()) {
        // The format is the server's: only its one object placeholder is filled.
        const QString value = platform::format(referer.toString(), urlEncodedString(url.absoluteString()));
        if (!value.isEmpty())
            headers.emplace_back(QStringLiteral("Referer"), value);
    }
    webView_->loadRequest(url, headers);
}

// --- Load bookkeeping --------------------------------------------------------------------------------------

void TSWebContainerView::webViewDidStartLoad(platform::WebView&)
{
    auto self = sharedFrom(this);
    // The first load of a burst starts out as failed, and any finished load clears that. Three
    // starts with two failures and one finish therefore count as success.
    if (resourceLoadCount_ == 0)
        didCompletelyFailToLoad_ = true;
    ++resourceLoadCount_;
    updateToolbarItems();
    // The values are built anew at each start, so that the coming document gets the current
    // preferences, sizes and audio state.
    if (isLeafbookOrRSSArticle())
        writePageValues();
    if (const auto owner = delegate())
        owner->webContainerViewDidStartLoad(*this);
}

void TSWebContainerView::webViewDidFinishLoad(platform::WebView& webView)
{
    auto self = sharedFrom(this);
    // Links meant for a new window open here, through the same decision.
    webView.evaluateJavaScript(
        QStringLiteral("(function(){var a=document.getElementsByTagName('a');for(var i=0;i<a.length;i++){"
                       "var t=a[i].getAttribute('target');if(t==='_blank'||t==='twitter_external_link')"
                       "a[i].removeAttribute('target');}})();"));
    canDisplayFailedToLoadAlert_ = false;
    didCompletelyFailToLoad_ = false;
    // The count never drops below zero, even if an end arrives without its start; otherwise
    // completionCheck might never see zero again.
    if (resourceLoadCount_ > 0)
        --resourceLoadCount_;
    scheduleCompletionCheck();
    if (const auto owner = delegate())
        owner->webContainerViewDidFinishLoad(*this);
}

void TSWebContainerView::webViewDidFailLoad(platform::WebView&, const platform::ErrorPtr& error)
{
    auto self = sharedFrom(this);
    if (resourceLoadCount_ >= 1)
        --resourceLoadCount_;
    if (!didRedirectToAppStore_)
        scheduleCompletionCheck();
    // Being offline is not logged as an error event, but the delegate is told of it below like any
    // other failure.
    if (error && !isOfflineError(error)) {
        if (auto logger = TSUsageLogger::sharedLogger())
            logger->tryAddUsageEvent(
                TSUsageFactoryV1::errorEventWithDescription(logFriendlyErrorMessageInClass(error,
                    QStringLiteral("TSWebContainerView"), QStringLiteral("webView:didFailLoadWithError:"))));
    }
    if (const auto owner = delegate())
        owner->webContainerViewDidFailLoad(*this, error);
}

void TSWebContainerView::scheduleCompletionCheck()
{
    // One check per burst, on the next turn.
    const std::uint64_t generation = ++completionCheckGeneration_;
    // Three loads ending in one turn post three checks, and only the one with the latest
    // generation does the work. The wait also lets a load that starts straight afterwards raise
    // the count first, so that no false end is reported.
    platform::RunLoop::main().post([weak = weakFrom(this), generation] {
        auto self = std::static_pointer_cast<TSWebContainerView>(weak.lock());
        if (self && self->completionCheckGeneration_ == generation)
            self->completionCheck();
    });
}

void TSWebContainerView::completionCheck()
{
    // Another load is under way; its own end schedules the next check.
    if (resourceLoadCount_ != 0)
        return;
    // The delegate may let go of the container when it hears of the end, and the code below still
    // uses it.
    auto self = sharedFrom(this);
    if (webView_ && webView_->url().isValid())
        displayedURL_ = webView_->url();
    updateToolbarItems();
    const auto owner = delegate();
    // The owner learns the outcome before any alert appears. Without an owner, the alert is
    // allowed.
    if (owner)
        owner->webContainerViewDidCompletelyFinishLoading(*this, !didCompletelyFailToLoad_);
    if (!owner || owner->webContainerViewShouldDisplayLoadingErrorMessages(*this))
        showWebViewFailedToLoadAlertIfNecessary();
}

void TSWebContainerView::showWebViewFailedToLoadAlertIfNecessary()
{
    // The alert needs a container on screen, a navigation that armed it, a burst in which no load
    // finished, no open prompt, no running load and a connection.
    if (!window() || !canDisplayFailedToLoadAlert_ || !didCompletelyFailToLoad_ || isShowingAppStoreAlertView_
        || resourceLoadCount_ != 0 || TSReachability::isOffline())
        return;
    if (const auto owner = delegate();
        owner && !owner->webContainerViewShouldDisplayLoadingErrorMessages(*this))
        return;
    // Switched off before the alert is shown, so further failures stay silent until
    // decideNavigation arms it again.
    canDisplayFailedToLoadAlert_ = false;
    failedAlert_ = TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("WEB_VIEW_LOAD_FAILED_TITLE")),
        TSLocString(QStringLiteral("WEB_VIEW_LOAD_FAILED_MESSAGE")));
}
