/*
 * Builds a small resources folder on disk and checks how a Bundle lists its localizations, ranks
 * them against the preferred languages, looks up strings and finds resource paths. The fixture
 * writes its files before it opens the bundle; the tests then set the preferred languages, which
 * are static state shared by all bundles, and read through that bundle. Clearing that state after
 * each fixture test keeps one test's languages out of the next. Codes and paths that climb out of
 * the bundle are tried against a real file beside it, so a null result means a refusal and not
 * just a missing file.
 */
#include "platform/base/Bundle.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small resources folder: English, Brazilian Portuguese, French without a string table,
// simplified Chinese, a table at the top and resources inside and outside localizations.
class BundleTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use the bundle
    // without checking it for null.
    void SetUp() override
    {
        root = dir.path() + "/resources";
        put("Info.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleVersion</key><string>7</string></dict></plist>");
        put("en.lproj/Localizable.strings", "\"HELLO\" = \"Hello\";\n\"ONLY_EN\" = \"English only\";\n");
        put("en.lproj/Errors.strings", "\"E\" = \"An error\";");
        put("pt-BR.lproj/Localizable.strings", "/* Brazilian */\n\"HELLO\" = \"Ol\xC3\xA1\";\n");
        put("zh-Hans.lproj/Localizable.strings", "\"HELLO\" = \"\xE4\xBD\xA0\xE5\xA5\xBD\";");
        put("fr.lproj/images/local.png", "fr");
        put("en.lproj/images/local.png", "en");
        put("images/icon.png", "png");
        put("Top.strings", "\"T\" = \"top\";");
        // The name ends in .lproj but holds spaces, so localizations() must leave this folder out
        // of its list.
        QDir().mkpath(root + "/not a language.lproj");
        bundle = Bundle::bundleWithPath(root);
        ASSERT_TRUE(bundle);
    }
    // The languages are set through a static method and would outlast the fixture; the empty list
    // takes back the test's choice.
    void TearDown() override { Bundle::setPreferredLanguages({}); }

    // The assertion returns from this helper only, so after a failed write SetUp goes on to its
    // next line, with the test already marked as failed.
    void put(const QString& relative, const QByteArray& bytes)
    {
        ASSERT_TRUE(writeFileAtomically(root + "/" + relative, bytes));
    }

    // Deletes the whole tree when the fixture object is destroyed, which gives each test a fresh
    // folder.
    QTemporaryDir dir;
    QString root;
    std::shared_ptr<Bundle> bundle;
};

} // namespace

// Needs no fixture, because it reads the resources that come with the program. The reset comes
// first so that the result does not depend on what earlier tests in the same process did with the
// main bundle.
TEST(MainBundle, FindsTheShippedResources)
{
    Bundle::resetForTesting();
    const auto main = Bundle::mainBundle();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->bundlePath().endsWith("/resources"));
    EXPECT_EQ(main->shortVersionString(), "0.1.0");
    EXPECT_EQ(main->bundleVersion(), "1");
    EXPECT_EQ(main->infoValue("CFBundleDisplayName").toString(), "Tessary");
    EXPECT_FALSE(main->bundleIdentifier().isEmpty());
    // The second call must return the same object, not an equal bundle opened anew.
    EXPECT_EQ(Bundle::mainBundle(), main);
    // The path exists but is a file, and a bundle opens only on a folder.
    EXPECT_FALSE(Bundle::bundleWithPath(main->bundlePath() + "/Info.plist"));
}

TEST_F(BundleTest, LocalizationsAndPreferredMatching)
{
    // The list is in alphabetical order, not in the order SetUp wrote the folders, where French
    // came last.
    EXPECT_EQ(bundle->localizations(), QStringList({ "en", "fr", "pt-BR", "zh-Hans" }));
    struct Case {
        QStringList preferred;
        QStringList expected;
    };
    // Each result ends with English, the language to fall back on, and names it once even when it
    // was also asked for, as with "EN-gb". Underscore and hyphen count as the same, and so do
    // upper and lower case. A longer code may lose its last part to match: "zh-Hans-CN" finds
    // "zh-Hans" and "fr-CA" finds "fr". Languages without a folder, such as "de", drop out.
    const Case cases[] = {
        { { "pt-BR" }, { "pt-BR", "en" } },
        { { "pt_BR" }, { "pt-BR", "en" } },
        { { "pt-PT" }, { "en" } }, // no "pt" folder: nothing matches by dropping the region
        { { "fr-CA", "pt-BR" }, { "fr", "pt-BR", "en" } },
        { { "zh-Hans-CN" }, { "zh-Hans", "en" } },
        { { "de", "../x" }, { "en" } },
        { { "EN-gb" }, { "en" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferred.join(",").toStdString());
        Bundle::setPreferredLanguages(c.preferred);
        EXPECT_EQ(bundle->preferredLocalizations(), c.expected) << c.preferred.join(",").toStdString();
    }
}

TEST_F(BundleTest, LocalizedStringFallbacks)
{
    Bundle::setPreferredLanguages({ "pt-BR" });
    EXPECT_EQ(bundle->localizedString("HELLO"), QStringLiteral("Ol\u00E1"));
    // One table answers, as on the platform: a key the Brazilian table lacks is missing.
    EXPECT_EQ(bundle->localizedString("ONLY_EN"), "ONLY_EN");
    // An empty fallback counts as no fallback, so the key itself comes back.
    EXPECT_EQ(bundle->localizedString("ONLY_EN", ""), "ONLY_EN");
    EXPECT_EQ(bundle->localizedString("ONLY_EN", "fallback"), "fallback");
    // A null key cannot stand in for a missing string, so the result is the fallback, or empty
    // text when there is none.
    EXPECT_EQ(bundle->localizedString(QString(), "v"), "v");
    EXPECT_EQ(bundle->localizedString(QString()), "");
    // The Brazilian folder has no Errors table: the English one answers.
    EXPECT_EQ(bundle->localizedString("E", QString(), "Errors"), "An error");
    // This table lies outside the localizations and is still found with Brazilian Portuguese
    // preferred.
    EXPECT_EQ(bundle->localizedString("T", QString(), "Top"), "top");
    // Seen from the Brazilian folder this path leads to a real table that holds "E", so getting
    // the key back shows that a table name cannot climb to another folder.
    EXPECT_EQ(bundle->localizedString("E", QString(), "../en.lproj/Errors"), "E");

    // The French folder exists but has no string table, so the lookup moves on to English.
    Bundle::setPreferredLanguages({ "fr" });
    EXPECT_EQ(bundle->localizedString("HELLO"), "Hello");
    Bundle::setPreferredLanguages({ "zh-Hans" });
    EXPECT_EQ(bundle->localizedString("HELLO"), QStringLiteral("\u4F60\u597D"));

    // A localization folder opened as a bundle reads its tables at its top.
    const auto brazil = bundle->localizationBundle("pt-BR");
    ASSERT_TRUE(brazil);
    EXPECT_EQ(brazil->localizedString("HELLO"), QStringLiteral("Ol\u00E1"));
    EXPECT_EQ(brazil->stringTable("Localizable")["HELLO"].toString(), QStringLiteral("Ol\u00E1"));
    // The localization folder has no Info.plist; its info must still be a dictionary, so callers
    // can look up keys in it.
    EXPECT_TRUE(brazil->infoDictionary().isDictionary());
    EXPECT_FALSE(bundle->localizationBundle("de"));
    EXPECT_EQ(bundle->infoValue("CFBundleVersion").toString(), "7");
}

TEST_F(BundleTest, LanguageCodesThatAreNotPlainAreRefused)
{
    struct Case {
        const char* code;
        bool valid;
    };
    // Accepted codes have their parts joined by a hyphen or an underscore, and a part may be
    // digits, as in "es-419". One letter is too short for a language and the seven of "english"
    // are too many.
    const Case cases[] = {
        { "en", true }, { "pt-BR", true }, { "zh-Hans", true }, { "zh_Hant_HK", true }, { "es-419", true },
        { "", false }, { "../x", false }, { "..", false }, { "en/..", false }, { "/etc", false },
        { "e", false }, { "en-", false }, { "en..", false }, { "en\\x", false }, { "english", false },
        { "en-B R", false }, { "de\n", false }, // a trailing line break is no part of a code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Bundle::isValidLanguageCode(c.code), c.valid) << c.code;
    }

    // A folder outside the bundle that a crafted code would reach.
    ASSERT_TRUE(writeFileAtomically(dir.path() + "/x.lproj/Localizable.strings", "\"HELLO\" = \"outside\";"));
    // The bundle root is the folder "resources", so "../x" plus ".lproj" names the folder just
    // written next to it.
    EXPECT_TRUE(bundle->localizationFolder("../x").isNull());
    EXPECT_FALSE(bundle->localizationBundle("../x"));
    EXPECT_TRUE(bundle->stringTable("Localizable", "../x").isEmpty());
    Bundle::setPreferredLanguages({ "../x" });
    // The bad code is dropped from the preferred list and English answers; the text "outside"
    // would mean that the other folder was read.
    EXPECT_EQ(bundle->localizedString("HELLO"), "Hello");
    EXPECT_TRUE(bundle->pathForResource("Localizable", "strings", QString(), "../x").isNull());
    EXPECT_TRUE(bundle->pathForResource("../x.lproj/Localizable", "strings").isNull());
    // Two steps up are needed to reach the same file from inside a localization folder, so both
    // depths are tried.
    EXPECT_TRUE(bundle->pathForResource("Localizable", "strings", "../../x.lproj").isNull());
    EXPECT_TRUE(bundle->pathForResource("/etc/passwd", "").isNull());
}

TEST_F(BundleTest, ResourcePaths)
{
    Bundle::setPreferredLanguages({ "fr" });
    EXPECT_EQ(bundle->pathForResource("icon", "png", "images"), root + "/images/icon.png");
    // The extension may be part of the name when the type is empty.
    EXPECT_EQ(bundle->pathForResource("icon.png", "", "images"), root + "/images/icon.png");
    // Both the French and the English folder hold this image, so the preferred language decides;
    // the next call names a language and overrides that.
    EXPECT_EQ(bundle->pathForResource("local", "png", "images"), root + "/fr.lproj/images/local.png");
    EXPECT_EQ(bundle->pathForResource("local", "png", "images", "en"), root + "/en.lproj/images/local.png");
    Bundle::setPreferredLanguages({ "pt-BR" });
    // The Brazilian folder has no such image, and the search goes on to the English one.
    EXPECT_EQ(bundle->pathForResource("local", "png", "images"), root + "/en.lproj/images/local.png");
    EXPECT_TRUE(bundle->pathForResource("missing", "png").isNull());
    EXPECT_EQ(bundle->pathForResource("Info", "plist"), root + "/Info.plist");
}

TEST_F(BundleTest, MalformedTableKeepsWhatItReadsAndWarnsOnce)
{
    // The second entry lacks its equals sign. The parser must drop that entry alone and pick up
    // again at the third.
    put("de.lproj/Localizable.strings", "\"A\" = \"a\";\n\"B\" \"b\";\n\"C\" = \"c\";");
    // A second bundle is opened because the fixture's own was made before the German folder
    // existed.
    const auto other = Bundle::bundleWithPath(root);
    testsupport::ExpectAssertions log;
    Bundle::setPreferredLanguages({ "de" });
    EXPECT_EQ(other->localizedString("A"), "a");
    EXPECT_EQ(other->localizedString("B"), "B");
    EXPECT_EQ(other->localizedString("C"), "c");
    // Three lookups went to the broken table, yet one warning is expected, so the lookups must not
    // each report it again.
    const QStringList warnings = log.messages(LogFlagWarning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("de.lproj/Localizable.strings")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("line 2")) << warnings[0].toStdString();
}
