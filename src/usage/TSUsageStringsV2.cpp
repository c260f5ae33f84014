/*
 * Turns the numbers of second-generation usage events into strings by their position in five fixed
 * lists. Each table also holds the number of its first string, so that lists counting from 0 and
 * from 1 share one lookup. The public methods pick the table and report a number it lacks, with
 * the table's contents in the message. The order of the strings must follow the enums in the
 * header: a string inserted in the middle would shift the meaning of all numbers after it.
 */
#include "usage/TSUsageStringsV2.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"

#include <QtCore/QStringList>

namespace {

// A table as a list indexed by number less its first number.
struct Table {
    // 0 for the three key tables, 1 for categories and actions, where 0 therefore has no string.
    std::uint32_t first;
    QStringList strings;

    QString lookup(std::uint32_t number) const
    {
        // The first test keeps the unsigned subtraction from wrapping. With first = 1 and seven
        // strings, 7 gives index 6, while 8 gives index 7 and is refused.
        if (number < first || number - first >= std::uint32_t(strings.size()))
            return QString();
        return strings.at(qsizetype(number - first));
    }
    QString describe() const
    {
        // Adds first back to each index, so the text shows the callers' numbers: the categories
        // begin with "1 = section".
        QStringList lines;
        for (qsizetype i = 0; i < strings.size(); ++i)
            lines.append(platform::format("%u = %@", std::uint32_t(i) + first, strings.at(i)));
        return QStringLiteral("{ ") + lines.join(QStringLiteral("; ")) + QStringLiteral(" }");
    }
};

const Table& rootKeys()
{
    // A local static is built at the first call, and the language makes that safe when several
    // threads arrive together.
    static const Table table { 0,
        { "event_action", "event_category", "prod_type", "event_data", "properties" } };
    return table;
}

const Table& propertyKeys()
{
    // Pairs with PropertyKey, from UniqueId = 0 to ABTests = 17.
    static const Table table { 0,
        { "unique_id", "session_id", "uid", "time", "time_offset", "app_version", "locale", "lang",
            "user_content_guide", "appmode", "device_model", "device_version", "os", "os_version", "variant",
            "ads_tracking_id", "limit_ads_tracking", "ab_tests" } };
    return table;
}

const Table& dataKeys()
{
    // Pairs with DataKey: NavFrom is 14 and finds "nav_from". New strings go at the end, together
    // with their enum value.
    static const Table table { 0,
        { "section_id", "partner_id", "sponsored_campaign", "item_id", "item_type", "item_partner_id",
            "item_sponsored_campaign", "magazine_id", "magazine_list", "url", "source", "target_id", "type",
            "display_style", "nav_from", "method", "success", "magazine_category", "magazine_name",
            "time_spent", "tap_count", "number_items", "flip_count", "page_num", "magazine_type",
            "partner_paywall_access_level", "partner_paywall_status", "server_properties",
            "app_was_terminated" } };
    return table;
}

const Table& categories()
{
    static const Table table { 1,
        { "section", "item", "partner", "firstlaunch", "app", "magazine", "general" } };
    return table;
}

const Table& actions()
{
    // Pairs with Action, which starts at 1: ActionFlip is 15 and finds "flip" at index 14.
    static const Table table { 1,
        { "display_item", "3rd_party_app_display", "3rd_party_app_tap", "enter", "exit", "viewed",
            "social_card_view", "enter_signin", "exit_signin", "enter_signup", "exit_signup", "activated",
            "like", "unlike", "flip", "create", "tap_flip", "view_cart", "add_to_cart" } };
    return table;
}

QString keyLookup(const Table& table, const char* method, std::uint32_t key)
{
    const QString string = table.lookup(key);
    // An empty string counts as missing, so a table cannot hold one as a valid entry.
    if (string.isEmpty())
        TS_ASSERTION_FAILURE(
            platform::format("Usage v2: Couldn't find string in %@ for key=%u in lookup dictionary=%@",
                QString::fromUtf8(method), key, table.describe()));
    return string;
}

} // namespace

QString TSUsageStringsV2::stringForEventRootJSONKey(std::uint32_t key)
{
    return keyLookup(rootKeys(), "stringForEventRootJSONKey:", key);
}

QString TSUsageStringsV2::stringForPropertiesJSONKey(std::uint32_t key)
{
    return keyLookup(propertyKeys(), "stringForPropertiesJSONKey:", key);
}

QString TSUsageStringsV2::stringForEventDataJSONKey(std::uint32_t key)
{
    return keyLookup(dataKeys(), "stringForEventDataJSONKey:", key);
}

QString TSUsageStringsV2::stringForEventCategoryValue(std::uint32_t value)
{
    const QString string = categories().lookup(value);
    // A category left at 0 ends up here, since the table starts at 1.
    if (string.isEmpty())
        TS_ASSERTION_FAILURE(platform::format(
            "Usage v2: Couldn't find event_category value string for value=%u in lookup dictionary=%@", value,
            categories().describe()));
    return string;
}

QString TSUsageStringsV2::stringForEventActionValue(std::uint32_t value)
{
    const QString string = actions().lookup(value);
    if (string.isEmpty())
        TS_ASSERTION_FAILURE(platform::format(
            "Usage v2: Couldn't find event_action value string for value=%u in lookup dictionary=%@", value,
            actions().describe()));
    return string;
}
