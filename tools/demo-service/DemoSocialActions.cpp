/*
 * Carries out the social actions of a request for one reader. The actions read their values from
 * the request, set a problem there when something is missing or unknown, and otherwise read or
 * change the context's social store and return a dictionary. An empty dictionary goes with a set
 * problem, so the caller has to look at the request before using the result. Likes, comments and
 * read marks made here show up again in what commentary() and unreadCount() answer.
 */
#include "DemoSocialActions.h"

#include "DemoPeople.h"

#include "DemoSocialListEndpoints.h"

#include <QtCore/QJsonArray>

namespace {

QJsonObject ok(QJsonObject more = {})
{
    more.insert(QStringLiteral("success"), true);
    return more;
}

QString authorName(DemoContext& context, quint32 userId)
{
    return context.users->displayName(userId);
}

// A like or comment of a person with an account names them as the reader knows its own account, so
// that the reader tells its own like and comments from others'.
QJsonObject byAccount(DemoContext& context, quint32 userId, QJsonObject entry)
{
    // Id 0 and ids without an account leave the entry as it came.
    const std::optional<DemoAccount> account = userId != 0 ? context.users->account(userId) : std::nullopt;
    if (!account)
        return entry;
    entry.insert(QStringLiteral("authorUsername"), account->userName);
    entry.insert(QStringLiteral("authorRemoteid"), QString::number(userId));
    entry.insert(QStringLiteral("userid"), QString::number(userId));
    return entry;
}

} // namespace

DemoSocialActions::DemoSocialActions(DemoContext& context, DemoRequest& request, quint32 userId)
    : context_(context)
    , in_(request)
    , userId_(userId)
{
}

QString DemoSocialActions::knownItem()
{
    // A missing id has already set its own problem, so only a given one is looked up. The id is
    // returned either way; callers check bad() before they use it.
    const QString id = in_.required("oid");
    if (!id.isEmpty() && !context_.content->item(id))
        in_.setProblem(QStringLiteral("\"oid\" names no item"));
    return id;
}

QJsonObject DemoSocialActions::like(bool liked)
{
    const QString item = knownItem();
    if (in_.bad())
        return {};
    context_.social->setLiked(userId_, item, liked);
    return ok();
}

QJsonObject DemoSocialActions::reply()
{
    const QString item = knownItem();
    const QString text = in_.required("text");
    if (in_.bad())
        return {};
    const DemoComment comment
        = context_.social->addComment(userId_, authorName(context_, userId_), item, text);
    return ok({ { QStringLiteral("id"), comment.identifier },
        { QStringLiteral("item"), byAccount(context_, userId_, context_.items->comment(comment)) } });
}

QJsonObject DemoSocialActions::removeReply()
{
    const QString item = knownItem();
    const QString target = in_.required("target");
    if (in_.bad())
        return {};
    if (!context_.social->removeComment(userId_, item, target)) {
        in_.setProblem(QStringLiteral("\"target\" names no comment of this user"));
        return {};
    }
    return ok();
}

QJsonObject DemoSocialActions::share()
{
    const QString item = knownItem();
    const QString service = in_.required("service");
    if (in_.bad())
        return {};
    context_.social->addShare(item, service);
    return ok();
}

QJsonObject DemoSocialActions::compose()
{
    const QString message = in_.required("message");
    // Called only for its check: a service must be named, but its value is not used.
    in_.required("service");
    if (in_.bad())
        return {};
    // Nothing is stored. The id is a hash of the text with a fixed seed, so the same message gets
    // the same id again.
    return ok({ { QStringLiteral("id"), QStringLiteral("composed-%1").arg(qHash(message, 5)) } });
}

QJsonObject DemoSocialActions::activityEntry(const QString& id)
{
    // The id must name an item, since the result is used without a test; commentary() passes only
    // such ids.
    const auto item = context_.content->item(id);
    const QJsonObject wire = context_.items->item(*item, userId_);
    // The first page of the likers, then the comments, the newest last; the rest of the likers come
    // from the likes list.
    // The reader's own like comes first, so that the item shows it as liked.
    QString likesPageKey;
    const bool liked = context_.social->isLiked(userId_, id);
    // The own like is put in front separately below, so it is taken off the total here: with a
    // likeCount of 12 that includes it, 11 is passed for the others.
    QJsonArray commentary = DemoSocialListEndpoints::page(context_, id, "likes",
        wire.value(QLatin1String("likeCount")).toInt() - (liked ? 1 : 0), QString(), likesPageKey);
    if (liked) {
        // The like is built as a comment, so its author fields are filled the same way, and then
        // loses its text and date.
        QJsonObject own = byAccount(context_, userId_,
            context_.items->comment(DemoComment {
                id + QStringLiteral("-like-own"), userId_, authorName(context_, userId_), {}, 0 }));
        own.remove(QStringLiteral("text"));
        own.remove(QStringLiteral("dateCreated"));
        own.insert(QStringLiteral("type"), QStringLiteral("like"));
        commentary.prepend(own);
    }
    // Taken before any comment is added, so that the comments can be counted by subtraction: 5
    // likes and 8 entries in the end make a commentCount of 3.
    const auto likes = commentary.size();
    int n = 0;
    const qint64 created = item->value(QLatin1String("dateCreated")).toInteger();
    for (const QJsonValue& shipped : item->value(QLatin1String("comments")).toArray()) {
        const QJsonObject c = shipped.toObject();
        // Values in braces are evaluated from left to right, so the id uses n before ++n raises
        // it: the first comment ends in "-c0" and is dated created + 600, the second ends in "-c1"
        // and is dated created + 1200.
        commentary.append(context_.items->comment(DemoComment { QStringLiteral("%1-c%2").arg(id).arg(n), 0,
            c.value(QLatin1String("author")).toString(), c.value(QLatin1String("text")).toString(),
            created + 600 * ++n }));
    }
    for (const DemoComment& c : context_.social->comments(id))
        commentary.append(byAccount(context_, c.userId, context_.items->comment(c)));
    const auto comments = commentary.size() - likes;
    return QJsonObject {
        { QStringLiteral("likesPageKey"), likesPageKey },
        { QStringLiteral("id"), id },
        { QStringLiteral("likeCount"), wire.value(QLatin1String("likeCount")) },
        { QStringLiteral("commentCount"), comments },
        { QStringLiteral("shareCount"), wire.value(QLatin1String("shareCount")) },
        { QStringLiteral("genericCount"), 0 },
        { QStringLiteral("sharedwithCount"), 0 },
        { QStringLiteral("ttl"), 300 },
        { QStringLiteral("isFollowingAuthor"),
            context_.social->isFollowing(userId_, wire.value(QLatin1String("authorUsername")).toString()) },
        { QStringLiteral("commentary"), commentary },
    };
}

QJsonObject DemoSocialActions::commentary()
{
    QJsonArray entries;
    const QStringList ids = in_.values("oid");
    if (ids.isEmpty())
        in_.setProblem(QStringLiteral("\"oid\" is missing"));
    // Unknown ids are passed over, so two ids of which one is known give one entry and no problem.
    for (const QString& id : ids)
        if (context_.content->item(id))
            entries.append(activityEntry(id));
    if (in_.bad())
        return {};
    return ok({ { QStringLiteral("items"), entries } });
}

QJsonObject DemoSocialActions::follow(bool following)
{
    QStringList who = in_.values("username");
    // The first name that has values wins and the later ones are not read. The value is stored as
    // sent, be it a user name, a user id or a section id.
    if (who.isEmpty())
        who = in_.values("serviceUserid");
    if (who.isEmpty())
        who = in_.values("sectionid");
    if (who.isEmpty()) {
        in_.setProblem(
            QStringLiteral("nobody to follow: no \"username\", \"serviceUserid\" or \"sectionid\""));
        return {};
    }
    for (const QString& one : who)
        context_.social->setFollowing(userId_, one, following);
    return ok();
}

QJsonObject DemoSocialActions::followList(PeopleList list)
{
    const QStringList followed = context_.social->following(userId_);
    // A person may have been followed by id or by user name, so both are compared.
    const auto isFollowed = [&](const DemoPerson& person) {
        return followed.contains(person.userId) || followed.contains(person.username);
    };
    QJsonArray people;
    switch (list) {
    case PeopleList::Following:
        for (const QString& who : followed) {
            // A followed value that belongs to no known person, such as a section id, still gets a
            // bare entry, so nothing followed drops out of the list.
            if (const DemoPerson* person = DemoPeople::find(who))
                people.append(DemoPeople::profileSection(*person, true));
            else
                people.append(QJsonObject { { QStringLiteral("username"), who },
                    { QStringLiteral("service"), QStringLiteral("tessary") } });
        }
        break;
    case PeopleList::Followers:
        for (const DemoPerson& person : DemoPeople::everyone())
            people.append(DemoPeople::profileSection(person, isFollowed(person)));
        break;
    case PeopleList::Suggested:
        for (const DemoPerson& person : DemoPeople::everyone())
            if (!isFollowed(person))
                people.append(DemoPeople::profileSection(person, false));
        break;
    }
    // An absent limit is passed on as 0.
    return DemoPeople::page(people, in_.value("pageKey"), in_.unsignedValue("limit", 1000).value_or(0));
}

QJsonObject DemoSocialActions::read(bool read)
{
    const QStringList ids = in_.values("oid");
    if (ids.isEmpty())
        in_.setProblem(QStringLiteral("\"oid\" is missing"));
    // Nothing is marked until the request is known to be good; after that, unknown ids are passed
    // over.
    if (in_.bad())
        return {};
    for (const QString& id : ids)
        if (context_.content->item(id))
            context_.social->setRead(userId_, id, read);
    return ok();
}

QJsonObject DemoSocialActions::readAll()
{
    const QString section = in_.required("sectionid");
    const DemoSection* found = context_.content->section(section);
    if (!section.isEmpty() && !found)
        in_.setProblem(QStringLiteral("\"sectionid\" names no section"));
    // Past this test found is not null, since a missing section and an unknown one have both set a
    // problem.
    if (in_.bad())
        return {};
    for (const QJsonValue& item : found->items)
        context_.social->setRead(userId_, item.toObject().value(QLatin1String("id")).toString(), true);
    return ok();
}

QJsonObject DemoSocialActions::unreadCount()
{
    QJsonObject counts;
    for (const DemoSection& section : context_.content->sections()) {
        int unread = 0;
        // Read marks go by item id, so an item held by two sections counts in both, and reading it
        // once lowers both. A section with nothing unread is still listed, with 0.
        for (const QJsonValue& item : section.items)
            unread += context_.social->isRead(userId_, item.toObject().value(QLatin1String("id")).toString())
                ? 0
                : 1;
        counts.insert(section.identifier, unread);
    }
    return ok({ { QStringLiteral("unreadcounts"), counts } });
}
