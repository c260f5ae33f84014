#include "platform/base/UserDefaults.h"

#include "platform/base/FileIO.h"
#include "platform/base/KeptPerThread.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QtDebug>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Counts the changes to any store's values; an answer a thread kept stands while it is unchanged.
std::atomic<std::uint64_t> gValueChanges { 1 };

// Names each store for the answers kept on its behalf (an address could be a later store's).
std::atomic<std::uint64_t> gStoresMade { 0 };

// The answers a thread had lately, found by where their key's characters are: views ask the same
// few keys on every layout. An answer is its store's and stands until any value changes.
struct RecentAnswer {
    std::uint64_t store = 0;
    std::uint64_t changes = 0;
    QString key;
    Value value;
};
constexpr std::size_t kRecentAnswers = 64;

RecentAnswer& recentAnswerFor(const QString& key)
{
    thread_local RecentAnswer recent[kRecentAnswers];
    const auto at = reinterpret_cast<std::uintptr_t>(key.constData());
    return recent[((at >> 4) ^ (at >> 10) ^ std::uintptr_t(key.size())) % kRecentAnswers];
}

std::mutex& sharedStoresMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct SharedStores {
    QString domainName = QStringLiteral("com.tessary.reader");
    std::shared_ptr<UserDefaults> standard;
    QHash<QString, std::shared_ptr<UserDefaults>> suites;
};

SharedStores& sharedStores()
{
    static SharedStores stores;
    return stores;
}

// A suite name becomes a file name: refuse anything that could name another folder.
bool isSafeFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString preferencesFile(const QString& name)
{
    return Paths::preferences() + QLatin1Char('/') + name + QStringLiteral(".plist");
}

// What a property list can hold, with nulls, invalid values and objects left out (and reported by
// their key path, never their content: values may be secrets). Invalid when the value itself is one.
Value sanitized(const Value& value, const QString& path, bool* dropped)
{
    switch (value.type()) {
    case Value::Type::Invalid:
    case Value::Type::Null:
    case Value::Type::Object:
        qWarning("UserDefaults: leaving out %s at %s, which a property list cannot hold",
            Value::typeName(value.type()), qUtf8Printable(path));
        *dropped = true;
        return Value();
    case Value::Type::Array: {
        bool any = false;
        Value::Array array;
        array.reserve(value.size());
        std::size_t index = 0;
        for (const Value& element : value.elements()) {
            Value kept = sanitized(element, path + QStringLiteral("[%1]").arg(index++), &any);
            if (kept.isValid())
                array.append(std::move(kept));
        }
        if (!any)
            return value;
        *dropped = true;
        return std::move(array).build();
    }
    case Value::Type::Dictionary: {
        bool any = false;
        Value::Dictionary dictionary;
        dictionary.reserve(value.size());
        for (const auto& [key, element] : value.entries()) {
            Value kept = sanitized(element, path + QLatin1Char('.') + key, &any);
            if (kept.isValid())
                dictionary.appendUnchecked(key, std::move(kept));
        }
        if (!any)
            return value;
        *dropped = true;
        return std::move(dictionary).build();
    }
    default:
        return value;
    }
}

Value sanitized(const Value& value, const QString& path)
{
    bool dropped = false;
    return sanitized(value, path, &dropped);
}

// The platform's reading of a string as a boolean.
bool stringBoolValue(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < n && text.at(i) == QLatin1Char('0'))
        ++i;
    if (i >= n)
        return false;
    const char16_t c = text.at(i).unicode();
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

// The platform's reading of a string as an integer: leading spaces, a sign, then decimal digits up to
// the first other character; saturates at the 32-bit limits.
std::int32_t stringIntegerValue(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    std::int64_t magnitude = 0;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text.at(i).unicode() - u'0'));
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, limit - 1));
}

// The platform's reading of a string as a double: leading spaces, then the longest decimal number,
// in the C locale whatever the user's locale.
double stringDoubleValue(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+')
        ++begin;
    double result = 0.0;
    const auto [ptr, error] = std::from_chars(begin, end, result, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        return (begin != end && *begin == '-') ? -HUGE_VAL : HUGE_VAL;
    return error == std::errc() && ptr != begin ? result : 0.0;
}

} // namespace

UserDefaults::UserDefaults(QString filePath)
    : filePath_(std::move(filePath))
    , id_(gStoresMade.fetch_add(1, std::memory_order_relaxed) + 1)
{
    if (!isConfigured())
        return;
    load();
    // Unwritten values reach the disk when the application leaves the foreground or ends, which are
    // the last moments it is sure to run.
    auto flush = [this](const Notification&) { synchronize(); };
    backgroundToken_ = NotificationCenter::defaultCenter().addObserver(
        kApplicationDidEnterBackgroundNotification, nullptr, flush);
    terminateToken_ = NotificationCenter::defaultCenter().addObserver(
        kApplicationWillTerminateNotification, nullptr, flush);
}

UserDefaults::~UserDefaults()
{
    backgroundToken_.cancel();
    terminateToken_.cancel();
    // A store destroyed at exit may outlive its home folder (a test's temporary home): writing would
    // make the folder again, so skip it then.
    writeIfDirty(true);
}

void UserDefaults::load()
{
    if (!QFileInfo::exists(filePath_))
        return;
    QByteArray data;
    QString error;
    if (!readFile(filePath_, &data, &error)) {
        qWarning("UserDefaults: cannot read %s: %s", qUtf8Printable(filePath_), qUtf8Printable(error));
        return;
    }
    const Value root = PropertyList::read(data, &error);
    if (!root.isDictionary()) {
        qWarning("UserDefaults: %s holds no dictionary%s%s; starting empty", qUtf8Printable(filePath_),
            error.isEmpty() ? "" : ": ", qUtf8Printable(error));
        return;
    }
    std::scoped_lock lock(mutex_);
    persistent_ = Value::Dictionary(sanitized(root, QStringLiteral("root")));
    forgetAnswers();
}

namespace {

// Bumped whenever the shared stores are let go: views read settings on every layout, so each thread
// keeps the standard store it last read (keptPerThread).
std::atomic<std::uint64_t> gStandardResets { 1 };

} // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    return keptPerThread<UserDefaults>(gStandardResets, [] { return makeStandard(); });
}

std::shared_ptr<UserDefaults> UserDefaults::makeStandard()
{
    std::scoped_lock lock(sharedStoresMutex());
    auto& stores = sharedStores();
    if (!stores.standard) {
        if (isSafeFileName(stores.domainName)) {
            stores.standard = std::make_shared<UserDefaults>(preferencesFile(stores.domainName));
        } else {
            qWarning("UserDefaults: unusable standard domain name %s", qUtf8Printable(stores.domainName));
            stores.standard = std::make_shared<UserDefaults>(QString());
        }
    }
    return stores.standard;
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const QString& name)
{
    if (!isSafeFileName(name)) {
        if (!name.isEmpty())
            qWarning("UserDefaults: suite name %s cannot name a file; the suite keeps nothing",
                qUtf8Printable(name));
        return std::make_shared<UserDefaults>(QString());
    }
    std::scoped_lock lock(sharedStoresMutex());
    auto& store = sharedStores().suites[name];
    if (!store)
        store = std::make_shared<UserDefaults>(preferencesFile(name));
    return store;
}

void UserDefaults::setStandardDomainName(const QString& name)
{
    std::scoped_lock lock(sharedStoresMutex());
    sharedStores().domainName = name;
}

QString UserDefaults::standardDomainName()
{
    std::scoped_lock lock(sharedStoresMutex());
    return sharedStores().domainName;
}

void UserDefaults::resetSharedStoresForTesting()
{
    std::shared_ptr<UserDefaults> standard;
    QHash<QString, std::shared_ptr<UserDefaults>> suites;
    {
        std::scoped_lock lock(sharedStoresMutex());
        standard = std::exchange(sharedStores().standard, nullptr);
        suites = std::exchange(sharedStores().suites, {});
    }
    gStandardResets.fetch_add(1, std::memory_order_acq_rel);
    if (standard)
        standard->synchronize();
    for (const auto& store : std::as_const(suites))
        store->synchronize();
}

std::uint64_t UserDefaults::changeCount()
{
    // Both only ever grow, so their sum moves whenever either does.
    return gValueChanges.load(std::memory_order_acquire) + gStandardResets.load(std::memory_order_acquire);
}

void UserDefaults::forgetAnswers()
{
    answers_.clear();
    gValueChanges.fetch_add(1, std::memory_order_acq_rel);
}

Value UserDefaults::objectForKey(const QString& key) const
{
    // Read before the values: a change made meanwhile leaves this answer under the count before it,
    // which no later reader takes.
    const std::uint64_t changes = gValueChanges.load(std::memory_order_acquire);
    RecentAnswer& recent = recentAnswerFor(key);
    if (recent.store == id_ && recent.changes == changes && recent.key == key)
        return recent.value;
    Value value = lockedObjectForKey(key);
    recent.store = id_;
    recent.changes = changes;
    recent.key = key;
    recent.value = value;
    return value;
}

Value UserDefaults::lockedObjectForKey(const QString& key) const
{
    std::scoped_lock lock(mutex_);
    // Both domains are searched in order, key by key; views read the same few settings on every
    // layout, so each answer is kept until anything changes. Keys can be made from content, hence
    // the bound.
    if (const auto found = answers_.constFind(key); found != answers_.constEnd())
        return *found;
    Value value = persistent_.value(key);
    if (!value.isValid())
        value = registered_.value(key);
    if (answers_.size() >= kMaximumKeptAnswers)
        answers_.clear();
    answers_.insert(key, value);
    return value;
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const Value value = objectForKey(key);
    if (value.isString())
        return value.toString();
    return value.numberString();
}

Value UserDefaults::arrayForKey(const QString& key) const
{
    Value value = objectForKey(key);
    return value.isArray() ? value : Value();
}

Value UserDefaults::dictionaryForKey(const QString& key) const
{
    Value value = objectForKey(key);
    return value.isDictionary() ? value : Value();
}

QByteArray UserDefaults::dataForKey(const QString& key) const
{
    return objectForKey(key).toData();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const Value value = objectForKey(key);
    return value.isString() ? stringBoolValue(value.toString()) : value.toBool();
}

std::int32_t UserDefaults::integerForKey(const QString& key) const
{
    const Value value = objectForKey(key);
    return value.isString() ? stringIntegerValue(value.toString()) : value.toInt32();
}

double UserDefaults::doubleForKey(const QString& key) const
{
    const Value value = objectForKey(key);
    return value.isString() ? stringDoubleValue(value.toString()) : value.toDouble();
}

void UserDefaults::setObject(const QString& key, const Value& value)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    if (!isConfigured())
        return;
    Value kept = sanitized(value, key);
    if (!kept.isValid())
        return;
    {
        std::scoped_lock lock(mutex_);
        const Value old = persistent_.value(key);
        const bool same = old.type() == kept.type() && old == kept;
        persistent_.set(key, std::move(kept));
        forgetAnswers();
        if (same)
            return;
        dirty_ = true;
    }
    changed();
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    if (!isConfigured())
        return;
    {
        std::scoped_lock lock(mutex_);
        if (!persistent_.contains(key))
            return;
        persistent_.remove(key);
        forgetAnswers();
        dirty_ = true;
    }
    changed();
}

void UserDefaults::registerDefaults(const Value& dictionary)
{
    if (!isConfigured())
        return;
    if (!dictionary.isDictionary()) {
        qWarning("UserDefaults: registering defaults needs a dictionary, not %s",
            Value::typeName(dictionary.type()));
        return;
    }
    const Value kept = sanitized(dictionary, QStringLiteral("registration"));
    std::scoped_lock lock(mutex_);
    for (const auto& [key, value] : kept.entries())
        registered_.set(key, value);
    forgetAnswers();
}

Value UserDefaults::persistentDomain() const
{
    std::scoped_lock lock(mutex_);
    return persistent_.build();
}

Value UserDefaults::registrationDomain() const
{
    std::scoped_lock lock(mutex_);
    return registered_.build();
}

Value UserDefaults::dictionaryRepresentation() const
{
    std::scoped_lock lock(mutex_);
    Value::Dictionary merged = registered_;
    for (const auto& [key, value] : persistent_.entries())
        merged.set(key, value);
    return std::move(merged).build();
}

bool UserDefaults::synchronize()
{
    return writeIfDirty(false);
}

bool UserDefaults::synchronizeWithoutFlush()
{
    return writeIfDirty(false, WriteReach::System);
}

bool UserDefaults::writeIfDirty(bool onlyIfFolderExists, WriteReach reach)
{
    if (!isConfigured())
        return true;
    // One write at a time, so that an older snapshot never lands after a newer one.
    std::scoped_lock writeLock(writeMutex_);
    Value snapshot;
    {
        std::scoped_lock lock(mutex_);
        if (!dirty_)
            return true;
        snapshot = persistent_.build();
        dirty_ = false;
    }
    if (onlyIfFolderExists && !QFileInfo(filePath_).absoluteDir().exists())
        return false;
    QString error;
    const QByteArray data = PropertyList::write(snapshot, PropertyList::Format::Binary, &error);
    if (data.isEmpty() || !writeFileAtomically(filePath_, data, &error, reach)) {
        qWarning("UserDefaults: cannot write %s: %s", qUtf8Printable(filePath_), qUtf8Printable(error));
        std::scoped_lock lock(mutex_);
        dirty_ = true;
        return false;
    }
    return true;
}

void UserDefaults::changed()
{
    // The sender is the store itself when it is shared-owned (always, outside of destruction).
    if (auto self = weak_from_this().lock())
        NotificationCenter::defaultCenter().post(kUserDefaultsDidChangeNotification, std::move(self));
    else
        NotificationCenter::defaultCenter().post(kUserDefaultsDidChangeNotification, SenderIdentity(this));
}

} // namespace platform
