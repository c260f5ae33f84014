/*
 * Keeps people's magazines in memory and answers the routes that create, edit, order, fill and
 * share them. One store, shared by all handlers, holds each owner's list, and a single mutex
 * guards it. The route helper reads the user from the path, takes the lock, runs the handler and
 * turns any problem noted on the request into a bad answer, so handlers just return when the
 * request is bad. The feed writer reaches the same store through a callback, which takes the lock
 * itself.
 */
#include "DemoMagazineEndpoints.h"

#include "DemoContext.h"
#include "DemoRequest.h"
#include "DemoUserStore.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The oid is what the feed callback passes on as the story's id and what moves look for; the url
// serves as the fallback when an item is removed without an oid.
struct DemoMagazineItem {
    QString oid;
    QString url;
    QString text;
};

// Owner and number together name a magazine, in two spellings: owner 42 with number 3 has the
// target "42-3" and the identifier "tessary/magazine%2F42-3". Neither may change after creation,
// as requests refer to the magazine by them.
struct DemoMagazine {
    quint32 owner = 0;
    quint32 number = 0;
    QString title;
    QString description;
    // "private" is the one value the code tests for: it turns off "canShare" and the invitation to
    // promote. Other values are stored and returned as they came.
    QString visibility = QStringLiteral("public");
    QString category;
    QString coverItem;
    // A new flip goes in at the front; after that only a move changes the order.
    std::vector<DemoMagazineItem> items;
    // Holds a person once at most, which both ways of adding see to. The owner is not put in by
    // creation.
    std::vector<quint32> contributors;

    QString target() const { return QStringLiteral("%1-%2").arg(owner).arg(number); }
    QString identifier() const { return QStringLiteral("tessary/magazine%2F") + target(); }
};

// Every person's magazines, in their order; the handlers run on the server's threads.
class DemoMagazineStore {
public:
    std::mutex mutex;
    std::map<quint32, std::vector<DemoMagazine>> byOwner;
    // Shared by all owners and only counted up, so a number is not given again after its magazine
    // is destroyed, and the short address can be made from the number alone.
    quint32 next = 1;
    quint32 nextImage = 1;
    // Who the owners and contributors are: the service's own readers.
    DemoUserStore* users = nullptr;

    // Looks through all owners, so a caller that needs the owner to match has to check it. The
    // pointer leads into a vector: it holds only under the lock and until that list gains, loses
    // or moves an entry.
    DemoMagazine* find(const QString& target)
    {
        for (auto& [owner, list] : byOwner)
            for (auto& magazine : list)
                if (magazine.target() == target)
                    return &magazine;
        return nullptr;
    }
};

// A reader as a magazine names them: their name, user name and id.
QJsonObject demoMagazinePerson(const DemoMagazineStore& store, quint32 person)
{
    // A person without an account still gets a name, such as "Reader 42", and an empty user name,
    // so a record can be written for any id.
    const auto account = store.users ? store.users->account(person) : std::nullopt;
    const QString name = account ? account->fullName : QStringLiteral("Reader %1").arg(person);
    const QString userName = account ? account->userName : QString();
    return QJsonObject { { "userid", QString::number(person) }, { "authorDisplayName", name },
        { "authorUsername", userName } };
}

// The dictionary is made afresh from the magazine and the user store, so a changed name shows in
// the next answer.
QJsonObject demoMagazineRecord(const DemoMagazineStore& store, const DemoMagazine& magazine)
{
    QJsonArray contributors;
    for (const quint32 person : magazine.contributors) {
        const QJsonObject author = demoMagazinePerson(store, person);
        // A single arg() fills the lowest-numbered marker, here "%1", and leaves the "%2" of the
        // escaped slash alone. A second arg() on this text would overwrite it.
        contributors.append(
            QJsonObject { { "type", "user" }, { "remoteid", QStringLiteral("tessary/user%2F%1").arg(person) },
                { "title", author.value(QLatin1String("authorDisplayName")) }, { "feedType", "profile" },
                { "service", "tessary" }, { "author", author } });
    }
    QJsonObject owner = demoMagazinePerson(store, magazine.owner);
    // The owner carries the name under two keys; contributors have it inside "author" and as the
    // title of their link.
    owner.insert(QStringLiteral("displayName"), owner.value(QLatin1String("authorDisplayName")));
    return QJsonObject {
        { "remoteid", magazine.identifier() },
        { "magazineTarget", magazine.target() },
        { "feedType", "magazine" },
        { "title", magazine.title },
        { "description", magazine.description },
        { "magazineVisibility", magazine.visibility },
        { "magazineCategory", magazine.category },
        { "magazineCanChangeVisibility", true },
        { "canShare", magazine.visibility != QLatin1String("private") },
        { "shortURL", QStringLiteral("https://tsry.co/m%1").arg(magazine.number) },
        { "magazineContributors", contributors },
        { "magazineContributorCount", int(magazine.contributors.size()) },
        { "author", owner },
    };
}

std::string demoMagazineJSON(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

void demoMagazineAnswer(httplib::Response& response, QJsonObject object = {})
{
    // Set last, so "success" is true whatever the handler put in the object.
    object.insert(QStringLiteral("success"), true);
    DemoRequest::answerJSON(response, demoMagazineJSON(object));
}

// For requests that are well formed but cannot be met. They go out through the same JSON answer as
// a success and differ by "success" and the code: 1104 for a magazine, 1105 for an item. Malformed
// requests go to answerBad instead.
void demoMagazineRefuse(httplib::Response& response, int code, const QString& message)
{
    DemoRequest::answerJSON(response,
        demoMagazineJSON({ { "success", false }, { "errorcode", code }, { "errormessage", message } }));
}

using DemoMagazineHandler
    = std::function<void(const httplib::Request&, DemoRequest&, quint32 user, httplib::Response&)>;

// One route of the user's path, GET and POST alike; the store's lock is held while it answers.
void demoMagazineRoute(httplib::Server& server, const std::shared_ptr<DemoMagazineStore>& store,
    const std::string& path, DemoMagazineHandler handler)
{
    const auto h = [store, handler](const httplib::Request& request, httplib::Response& response) {
        DemoRequest in(request);
        // The id is the last part of the path, the one group in the patterns registered below.
        // Without a number there the request is answered before the lock is taken.
        const auto user = in.pathUnsigned(1);
        if (!user)
            return DemoRequest::answerBad(response, QStringLiteral("no user"));
        // Held until the answer is written, so handlers may keep pointers into the store. The
        // mutex is not recursive: a handler must not lock it again, nor ask the feed writer for a
        // person's magazine, as that callback locks it too.
        std::lock_guard lock(store->mutex);
        handler(request, in, *user, response);
        // Handlers leave the response alone when the request is bad, and this line writes it for
        // them.
        if (in.bad())
            DemoRequest::answerBad(response, in.problem());
    };
    server.Get(path + "/([^/]+)", h);
    server.Post(path + "/([^/]+)", h);
}

// A repeated key's values in order, empty ones kept in their places (the edit's lists are parallel).
QStringList demoMagazineFormValues(const httplib::Request& raw, const char* name)
{
    QStringList values;
    const QString key = QString::fromLatin1(name);
    const auto query = raw.target.find('?');
    // The "&" keeps the last pair of the body apart from the first of the query; the empty parts
    // it may leave are skipped. Values from the body come first.
    const QString text = QString::fromStdString(raw.body) + QLatin1Char('&')
        + (query == std::string::npos ? QString() : QString::fromStdString(raw.target.substr(query + 1)));
    for (const QString& pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const auto at = pair.indexOf(QLatin1Char('='));
        if (at < 0 || pair.left(at) != key)
            continue;
        QString value = pair.mid(at + 1);
        // Plus signs turn into spaces before the percent codes are decoded. In the other order an
        // escaped plus would be lost: "a%2Bb+c" has to give "a+b c".
        value.replace(QLatin1Char('+'), QLatin1Char(' '));
        values << QUrl::fromPercentEncoding(value.toUtf8());
    }
    return values;
}

void moveDemoEntry(std::vector<DemoMagazine>& list, const QString& moved, const QString& anchor)
{
    const auto at
        = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.target() == moved; });
    // An unknown magazine leaves the list as it was.
    if (at == list.end())
        return;
    DemoMagazine magazine = std::move(*at);
    list.erase(at);
    // The anchor is looked for after the erase, since erasing shifts the entries and invalidates
    // iterators. With A, B, C and A moved after C, the list is B, C when C is found, and ends as
    // B, C, A. An anchor that is empty, unknown or the moved magazine itself is not found, which
    // puts the entry first.
    auto after = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.target() == anchor; });
    list.insert(after == list.end() ? list.begin() : after + 1, std::move(magazine));
}

} // namespace

void DemoMagazineEndpoints::install(httplib::Server& server, DemoContext& context)
{
    // The handlers and the feed callback each hold a share of the store, so it lives as long as
    // any of them.
    const auto store = std::make_shared<DemoMagazineStore>();
    // A plain pointer, so the context's user store has to outlive the routes.
    store->users = context.users.get();
    // A person's magazine opens as a section of its own: the stories flipped into it.
    context.feeds->setPersonMagazines(
        [store](const QString& identifier) -> std::optional<DemoFeedWriter::PersonMagazine> {
            // This call does not come through the route helper, so it takes the lock itself. What
            // it returns is a copy, which the feed writer can use after the lock is gone.
            std::lock_guard lock(store->mutex);
            for (const auto& [owner, list] : store->byOwner)
                for (const DemoMagazine& magazine : list)
                    if (magazine.identifier() == identifier) {
                        DemoFeedWriter::PersonMagazine found { demoMagazineRecord(*store, magazine), {} };
                        for (const DemoMagazineItem& item : magazine.items)
                            found.itemIds << item.oid;
                        return found;
                    }
            return std::nullopt;
        });
    // Gives null both for an unknown magazine and for one of another owner, so the two get the
    // same refusal.
    const auto mine = [store](quint32 user, const QString& target) -> DemoMagazine* {
        DemoMagazine* magazine = store->find(target);
        return magazine && magazine->owner == user ? magazine : nullptr;
    };

    demoMagazineRoute(server, store, "/v1/curator/createMagazine",
        [store](const httplib::Request&, DemoRequest& in, quint32 user, httplib::Response& response) {
            const QString title = in.required("title");
            // Checked before a number is taken, so a request without a title uses none up.
            if (in.bad())
                return;
            DemoMagazine magazine;
            magazine.owner = user;
            magazine.number = store->next++;
            magazine.title = title;
            magazine.description = in.value("description");
            // Only a value that was sent replaces the default "public".
            if (in.has("magazineVisibility"))
                magazine.visibility = in.value("magazineVisibility");
            magazine.category = in.value("magazineCategory");
            auto& list = store->byOwner[user];
            // The list gets a copy at its front, so the local magazine is still whole for the
            // record below.
            list.insert(list.begin(), magazine);
            demoMagazineAnswer(response, { { "magazine", demoMagazineRecord(*store, magazine) } });
        });
    demoMagazineRoute(server, store, "/v1/curator/editMagazine",
        [mine, store](
            const httplib::Request& raw, DemoRequest& in, quint32 user, httplib::Response& response) {
            DemoMagazine* magazine = mine(user, in.required("target"));
            // Keys and values are parallel lists, matched by position: the keys "title" and
            // "magazineVisibility" with the values "News" and "private" set both fields in one
            // request.
            const QStringList keys = demoMagazineFormValues(raw, "key");
            const QStringList values = demoMagazineFormValues(raw, "value");
            if (in.bad())
                return;
            if (!magazine)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const QString& key = keys[i];
                // A key with no value at its position gets an empty string, and keys not named
                // below are passed over.
                const QString value = i < values.size() ? values[i] : QString();
                if (key == QLatin1String("title"))
                    magazine->title = value;
                else if (key == QLatin1String("description"))
                    magazine->description = value;
                else if (key == QLatin1String("magazineVisibility"))
                    magazine->visibility = value;
                else if (key == QLatin1String("magazineCategory"))
                    magazine->category = value;
                else if (key == QLatin1String("coverItemId"))
                    magazine->coverItem = value;
            }
            demoMagazineAnswer(response, { { "magazine", demoMagazineRecord(*store, *magazine) } });
        });
    demoMagazineRoute(server, store, "/v1/curator/destroyMagazine",
        [store](const httplib::Request&, DemoRequest& in, quint32 user, httplib::Response& response) {
            const QString target = in.required("target");
            if (in.bad())
                return;
            // Only the user's own list is searched, so the target of someone else's magazine is
            // refused like an unknown one. A person without magazines gets an empty list here.
            auto& list = store->byOwner[user];
            const auto before = list.size();
            std::erase_if(list, [&](const DemoMagazine& m) { return m.target() == target; });
            if (list.size() == before)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            demoMagazineAnswer(response);
        });
    demoMagazineRoute(server, store, "/v1/curator/moveMagazineAfterMagazine",
        [store](const httplib::Request&, DemoRequest& in, quint32 user, httplib::Response& response) {
            const QString moved = in.required("moveId");
            if (in.bad())
                return;
            // The order belongs to the user's own list. A move that finds nothing to move is still
            // answered as a success.
            moveDemoEntry(store->byOwner[user], moved, in.value("anchorId"));
            demoMagazineAnswer(response);
        });
    for (const char* notice : { "/v1/curator/addedMagazine", "/v1/curator/removedMagazine" })
        demoMagazineRoute(server, store, notice,
            [](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
                // These notices change nothing in the store; the section id only has to be
                // present.
                in.required("sectionid");
                if (!in.bad())
                    demoMagazineAnswer(response);
            });
    demoMagazineRoute(server, store, "/v1/curator/moveItemAfterItem",
        [store](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
            DemoMagazine* magazine = store->find(in.required("target"));
            const QString moved = in.required("moveId");
            if (in.bad())
                return;
            if (!magazine)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            auto& items = magazine->items;
            const auto at = std::find_if(
                items.begin(), items.end(), [&](const auto& item) { return item.oid == moved; });
            if (at == items.end())
                return demoMagazineRefuse(response, 1105, QStringLiteral("no such item"));
            // Copied before the erase, which destroys the entry. As with magazines, the anchor is
            // searched afterwards: in a, b, c, moving a after b gives b, a, c, and a missing
            // anchor puts the item first.
            DemoMagazineItem item = *at;
            items.erase(at);
            const QString anchor = in.value("anchorId");
            const auto after
                = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.oid == anchor; });
            items.insert(after == items.end() ? items.begin() : after + 1, item);
            demoMagazineAnswer(response);
        });
    demoMagazineRoute(server, store, "/v1/curator/magazines",
        [store](const httplib::Request&, DemoRequest& in, quint32 user, httplib::Response& response) {
            const auto owner = in.unsignedValue("ownerid");
            if (in.bad())
                return;
            QJsonArray magazines;
            // Without an "ownerid" the user's own magazines are listed. An owner with none answers
            // with an empty array, not a refusal.
            for (const auto& magazine : store->byOwner[owner ? *owner : user])
                magazines.append(demoMagazineRecord(*store, magazine));
            demoMagazineAnswer(response, { { "magazines", magazines } });
        });
    demoMagazineRoute(server, store, "/v1/curator/contributorMagazines",
        [store](const httplib::Request&, DemoRequest&, quint32 user, httplib::Response& response) {
            QJsonArray magazines;
            // Contributors are kept on the magazine, so finding a person's means going through
            // every owner's list.
            for (const auto& [owner, list] : store->byOwner)
                for (const auto& magazine : list)
                    if (std::find(magazine.contributors.begin(), magazine.contributors.end(), user)
                        != magazine.contributors.end())
                        magazines.append(demoMagazineRecord(*store, magazine));
            demoMagazineAnswer(response, { { "magazines", magazines } });
        });
    demoMagazineRoute(server, store, "/v1/curator/magazine",
        [store](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
            const DemoMagazine* magazine = store->find(in.required("target"));
            if (in.bad())
                return;
            if (!magazine)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            demoMagazineAnswer(response, { { "magazine", demoMagazineRecord(*store, *magazine) } });
        });
    demoMagazineRoute(server, store, "/v1/curator/magazineContributors",
        [store](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
            // The reader names the magazine with its slash written out or escaped: both are the one.
            const auto plain
                = [](QString identifier) { return identifier.replace(QLatin1String("%2F"), "/"); };
            const QString identifier = plain(in.required("sectionid"));
            if (in.bad())
                return;
            // Stays empty when no magazine matches, so an unknown section is a success with no
            // contributors. Identifiers are unique, so at most one magazine fills it.
            QJsonArray contributors;
            for (const auto& [owner, list] : store->byOwner)
                for (const auto& magazine : list)
                    if (plain(magazine.identifier()) == identifier)
                        contributors = demoMagazineRecord(*store, magazine)
                                           .value(QLatin1String("magazineContributors"))
                                           .toArray();
            demoMagazineAnswer(response, { { "contributors", contributors } });
        });
    // Makes the handler for both routes below; the flag is copied into it, so each route keeps its
    // own.
    const auto contributorChange = [store](bool add) {
        return [store, add](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
            const auto person = in.unsignedValue("contributorid");
            DemoMagazine* magazine = store->find(in.required("target"));
            if (in.bad())
                return;
            if (!magazine || !person)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            auto& people = magazine->contributors;
            // Erasing first keeps a person from being listed twice. Adding someone already there
            // moves them to the end, and removing someone who is not there changes nothing.
            std::erase(people, *person);
            if (add)
                people.push_back(*person);
            demoMagazineAnswer(response);
        };
    };
    demoMagazineRoute(server, store, "/v1/curator/addContributor", contributorChange(true));
    demoMagazineRoute(server, store, "/v1/curator/removeContributor", contributorChange(false));
    demoMagazineRoute(server, store, "/v1/curator/acceptContributorInvite",
        [store](const httplib::Request&, DemoRequest& in, quint32 user, httplib::Response& response) {
            in.required("inviteToken");
            DemoMagazine* magazine = store->find(in.required("target"));
            if (in.bad())
                return;
            if (!magazine)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            // Accepting again leaves the list as it is; unlike the add route, the person keeps
            // their place.
            if (std::find(magazine->contributors.begin(), magazine->contributors.end(), user)
                == magazine->contributors.end())
                magazine->contributors.push_back(user);
            demoMagazineAnswer(response);
        });

    // A flip names the magazine among its targets; a promotion names only other services. Every
    // target answers for itself; the third item of a magazine invites its owner to promote it.
    demoMagazineRoute(server, store, "/v1/social/shareWithComment",
        [store](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
            const QStringList targets = in.values("target");
            // The problem noted here is what makes the route helper send the bad answer after this
            // returns.
            if (targets.isEmpty())
                return in.setProblem(QStringLiteral("no target"));
            QJsonObject responses;
            for (const QString& target : targets) {
                DemoMagazine* magazine = store->find(target);
                // A target that names no magazine is taken for another service: it is reported as
                // a success and nothing is stored for it.
                if (!magazine) {
                    responses.insert(target, QJsonObject { { "success", true } });
                    continue;
                }
                // The url is needed only once a magazine is among the targets. It is the same for
                // all of them, so a missing one is noticed at the first magazine, before any item
                // is stored.
                const QString url = in.required("url");
                if (in.bad())
                    return;
                // An item sent without an oid is named from the count: in a magazine that holds
                // two it becomes "flip-3".
                const QString oid = in.has("oid") ? in.value("oid")
                                                  : QStringLiteral("flip-%1").arg(magazine->items.size() + 1);
                magazine->items.insert(
                    magazine->items.begin(), DemoMagazineItem { oid, url, in.value("text") });
                const int count = int(magazine->items.size());
                QJsonObject answer { { "success", true }, { "numberOfItems", count } };
                // Only the flip that brings the count to exactly 3 gets the invitation, not the
                // fourth. Removing an item and flipping another in reaches 3 again and repeats it.
                // A private magazine gets none.
                if (count == 3 && magazine->visibility != QLatin1String("private"))
                    answer.insert(QStringLiteral("canPromote"), true);
                responses.insert(target, answer);
            }
            demoMagazineAnswer(response, { { "targetResponses", responses } });
        });
    demoMagazineRoute(server, store, "/v1/social/destroy",
        [store](const httplib::Request&, DemoRequest& in, quint32, httplib::Response& response) {
            DemoMagazine* magazine = store->find(in.required("target"));
            if (in.bad())
                return;
            if (!magazine)
                return demoMagazineRefuse(response, 1104, QStringLiteral("no such magazine"));
            const QString oid = in.value("oid");
            const QString url = in.value("url");
            const auto before = magazine->items.size();
            std::erase_if(magazine->items, [&](const auto& item) {
                // An oid decides alone when one is sent; the url counts only without it, and then
                // every item with that url goes.
                return (!oid.isEmpty() && item.oid == oid) || (oid.isEmpty() && item.url == url);
            });
            // An unchanged size means that nothing matched.
            if (magazine->items.size() == before)
                return demoMagazineRefuse(response, 1105, QStringLiteral("no such item"));
            demoMagazineAnswer(response);
        });
}
