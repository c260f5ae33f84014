// TSAppDelegate: versions, the app-update alert and the text attached to crash reports.
#include "TSAppDelegate.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

namespace {

QString loc(const QString& key)
{
    return TSStringManager::defaultManager()->locStringForKey(key);
}

// Orders two version texts as numbers where both have digits ("9" before "10", "5.0" before
// "5.0.1"), as text elsewhere.
int compareVersions(const QString& a, const QString& b)
{
    // The two positions move separately because equal numbers may differ in length: for "5.09" and
    // "5.9" the runs "09" and "9" both read as 9, and i advances by two while j advances by one.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            const qulonglong x = a.mid(i, ei - i).toULongLong();
            const qulonglong y = b.mid(j, ej - j).toULongLong();
            if (x != y)
                return x < y ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up and all before was equal, so the longer one is the later: "5.0.1"
    // against "5.0" gives 1, and "5.0.0" is likewise later than "5.0".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

// True needs a known latest version, an older current one and a download URL. `required` is
// written only on that path, so the caller must set it beforehand.
bool TSAppDelegate::isAppUpdateAvailable(const QString& version, bool* required)
{
    auto preferences = TSPreferences::sharedInstance();
    const QString latest = preferences->appLatestVersionString();
    QString current = version;
    // Cuts the version at its first letter: "5.1b3" is compared as "5.1", so a latest version of
    // "5.1" is no update for it. The latest and minimum versions are compared uncut.
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (current.at(i).isLetter()) {
            current.truncate(i);
            break;
        }
    }
    if (latest.isEmpty() || compareVersions(current, latest) >= 0 || !preferences->appDownloadURL())
        return false;
    if (required) {
        // With a latest version of 5.2 and a minimum of 5.0, version 4.9 must update while 5.1
        // may. An empty minimum makes no update required.
        const QString minimum = preferences->appMinimumVersionString();
        *required = !minimum.isEmpty() && compareVersions(current, minimum) < 0;
    }
    return true;
}

void TSAppDelegate::updateLastLaunchedVersionString()
{
    auto store = platform::UserDefaults::standard();
    const QString version = versionString();
    // Returning here for an unchanged version keeps its launch count; any change, to an older
    // version too, starts the count at 1 again.
    if (store->stringForKey(QStringLiteral("LastLaunchedVersion")) == version)
        return;
    store->setObject(QStringLiteral("LastLaunchedVersion"), platform::Value(version));
    store->setInteger(QStringLiteral("CurrentVersionLaunchCount"), 1);
    store->synchronize();
}

bool TSAppDelegate::tryShowAppUpdateAlert()
{
    bool required = false;
    if (hasShownAppUpdateAlert_ || !isAppUpdateAvailable(versionString(), &required) || !root_.hooks)
        return false;
    const QString title = loc(
        required ? QStringLiteral("AppUpdateRequiredAlertTitle") : QStringLiteral("AppUpdateAlertTitle"));
    const QString message = loc(
        required ? QStringLiteral("AppUpdateRequiredAlertMessage") : QStringLiteral("AppUpdateAlertMessage"));
    if (title.isEmpty() || message.isEmpty())
        return false;
    const QString update = loc(QStringLiteral("UPDATE_BUTTON"));
    QStringList buttons;
    // A required update gets no cancel button, which leaves the update button as the only choice.
    if (!required)
        buttons << loc(QStringLiteral("CANCEL_BUTTON"));
    buttons << update;
    const auto url = TSPreferences::sharedInstance()->appDownloadURL();
    // The tapped button is known by its title, so the callback keeps the very text used for the
    // button. It holds the delegate weakly: the alert doesn't keep it alive, and a tap after its
    // end does nothing.
    root_.hooks->showAlert(
        title, message, buttons, [weak = weakFrom(this), update, url](const QString& tapped) {
            auto self = weak.lock();
            if (self && tapped == update && url && self->services_.openExternalURL)
                self->services_.openExternalURL(*url);
        });
    // Set only once the alert has been handed to the root; the earlier returns leave a later call
    // free to try again.
    hasShownAppUpdateAlert_ = true;
    return true;
}

QString TSAppDelegate::applicationLogForCrashReport(bool attachPersonalData) const
{
    // What the person read and the log's lines may say who they are and what they read: they go
    // with a report only when the person chose to attach them.
    platform::Value::Dictionary info;
    // When there is no dictionary from the previous run, the heading is still written, followed by
    // an empty one.
    if (lastLaunchInfo_.isDictionary()) {
        for (const auto& [key, value] : lastLaunchInfo_.entries()) {
            const bool personal = key == QLatin1String("lastViewedItemID")
                || key == QLatin1String("lastViewedItemSourceURL")
                || key == QLatin1String("lastViewedSection") || key == QLatin1String("lastLoadedURLs");
            if (attachPersonalData || !personal)
                info.set(key, value);
        }
    }
    QString text = QStringLiteral("Last launch:\n%1\n")
                       .arg(QString::fromUtf8(platform::JSON::write(std::move(info).build())));
    if (attachPersonalData && !lastLaunchLog_.isEmpty())
        text += QStringLiteral("Recent log:\n") + lastLaunchLog_;
    return text;
}

// Filters like applicationLogForCrashReport, but over facts gathered at the call instead of the
// stored ones of the previous run.
QString TSAppDelegate::descriptionForCustomCrashReport(bool attachPersonalData)
{
    const platform::Value info = getLastLaunchInfo(false);
    platform::Value::Dictionary kept;
    if (info.isDictionary()) {
        for (const auto& [key, value] : info.entries()) {
            // The same four keys are listed in applicationLogForCrashReport; a new personal key
            // has to be added in both places, or it leaves without consent.
            const bool personal = key == QLatin1String("lastViewedItemID")
                || key == QLatin1String("lastViewedItemSourceURL")
                || key == QLatin1String("lastViewedSection") || key == QLatin1String("lastLoadedURLs");
            if (attachPersonalData || !personal)
                kept.set(key, value);
        }
    }
    QString log;
    if (attachPersonalData) {
        QByteArray data;
        // Decoded before it is cut, so the limit counts UTF-16 units from the end and can't split
        // a multi-byte character. If the file can't be read, the log part stays empty.
        if (platform::readFile(platform::Paths::caches() + QStringLiteral("/Logs/tessary.log"), &data))
            log = QString::fromUtf8(data).right(5120);
    }
    // Both texts go into one arg call, which replaces the markers in a single pass; with chained
    // calls, a "%2" inside the launch facts would be taken for a marker.
    return QStringLiteral("LastLaunch:\n%1\nRecent Log:\n%2")
        .arg(QString::fromUtf8(platform::JSON::write(std::move(kept).build())), log);
}

bool TSAppDelegate::crashReporterWillSendReport()
{
    TS_ASSERT_MAIN_THREAD();
    // Settings that are still null, before the launch sets them up, count as not automatic.
    const bool automatic = crashReporterSettings_.isDictionary()
        && crashReporterSettings_.value(QStringLiteral("sendingMode")).toString()
            == QLatin1String("automatic");
    if (!TSPreferences::sharedInstance()->isInternalTesting() || !automatic)
        return false;
    TS_ASSERT(!crashReportProgressShown_,
        QStringLiteral("Trying to show crash report progress view while already shown."));
    // Set even without a root to show the text, because the two outcome methods go by this flag
    // alone.
    crashReportProgressShown_ = true;
    if (root_.hooks)
        root_.hooks->showUserFeedbackText(QStringLiteral("Submitting crash report\u2026"));
    return true;
}

bool TSAppDelegate::crashReporterDidFinishSendingReport()
{
    TS_ASSERT_MAIN_THREAD();
    // An outcome counts only after crashReporterWillSendReport has answered true. Clearing the
    // flag below makes a second outcome for the same sending answer false.
    if (!crashReportProgressShown_)
        return false;
    crashReportProgressShown_ = false;
    const QString text = lastAssertString_.isEmpty()
        ? QStringLiteral("Submitted crash report.")
        : QStringLiteral("Submitted crash report for assertion:\n%1").arg(lastAssertString_);
    if (root_.hooks)
        root_.hooks->showUserFeedbackText(text);
    return true;
}

bool TSAppDelegate::crashReporterDidFailSendingReport()
{
    TS_ASSERT_MAIN_THREAD();
    if (!crashReportProgressShown_)
        return false;
    // Cleared on failure too, so that the next sending passes the assertion in
    // crashReporterWillSendReport.
    crashReportProgressShown_ = false;
    if (root_.hooks)
        root_.hooks->showUserFeedbackText(QStringLiteral("Failed to submit crash report."));
    return true;
}
