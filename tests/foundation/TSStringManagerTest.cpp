/*
 * Checks how a text is found for a localization key: which source answers, in which language, and
 * what happens when settings, notifications or files change underneath a manager already in use.
 * The fixture gives the same key different texts in different sources, so the returned text itself
 * shows where the lookup ended. Resources and device languages are arranged through env, and the
 * lookups go through the shared default manager. Settings are changed in two ways, by
 * changeSetting for a manager in use and by setDefault where a later call, reset or notification
 * picks the value up.
 */
#include "foundation/TSStringManager.h"

#include "LocalizationFixture.h"
#include "LogRecorder.h"
#include "foundation/StringUtility.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"

#include <gtest/gtest.h>

using foundationtest::LocalizationEnvironment;
using foundationtest::LogRecorder;
using platform::Value;

namespace {

// Allowing fragments lets a text whose top level is neither an object nor an array parse too.
Value json(const char* text)
{
    return platform::JSON::parse(QByteArray(text), platform::JSON::Fragments::Allowed);
}

// A resources folder with English, German and Brazilian Portuguese tables, a shipped dynamic table,
// and a folder next to the resources that a hostile setting might try to reach.
class StringManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.useOwnResources();
        // IN_BOTH also appears in the dynamic table below with another text, so "Table text" is
        // seen only when the dynamic strings did not answer.
        env.writeResource(QStringLiteral("en.lproj/Localizable.strings"),
            "\"HELLO\" = \"Hello\";\n\"ONLY_EN\" = \"English only\";\n\"SAME\" = \"Same in English\";\n"
            "\"IN_BOTH\" = \"Table text\";\n");
        // The German table lacks ONLY_EN and gives SAME its own key as text, which are the two
        // ways a lookup falls through to English.
        env.writeResource(
            QStringLiteral("de.lproj/Localizable.strings"), "\"HELLO\" = \"Hallo\";\n\"SAME\" = \"SAME\";\n");
        env.writeResource(QStringLiteral("pt-BR.lproj/Localizable.strings"), "\"HELLO\" = \"Olá\";\n");
        env.writeResource(QStringLiteral("dynamicStrings.json"),
            "{\"en\": {\"IN_BOTH\": \"Dynamic text\", \"JUST_NOW\": \"now\"}, \"de\": {\"IN_BOTH\": "
            "\"Dynamischer Text\"}}");
        // HELLO has a text of its own here, so a lookup that reached this folder would return
        // "Escaped" instead of "Hello".
        env.writeResource(
            QStringLiteral("../outside.lproj/Localizable.strings"), "\"HELLO\" = \"Escaped\";\n");
    }

    // Asks for the default manager afresh on every call, since a test may reset it. A pointer kept
    // from before a reset would still refer to the old manager.
    std::shared_ptr<TSStringManager> manager() { return TSStringManager::defaultManager(); }

    LocalizationEnvironment env;
};

} // namespace

TEST_F(StringManager, SearchesOverrideThenDynamicStringsThenTablesThenEnglish)
{
    LogRecorder log;
    auto m = manager();
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Dynamic text"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hello"));
    // Keys that were found must not warn, whichever source answered.
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Couldn't find")), 0);

    // Missing everywhere: the key itself, after a warning naming it.
    EXPECT_EQ(m->locStringForKey(QStringLiteral("NOWHERE")), QStringLiteral("NOWHERE"));
    EXPECT_EQ(log.count(platform::LogFlagWarning,
                  QStringLiteral("Couldn't find string for localization key: NOWHERE, language: en")),
        1);

    // The text comes first and the key second. Both are strings, so swapping them would still
    // compile.
    m->setDebugLocString(QStringLiteral("Overridden"), QStringLiteral("IN_BOTH"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Overridden"));
    EXPECT_EQ(m->debugLocStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Overridden"));
    // Pseudo-localization is applied to the text the search ends with, so it alters the debug
    // override and the table text alike.
    m->setDebugUsePseudoLocalization(true);
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")),
        ts_pseudoLocalizedString(QStringLiteral("Overridden")));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), ts_pseudoLocalizedString(QStringLiteral("Hello")));

    // Showing keys wins over everything, pseudo-localization included.
    m->setDebugShowLocalizationKeys(true);
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("IN_BOTH"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("JUST_NOW")), QStringLiteral("JUST_NOW"));
}

TEST_F(StringManager, ForcedLanguageThroughSettingsAndTranslationsEqualToTheirKey)
{
    LogRecorder log;
    auto m = manager();
    // Asked once in English before the setting changes, so the German answers below show that the
    // same manager follows the change.
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hello"));

    LocalizationEnvironment::changeSetting(
        QStringLiteral("DebugOverrideLanguage"), Value(QStringLiteral("de")));
    EXPECT_EQ(m->debugOverrideLanguage(), QStringLiteral("de"));
    ASSERT_TRUE(m->debugOverrideBundle());
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hallo"));
    // The forced language applies to the dynamic table as well as to the folder, and the dynamic
    // text still comes before the tables.
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Dynamischer Text"));
    EXPECT_EQ(m->chosenDynamicLanguage(), QStringLiteral("de"));
    // The German table holds "SAME" = "SAME": as good as missing, so English answers, with a warning.
    EXPECT_EQ(m->locStringForKey(QStringLiteral("SAME")), QStringLiteral("Same in English"));
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("localization key: SAME")), 1);
    // Keys the German folder lacks come from English too.
    EXPECT_EQ(m->locStringForKey(QStringLiteral("ONLY_EN")), QStringLiteral("English only"));

    LocalizationEnvironment::changeSetting(
        QStringLiteral("DebugOverrideLanguage"), Value(QStringLiteral("")));
    // The same manager gives up the German folder and returns to its first answer.
    EXPECT_FALSE(m->debugOverrideBundle());
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hello"));

    LocalizationEnvironment::changeSetting(QStringLiteral("DebugUsePseudolocalization"), Value(true));
    EXPECT_TRUE(m->debugUsePseudoLocalization());
    LocalizationEnvironment::changeSetting(QStringLiteral("DebugShowLocalizationKeys"), Value(true));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("HELLO"));
}

TEST_F(StringManager, ForcedLanguageMustBeAPlainLanguageCode)
{
    // Values that would name a folder outside the resources, or no folder at all.
    for (const char* hostile :
        { "../outside", "../outside.lproj/..", "de/../../outside", "/tmp/outside", "de\n" }) {
        // The last value, "de" with a newline, would pass a Perl-style pattern that ends in $,
        // since that also matches before a final newline.
        SCOPED_TRACE(hostile);
        LogRecorder log;
        LocalizationEnvironment::setDefault(
            QStringLiteral("DebugOverrideLanguage"), Value(QString::fromLatin1(hostile)));
        // The setting is stored first and the manager dropped after it, so the next one meets the
        // value when it starts.
        TSStringManager::resetDefaultManagerForTesting();
        auto m = manager();
        EXPECT_TRUE(m->debugOverrideLanguage().isEmpty());
        EXPECT_FALSE(m->debugOverrideBundle());
        EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hello"));
        // A refused language must not affect the dynamic table either; the choice goes on as if
        // nothing were forced.
        EXPECT_EQ(m->chosenDynamicLanguage(), QStringLiteral("en"));
        // At least one, since how often the value gets looked at is not part of the rule.
        EXPECT_GE(log.count(platform::LogFlagWarning, QStringLiteral("not a language code")), 1);

        // The same value arrives a second way, through the setter, and must be refused there too.
        m->setDebugOverrideLanguage(QString::fromLatin1(hostile));
        EXPECT_FALSE(m->debugOverrideBundle());
        EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hello"));
    }
    // A plain code whose folder is missing is accepted but opens nothing.
    auto m = manager();
    // Accepting the code and opening a folder are separate steps: the language is kept while the
    // bundle stays null.
    m->setDebugOverrideLanguage(QStringLiteral("fr"));
    EXPECT_EQ(m->debugOverrideLanguage(), QStringLiteral("fr"));
    EXPECT_FALSE(m->debugOverrideBundle());
}

TEST_F(StringManager, DropsNullAndWronglyTypedDynamicTexts)
{
    LogRecorder log;
    // Only strings survive inside a language. A language that is not an object is dropped whole,
    // while an empty object such as "es" is kept.
    const Value cleaned = TSStringManager::sanitizedDynamicStrings(
        json("{\"en\": {\"IN_BOTH\": null, \"HELLO\": 5, \"A\": \"a\", \"B\": [\"x\"], \"C\": {\"d\": 1}}, "
             "\"de\": \"not an object\", \"fr\": null, \"es\": {}}"));
    EXPECT_EQ(cleaned, json("{\"en\": {\"A\": \"a\"}, \"es\": {}}"));
    // One warning for each thing dropped: IN_BOTH, HELLO, B and C inside "en", then the languages
    // "de" and "fr", which makes six.
    EXPECT_EQ(log.count(platform::LogFlagWarning, QStringLiteral("Dynamic strings")), 6);

    // The lookup goes on to the tables for the dropped keys.
    auto m = manager();
    // The new table replaces the shipped one completely. IN_BOTH therefore falls back to "Table
    // text" and not to the earlier "Dynamic text".
    m->updateStringsForKeysWithDictionary(json("{\"en\": {\"IN_BOTH\": null, \"HELLO\": 5, \"A\": \"a\"}}"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Table text"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Hello"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("A")), QStringLiteral("a"));
}

TEST_F(StringManager, ChoosesTheLanguageOfTheDynamicTable)
{
    // locale and languages describe the device, members lists the languages in the dynamic table,
    // and forced is the debug language. An expected value without characters means that no
    // language is chosen.
    struct Case {
        const char* locale;
        QStringList languages;
        const char* members;
        bool china;
        const char* forced;
        const char* expected;
    };
    // The rows show the order of preference. A forced language wins if the table has it. An exact
    // locale match such as en_GB beats plain en, and fr-CA settles for fr. Brazilian Portuguese
    // serves a pt_BR device but not a pt_PT one, which gets English. With nothing suitable, the
    // China variant takes zh-Hans; otherwise English is used, or "fr" in the row whose table has
    // no English.
    const Case cases[] = {
        { "en_GB", { "en" }, "[\"en\", \"en_GB\"]", false, "", "en_GB" },
        { "fr_CA", { "fr-CA" }, "[\"en\", \"fr\"]", false, "", "fr" },
        { "pt_PT", { "pt-PT" }, "[\"en\", \"pt-BR\"]", false, "", "en" },
        { "pt_PT", { "pt" }, "[\"en\", \"pt-BR\"]", false, "", "en" },
        { "pt_BR", { "pt" }, "[\"en\", \"pt-BR\"]", false, "", "pt-BR" },
        { "de_DE", { "de" }, "[\"fr\", \"zh-Hans\", \"en\"]", true, "", "zh-Hans" },
        { "de_DE", { "de" }, "[\"fr\", \"zh-Hans\", \"it\"]", false, "", "fr" },
        { "de_DE", { "de-AT" }, "[\"en\", \"DE\"]", false, "", "DE" }, // the prefix ignores case
        { "en_US", { "en" }, "[\"en\", \"de\"]", false, "de", "de" },
        { "en_US", { "en" }, "[\"en\", \"de\"]", false, "it", "en" }, // a forced language not in the table
        { "en_US", { "en" }, "[]", false, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.members + " " + c.forced);
        // Device and settings are put in place before the table is handed over, because the
        // language is chosen from them at that point or later.
        env.setDevice(QString::fromLatin1(c.locale), c.languages);
        LocalizationEnvironment::setDefault(QStringLiteral("ChinaVariantOverride"), Value(c.china));
        LocalizationEnvironment::setDefault(
            QStringLiteral("DebugOverrideLanguage"), Value(QString::fromLatin1(c.forced)));
        // Every language gets the same dummy text, as the choice depends on the language codes and
        // not on the contents.
        Value::Dictionary table;
        const Value members = json(c.members);
        for (const Value& member : members.elements())
            table.set(member.toString(), json("{\"K\": \"text\"}"));
        auto m = manager();
        m->updateStringsForKeysWithDictionary(std::move(table).build());
        EXPECT_EQ(m->chosenDynamicLanguage(), QString::fromLatin1(c.expected));
        // Where no language is expected there must be no table of strings at all, rather than an
        // empty one.
        EXPECT_EQ(m->stringsForKeys().has_value(), *c.expected != '\0');
    }
    // The Portuguese rule can be switched off.
    auto m = manager();
    EXPECT_FALSE(m->shouldFallBackToLocalizationWithLocale(QStringLiteral("pt_PT"), QStringLiteral("pt-PT")));
    // The same manager changes its answer, so the setting is consulted after the manager was
    // created and not fixed at that time.
    LocalizationEnvironment::setDefault(
        QStringLiteral("DisableSpecialCaseBrazilianPortugueseHandling"), Value(true));
    EXPECT_TRUE(m->shouldFallBackToLocalizationWithLocale(QStringLiteral("pt_PT"), QStringLiteral("pt-PT")));
}

TEST_F(StringManager, BrazilianUsersGetTheirOwnFolder)
{
    // The preferred language is just "pt"; the region in the locale is what leads to the pt-BR
    // folder.
    env.setDevice(QStringLiteral("pt_BR"), { QStringLiteral("pt") });
    auto m = manager();
    EXPECT_EQ(
        m->currentBundle()->bundlePath(), QDir(env.resourcesPath()).filePath(QStringLiteral("pt-BR.lproj")));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("HELLO")), QStringLiteral("Olá"));
}

TEST_F(StringManager, UpdatesFromTheNotificationAndTheWorkingCopy)
{
    // The manager has to exist before anything is posted, or nobody would be there to react to the
    // notifications below.
    auto m = manager();
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Dynamic text"));
    // The shipped copy was seeded into Documents.
    EXPECT_TRUE(QFile::exists(TSStringManager::dynamicStringsFilePath()));

    // Observing starts after the first lookup, so the count leaves out the initial loading.
    int announced = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSStringManagerDidUpdateStringsNotification, {},
        [&](const platform::Notification&) { ++announced; });

    // A table in the notification replaces the texts without reading the file.
    Value::Dictionary info;
    // The table travels under the key jsonObject in the notification's dictionary.
    info.set(QStringLiteral("jsonObject"), json("{\"en\": {\"IN_BOTH\": \"From the notification\"}}"));
    platform::NotificationCenter::defaultCenter().post(
        kTSDynamicStringsJSONDidUpdateNotification, {}, std::move(info).build());
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("From the notification"));

    // Without one, the working copy is read again.
    ASSERT_TRUE(platform::writeFileAtomically(
        TSStringManager::dynamicStringsFilePath(), "{\"en\": {\"IN_BOTH\": \"Downloaded\"}}"));
    platform::NotificationCenter::defaultCenter().post(kTSDynamicStringsJSONDidUpdateNotification);
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Downloaded"));
    // One announcement for each of the two updates above, whether the table came with the
    // notification or from the file.
    EXPECT_EQ(announced, 2);

    // Forcing the bundled copy replaces the download at the next build from file.
    LocalizationEnvironment::setDefault(QStringLiteral("forceBundledDynamicStrings"), Value(true));
    // The setting alone is not shown to change the texts; this post makes the manager build from
    // file again, and the bundled copy is then used.
    platform::NotificationCenter::defaultCenter().post(kTSDynamicStringsJSONDidUpdateNotification);
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Dynamic text"));

    // A broken working copy and no shipped one: the tables answer, and every lookup tries again.
    LocalizationEnvironment::setDefault(QStringLiteral("forceBundledDynamicStrings"), Value(false));
    // The shipped copy has to go as well, otherwise it could stand in for the broken file and the
    // table would not stay empty.
    QFile::remove(QDir(env.resourcesPath()).filePath(QStringLiteral("dynamicStrings.json")));
    ASSERT_TRUE(platform::writeFileAtomically(TSStringManager::dynamicStringsFilePath(), "{broken"));
    platform::NotificationCenter::defaultCenter().post(kTSDynamicStringsJSONDidUpdateNotification);
    EXPECT_FALSE(m->stringsForKeys().has_value());
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Table text"));
    // No notification follows this write. With no dynamic table held, the next lookup reads the
    // file itself and finds the repaired text.
    ASSERT_TRUE(platform::writeFileAtomically(
        TSStringManager::dynamicStringsFilePath(), "{\"en\": {\"IN_BOTH\": \"Repaired\"}}"));
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Repaired"));
}

TEST_F(StringManager, WithoutAnEnglishFolderAMissingKeyIsNull)
{
    // The folder is removed and the bundles reset before the manager is first asked for, so that
    // it starts without an English folder.
    QDir(QDir(env.resourcesPath()).filePath(QStringLiteral("en.lproj"))).removeRecursively();
    platform::Bundle::resetForTesting();
    LogRecorder log;
    auto m = manager();
    // With the English folder in place a missing key comes back as its own text, so callers can
    // get a null string only when that last step is unavailable.
    EXPECT_TRUE(m->locStringForKey(QStringLiteral("NOWHERE")).isNull());
    // The dynamic strings do not depend on the English folder and still answer.
    EXPECT_EQ(m->locStringForKey(QStringLiteral("IN_BOTH")), QStringLiteral("Dynamic text"));
}
