#pragma once

#include "DemoContent.h"
#include "DemoItemWriter.h"
#include "DemoPeople.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What one feed request asks for, once its query and body have been read and checked.
struct DemoFeedQuery {
    quint32 userId = 0;
    QStringList feeds; // "sections" then "services", in request order
    quint32 limit = 20;
    quint32 topStoryCount = 10;
    quint32 pageOffset = 0; // from "pageKey"; 0 is the first page
    bool loadMore = false;
    bool hideStatusUpdates = false; // "notTypes" holds "status"
    QSet<QString> heldItems; // the cache identifiers (id followed by hash code) of the body
    QString stateRevision; // the user state's revision, for the user line
};

// Writes the feed stream of one request: a user line, then for every feed its section line,
// sidebar, a magazine's cover, top stories, items (sparse where the reader holds them) and end lines, then
// the empty line that ends the stream. Each line ends with a line feed.
class DemoFeedWriter {
public:
    DemoFeedWriter(const DemoContent& content, const DemoItemWriter& items);

    std::vector<std::string> lines(const DemoFeedQuery& query) const;

    // A story newer than every other of the section, at the head of its feed from the next request
    // on (as news comes in while someone reads); its headline, or none for an unknown section. Any
    // thread.
    std::optional<QString> addNewerStory(const QString& section);

    // A magazine a person made on the service: its section dictionary and the ids of the stories
    // flipped into it, the newest first.
    struct PersonMagazine {
        QJsonObject section;
        QStringList itemIds;
    };
    // Where the people's magazines are found by their feed identifier (as the reader spells it);
    // set once, before the service answers. Called on the service's threads.
    using PersonMagazines = std::function<std::optional<PersonMagazine>(const QString& identifier)>;
    void setPersonMagazines(PersonMagazines magazines) { personMagazines_ = std::move(magazines); }

    // Sections in the sidebar's pageboxes: a grid of four and a list of three.
    static constexpr int kSidebarSections = 7;

private:
    void writeFeed(const QString& feed, const DemoFeedQuery& query, std::vector<std::string>& out) const;
    void writeSectionCover(
        const DemoSection& section, const DemoFeedQuery& query, std::vector<std::string>& out) const;
    void writeSidebarSkeleton(const QString& feed, std::vector<std::string>& out) const;
    void writeSidebar(const DemoSection& section, std::vector<std::string>& out) const;
    void writeNotifications(std::vector<std::string>& out) const;
    void writeStorySearch(
        const QString& search, const DemoFeedQuery& query, std::vector<std::string>& out) const;
    void writeProfile(const DemoPerson& person, const QString& feed, const DemoFeedQuery& query,
        std::vector<std::string>& out) const;
    void writePersonMagazine(const PersonMagazine& magazine, const QString& feed, const DemoFeedQuery& query,
        std::vector<std::string>& out) const;

    // The section's stories, those that came in since the start first.
    QJsonArray storiesOf(const DemoSection& section) const;

    const DemoContent& content_;
    PersonMagazines personMagazines_;
    const DemoItemWriter& items_;
    mutable std::mutex newerMutex_;
    QHash<QString, QJsonArray> newer_; // by section identifier, newest first
};
