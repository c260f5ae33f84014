/*
 * Builds a fixed list of reader activities as JSON and recognises the feed identifier that asks
 * for it. The wording, people and times come from a constant table, while the places the entries
 * open are taken from the content's sections at the time of the call. Nothing is stored between
 * calls apart from the identifier string, so entries() gives the same list for the same sections.
 */
#include "DemoNotifications.h"

#include <QtCore/QJsonArray>

namespace {

// The pointers refer to string literals, so they stay valid for the whole run. A null comment
// means the entry is sent without that key.
struct DemoActivity {
    const char* person;
    const char* type;
    const char* text;
    const char* comment;
};

// Newest first.
constexpr DemoActivity kActivities[DemoNotifications::kEntryCount] = {
    { "Ann Lee", "follow", "Ann Lee is now following you", nullptr },
    { "Bo Carr", "like", "Bo Carr liked a story you flipped", nullptr },
    { "Cy Dunn", "comment", "Cy Dunn commented on a story you flipped",
        "A fine find, thank you for flipping it." },
    { "Dee Ford", "sharedwith", "Dee Ford shared a story with you", nullptr },
    { "Eli Gray", "like", "Eli Gray liked your magazine", nullptr },
};

// Ten minutes apart, before a fixed moment, so that the list reads the same every run.
constexpr double kNewestActivity = 1797000000;

} // namespace

// Built on the first call and kept, so the returned reference stays valid for the run.
const QString& DemoNotifications::feedIdentifier()
{
    static const QString identifier = QStringLiteral("auth/tessary/curator%2Fnotifications");
    return identifier;
}

// Works on a copy with its escaped slashes opened, so "%2F", "%2f" and "/" all match. The rest of
// the identifier is compared case-sensitively and in full.
bool DemoNotifications::isNotificationsFeed(const QString& asked)
{
    QString plain = asked;
    plain.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive);
    return plain == QLatin1String("auth/tessary/curator/notifications");
}

std::vector<QJsonObject> DemoNotifications::entries(const DemoContent& content)
{
    std::vector<QJsonObject> out;
    const auto& sections = content.sections();
    // The modulo below would divide by zero without this return, so content with no sections gives
    // an empty list.
    if (sections.empty())
        return out;
    for (int i = 0; i < kEntryCount; ++i) {
        // Starts at the second section and wraps round: with three sections the five entries take
        // indexes 1, 2, 0, 1, 2.
        const DemoActivity& activity = kActivities[i];
        // Each opens a section of the demo: the person's own for a follow, else the section it was in.
        const DemoSection& where = sections[std::size_t(i + 1) % sections.size()];
        const QString person = QString::fromLatin1(activity.person);
        // "Ann Lee" becomes "annlee", which serves as both the user name and the end of the
        // profile's remoteid.
        const QString userName = person.toLower().remove(QLatin1Char(' '));
        const bool follow = qstrcmp(activity.type, "follow") == 0;
        const QJsonObject link = follow
            ? QJsonObject { { QStringLiteral("type"), QStringLiteral("author") },
                  { QStringLiteral("remoteid"), QStringLiteral("tessary/user%2F") + userName },
                  { QStringLiteral("title"), person }, { QStringLiteral("username"), userName },
                  { QStringLiteral("service"), QStringLiteral("tessary") },
                  { QStringLiteral("feedType"), QStringLiteral("profile") } }
            : QJsonObject { { QStringLiteral("type"), QStringLiteral("link") },
                  { QStringLiteral("remoteid"), where.identifier }, { QStringLiteral("title"), where.title },
                  { QStringLiteral("service"), QStringLiteral("tessary") } };
        // The ids count from 1, and each entry is 600 seconds older than the one before, so the
        // fifth is demo-activity-5 at 1797000000 - 2400 = 1796997600.
        QJsonObject entry {
            { QStringLiteral("type"), QStringLiteral("notification") },
            { QStringLiteral("id"), QStringLiteral("demo-activity-%1").arg(i + 1) },
            { QStringLiteral("notificationType"), QLatin1String(activity.type) },
            { QStringLiteral("text"), QLatin1String(activity.text) },
            { QStringLiteral("dateCreated"), kNewestActivity - 600.0 * i },
            { QStringLiteral("service"), QStringLiteral("tessary") },
            { QStringLiteral("sectionLinks"), QJsonArray { link } },
        };
        if (activity.comment)
            entry.insert(QStringLiteral("comment"), QLatin1String(activity.comment));
        out.push_back(std::move(entry));
    }
    return out;
}
