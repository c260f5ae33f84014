#include "foundation/LocaleUtility.h"
#include "foundation/StringLocalization.h"
#include "foundation/URLCDN.h"

#include "LocalizationFixture.h"

#include <gtest/gtest.h>

using foundationtest::LocalizationEnvironment;

TEST(PreferredLanguages, AnswersFromTheDeviceListKeptOnce)
{
    struct Case {
        QStringList languages;
        bool cjk;
        bool japanese;
        bool simplified;
        bool firstCJKIsChinese;
        bool firstChineseIsSimplified;
    };
    const Case cases[] = {
        { { "ko", "ja", "zh-Hans" }, true, false, false, false, true },
        { { "en", "zh-Hant", "zh-Hans" }, false, false, false, true, false },
        { { "zh-HK" }, true, false, false, true, false },
        { { "zh-Hans-CN", "ja" }, true, false, true, true, false },
        { { "ja" }, true, true, false, false, false },
        { { "en", "ko", "zh-Hans" }, false, false, false, false, true }, // Korean first decides
        { { "kr", "zh-Hans" }, false, false, false, true, true }, // "kr" is a country, not Korean
        { {}, false, false, false, false, false },
    };
    LocalizationEnvironment env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.join(QLatin1Char(',')).toStdString());
        env.setDevice(QStringLiteral("en_US"), c.languages);
        EXPECT_EQ(ts_currentUserPreferredLanguage(), c.languages.value(0, QStringLiteral("en")));
        EXPECT_EQ(ts_isPreferredLanguageCJK(), c.cjk);
        EXPECT_EQ(ts_currentUserPreferredLanguageIsJapanese(), c.japanese);
        EXPECT_EQ(ts_currentUserPreferredLanguageIsSimplifiedChinese(), c.simplified);
        EXPECT_EQ(ts_currentUserFirstCJKFallbackFontIsChinese(), c.firstCJKIsChinese);
        EXPECT_EQ(ts_currentUserFirstChineseFallbackFontIsSimplifiedChinese(), c.firstChineseIsSimplified);
    }
    // Kept for the life of the process: a later change of the device's list is not seen.
    env.setDevice(QStringLiteral("en_US"), { QStringLiteral("ja") });
    EXPECT_EQ(ts_currentUserPreferredLanguage(), QStringLiteral("ja"));
    env.device().setPreferredLanguages({ QStringLiteral("de") });
    EXPECT_EQ(ts_currentUserPreferredLanguage(), QStringLiteral("ja"));
    EXPECT_EQ(ts_currentUserPreferredLanguages(), QStringList { QStringLiteral("ja") });
}

TEST(ScriptAnalysis, FlagsByCharacterClass)
{
    const QString kanji = QStringLiteral("日"); // in the Japanese table
    const QString chineseOnly = QStringLiteral("们"); // a simplified character Japanese lacks
    const QString hangul = QStringLiteral("한");
    struct Case {
        QString text;
        std::uint32_t flags;
    };
    const Case cases[] = {
        { QString(), 0 },
        { QStringLiteral("abc"), 0 },
        { QStringLiteral("abc") + kanji, 1 | 4 },
        { QStringLiteral("abcd") + kanji, 1 | 4 }, // 5 / 4 = 1
        { QStringLiteral("abcdefgh") + kanji, 1 },
        // Letters up to the symbol blocks count towards the total like ASCII.
        { QStringLiteral("\u00e9\u0416\u1fff") + kanji, 1 | 4 },
        { QStringLiteral("\u00e9\u0416\u1fffabcde") + kanji, 1 },
        { hangul, 1 | 4 | 8 | 16 },
        { chineseOnly, 1 | 4 | 32 },
        { QStringLiteral("かな"), 1 | 4 },
        { QString(QChar(0x3297)), 2 }, // an emoji here, though CJK by range
        { QStringLiteral("ab") + QString::fromUcs4(U"\U0001F601"), 2 },
        { QString::fromUcs4(U"\U0001F600"), 0 }, // newer than the carriers' emoji: not in the table
        { kanji + hangul + QStringLiteral("한국어"), 1 | 4 | 8 | 16 },
        // A lone high surrogate takes the kanji after it along: nothing is counted.
        { QString(QChar(0xD83D)) + kanji, 4 * 0 },
        // A lone low surrogate is skipped alone.
        { QString(QChar(0xDE00)) + kanji, 1 | 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ts_characterSetAnalysis(c.text), c.flags) << c.text.toStdString();
    }

    const QString text = QStringLiteral("abc") + kanji;
    EXPECT_EQ(ts_characterSetAnalysisForRange(text, platform::Range(3, 1)), 1u | 4u);
    EXPECT_EQ(ts_characterSetAnalysisForRange(text, platform::Range(0, 3)), 0u);
    EXPECT_EQ(ts_characterSetAnalysisForRange(text, platform::Range(4, 0)), 0u);
    EXPECT_EQ(ts_characterSetAnalysisForRange(text, platform::Range(2, 3)), 0u);

    EXPECT_TRUE(ts_containsCJKCharacters(QString(QChar(0x3297))));
    EXPECT_TRUE(ts_containsCJKCharacters(QStringLiteral("x") + hangul));
    EXPECT_FALSE(ts_containsCJKCharacters(QStringLiteral("Ünïcödé")));
    // A long Latin text is passed over unit by unit; what follows it is still read whole.
    const QString latin = QStringLiteral("The survey ran for three seasons, and the counts held steady. ");
    EXPECT_TRUE(ts_containsCJKCharacters(latin + QString::fromUcs4(U"\U00020000")));
    EXPECT_FALSE(ts_containsCJKCharacters(latin + QStringLiteral("\u2192 \u2E7F") + QChar(0xD840)));
    EXPECT_TRUE(ts_isASCIICharacter(QStringLiteral("a")));
    EXPECT_FALSE(ts_isASCIICharacter(QStringLiteral("é")));
    EXPECT_FALSE(ts_isASCIICharacter(QStringLiteral("ab")));
}

TEST(ScriptAnalysis, CodePointsAcrossSurrogates)
{
    const QString text
        = QString::fromUcs4(U"a\U00020000") + QChar(0xDC00) + QChar(0xD800) + QStringLiteral("b");
    struct Step {
        qsizetype index;
        char32_t codePoint;
        qsizetype next;
    };
    const Step steps[] = {
        { 0, U'a', 1 },
        { 1, 0x20000, 3 },
        { 3, 0xFFFD, 4 }, // lone low surrogate
        { 4, 0xFFFD, 6 }, // high surrogate before "b": "b" goes with it
        { 5, U'b', 6 },
        { 6, 0, 7 },
        { -1, 0, 0 },
    };
    for (const Step& s : steps) {
        qsizetype next = -99;
        EXPECT_EQ(TSStringGetLongCharacterFromInlineBuffer(text, s.index, &next), s.codePoint) << s.index;
        EXPECT_EQ(next, s.next) << s.index;
    }
    EXPECT_TRUE(TSCharacterIsCJK(0x2E80));
    EXPECT_FALSE(TSCharacterIsCJK(0x2E7F));
    EXPECT_TRUE(TSCharacterIsCJK(0x2B81F));
    EXPECT_FALSE(TSCharacterIsCJK(0x2B820));
    EXPECT_TRUE(TSCharacterIsEmojiOrSymbol(0x1F1E6));
    EXPECT_TRUE(TSCharacterIsEmojiOrSymbol(0xE537));
    EXPECT_FALSE(TSCharacterIsEmojiOrSymbol(0xE538));
    EXPECT_FALSE(TSCharacterIsEmojiOrSymbol(0x1F6C1));
    EXPECT_TRUE(TSCharacterIsInJapaneseCharacterTable(0x30A0));
    EXPECT_FALSE(TSCharacterIsInJapaneseCharacterTable(0x3040));
    EXPECT_FALSE(TSCharacterIsInJapaneseCharacterTable(0xAC00));
}

TEST(LocalizationAnalysis, JapaneseTableHoldsTheSupplementaryKanjiOfBothNationalSets)
{
    // JIS X 0208, its vendor extensions, then JIS X 0212 and JIS X 0213 (both planes).
    for (char32_t c : { 0x65E5u, 0xFA11u, 0x4E02u, 0x4FF1u, 0x3402u, 0x2000Bu })
        EXPECT_TRUE(TSCharacterIsInJapaneseCharacterTable(c)) << std::hex << std::uint32_t(c);
    // Simplified Chinese forms stay outside, so that Chinese text is still told apart.
    for (char32_t c : { 0x4EECu, 0x8FD9u, 0x8BF4u })
        EXPECT_FALSE(TSCharacterIsInJapaneseCharacterTable(c)) << std::hex << std::uint32_t(c);
    EXPECT_EQ(
        ts_characterSetAnalysis(QStringLiteral("俱楽部")) & TSCharacterSetAnalysisHasNonJapaneseCJK, 0u);
}

// The table is the Japanese face's repertoire block by block, the same on every machine. Five
// characters more than the face it stands for are in it: two marks of the CJK punctuation, two
// enclosed forms and one unified ideograph, which the collection holds and that face lacks.
TEST(LocalizationAnalysis, JapaneseTableCountsByBlock)
{
    struct Block {
        const char* name;
        char32_t first;
        char32_t last;
        int count;
    };
    const Block blocks[] = {
        { "radicals", 0x2E80, 0x2FFF, 282 },
        { "CJK symbols and punctuation", 0x3000, 0x303F, 37 + 2 },
        { "kana", 0x3040, 0x30FF, 189 },
        { "bopomofo to katakana extensions", 0x3100, 0x31FF, 32 },
        { "enclosed and compatibility", 0x3200, 0x33FF, 292 + 2 },
        { "extension A", 0x3400, 0x4DBF, 202 },
        { "unified ideographs", 0x4E00, 0x9FFF, 10766 + 1 },
        { "Hangul, never", 0xA960, 0xD7FF, 0 },
        { "compatibility ideographs", 0xF900, 0xFAFF, 113 },
        { "half-width and full-width forms", 0xFF00, 0xFFEF, 166 },
        { "extension B", 0x20000, 0x2A6DF, 347 },
        { "extensions C and D", 0x2A700, 0x2B81F, 26 },
        { "outside the CJK ranges, never", 0x0000, 0x2E7F, 0 },
    };
    int total = 0;
    for (const Block& block : blocks) {
        int count = 0;
        for (char32_t c = block.first; c <= block.last; ++c)
            count += TSCharacterIsInJapaneseCharacterTable(c) ? 1 : 0;
        EXPECT_EQ(count, block.count) << block.name;
        total += count;
    }
    EXPECT_EQ(total, 12452 + 5);
    // Every katakana; every hiragana but the three unassigned code points.
    for (char32_t c = 0x30A0; c <= 0x30FF; ++c)
        EXPECT_TRUE(TSCharacterIsInJapaneseCharacterTable(c)) << std::hex << std::uint32_t(c);
    for (char32_t c : { 0x3040u, 0x3097u, 0x3098u })
        EXPECT_FALSE(TSCharacterIsInJapaneseCharacterTable(c)) << std::hex << std::uint32_t(c);
}

TEST(ContentDelivery, RewritesOnlyTheHostOfURLsOnTheDeliveryHost)
{
    const TSCDNSettings settings { QStringLiteral("jp-"), QStringLiteral("cdn.example.com") };
    struct Case {
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        { "https://cdn.example.com/a/b.jpg", "https://jp-cdn.example.com/a/b.jpg" },
        // Port, query (a signed URL's signature), fragment and user information stay.
        { "https://cdn.example.com:8443/a.jpg?sig=abc%3D&e=1#top",
            "https://jp-cdn.example.com:8443/a.jpg?sig=abc%3D&e=1#top" },
        { "https://user:pw@cdn.example.com/x?y=1", "https://user:pw@jp-cdn.example.com/x?y=1" },
        { "https://cdn.example.com", "https://jp-cdn.example.com" },
        { "https://cdn.example.com?q=1", "https://jp-cdn.example.com?q=1" },
        // Other hosts, and the host in another case, are left alone.
        { "https://www.example.com/a.jpg", "https://www.example.com/a.jpg" },
        { "https://CDN.example.com/a.jpg", "https://CDN.example.com/a.jpg" },
        { "https://cdn.example.com.evil.test/a.jpg", "https://cdn.example.com.evil.test/a.jpg" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const platform::URL url(QString::fromLatin1(c.url));
        EXPECT_EQ(CDNPrefixedURLIfNecessary(url, settings).absoluteString(), QString::fromLatin1(c.expected))
            << c.url;
    }
    const platform::URL url(QStringLiteral("https://cdn.example.com/a.jpg"));
    EXPECT_TRUE(shouldAddCDNPrefixToURL(url, settings));
    EXPECT_FALSE(shouldAddCDNPrefixToURL(url, { QString(), settings.host }));
    EXPECT_FALSE(shouldAddCDNPrefixToURL(url, { settings.prefix, QString() }));
    // A prefix that would move the request to another host is refused.
    EXPECT_EQ(CDNPrefixedURLIfNecessary(url, { QStringLiteral("evil.test/"), settings.host }), url);
    EXPECT_EQ(CDNPrefixedURLIfNecessary(url, { QStringLiteral("me@"), settings.host }), url);

    // The one-argument form asks the installed provider.
    TSSetCDNSettingsProvider([settings] { return settings; });
    EXPECT_EQ(
        CDNPrefixedURLIfNecessary(url).absoluteString(), QStringLiteral("https://jp-cdn.example.com/a.jpg"));
    TSSetCDNSettingsProvider(nullptr);
}
