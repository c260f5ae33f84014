#include "platform/base/Value.h"
#include "platform/base/Object.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>
#include <utility>

using platform::Value;

TEST(Value, KindsAndReaders)
{
    EXPECT_FALSE(Value().isValid());
    EXPECT_TRUE(Value::null().isNull());
    EXPECT_TRUE(Value(true).isBool());
    EXPECT_FALSE(Value(true).isNumber());
    EXPECT_EQ(Value(true).toInt64(), 1);
    EXPECT_EQ(Value(true).numberString(), "1");
    EXPECT_EQ(Value(false).numberString(), "0");
    EXPECT_EQ(Value(42).numberString(), "42");
    EXPECT_EQ(Value(0.5).numberString(), "0.5");
    EXPECT_EQ(Value(5.0).numberString(), "5");
    EXPECT_EQ(Value(-7.9).toInt64(), -7);
    EXPECT_EQ(Value(1e30).toInt64(), INT64_MAX);
    EXPECT_EQ(Value(UINT64_MAX).type(), Value::Type::UInt);
    EXPECT_EQ(Value(uint64_t(5)).type(), Value::Type::Int);
    EXPECT_EQ(Value("x").toInt64(), 0);
    EXPECT_TRUE(Value(3).toString().isNull());
    EXPECT_EQ(Value("héllo").toString(), QString::fromUtf8("héllo"));
    EXPECT_EQ(Value(QByteArray("ab")).toData(), QByteArray("ab"));
}

TEST(Value, NumbersCompareByValueAndHashAlike)
{
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(1).hash(), Value(1.0).hash());
    EXPECT_EQ(Value(true).hash(), Value(1).hash());
    EXPECT_NE(Value(UINT64_MAX), Value(-1));
}

TEST(Value, DictionaryKeepsOrderAndReplacesInPlace)
{
    Value::Dictionary d;
    d.set("b", 1);
    d.set("a", 2);
    d.set("b", 3);
    Value v = std::move(d).build();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v.keys(), (std::vector<QString> { "b", "a" }));
    EXPECT_EQ(v["b"].toInt64(), 3);
    EXPECT_FALSE(v["missing"].isValid());
    EXPECT_FALSE(Value(3)["a"].isValid());

    // Larger dictionaries are indexed; lookups must agree with the entries on either side of the
    // size at which that starts.
    for (int size : { 16, 17, 33, 100 }) {
        SCOPED_TRACE(size);
        Value::Dictionary big;
        for (int i = 0; i < size; ++i)
            big.set(QString::number(i), i);
        Value b = big.build();
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(b[QString::number(i)].toInt64(), i);
        EXPECT_FALSE(b.contains(QString::number(size)));
        EXPECT_FALSE(b.contains(""));
    }
}

TEST(Value, DeepEqualityIgnoresDictionaryOrder)
{
    Value a = Value::Dictionary { { "x", 1 }, { "y", Value::Array { 1, "two", Value::null() } } }.build();
    Value b = Value::Dictionary { { "y", Value::Array { 1, "two", Value::null() } }, { "x", 1.0 } }.build();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    std::unordered_set<Value> set { a, b, Value("z") };
    EXPECT_EQ(set.size(), 2u);
}

TEST(Value, CopiesAndMovesShareImmutableStorage)
{
    Value a = Value::Array { "one", 2 }.build();
    Value b = a;
    Value c = std::move(a);
    EXPECT_FALSE(a.isValid()); // NOLINT(bugprone-use-after-move): moved-from is invalid by contract
    EXPECT_EQ(b, c);
    b = Value("s");
    c = b;
    EXPECT_EQ(c.toString(), "s");
    Value& same = c;
    c = same; // self-assignment is harmless
    EXPECT_EQ(c.toString(), "s");
}

namespace {
class Probe : public platform::Object {
public:
    explicit Probe(int key)
        : key(key)
    {
    }
    bool isEqual(const Object& other) const override
    {
        auto p = dynamic_cast<const Probe*>(&other);
        return p && p->key == key;
    }
    std::size_t hash() const override { return std::hash<int>()(key); }
    int key;
};
} // namespace

TEST(Value, ObjectSlot)
{
    auto p = std::make_shared<Probe>(7);
    Value v(p);
    EXPECT_TRUE(v.isObject());
    EXPECT_EQ(v.objectAs<Probe>(), p);
    EXPECT_EQ(v, Value(std::make_shared<Probe>(7)));
    EXPECT_NE(v, Value(std::make_shared<Probe>(8)));
    EXPECT_EQ(v.toObject()->className(), "Probe");
    EXPECT_FALSE(Value(std::shared_ptr<platform::Object>()).isValid());
    // A bare pointer is no value: it would convert to a boolean that reads as true.
    static_assert(!std::is_convertible_v<Probe*, Value>);
    static_assert(!std::is_constructible_v<Value, const platform::Object*>);
    static_assert(!std::is_constructible_v<Value, std::nullptr_t>);
    static_assert(std::is_convertible_v<const char*, Value>);
}

namespace {
// Lets a test see when the last reference to a container's contents goes.
class Lifetime : public platform::Object {
public:
    explicit Lifetime(bool& released)
        : released_(released)
    {
    }
    ~Lifetime() override { released_ = true; }

private:
    bool& released_;
};

template <typename V>
concept FindsInPlace = requires
{
    std::declval<V>().find(QString());
};
} // namespace

// A temporary value may be the last owner of its array or dictionary (a document just read, a
// value taken out of a dictionary that is dropped too): what it hands out must keep that alive.
TEST(Value, TemporariesHandOutWhatKeepsTheirContentsAlive)
{
    bool arrayReleased = false;
    bool dictionaryReleased = false;
    {
        auto arrayProbe = std::make_shared<Lifetime>(arrayReleased);
        auto dictionaryProbe = std::make_shared<Lifetime>(dictionaryReleased);
        const auto& elements = Value::Array { "a", Value(arrayProbe) }.build().elements();
        const auto& entries = Value::Dictionary { { "k", Value(dictionaryProbe) } }.build().entries();
        arrayProbe.reset();
        dictionaryProbe.reset();
        EXPECT_FALSE(arrayReleased);
        EXPECT_FALSE(dictionaryReleased);
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_EQ(elements[0].toString(), "a");
        EXPECT_TRUE(elements.back().isObject());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.front().first, "k");
        int seen = 0;
        for (const Value& v : Value::Array { 1, 2, 3 }.build().elements())
            seen += v.toInt32();
        EXPECT_EQ(seen, 6);
    }
    EXPECT_TRUE(arrayReleased);
    EXPECT_TRUE(dictionaryReleased);

    // Other kinds hand out empty ranges; a temporary's text comes by value.
    EXPECT_TRUE(Value(5).elements().empty());
    EXPECT_TRUE(Value("x").entries().empty());
    static_assert(std::is_same_v<decltype(Value("x").stringRef()), QString>);
    const QString& text = Value(QStringLiteral("kept")).stringRef();
    EXPECT_EQ(text, "kept");
    // A pointer into a temporary's dictionary has no owner to keep it: only named values answer.
    static_assert(FindsInPlace<const Value&>);
    static_assert(!FindsInPlace<Value>);
}
