#pragma once

#include "TSAppRootHooks.h"

#include "net/TSHTTPRequestClassDelegate.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/device/BackgroundTransfers.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TSPushNotificationManager;
class TSReachability;
class TSWindow;
class TSSection;
class TSUsageEventV1;

namespace platform {
class URLResponse;
class ViewController;
enum class ApplicationState : std::int32_t;
enum class GestureRecognizerState : std::int32_t;
} // namespace platform

// Posted at the end of the launch sequence, with no sender.
inline const QString kApplicationDidFinishLaunchingNotification
    = QStringLiteral("ApplicationDidFinishLaunchingNotification");

// The application: runs the launch sequence, owns the window, the root controller, the reachability
// notifier and the retry queue, answers the lifecycle, opens the application's own URLs, and is the
// class-wide delegate of every HTTP request. One per process, on the main thread.
//
// What it reaches outside the process (the usage logger, the user's archives, the desktop's URL
// opener, the crash reporter's answer) goes through `Services`, so that tests record it.
class TSAppDelegate : public platform::Object,
                      public TSHTTPRequestClassDelegate,
                      public platform::BackgroundTransferSessionDelegate {
    struct Key {
        explicit Key() = default;
    };

public:
    struct Services {
        std::function<void(const std::shared_ptr<TSUsageEventV1>&)> addUsageEvent;
        std::function<void(const QString& name, std::uint32_t type, float value, const QString& timestamp)>
            logMetric;
        std::function<void()> startNewUsageSession;
        std::function<void()> transmitUsage;
        std::function<void()> saveUsage;
        std::function<void()> saveUser;
        // Whether the crash reporter found a report of the previous run.
        std::function<bool()> previousRunCrashed;
        // Hands a URL that is not ours to the desktop.
        std::function<bool(const platform::URL&)> openExternalURL;
        // Starts the downloads of the server's configuration.
        std::function<void()> startConfigUpdates;
        static Services standard();
    };
    struct Root {
        std::shared_ptr<platform::ViewController> controller;
        std::shared_ptr<TSAppRootHooks> hooks;
    };
    using RootFactory = std::function<Root()>;

    // Where an opened URL came from. Only the process itself makes Application: a URL handed over
    // by the desktop or another program is Outside, whatever source it names.
    enum class URLOrigin { Application, Outside };

    TSAppDelegate(Key, Services services, RootFactory rootFactory);
    ~TSAppDelegate() override;
    static std::shared_ptr<TSAppDelegate> create(Services services, RootFactory rootFactory = {});
    QString className() const override { return QStringLiteral("TSAppDelegate"); }

    // The delegate made by the process entry; null until then (and in tests that make their own).
    static std::shared_ptr<TSAppDelegate> shared();
    static void setShared(std::shared_ptr<TSAppDelegate> delegate);

    // Process entry, before anything reads the stored state. The two debug defaults that wipe or
    // replace Documents and Caches work only for internal testers.
    static void prepareProcessState();
    static void removeContentsOfDirectory(const QString& path);
    static void replaceContentsOfDirectory(const QString& source, const QString& destination);

    // The launch sequence; always answers true. `remoteNotification` is the push that launched the
    // process, if any.
    bool didFinishLaunching(const platform::Value& remoteNotification = platform::Value());
    // The media-clock time the process began, taken first thing by the process entry; the launch
    // time is measured from it (from the start of the launch sequence when it was never set).
    static void setProcessStartTime(double mediaTime);

    const std::shared_ptr<TSWindow>& window() const { return window_; }
    const std::shared_ptr<TSPushNotificationManager>& pushNotificationManager() const
    {
        return pushNotificationManager_;
    }
    const std::shared_ptr<platform::ViewController>& rootViewController() const { return root_.controller; }
    const std::shared_ptr<TSAppRootHooks>& rootHooks() const { return root_.hooks; }
    const std::shared_ptr<TSReachability>& reachability() const { return reachability_; }
    const platform::Value& lastLaunchInfo() const { return lastLaunchInfo_; }
    double launchDate() const { return launchDate_; }

    // Lifecycle.
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground(platform::ApplicationState stateNow);
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning();
    void applicationSignificantTimeChange();
    void reachabilityDidChange();
    void saveData();
    std::uint32_t memoryWarningCount() const { return memoryWarningCount_; }
    double lastMemoryWarningInterval() const { return lastMemoryWarningInterval_; }
    const std::shared_ptr<TSUsageEventV1>& appOpenEvent() const { return appOpenEvent_; }
    const std::shared_ptr<TSUsageEventV1>& lockEvent() const { return lockEvent_; }
    const std::shared_ptr<TSUsageEventV1>& appSwitchEvent() const { return appSwitchEvent_; }

    // The URL scheme.
    bool openURL(const platform::URL& url, URLOrigin origin, const QString& sourceApplication = QString());
    static bool hasTessaryScheme(const platform::URL& url);
    static bool isOwnCallbackScheme(const QString& scheme);
    static platform::Value sectionDictionaryFromURL(const platform::URL& url);
    // The section link an app link from Facebook stands for: the link's target resolved by the
    // service as a section; invalid when the URL carries no app link.
    static platform::URL appLinkSectionURL(const platform::URL& url);
    void showConfirmAddSection(const std::shared_ptr<TSSection>& section);

    // The class delegate of every request.
    platform::URL rewrittenURLForRequestURL(const platform::URL& url) override;
    void requestDidReceiveResponse(const std::shared_ptr<TSHTTPRequest>& request) override;
    void requestDidFail(const std::shared_ptr<TSHTTPRequest>& request) override;
    std::shared_ptr<TSNetworkRetryQueue> networkRetryQueue() override { return networkRetryQueue_; }
    // Reads the country and privileges headers of a response.
    void applyResponseHeaders(const platform::URLResponse& response);

    // Background transfers: a session with events is kept under its identifier with the completion
    // handler that ends them (a second delivery keeps the session and takes the newer handler); its
    // finished downloads go to the root. Every session with finished downloads is taken up at launch
    // and at each return to the foreground.
    void handleEventsForBackgroundTransferSession(
        const QString& identifier, std::function<void()> completionHandler);
    void handlePendingBackgroundTransfers();
    std::size_t backgroundTransferSessionCount() const { return transferSessions_.size(); }
    void didFinishDownloading(platform::BackgroundTransferSession& session, const QString& location,
        const platform::URL& originalURL) override;
    void didFinishEvents(platform::BackgroundTransferSession& session) override;
    void didBecomeInvalid(
        platform::BackgroundTransferSession& session, const platform::ErrorPtr& error) override;

    // Pushes. A push that arrives while an alert is up waits until alertsDidDismiss.
    void didReceiveRemoteNotification(const platform::Value& payload, platform::ApplicationState state);
    void alertsDidDismiss();
    std::size_t pendingRemoteNotificationCount() const { return pendingPushes_.size(); }

    // State restoration, kept in a file under Library between runs.
    bool shouldSaveApplicationState() const;
    platform::Value encodeRestorableState() const;
    bool shouldRestoreApplicationState() const;
    void decodeRestorableState(const platform::Value& state);
    // Writes the state file when there is something to save, else removes it.
    void saveRestorableState();
    static QString restorableStatePath();
    const std::shared_ptr<TSSection>& restoreSection() const { return restoreSection_; }
    std::uint32_t restoreContentPageIndex() const { return restoreContentPageIndex_; }

    // Bookkeeping of runs.
    platform::Value getLastLaunchInfo(bool pop);
    static QString defaultHeartbeatPath();
    void writeHeartbeatToDisk();
    // Returns once the heartbeats asked for so far are on disk.
    static void waitForHeartbeatWrites();

    // Versions and the app-update alert, shown at most once per process.
    static bool isAppUpdateAvailable(const QString& version, bool* required = nullptr);
    void updateLastLaunchedVersionString();
    bool tryShowAppUpdateAlert();
    // The text a crash report carries: the previous run's facts, and only with the person's consent
    // what they read and the recent log lines.
    QString applicationLogForCrashReport(bool attachPersonalData) const;
    void setLastLaunchLog(const QString& log) { lastLaunchLog_ = log; }
    // The text of a report the program sends of its own accord: this run's facts so far (nothing is
    // removed) and, only with consent, the recent log lines read now.
    QString descriptionForCustomCrashReport(bool attachPersonalData);

    // The crash reporter's sending, for internal testers whose reports go automatically: a progress
    // line while it sends, then its outcome as a toast. No crash reporter runs here yet; these are
    // what it will call. Answers whether anything was shown.
    bool crashReporterWillSendReport();
    bool crashReporterDidFinishSendingReport();
    bool crashReporterDidFailSendingReport();
    bool isShowingCrashReportProgress() const { return crashReportProgressShown_; }

    // Outside clients' secrets are settings, never built in.
    static QString readLaterConsumerKey();
    static QString supportAPIKey();
    static QString crashReportIdentifier();

    // The usage upload: the first after usageSendFirstInterval, then one repeating timer.
    void uploadUsage();

    // What the crash reporter and the support client are given (neither runs here; see
    // TSAppDelegateOutsideClients.cpp). Null until the launch sets them up.
    const platform::Value& crashReporterSettings() const { return crashReporterSettings_; }
    const platform::Value& supportSettings() const { return supportSettings_; }
    // The diagnostics the support client asks for, built afresh from the current facts at each call.
    platform::Value supportMetadata() const;

    // The internal testers' three-finger tap: when it has ended, the root opens its debug screen for
    // the selected item. Answers whether it did.
    bool handleDebugGesture(platform::GestureRecognizerState state);
    bool hasRepeatingUsageUpload() const { return repeatingUpload_ != nullptr; }

private:
    void finishSession(platform::BackgroundTransferSession& session);
    std::map<QString, std::shared_ptr<platform::BackgroundTransferSession>> transferSessions_;
    std::map<QString, std::function<void()>> transferCompletionHandlers_;
    void setupLogger();
    void setupUsageLogger();
    void setupCrashReporter();
    void setupSupport();
    // The look the system's own screens take here: the bars of the popovers' navigation screens.
    void setupDefaultAppearance();
    void setupDebugGestureRecognizers();
    void showDebugToasts();
    void recordCrashOfPreviousRun(bool expectedTermination);
    void createWindowAndRoot();
    void observePlatform();
    void handleInactivityEventFinished(const std::shared_ptr<TSUsageEventV1>& event);
    void addUsageEvent(const std::shared_ptr<TSUsageEventV1>& event);
    bool openCallbackURL(const QString& text);
    void runCommand(const platform::URL& url, URLOrigin origin);
    void presentRemoteNotification(const platform::Value& payload, bool wasInBackground);

    Services services_;
    RootFactory rootFactory_;
    Root root_;
    std::shared_ptr<TSWindow> window_;
    std::shared_ptr<TSPushNotificationManager> pushNotificationManager_;
    platform::Value crashReporterSettings_;
    platform::Value supportSettings_;
    std::shared_ptr<TSReachability> reachability_;
    std::shared_ptr<TSNetworkRetryQueue> networkRetryQueue_;
    std::vector<platform::ObservationToken> observations_;
    std::unique_ptr<platform::Timer> firstUpload_;
    std::unique_ptr<platform::Timer> repeatingUpload_;
    std::unique_ptr<platform::Timer> heartbeat_;
    platform::Value lastLaunchInfo_;
    QString lastAssertString_;
    QString lastLaunchLog_;
    bool hasShownAppUpdateAlert_ = false;
    bool crashReportProgressShown_ = false;
    std::unique_ptr<platform::Timer> updateAlertTimer_;
    double launchDate_ = 0;
    std::uint32_t memoryWarningCount_ = 0;
    double lastMemoryWarningInterval_ = 0;
    std::shared_ptr<TSUsageEventV1> appOpenEvent_;
    std::shared_ptr<TSUsageEventV1> lockEvent_;
    std::shared_ptr<TSUsageEventV1> appSwitchEvent_;
    std::shared_ptr<TSSection> restoreSection_;
    std::uint32_t restoreContentPageIndex_ = 0x7FFFFFFF;
    std::vector<std::pair<platform::Value, bool>> pendingPushes_;
    bool launched_ = false;
};
