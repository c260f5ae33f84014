/*
 * Builds the first-launch state in which each user test starts, and supplies the sections,
 * accounts and notification records the tests compare. SetUp() drops the old user, clears the
 * stores and then installs the user code, the fake section manager and a tablet, in that order.
 * TearDown() takes the shared replacements out again, since they would otherwise carry over into
 * the next test.
 */
#include "UserTestSupport.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"

#include "platform/base/Logger.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"

#include "platform/base/Paths.h"
#include <QtCore/QFile>

#include <QtCore/QDir>

namespace usertest {

NotificationLog::NotificationLog(const QStringList& names)
{
    // Each callback holds the address of this log, so a log must stay where it was constructed.
    // The tokens are declared after the entries and are thus destroyed before them.
    for (const auto& name : names)
        tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [this](const platform::Notification& note) {
                // The sender is kept as a bare pointer, good for comparing identity but not for
                // keeping the object alive.
                entries.push_back({ note.name(), note.sender().get(), note.userInfo() });
            }));
}

QStringList NotificationLog::names() const
{
    QStringList result;
    for (const auto& entry : entries)
        result.append(entry.name);
    return result;
}

QStringList NotificationLog::sectionIdentifiers(const Entry& entry)
{
    QStringList result;
    for (const auto& value : entry.userInfo.value(QStringLiteral("sections")).elements())
        if (const auto section = value.objectAs<TSSection>())
            result.append(section->identifier());
    return result;
}

void UserTest::SetUp()
{
    VirtualClockTest::SetUp();
    // The old user goes first, before the defaults and folders it writes to are cleared.
    TSUser::forgetCurrentUserForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    QDir(TSDocumentsDirectory()).removeRecursively();
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::resetSharedInstanceForTesting();
    // The manager is reset and created again after its file is gone, so it cannot pick up a
    // service list left by an earlier test.
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
    TSServiceManager::defaultManager();
    TSUser::registerArchiveClasses();
    TSUser::install();
    manager_ = std::make_shared<FakeSectionManager>();
    TSSectionManaging::setShared(manager_);
    setPhone(false);
}

void UserTest::TearDown()
{
    TSUser::forgetCurrentUserForTesting();
    TSUser::setFollowRequestSender({});
    TSSectionManaging::setShared(nullptr);
    TSServiceManager::resetDefaultManagerForTesting();
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    VirtualClockTest::TearDown();
}

std::shared_ptr<TSAccount> UserTest::account(const QString& service, const QString& userID)
{
    // The screen name joins both arguments: "twitter" and "7" give "twitter7".
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", userID },
        { "screenname", service + userID } }.build());
}

std::shared_ptr<TSSection> UserTest::section(const QString& identifier)
{
    return TSSection::sectionWithIdentifier(identifier, identifier.toUpper());
}

TSUser::SectionList UserTest::sections(const QStringList& identifiers)
{
    TSUser::SectionList result;
    for (const auto& identifier : identifiers)
        result.push_back(section(identifier));
    return result;
}

QStringList UserTest::identifiers(const TSUser::SectionList& sections)
{
    QStringList result;
    // A null entry shows up as a visible marker, so a comparison fails readably instead of
    // crashing.
    for (const auto& section : sections)
        result.append(section ? section->identifier() : QStringLiteral("<null>"));
    return result;
}

std::shared_ptr<TSUser> UserTest::relaunch()
{
    TSUser::forgetCurrentUserForTesting();
    return TSUser::currentUser();
}

void UserTest::setPhone(bool phone)
{
    // Installs a whole new device record; users that already exist stay as they are.
    auto info = std::make_shared<platform::DeviceInfo>();
    info->setIdiom(phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
    platform::DeviceInfo::setCurrentForTesting(info);
}

} // namespace usertest
