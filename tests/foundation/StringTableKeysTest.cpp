// Every text key the code asks for by name is shipped: a key missing from both the English table
// and the dynamic strings reaches the screen as the key itself.

#include "platform/base/JSON.h"
#include "platform/base/StringsTable.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

namespace {

const QString kSourceRoot = QStringLiteral(TESSARY_SOURCE_DIR);

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ways the code names a key: the string manager's lookups, and the helpers that hand a literal
// key on to them. Each pattern captures the key.
const std::vector<QRegularExpression>& keyPatterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> list;
        for (const char* pattern :
            {
                R"re((?:locStringForKey|TSLocString|TSLocalizedStringForKey)\(\s*QStringLiteral\("([^"]+)"\))re",
                R"re((?:locStringForKey|TSLocString|TSLocalizedStringForKey)\(\s*QString::fromLatin1\("([^"]+)"\))re",
                // Date patterns chosen by formatter kind.
                R"re(patternKey\s*=\s*QStringLiteral\("([^"]+)"\))re",
                // Durations: the singular and plural keys handed to one helper.
                R"re(part\(\s*\w+,\s*"([^"]+)",\s*"[^"]+"\))re",
                R"re(part\(\s*\w+,\s*"[^"]+",\s*"([^"]+)"\))re",
                // Reasons an account field is refused.
                R"re(refuse\(\s*\w+,\s*"([^"]+)"\))re",
            })
            list.emplace_back(QString::fromLatin1(pattern));
        return list;
    }();
    return patterns;
}

// Key -> the first source file that asks for it.
QHash<QString, QString> keysAskedForInSources()
{
    QHash<QString, QString> keys;
    QDirIterator files(kSourceRoot + QStringLiteral("/src"),
        { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = QString::fromUtf8(contents(path));
        for (const QRegularExpression& pattern : keyPatterns()) {
            for (auto it = pattern.globalMatch(text); it.hasNext();) {
                const QString key = it.next().captured(1);
                if (!keys.contains(key))
                    keys.insert(key, QDir(kSourceRoot).relativeFilePath(path));
            }
        }
    }
    return keys;
}

QSet<QString> shippedKeys()
{
    QSet<QString> keys;
    const QString resources = kSourceRoot + QStringLiteral("/resources");
    QStringList warnings;
    const platform::Value table = platform::parseStringsTable(
        contents(resources + QStringLiteral("/en.lproj/Localizable.strings")), &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    for (const QString& key : table.keys())
        keys.insert(key);
    const platform::Value dynamic = platform::JSON::parse(
        contents(resources + QStringLiteral("/dynamicStrings.json")), platform::JSON::Fragments::Refused);
    EXPECT_TRUE(dynamic.isDictionary());
    for (const QString& key : dynamic.value(QStringLiteral("en")).keys())
        keys.insert(key);
    return keys;
}

TEST(StringTableKeys, EveryKeyTheCodeAsksForIsShipped)
{
    const QHash<QString, QString> asked = keysAskedForInSources();
    // The patterns still see the code: a handful of lookups are known to be there.
    for (const char* known : { "JUST_NOW", "TOC_NO_ITEMS_ERROR_MSG", "N_SECONDS_FORMAT", "TIME_FORMAT" })
        EXPECT_TRUE(asked.contains(QString::fromLatin1(known))) << known;

    const QSet<QString> shipped = shippedKeys();
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        EXPECT_TRUE(shipped.contains(it.key()))
            << it.key().toStdString() << " (asked for in " << it.value().toStdString() << ")";
}

// A key defined twice in a table silently takes its later text: every key is defined once.
TEST(StringTableKeys, EachKeyIsDefinedOnceInEveryTable)
{
    QDirIterator tables(kSourceRoot + QStringLiteral("/resources"), { QStringLiteral("*.strings") },
        QDir::Files, QDirIterator::Subdirectories);
    const QRegularExpression definition(
        QStringLiteral(R"re(^\s*"((?:[^"\\]|\\.)+)"\s*=)re"), QRegularExpression::MultilineOption);
    int seenTables = 0;
    while (tables.hasNext()) {
        const QString path = tables.next();
        ++seenTables;
        QSet<QString> keys;
        for (auto it = definition.globalMatch(QString::fromUtf8(contents(path))); it.hasNext();) {
            const QString key = it.next().captured(1);
            EXPECT_FALSE(keys.contains(key)) << key.toStdString() << " twice in "
                                             << QDir(kSourceRoot).relativeFilePath(path).toStdString();
            keys.insert(key);
        }
    }
    EXPECT_GT(seenTables, 0);
}

} // namespace
