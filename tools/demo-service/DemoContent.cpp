/*
 * Loads the content folder into memory and answers lookups by section, item, picture and author.
 * loadFromFolder() fills a fresh object through readSections(), which parses one file at a time
 * and passes each section to indexSection() to build the hash tables. The caller gets the object
 * as const, and the lookups change nothing, so pointers returned by section() stay good for as
 * long as the content lives. Section names are matched in two spellings, with "/" or "%2F" after
 * the service name.
 */
#include "DemoContent.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

#include <algorithm>

namespace {

DemoPicture pictureFromJSON(const QJsonObject& object)
{
    // The seed is read as a double because toInt() gives 0 for numbers above 2147483647, while a
    // double holds each 32-bit value exactly.
    return DemoPicture { object.value(QLatin1String("photo")).toBool(),
        static_cast<quint32>(object.value(QLatin1String("seed")).toDouble()) };
}

} // namespace

std::shared_ptr<const DemoContent> DemoContent::loadFromFolder(const QString& folder, QString* error)
{
    auto content = std::make_shared<DemoContent>();
    // The service's own sections are read before the outside services', so an item found in both
    // belongs to the own section.
    if (!content->readSections(
            QDir(folder).filePath(QStringLiteral("sections")), false, content->sections_, error))
        return nullptr;
    // The outside services' sections are optional: a content folder without them has none.
    if (!content->readSections(
            QDir(folder).filePath(QStringLiteral("services")), true, content->serviceSections_, error))
        return nullptr;
    // The cover stories come first, the way a reader's contents begin.
    std::stable_partition(content->sections_.begin(), content->sections_.end(),
        [](const DemoSection& s) { return s.identifier.endsWith(QLatin1String("/coverstories")); });
    return content;
}

bool DemoContent::readSections(
    const QString& path, bool ofServices, std::vector<DemoSection>& into, QString* error)
{
    QDir dir(path);
    const QStringList names = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    // A missing folder lists no names either, so it is an error for the own sections and simply
    // empty for the services.
    if (names.isEmpty() && !ofServices) {
        if (error)
            *error = QStringLiteral("no sections in %1").arg(dir.path());
        return false;
    }
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        QJsonParseError parseError;
        // A file that can't be opened, broken JSON and a top-level array all end as an empty
        // object, which the check for "id" below turns into one error.
        const QJsonDocument document = file.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(file.readAll(), &parseError)
            : QJsonDocument();
        const QJsonObject object = document.object();
        if (object.value(QLatin1String("id")).toString().isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 is not a section file").arg(file.fileName());
            return false;
        }
        // The values follow the field order of DemoSection. Absent keys become empty strings,
        // false or an empty array.
        DemoSection section { object.value(QLatin1String("id")).toString(),
            object.value(QLatin1String("title")).toString(),
            object.value(QLatin1String("description")).toString(),
            object.value(QLatin1String("sidebar")).toBool(), object.value(QLatin1String("magazine")).toBool(),
            object.value(QLatin1String("items")).toArray(), object.value(QLatin1String("partner")).toString(),
            ofServices };
        // Indexing must come before the move, which may leave the section's strings and items
        // empty.
        indexSection(section);
        into.push_back(std::move(section));
    }
    return true;
}

void DemoContent::indexSection(const DemoSection& section)
{
    for (const QJsonValue& value : section.items) {
        const QJsonObject item = value.toObject();
        const QString id = item.value(QLatin1String("id")).toString();
        // The first item with an identifier wins. A later duplicate is skipped whole, so its
        // pictures and author aren't indexed either.
        if (id.isEmpty() || items_.contains(id))
            continue;
        items_.insert(id, item);
        itemSections_.insert(id, section.identifier);
        if (item.contains(QLatin1String("image")))
            pictures_.insert(id, pictureFromJSON(item.value(QLatin1String("image")).toObject()));
        const QJsonArray pictures = item.value(QLatin1String("pictures")).toArray();
        // Album pictures count from 0: an item "a7" with two pictures gets "a7-p0" and "a7-p1".
        for (qsizetype i = 0; i < pictures.size(); ++i)
            pictures_.insert(QStringLiteral("%1-p%2").arg(id).arg(i),
                pictureFromJSON(pictures.at(i).toObject().value(QLatin1String("image")).toObject()));
        const QString author = item.value(QLatin1String("author")).toString();
        if (!author.isEmpty() && !authorKeys_.contains(author)) {
            // The number is the count of authors met so far, so the first is "author-0". The
            // portrait is a drawing seeded from the name.
            const QString key = QStringLiteral("author-%1").arg(authorKeys_.size());
            authorKeys_.insert(author, key);
            pictures_.insert(key, DemoPicture { false, static_cast<quint32>(qHash(author, 7)) });
        }
    }
}

namespace {

// Identifiers such as "tessary/topic%2Fnews" arrive with their "%2F" sent as it stands and then
// decoded by the query, so both spellings name the same section.
QString withPlainSlashes(QString identifier)
{
    return identifier.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive);
}

} // namespace

QString DemoContent::readerSpelling(const QString& identifier)
{
    // A signed-in feed ("auth/<service>/...") keeps its service's name whole as well.
    const bool signedIn = identifier.startsWith(QLatin1String("auth/"));
    // Searching from 5 skips the slash of "auth/": "auth/x/a/b" becomes "auth/x/a%2Fb", and
    // "tessary/topic/design" becomes "tessary/topic%2Fdesign".
    const qsizetype slash = identifier.indexOf(QLatin1Char('/'), signedIn ? 5 : 0);
    if (slash < 0)
        return identifier;
    QString rest = identifier.mid(slash + 1);
    rest.replace(QLatin1String("/"), QLatin1String("%2F"));
    return identifier.left(slash + 1) + rest;
}

const DemoSection* DemoContent::section(const QString& identifier) const
{
    // Exact matches in both lists are tried first, so a looser match can't hide a section whose
    // name is spelled just as asked.
    for (const auto* list : { &sections_, &serviceSections_ })
        for (const DemoSection& section : *list)
            if (section.identifier == identifier)
                return &section;
    const QString plain = withPlainSlashes(identifier);
    for (const auto* list : { &sections_, &serviceSections_ })
        for (const DemoSection& section : *list)
            if (withPlainSlashes(section.identifier) == plain)
                return &section;
    return nullptr;
}

std::optional<QJsonObject> DemoContent::item(const QString& identifier) const
{
    const auto it = items_.constFind(identifier);
    if (it == items_.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<DemoPicture> DemoContent::picture(const QString& key) const
{
    const auto it = pictures_.constFind(key);
    if (it == pictures_.constEnd())
        return std::nullopt;
    return *it;
}

QString DemoContent::authorPictureKey(const QString& author) const
{
    // An unknown author gives an empty key.
    return authorKeys_.value(author);
}
