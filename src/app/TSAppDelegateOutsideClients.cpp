// TSAppDelegate: the crash reporter and the customer-support client, the debug gesture, keys and
// toasts.
//
// Neither outside client runs on this platform. Their set-up is kept as the settings each would be
// given, built from the user defaults and the current user, so that what the program would tell them
// is in one place, can be checked, and is ready for a client that comes later. Their keys are
// settings, never built in, and are not logged.
#include "TSAppDelegate.h"

#include "TSDebugKeyCommands.h"
#include "TSRootViewController.h"
#include "TSSupportMetadata.h"
#include "TSWindow.h"
#include "notifications/TSPushNotificationManager.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSUUIDHandler.h"
#include "platform/base/Bundle.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "settings/TSChaosMonkey.h"
#include "settings/TSDebugGridWindow.h"
#include "settings/TSWatchdog.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <QtCore/QLocale>

using platform::Value;

namespace {

// Turns empty text into an invalid value, so that setIfValid leaves the key out and does not store
// an empty string.
Value stringOrNull(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

} // namespace

void TSAppDelegate::setupCrashReporter()
{
    auto preferences = TSPreferences::sharedInstance();
    auto store = platform::UserDefaults::standard();
    const QString identifier = crashReportIdentifier();
    // Without an identifier the reporter is configured with an empty one; this is a warning and not
    // an assertion, since a build without the setting is the usual case here.
    if (identifier.isEmpty())
        TS_LOG_WARNING(QStringLiteral("No crash report identifier is set for %1")
                           .arg(platform::Bundle::mainBundle()->bundleIdentifier()));
    // Internal testers always get automatic sending; for everyone else the stored setting decides,
    // and otherwise sending is disabled.
    const bool automatic = preferences->isInternalTesting()
        || store->boolForKey(QStringLiteral("AppStoreCrashReportingEnabled"));
    Value::Dictionary settings;
    // Tells only whether there is an identifier; the identifier itself stays out of the settings,
    // which may be shown or checked.
    settings.set(QStringLiteral("identifierSet"), Value(!identifier.isEmpty()));
    settings.set(QStringLiteral("sendingMode"),
        Value(automatic ? QStringLiteral("automatic") : QStringLiteral("disabled")));
    settings.set(QStringLiteral("showAlwaysButton"), Value(true));
    settings.set(QStringLiteral("machExceptionHandling"), Value(true));
    settings.set(QStringLiteral("checkForUpdateOnLaunch"), Value(false));
    settings.set(QStringLiteral("alwaysShowUpdateReminder"), Value(true));
    auto user = TSUser::currentUser();
    settings.setIfValid(QStringLiteral("deviceIdentifier"), stringOrNull(TSUUIDHandler::UUID()));
    // A user ID of 0 counts as nobody signed in, so the key is left out. setupSupport follows the
    // same rule.
    settings.setIfValid(QStringLiteral("userID"),
        user && user->userId() != 0 ? Value(QString::number(user->userId())) : Value());
    // Without a user there is no account either, and the name below is then left out.
    const auto account = user ? user->tessaryAccount() : nullptr;
    settings.setIfValid(QStringLiteral("userName"), account ? stringOrNull(account->screenName()) : Value());
    // The address is included for internal testers alone.
    settings.setIfValid(QStringLiteral("userEmail"),
        preferences->isInternalTesting() ? stringOrNull(TSUser::internalTestingEmailAddress()) : Value());
    // The settings are built aside and stored in one step, so running the set-up again replaces
    // them whole and no key of an earlier user lingers.
    crashReporterSettings_ = std::move(settings).build();
}

void TSAppDelegate::setupSupport()
{
    auto preferences = TSPreferences::sharedInstance();
    // When support is switched off this returns before touching supportSettings_, which keeps
    // whatever it held.
    if (!preferences->shouldEnableHelpshift())
        return;
    Value::Dictionary settings;
    // The text "YES" or "NO" and not a boolean, unlike `apiKeySet` below.
    settings.set(QStringLiteral("enableInAppNotification"),
        Value(preferences->shouldEnableHelpshiftNotifications() ? QStringLiteral("YES")
                                                                : QStringLiteral("NO")));
    settings.set(QStringLiteral("apiKeySet"), Value(!supportAPIKey().isEmpty()));
    auto user = TSUser::currentUser();
    if (user && user->userId() != 0)
        settings.set(QStringLiteral("userIdentifier"), Value(QString::number(user->userId())));
    if (const auto account = user ? user->tessaryAccount() : nullptr) {
        const QString display = account->displayName();
        // The display name is preferred and the screen name stands in for it: an empty display
        // name with the screen name "reader1" gives "reader1". When both are empty the key is left
        // out.
        settings.setIfValid(
            QStringLiteral("name"), stringOrNull(display.isEmpty() ? account->screenName() : display));
        settings.setIfValid(QStringLiteral("email"), stringOrNull(account->email()));
    }
    supportSettings_ = std::move(settings).build();
}

// Collects plain facts here and leaves their form to TSSupportMetadata::build, which gets
// everything through `facts`. A fact that cannot be found keeps its default.
Value TSAppDelegate::supportMetadata() const
{
    auto preferences = TSPreferences::sharedInstance();
    auto store = platform::UserDefaults::standard();
    TSSupportMetadata::Facts facts;
    const platform::Screen& screen = platform::Screen::mainScreen();
    facts.screenWidth = screen.bounds().size.width;
    facts.screenHeight = screen.bounds().size.height;
    facts.screenScale = screen.scale();
    facts.localeIdentifier = QLocale().name();
    facts.textSize = preferences->textSize();
    // Without a push token the list is not set at all, which differs from a list in which every
    // setting is off.
    if (pushNotificationManager_ && pushNotificationManager_->hasPushNotificationToken()) {
        std::vector<std::pair<QString, bool>> settings;
        for (const QString& key : TSPreferences::allPushNotificationSettingKeys())
            settings.emplace_back(key, store->boolForKey(key));
        facts.pushSettings = std::move(settings);
    }
    // The stored edition may be missing or of another type, so it is read only when it is a
    // dictionary.
    const Value edition = store->dictionaryForKey(QStringLiteral("SelectedContentGuideEdition"));
    if (edition.isDictionary())
        facts.contentGuideEditionLocale = edition.value(QStringLiteral("locale")).toString();
    // Uses a user only if one is already loaded; otherwise the account names and all the counts
    // below stay unset.
    if (auto user = TSUser::currentUserIfLoaded()) {
        QStringList services;
        // One name for each account, so two accounts on the same service appear twice.
        for (const auto& account : user->accounts())
            services << account->serviceName();
        facts.accountServiceNames = services;
        facts.subscriptionCount = static_cast<std::int64_t>(user->tocSections().size());
        facts.mutedAuthorCount = static_cast<std::int64_t>(user->globallyMutedAuthors().size());
        facts.magazineCount = static_cast<std::int64_t>(user->magazines().size());
        facts.contributorMagazineCount = static_cast<std::int64_t>(user->contributorMagazines().size());
    }
    facts.interfaceType = preferences->interfaceType();
    return TSSupportMetadata::build(facts);
}

void TSAppDelegate::setupDebugGestureRecognizers()
{
    // Checked at the moment of the call: with testing off or no window yet, nothing is installed,
    // and turning testing on later needs another call.
    if (!TSPreferences::sharedInstance()->isInternalTesting() || !window_)
        return;
    // Both handlers hold the delegate weakly, so neither the window nor the key commands keep it
    // alive, and a gesture that arrives after it has gone does nothing.
    window_->installDebugGesture([weak = weakFrom(this)](platform::GestureRecognizerState state) {
        if (auto self = weak.lock())
            self->handleDebugGesture(state);
    });
    TSDebugKeyCommands::install([weak = weakFrom(this)](const QString& key, std::uint32_t modifiers) {
        const auto self = weak.lock();
        // The key is reported as not handled when the delegate is gone, there is no root
        // controller, or it is of another type: the cast gives null in the last two cases.
        const auto root
            = self ? std::dynamic_pointer_cast<TSRootViewController>(self->root_.controller) : nullptr;
        return root && root->handleDebugKeyCommand(key, modifiers);
    });
    // The layout grid is there to be shown by its setting.
    TSDebugGridWindow::sharedGridWindow();
}

// True means the debug view was asked for. A gesture passes through several states, and acting on
// Ended alone opens the view once for each gesture.
bool TSAppDelegate::handleDebugGesture(platform::GestureRecognizerState state)
{
    TS_ASSERT_MAIN_THREAD();
    // Testing may have been switched off since the gesture was installed.
    if (state != platform::GestureRecognizerState::Ended
        || !TSPreferences::sharedInstance()->isInternalTesting() || !root_.hooks)
        return false;
    // The selected item's ID is passed on as it is, even when it is empty because nothing is
    // selected.
    root_.hooks->showDebugViewControllerForItem(root_.hooks->selectedItemRemoteID());
    return true;
}

void TSAppDelegate::showDebugToasts()
{
    auto preferences = TSPreferences::sharedInstance();
    // The text is logged even when there are no hooks to show it. Capturing `this` is enough
    // because the lambda is used only within this call.
    auto toast = [this](const QString& text) {
        TS_LOG_INFO(text);
        if (root_.hooks)
            root_.hooks->showUserFeedbackText(text);
    };
    if (qEnvironmentVariableIsSet("NSZombieEnabled"))
        toast(QStringLiteral("Zombies enabled!"));
    if (preferences->areFeedsFrozen())
        toast(QStringLiteral("Feeds frozen!"));
    if (preferences->isInternalTesting()
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugWatchdogEnabled"))) {
        // This starts the watchdog as well as announcing it; the toast waits for the check that it
        // is really running, so a start that did not succeed is not announced.
        TSWatchdogStart();
        if (TSWatchdogIsRunning() && root_.hooks)
            root_.hooks->showUserFeedbackText(QStringLiteral("UI watchdog enabled!"));
    }
    // Needs both an existing monkey and one that is active at this moment; one that starts later
    // is not announced by this call.
    if (const auto monkey = TSChaosMonkey::sharedMonkey(); monkey && monkey->isMonkeying())
        toast(QStringLiteral("Chaos monkey enabled!"));
}
