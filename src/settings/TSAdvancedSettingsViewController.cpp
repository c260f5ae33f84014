/*
 * Decides which rows the advanced settings list offers, and carries out the cache clearing that
 * one of them starts. The factory ties the action name to clearCache, which reads the two paths on
 * the calling thread, passes them by value to a block on the global queue and returns to the main
 * queue with a plain result struct. The worker is static and touches no controller state, so a
 * clearing runs to its end even when the screen is closed meanwhile.
 */
#include "settings/TSAdvancedSettingsViewController.h"

#include "settings/TSSettingsSchema.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "net/TSItemSource.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/URLCache.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using platform::Value;

TSAdvancedSettingsViewController::TSAdvancedSettingsViewController() = default;

// The action is registered here and not in the constructor, because a weak pointer to the
// controller can be made only once a shared pointer owns it.
std::shared_ptr<TSAdvancedSettingsViewController> TSAdvancedSettingsViewController::create()
{
    auto controller
        = std::shared_ptr<TSAdvancedSettingsViewController>(new TSAdvancedSettingsViewController());
    // The capture is weak since the controller itself is given this handler; a strong one could
    // keep it alive through its own action.
    controller->registerSettingsAction(QStringLiteral("clearCache"), [weak = std::weak_ptr(controller)] {
        if (const auto self = weak.lock())
            self->clearCache();
    });
    return controller;
}

bool TSAdvancedSettingsViewController::shouldShowItem(const Value& item)
{
    // The base class decides first, and the tests below can only hide more rows, not bring back
    // one it refused.
    if (!TSSettingsViewController::shouldShowItem(item))
        return false;
    const QString key = TSSettingsString(item, QStringLiteral("key"));
    const auto preferences = TSPreferences::sharedInstance();
    if (key == QLatin1String("UserUseLegacyCoverStories"))
        return preferences->didReceiveFranchiseCoverStories();
    if (key == QLatin1String("UserDisablePasteboardFlipping"))
        return !platform::UserDefaults::standard()->boolForKey(QStringLiteral("DisablePasteboardFlipping"))
            && !preferences->shouldHideMagazines();
    // The comparison is strict: a phone whose screen is 480 high does not get the row, one of 568
    // does.
    if (key == QLatin1String("Hide5UpToc")) {
        const auto device = platform::DeviceInfo::current();
        return device->isPhone() && device->screenSize().height() > 480;
    }
    return true;
}

TSAdvancedSettingsViewController::ClearCacheResult TSAdvancedSettingsViewController::clearCacheSynchronously(
    const QString& feedCachePath, const QString& temporaryFolder)
{
    ClearCacheResult result;
    if (const auto responses = platform::URLCache::shared()) {
        // Kept off first, so that no answer still arriving lands after the clearing.
        responses->setDiskCapacity(0);
        responses->removeAllCachedResponses();
    }
    const auto cookies = platform::CookieStorage::sharedHTTPCookieStorage();
    for (const auto& cookie : cookies->cookies()) {
        cookies->deleteCookie(cookie);
        ++result.removedCookies;
    }
    // A feed cache that does not exist counts neither as removed nor as failed, so clearing twice
    // in a row reports no error. It goes before the folder walk, so a feed file kept inside the
    // temporary folder is counted once.
    if (!feedCachePath.isEmpty() && QFileInfo::exists(feedCachePath)) {
        if (QFile::remove(feedCachePath)) {
            result.removedFeedCache = true;
            ++result.removedFiles;
        } else {
            ++result.failures;
            TS_LOG_ERROR(QStringLiteral("Couldn't clear cached items"));
        }
    }
    if (!temporaryFolder.isEmpty()) {
        // Deepest entries first, so folders are empty when their turn comes.
        QStringList entries;
        // Hidden and system entries are listed too, because one left behind would make rmdir fail
        // on its folder. Links to folders are not followed, so nothing beyond them is listed.
        QDirIterator walk(temporaryFolder,
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDirIterator::Subdirectories);
        // The walk finishes before anything is deleted. It meets a folder before its contents, so
        // a, a/b, a/b/c becomes a/b/c, a/b, a.
        while (walk.hasNext())
            entries.prepend(walk.next());
        for (const QString& path : entries) {
            const QFileInfo info(path);
            // isDir() follows links, so a link to a folder needs the extra test to be removed as a
            // file. rmdir takes only empty folders: if a/b/c cannot be deleted, a/b and a fail as
            // well and failures grows by 3.
            const bool removed = info.isDir() && !info.isSymLink() ? QDir().rmdir(path) : QFile::remove(path);
            if (removed) {
                // Folders are left out of the count told to the person. QFileInfo keeps the
                // answers it gave before the deletion, so asking again still describes the removed
                // entry.
                if (!info.isDir() || info.isSymLink())
                    ++result.removedFiles;
            } else {
                ++result.failures;
                TS_LOG_VERBOSE(
                    QStringLiteral("Error removing item at URL %1 while clearing cache - %2")
                        .arg(QStringLiteral("file://") + path, QStringLiteral("could not be removed")));
            }
        }
    }
    return result;
}

QString TSAdvancedSettingsViewController::clearCacheResultText(const ClearCacheResult& result)
{
    // The first line is there even when nothing was removed. With 12 files, 1 failure and 3
    // cookies the text has three lines; with all counts at zero it has one.
    QStringList lines;
    lines << platform::format(TSLocString(QStringLiteral("SETTINGS_CONTENT_CACHE_CLEARED_FORMAT")),
        std::int64_t(result.removedFiles));
    if (result.failures > 0)
        lines << platform::format(TSLocString(QStringLiteral("SETTINGS_CONTENT_CACHE_CLEAR_FAILURES_FORMAT")),
            std::int64_t(result.failures));
    if (result.removedCookies > 0)
        lines << TSLocString(QStringLiteral("SETTINGS_CONTENT_CACHE_SIGNED_OUT_OF_WEB"));
    return lines.join(QLatin1Char('\n'));
}

void TSAdvancedSettingsViewController::clearCache()
{
    if (const auto logger = TSUsageLogger::sharedLogger())
        logger->tryAddUsageEvent(TSUsageEventV1::eventWithDebugIdentifier(QStringLiteral("clearCache")));
    auto progress = TSProgressView::create(TSLocString(QStringLiteral("SETTINGS_CONTENT_CACHE_CLEARING")));
    progress->startShowingInFullscreenOverlayView();
    const QString feedCache = TSItemSource::cachedFeedsPath();
    const QString temporary = platform::Paths::tmp();
    std::weak_ptr<TSAdvancedSettingsViewController> weak
        = std::static_pointer_cast<TSAdvancedSettingsViewController>(
            sharedFrom(static_cast<platform::Object*>(this)));
    // The progress view is captured strongly and the controller weakly, so the overlay gets its
    // result even after the controller is gone; only the completion is then skipped.
    platform::DispatchQueue::global()->async([weak, progress, feedCache, temporary] {
        const ClearCacheResult result = clearCacheSynchronously(feedCache, temporary);
        platform::DispatchQueue::main()->async([weak, progress, result] {
            progress->stopShowingWithSuccess(result.failures == 0, clearCacheResultText(result));
            if (const auto self = weak.lock(); self && self->clearCacheCompletion_)
                self->clearCacheCompletion_(result);
        });
    });
}
