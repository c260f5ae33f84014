/*
 * Checks the functions that read the settings lists: the lists bundled with the app are walked
 * whole, and small dictionaries built in place pin the rules for filtering, typed reads and
 * multi-value titles. The first test goes from file to sections to items and follows each item's
 * link to a further list or a controller class. The others hand a dictionary or plain strings
 * straight to one function, so a rule can be changed and tested without showing a screen.
 */
#include "settings/TSSettingsSchema.h"
#include "settings/TSSettingsViewController.h"

#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/PropertyList.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using platform::Value;

namespace {

Value schemaDictionary(std::initializer_list<platform::Value::Entry> entries)
{
    return platform::Value::Dictionary(entries).build();
}

// Every shipped list parses, names only known types, names files and screens that exist, and has
// every localization key it names in the string table.
TEST(TSSettingsSchema, TheShippedListsAreWellFormed)
{
    // The names are listed by hand, so a new list is checked in full only once its name is added
    // here; a list that a row links to is merely required to be an array.
    const QStringList files = { QStringLiteral("settings-root"), QStringLiteral("settings-advanced"),
        QStringLiteral("settings-tester"), QStringLiteral("settings-debug"),
        QStringLiteral("settings-internal") };
    // Only the English table is consulted, so a key that another language lacks does not fail
    // here.
    const Value english
        = platform::Bundle::mainBundle()->stringTable(QStringLiteral("Localizable"), QStringLiteral("en"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const Value sections = TSSettingsSectionsFromFile(file);
        // These are fatal because the loops below would check nothing if there were no sections;
        // the first failure ends the test and leaves the remaining lists unchecked.
        ASSERT_TRUE(sections.isArray());
        ASSERT_FALSE(sections.isEmpty());
        for (const Value& section : sections.elements()) {
            ASSERT_TRUE(section.isDictionary());
            for (const QString& key : { QStringLiteral("titleKey"), QStringLiteral("footerKey") }) {
                if (section.contains(key)) {
                    EXPECT_TRUE(english.contains(section.value(key).toString()))
                        << section.value(key).toString().toStdString();
                }
            }
            for (const Value& item : section.value(QStringLiteral("items")).elements()) {
                const QString type = item.value(QStringLiteral("type")).toString();
                EXPECT_TRUE(TSSettingsIsKnownType(type)) << type.toStdString();
                for (const QString& key : { QStringLiteral("titleKey"), QStringLiteral("buttontextKey") }) {
                    if (item.contains(key)) {
                        EXPECT_TRUE(english.contains(item.value(key).toString()))
                            << item.value(key).toString().toStdString();
                    }
                }
                const QString filename = TSSettingsString(item, QStringLiteral("filename"));
                if (!filename.isEmpty()) {
                    EXPECT_TRUE(TSSettingsSectionsFromFile(filename).isArray()) << filename.toStdString();
                }
                const QString customClass = TSSettingsString(item, QStringLiteral("customClass"));
                if (!customClass.isEmpty()) {
                    // Builds a real controller from the name, so a class that is misspelt in the
                    // list fails here rather than when the row is tapped.
                    EXPECT_NE(TSSettingsViewController::makeControllerOfClass(customClass), nullptr)
                        << customClass.toStdString();
                }
            }
        }
    }
    // The root list carries the sections and keys its screen attaches behaviour to.
    QStringList identifiers;
    QStringList keys;
    for (const Value& section : TSSettingsSectionsFromFile(QStringLiteral("settings-root")).elements()) {
        identifiers << TSSettingsString(section, QStringLiteral("identifier"));
        for (const Value& item : section.value(QStringLiteral("items")).elements())
            keys << TSSettingsString(item, QStringLiteral("key"));
    }
    EXPECT_TRUE(identifiers.contains(QStringLiteral("accounts")));
    EXPECT_TRUE(identifiers.contains(QStringLiteral("internal")));
    for (const char* key : { "signOut", "Notifications", "Muting", "About" })
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key;
}

TEST(TSSettingsSchema, MissingEmptyAndBrokenFilesGiveNoSections)
{
    // An unusable list gives an invalid Value, not an empty array, so a caller can tell a list
    // that could not be read from one with no sections.
    EXPECT_FALSE(TSSettingsSectionsFromFile(QString()).isValid());
    EXPECT_FALSE(TSSettingsSectionsFromFile(QStringLiteral("settings-none-such")).isValid());
    // A list that is not an array at the top is no list: the option lists are dictionaries.
    EXPECT_FALSE(TSSettingsSectionsFromFile(QStringLiteral("issue-report-types")).isValid());
}

TEST(TSSettingsSchema, VersionsCompareNumericallyFromTheLeft)
{
    // Parts are compared as numbers from the left and the first difference decides: 10.0 is above
    // 9.3 because 10 > 9, although as text it would sort below. If one version runs out first, the
    // longer one is higher, so 7 is not at least 7.0, while 7.0.4 is. Leading zeros do not count:
    // 08 equals 8.
    const struct {
        const char* running;
        const char* given;
        bool atLeast;
    } rows[] = {
        { "7.0.4", "7.0", true },
        { "7.1", "7.0.4", true },
        { "10.0", "9.3", true },
        { "7", "7.0", false },
        { "6.1.4", "7.0", false },
        { "7.0", "7.0", true },
        { "8.0", "08.0", true },
    };
    for (const auto& row : rows)
        EXPECT_EQ(
            TSSettingsVersionIsAtLeast(QLatin1String(row.running), QLatin1String(row.given)), row.atLeast)
            << row.running << " vs " << row.given;
}

TEST(TSSettingsSchema, FiltersByIdiomVersionAndSearch)
{
    const Value pad
        = schemaDictionary({ { QStringLiteral("idioms"), Value(platform::Value::Array { Value("ipad") }) } });
    EXPECT_TRUE(TSSettingsShowsForIdiom(pad, QStringLiteral("ipad")));
    EXPECT_FALSE(TSSettingsShowsForIdiom(pad, QStringLiteral("iphone")));
    // An empty list means no restriction, not that no device qualifies.
    EXPECT_TRUE(TSSettingsShowsForIdiom(
        schemaDictionary({ { QStringLiteral("idioms"), Value(platform::Value::Array()) } }),
        QStringLiteral("iphone")));

    // systemVersionAdded hides the row on older systems and systemVersionRemoved on newer ones:
    // with 7.0, version 7.0.3 passes the first and fails the second, and 6.1.4 does the reverse.
    // An empty string sets no limit, so even 1.0 passes.
    const Value added = schemaDictionary({ { QStringLiteral("systemVersionAdded"), Value("7.0") } });
    const Value removed = schemaDictionary({ { QStringLiteral("systemVersionRemoved"), Value("7.0") } });
    const Value empty = schemaDictionary({ { QStringLiteral("systemVersionAdded"), Value("") } });
    EXPECT_TRUE(TSSettingsShowsForSystemVersion(added, QStringLiteral("7.0.3")));
    EXPECT_FALSE(TSSettingsShowsForSystemVersion(added, QStringLiteral("6.1.4")));
    EXPECT_FALSE(TSSettingsShowsForSystemVersion(removed, QStringLiteral("7.0.3")));
    EXPECT_TRUE(TSSettingsShowsForSystemVersion(removed, QStringLiteral("6.1.4")));
    EXPECT_TRUE(TSSettingsShowsForSystemVersion(empty, QStringLiteral("1.0")));

    const Value titled = schemaDictionary({ { QStringLiteral("title"), Value("Clear Cache") } });
    const Value keyed = schemaDictionary({ { QStringLiteral("titleKey"), Value("SETTINGS_CLEAR_CACHE") } });
    // The search text is trimmed and compared without regard to case.
    EXPECT_TRUE(TSSettingsMatchesSearch(titled, QStringLiteral("  cache ")));
    EXPECT_FALSE(TSSettingsMatchesSearch(titled, QStringLiteral("cookies")));
    // The raw key holds the word CACHE but is not searched. Text that is blank after trimming
    // filters nothing out, so the same row shows again for three spaces.
    EXPECT_FALSE(TSSettingsMatchesSearch(keyed, QStringLiteral("cache")));
    EXPECT_TRUE(TSSettingsMatchesSearch(keyed, QStringLiteral("   ")));
}

TEST(TSSettingsSchema, BooleansAndNumbersReadByTheirRules)
{
    const Value item = schemaDictionary({ { QStringLiteral("yes"), Value("Yes") },
        { QStringLiteral("no"), Value("No") }, { QStringLiteral("digit"), Value("  -007") },
        { QStringLiteral("number"), Value(2) }, { QStringLiteral("zero"), Value(0) },
        { QStringLiteral("date"), Value(platform::Date::fromTimeIntervalSince1970(0)) },
        { QStringLiteral("text"), Value("12") } });
    EXPECT_TRUE(TSSettingsBool(item, QStringLiteral("yes")));
    EXPECT_FALSE(TSSettingsBool(item, QStringLiteral("no")));
    // Blanks, a sign and leading zeros do not keep the 7 from making this text true.
    EXPECT_TRUE(TSSettingsBool(item, QStringLiteral("digit")));
    EXPECT_TRUE(TSSettingsBool(item, QStringLiteral("number")));
    EXPECT_FALSE(TSSettingsBool(item, QStringLiteral("zero")));
    EXPECT_FALSE(TSSettingsBool(item, QStringLiteral("absent")));
    {
        // A date is neither a number nor text: it reads as false and logs exactly one warning. The
        // inner block limits the capture to this one read.
        testsupport::ExpectAssertions warned;
        EXPECT_FALSE(TSSettingsBool(item, QStringLiteral("date")));
        EXPECT_EQ(warned.count(platform::LogFlagWarning), 1);
    }
    // Only a number counts for the slider's bounds and for autocorrection.
    EXPECT_EQ(TSSettingsNumber(item, QStringLiteral("text"), 0), 0);
    EXPECT_EQ(TSSettingsNumber(item, QStringLiteral("number"), 0), 2);
    EXPECT_EQ(TSSettingsNumber(item, QStringLiteral("absent"), 1), 1);
}

TEST(TSSettingsSchema, MultiValueTitleFollowsTheStoredValue)
{
    // The three arrays are parallel: the stored value is looked up in values and its position
    // picks the title and the font, so 10 at position 1 gives Ten in Courier. A value that is not
    // listed, such as 7, and no value at all both fall back to position 0.
    const Value withValues = schemaDictionary(
        { { QStringLiteral("values"), Value(platform::Value::Array { Value(5), Value(10) }) },
            { QStringLiteral("valueTitles"), Value(platform::Value::Array { Value("Five"), Value("Ten") }) },
            { QStringLiteral("valueFonts"),
                Value(platform::Value::Array { Value("Georgia"), Value("Courier") }) } });
    EXPECT_EQ(TSSettingsCurrentMultiValue(withValues, Value(10)).title, QStringLiteral("Ten"));
    EXPECT_EQ(TSSettingsCurrentMultiValue(withValues, Value(10)).fontName, QStringLiteral("Courier"));
    EXPECT_EQ(TSSettingsCurrentMultiValue(withValues, Value(7)).title, QStringLiteral("Five"));
    EXPECT_EQ(TSSettingsCurrentMultiValue(withValues, Value()).index, 0u);

    // Without a values array the stored number is itself the position, so 2 gives C.
    const Value byIndex = schemaDictionary({ { QStringLiteral("valueTitles"),
        Value(platform::Value::Array { Value("A"), Value("B"), Value("C") }) } });
    EXPECT_EQ(TSSettingsCurrentMultiValue(byIndex, Value(2)).title, QStringLiteral("C"));
    // An index past the titles shows no title rather than failing.
    EXPECT_EQ(TSSettingsCurrentMultiValue(byIndex, Value(9)).title, QString());

    // Title keys take precedence over plain titles: the result is the one localized text, and
    // Ignored does not appear in it.
    const Value keyed
        = schemaDictionary({ { QStringLiteral("valueTitleKeys"),
                                 Value(platform::Value::Array { Value("ISSUE_TYPE_REPORT_BUG") }) },
            { QStringLiteral("valueTitles"), Value(platform::Value::Array { Value("Ignored") }) } });
    EXPECT_EQ(TSSettingsMultiValueTitles(keyed),
        QStringList { TSLocString(QStringLiteral("ISSUE_TYPE_REPORT_BUG")) });
}

} // namespace
