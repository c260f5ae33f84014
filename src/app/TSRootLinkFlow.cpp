/*
 * Decides where a link may go. Tapped and long-pressed links are sorted by scheme and host: the
 * application's own links become sections, menus or inside URLs, web addresses get the web popover
 * or the in-app web view, and that view refuses other schemes. Links from web pages pass a
 * stricter gate, which removes the parameter that skips the confirmation. A second path resolves
 * an item or its author to an address in the service's own application and opens it when the
 * device and the deep-linking preference permit. The object keeps only the host reference; the
 * third-party application methods are static.
 */
#include "app/TSRootLinkFlow.h"

#include "app/TSRootFlowHost.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "items/TSAttributionController.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "profiles/TSAuthorActionController.h"
#include "ui/TSAlertView.h"
#include "ui/TSPopoverController.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/URLOpener.h"
#include "platform/ui/View.h"

#include <QtCore/QUrl>

namespace {

const QString kShowSectionHost = QStringLiteral("showSection");

bool deepLinkingEnabled()
{
    return TSPreferences::sharedInstance()->isOpenInAppDeepLinkingEnabled();
}

const QString kAddSectionHost = QStringLiteral("addSection");
const QString kSkipConfirmAlertKey = QStringLiteral("skipConfirmAlert");

// The URL without the named query parameter, everything else as written.
platform::URL urlWithoutQueryItem(const platform::URL& url, const QString& name)
{
    const QString text = url.absoluteString();
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    if (queryStart < 0)
        return url;
    qsizetype queryEnd = text.indexOf(QLatin1Char('#'), queryStart);
    if (queryEnd < 0)
        queryEnd = text.size();
    QStringList kept;
    for (const QString& pair : text.mid(queryStart + 1, queryEnd - queryStart - 1).split(QLatin1Char('&'))) {
        // Names are compared decoded, so "skip%43onfirmAlert" is removed as well. The pairs that
        // stay go back undecoded.
        const QString key = QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 0, 0).toUtf8());
        if (key != name)
            kept << pair;
    }
    QString rebuilt = text.left(queryStart);
    // When the removed pair was the only one, the '?' goes with it.
    if (!kept.isEmpty())
        rebuilt += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    return platform::URL(rebuilt + text.mid(queryEnd));
}

// Shared by item and author opening. A missing address arrives here as an empty URL and is
// answered with false; otherwise the answer is the opener's own.
bool openIfPossible(const platform::URL& url)
{
    const auto opener = platform::URLOpener::shared();
    if (!url.isValid() || !opener || !deepLinkingEnabled() || !opener->canOpenURL(url))
        return false;
    return opener->openURL(url);
}

} // namespace

TSRootLinkFlow::TSRootLinkFlow(TSRootFlowHost& host)
    : host_(host)
{
}

bool TSRootLinkFlow::hasTessaryScheme(const platform::URL& url)
{
    return url.isValid() && url.scheme().compare(kTSServiceTessary, Qt::CaseInsensitive) == 0;
}

void TSRootLinkFlow::addSectionFromWebContent(const platform::URL& url, bool fromOwnDocument)
{
    TS_ASSERT_MAIN_THREAD();
    if (!hasTessaryScheme(url) || url.host() != kAddSectionHost)
        return;
    platform::URL handed = url;
    if (!fromOwnDocument) {
        // A page of another site may offer its section, but never put it in the contents unasked.
        handed = urlWithoutQueryItem(url, kSkipConfirmAlertKey);
        // The rewrite leaves a URL without the parameter unchanged, so a difference means that it
        // was there.
        if (handed.absoluteString() != url.absoluteString())
            TS_LOG_INFO(
                QStringLiteral("A web page asked to add a section without confirmation; asking first"));
    }
    host_.openURLFromInside(handed);
}

bool TSRootLinkFlow::isWebURL(const platform::URL& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

void TSRootLinkFlow::attributedLabelTappedURL(
    const platform::URL& url, const std::shared_ptr<platform::View>& label)
{
    TS_ASSERT_MAIN_THREAD();
    if (!hasTessaryScheme(url))
        return;
    // A showSection link that yields no section link falls through to the general URL handling
    // below instead of being dropped.
    if (url.host() == kShowSectionHost) {
        if (const auto link = TSSectionLink::sectionLinkFromURL(url)) {
            host_.showSectionForLink(link, label);
            return;
        }
    }
    host_.openURLFromInside(url);
}

void TSRootLinkFlow::attributedLabelLongPressedURL(
    const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& label)
{
    TS_ASSERT_MAIN_THREAD();
    // An own link ends here whatever comes of it, so it never gets the web popover. Unlike a tap,
    // a long press on a showSection link that cannot be read does nothing.
    if (hasTessaryScheme(url)) {
        // A link that can be followed is first offered as a person. The section menu comes up when
        // it cannot be followed or when the host answers false.
        if (url.host() == kShowSectionHost)
            if (const auto link = TSSectionLink::sectionLinkFromURL(url))
                if (!link->canFollow() || !host_.showPopoverForPersonLink(link, rect, label))
                    showPopoverForSectionLink(link, rect, label);
        return;
    }
    if (isWebURL(url))
        host_.showPopoverForURL(url, rect, label);
}

void TSRootLinkFlow::showPopoverForSectionLink(const std::shared_ptr<TSSectionLink>& link,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView)
{
    TS_ASSERT_MAIN_THREAD();
    if (!link)
        return;
    auto sheet = TSActionSheet::create(QString());
    const auto feed = host_.selectedFeed();
    // Empty while no feed is selected, so any link with an identifier gets the button. Otherwise a
    // link to the section already open goes without it.
    const QString selectedIdentifier = feed && feed->section() ? feed->section()->identifier() : QString();
    if (!link->identifier().isEmpty() && link->identifier() != selectedIdentifier) {
        sheet->addButtonWithTitle(TSAuthorActionController::showSectionTitleForItem(link->authoredItem()),
            [weak = weakFrom(this), link, inView] {
                // The sheet may be answered after the flow is gone; the weak reference then makes
                // the button do nothing.
                if (const auto self = weak.lock())
                    self->host_.showSectionForLink(link, inView);
            });
    }
    if (!link->sourceURLString().isEmpty()) {
        sheet->addButtonWithTitle(TSLocString(QStringLiteral("VIEW_ON_WEB_POPOVER")),
            [weak = weakFrom(this), url = link->sourceURLString()] {
                // The address comes with the link, so it takes the same scheme test as other links
                // before anything is shown.
                if (const auto self = weak.lock())
                    displayWebViewWithURLString(self->host_, url);
            });
    }
    // Added last; the index returned for it tells the sheet which button cancels. If neither
    // condition above held, it is the only button.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON"))));
    host_.showActionSheet(sheet, rect, inView);
}

bool TSRootLinkFlow::displayWebViewWithURL(TSRootFlowHost& host, const platform::URL& url)
{
    if (isWebURL(url)) {
        host.displayWebViewWithURL(url);
        return true;
    }
    if (hasTessaryScheme(url)) {
        host.openURLFromInside(url);
        return true;
    }
    // A well-formed URL of another scheme, such as "ftp", is logged; an invalid one is refused
    // silently.
    if (url.isValid())
        TS_LOG_WARNING(
            QStringLiteral("Refused to show a link of the scheme \"%1\" in the web view").arg(url.scheme()));
    return false;
}

bool TSRootLinkFlow::displayWebViewWithURLString(TSRootFlowHost& host, const QString& urlString)
{
    if (urlString.trimmed().isEmpty())
        return false;
    return displayWebViewWithURL(host, platform::URL(urlString.trimmed()));
}

void TSRootLinkFlow::popoverControllerDidDismissPopover(const std::shared_ptr<TSPopoverController>& popover)
{
    // The slot may already hold a newer popover when an old one reports its end, and clearing it
    // then would lose the new one.
    if (!popover || popover != host_.popoverController())
        return;
    host_.setPopoverController(nullptr);
}

// Without a feed, or when no author item is found, the item itself stands in.
// thirdPartyAppURLForItem makes the same choice; change both together, or the application named
// and the address opened may belong to different services.
std::shared_ptr<TSService> TSRootLinkFlow::thirdPartyAppServiceForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    if (!item)
        return nullptr;
    const auto authorItem
        = feed ? TSAttributionController::displayedAuthorItemForItem(item, *feed, true) : item;
    const auto shown = authorItem ? authorItem : item;
    return TSServiceManager::defaultManager()->service(shown->serviceName());
}

platform::URL TSRootLinkFlow::thirdPartyAppURLForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    if (!item)
        return platform::URL();
    const auto authorItem
        = feed ? TSAttributionController::displayedAuthorItemForItem(item, *feed, true) : item;
    const auto shown = authorItem ? authorItem : item;
    const auto service = TSServiceManager::defaultManager()->service(shown->serviceName());
    if (!service)
        return platform::URL();
    const QString text = service->thirdPartyAppOpenURLStringForItem(*shown);
    return text.isEmpty() ? platform::URL() : platform::URL(text);
}

bool TSRootLinkFlow::canOpenItemInThirdPartyApp(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    // The same tests as openIfPossible, without opening. Keep the two alike, so that an action
    // offered is one that opening will also attempt.
    const platform::URL url = thirdPartyAppURLForItem(item, feed);
    const auto opener = platform::URLOpener::shared();
    return url.isValid() && opener && deepLinkingEnabled() && opener->canOpenURL(url);
}

bool TSRootLinkFlow::openItemInThirdPartyApp(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    return openIfPossible(thirdPartyAppURLForItem(item, feed));
}

// Takes the service of the item as given, without the attribution step that the item methods use
// when they have a feed.
bool TSRootLinkFlow::openAuthorOfItemInThirdPartyApp(const std::shared_ptr<TSItem>& item)
{
    if (!item || !item->author())
        return false;
    const auto service = TSServiceManager::defaultManager()->service(item->serviceName());
    if (!service)
        return false;
    const QString text = service->thirdPartyAppOpenURLStringForAuthor(*item->author());
    return openIfPossible(text.isEmpty() ? platform::URL() : platform::URL(text));
}
