#pragma once

#include "platform/base/FileIO.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

// Posted with the store as sender after a write changed a stored value (also on a removal).
inline const QString kUserDefaultsDidChangeNotification = QStringLiteral("UserDefaultsDidChangeNotification");

// A persistent map from keys to property-list values, in front of a registration domain.
//
// Reads look at the stored values first and then at the registered defaults; a key found in neither
// reads as nil, NO, 0 or 0.0 by the reader's type. Registered defaults live in memory only; every
// registerDefaults merges its entries into them, so they may grow while the program runs.
//
// Writes change the in-memory values at once and are written to the store's file (a binary property
// list, replaced atomically) when synchronize() is called, when the application enters the
// background or is about to terminate, and when the store is destroyed. The program asks for
// synchronize() wherever a value must be on disk at once.
//
// Only property-list kinds can be stored: a JSON null, an invalid value or an object found inside a
// value being stored or loaded is left out with a warning, and a value that is itself one of those is
// not stored at all.
//
// Every method is safe from any thread. The change notification is posted on the writing thread after
// the store's lock is released.
class UserDefaults : public Object {
public:
    // A store on an explicit file. An empty path makes a store that is not configured: it accepts
    // writes and registrations and keeps none of them, and every read answers nil (a suite without a
    // group identifier).
    explicit UserDefaults(QString filePath);
    ~UserDefaults() override;

    // The application's own store, in Library/Preferences under the standard domain's name.
    static std::shared_ptr<UserDefaults> standard();
    // The store of a named suite, shared by everyone who asks for the same name, in
    // Library/Preferences under that name. A null or empty name gives an unconfigured store, and so
    // does a name that could leave the preferences folder ("/" or "..", a leading ".").
    static std::shared_ptr<UserDefaults> suite(const QString& name);
    // The standard store's file name without extension; takes effect for stores made afterwards.
    static void setStandardDomainName(const QString& name);
    static QString standardDomainName();
    // Writes and forgets the shared stores (standard and suites), so that the next request reads
    // them from disk again, as a new launch would.
    static void resetSharedStoresForTesting();
    // Moves on at every change to any store's values (a write, a removal, a registration, a load)
    // and whenever the shared stores are let go: an answer worked out from settings stands while
    // this is the number it was worked out at.
    static std::uint64_t changeCount();

    bool isConfigured() const { return !filePath_.isEmpty(); }
    const QString& filePath() const { return filePath_; }

    // Readers.
    Value objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const; // a string, or a number's text
    Value arrayForKey(const QString& key) const;
    Value dictionaryForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;
    // A boolean, a number other than 0, or a string read as the platform reads one: leading
    // spaces, a sign and zeros skipped, YES when what follows is Y, y, T, t or a digit 1 to 9.
    bool boolForKey(const QString& key) const;
    // Numbers and booleans (a double is truncated), or a string's leading decimal integer.
    std::int32_t integerForKey(const QString& key) const;
    // Numbers and booleans, or a string's leading decimal number.
    double doubleForKey(const QString& key) const;
    float floatForKey(const QString& key) const { return static_cast<float>(doubleForKey(key)); }

    // Writers. Storing an invalid value removes the key.
    void setObject(const QString& key, const Value& value);
    void setBool(const QString& key, bool value) { setObject(key, Value(value)); }
    void setInteger(const QString& key, std::int64_t value) { setObject(key, Value(value)); }
    void setDouble(const QString& key, double value) { setObject(key, Value(value)); }
    void removeObjectForKey(const QString& key);

    // Merges the dictionary's entries into the registration domain (an entry replaces an earlier
    // registration of its key).
    void registerDefaults(const Value& dictionary);

    Value persistentDomain() const;
    Value registrationDomain() const;
    // Stored values over registered ones, as the readers see them.
    Value dictionaryRepresentation() const;

    // Writes the stored values now when they changed since the last write. False when writing
    // failed (the values stay in memory and are tried again at the next write).
    bool synchronize();
    // Like synchronize(), without waiting for the storage device to flush: the file is replaced in
    // the system's view, which any later start of the program reads, however this one ends. For a
    // value that must be written before something that might stop the program; the next write of a
    // change through synchronize() takes it to the device.
    bool synchronizeWithoutFlush();

private:
    // standard()'s store made or found under the shared stores' lock.
    static std::shared_ptr<UserDefaults> makeStandard();
    void load();
    void changed();
    // Under the lock: what the values say now, for every thread's kept answers to forget.
    void forgetAnswers();
    Value lockedObjectForKey(const QString& key) const;
    bool writeIfDirty(bool onlyIfFolderExists, WriteReach reach = WriteReach::Device);

    const QString filePath_;
    const std::uint64_t id_;
    mutable std::mutex mutex_;
    std::mutex writeMutex_;
    Value::Dictionary persistent_;
    Value::Dictionary registered_;
    // What objectForKey answered since the last change to either domain.
    static constexpr qsizetype kMaximumKeptAnswers = 512;
    mutable QHash<QString, Value> answers_;
    bool dirty_ = false;
    ObservationToken backgroundToken_;
    ObservationToken terminateToken_;
};

} // namespace platform
