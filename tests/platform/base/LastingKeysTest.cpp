#include "platform/base/LastingKeys.h"
#include "platform/base/JSON.h"
#include "platform/base/KeyTable.h"

#include <gtest/gtest.h>

#include <thread>

using platform::LastingKeys;
using platform::Value;
namespace JSON = platform::JSON;

namespace {

Value lastingParse(const QByteArray& text)
{
    return JSON::parse(text, JSON::Fragments::Refused);
}

TEST(LastingKeys, ParsedKeysShareOneTextAcrossDocumentsAndThreads)
{
    enum class Key { Title, Count_ };
    constexpr platform::KeyRow<Key> rows[] = { { Key::Title, "lasting.title" } };
    static_assert(platform::isKeyTable(rows, Key::Count_));
    const platform::KeyTable<Key, 1> table(rows);

    const QByteArray text = R"({"lasting.title": "a", "lasting.other": {"lasting.title": 1}})";
    QString fromWorker;
    std::thread([&] {
        // The document and the thread are gone before the key is read below.
        fromWorker = lastingParse(text).keys().at(0);
    }).join();
    const Value here = lastingParse(text);
    const QString key = here.keys().at(0);
    EXPECT_EQ(fromWorker, "lasting.title");
    EXPECT_EQ(fromWorker.constData(), key.constData());
    EXPECT_EQ(here["lasting.other"].keys().at(0).constData(), key.constData());
    EXPECT_EQ(table.name(Key::Title).constData(), key.constData())
        << "lookups by the table's name find it by address";
    EXPECT_TRUE(LastingKeys::holds(key));
    EXPECT_EQ(here.value(table.name(Key::Title)).toString(), "a");
}

TEST(LastingKeys, ChangingACopyLeavesTheKeyAlone)
{
    QString key = lastingParse(R"({"lasting.changed": 1})").keys().at(0);
    QString copy = key;
    copy[0] = QLatin1Char('L');
    copy += QStringLiteral("!");
    EXPECT_EQ(copy, "Lasting.changed!");
    EXPECT_EQ(key, "lasting.changed");
    EXPECT_EQ(lastingParse(R"({"lasting.changed": 1})").keys().at(0), "lasting.changed");
}

TEST(LastingKeys, LongAndUnusualKeysAreOrdinaryStrings)
{
    const QByteArray longKey(LastingKeys::kLongestKey + 1, 'k');
    const Value v = lastingParse("{\"" + longKey + "\": 1, \"\": 2, \"k\\u00e9y\\n\": 3}");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v.keys().at(0), QString::fromLatin1(longKey));
    EXPECT_FALSE(LastingKeys::holds(v.keys().at(0)));
    EXPECT_TRUE(LastingKeys::keep(longKey.toStdString()).isNull());
    EXPECT_EQ(v[""].toInt64(), 2);
    EXPECT_FALSE(v.keys().at(1).isNull());
    EXPECT_EQ(v[QStringLiteral("kéy\n")].toInt64(), 3);
    EXPECT_FALSE(LastingKeys::holds(QStringLiteral("lasting.title")));
}

TEST(LastingKeys, DictionariesTellLastingKeysApartAndFindOrdinaryCopies)
{
    // Beyond sixteen keys a dictionary is indexed by the hash a lasting key keeps beside its text;
    // below, it is scanned. Either way a different lasting key of the same length is absent, and an
    // ordinary string with a key's text finds it.
    for (const int count : { 3, 24 }) {
        QByteArray text = "{";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + QByteArray("\"lasting.n") + QByteArray::number(10 + i)
                + "\":" + QByteArray::number(i);
        const Value v = lastingParse(text + "}");
        ASSERT_EQ(v.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("lasting.n") + QString::number(10 + i);
            EXPECT_EQ(v.value(LastingKeys::key(name.toLatin1().constData())).toInt64(), i) << count;
            EXPECT_EQ(v.value(name).toInt64(), i) << "an ordinary copy, " << count;
        }
        EXPECT_FALSE(v.value(LastingKeys::key("lasting.n99")).isValid()) << count;
        EXPECT_FALSE(v.value(QStringLiteral("lasting.n99")).isValid()) << count;
    }
    // Bytes that are not UTF-8 would read as the same replacement text for different bytes.
    EXPECT_TRUE(LastingKeys::keep("lasting.\xff").isNull());
    EXPECT_TRUE(LastingKeys::keep("lasting.\xfe").isNull());
}

} // namespace
