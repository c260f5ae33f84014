/*
 * Turns a folder of vCard files into contact records, and keeps the one shared book that callers
 * use. Reading a folder goes file by file: the text is unfolded into logical lines, then a single
 * pass opens a card at BEGIN, fills it and stores it at END. Nothing is cached, so each call to
 * contacts() reads the files again. Record identifiers are computed from the file name and the
 * card's position in it, not stored anywhere.
 */
#include "platform/device/ContactsBook.h"

#include "platform/base/InstalledSlot.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <optional>

namespace platform {

namespace {

using ContactsBookSlot = std::shared_ptr<ContactsBook>;

// Lines of a card with folded lines joined: a line that begins with a blank or a tab goes on the
// one before it.
QStringList unfoldedLines(const QString& text)
{
    // "\r\n" comes first in the pattern so that it counts as one break. Split as two, it would
    // leave an empty line in between, and a folded line would be joined to that instead of to its
    // property. Only the first blank is dropped: "NOTE:ab", then " cd", gives "NOTE:abcd".
    QStringList lines;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if ((line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) && !lines.isEmpty())
            lines.last() += line.mid(1);
        else
            lines << line;
    }
    return lines;
}

// vCard text escapes: "\n", "\,", "\;" and "\\".
QString unescapedValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // The character after a backslash is consumed with it, so an escaped backslash cannot
        // start another escape. A backslash that ends the value has nothing to escape and is kept.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(u'\n') : next;
        } else {
            out += c;
        }
    }
    return out;
}

// A record's identifier from where it stands: the same file and position give the same one.
std::int32_t recordIDFor(const QString& source, int index)
{
    // No seed is passed to qHash, so the result does not vary with a per-process seed. The mask
    // keeps the low 31 bits, so the identifier is never negative. Renaming the file or putting a
    // card ahead of this one changes its identifier.
    const std::size_t hash = qHash(source + QLatin1Char('#') + QString::number(index));
    return static_cast<std::int32_t>(hash & 0x7fffffff);
}

} // namespace

ContactsBook::~ContactsBook() = default;

std::shared_ptr<ContactsBook> ContactsBook::shared()
{
    return installedSlot<ContactsBookSlot>().getOrInstall(
        [] { return std::make_shared<FolderContactsBook>(FolderContactsBook::defaultFolder()); });
}

void ContactsBook::setShared(std::shared_ptr<ContactsBook> book)
{
    installedSlot<ContactsBookSlot>().set(std::move(book));
}

FolderContactsBook::FolderContactsBook(QString folder)
    : folder_(std::move(folder))
{
}

QString FolderContactsBook::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/Contacts");
}

bool FolderContactsBook::isAccessible() const
{
    const QFileInfo info(folder_);
    // A missing folder passes here and simply lists no files. Opening files in a folder takes the
    // execute permission as well as the read one.
    return !info.exists() || (info.isDir() && info.isReadable() && info.isExecutable());
}

std::vector<Contact> FolderContactsBook::contacts() const
{
    std::vector<Contact> all;
    if (!isAccessible())
        return all;
    const QDir dir(folder_);
    const QStringList files = dir.entryList(
        { QStringLiteral("*.vcf"), QStringLiteral("*.VCF") }, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        // One file that will not open is skipped, and the others are still read.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The source is the bare file name, so moving the whole folder keeps the identifiers.
        for (auto& contact : contactsFromVCardText(QString::fromUtf8(file.readAll()), name))
            all.push_back(std::move(contact));
    }
    return all;
}

std::vector<Contact> FolderContactsBook::contactsFromVCardText(const QString& text, const QString& source)
{
    std::vector<Contact> contacts;
    std::optional<Contact> card;
    for (const QString& line : unfoldedLines(text)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Skips lines with no colon and lines with nothing before it.
        if (colon <= 0)
            continue;
        // For "item1.EMAIL;TYPE=work:a@b" the head is "item1.EMAIL" and "TYPE=work", and the
        // property becomes "EMAIL". Only the first colon divides the line, so a value such as
        // "data:..." stays whole.
        const QStringList head = line.left(colon).split(QLatin1Char(';'));
        // A property may carry a group prefix ("item1.EMAIL").
        const QString property = head.first().section(QLatin1Char('.'), -1).toUpper();
        const QString value = line.mid(colon + 1);
        if (property == QLatin1String("BEGIN")
            && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            card = Contact();
            // The position is the number of cards already finished, so the first card gets 0. A
            // BEGIN inside an open card discards that card, and the new one takes the same
            // position.
            card->recordID = recordIDFor(source, int(contacts.size()));
        } else if (!card) {
            continue;
        } else if (property == QLatin1String("END")) {
            // A card is kept only here, so one cut off before its END is left out.
            contacts.push_back(std::move(*card));
            card.reset();
        } else if (property == QLatin1String("KIND")
            || property == QLatin1String("X-ADDRESSBOOKSERVER-KIND")) {
            card->isPerson = value.trimmed().compare(QLatin1String("group"), Qt::CaseInsensitive) != 0;
        } else if (property == QLatin1String("N")) {
            // "Doe;Jane;;;" gives the last name "Doe" and the first name "Jane"; a missing part
            // reads as empty.
            const QStringList parts = value.split(QLatin1Char(';'));
            card->lastName = unescapedValue(parts.value(0)).trimmed();
            card->firstName = unescapedValue(parts.value(1)).trimmed();
        } else if (property == QLatin1String("EMAIL")) {
            card->emailAddresses << unescapedValue(value).trimmed();
        } else if (property == QLatin1String("PHOTO")) {
            // Inline pictures only: "data:…;base64,…" or base64 with an encoding parameter. A picture
            // named by address is not fetched.
            QString data = value.trimmed();
            const bool dataURL = data.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
            const bool base64Parameter
                = head.join(QLatin1Char(';')).contains(QLatin1String("ENCODING=B"), Qt::CaseInsensitive)
                || head.join(QLatin1Char(';'))
                       .contains(QLatin1String("ENCODING=BASE64"), Qt::CaseInsensitive);
            // Leaves what follows the first comma: "data:image/png;base64,AAAA" becomes "AAAA".
            if (dataURL)
                data = data.mid(data.indexOf(QLatin1Char(',')) + 1);
            if (dataURL || base64Parameter)
                card->imageData = QByteArray::fromBase64(data.toLatin1());
        }
    }
    return contacts;
}

} // namespace platform
