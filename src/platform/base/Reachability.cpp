/*
 * Answers which network route is available and tells listeners when that answer changes. A query
 * takes the test flags first, then a fixed answer for a loopback host, then Qt's network
 * information, and last a scan of the interfaces. A change signal from Qt, a poll timer or new
 * test flags lead to notifyAll(), which posts a comparison to the run loop of each live
 * registration; the callback runs there, and only if the flags differ from those last reported.
 * The process-wide monitor sees registrations weakly, so dropping the one a Reachability holds
 * ends its callbacks.
 */
#include "platform/base/Reachability.h"

#include "platform/base/RunLoop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkInformation>
#include <QtNetwork/QNetworkInterface>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace platform {

namespace {

constexpr std::chrono::seconds interfacePollInterval(10);

} // namespace

// One scheduled callback. The Reachability holds it strongly and it points back weakly, so the two
// form no cycle and either end of the link can be found gone when a posted block runs.
struct Reachability::Registration {
    RunLoop* loop = nullptr;
    Callback callback;
    std::weak_ptr<Reachability> owner;
    std::optional<std::uint32_t> lastFlags; // on the loop's thread only
};

// The process-wide state behind every monitor: the test flags, the registered callbacks and whether
// Qt's network information is in use.
class Reachability::Monitor {
public:
    static Monitor& shared()
    {
        static Monitor monitor;
        return monitor;
    }

    std::mutex mutex;
    std::optional<std::uint32_t> testFlags;
    std::vector<std::weak_ptr<Registration>> registrations;
    bool informationTried = false; // main thread only
    std::atomic<QNetworkInformation*> information = nullptr; // owned by Qt; set once on the main thread

    // Qt's network information loads on the main thread only, once; its changes reach every callback.
    QNetworkInformation* networkInformation()
    {
        // Off the main thread this gives whatever the main thread has loaded so far, null before
        // that; the caller then falls back to the interfaces.
        if (!RunLoop::isMainThread() || !QCoreApplication::instance())
            return information;
        if (!informationTried) {
            // Set before the attempt, so a failed load is not tried again and no second poll timer
            // is made.
            informationTried = true;
            QNetworkInformation* loaded = nullptr;
            if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
                loaded = QNetworkInformation::instance();
            if (!loaded) {
                // Without a backend that reports changes, look at the interfaces now and then; a
                // callback hears only a change of the flags.
                auto made = std::make_unique<QTimer>();
                made->setInterval(interfacePollInterval);
                // The timer is both sender and context, so the connection ends with it. With no
                // backend, a change of the interfaces is noticed up to 10 seconds late.
                QObject::connect(made.get(), &QTimer::timeout, made.get(), [this] { notifyAll(); });
                made->start();
                made.release()->setParent(QCoreApplication::instance()); // owned by the application
            }
            if (loaded) {
                QObject::connect(
                    loaded, &QNetworkInformation::reachabilityChanged, loaded, [this] { notifyAll(); });
                QObject::connect(
                    loaded, &QNetworkInformation::transportMediumChanged, loaded, [this] { notifyAll(); });
                // Published for the other threads, which read this pointer without the mutex.
                information = loaded;
            }
        }
        return information;
    }

    // Asks every registration's loop to compare its flags with the last ones it reported.
    void notifyAll()
    {
        // Strong references are gathered under the mutex and used after it is released, so no run
        // loop's own mutex is taken while this one is held.
        std::vector<std::shared_ptr<Registration>> live;
        {
            std::lock_guard lock(mutex);
            std::erase_if(registrations, [](const auto& weak) { return weak.expired(); });
            for (const auto& weak : registrations) {
                if (auto r = weak.lock())
                    live.push_back(std::move(r));
            }
        }
        for (const auto& registration : live) {
            // The block keeps only a weak reference, so a registration dropped while the block
            // waits in the queue is not called. Once it runs, r and owner keep both objects alive
            // through the callback, even if the callback unschedules itself.
            registration->loop->post([weak = std::weak_ptr<Registration>(registration)] {
                auto r = weak.lock();
                if (!r)
                    return;
                auto owner = r->owner.lock();
                if (!owner)
                    return;
                const std::uint32_t flags = owner->flags().value_or(0);
                if (r->lastFlags == flags)
                    return;
                // Stored before the call, so a comparison that runs from inside the callback does
                // not report the same flags again.
                r->lastFlags = flags;
                if (r->callback)
                    r->callback(*owner, flags);
            });
        }
    }
};

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Without Qt's network information: reachable when an interface other than loopback is up and
// running with an address beyond link-local; a mobile data interface marks the route as cellular.
std::uint32_t flagsFromInterfaces()
{
    std::uint32_t flags = 0;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto interfaceFlags = interface.flags();
        if (!(interfaceFlags & QNetworkInterface::IsUp) || !(interfaceFlags & QNetworkInterface::IsRunning)
            || (interfaceFlags & QNetworkInterface::IsLoopBack))
            continue;
        // One usable address is enough. An interface with nothing but link-local addresses, such
        // as 169.254.x.x, does not count.
        bool routable = false;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (!ip.isNull() && !ip.isLoopback() && !ip.isLinkLocal())
                routable = true;
        }
        if (!routable)
            continue;
        // A mobile interface only adds flags and the scan goes on, because any other usable
        // interface returns plain Reachable at once, whatever the order. With mobile alone the
        // result is 0x2 | 0x40000 | 0x1 = 0x40003; with no usable interface it is 0.
        if (interface.type() == QNetworkInterface::Phonet || interface.type() == QNetworkInterface::Ieee80216)
            flags |= Reachability::Reachable | Reachability::IsWWAN | Reachability::TransientConnection;
        else
            return Reachability::Reachable;
    }
    return flags;
}

// Sets known to false when Qt cannot tell, so that the caller can distinguish a certain 0 (not
// reachable) from no answer.
std::uint32_t flagsFromInformation(const QNetworkInformation& information, bool& known)
{
    known = true;
    std::uint32_t flags = 0;
    switch (information.reachability()) {
    case QNetworkInformation::Reachability::Online:
        flags = Reachability::Reachable;
        break;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        // Only the local network: the internet is not reachable.
        return 0;
    default:
        known = false;
        return 0;
    }
    // Behind a captive portal the route stays Reachable but needs the user first: 0x2 | 0x4 | 0x10
    // = 0x16.
    if (information.isBehindCaptivePortal())
        flags |= Reachability::ConnectionRequired | Reachability::InterventionRequired;
    if (information.transportMedium() == QNetworkInformation::TransportMedium::Cellular)
        flags |= Reachability::IsWWAN | Reachability::TransientConnection;
    return flags;
}

} // namespace

std::shared_ptr<Reachability> Reachability::createWithHostName(const QString& hostName)
{
    if (hostName.isEmpty())
        return nullptr;
    return std::make_shared<Reachability>(Key(), hostName);
}

std::shared_ptr<Reachability> Reachability::createWithAddress(const QString& address)
{
    // Only the text's form is checked here; the text is kept as the host, so a loopback address
    // later gets the local flags from flags().
    if (QHostAddress(address).isNull())
        return nullptr;
    return std::make_shared<Reachability>(Key(), address);
}

Reachability::Reachability(Key, QString host)
    : host_(std::move(host))
{
}

Reachability::~Reachability() = default;

// The host matters only for the loopback test; every other host gets the flags of the internet in
// general.
std::optional<std::uint32_t> Reachability::flags() const
{
    if (const auto flags = testFlags())
        return flags;
    if (isLoopbackHost(host_))
        return Reachable | IsLocalAddress | IsDirect;
    return currentInternetFlags();
}

std::uint32_t Reachability::currentInternetFlags()
{
    if (const auto flags = testFlags())
        return *flags;
    // A state Qt reports as unknown falls through to the interface scan, just as a missing backend
    // does.
    if (QNetworkInformation* information = Monitor::shared().networkInformation()) {
        bool known = false;
        const std::uint32_t flags = flagsFromInformation(*information, known);
        if (known)
            return flags;
    }
    return flagsFromInterfaces();
}

bool Reachability::scheduleCallback(Callback callback)
{
    // The loop is taken from the calling thread, so the callback runs on the thread that scheduled
    // it.
    RunLoop* loop = RunLoop::current();
    if (!loop)
        return false;
    Monitor& monitor = Monitor::shared();
    monitor.networkInformation(); // start listening for changes when on the main thread
    auto registration = std::make_shared<Registration>();
    registration->loop = loop;
    registration->callback = std::move(callback);
    registration->owner = sharedFrom(this);
    // The starting point for later comparisons: the callback is not called for the present state.
    // flags() takes the monitor's mutex through testFlags(), so this must come before the lock
    // below.
    registration->lastFlags = flags().value_or(0);
    // Replaces an earlier registration, which expires here, so a Reachability has one callback at
    // a time.
    registration_ = registration;
    std::lock_guard lock(monitor.mutex);
    monitor.registrations.push_back(registration);
    return true;
}

void Reachability::unscheduleCallback()
{
    // The monitor's weak entry expires with this and is swept out by the next notifyAll().
    registration_.reset();
}

void Reachability::setTestFlags(std::optional<std::uint32_t> flags)
{
    Monitor& monitor = Monitor::shared();
    {
        // The lock ends before notifyAll(), which takes the same mutex; held across the call, it
        // would block on itself.
        std::lock_guard lock(monitor.mutex);
        monitor.testFlags = flags;
    }
    monitor.notifyAll();
}

std::optional<std::uint32_t> Reachability::testFlags()
{
    Monitor& monitor = Monitor::shared();
    std::lock_guard lock(monitor.mutex);
    return monitor.testFlags;
}

} // namespace platform
