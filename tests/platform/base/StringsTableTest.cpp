/*
 * Feeds raw bytes to parseStringsTable and compares the dictionary it returns, entry by entry and
 * in order, along with the number of warnings it adds. The first test is driven by a table of
 * inputs that run from well-formed text to broken text, which must still give up what can be read.
 * The second looks at the warnings themselves: the line they name and a bound on how many there
 * may be.
 */
#include "platform/base/StringsTable.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The input is bytes, not text, because the encoding is part of what the rows vary.
struct Case {
    const char* name;
    QByteArray input;
    std::vector<std::pair<QString, QString>> entries; // in order
    int warnings;
};

// Writes the mark FF FE, then the low byte of each unit before its high byte: U+65E5 becomes E5
// 65.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

TEST(StringsTable, ReadsWellFormedAndMalformedTables)
{
    // In the escapes row \101 is octal for 65, the letter A, and the unknown \z merely loses its
    // backslash. The nul row passes its length, 22, since a plain C string would end at the first
    // nul byte.
    const Case cases[] = {
        { "plain", "\"JUST_NOW\" = \"just now\";\n\"ONE\"=\"1\";",
            { { "JUST_NOW", "just now" }, { "ONE", "1" } }, 0 },
        { "comments",
            "/* translator note\n spanning lines */\n\"A\" = /* inside */ \"a\"; // trailing\n// whole "
            "line\n\"B\" = \"b\";",
            { { "A", "a" }, { "B", "b" } }, 0 },
        { "escapes", R"("E" = "q\" b\\ n\n t\t r\r a\' u\u00e9 U\U2603 oct\101 x\z";)",
            { { "E", "q\" b\\ n\n t\t r\r a' u\u00e9 U\u2603 octA xz" } }, 0 },
        { "surrogate pair", R"("S" = "\UD83D\UDE00";)", { { "S", QString::fromUtf8("\xF0\x9F\x98\x80") } },
            0 },
        { "unpaired surrogate", R"("S" = "x\uD83D";)", { { "S", QStringLiteral("x\uFFFD") } }, 1 },
        { "unquoted and key alone", "KEY = value.v2;\n\"SAME\";",
            { { "KEY", "value.v2" }, { "SAME", "SAME" } }, 0 },
        { "literal newline inside quotes", "\"M\" = \"two\nlines\";", { { "M", "two\nlines" } }, 0 },
        { "utf-8 with mark", "\xEF\xBB\xBF\"K\" = \"caf\xC3\xA9\";", { { "K", QStringLiteral("caf\u00E9") } },
            0 },
        { "utf-16 with mark", utf16le(QStringLiteral("\"K\" = \"\u65E5\u672C\";")),
            { { "K", QStringLiteral("\u65E5\u672C") } }, 0 },
        { "braces", "{ \"A\" = \"a\"; }", { { "A", "a" } }, 0 },
        { "duplicate keeps position, last wins", "\"A\"=\"1\";\"B\"=\"2\";\"A\"=\"3\";",
            { { "A", "3" }, { "B", "2" } }, 0 },
        { "stray semicolons", ";;\"A\"=\"a\";;", { { "A", "a" } }, 0 },
        { "empty", "", {}, 0 },
        // Malformed: what can be read is kept, each problem warns.
        { "missing semicolon", "\"A\" = \"a\"\n\"B\" = \"b\";", { { "A", "a" }, { "B", "b" } }, 1 },
        { "missing equals", "\"A\" \"a\";\n\"B\" = \"b\";", { { "B", "b" } }, 1 },
        { "unterminated string at end", "\"A\" = \"a\";\n\"B\" = \"b", { { "A", "a" } }, 1 },
        { "unterminated comment", "\"A\" = \"a\"; /* never closed", { { "A", "a" } }, 1 },
        { "garbage line", "\"A\" = \"a\";\n= = } ;\n\"B\" = \"b\";", { { "A", "a" }, { "B", "b" } }, 1 },
        { "value missing at end", "\"A\" = ", {}, 1 },
        { "key without value at end", "\"A\"", {}, 1 },
        { "bad utf-8 replaced", "\"A\" = \"\xFF\";", { { "A", QStringLiteral("\uFFFD") } }, 1 },
        { "missing closing brace", "{ \"A\" = \"a\";", { { "A", "a" } }, 1 },
        { "escape at end", "\"A\" = \"\\", {}, 1 },
        { "nul bytes", QByteArray("\"A\" = \"a\";\n\0\0\n\"B\"=\"b\";", 22), { { "A", "a" }, { "B", "b" } },
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList warnings;
        const Value table = parseStringsTable(c.input, &warnings);
        // Holds for empty and malformed input too. A failure here leaves the test function, so
        // later rows do not run.
        ASSERT_TRUE(table.isDictionary()) << c.name;
        std::vector<std::pair<QString, QString>> got;
        // Pairs in a vector make order count: A=1, B=2, A=3 has to read back as A=3, then B=2.
        for (const auto& [key, value] : table.entries())
            got.emplace_back(key, value.toString());
        EXPECT_EQ(got, c.entries) << c.name;
        EXPECT_EQ(warnings.size(), c.warnings) << c.name << ": " << warnings.join(" | ").toStdString();
    }
}

TEST(StringsTable, WarningsNameTheLineAndGarbageStaysBounded)
{
    QStringList warnings;
    parseStringsTable("\"A\" = \"a\";\n\n\"B\" \"b\";\n", &warnings);
    ASSERT_EQ(warnings.size(), 1);
    // Lines count from 1 and blank ones count too: the entry without its equals sign is on the
    // third.
    EXPECT_TRUE(warnings[0].startsWith("line 3:")) << warnings[0].toStdString();

    QByteArray garbage;
    for (int i = 0; i < 20000; ++i)
        garbage += "= \"x\n";
    // Drops the warning of the first parse so that the bound below covers the garbage alone.
    warnings.clear();
    const Value table = parseStringsTable(garbage, &warnings);
    EXPECT_TRUE(table.isDictionary());
    EXPECT_LE(warnings.size(), 51);
}
