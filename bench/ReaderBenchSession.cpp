/*
 * Sets up a headless process in which the tablet reader runs against a demo service, so that a
 * program can time launches and weigh their memory. prepareProcess fixes the process's environment
 * variables, then ReaderEnvironment::start installs a virtual clock, starts the service, points
 * the reader's settings at it and collects the sections to follow. A ReaderLaunch builds one
 * reader on top of that and keeps a reference to the environment, whose frame() it uses to move
 * time on. Time inside the reader comes from the virtual clock, while waits and reported durations
 * use the real one. The environment must outlive its launches, since both work on process-wide
 * objects that its destructor resets.
 */
#include "ReaderBenchSession.h"

#include "DemoService.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "app/TSRootEnvironment.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridView.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadRootViewController.h"
#include "platform/base/Allocator.h"
#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/URLCache.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VirtualClock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using platform::Value;

namespace readerbench {

namespace {

// One virtual second is 60 frames, so step(0.75) runs 45 of them.
constexpr double kFrame = 1.0 / 60;
// The window measures 768 by 1024 points, which at this scale is 1536 by 2048 pixels in portrait.
// It matches the TESSARY_SCALE that prepareProcess sets.
constexpr float kScale = 2;

// Whether a shown picture of the view is still on the way: loading, or named and not there yet (a
// picture whose load has not begun shows its placeholder).
bool anyPictureMissing(const platform::View& view)
{
    for (const auto& subview : view.subviews()) {
        // A hidden view is skipped with everything below it, so a picture nobody can see never
        // holds a page back.
        if (subview->isHidden())
            continue;
        if (auto* picture = dynamic_cast<const TSImageView*>(subview.get());
            picture && (picture->isLoadingRemoteImage() || (picture->remoteImage() && !picture->image())))
            return true;
        if (anyPictureMissing(*subview))
            return true;
    }
    return false;
}

} // namespace

// The last argument of setenv decides who wins: with 0 a platform named by the caller is kept,
// with 1 the idiom and scale are forced. Qt picks its platform when the application object is
// made, so a later call would come too late for it.
void prepareProcess()
{
    // As the reader's main does.
    platform::configureAllocator();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TESSARY_IDIOM", "pad", 1);
    ::setenv("TESSARY_SCALE", "2", 1);
    // A program started by another run of the benchmark shares its home, and so its cache.
    if (!qEnvironmentVariableIsSet("TESSARY_HOME")) {
        // Static, so the folder lasts until the process exits and is removed then; a plain local
        // would delete it on return, while TESSARY_HOME still named it. Programs started from here
        // inherit the variable and so the same home.
        static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tessary-bench-XXXXXX"));
        ::setenv("TESSARY_HOME", home.path().toUtf8().constData(), 1);
    }
    if (!qEnvironmentVariableIsSet("TESSARY_RESOURCES"))
        ::setenv("TESSARY_RESOURCES", TESSARY_SOURCE_RESOURCES, 1);
}

// Reads the VmRSS line that Linux gives in kB: "VmRSS: 204800 kB" loses its first six characters,
// is trimmed to "204800 kB", and its first field over 1024 gives 200. The result is 0 when the
// file or the line is not there, so 0 means unknown.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The environment ---------------------------------------------------------------------------------

ReaderEnvironment::ReaderEnvironment(Service placement)
    : placement_(placement)
{
}

// Undoes start() for the whole process, as these shared objects would otherwise carry over into a
// later environment. The order matters: requests end while the service still exists, and the
// virtual clock goes last, so everything before it still runs on virtual time.
ReaderEnvironment::~ReaderEnvironment()
{
    TSUser::setCurrentUser(nullptr);
    TSHistoryController::resetSharedForTesting();
    TSSnapshotCache::resetSharedCacheForTesting();
    TSImageCache::resetSharedCacheForTesting();
    platform::URLCache::setShared(nullptr);
    platform::Application::resetForTesting();
    TSConfigUpdater::setTrustedTestOriginForTesting(QString());
    for (const auto& request : TSHTTPRequest::activeRequests())
        request->cancel();
    // Lets the cancelled requests finish their pending events before the service they talked to is
    // destroyed.
    testsupport::pumpEvents();
    service_.reset();
    // Set only when the service was placed in a program of its own. It is asked to end and given
    // up to ten seconds.
    if (serviceProgram_) {
        serviceProgram_->terminate();
        serviceProgram_->waitForFinished(10000);
    }
    platform::Clock::setCurrent(nullptr);
}

// Returns an empty string on failure, with the reason in error; startService relies on that to
// stop.
QString ReaderEnvironment::contentFolder(QString* error)
{
    const QString shipped = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
    if (followedSectionCount_ <= 0)
        return shipped;
    // Kept as a member because the service reads from the folder while it runs; the folder is
    // deleted along with the environment.
    generatedContent_ = std::make_unique<QTemporaryDir>();
    const QDir from(shipped + QStringLiteral("/sections"));
    QDir to(generatedContent_->path());
    to.mkpath(QStringLiteral("sections"));
    to.cd(QStringLiteral("sections"));
    std::vector<QJsonObject> originals;
    for (const QString& name : from.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        QFile file(from.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(file.fileName());
            return QString();
        }
        const QJsonObject section = QJsonDocument::fromJson(file.readAll()).object();
        QFile copy(to.filePath(name));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(QJsonDocument(section).toJson()) < 0) {
            *error = QStringLiteral("cannot write %1").arg(copy.fileName());
            return QString();
        }
        // The cover stories are written out for the service like the rest, but are neither counted
        // nor multiplied, since start() does not follow them as a section.
        if (!section.value(QLatin1String("id")).toString().endsWith(QLatin1String("/coverstories")))
            originals.push_back(section);
    }
    // Copy n of a section: its identifier, key and title, and its stories' identifiers (and the
    // members that name them), with " n" or "-n" after them.
    auto renamed = [](const QJsonValue& value, const QString& suffix) {
        return QJsonValue(value.toString() + suffix);
    };
    // Counts on from the originals until the wanted number is reached. With 4 originals and 10
    // wanted, index runs from 4 to 9: index 4 is original 0 with suffix "-2", and index 9 is
    // original 1 with suffix "-3". With enough originals the loop does not run, and start()
    // shortens the list instead.
    for (int index = int(originals.size()); index < followedSectionCount_; ++index) {
        const int n = index / int(originals.size()) + 1;
        const QString suffix = QStringLiteral("-%1").arg(n);
        // A copy of the object, so the original stays unsuffixed for the next round.
        QJsonObject section = originals[std::size_t(index) % originals.size()];
        section[QLatin1String("id")] = renamed(section.value(QLatin1String("id")), suffix);
        section[QLatin1String("key")] = renamed(section.value(QLatin1String("key")), suffix);
        section[QLatin1String("title")]
            = renamed(section.value(QLatin1String("title")), QStringLiteral(" %1").arg(n));
        QJsonArray items;
        for (const QJsonValue& value : section.value(QLatin1String("items")).toArray()) {
            QJsonObject item = value.toObject();
            item[QLatin1String("id")] = renamed(item.value(QLatin1String("id")), suffix);
            // Members refer to stories by identifier, so they take the same suffix as the stories;
            // otherwise a copy's groups would point at the original section's stories.
            if (item.contains(QLatin1String("members"))) {
                QJsonArray members;
                for (const QJsonValue& member : item.value(QLatin1String("members")).toArray())
                    members.append(renamed(member, suffix));
                item[QLatin1String("members")] = members;
            }
            items.append(item);
        }
        section[QLatin1String("items")] = items;
        // The suffixed key names the file, which keeps each copy from overwriting its original.
        QFile copy(to.filePath(section.value(QLatin1String("key")).toString() + QStringLiteral(".json")));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(QJsonDocument(section).toJson()) < 0) {
            *error = QStringLiteral("cannot write %1").arg(copy.fileName());
            return QString();
        }
    }
    return generatedContent_->path();
}

bool ReaderEnvironment::startService(QString* error)
{
    // Gives 0 when the variable is not set. The start and sections benchmarks set it to a port
    // they found free, and the programs they start inherit it.
    const int port = qEnvironmentVariableIntValue("TESSARY_BENCH_PORT");
    contentFolder_ = contentFolder(error);
    // The reason is already in error.
    if (contentFolder_.isEmpty())
        return false;
    if (placement_ == Service::InProcess) {
        DemoServiceOptions options;
        options.contentFolder = contentFolder_;
        options.resourcesFolder = qEnvironmentVariable("TESSARY_RESOURCES");
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        options.photoFolders = DemoService::defaultPhotoFolders();
        // The same port across programs that share a cache: the stored stories name their pictures
        // by it.
        options.port = port;
        service_ = std::make_unique<DemoService>(options);
        if (!service_->start(error))
            return false;
        baseURL_ = service_->baseURL();
        return true;
    }
    serviceProgram_ = std::make_unique<QProcess>();
    // Standard output stays apart from the error stream, which is thrown away, so the address is
    // not mixed with error messages.
    serviceProgram_->setProcessChannelMode(QProcess::SeparateChannels);
    serviceProgram_->setStandardErrorFile(QProcess::nullDevice());
    serviceProgram_->start(QStringLiteral(TESSARY_DEMO_SERVICE_PROGRAM),
        { QStringLiteral("--port"), QString::number(port), QStringLiteral("--quiet"),
            QStringLiteral("--resources"), qEnvironmentVariable("TESSARY_RESOURCES"),
            QStringLiteral("--content"), contentFolder_ });
    // The service prints its address once it listens.
    while (serviceProgram_->waitForReadyRead(30000)) {
        // The output may arrive in pieces; until a whole line is there the loop waits again, up to
        // 30 seconds each time.
        if (serviceProgram_->canReadLine()) {
            baseURL_ = QString::fromUtf8(serviceProgram_->readLine()).trimmed();
            return true;
        }
    }
    *error = QStringLiteral("the demo service program did not start");
    // Reached when the program could not start, ended early or stayed silent for 30 seconds. The
    // process object is kept, and the destructor cleans it up.
    return false;
}

// The steps depend on each other: the clock is installed before anything is built, the service's
// address must be known before the defaults can name it, and the defaults must be in place before
// the settings are asked for. After a failure the object can only be destroyed, which also takes
// back a partial start.
bool ReaderEnvironment::start(QString* error)
{
    clock_ = std::make_shared<platform::VirtualClock>();
    platform::Clock::setCurrent(clock_);
    clock_->advance(100);
    if (!startService(error))
        return false;
    QDir().mkpath(TSDocumentsDirectory());
    // What the application's start installs.
    installServiceLayers();
    installSharedURLCache();
    TSPadParts::install();
    defaults_ = platform::UserDefaults::standard();
    defaults_->setObject("Scheme", Value("http"));
    defaults_->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(QUrl(baseURL_).port())));
    TSConfigUpdater::setTrustedTestOriginForTesting(baseURL_);
    TSConfigUpdater::sharedUpdater()->beginUpdatingConfig();
    // A positive fetch count is taken as the sign that the downloaded settings have been applied;
    // without this wait the reader could be built on settings that are not there yet.
    if (!testsupport::pumpUntil(
            [] { return TSPreferences::sharedInstance()->feedFetchInitialCount() > 0; })) {
        *error = QStringLiteral("the settings did not arrive from the demo service");
        return false;
    }
    // A reader set up already, following every section the service has (the cover stories come
    // with the contents).
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    // The same folder the service reads, so the followed sections are the ones it can serve,
    // copies included. They come in file name order, which decides which section is first.
    const QDir folder(contentFolder_ + QStringLiteral("/sections"));
    for (const QString& name : folder.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject section = QJsonDocument::fromJson(file.readAll()).object();
        const QString identifier = section.value(QLatin1String("id")).toString();
        // Files without an identifier, such as ones that do not parse, are passed over along with
        // the cover stories.
        if (identifier.isEmpty() || identifier.endsWith(QLatin1String("/coverstories")))
            continue;
        sections_.push_back(TSSection::sectionWithIdentifier(
            DemoContent::readerSpelling(identifier), section.value(QLatin1String("title")).toString()));
    }
    // Shortens the list only when fewer sections are wanted than are shipped; with 10 wanted, the
    // first 10 by file name stay.
    if (followedSectionCount_ > 0 && sections_.size() > std::size_t(followedSectionCount_))
        sections_.resize(std::size_t(followedSectionCount_));
    TSUser::currentUser()->addTOCSections(sections_);
    return true;
}

// Events are let in on both sides of the tick: what has already arrived is handled at the old
// time, and what the new time makes due runs within the same frame.
void ReaderEnvironment::frame()
{
    testsupport::pumpEvents();
    clock_->advance(kFrame);
    testsupport::pumpEvents();
}

void ReaderEnvironment::step(double seconds)
{
    // The small tolerance absorbs the rounding left by subtracting 1/60 again and again, which
    // could otherwise add one frame too many. Zero or a negative time does nothing.
    for (; seconds > 1e-9; seconds -= kFrame)
        frame();
}

// Drops the copies in memory as well as the files, since either one alone could still supply a
// story or picture. The folder is made again, empty, for what is stored next.
void ReaderEnvironment::clearCaches()
{
    TSSnapshotCache::resetSharedCacheForTesting();
    TSImageCache::resetSharedCacheForTesting();
    if (const auto urls = platform::URLCache::shared())
        urls->removeAllCachedResponses();
    QDir caches(TSCachesDirectory());
    caches.removeRecursively();
    QDir().mkpath(TSCachesDirectory());
}

// One launch ---------------------------------------------------------------------------------------

ReaderLaunch::ReaderLaunch(
    ReaderEnvironment& environment, bool landscape, const std::shared_ptr<TSSection>& restoreSection)
    : environment_(environment)
{
    itemSource_ = TSItemSource::create();
    sectionManager_ = TSSectionManager::defaultManager();
    window_ = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    TSRootEnvironment env;
    env.itemSource = itemSource_;
    env.sectionManager = sectionManager_;
    // Fixed answers in place of the application's own checks: the network counts as reachable, no
    // conflict or watchdog is under way, and banners are dropped.
    env.isNetworkReachable = [] { return true; };
    env.isResolvingClientServerConflicts = [] { return false; };
    env.isWatchdogRunning = [] { return false; };
    env.showBanner = [](const TSRootEnvironment::Banner&) {};
    // With a section to restore the reader starts at its page 0; without one, kNotFound stands for
    // no page.
    root_ = TSRootViewController::create<TSPadRootViewController>(
        restoreSection, restoreSection ? 0 : TSRootViewController::kNotFound, std::move(env));
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
    // The window is created upright, so only landscape needs a turn. Both ways settle the status
    // bar orientation that drawInto reads later.
    if (landscape)
        platform::ViewController::rotateWindow(*window_, platform::InterfaceOrientation::LandscapeLeft, 0);
    else
        platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::Portrait);
    environment_.frame();
}

ReaderLaunch::~ReaderLaunch()
{
    // Does nothing when the caller has already quit.
    quit();
}

// A page without a grid or without stories counts as incomplete, so a page still waiting for its
// stories is not mistaken for one whose pictures are all in.
bool ReaderLaunch::selectedPageIsComplete()
{
    auto grid = root_->selectedGridView();
    return grid && !grid->items().empty() && !anyPictureMissing(*grid);
}

bool ReaderLaunch::openSectionAndDrawFirstPage(const std::shared_ptr<TSSection>& section, double boundSeconds)
{
    // The bound is held against the real clock. The virtual one moves only by the frames stepped
    // below, without sleeping, so it says nothing about how long the work takes.
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    root_->selectAndFlipToSection(section, false, Value());
    const double turned = since();
    double gridShown = -1;
    while (!selectedPageIsComplete()) {
        // Checked only while the page is incomplete: a page that is ready at once passes whatever
        // the bound. The default of 20 seconds is compared as 20000 ms.
        if (since() > boundSeconds * 1000)
            return false;
        // Notes the first moment the stories are there, pictures or not; -1 means not seen yet. If
        // the page was complete before any frame was stepped it stays -1, and the printout uses
        // the completion time instead.
        if (gridShown < 0)
            if (auto grid = root_->selectedGridView(); grid && !grid->items().empty())
                gridShown = since();
        environment_.frame();
    }
    const double complete = since();
    // Drawn before returning, so a caller timing this call counts the drawing too.
    const QImage screen = draw();
    // TESSARY_BENCH_STAGES prints where the time went, from the section's selection.
    if (qEnvironmentVariableIsSet("TESSARY_BENCH_STAGES"))
        std::fprintf(stderr, "stages: turn %.1f ms, grid shown %.1f ms, pictures in %.1f ms, drawn %.1f ms\n",
            turned, gridShown < 0 ? complete : gridShown, complete, since());
    return !screen.isNull();
}

QImage ReaderLaunch::draw()
{
    QImage frame;
    drawInto(frame);
    return frame;
}

void ReaderLaunch::drawInto(QImage& frame)
{
    // As the host window draws the display: upright for the interface's orientation.
    platform::ScreenRenderer::renderDisplayInto(
        frame, platform::Application::shared().statusBarOrientation(), kScale);
}

// Saves first, then takes the reader apart. The order keeps the item source alive until its saves
// are done and the cancelled requests have had their events.
void ReaderLaunch::quit()
{
    // The root is released below, so a second call, such as the destructor's after an explicit
    // quit, ends here.
    if (!root_)
        return;
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidEnterBackgroundNotification);
    root_->saveLoadedFeeds();
    // The saves and the URL cache's stores are waited for because a later program, started on the
    // same home, reads them from disk.
    itemSource_->waitUntilSavesFinished();
    if (const auto urls = platform::URLCache::shared())
        urls->waitUntilStoresFinished();
    TSUser::saveAtTermination();
    // The window leaves the screen with the reader: a later launch draws its own alone.
    platform::Application::shared().removeWindow(window_.get());
    window_.reset();
    root_.reset();
    for (const auto& request : TSHTTPRequest::activeRequests())
        request->cancel();
    // Handles what the cancellations left pending while the item source and section manager still
    // exist.
    testsupport::pumpEvents();
    itemSource_.reset();
    sectionManager_.reset();
}

} // namespace readerbench
