#include "foundation/DeviceUtility.h"

#include "foundation/SharedUserDefaults.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPrivateIdentifierFile.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QVersionNumber>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <mutex>

namespace {

struct Identifier {
    // Recursive: storing the identifier posts the defaults' change notification on this thread, and
    // an observer may ask for the identifier again (it gets the one being stored).
    std::recursive_mutex mutex;
    QString value;
    std::function<void()> sharedDefaultsCopier;
};

Identifier& identifier()
{
    static Identifier i;
    return i;
}

void copySharedDefaults(const std::function<void()>& copier)
{
    if (copier) {
        copier();
        return;
    }
    if (const auto shared = sharedUserDefaults()) {
        copySharedValuesFromStandardUserDefaults(shared.get());
        shared->synchronize();
    }
}

} // namespace

QString ts_deviceVersion()
{
    const QString machine = platform::DeviceInfo::current()->machineIdentifier();
    return machine.isEmpty() ? QStringLiteral("unknown") : machine;
}

QString idiomString()
{
    switch (platform::DeviceInfo::current()->idiom()) {
    case platform::UserInterfaceIdiom::Pad:
        return QStringLiteral("ipad");
    case platform::UserInterfaceIdiom::Phone:
        return QStringLiteral("iphone");
    }
    return QStringLiteral("unknown");
}

QString prettyLocalizedModel()
{
    QString model = platform::DeviceInfo::current()->model();
    if (model.endsWith(QLatin1String(" Simulator")))
        model.chop(10);
    return model;
}

QString ts_systemVersion()
{
    return platform::DeviceInfo::current()->systemVersion();
}

bool ts_systemVersionIsAtLeast(const QString& version)
{
    return QVersionNumber::compare(
               QVersionNumber::fromString(ts_systemVersion()), QVersionNumber::fromString(version))
        >= 0;
}

bool ts_systemVersionIs6_0OrGreater()
{
    return ts_systemVersionIsAtLeast(QStringLiteral("6.0"));
}
bool ts_systemVersionIs7_0OrGreater()
{
    return ts_systemVersionIsAtLeast(QStringLiteral("7.0"));
}
bool ts_systemVersionIs8_0OrGreater()
{
    return ts_systemVersionIsAtLeast(QStringLiteral("8.0"));
}

bool ts_isMiniPad()
{
    if (platform::DeviceInfo::current()->isPhone())
        return false;
    const QString model = ts_deviceVersion();
    return model == QLatin1String("iPad2,5") || model == QLatin1String("iPad2,6")
        || model == QLatin1String("iPad2,7");
}

QString TSIdentifierForVendor()
{
    static const TSPrivateIdentifierFile file(QStringLiteral("identifier-for-vendor"));
    return file.identifier();
}

QString hashedUniqueIdentifier()
{
    Identifier& id = identifier();
    std::function<void()> copier;
    QString result;
    {
        // The whole check-make-store runs under one lock, so the identifier is made once.
        std::lock_guard lock(id.mutex);
        if (!id.value.isEmpty())
            return id.value;
        auto store = platform::UserDefaults::standard();
        const QString stored = store->stringForKey(kTSDeviceUDIDHash);
        if (!stored.isEmpty()) {
            id.value = stored;
            return stored;
        }
        QString vendor = TSIdentifierForVendor();
        if (vendor.isEmpty())
            vendor = uuidString();
        result = hashSHA1(vendor);
        id.value = result;
        store->setObject(kTSDeviceUDIDHash, platform::Value(result));
        store->setBool(kTSMigratingUDID, true);
        store->synchronize();
        copier = id.sharedDefaultsCopier;
    }
    copySharedDefaults(copier);
    return result;
}

void resetHashedUniqueIdentifier()
{
    Identifier& id = identifier();
    std::function<void()> copier;
    {
        std::lock_guard lock(id.mutex);
        id.value.clear();
        auto store = platform::UserDefaults::standard();
        store->removeObjectForKey(kTSDeviceUDIDHash);
        store->synchronize();
        copier = id.sharedDefaultsCopier;
    }
    copySharedDefaults(copier);
}

void TSSetSharedDefaultsCopier(std::function<void()> copier)
{
    Identifier& id = identifier();
    std::lock_guard lock(id.mutex);
    id.sharedDefaultsCopier = std::move(copier);
}

void ts_resetDeviceIdentifierForTesting()
{
    Identifier& id = identifier();
    std::lock_guard lock(id.mutex);
    id.value.clear();
}

QString ipAddressForInterfaceNamed(const QString& name)
{
    QString result = QStringLiteral("");
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return result;
    const QByteArray wanted = name.toUtf8();
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name)
            continue;
        if (wanted != entry->ifa_name)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            result = QString::fromLatin1(text);
    }
    ::freeifaddrs(list);
    return result;
}

QString ipAddressForWifiInterface()
{
    return ipAddressForInterfaceNamed(QStringLiteral("en0"));
}

QString ipAddressFor3GInterface()
{
    return ipAddressForInterfaceNamed(QStringLiteral("pdp_ip0"));
}
