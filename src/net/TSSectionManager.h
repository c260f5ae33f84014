#pragma once

#include "model/TSSectionManaging.h"
#include "net/TSConfigUpdater.h"

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {
class Bundle;
class Notification;
} // namespace platform

class TSSection;

// Posted (no sender) when the user picks another content-guide edition; user information "from":
// where the choice was made, when the caller said.
inline const QString kTSContentGuideLanguageAndLocaleDidChangeNotification
    = QStringLiteral("kTSContentGuideLanguageAndLocaleDidChangeNotification");

// The sections the service offers rather than the user owns: the content guide's groups in the
// edition the user chose (Documents/contentGuide.json), the popular searches
// (Documents/popularSearches.json, seeded from the shipped copy), the fixed special sections of the
// service, and the lists that fill a new user's table of contents on the first launch.
//
// Main thread, except the chosen edition, which the common query reads from any thread, and the
// special sections, which are made once whichever thread asks first.
class TSSectionManager : public platform::Object, public TSSectionManaging {
    struct Key {
        explicit Key() = default;
    };

public:
    // The content-guide format this program understands; groups and sections name a range of it.
    static constexpr std::uint32_t kContentGuideFormatVersion = 8;

    explicit TSSectionManager(Key);
    ~TSSectionManager() override;

    QString className() const override { return QStringLiteral("TSSectionManager"); }

    // A manager of its own (observing the file notifications, with the stored edition); tests use
    // these, the program the shared one.
    static std::shared_ptr<TSSectionManager> create();
    // The process-wide manager, made once on first use. Any thread.
    static std::shared_ptr<TSSectionManager> defaultManager();

    // The chosen content-guide edition of the shared manager, as the configuration updater asks for it.
    static TSConfigUpdater::ContentGuideEdition chosenEditionForConfigUpdater();

    static QString allSectionsFilePath();
    static QString popularSearchesFilePath();

    // The content guide. The groups as the file has them (read on first use, and again after each
    // download); the editions it offers.
    platform::Value allCategoryGroupDicts();
    platform::Value contentGuideEditions();
    // The edition in use, kept in the user default "SelectedContentGuideEdition". Any thread.
    platform::Value selectedContentGuideEdition() const;
    QString selectedContentGuideEditionLocale() const;
    QString selectedContentGuideEditionLanguage() const;
    QString selectedContentGuideEditionDisplayName() const;
    // Takes the edition when it differs from the one in use, stores it and, when asked, posts the
    // change with the context. Fetching the edition's file is the configuration updater's business.
    void setSelectedContentGuideEdition(
        const platform::Value& edition, bool shouldPostNotification, const QString& contextString);
    void setSelectedContentGuideEdition(const platform::Value& edition);
    // The groups, and within them the sections, meant for this device's language, locale and format
    // version (kept until the file changes); the same with each group's sections split by subhead.
    platform::Value availableSectionGroups();
    platform::Value availableSectionGroupsWithSubheads();
    // Every section of the available groups, group by group.
    std::vector<std::shared_ptr<TSSection>> allAvailableNonsocialSections();

    // The popular searches: "title" and "categories" (each "title" and "examples").
    platform::Value popularSearches();

    void sectionsJSONDidUpdate(const platform::Notification& notification);
    void popularSearchesJSONDidUpdate(const platform::Notification& notification);

    // The service's fixed sections, each made once and the same object ever after.
    std::shared_ptr<TSSection> socialPlaceholderSection() override;
    std::shared_ptr<TSSection> coverStoriesSection() override;
    std::shared_ptr<TSSection> allNotificationsSection();
    std::shared_ptr<TSSection> likesSection();
    std::shared_ptr<TSSection> flipFeedSection();
    std::shared_ptr<TSSection> commentNotificationsSection();
    // Where the cover-stories tile stands in the table-of-contents lists: row 0 of group 0.
    struct IndexPath {
        std::size_t section = 0;
        std::size_t row = 0;
    };
    static IndexPath coverStoriesIndexPath() { return {}; }

    // The address book's people as sections. With access granted and no forceAsync they are the
    // answer, and the callback is not called. Otherwise the answer is none; when asking is allowed
    // the user is asked, and the callback brings (granted, the sections when granted) on the main
    // thread. Without access and without leave to ask, nothing happens at all.
    using AddressBookCallback
        = std::function<void(bool granted, std::vector<std::shared_ptr<TSSection>> sections)>;
    std::optional<std::vector<std::shared_ptr<TSSection>>> getAddressBookSections(
        AddressBookCallback callback, bool shouldRequestAddressBookAccess, bool forceAsync = false);

    // The first-launch lists, shipped as firstLaunchSections.json (firstLaunchSections-zh.json in
    // the China variant) in the localization folder of the user's language and region, with the
    // English folder's file answering for any list the former lacks.
    platform::Value firstLaunchSectionsDictionaryForBundle(
        const std::shared_ptr<platform::Bundle>& bundle) const;
    platform::Value valueForFirstLaunchSectionsDictionaryKey(
        const QString& key, platform::Value::Type type) const;
    platform::Value defaultFirstLaunchPickerSectionDictionaries() const;
    platform::Value firstLaunchPickerSectionDictionaries() const;
    platform::Value firstLaunchDefaultSectionDictionariesWithCategoryPicker() const;
    platform::Value firstLaunchDefaultSectionDictionariesWithoutCategoryPicker() const;
    // The server's conditional rules ("ConditionalFirstLaunchSections") that apply to this device,
    // as {"index", "section"} objects in rule order.
    platform::Value conditionalFirstLaunchSectionDictionariesToInsertAtIndexes() const;
    // Inserts each applicable rule's section that the list does not hold yet.
    void addConditionalFirstLaunchSectionsToFirstLaunchSections(
        std::vector<std::shared_ptr<TSSection>>& sections) const;
    // What a first-launch screen does when it is done: the default list for whether the category
    // picker was shown, as sections, with the conditional ones inserted.
    std::vector<std::shared_ptr<TSSection>> firstLaunchSections(bool categoryPickerWasShown) const;
    // The same, added to the current user's table of contents.
    void addFirstLaunchSectionsToCurrentUser(bool categoryPickerWasShown) const;

    // The mobile carrier of the device's SIM; a null string without one (always so here until a
    // telephony source is installed). An empty function restores that default.
    static void setCarrierNameSource(std::function<QString()> source);

private:
    void observeFileNotifications();
    void loadContentGuideIfNeeded();
    void dropContentGuide();

    // Main-thread state.
    platform::Value allCategoryGroupDicts_;
    platform::Value contentGuideEditions_;
    platform::Value availableSectionGroups_;
    platform::Value availableSectionGroupsWithSubheads_;
    platform::Value popularSearches_;

    mutable std::mutex editionMutex_;
    platform::Value selectedContentGuideEdition_;

    std::once_flag socialPlaceholderOnce_, coverStoriesOnce_, notificationsOnce_, likesOnce_, flipFeedOnce_,
        commentNotificationsOnce_;
    std::shared_ptr<TSSection> socialPlaceholderSection_, coverStoriesSection_, allNotificationsSection_,
        likesSection_, flipFeedSection_, commentNotificationsSection_;

    std::vector<platform::ObservationToken> observations_;
};
