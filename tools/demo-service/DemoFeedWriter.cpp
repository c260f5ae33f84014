/*
 * Builds a feed answer as JSON lines: the user's metadata, the lines of each feed asked for, and a
 * closing empty object. writeFeed() chooses by identifier between notifications, a story search, a
 * content section, a person's profile and a person's magazine, and each path finishes its feed
 * with an "EOS" line. Content items pass through items_ to get their wire form and are then
 * stamped with the feed's "sectionID". The shipped content is only read; the one thing that
 * changes here is newer_, the stories added while running, which newerMutex_ guards.
 */
#include "DemoFeedWriter.h"

#include "DemoNotifications.h"
#include "DemoStorySearch.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {

std::string line(const QJsonObject& object)
{
    // Compact JSON escapes line breaks inside strings, so the newline added here is the only one
    // and each object stays on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}

QString cacheIdentifier(const QJsonObject& item)
{
    // Joins id and hash with nothing between, the form in which a request lists the items it
    // holds: id "a7" with hash 12 gives "a712". The hash is read as a double because an unsigned
    // 32-bit value may not fit an int.
    return item.value(QLatin1String("id")).toString()
        + QString::number(static_cast<quint32>(item.value(QLatin1String("hashCode")).toDouble()));
}

} // namespace

DemoFeedWriter::DemoFeedWriter(const DemoContent& content, const DemoItemWriter& items)
    : content_(content)
    , items_(items)
{
}

std::vector<std::string> DemoFeedWriter::lines(const DemoFeedQuery& query) const
{
    std::vector<std::string> out;
    QJsonObject revisions;
    // Without a revision, "stateRevisions" goes out as an empty object.
    if (!query.stateRevision.isEmpty())
        revisions.insert(QStringLiteral("user"), query.stateRevision);
    out.push_back(line(QJsonObject {
        { QStringLiteral("type"), QStringLiteral("userMetadata") },
        { QStringLiteral("user"),
            QJsonObject { { QStringLiteral("userid"), static_cast<qint64>(query.userId) },
                { QStringLiteral("experiments"), QJsonObject() },
                { QStringLiteral("stateRevisions"), revisions } } },
    }));
    for (const QString& feed : query.feeds)
        writeFeed(feed, query, out);
    // Closes the whole answer, after the last feed's own "EOS" line.
    out.push_back("{}\n");
    return out;
}

void DemoFeedWriter::writeFeed(
    const QString& asked, const DemoFeedQuery& query, std::vector<std::string>& out) const
{
    QElapsedTimer timer;
    timer.start();
    // Notifications and searches are recognised by identifier alone, before the content is
    // consulted, so a content section under such a name would not be reached.
    if (DemoNotifications::isNotificationsFeed(asked))
        return writeNotifications(out);
    // The test is for null, not empty: an empty but non-null query still counts as a search.
    if (const QString search = DemoStorySearch::queryOfFeed(asked); !search.isNull())
        return writeStorySearch(search, query, out);
    const DemoSection* section = content_.section(asked);
    // Lines name the section as the reader knows it, however the request spelled it. The reader sends
    // an identifier's "%2F" as it stands, so the query decodes it to "/": an unknown section gets it
    // back after its service name ("tessary/topic/design" is the reader's "tessary/topic%2Fdesign").
    const QString feed = section ? section->identifier : DemoContent::readerSpelling(asked);
    QJsonObject end { { QStringLiteral("sectionID"), feed },
        { QStringLiteral("type"), QStringLiteral("metadata") }, { QStringLiteral("EOS"), true } };
    // With no content section of that name, a profile is tried and then a person's magazine. What
    // remains is answered as an empty, finished feed rather than as an error.
    if (!section) {
        if (const DemoPerson* person = DemoPeople::ofProfileFeed(asked))
            return writeProfile(*person, feed, query, out);
        // The lookup function may be unset, so it is tested before the call. It gets the reader's
        // spelling, while the profile check above gets the identifier as asked.
        if (personMagazines_)
            if (const auto magazine = personMagazines_(feed))
                return writePersonMagazine(*magazine, feed, query, out);
        end.insert(QStringLiteral("neverLoadMore"), true);
        end.insert(QStringLiteral("noItemsText"), QStringLiteral("There is nothing in this section yet."));
        out.push_back(line(end));
        return;
    }
    // Both parts matter: the feed endpoint sets loadMore whenever a page key is present, so a page
    // key of 0 still counts as a later page and doesn't repeat the header, cover and top stories.
    const bool firstPage = !query.loadMore && query.pageOffset == 0;
    const bool sidebar = firstPage && section->sidebar;
    if (firstPage && !section->ofService) {
        QJsonObject dictionary = items_.section(*section);
        dictionary.insert(QStringLiteral("shouldWaitForSidebar"), sidebar);
        out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
            { QStringLiteral("type"), QStringLiteral("metadata") },
            { QStringLiteral("section"), dictionary } }));
    }
    // Announces the sidebar's groups without their contents ahead of the stories; writeSidebar()
    // sends the contents after the feed's end line.
    if (sidebar)
        writeSidebarSkeleton(feed, out);

    if (firstPage && section->magazine)
        writeSectionCover(*section, query, out);

    // Judges the stored item, whose "kind" is the content files' word, before any work goes into
    // its wire form.
    auto wanted = [&](const QJsonObject& item) {
        return !(query.hideStatusUpdates
            && item.value(QLatin1String("kind")).toString() == QLatin1String("status"));
    };
    // Top stories are an extra run ahead of the page. They carry no page key, don't count towards
    // the limit, and appear again at their own place in the list below.
    if (firstPage) {
        quint32 tops = 0;
        for (const QJsonValue& value : section->items) {
            const QJsonObject item = value.toObject();
            if (tops >= query.topStoryCount)
                break;
            if (!item.value(QLatin1String("topStory")).toBool() || !wanted(item))
                continue;
            QJsonObject wire = items_.item(item, query.userId);
            wire.insert(QStringLiteral("sectionID"), feed);
            wire.insert(QStringLiteral("topStory"), true);
            out.push_back(line(wire));
            ++tops;
        }
    }
    const QJsonArray stories = storiesOf(*section);
    quint32 sent = 0;
    // The index counts positions in the full list, hidden stories included. With limit 2 and a
    // hidden status at position 1, positions 0 and 2 are sent with keys "1" and "3", and the next
    // page starts at 3. An offset past the end sends no story and goes straight to the end line.
    qsizetype index = query.pageOffset;
    for (; index < stories.size() && sent < query.limit; ++index) {
        const QJsonObject item = stories.at(index).toObject();
        if (!wanted(item))
            continue;
        QJsonObject wire = items_.item(item, query.userId);
        // The full wire form is needed first, as its hash decides whether the reader's copy is
        // current. A held story shrinks to type, id and hash but still takes a place in the page
        // and gets a page key.
        if (query.heldItems.contains(cacheIdentifier(wire)))
            wire = QJsonObject { { QStringLiteral("type"), wire.value(QLatin1String("type")) },
                { QStringLiteral("id"), wire.value(QLatin1String("id")) },
                { QStringLiteral("hashCode"), wire.value(QLatin1String("hashCode")) } };
        // Set after the shortening above, which replaces the whole object and would drop it.
        wire.insert(QStringLiteral("sectionID"), feed);
        // The culture section's stories come from the metered partner of the shipped service list, so
        // a person meets its meter: the interstitial before each free article, then the roadblock. A
        // partner's article is read on the partner's own page: the feed gives its excerpt and
        // picture, not its text, and a reader not signed in to the partner is asked to sign in.
        if (section->identifier == QLatin1String("tessary/topic%2Fculture")
            && wire.value(QLatin1String("type")).toString() == QLatin1String("post")) {
            // A held story keeps its type, so it passes this test too and gets the service name
            // along with its three fields.
            wire.insert(QStringLiteral("contentService"), QStringLiteral("nytimes"));
            wire.remove(QStringLiteral("rssText"));
        }
        // The page key says where the next page starts.
        wire.insert(QStringLiteral("nextPageKey"), QString::number(index + 1));
        out.push_back(line(wire));
        ++sent;
    }
    // True once the index has run off the list, also when the limit is met exactly on the last
    // story. If only hidden stories remain it is false, and the next page comes back empty with
    // true.
    end.insert(QStringLiteral("neverLoadMore"), index >= stories.size());
    // Milliseconds spent building this feed so far.
    end.insert(QStringLiteral("time"), static_cast<qint64>(timer.elapsed()));
    if (sent == 0)
        end.insert(QStringLiteral("noItemsText"), QStringLiteral("There is nothing more in this section."));
    out.push_back(line(end));
    if (sidebar)
        writeSidebar(*section, out);
}

QJsonArray DemoFeedWriter::storiesOf(const DemoSection& section) const
{
    // Feeds may be read while a story is being added, so the lock covers the copy. The caller then
    // pages through its own array without holding it.
    std::lock_guard lock(newerMutex_);
    // Added stories go ahead of the shipped ones, newest first, because addNewerStory() prepends.
    QJsonArray stories = newer_.value(section.identifier);
    for (const QJsonValue& story : section.items)
        stories.append(story);
    return stories;
}

std::optional<QString> DemoFeedWriter::addNewerStory(const QString& identifier)
{
    // The content doesn't change after loading, so this check needs no lock. An unknown or empty
    // section gives none, as there is no story to model the new one on.
    const DemoSection* section = content_.section(identifier);
    if (!section || section->items.isEmpty())
        return std::nullopt;
    std::lock_guard lock(newerMutex_);
    // Keyed by the section's own identifier, not the caller's spelling, so that storiesOf() finds
    // the story either way. The first use creates an empty list.
    QJsonArray& newer = newer_[section->identifier];
    // Its words and picture are those of the section's latest shipped story, its date a minute after
    // the newest story the feed holds.
    const QJsonObject latest = section->items.first().toObject();
    // Dates build on the last addition: with a shipped story dated 1000, the first addition is
    // dated 1060 and the second 1120.
    const QJsonObject head = newer.isEmpty() ? latest : newer.first().toObject();
    // Counted under the lock, so two simultaneous calls for a section get different numbers and
    // thus different ids, such as "a7-newer-1" and "a7-newer-2".
    const int number = int(newer.size()) + 1;
    const QString title
        = QStringLiteral("Just in: %1 (%2)").arg(latest.value(QLatin1String("title")).toString()).arg(number);
    // The content's tables know nothing of this new id, so "pictureOf" names the shipped story
    // whose picture it shares. The story lives in memory only and is gone when the writer is.
    QJsonObject story {
        { QStringLiteral("id"),
            QStringLiteral("%1-newer-%2").arg(latest.value(QLatin1String("id")).toString()).arg(number) },
        { QStringLiteral("kind"), latest.value(QLatin1String("kind")) },
        { QStringLiteral("author"), latest.value(QLatin1String("author")) },
        { QStringLiteral("dateCreated"), head.value(QLatin1String("dateCreated")).toDouble() + 60 },
        { QStringLiteral("likeCount"), 0 },
        { QStringLiteral("title"), title },
        { QStringLiteral("excerpt"), latest.value(QLatin1String("excerpt")) },
        { QStringLiteral("paragraphs"), latest.value(QLatin1String("paragraphs")) },
        { QStringLiteral("pictureOf"), latest.value(QLatin1String("id")) },
    };
    newer.prepend(story);
    return title;
}

namespace {

// The sidebar's groups: each becomes a pagebox among the section's pages, at its page index.
struct SidebarGroup {
    // Sent both when the groups are announced and when they are filled; the two must agree for the
    // contents to find their group.
    const char* identifier;
    const char* title;
    const char* pageboxType;
    int pageIndex;
    // The most sections the group takes; it gets fewer when they run out.
    int sections;
};
constexpr SidebarGroup kSidebarGroups[] = {
    { "related", "More to explore", "pageboxGrid", 2, 4 },
    { "elsewhere", "Elsewhere in the magazine", "pageboxList", 5, 3 },
};

} // namespace

void DemoFeedWriter::writeSectionCover(
    const DemoSection& section, const DemoFeedQuery& query, std::vector<std::string>& out) const
{
    // A magazine opens on its cover: its first post, with the next pictures featured beside it.
    QJsonObject mainItem;
    QJsonArray featured;
    for (const QJsonValue& value : section.items) {
        const QJsonObject item = value.toObject();
        const QString kind = item.value(QLatin1String("kind")).toString();
        // The first post becomes the main item; up to three other posts or images, even ones
        // before it, are featured. For image A, post B, status C, post D, image E and post F, B is
        // the main item, A, D and E are featured, and F is left out.
        if (mainItem.isEmpty() && kind == QLatin1String("post"))
            mainItem = items_.item(item, query.userId);
        else if (featured.size() < 3 && (kind == QLatin1String("image") || kind == QLatin1String("post")))
            featured.append(items_.item(item, query.userId));
    }
    // A section without a post gets no cover, even if images were collected.
    if (mainItem.isEmpty())
        return;
    QJsonObject cover { { QStringLiteral("type"), QStringLiteral("sectionCover") },
        { QStringLiteral("id"), section.identifier + QStringLiteral("#cover") },
        { QStringLiteral("section"), items_.section(section) }, { QStringLiteral("mainItem"), mainItem },
        { QStringLiteral("featuredItems"), featured } };
    // The hash is taken before "hashCode" and "sectionID" go in, so neither is part of what is
    // hashed.
    cover.insert(QStringLiteral("hashCode"), static_cast<qint64>(DemoItemWriter::hashCode(cover)));
    cover.insert(QStringLiteral("sectionID"), section.identifier);
    out.push_back(line(cover));
}

void DemoFeedWriter::writeSidebarSkeleton(const QString& feed, std::vector<std::string>& out) const
{
    // Both this and writeSidebar() walk kSidebarGroups, so a group added to the table is announced
    // and filled without further changes.
    QJsonArray groups;
    for (const SidebarGroup& group : kSidebarGroups)
        groups.append(QJsonObject { { QStringLiteral("groupid"), QLatin1String(group.identifier) },
            { QStringLiteral("title"), QLatin1String(group.title) }, { QStringLiteral("showInline"), true },
            { QStringLiteral("renderHints"),
                QJsonArray { QJsonObject { { QStringLiteral("type"), QLatin1String(group.pageboxType) },
                    { QStringLiteral("pageIndex"), group.pageIndex } } } } });
    out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
        { QStringLiteral("type"), QStringLiteral("sidebar") },
        { QStringLiteral("sidebarType"), QStringLiteral("sidebar") },
        { QStringLiteral("shouldWaitForSidebar"), true }, { QStringLiteral("groups"), groups } }));
}

void DemoFeedWriter::writeSidebar(const DemoSection& section, std::vector<std::string>& out) const
{
    // Only the service's own sections are offered, in content order and without the one being
    // read. The outside services' sections aren't in this list.
    std::vector<const DemoSection*> others;
    for (const DemoSection& other : content_.sections())
        if (other.identifier != section.identifier)
            others.push_back(&other);
    // Shared by the groups, so no section appears in two of them. With five others, "related"
    // takes four and "elsewhere" the fifth.
    std::size_t next = 0;
    for (const SidebarGroup& group : kSidebarGroups) {
        QJsonArray sections;
        for (int i = 0; i < group.sections && next < others.size(); ++i)
            sections.append(items_.section(*others[next++]));
        // Sent even when no sections are left, so that each announced group gets an answer.
        out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), section.identifier },
            { QStringLiteral("type"), QStringLiteral("sidebar") },
            { QStringLiteral("sidebarType"), QStringLiteral("group") },
            { QStringLiteral("groupId"), QLatin1String(group.identifier) },
            { QStringLiteral("items"), sections }, { QStringLiteral("strategy"), QStringLiteral("demo") } }));
    }
    // Ends the sidebar only; the feed's own "EOS" line has already gone out.
    out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), section.identifier },
        { QStringLiteral("type"), QStringLiteral("sidebar") },
        { QStringLiteral("sidebarType"), QStringLiteral("EOS") } }));
}

void DemoFeedWriter::writeNotifications(std::vector<std::string>& out) const
{
    // Answered under the identifier the reader asked for, so that its list takes the entries.
    const QString feed = DemoNotifications::feedIdentifier();
    // Each entry is taken by value, so the section name can be added to it.
    for (QJsonObject entry : DemoNotifications::entries(content_)) {
        entry.insert(QStringLiteral("sectionID"), feed);
        out.push_back(line(entry));
    }
    // The list is complete in one answer, so the reader is told not to ask for more.
    out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
        { QStringLiteral("type"), QStringLiteral("metadata") }, { QStringLiteral("EOS"), true },
        { QStringLiteral("neverLoadMore"), true } }));
}

// "Stories about …": the matching stories in one page, under the identifier as the reader spells it.
void DemoFeedWriter::writeStorySearch(
    const QString& search, const DemoFeedQuery& query, std::vector<std::string>& out) const
{
    constexpr qsizetype kMatches = 30;
    const QString feed = DemoStorySearch::feedIdentifier(search);
    const bool firstPage = !query.loadMore && query.pageOffset == 0;
    // The first page holds all the matches, so a request for more gets just the end line. The
    // query's limit and its status filter play no part here.
    if (firstPage) {
        out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
            { QStringLiteral("type"), QStringLiteral("metadata") },
            { QStringLiteral("section"), DemoStorySearch::section(search) } }));
        for (const QJsonObject& item : DemoStorySearch::matches(content_, search, kMatches)) {
            QJsonObject wire = items_.item(item, query.userId);
            wire.insert(QStringLiteral("sectionID"), feed);
            out.push_back(line(wire));
        }
    }
    QJsonObject end { { QStringLiteral("sectionID"), feed },
        { QStringLiteral("type"), QStringLiteral("metadata") }, { QStringLiteral("EOS"), true },
        { QStringLiteral("neverLoadMore"), true } };
    end.insert(QStringLiteral("noItemsText"), QStringLiteral("No story mentions “%1”.").arg(search));
    out.push_back(line(end));
}

// A reader's profile: their section, then the stories they flipped, in one page.
void DemoFeedWriter::writeProfile(const DemoPerson& person, const QString& feed, const DemoFeedQuery& query,
    std::vector<std::string>& out) const
{
    constexpr qsizetype kFlips = 6;
    const bool firstPage = !query.loadMore && query.pageOffset == 0;
    if (firstPage)
        out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
            { QStringLiteral("type"), QStringLiteral("metadata") },
            { QStringLiteral("section"), DemoPeople::profileSection(person, false) } }));
    // A person whose source section isn't in the content still gets a profile, only without
    // stories.
    const DemoSection* source = content_.section(person.flipsFrom);
    if (firstPage && source) {
        // A window of six into the source section: firstFlip 4 gives positions 4 to 9, or fewer
        // when the section ends sooner.
        for (qsizetype i = person.firstFlip; i < source->items.size() && i < person.firstFlip + kFlips; ++i) {
            QJsonObject wire = items_.item(source->items.at(i).toObject(), query.userId);
            wire.insert(QStringLiteral("sectionID"), feed);
            out.push_back(line(wire));
        }
    }
    out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
        { QStringLiteral("type"), QStringLiteral("metadata") }, { QStringLiteral("EOS"), true },
        { QStringLiteral("neverLoadMore"), true } }));
}

void DemoFeedWriter::writePersonMagazine(const PersonMagazine& magazine, const QString& feed,
    const DemoFeedQuery& query, std::vector<std::string>& out) const
{
    const bool firstPage = !query.loadMore && query.pageOffset == 0;
    if (firstPage) {
        out.push_back(line(QJsonObject { { QStringLiteral("sectionID"), feed },
            { QStringLiteral("type"), QStringLiteral("metadata") },
            { QStringLiteral("section"), magazine.section } }));
        // The magazine opens on its cover: the newest flip, the next ones featured beside it, and
        // the magazine's own record, which names its owner and contributors.
        QJsonObject mainItem;
        QJsonArray featured;
        std::vector<QJsonObject> flips;
        for (const QString& id : magazine.itemIds) {
            // Identifiers the content doesn't know are passed over, so the feed may hold fewer
            // stories than the magazine lists.
            const auto item = content_.item(id);
            if (!item)
                continue;
            QJsonObject wire = items_.item(*item, query.userId);
            wire.insert(QStringLiteral("sectionID"), feed);
            // The cover takes copies: of five flips, the first is the main item, the next three
            // are featured, and all five still follow as stories of their own.
            if (mainItem.isEmpty())
                mainItem = wire;
            else if (featured.size() < 3)
                featured.append(wire);
            // Kept back until the cover is written, which must come first but can't be built
            // before the flips are known.
            flips.push_back(std::move(wire));
        }
        // No cover is sent when none of the identifiers was found.
        if (!mainItem.isEmpty()) {
            QJsonObject cover { { QStringLiteral("type"), QStringLiteral("sectionCover") },
                { QStringLiteral("id"), feed + QStringLiteral("#cover") },
                { QStringLiteral("section"), magazine.section }, { QStringLiteral("mainItem"), mainItem },
                { QStringLiteral("featuredItems"), featured } };
            // The cover is its owner's: their name on its byline, their row first among its makers.
            const QJsonObject owner = magazine.section.value(QLatin1String("author")).toObject();
            const QString userId = owner.value(QLatin1String("userid")).toString();
            // A key the owner lacks yields an undefined value, which QJsonObject does not store,
            // so the cover simply goes without it.
            for (const char* key : { "authorDisplayName", "authorUsername", "userid" })
                cover.insert(QLatin1String(key), owner.value(QLatin1String(key)));
            // The link names the owner's profile feed in the reader's spelling: user "42" becomes
            // "tessary/user%2F42".
            cover.insert(QStringLiteral("sectionLinks"),
                QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("author") },
                    { QStringLiteral("remoteid"), QStringLiteral("tessary/user%2F") + userId },
                    { QStringLiteral("title"), owner.value(QLatin1String("authorDisplayName")) },
                    { QStringLiteral("service"), QStringLiteral("tessary") },
                    { QStringLiteral("feedType"), QStringLiteral("profile") },
                    { QStringLiteral("author"), owner } } });
            // Hashed after the byline and links are in place, so they count towards it, and before
            // "sectionID" is added.
            cover.insert(QStringLiteral("hashCode"), static_cast<qint64>(DemoItemWriter::hashCode(cover)));
            cover.insert(QStringLiteral("sectionID"), feed);
            out.push_back(line(cover));
        }
        for (const QJsonObject& wire : flips)
            out.push_back(line(wire));
    }
    QJsonObject end { { QStringLiteral("sectionID"), feed },
        { QStringLiteral("type"), QStringLiteral("metadata") }, { QStringLiteral("EOS"), true },
        { QStringLiteral("neverLoadMore"), true } };
    // Tests the magazine's list rather than what this page sent, so a later page of a filled
    // magazine doesn't claim it is empty.
    if (magazine.itemIds.isEmpty())
        end.insert(QStringLiteral("noItemsText"),
            QStringLiteral("Nothing has been flipped into this magazine yet."));
    out.push_back(line(end));
}
