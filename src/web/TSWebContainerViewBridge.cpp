// TSWebContainerView: the bridge to leafbook and RSS pages: the commands a page sends, the values
// written into it at each load of its own document, and the calls into it.
#include "web/TSWebContainerView.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/BundleUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRemoteAudioPlayer.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "items/TSAudioPlayerNotifications.h"
#include "items/TSLeafbookPageCalls.h"
#include "model/TSAudio.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionItem.h"
#include "platform/base/Bundle.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/MailComposer.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"
#include "ui/TSDeviceIdiom.h"
#include "usage/TSUsageEnvironment.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "user/TSUser.h"
#include "web/TSWebContainerViewDelegate.h"

#include <QtCore/QUrl>

namespace {

// Commands arrive as navigations: carryOutCommand gets the address a page tried to open, checks
// which document is showing, and either tells the delegate or has bridge_ turn the address into a
// command for carryOut. In the other direction, writePageValues wraps the statements from
// pageValueStatements in a guarded script that runs at the start of the next document. Size
// changes and audio notifications are evaluated later, in the page already showing.
// isBridgeDocument stands before the commands and before those later calls, so a page the person
// has moved on to takes no part.
const QString kBridgeReadyScript
    = QStringLiteral("if (typeof TSBridge != 'undefined') TSBridge.setReady(true);");

// Returns the text with its quotes included: callers put the result straight after an equals sign
// or into a call and add none of their own.
QString literal(const QString& text)
{
    return TSLeafbookPageCalls::stringLiteral(text);
}

// The page size in the form the page reads.
QString pageSize(float width, float height)
{
    // asprintf writes a decimal point in every locale; a decimal comma would break the object
    // literal. 320 by 480 gives { width: 320.000000, height: 480.000000 }.
    return QString::asprintf("{ width: %f, height: %f }", double(width), double(height));
}

// The document's address as the page itself reads it, without query and fragment.
QString documentAddress(const platform::URL& url)
{
    // The result must equal, character for character, what the guard in writePageValues cuts out
    // of location.href, or the page gets no values.
    QUrl address = url.toQUrl().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // A browser reports a web address without a path as ending in a slash, so the slash is added
    // here as well.
    if ((address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
        && address.path().isEmpty())
        address.setPath(QStringLiteral("/"));
    // location.href is percent-encoded, so a space in the path has to be %20 here too.
    return address.toString(QUrl::FullyEncoded);
}

} // namespace

// Codes 2, 3 and 4 give 180, 90 and -90; any other code, 1 included, counts as unturned and gives
// 0. The angle is written to window.tessaryOrientation at load and again at each size change sent
// to the page.
std::int32_t TSWebContainerView::orientationAngle(std::int32_t interfaceOrientation)
{
    switch (interfaceOrientation) {
    case 2:
        return 180;
    case 3:
        return 90;
    case 4:
        return -90;
    default:
        return 0;
    }
}

// Tells whether documentURL is the document this container loaded itself. HTML without a base is
// known by its blank address, HTML with a base must match the address held by bridge_, and a page
// loaded by address must also pass canExecuteJavaScriptWithRequest.
bool TSWebContainerView::isBridgeDocument(const platform::URL& documentURL) const
{
    // isNull and not isEmpty: an empty but set string still means that the container shows its own
    // HTML.
    if (!htmlString_.isNull() && !baseURL_.isValid()) {
        // Our HTML on the blank document: the engine names it by no address, or the blank one.
        return !documentURL.isValid() || documentURL.scheme() == QLatin1String("about")
            || documentURL.scheme() == QLatin1String("data");
    }
    if (!bridge_.isTrustedDocument(documentURL))
        return false;
    // Our own HTML is ours whatever its base; a page we load by address must come from a host we
    // trust.
    return !htmlString_.isNull() || canExecuteJavaScriptWithRequest(documentURL);
}

// Returns true when the address was a command, whether carried out or refused, and
// decideNavigation then cancels the navigation. False hands the address on to the remaining
// navigation tests.
bool TSWebContainerView::carryOutCommand(const platform::URL& url)
{
    const QString whole = url.absoluteString();
    // The sender is judged by the document now showing, not by the address of the command.
    const platform::URL document = webView_ ? webView_->url() : platform::URL();
    // Both commands must match the whole address, case included. With anything appended, the
    // address is no command here and goes back to decideNavigation as an ordinary link of the
    // program's own scheme.
    const bool documentReady = whole == QLatin1String("tessary:pageready");
    const bool signOut = whole == QLatin1String("tessary:request-app-sign-out");
    if (documentReady || signOut) {
        if (!isBridgeDocument(document)) {
            TS_LOG_WARNING(platform::format("Refused \"%@\" from a page we did not load (%@)", whole,
                document.isValid() ? document.host() : QStringLiteral("(none)")));
            // True although nothing was done: with false, the refused command would go on through
            // decideNavigation as a link.
            return true;
        }
        if (const auto owner = delegate()) {
            if (documentReady)
                owner->webContainerViewDidLoadDocument(*this);
            else
                owner->webContainerViewDidRequestAppSignOut(*this);
        }
        return true;
    }
    // The two commands above work in any container; leafbook commands count only while a leafbook
    // or RSS article is shown.
    if (!isLeafbookOrRSSArticle()
        || url.scheme().compare(QStringLiteral("leafbook"), Qt::CaseInsensitive) != 0)
        return false;
    if (!isBridgeDocument(document)) {
        TS_LOG_WARNING(platform::format("Refused a leafbook command from a page we did not load (%@)",
            document.isValid() ? document.host() : QStringLiteral("(none)")));
        return true;
    }
    // This goes out before the address is examined, so the page's bridge is set ready even when
    // the address yields no command. The typeof test inside the script covers pages that define no
    // TSBridge.
    webView_->evaluateJavaScript(kBridgeReadyScript);
    const auto verdict = bridge_.examine(url, document);
    if (verdict.command)
        carryOut(*verdict.command);
    return true;
}

// Log, CloseAction and HandlingTapClose come first because they need no delegate. The remaining
// commands are reports to the delegate and are dropped when there is none.
void TSWebContainerView::carryOut(const TSLeafbookBridge::Command& command)
{
    using Kind = TSLeafbookBridge::CommandKind;
    if (command.kind == Kind::Log) {
        // The page's text is passed as an argument and not as the format, so a percent sign in it
        // is not taken for a placeholder.
        TS_LOG_INFO(platform::format("[UIWebView] %@", command.text));
        return;
    }
    auto* self = static_cast<platform::View*>(this);
    if (command.kind == Kind::CloseAction) {
        // With shouldCloseOnTap_ off, the page's wish to close is dropped without a word, yet
        // counts as handled.
        if (shouldCloseOnTap_)
            ts_onResponderChain(static_cast<platform::Responder*>(this), kTSCloseWebView, self);
        return;
    }
    if (command.kind == Kind::HandlingTapClose) {
        // Nobody takes it today; it goes to whoever comes to, and is not missed otherwise.
        if (auto* handler = platform::responderInChain(this, kTSDisableTapToCloseWebView.name()))
            handler->perform(kTSDisableTapToCloseWebView, self);
        return;
    }
    const auto owner = delegate();
    if (!owner)
        return;
    switch (command.kind) {
    case Kind::PageCount:
        owner->updateLeafbookPageCount(*this, command.number);
        break;
    case Kind::PageIndex:
        owner->updateLeafbookCurrentPageIndex(*this, command.number);
        break;
    case Kind::SnapshotUpdate:
        owner->updateLeafbookSnapshotAtPageIndex(*this, command.number);
        break;
    case Kind::CoverPageImageData:
        owner->updateLeafbookCoverPageImageData(*this, command.values);
        break;
    case Kind::CoverPageImageDidLoad:
        owner->leafbookCoverPageImageDidLoad(*this);
        break;
    case Kind::PageReady:
        owner->leafbookPageReady(*this);
        break;
    case Kind::PaginationDidFinish:
        owner->leafbookPaginationDidFinish(*this);
        break;
    case Kind::PreloadSnapshotReady:
        owner->leafbookPreloadSnapshotReady(*this);
        break;
    case Kind::ShowHTML:
        owner->webContainerViewDidTapDisplayHTML(*this, command.text);
        break;
    case Kind::PlayVideo:
        owner->webContainerViewDidTapPlayVideoWithURL(*this, safeURLWithString(command.text));
        break;
    case Kind::SocialBarStylesNeedUpdate:
        owner->leafbookSocialBarStylesNeedsUpdate(*this);
        break;
    case Kind::UsageStats:
        owner->leafbookUpdateUsageStatsWithDictionary(*this, command.values);
        break;
    // The last three have returned above, and the ready report goes to the delegate from
    // carryOutCommand, not from here. Without a default label, a compiler that checks enum
    // switches can point out a kind added later.
    case Kind::DocumentReady:
    case Kind::CloseAction:
    case Kind::HandlingTapClose:
    case Kind::Log:
        break;
    }
}

// Collects one script piece per entry from the preferences, user, item, audio and bounds as they
// are at this moment. The list is a snapshot and has to be built anew for each load.
QStringList TSWebContainerView::pageValueStatements() const
{
    QStringList lines;
    const auto preferences = TSPreferences::sharedInstance();
    lines << platform::format(
        QStringLiteral("window.tessaryOrientation = %d;"), orientationAngle(orientation_));
    // "Magazine", for example, becomes window.tessaryMagazine = true; and so on for each name,
    // with no condition.
    for (const char* flag :
        { "Magazine", "CloseAction", "SignalTapToClose", "NeedsPageReady", "BridgeEnabled", "NativeFlip",
            "AdManagerEnabled", "NativeAdManagerEnabled", "UsageEnabled", "Audio" })
        lines << QStringLiteral("window.tessary%1 = true;").arg(QLatin1String(flag));
    lines << QStringLiteral("window.tessaryAppVariant = %1;").arg(literal(appVariant()));
    lines << QStringLiteral("window.tessaryDeviceVersion = %1;").arg(literal(ts_deviceVersion()));
    if (platform::ScreenReader::shared().isRunning())
        lines << QStringLiteral("window.tessaryAccessibilityEnhanced = true;");
    if (preferences->isInStoreDemoMode())
        lines << QStringLiteral("window.tessaryInStoreDemo = true;");
    // Sizes other than 1 and 2 write nothing, so the page finds tessaryPrintSize undefined and not
    // a name for the normal size.
    if (preferences->textSize() == 1)
        lines << QStringLiteral("window.tessaryPrintSize = \"large\";");
    else if (preferences->textSize() == 2)
        lines << QStringLiteral("window.tessaryPrintSize = \"x-large\";");
    lines << QString::asprintf("window.tessarySocialBarHeight = %f;",
        double(TSIsPhoneIdiom() ? kPhoneSocialBarHeight : kPadSocialBarHeight));
    lines << QStringLiteral("window.tessaryIOSVersion = %1;").arg(literal(ts_systemVersion()));
    const QString serviceName = item_ ? item_->serviceName() : QString();
    const auto user = TSUser::currentUserIfLoaded();
    // No loaded user, no item and an empty service name all come out as false; the value is
    // written in every case.
    lines << QStringLiteral("window.tessaryServiceIsAuthenticated = %1;")
                 .arg(user && !serviceName.isEmpty() && user->isLoggedIntoServiceNamed(serviceName)
                         ? QStringLiteral("true")
                         : QStringLiteral("false"));
    std::shared_ptr<TSSubscriptionServiceController> partner;
    if (item_ && !item_->contentServiceName().isEmpty()) {
        if (const auto services = TSServiceManager::defaultManager())
            partner = services->subscriptionServiceControllerWithId(item_->contentServiceName());
    }
    // The partner's script is code and goes in as it stands, without literal. partner is used
    // again below for the end of the article.
    if (partner) {
        const QString script = partner->leafbookScriptForItem(item_, feed_);
        if (!script.isEmpty())
            lines << script;
    }
    lines << QStringLiteral("window.tessaryServiceSignInUrl = %1;")
                 .arg(literal(QStringLiteral("tessary://showSignIn?services=") + serviceName));
    const auto player = TSRemoteAudioPlayer::shared();
    // The three audio values are written together or not at all.
    if (const auto audio = player ? player->pageAudio() : std::nullopt) {
        lines << QStringLiteral("window.tessaryAudioUrl = %1;").arg(literal(audio->audioURLString));
        lines << QStringLiteral("window.tessaryAudioState = %1;").arg(audio->state);
        lines << QString::asprintf("window.tessaryAudioTime = %f;", audio->currentTime);
    }
    lines << QStringLiteral("window.tessaryVersion = %1;")
                 .arg(literal(bundleVersion(platform::Bundle::mainBundle())));
    // The advertising identifier only for a person who allows ad tracking.
    if (const auto environment = TSUsageEnvironment::current()) {
        const auto identifier = environment->advertisingIdentifier();
        if (identifier && !identifier->isEmpty() && environment->isAdvertisingTrackingEnabled())
            lines << QStringLiteral("window.tessaryIDForAdvertising = %1;").arg(literal(*identifier));
    }
    const platform::Size size = bounds().size;
    // The current size is used as it is for its own orientation and swapped for the other: 1024 by
    // 768 is the landscape size, and portrait becomes 768 by 1024. Equal sides count as portrait.
    if (size.width > size.height)
        lines << QStringLiteral("window.tessaryPageSizes = { landscape: %1, portrait: %2 };")
                     .arg(pageSize(size.width, size.height), pageSize(size.height, size.width));
    else
        lines << QStringLiteral("window.tessaryPageSizes = { portrait: %1, landscape: %2 };")
                     .arg(pageSize(size.width, size.height), pageSize(size.height, size.width));
    if (showAsMagazine_) {
        const QString endOfArticle = partner ? partner->leafbookEndOfArticleHTML() : QString();
        if (!endOfArticle.isEmpty())
            lines << QStringLiteral("window.tessaryEndOfArticleHTML = %1;").arg(literal(endOfArticle));
        const auto composer = platform::MailComposer::shared();
        // This also proves that item_ is set, which the block below relies on.
        const bool canMail = item_ && !std::dynamic_pointer_cast<TSSectionItem>(item_) && composer
            && composer->canSendMail();
        if (canMail) {
            QString link
                = QStringLiteral("tessary://email?url=%1&from=leafbookEndOfArticleShareLink&useCustom=1")
                      .arg(item_->sourceURLString());
            if (const auto image = item_->contentImage()) {
                const QString imageURL
                    = image->urlStringForImageSize(image->bestAvailableURLImageSizeForImageSize(500));
                // An image without an address leaves the parameter out altogether, as an empty
                // title does below.
                if (!imageURL.isEmpty())
                    link += QStringLiteral("&imageURL=") + urlEncodedString(imageURL);
            }
            const QString title
                = !item_->contentTitle().isEmpty() ? item_->contentTitle() : item_->contentText();
            if (!title.isEmpty())
                link += QStringLiteral("&title=") + urlEncodedString(title);
            platform::Value::Dictionary share;
            share.set(QStringLiteral("link"), link);
            share.set(QStringLiteral("caption"), TSLocString(QStringLiteral("EMAIL_END_OF_ARTICLE_PROMPT")));
            const QString object = TSLeafbookPageCalls::objectLiteral(std::move(share).build());
            // object is already JavaScript text, and literal quotes it once more: the page
            // receives a string holding the object's text, not an object. A null result drops the
            // statement.
            if (!object.isNull())
                lines << QStringLiteral("window.tessarySendToFriend = %1;").arg(literal(object));
        }
    }
    return lines;
}

// Replaces the script that the web view runs at the start of a document. webViewDidStartLoad calls
// it for leafbook and RSS articles, so the values are fresh at each load.
void TSWebContainerView::writePageValues()
{
    if (!webView_)
        return;
    // The values reach the next document before its own scripts run, and only the document we
    // loaded ourselves: a page followed from it, or one of its frames, gets none of them.
    const bool allowed
        = !htmlString_.isNull() || canExecuteJavaScriptWithRequest(bridge_.trustedDocumentURL());
    // The script is cleared and not just left alone, because one set for an earlier load would
    // otherwise stay in place for the next document.
    if (!allowed) {
        webView_->setDocumentStartScript(QString());
        return;
    }
    const platform::URL document = bridge_.trustedDocumentURL();
    // The guard runs inside the page and tests the document that is really there. A blank document
    // has no address to compare, so its protocol is tested, with the same two schemes as in
    // isBridgeDocument. Otherwise query and fragment are cut off on both sides: /story?id=5#top is
    // compared as /story.
    const QString guard = document.scheme() == QLatin1String("about")
        ? QStringLiteral("location.protocol === 'about:' || location.protocol === 'data:'")
        : QStringLiteral("(location.href.split('#')[0].split('?')[0]) === %1")
              .arg(literal(documentAddress(document)));
    // The function wrapper makes the early return legal. Both texts go into one arg call on
    // purpose: with two calls in a row, a %2F in the guard's address would be taken for the marker
    // %2.
    webView_->setDocumentStartScript(QStringLiteral("(function(){if(!(%1))return;\n%2\n})();")
                                         .arg(guard, pageValueStatements().join(QLatin1Char('\n'))));
}

void TSWebContainerView::socialBarStylesForPageIndexesWithPageCount(
    std::uint32_t count, std::function<void(const SocialBarStyles&)> completion)
{
    // Without a web view the caller still gets its answer, an empty one and at once, so nobody is
    // left waiting.
    if (!webView_) {
        if (completion)
            completion({});
        return;
    }
    TSLeafbookPageCalls::askSocialBarStyles(*webView_, count, std::move(completion));
}

void TSWebContainerView::dispatchMagazineSizeChange()
{
    if (!webView_ || !isLeafbookOrRSSArticle() || !isBridgeDocument(webView_->url()))
        return;
    // The angle is written before onSizeChange is called, because the one from the load is out of
    // date after a turn and the page's handler may read it.
    webView_->evaluateJavaScript(
        platform::format(QStringLiteral("window.tessaryOrientation = %d;"), orientationAngle(orientation_))
        + QStringLiteral(" if (window.tessary && tessary.onSizeChange) tessary.onSizeChange();"));
}

void TSWebContainerView::observeAudioPlayer()
{
    // Each row pairs a notification with the page function to call. The function name goes into
    // the script as written, and a name the page does not define is passed over in silence.
    static const std::pair<const QString*, const char*> calls[] = {
        { &kTSAudioPlayerBufferingDidStartNotification, "TSAudioBufferingDidStart" },
        { &kTSAudioPlayerBufferingDidFinishNotification, "TSAudioBufferingDidFinish" },
        { &kTSAudioPlayerPlaybackDidFailNotification, "TSAudioPlaybackDidFail" },
        { &kTSAudioPlayerPlaybackDidStartNotification, "TSAudioPlaybackDidStart" },
        { &kTSAudioPlayerPlaybackDidFinishNotification, "TSAudioPlaybackDidFinish" },
        { &kTSAudioPlayerPlaybackDidPauseNotification, "TSAudioPlaybackDidPause" },
        { &kTSAudioPlayerPlaybackItemDidUpdateDurationNotification, "TSAudioPlaybackItemDidUpdateDuration" },
        { &kTSAudioPlayerPlaybackItemDidChangeNotification, "TSAudioPlaybackPlaybackItemDidChange" },
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& [name, function] : calls) {
        // The observer holds the container weakly, so a registration does not keep it alive. Call
        // this once per container: a second call would add a second set of observers, and the page
        // would hear each event twice.
        tokens_.push_back(center.addObserver(*name, {},
            [weak = weakFrom(this), function = QString::fromLatin1(function)](
                const platform::Notification& n) {
                if (auto self = std::static_pointer_cast<TSWebContainerView>(weak.lock()))
                    self->audioPlayerDidPost(function, n.sender());
            }));
    }
}

void TSWebContainerView::audioPlayerDidPost(
    const QString& function, const std::shared_ptr<platform::Object>& object)
{
    if (!webView_ || !isLeafbookOrRSSArticle() || !isBridgeDocument(webView_->url()))
        return;
    // A sender that is not a TSAudio gives an empty address, but the function is still called, so
    // the page learns of the event either way.
    const auto audio = std::dynamic_pointer_cast<TSAudio>(object);
    const QString address = audio ? audio->audioURLString() : QString();
    webView_->evaluateJavaScript(
        QStringLiteral("if (typeof %1 == 'function') %1(%2);").arg(function, literal(address)));
}
