#pragma once

#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class TSFeed;
class TSItemSource;
class TSIssueReportUploading;
class TSMagazineControllerDelegate;
class TSMagazineControlling;
class TSReadLaterSaving;
class TSSocialActions;
class TSSocialController;
class TSURLShortening;
class TSSectionManager;
class TSUsageEvent;

namespace platform {
class Image;
}

// What the root controller reaches outside itself that has no class of its own yet, or that a test
// records: the shared item source and section manager, the magazine client it owns, the configuration
// download, the sync's conflict state, the support desk, the audio player, usage, reachability and
// the desktop's URL opener. standard() wires the process's own; every member may be left empty, and
// the root then does nothing in its place.
struct TSRootEnvironment {
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    // The controllers the root owns whose folders bring them; empty makers leave them null.
    std::function<std::shared_ptr<TSMagazineControlling>(
        const std::shared_ptr<TSMagazineControllerDelegate>&)>
        makeMagazineController;
    std::function<std::shared_ptr<TSURLShortening>()> makeURLShortener;
    std::function<std::shared_ptr<TSReadLaterSaving>()> makeReadLaterController;
    std::function<std::shared_ptr<TSIssueReportUploading>()> makeIssueReportService;
    // The social requests the flows send; without a maker they go through the root's own social
    // controller.
    std::function<std::shared_ptr<TSSocialActions>(const std::shared_ptr<TSSocialController>&)>
        makeSocialActions;
    std::function<void()> beginUpdatingConfig;
    std::function<bool()> isResolvingClientServerConflicts;
    std::function<bool()> isNetworkReachable;
    std::function<bool()> isWatchdogRunning;

    // The support desk: its FAQ browser and the identity of the person it talks to.
    std::function<void()> showSupportFAQs;
    std::function<void(const QString&)> setSupportUserIdentifier;

    // The audio player.
    std::function<bool()> isAudioStreaming;
    std::function<void()> resetAudioPlayer;
    std::function<std::shared_ptr<TSFeed>()> audioPlayerFeed;

    // Usage: events, metrics (type 0, value 1) and the logger's state stash.
    std::function<void(const std::shared_ptr<TSUsageEvent>&)> addUsageEvent;
    std::function<void(const QString&)> logMetric;
    std::function<void(const QString& key, const QString& value)> setUsageState;

    std::function<bool(const platform::URL&)> openURL;

    // An in-app banner: text, a named image or a picture (shown full-bleed when asked), how long it
    // stays, what a tap on it does, and the identifier that keeps the same news from stacking up
    // and lets it be shortened or taken back.
    struct Banner {
        QString text;
        QString identifier;
        QString imageName;
        std::shared_ptr<platform::Image> image;
        bool fullBleedImage = false;
        double duration = 5.0;
        std::function<void()> tapBlock;
    };
    std::function<void(const Banner&)> showBanner;

    static TSRootEnvironment standard();
};
