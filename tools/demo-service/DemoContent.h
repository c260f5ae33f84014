#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

// One section of the shipped content: its description and its items in feed order, as written in
// the content files (the service turns them into the wire form when it serves them).
struct DemoSection {
    QString identifier;
    QString title;
    QString description;
    bool sidebar = false;
    bool magazine = false;
    QJsonArray items;
    // A publishing partner's own section names the partner's service; it is no new reader's section.
    QString partner = {};
    // The section of an outside service a person signs in to: the reader knows it as that service's,
    // so its feed describes none of it.
    bool ofService = false;
};

// What a picture shows: a photograph (when the machine has any) or a drawing, both chosen by the
// seed. Neither carries text: tiles and covers crop pictures, and the reader sets its own headlines.
struct DemoPicture {
    bool photo = false;
    quint32 seed = 0;
};

// The sections, items and pictures of the content folder, read once and never changed after.
class DemoContent {
public:
    // Reads every *.json of folder/sections and folder/services. Answers null and says why when a
    // file is unreadable.
    static std::shared_ptr<const DemoContent> loadFromFolder(const QString& folder, QString* error);

    // The service's own sections: topics, magazines, the cover stories and the editors' picks.
    const std::vector<DemoSection>& sections() const { return sections_; }
    // One of those, or the section of an outside service a person signs in to (folder/services),
    // which nothing lists: it is asked for by name once the person is signed in to that service.
    const DemoSection* section(const QString& identifier) const;
    // A section identifier as the reader spells it: the slashes after the service's name are "%2F".
    static QString readerSpelling(const QString& identifier);
    // The item with this identifier and the section it was first found in, or none.
    std::optional<QJsonObject> item(const QString& identifier) const;
    QString sectionOfItem(const QString& identifier) const { return itemSections_.value(identifier); }
    // The picture with this key ("<item id>" or "<item id>-p<n>" for an album's pictures, or
    // "author-<n>"), or none.
    std::optional<DemoPicture> picture(const QString& key) const;
    // The key of an author's portrait.
    QString authorPictureKey(const QString& author) const;

private:
    bool readSections(const QString& path, bool ofServices, std::vector<DemoSection>& into, QString* error);
    void indexSection(const DemoSection& section);

    std::vector<DemoSection> sections_;
    std::vector<DemoSection> serviceSections_;
    QHash<QString, QJsonObject> items_;
    QHash<QString, QString> itemSections_;
    QHash<QString, DemoPicture> pictures_;
    QHash<QString, QString> authorKeys_;
};
