/*
 * Collects facts about the machine and the running process from environment variables, sysconf and
 * /proc. The constructor reads the lasting ones once, such as idiom, memory size, locale and time
 * zone; memory use, thread count and processor load are read afresh at each call. current() shares
 * one installed object among all threads, and setCurrentForTesting swaps it and raises a counter
 * that tells them to fetch it again. Missing or malformed sources lead to a fallback or zero, not
 * to an error.
 */
#include "platform/base/DeviceInfo.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/KeptPerThread.h"

#include "platform/base/FileIO.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>
#include <QtCore/QtDebug>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

using DeviceInfoSlot = std::shared_ptr<DeviceInfo>;

// Whether the read succeeded is not passed on, so callers judge by the bytes they get.
QByteArray readSmallFile(const char* path)
{
    QByteArray data;
    readFile(QString::fromLatin1(path), &data);
    return data;
}

// A field of /proc/meminfo or /proc/self/smaps_rollup ("MemTotal:  24682120 kB"), in bytes.
std::optional<std::uint64_t> kilobyteField(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n')) {
        // The colon must follow the name directly, so that "Active" does not pick up the
        // "Active(anon)" line; the size test keeps at() in range.
        if (!line.startsWith(name) || line.size() <= name.size() || line.at(name.size()) != ':')
            continue;
        // simplified() folds the padding into single spaces, giving "24682120" and "kB", which
        // makes 25274490880 bytes. A number without that unit is returned as it stands.
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const std::uint64_t value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        return parts.value(1) == "kB" ? value * 1024 : value;
    }
    return std::nullopt;
}

// Names that may come from the environment: letters, digits and the separators of locale and zone
// names; anything else is ignored rather than passed on.
bool deviceIsPlainName(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_+\\-/.@,]+$"));
    return pattern.match(text).hasMatch();
}

UserInterfaceIdiom idiomFromEnvironment()
{
    const QString value = qEnvironmentVariable("TESSARY_IDIOM").trimmed().toLower();
    if (value == QLatin1String("phone"))
        return UserInterfaceIdiom::Phone;
    if (!value.isEmpty() && value != QLatin1String("pad") && value != QLatin1String("tablet"))
        qWarning("TESSARY_IDIOM should be \"pad\" or \"phone\"; using pad");
    return UserInterfaceIdiom::Pad;
}

float scaleFromEnvironment()
{
    return qEnvironmentVariable("TESSARY_SCALE").trimmed() == QLatin1String("2") ? 2.0f : 1.0f;
}

std::uint64_t physicalMemoryFromSystem()
{
    // The fallback multiplies the page count by the page size; 0 means that neither source gave an
    // answer.
    if (auto total = kilobyteField(readSmallFile("/proc/meminfo"), "MemTotal"))
        return *total;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : 0;
}

std::int32_t processorCountFromSystem()
{
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0)
        return static_cast<std::int32_t>(online);
    // hardware_concurrency() may answer 0, so the count is held to at least 1.
    return static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

QString zoneFromPath(const QString& path)
{
    const qsizetype at = path.indexOf(QLatin1String("zoneinfo/"));
    // 9 is the length of "zoneinfo/": "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris". A
    // path without that part gives a null string.
    return at >= 0 ? path.mid(at + 9) : QString();
}

// Tries TZ, /etc/timezone, the target of the /etc/localtime link and Qt's own answer, in that
// order, and ends at "UTC". A source that is empty or not a plain name passes the question on to
// the next.
QString timeZoneNameFromSystem()
{
    QString tz = qEnvironmentVariable("TZ").trimmed();
    // TZ may be written with a leading colon, as in ":Europe/Paris", or as an absolute path. A
    // path outside a zoneinfo directory becomes empty here and so falls through to /etc/timezone.
    if (tz.startsWith(QLatin1Char(':')))
        tz.remove(0, 1);
    if (tz.startsWith(QLatin1Char('/')))
        tz = zoneFromPath(tz);
    if (!tz.isEmpty() && deviceIsPlainName(tz))
        return tz;
    const QString etc
        = QString::fromUtf8(readSmallFile("/etc/timezone")).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!etc.isEmpty() && deviceIsPlainName(etc))
        return etc;
    const QString linked = zoneFromPath(QFileInfo(QStringLiteral("/etc/localtime")).symLinkTarget());
    if (!linked.isEmpty() && deviceIsPlainName(linked))
        return linked;
    const QString system = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return system.isEmpty() ? QStringLiteral("UTC") : system;
}

// A version 5 UUID depends only on its inputs, so the same machine id gives the same identifier at
// every start. Changing the namespace or the suffix would give every machine a new one.
std::optional<QString> vendorIdentifierFromSystem()
{
    const QByteArray machineId = readSmallFile("/etc/machine-id").trimmed();
    if (machineId.isEmpty())
        return std::nullopt;
    // Hashed with the program's own name, so that the machine id itself never leaves the machine.
    const QUuid uuid = QUuid::createUuidV5(QUuid(QStringLiteral("{6f1d3c62-8a52-4c07-9a8e-2f6f0b7d1e44}")),
        machineId + QByteArrayLiteral(":tessary-vendor"));
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

// Read from the steady clock, so setting the system time does not disturb it. Its zero point is
// arbitrary: only differences between two readings mean anything.
double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The process's processor time so far (user and system) and, through `age`, how long it has run.
std::optional<double> processCpuSeconds(double* age)
{
    const QByteArray stat = readSmallFile("/proc/self/stat");
    // The command name is in parentheses and may hold spaces: count fields after the last ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // Skipping ") " makes the state entry 0, so an entry's index is its field number less 3: utime
    // is 11, stime 12 and starttime 19. That last one is why 20 entries are needed.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name: state is field 3 of the file, utime 14, stime 15, starttime 22.
    if (fields.size() < 20)
        return std::nullopt;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    if (ticks <= 0)
        return std::nullopt;
    // Both counts are in clock ticks: 250 user and 50 system ticks at 100 per second make 3.0
    // seconds.
    const double cpu = (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
    if (age) {
        // Both uptime and starttime count from boot. With 1000 seconds of uptime and a start at
        // tick 90000, at 100 per second, the process is 100 seconds old.
        const double uptime = readSmallFile("/proc/uptime").split(' ').value(0).toDouble();
        *age = std::max(0.0, uptime - fields.at(19).toDouble() / ticks);
    }
    return cpu;
}

} // namespace

DeviceInfo::DeviceInfo()
    : idiom_(idiomFromEnvironment())
    , screenScale_(scaleFromEnvironment())
    , physicalMemory_(physicalMemoryFromSystem())
    , processorCount_(processorCountFromSystem())
{
    const QString version = qEnvironmentVariable("TESSARY_SYSTEM_VERSION").trimmed();
    systemVersion_ = version.isEmpty() || !deviceIsPlainName(version) ? QStringLiteral("8.0") : version;
    const QString machine = qEnvironmentVariable("TESSARY_MACHINE").trimmed();
    if (!machine.isEmpty() && deviceIsPlainName(machine))
        machineIdentifier_ = machine;
    identifierForVendor_ = vendorIdentifierFromSystem();
    localeIdentifier_
        = localeIdentifierFromEnvironment(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LANG"));
    // localeIdentifier_ must be set before this, since it supplies the language when LANGUAGE
    // yields none.
    preferredLanguages_
        = preferredLanguagesFromEnvironment(qEnvironmentVariable("LANGUAGE"), localeIdentifier_);
    timeZoneName_ = timeZoneNameFromSystem();
}

// Written out field by field, so a new field must be added here or copies lose it. The mutex and
// the last readings of cpuUsage() are left out: a copy does its own measuring.
DeviceInfo::DeviceInfo(const DeviceInfo& other)
    : idiom_(other.idiom_)
    , screenSize_(other.screenSize_)
    , screenScale_(other.screenScale_)
    , systemVersion_(other.systemVersion_)
    , model_(other.model_)
    , machineIdentifier_(other.machineIdentifier_)
    , identifierForVendor_(other.identifierForVendor_)
    , physicalMemory_(other.physicalMemory_)
    , processorCount_(other.processorCount_)
    , preferredLanguages_(other.preferredLanguages_)
    , localeIdentifier_(other.localeIdentifier_)
    , timeZoneName_(other.timeZoneName_)
{
}

DeviceInfo::~DeviceInfo() = default;

namespace {

// Bumped whenever another object is installed: every view that is made asks for the screen's scale,
// so each thread keeps the object it last read (keptPerThread).
std::atomic<std::uint64_t> gInstallations { 1 };

} // namespace

// The first call with nothing installed creates the default object in the slot. Later calls on a
// thread reuse the pointer it kept until gInstallations changes.
std::shared_ptr<DeviceInfo> DeviceInfo::current()
{
    return keptPerThread<DeviceInfo>(gInstallations, [] {
        return installedSlot<DeviceInfoSlot>().getOrInstall([] { return std::make_shared<DeviceInfo>(); });
    });
}

void DeviceInfo::setCurrentForTesting(std::shared_ptr<DeviceInfo> info)
{
    // Released outside the slot's lock, after the readers have been told to read again.
    auto previous = installedSlot<DeviceInfoSlot>().set(std::move(info));
    // Raised after the slot is set: a thread that saw the new count earlier could fetch the old
    // object and go on keeping it.
    gInstallations.fetch_add(1, std::memory_order_acq_rel);
}

// A size that was set wins; otherwise the idiom decides, as it does for model() and
// machineIdentifier() below.
QSizeF DeviceInfo::screenSize() const
{
    if (screenSize_)
        return *screenSize_;
    return isPhone() ? QSizeF(320, 568) : QSizeF(768, 1024);
}

QString DeviceInfo::model() const
{
    if (!model_.isEmpty())
        return model_;
    return isPhone() ? QStringLiteral("TessaryPhone") : QStringLiteral("TessaryPad");
}

QString DeviceInfo::machineIdentifier() const
{
    if (!machineIdentifier_.isEmpty())
        return machineIdentifier_;
    return isPhone() ? QStringLiteral("TessaryPhone1,1") : QStringLiteral("TessaryPad1,1");
}

std::uint64_t DeviceInfo::pageSize() const
{
    const long size = ::sysconf(_SC_PAGESIZE);
    // The fallback keeps the page counts multiplied by this from turning into zero bytes.
    return size > 0 ? std::uint64_t(size) : 4096;
}

std::uint64_t DeviceInfo::residentMemory() const
{
    // statm: size resident shared text lib data dt, in pages.
    const QList<QByteArray> fields = readSmallFile("/proc/self/statm").split(' ');
    // With pages of 4096 bytes, 2500 resident pages give 10240000 bytes.
    return fields.size() > 1 ? fields.at(1).toULongLong() * pageSize() : 0;
}

std::uint64_t DeviceInfo::privateResidentMemory() const
{
    const QByteArray rollup = readSmallFile("/proc/self/smaps_rollup");
    const auto clean = kilobyteField(rollup, "Private_Clean");
    const auto dirty = kilobyteField(rollup, "Private_Dirty");
    // Both fields are required; a sum with one of them missing would pass for a full figure.
    if (clean && dirty)
        return *clean + *dirty;
    // Older kernels: resident minus shared pages.
    const QList<QByteArray> fields = readSmallFile("/proc/self/statm").split(' ');
    if (fields.size() < 3)
        return 0;
    const std::uint64_t resident = fields.at(1).toULongLong();
    const std::uint64_t shared = fields.at(2).toULongLong();
    // The counts are unsigned, so subtracting a larger shared count would wrap round to a huge
    // number.
    return resident > shared ? (resident - shared) * pageSize() : 0;
}

std::uint64_t DeviceInfo::freeMemory() const
{
    return kilobyteField(readSmallFile("/proc/meminfo"), "MemFree").value_or(0);
}

std::uint64_t DeviceInfo::usedMemory() const
{
    // Both fields come from one read, so they describe the same moment. Page cache counts as used,
    // because MemFree leaves it out.
    const QByteArray meminfo = readSmallFile("/proc/meminfo");
    const auto total = kilobyteField(meminfo, "MemTotal");
    const auto free = kilobyteField(meminfo, "MemFree");
    return total && free && *total > *free ? *total - *free : 0;
}

std::int32_t DeviceInfo::threadCount() const
{
    // Linux keeps one directory per thread under /proc/self/task, so counting the directories
    // counts the threads.
    return static_cast<std::int32_t>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

double DeviceInfo::cpuUsage() const
{
    double age = 0.0;
    const auto cpu = processCpuSeconds(&age);
    if (!cpu)
        return 0.0;
    const double now = wallSeconds();
    std::scoped_lock lock(cpuMutex_);
    double busy = *cpu;
    double span = age;
    // A negative lastCpuSeconds_ means that no reading has been taken yet.
    if (lastCpuSeconds_ >= 0.0) {
        busy = *cpu - lastCpuSeconds_;
        span = now - lastWallSeconds_;
    }
    // Both readings are replaced together under the lock, so the next call's busy time and span
    // start from the same point.
    lastCpuSeconds_ = *cpu;
    lastWallSeconds_ = now;
    return span > 0.0 ? std::max(0.0, busy / span * 100.0) : 0.0;
}

QString DeviceInfo::localeIdentifierFromEnvironment(const QString& lcAll, const QString& lang)
{
    // LC_ALL comes first because it overrides LANG.
    for (const QString& candidate : { lcAll, lang }) {
        // "pt_BR.UTF-8@euro" → "pt_BR"; C and POSIX name no language.
        const QString name
            = candidate.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).trimmed();
        if (name.isEmpty())
            continue;
        // This ends the search instead of trying the next candidate: LC_ALL=C with LANG=fr_FR
        // gives "en_US", not "fr_FR".
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            break;
        // Accepts "pt", "pt_BR" and "es_419"; a name of another shape is passed over in favour of
        // the next candidate.
        static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2}|_[0-9]{3})?$"));
        if (pattern.match(name).hasMatch())
            return name;
    }
    return QStringLiteral("en_US");
}

// Reduces a locale name to a language: "fr_CA.UTF-8" gives "fr" and "en_GB" gives "en-GB". A name
// whose language part is not two or three letters, such as "C", gives a null string.
QString DeviceInfo::languageTag(const QString& localeName)
{
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).trimmed();
    const QString language = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    const QString region = name.section(QLatin1Char('_'), 1, 1).toUpper();
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}$"));
    if (!pattern.match(language).hasMatch())
        return QString();
    // The system's language list tells apart only the variants it ships separately: the two Chinese
    // scripts, the Portuguese of Portugal and British English. Other regions share their language.
    if (language == QLatin1String("zh")) {
        // "zh_HK" and "zh-Hant" count as traditional; "zh_CN" and a bare "zh" as simplified.
        const bool traditional = region == QLatin1String("TW") || region == QLatin1String("HK")
            || region == QLatin1String("MO") || name.contains(QLatin1String("Hant"));
        return traditional ? QStringLiteral("zh-Hant") : QStringLiteral("zh-Hans");
    }
    if ((language == QLatin1String("pt") && region == QLatin1String("PT"))
        || (language == QLatin1String("en") && region == QLatin1String("GB")))
        return language + QLatin1Char('-') + region;
    return language;
}

QStringList DeviceInfo::preferredLanguagesFromEnvironment(
    const QString& language, const QString& localeIdentifier)
{
    QStringList result;
    for (const QString& entry : language.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString tag = languageTag(entry);
        // Entries that reduce to the same tag keep the first one's place: "fr_CA:fr_FR:en" gives
        // "fr", "en".
        if (!tag.isEmpty() && !result.contains(tag))
            result << tag;
    }
    if (result.isEmpty()) {
        const QString tag = languageTag(localeIdentifier);
        // Guarantees at least one language, so callers may take the first entry without a check.
        result << (tag.isEmpty() ? QStringLiteral("en") : tag);
    }
    return result;
}

} // namespace platform
