#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// The form the program runs in; the numbers are the platform's (0 is a phone).
enum class UserInterfaceIdiom : std::int32_t {
    Phone = 0,
    Pad = 1,
};

// What the program may ask about the device it runs on and about its own process.
//
// Fixed facts are read once when the object is made (from the environment, /proc and /etc) and may
// be changed through setters before the object is shared: start-up options choose the form, and
// tests set whatever they need and install the object with setCurrentForTesting. Process and memory
// statistics are read afresh at every call; they are virtual so that a test can pin them.
//
// Environment: $TESSARY_IDIOM ("pad" or "phone"), $TESSARY_SCALE (1 or 2), $TESSARY_SYSTEM_VERSION,
// $TESSARY_MACHINE, and the usual $LANGUAGE, $LC_ALL, $LANG and $TZ.
class DeviceInfo {
public:
    DeviceInfo();
    virtual ~DeviceInfo();
    DeviceInfo(const DeviceInfo&);
    DeviceInfo& operator=(const DeviceInfo&) = delete;

    // The object everyone asks; made from the system on first use. Any thread.
    static std::shared_ptr<DeviceInfo> current();
    // Installs the object current() answers; null goes back to one made from the system.
    static void setCurrentForTesting(std::shared_ptr<DeviceInfo> info);

    // Fixed facts.
    UserInterfaceIdiom idiom() const { return idiom_; }
    void setIdiom(UserInterfaceIdiom idiom) { idiom_ = idiom; }
    bool isPhone() const { return idiom_ == UserInterfaceIdiom::Phone; }
    // The portrait screen in points: 768 × 1024 on a tablet, 320 × 568 on a phone unless set.
    QSizeF screenSize() const;
    void setScreenSize(std::optional<QSizeF> size) { screenSize_ = size; }
    // Pixels per point: 1 or 2.
    float screenScale() const { return screenScale_; }
    void setScreenScale(float scale) { screenScale_ = scale; }
    QString systemName() const { return QStringLiteral("Tessary"); }
    // The operating-system version the program reports: "8.0" unless set, so that every branch
    // taken on modern systems is taken here.
    QString systemVersion() const { return systemVersion_; }
    void setSystemVersion(const QString& version) { systemVersion_ = version; }
    // "TessaryPad" or "TessaryPhone" unless set; also the localized model name.
    QString model() const;
    void setModel(const QString& model) { model_ = model; }
    // The hardware model identifier, "TessaryPad1,1" or "TessaryPhone1,1" unless set.
    QString machineIdentifier() const;
    void setMachineIdentifier(const QString& identifier) { machineIdentifier_ = identifier; }
    // A stable identifier of this machine for this program (upper-case UUID text), derived from the
    // machine id without revealing it; none when the machine has no id.
    std::optional<QString> identifierForVendor() const { return identifierForVendor_; }
    void setIdentifierForVendor(std::optional<QString> identifier)
    {
        identifierForVendor_ = std::move(identifier);
    }
    std::uint64_t physicalMemory() const { return physicalMemory_; }
    void setPhysicalMemory(std::uint64_t bytes) { physicalMemory_ = bytes; }
    std::int32_t processorCount() const { return processorCount_; }
    void setProcessorCount(std::int32_t count) { processorCount_ = count; }
    // The user's languages in order of preference, as language tags ("en", "pt-PT", "zh-Hans").
    QStringList preferredLanguages() const { return preferredLanguages_; }
    void setPreferredLanguages(const QStringList& languages) { preferredLanguages_ = languages; }
    // The current locale's identifier with an underscore ("en_US", "pt_BR").
    QString localeIdentifier() const { return localeIdentifier_; }
    void setLocaleIdentifier(const QString& identifier) { localeIdentifier_ = identifier; }
    // The system's time zone name ("Europe/Berlin", "UTC").
    QString timeZoneName() const { return timeZoneName_; }
    void setTimeZoneName(const QString& name) { timeZoneName_ = name; }

    // Statistics, in bytes unless said otherwise; 0 when they cannot be read.
    virtual std::uint64_t pageSize() const;
    virtual std::uint64_t residentMemory() const; // the process's resident size
    virtual std::uint64_t privateResidentMemory() const; // the part of it no other process shares
    virtual std::uint64_t freeMemory() const; // memory nothing uses, not even caches
    virtual std::uint64_t usedMemory() const; // physical memory minus free memory
    virtual std::int32_t threadCount() const; // the process's threads
    // The process's processor use in percent since the previous call on this object (since the
    // process started, at the first call); above 100 with several busy cores.
    virtual double cpuUsage() const;

    // How the facts above are read from a given environment; exposed for tests.
    static QString localeIdentifierFromEnvironment(const QString& lcAll, const QString& lang);
    static QStringList preferredLanguagesFromEnvironment(
        const QString& language, const QString& localeIdentifier);
    static QString languageTag(const QString& localeName);

private:
    UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Pad;
    std::optional<QSizeF> screenSize_;
    float screenScale_ = 1.0f;
    QString systemVersion_;
    QString model_;
    QString machineIdentifier_;
    std::optional<QString> identifierForVendor_;
    std::uint64_t physicalMemory_ = 0;
    std::int32_t processorCount_ = 1;
    QStringList preferredLanguages_;
    QString localeIdentifier_;
    QString timeZoneName_;

    mutable std::mutex cpuMutex_;
    mutable double lastCpuSeconds_ = -1.0;
    mutable double lastWallSeconds_ = 0.0;
};

} // namespace platform
