#include "DemoStorySearch.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtCore/QUrl>

namespace {

const QString kPrefix = QStringLiteral("flipsearch/article/");

bool holds(const QJsonObject& item, const QString& query)
{
    for (const char* key : { "title", "caption", "text" })
        if (item.value(QLatin1String(key)).toString().contains(query, Qt::CaseInsensitive))
            return true;
    for (const QJsonValue& paragraph : item.value(QLatin1String("paragraphs")).toArray())
        if (paragraph.toString().contains(query, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QString DemoStorySearch::queryOfFeed(const QString& asked)
{
    if (!asked.startsWith(kPrefix))
        return QString();
    return QUrl::fromPercentEncoding(asked.mid(kPrefix.size()).toUtf8()).trimmed();
}

QString DemoStorySearch::feedIdentifier(const QString& query)
{
    return kPrefix + QString::fromUtf8(QUrl::toPercentEncoding(query));
}

QJsonObject DemoStorySearch::section(const QString& query)
{
    return QJsonObject { { QStringLiteral("remoteid"), feedIdentifier(query) },
        { QStringLiteral("title"), QStringLiteral("Stories about \u201c%1\u201d").arg(query) },
        { QStringLiteral("service"), QStringLiteral("tessary") } };
}

std::vector<QJsonObject> DemoStorySearch::matches(
    const DemoContent& content, const QString& query, qsizetype limit)
{
    std::vector<QJsonObject> found;
    if (query.isEmpty())
        return found;
    QSet<QString> seen;
    for (const DemoSection& section : content.sections()) {
        for (const QJsonValue& value : section.items) {
            const QJsonObject item = value.toObject();
            const QString kind = item.value(QLatin1String("kind")).toString();
            // Stories only: a status update or a link to a section is no story.
            if (kind == QLatin1String("status") || kind == QLatin1String("section"))
                continue;
            const QString id = item.value(QLatin1String("id")).toString();
            if (seen.contains(id) || !holds(item, query))
                continue;
            seen.insert(id);
            found.push_back(item);
            if (qsizetype(found.size()) >= limit)
                return found;
        }
    }
    return found;
}
