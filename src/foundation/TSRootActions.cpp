#include "TSRootActions.h"

#include "platform/base/Logger.h"

std::vector<std::string_view> requiredRootActionSelectors()
{
    std::vector<std::string_view> selectors;
    for (const TSRootActionRow& row : kTSRootActionRows)
        if (row.required)
            selectors.push_back(row.selector);
    return selectors;
}

void logDeclinedAnswer(std::string_view name, std::span<const TSDeclinedAnswer> declined)
{
    const QString text = QString::fromLatin1(name.data(), qsizetype(name.size()));
    for (const TSDeclinedAnswer& row : declined) {
        if (row.name == name) {
            TS_LOG_WARNING(
                QStringLiteral("%1 is not answered here: this platform has no %2")
                    .arg(text,
                        QString::fromLatin1(row.platformLacks.data(), qsizetype(row.platformLacks.size()))));
            return;
        }
    }
    // A decline that its root does not list is a fault of the list: the census would miss it.
    TS_ASSERTION_FAILURE(QStringLiteral("The root declines %1 without listing it").arg(text));
}
