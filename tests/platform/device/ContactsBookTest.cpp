/*
 * Runs the folder-backed contacts book on vCard text, first handed over as a string and then as
 * files in a temporary folder. Both tests use the same two-card sample, so the folder test only
 * has to check which files are read and in what order.
 */
#include "platform/device/ContactsBook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The first card has a grouped property (item1.EMAIL), an address folded over two lines and an
// embedded photo. The second is a group with an escaped comma in its name and a photo given only
// as a link.
const char* const kTwoCards = "BEGIN:VCARD\r\n"
                              "VERSION:3.0\r\n"
                              "N:Lee;Ann;;;\r\n"
                              "FN:Ann Lee\r\n"
                              "item1.EMAIL;TYPE=INTERNET:ann@a.example\r\n"
                              "EMAIL;TYPE=WORK:ann@\r\n"
                              " b.example\r\n"
                              "PHOTO;ENCODING=b;TYPE=JPEG:aGVsbG8=\r\n"
                              "END:VCARD\r\n"
                              "BEGIN:VCARD\r\n"
                              "KIND:group\r\n"
                              "N:Team\\, the;;;;\r\n"
                              "EMAIL:team@c.example\r\n"
                              "PHOTO:https://pictures.example/team.jpg\r\n"
                              "END:VCARD\r\n";

} // namespace

TEST(ContactsBook, VCardsReadAsPeopleAndGroups)
{
    const auto contacts
        = platform::FolderContactsBook::contactsFromVCardText(QString::fromLatin1(kTwoCards), "a.vcf");
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_TRUE(contacts[0].isPerson);
    EXPECT_EQ(contacts[0].firstName, QStringLiteral("Ann"));
    EXPECT_EQ(contacts[0].lastName, QStringLiteral("Lee"));
    EXPECT_EQ(contacts[0].emailAddresses, QStringList({ "ann@a.example", "ann@b.example" }))
        << "a folded line";
    EXPECT_EQ(contacts[0].imageData, QByteArray("hello"));
    EXPECT_FALSE(contacts[1].isPerson);
    // A backslash before a comma makes it part of the name; a bare one would not be escaped text.
    EXPECT_EQ(contacts[1].lastName, QStringLiteral("Team, the"));
    EXPECT_TRUE(contacts[1].imageData.isEmpty()) << "a picture by address is not fetched";
    EXPECT_NE(contacts[0].recordID, contacts[1].recordID);
    EXPECT_EQ(platform::FolderContactsBook::contactsFromVCardText(QString::fromLatin1(kTwoCards), "a.vcf")[1]
                  .recordID,
        contacts[1].recordID)
        << "the same from one reading to the next";
}

TEST(ContactsBook, AFolderOfCardsIsTheBook)
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/Contacts");
    // Checked before mkpath below, while the folder does not exist yet.
    EXPECT_TRUE(platform::FolderContactsBook(folder).isAccessible()) << "a missing folder is an empty book";
    EXPECT_TRUE(platform::FolderContactsBook(folder).contacts().empty());
    QDir().mkpath(folder);
    // The file closes when the lambda returns, so its bytes are on disk before the book reads the
    // folder.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Written before a.vcf, so the order expected below cannot come from creation order. Bare line
    // feeds and a card without VERSION or FN are accepted too.
    write("b.vcf", "BEGIN:VCARD\nN:Second;Bo\nEMAIL:bo@b.example\nEND:VCARD\n");
    write("a.vcf", kTwoCards);
    // A complete card under another extension: it would be a fourth contact if names were not
    // filtered.
    write("notes.txt", "BEGIN:VCARD\nN:Not;A;Card\nEND:VCARD\n");
    const auto contacts = platform::FolderContactsBook(folder).contacts();
    ASSERT_EQ(contacts.size(), 3u); // files in name order, cards in file order
    EXPECT_EQ(contacts[0].firstName, QStringLiteral("Ann"));
    EXPECT_EQ(contacts[2].firstName, QStringLiteral("Bo"));
}
