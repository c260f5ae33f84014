#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One record of the device's contacts: a person (or a group), their e-mail addresses in the
// record's order and their picture's encoded bytes.
struct Contact {
    std::int32_t recordID = 0; // the same from one reading to the next
    bool isPerson = true;
    QString firstName;
    QString lastName;
    QStringList emailAddresses;
    QByteArray imageData;
};

// The device's contacts. Any thread.
class ContactsBook {
public:
    virtual ~ContactsBook();

    // Whether the user lets the program read them.
    virtual bool isAccessible() const = 0;
    // Every record, in the book's order; nothing when not accessible.
    virtual std::vector<Contact> contacts() const = 0;

    // The book of the user's Contacts folder until another is installed; null restores it.
    static std::shared_ptr<ContactsBook> shared();
    static void setShared(std::shared_ptr<ContactsBook> book);
};

// The vCard files (".vcf") of a folder as the contacts: files in name order, cards in file order. A
// card of kind "group" is a group; "N" gives the names, each "EMAIL" an address, "PHOTO" the picture
// (inline base64). An unreadable folder is a refused book; a missing one an empty one.
class FolderContactsBook : public ContactsBook {
public:
    explicit FolderContactsBook(QString folder);
    // "Contacts" in the home folder.
    static QString defaultFolder();

    bool isAccessible() const override;
    std::vector<Contact> contacts() const override;

    // The records of one vCard text, with identifiers made from the source and the position.
    static std::vector<Contact> contactsFromVCardText(const QString& text, const QString& source);

private:
    QString folder_;
};

} // namespace platform
