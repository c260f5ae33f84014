/*
 * Writes a small vCard file, installs a folder-backed contacts book and the device's address book
 * access as the shared instances, and checks which sections the section manager makes of them.
 */
#include "app/TSDeviceAddressBookAccess.h"

#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "platform/device/ContactsBook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

TEST(DeviceAddressBookAccess, ThePeopleOfTheContactsBookAreSectionsToFollow)
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/Contacts");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/people.vcf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Ann has two addresses and so gives two sections, and N:Lee;Ann puts the family name first,
    // which is shown as Ann Lee. The group has an address as well, so it is not left out for want
    // of one.
    file.write("BEGIN:VCARD\nN:Lee;Ann\nEMAIL:ann@a.example\nEMAIL:ann@b.example\nEND:VCARD\n"
               "BEGIN:VCARD\nKIND:group\nN:Team\nEMAIL:team@c.example\nEND:VCARD\n");
    file.close();
    platform::ContactsBook::setShared(std::make_shared<platform::FolderContactsBook>(folder));
    TSAddressBookAccess::setShared(std::make_shared<TSDeviceAddressBookAccess>());

    const auto sections = TSSectionManager::defaultManager()->getAddressBookSections({}, false);
    ASSERT_TRUE(sections.has_value()) << "the user's own contacts need no asking";
    ASSERT_EQ(sections->size(), 2u) << "one per address of the person; the group has none";
    EXPECT_EQ((*sections)[0]->displayName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ((*sections)[1]->summary(), QStringLiteral("ann@b.example"));

    // The shared instances outlive the test and would go on pointing at a folder that is deleted
    // with root.
    TSAddressBookAccess::setShared(nullptr);
    platform::ContactsBook::setShared(nullptr);
}
