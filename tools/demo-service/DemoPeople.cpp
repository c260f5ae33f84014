/*
 * Makes a fixed set of people from short word tables, looks them up by id, name or profile feed,
 * and turns them into JSON. The set is built once on first use and not changed afterwards, so the
 * pointers the lookups return stay valid for the run. Whether a person is followed is not kept
 * here but passed in by the caller. The paging works on any JSON array, with plain offsets as page
 * keys.
 */
#include "DemoPeople.h"

#include <algorithm>

namespace {

constexpr quint32 kDemoPeoplePageSize = 20;

// Each first name makes one person, and the other tables repeat every eight. Index 9, "Jun", gets
// id 2010, the name "Jun Moss", the user name "junm", the bio topic cycling and the section sport.
// The topics and flipsFrom tables are read with the same index, so their rows must stay in step.
// User names are unique only as long as the first names are.
std::vector<DemoPerson> makeDemoPeople()
{
    const char* firsts[] = { "Ada", "Ben", "Cleo", "Dev", "Edie", "Finn", "Gus", "Hana", "Ivo", "Jun", "Kit",
        "Lena", "Milo", "Nia", "Otto", "Pia", "Quin", "Rosa", "Sami", "Tove", "Uma", "Vik", "Wren", "Xia",
        "Yann", "Zoe", "Aria", "Bo", "Cai", "Dina", "Eli", "Fay", "Gil", "Hugo", "Iris", "Jay", "Kai", "Liv",
        "Max", "Noor" };
    const char* lasts[] = { "Park", "Moss", "Lund", "Ray", "Stone", "Vale", "Hart", "Cole" };
    const char* topics[]
        = { "design", "cycling", "jazz", "space", "cooking", "architecture", "running", "photography" };
    const char* flipsFrom[]
        = { "design", "sport", "culture", "science", "food", "travel", "sport", "photography" };
    std::vector<DemoPerson> people;
    int index = 0;
    for (const char* first : firsts) {
        const QString last = QString::fromLatin1(lasts[index % 8]);
        DemoPerson person;
        person.userId = QString::number(2001 + index);
        person.username = QString::fromLatin1(first).toLower() + last.toLower().left(1);
        person.name = QString::fromLatin1(first) + QLatin1Char(' ') + last;
        person.bio = QStringLiteral("Flips stories about %1.").arg(QString::fromLatin1(topics[index % 8]));
        person.flipsFrom = QStringLiteral("tessary/topic%2F") + QString::fromLatin1(flipsFrom[index % 8]);
        // Integer division moves the start on by three for each full round of eight: indexes 0 to
        // 7 start at 0, 8 to 15 at 3, 16 to 23 at 6.
        person.firstFlip = (index / 8) * 3;
        people.push_back(person);
        ++index;
    }
    return people;
}

} // namespace

const std::vector<DemoPerson>& DemoPeople::everyone()
{
    static const std::vector<DemoPerson> people = makeDemoPeople();
    return people;
}

// The match is exact and case-sensitive, and the first hit in list order wins.
const DemoPerson* DemoPeople::find(const QString& who)
{
    const auto& people = everyone();
    const auto found = std::find_if(people.begin(), people.end(),
        [&](const DemoPerson& person) { return person.userId == who || person.username == who; });
    return found == people.end() ? nullptr : &*found;
}

const DemoPerson* DemoPeople::ofProfileFeed(const QString& feed)
{
    QString plain = feed;
    plain.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive);
    const QLatin1String prefix("tessary/user/");
    if (!plain.startsWith(prefix))
        return nullptr;
    // Only a single path part after the prefix counts as a person: "tessary/user%2F2010" finds id
    // 2010, while an empty rest or one with a further slash gives null.
    const QString who = plain.mid(prefix.size());
    return who.isEmpty() || who.contains(QLatin1Char('/')) ? nullptr : find(who);
}

// The remoteid carries the user id, not the user name, in the escaped form that ofProfileFeed()
// reads back.
QJsonObject DemoPeople::profileSection(const DemoPerson& person, bool followed)
{
    return QJsonObject {
        { QStringLiteral("remoteid"), QStringLiteral("tessary/user%2F") + person.userId },
        { QStringLiteral("title"), person.name },
        { QStringLiteral("description"), person.bio },
        { QStringLiteral("service"), QStringLiteral("tessary") },
        { QStringLiteral("feedType"), QStringLiteral("profile") },
        { QStringLiteral("canAddToTessary"), true },
        { QStringLiteral("author"),
            QJsonObject { { QStringLiteral("userid"), person.userId },
                { QStringLiteral("authorUsername"), person.username },
                { QStringLiteral("authorDisplayName"), person.name },
                { QStringLiteral("authorDescription"), person.bio },
                { QStringLiteral("isFollowingAuthor"), followed } } },
    };
}

QJsonObject DemoPeople::page(const QJsonArray& entries, const QString& pageKey, quint32 limit)
{
    bool ok = false;
    // A negative key counts as 0. ok stays false for an empty key, which is why the next line
    // tests for that case separately.
    const qsizetype offset = std::max<qsizetype>(0, pageKey.isEmpty() ? 0 : pageKey.toLongLong(&ok));
    // A key that is not a number starts past the last entry, so the answer is an empty final page
    // and not the first page over again.
    const qsizetype start = pageKey.isEmpty() || ok ? offset : entries.size();
    const qsizetype size = limit == 0 ? kDemoPeoplePageSize : std::min<quint32>(limit, 100);
    QJsonArray items;
    for (qsizetype i = start; i < entries.size() && i < start + size; ++i)
        items.append(entries.at(i));
    QJsonObject answer { { QStringLiteral("success"), true }, { QStringLiteral("items"), items } };
    // With 45 entries and a size of 20, key "20" returns entries 20 to 39 and the next key "40",
    // and that page returns the last five with neverLoadMore. A list that ends exactly at a page's
    // end gets neverLoadMore at once, with no empty page after it.
    if (start + size < entries.size())
        answer.insert(QStringLiteral("pageKey"), QString::number(start + size));
    else
        answer.insert(QStringLiteral("neverLoadMore"), true);
    return answer;
}
