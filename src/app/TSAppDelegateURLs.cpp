// TSAppDelegate: the application's URL scheme, the x-callback flip command and outside links.
#include "TSAppDelegate.h"

#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSReadLaterLoginClient.h"

#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSUser.h"

#include <QUrlQuery>

using platform::Value;

namespace {

const QString kOwnScheme = QStringLiteral("tessary");
const QString kCallbackScheme = QStringLiteral("tessary-x-callback");

QString urlsLoc(const QString& key)
{
    return TSStringManager::defaultManager()->locStringForKey(key);
}

bool isCallbackCommandScheme(const QString& scheme)
{
    return scheme == kCallbackScheme || scheme.startsWith(QStringLiteral("flip-api-v"));
}

// The pages a lightbox may show inside the reader: the service's own (its API host and the hosts of
// its help, terms and privacy pages, or their subdomains), over https (http only from this machine).
// Any other page named in the command is not shown inside the reader at all.
bool isAllowedLightboxPage(const QString& text)
{
    const platform::URL url(text);
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (host.isEmpty()
        || !(scheme == QLatin1String("https")
            || (scheme == QLatin1String("http") && host == QLatin1String("127.0.0.1"))))
        return false;
    QStringList allowed { platform::URL(
        QStringLiteral("https://") + platform::UserDefaults::standard()->stringForKey(QStringLiteral("Host")))
                              .host() };
    for (const auto& page :
        { TSHTTPRequest::helpURL(), TSHTTPRequest::termsOfUseURL(), TSHTTPRequest::privacyPolicyURL() })
        allowed << page.host();
    for (const QString& own : allowed)
        if (!own.isEmpty() && (host == own.toLower() || host.endsWith(QLatin1Char('.') + own.toLower())))
            return true;
    return false;
}

} // namespace

bool TSAppDelegate::hasTessaryScheme(const platform::URL& url)
{
    return url.scheme() == kOwnScheme;
}

bool TSAppDelegate::isOwnCallbackScheme(const QString& scheme)
{
    const QString lower = scheme.toLower();
    return lower == kOwnScheme || isCallbackCommandScheme(lower);
}

Value TSAppDelegate::sectionDictionaryFromURL(const platform::URL& url)
{
    QString path = url.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.isEmpty())
        return Value();
    const Value::Dictionary query = queryDictionary(url);
    Value::Dictionary section;
    section.set(QStringLiteral("remoteid"), Value(path));
    section.setIfValid(QStringLiteral("title"), query.value(QStringLiteral("title")));
    section.setIfValid(QStringLiteral("imageURL"), query.value(QStringLiteral("imageURL")));
    const Value canAdd = query.value(QStringLiteral("canAddToTessary"));
    if (canAdd.isValid())
        section.set(QStringLiteral("canAddToTessary"), Value(stringBoolValue(canAdd.toString())));
    return std::move(section).build();
}

platform::URL TSAppDelegate::appLinkSectionURL(const platform::URL& url)
{
    // The link's data comes as JSON in "al_applink_data"; older links name the target alone, in
    // the query or the fragment.
    QString target;
    const Value::Dictionary query = queryDictionary(url);
    const QString data = query.value(QStringLiteral("al_applink_data")).toString();
    if (!data.isEmpty()) {
        const Value parsed = platform::JSON::parse(data.toUtf8(), platform::JSON::Fragments::Refused);
        if (parsed.isDictionary())
            target = parsed.value(QStringLiteral("target_url")).toString();
    } else {
        target = query.value(QStringLiteral("target_url")).toString();
        if (target.isEmpty())
            target
                = QUrlQuery(url.fragment()).queryItemValue(QStringLiteral("target_url"), QUrl::FullyDecoded);
    }
    if (target.isEmpty())
        return platform::URL();
    const QString link = QStringLiteral("url/") + urlEncodedString(target);
    const QString section = QStringLiteral("resolve/tessary/") + urlEncodedString(link);
    return platform::URL(kOwnScheme + QStringLiteral("://showSection/") + urlEncodedString(section));
}

// A callback handed to the x-callback command is opened only when it leads back to the caller: a URL
// of one of our own schemes there would run our commands with the caller's words, as from inside.
bool TSAppDelegate::openCallbackURL(const QString& text)
{
    if (text.isEmpty())
        return false;
    const platform::URL url(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || scheme.isEmpty() || isOwnCallbackScheme(scheme) || scheme == QLatin1String("file")
        || scheme == QLatin1String("javascript") || scheme == QLatin1String("data")) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Refusing callback URL %@"), text));
        return false;
    }
    return services_.openExternalURL && services_.openExternalURL(url);
}

bool TSAppDelegate::openURL(const platform::URL& url, URLOrigin origin, const QString& sourceApplication)
{
    TS_ASSERT_MAIN_THREAD();
    auto& hooks = root_.hooks;

    if (isImageFileURL(url)) {
        if (hooks && hooks->canShowQuickPickUI()) {
            hooks->showQuickPick(url.absoluteString(), QString(), QString());
            if (services_.logMetric)
                services_.logMetric(
                    QStringLiteral("appDidLaunchWithImageFromExternalSource"), 0, 1.0f, QString());
        }
        return false;
    }

    if (isCallbackCommandScheme(url.scheme())) {
        const Value::Dictionary query = queryDictionary(url);
        const QString success = query.value(QStringLiteral("x-success")).toString();
        const QString error = query.value(QStringLiteral("x-error")).toString();
        const QString cancel = query.value(QStringLiteral("x-cancel")).toString();
        const QString page = query.value(QStringLiteral("url")).toString();
        const bool usablePage = !page.isEmpty() && platform::URL(page).isValid();
        auto usableCallback = [](const QString& text) {
            return text.isEmpty() || !isOwnCallbackScheme(platform::URL(text).scheme());
        };
        if (hooks && hooks->canShowQuickPickUI() && url.host() == QLatin1String("x-callback-url")
            && url.lastPathComponent() == QLatin1String("flip") && usablePage) {
            // The sheet opens the callbacks when it closes: only the caller's own may reach it.
            hooks->showQuickPick(page, usableCallback(success) ? success : QString(),
                usableCallback(cancel) ? cancel : QString());
        } else {
            openCallbackURL(error);
        }
        return false;
    }

    // A Facebook sign-in returns on Facebook's scheme for this application: the sign-on controller
    // waiting for it takes it, else the login client.
    if (TSFacebookSingleSignOnController::routeOpenURL(url))
        return true;
    // What the sign-on does not take may be an app link: a post on Facebook that leads to a page
    // we show. It opens as that page's section, through our own command, from wherever the link
    // came.
    if (ts_hasFacebookSingleSignOnScheme(url))
        if (const platform::URL section = appLinkSectionURL(url); section.isValid())
            return openURL(section, origin, sourceApplication);

    // The read-later client's sign-in returns through our scheme; it takes only the return that
    // carries the state of the page it opened itself.
    if (auto readLater = TSReadLaterLoginClient::shared(); readLater && readLater->handleOpenURL(url))
        return true;

    if (hasTessaryScheme(url)) {
        if (!TSPreferences::sharedInstance()->isFirstLaunchSetupFinished()) {
            if (hooks)
                hooks->showAlert(urlsLoc(QStringLiteral("FIRST_LAUNCH_REQUIRED_TITLE")),
                    urlsLoc(QStringLiteral("FIRST_LAUNCH_REQUIRED_MESSAGE")),
                    { urlsLoc(QStringLiteral("OK_BUTTON")) }, {});
            addUsageEvent(
                TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("BannedFromOpeningURL")));
            return false;
        }
        Q_UNUSED(sourceApplication);
        runCommand(url, origin);
        return true;
    }

    return false;
}

void TSAppDelegate::runCommand(const platform::URL& url, URLOrigin origin)
{
    auto& hooks = root_.hooks;
    const QString host = url.host();
    const Value::Dictionary query = queryDictionary(url);
    auto text = [&query](const char* key) { return query.value(QString::fromLatin1(key)).toString(); };
    auto flag = [&text](const char* key) { return stringBoolValue(text(key)); };
    const bool fromInside = origin == URLOrigin::Application;

    if (host == QLatin1String("addSection")) {
        const Value dictionary = sectionDictionaryFromURL(url);
        if (!dictionary.isValid())
            return;
        auto section = TSModelObject::createWithDictionary<TSSection>(dictionary);
        // A link from outside never adds to the person's contents without asking.
        if (fromInside && flag("skipConfirmAlert")) {
            if (auto user = TSUser::currentUser())
                user->followSectionOnServerOrAddToTOC(section);
        } else {
            showConfirmAddSection(section);
        }
    } else if (host == QLatin1String("showSection")) {
        const Value dictionary = sectionDictionaryFromURL(url);
        if (!dictionary.isValid() || !hooks)
            return;
        auto section = TSModelObject::createWithDictionary<TSSection>(dictionary);
        const bool resetStack = flag("resetStack");
        const bool push = !resetStack && fromInside;
        Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            text("from"), hooks->selectedSection(), hooks->selectedItem()));
        for (const char* key : { "referrer", "createAction", "createDevice" }) {
            const Value value = query.value(QString::fromLatin1(key));
            if (value.isString())
                context.set(QString::fromLatin1(key), value);
        }
        hooks->showSection(section, push, resetStack, std::move(context).build());
    } else if (host == QLatin1String("showContentGuide")) {
        if (hooks) {
            const QString path = text("selectionPath");
            hooks->showContentGuide(
                path.isEmpty() ? QStringList() : path.split(QLatin1Char(',')), text("scrollToSection"));
        }
    } else if (host == QLatin1String("showSignIn")) {
        if (hooks)
            hooks->presentAccountSetup(text("service"), text("from"));
    } else if (host == QLatin1String("showSignUp")) {
        if (hooks)
            hooks->presentTessaryAccountSetup(QStringLiteral("url"));
    } else if (host == QLatin1String("showLightbox")) {
        if (!isAllowedLightboxPage(text("url"))) {
            TS_LOG_WARNING(QStringLiteral("Refused a lightbox of a page outside the service's own hosts"));
            return;
        }
        if (fromInside && hooks && !hooks->isPresentingModal())
            hooks->presentLightbox(text("url"), text("title"));
    } else if (host == QLatin1String("audio")) {
        // Sound that starts from a link on a web page would be a surprise: only our own links play.
        if (!fromInside) {
            TS_LOG_WARNING(QStringLiteral("Ignoring an audio command from outside the application"));
            return;
        }
        Value::Dictionary item;
        item.set(QStringLiteral("type"), Value(QStringLiteral("audio")));
        for (const auto& [key, value] : query.entries())
            item.set(key, value);
        if (hooks)
            hooks->playAudio(std::move(item).build(), text("action") == QLatin1String("pause"));
    } else if (host == QLatin1String("email")) {
        // A link from outside could fill in the addresses and body of a mail sent in the person's name.
        if (!fromInside) {
            TS_LOG_WARNING(QStringLiteral("Ignoring an e-mail command from outside the application"));
            return;
        }
        Value item;
        const QString itemText = text("item");
        if (!itemText.isEmpty()) {
            const Value parsed = platform::JSON::parse(itemText.toUtf8(), platform::JSON::Fragments::Refused);
            if (parsed.isDictionary())
                item = parsed;
        }
        if (!item.isValid() && !text("url").isEmpty()) {
            Value::Dictionary post;
            post.set(QStringLiteral("type"), Value(QStringLiteral("post")));
            post.set(QStringLiteral("sourceURL"), Value(text("url")));
            post.setIfValid(QStringLiteral("title"), query.value(QStringLiteral("title")));
            post.setIfValid(QStringLiteral("imageURL"), query.value(QStringLiteral("imageURL")));
            item = std::move(post).build();
        }
        if (!item.isValid() || !hooks)
            return;
        Value addresses;
        if (!text("emailAddresses").isEmpty())
            addresses
                = platform::JSON::parse(text("emailAddresses").toUtf8(), platform::JSON::Fragments::Refused);
        hooks->presentMailComposer(item, flag("useCustom") ? 2 : 1, addresses, text("body"), text("from"));
    } else if (host == QLatin1String("showSearch")) {
        if (hooks)
            hooks->showSearch(text("term"));
    }
}

void TSAppDelegate::showConfirmAddSection(const std::shared_ptr<TSSection>& section)
{
    if (!root_.hooks || !section)
        return;
    const QString name = section->displayName();
    const QString message = name.isEmpty()
        ? urlsLoc(QStringLiteral("ADD_SECTION_MSG"))
        : platform::format(urlsLoc(QStringLiteral("ADD_SECTION_MSG_FORMAT")), name);
    const QString add = urlsLoc(QStringLiteral("ADD_BUTTON"));
    root_.hooks->showAlert(urlsLoc(QStringLiteral("ADD_SECTION_TITLE")), message,
        { urlsLoc(QStringLiteral("CANCEL_BUTTON")), add }, [section, add](const QString& tapped) {
            if (tapped != add)
                return;
            if (auto user = TSUser::currentUser())
                user->followSectionOnServerOrAddToTOC(section);
        });
}
