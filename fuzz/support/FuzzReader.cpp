/*
 * Puts the reader into a process where its commands can be run and watched without reaching a real
 * service or desktop. The layers are installed first, then the delegate is launched over a root
 * whose overrides check each request instead of showing anything. The root's origin is the shared
 * state that steers those checks: a target sets it to say where its next command comes from, and
 * the desktop opener reads it too. A request that breaks a rule ends the process through the
 * support code's fail.
 */
#include "FuzzReader.h"

#include "FuzzSupport.h"

#include "app/ServiceLayers.h"
#include "foundation/TSPreferences.h"
#include "net/TSReachability.h"
#include "platform/base/URL.h"

#include <optional>

namespace fuzzsupport {

namespace {

bool isOwnScheme(const QString& scheme)
{
    // Lowered first, so "Tessary" counts as "tessary". The prefix test takes in whatever follows
    // the "v", such as "flip-api-v3".
    const QString lower = scheme.toLower();
    return lower == QLatin1String("tessary") || lower == QLatin1String("tessary-x-callback")
        || lower.startsWith(QLatin1String("flip-api-v"));
}

const char* originName(Origin origin)
{
    switch (origin) {
    case Origin::Inside:
        return "inside";
    case Origin::Outside:
        return "outside";
    case Origin::Push:
        return "a push";
    }
    return "";
}

} // namespace

void installReaderLayers()
{
    // Reached from a target's initializer and again from launchReader, so a repeated call has to
    // do nothing.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Port 9 of this machine (discard) has nobody listening: a request a reader starts fails at once.
    TSPreferences::setServiceForThisRun(QStringLiteral("http"), QStringLiteral("127.0.0.1:9"));
    TSReachability::setInternetReachabilityForTesting(
        TSReachability::create([] { return std::optional<std::uint32_t>(TSReachability::kFlagReachable); }));
    // Installed after the service address and reachability are replaced, so that whatever the
    // layers start already sees the replacements.
    installServiceLayers();
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
}

void CheckingRoot::presentLightbox(const QString& url, const QString&)
{
    check(origin == Origin::Inside, "no lightbox opens for a URL from outside", url);
    const platform::URL page(url);
    const QString scheme = page.scheme().toLower();
    // Plain http passes for the loopback host alone, where the service was pointed above; the port
    // is not compared.
    check(scheme == QLatin1String("https")
            || (scheme == QLatin1String("http") && page.host() == QLatin1String("127.0.0.1")),
        "a lightbox shows only a page over https", url);
}

void CheckingRoot::showQuickPick(const QString&, const QString& success, const QString& cancel)
{
    // Checked whatever the origin, even for the reader's own pages. An empty callback means none
    // was given and passes.
    for (const QString& callback : { success, cancel })
        check(callback.isEmpty() || !isOwnScheme(platform::URL(callback).scheme()),
            "the flip sheet gets no callback of the reader's own schemes", callback);
}

void CheckingRoot::playAudio(const platform::Value& item, bool)
{
    check(origin == Origin::Inside, "no sound starts from a URL from outside", describe(item));
}

void CheckingRoot::presentMailComposer(
    const platform::Value& item, std::int32_t, const platform::Value&, const QString&, const QString&)
{
    check(origin == Origin::Inside, "no mail is written from a URL from outside", describe(item));
}

bool CheckingRoot::showAlert(
    const QString& title, const QString&, const QStringList&, std::function<void(const QString&)>)
{
    // A push's address only shows a screen; a link from outside may ask (to add a section), and the
    // question is never answered here.
    check(origin != Origin::Push, "a push's address asks nothing of the person", title);
    // Reports the alert as shown but drops the completion, so whatever an answer would set off
    // does not run.
    return true;
}

bool mayHandToDesktop(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !scheme.isEmpty() && !isOwnScheme(scheme) && scheme != QLatin1String("file")
        && scheme != QLatin1String("javascript") && scheme != QLatin1String("data");
}

const LaunchedReader& launchReader()
{
    // The delegate marks the launch as done; later calls return the same reader, with the origin
    // its root was last given.
    static LaunchedReader reader;
    if (reader.delegate)
        return reader;
    installReaderLayers();
    reader.root = std::make_shared<CheckingRoot>();
    TSAppDelegate::Services services;
    // The closures lock the root at each call rather than owning it; the opener skips its check if
    // the root is gone.
    const std::weak_ptr<CheckingRoot> root = reader.root;
    services.openExternalURL = [root](const platform::URL& url) {
        const auto checking = root.lock();
        if (checking && checking->origin != Origin::Inside && !mayHandToDesktop(url))
            fail("a URL from outside hands the desktop only another program's URL",
                url.absoluteString() + QStringLiteral(" (from ")
                    + QString::fromLatin1(originName(checking->origin)) + QLatin1Char(')'));
        // Nothing is opened: the reader is told that the desktop took the URL.
        return true;
    };
    services.previousRunCrashed = [] { return false; };
    reader.delegate = TSAppDelegate::create(services, [root] {
        const auto checking = root.lock();
        return TSAppDelegate::Root { checking, checking };
    });
    // Shared before launching, so that code run by the launch can already find the delegate. The
    // root's origin is still Outside at this point, so the launch itself is held to the rules for
    // outside commands.
    TSAppDelegate::setShared(reader.delegate);
    reader.delegate->didFinishLaunching();
    drainMainThread();
    return reader;
}

} // namespace fuzzsupport
