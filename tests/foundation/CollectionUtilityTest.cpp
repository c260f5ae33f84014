/*
 * Checks the list, set and JSON array helpers at their edges: empty lists, indexes out of range,
 * absent elements, nil values and equal but distinct objects. Nil takes the form that suits the
 * element type: a null string, a null pointer, an invalid Value or an empty optional, and the
 * tests keep it apart from an empty result. Record supplies objects that are equal by identifier,
 * so comparing pointers afterwards shows which instance a helper returned. SpecialRecord adds a
 * subclass for the helpers that filter by class.
 */
#include "foundation/CollectionUtility.h"

#include "platform/base/Logger.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <set>

using platform::Value;

namespace {

using Strings = std::vector<QString>;

// An empty literal becomes an empty string that is not null, so it counts as an element and not as
// nil.
Strings strings(std::initializer_list<const char*> items)
{
    Strings result;
    for (const char* item : items)
        result.push_back(QString::fromLatin1(item));
    return result;
}

// Records compare by their identifier, as the model's do.
class Record : public platform::Object {
public:
    explicit Record(QString id)
        : id(std::move(id))
    {
    }
    QString className() const override { return QStringLiteral("Record"); }
    QString description() const override { return QStringLiteral("<Record ") + id + u'>'; }
    bool isEqual(const platform::Object& other) const override
    {
        // The cast also accepts subclasses, so a Record and a SpecialRecord with one identifier
        // are equal. A foreign class gives null and compares unequal.
        const auto* record = dynamic_cast<const Record*>(&other);
        return record && record->id == id;
    }
    // Takes in the same field as isEqual and nothing else: equal objects must hash alike, or a
    // hashed lookup would miss an equal instance.
    std::size_t hash() const override { return qHash(id); }
    // Public so that the tests can pass &Record::id as the key to search and sort by.
    QString id;
};

// Inherits equality, hash and description, and differs only in its class and class name; a
// SpecialRecord therefore still describes itself as a Record.
class SpecialRecord : public Record {
public:
    using Record::Record;
    QString className() const override { return QStringLiteral("SpecialRecord"); }
};

using CollectionUtilityTest = ::testing::Test;

} // namespace

TEST_F(CollectionUtilityTest, AccessIsRangeChecked)
{
    const Strings abcd = strings({ "a", "b", "c", "d" });
    const Strings empty;
    EXPECT_TRUE(safeObjectAtIndex(abcd, 4).isNull());
    EXPECT_TRUE(safeObjectAtIndex(abcd, kTSNotFoundIndex).isNull());
    // Zero minus one wraps to the largest index, so a single upper bound check turns away negative
    // positions too.
    EXPECT_TRUE(safeObjectAtIndex(abcd, static_cast<std::size_t>(0) - 1).isNull()); // wrapped below zero
    EXPECT_TRUE(safeObjectAtIndex(empty, 0).isNull());
    EXPECT_TRUE(firstObject(empty).isNull());
    // An empty list has no last index. The marker returned is itself refused by safeObjectAtIndex
    // above, so the two can be chained.
    EXPECT_EQ(lastIndex(empty), kTSNotFoundIndex);
    EXPECT_TRUE(nextToLastObject(strings({ "a" })).isNull());
    EXPECT_EQ(nextToLastObject(strings({ "a", "b" })), QStringLiteral("a"));
    // A neighbour is nil for two reasons: the element stands at that end of the list, or, as with
    // x, it is not in the list at all.
    EXPECT_TRUE(objectBefore(abcd, QStringLiteral("a")).isNull());
    EXPECT_TRUE(objectAfter(abcd, QStringLiteral("d")).isNull());
    EXPECT_TRUE(objectBefore(abcd, QStringLiteral("x")).isNull());
    EXPECT_TRUE(objectAfter(abcd, QStringLiteral("x")).isNull());
    EXPECT_EQ(objectAfter(abcd, QStringLiteral("b")), QStringLiteral("c"));

    // The range is a start and a length. A length that runs over is cut, so start 2 with length 10
    // gives the last two elements.
    EXPECT_EQ(ts_safeSubarrayWithRange(abcd, { 2, 10 }), strings({ "c", "d" }));
    // A start at the end with something still to take gives nil, while length 0 inside the list
    // gives an empty list. suffixArrayFromIndex differs: starting at the end, it returns an empty
    // list.
    EXPECT_FALSE(ts_safeSubarrayWithRange(abcd, { 4, 1 }).has_value());
    EXPECT_EQ(ts_safeSubarrayWithRange(abcd, { 3, 0 }), Strings {});
    EXPECT_EQ(prefixArrayWithCount(abcd, 9), abcd);
    EXPECT_EQ(prefixArrayWithCount(abcd, 2), strings({ "a", "b" }));
    EXPECT_EQ(suffixArrayFromIndex(abcd, 4), Strings {});
    EXPECT_EQ(tail(strings({ "a" })), Strings {});

    EXPECT_TRUE(ts_hasPrefixArray(strings({ "a", "b" }), strings({ "a", "b" })));
    EXPECT_TRUE(ts_hasPrefixArray(strings({ "a", "b" }), Strings {}));
    // A prefix longer than the list must be refused on its length, before elements past the end
    // are compared.
    EXPECT_FALSE(ts_hasPrefixArray(strings({ "a", "b" }), strings({ "a", "b", "c" })));
}

TEST_F(CollectionUtilityTest, RotatesAndSplices)
{
    const Strings abcd = strings({ "a", "b", "c", "d" });
    // A positive count moves elements from the front to the back. Counts wrap at the length: 5
    // over four elements acts as 1. The remainder of -5 by 4 is -1 in C++, so it has to be brought
    // to 3, which makes d the first element.
    const std::pair<std::int32_t, const char*> rotations[] = {
        { 0, "abcd" },
        { 1, "bcda" },
        { -1, "dabc" },
        { 5, "bcda" },
        { -5, "dabc" },
        { 4, "abcd" },
        { 2, "cdab" },
    };
    for (const auto& [count, expected] : rotations) {
        QString joined;
        for (const QString& s : arrayRotatedByCount(abcd, count))
            joined += s;
        EXPECT_EQ(joined, QString::fromLatin1(expected)) << count;
    }
    EXPECT_EQ(arrayRotatedByCount(strings({ "a" }), 3), strings({ "a" }));

    const Strings abc = strings({ "a", "b", "c" });
    const Strings xy = strings({ "x", "y" });
    // Elements alternate, starting with the first list, and the rest of the longer list follows
    // once the shorter one runs out.
    EXPECT_EQ(arraySplicedWithArray(abc, xy), strings({ "a", "x", "b", "y", "c" }));
    // The limit counts elements of the result and not of either source, so 3 stops after a, x, b.
    EXPECT_EQ(arraySplicedWithArray(abc, xy, 3), strings({ "a", "x", "b" }));
    EXPECT_EQ(arraySplicedWithArray(xy, abc), strings({ "x", "a", "y", "b", "c" }));
    EXPECT_EQ(arraySplicedWithArray(Strings {}, Strings {}), Strings {});
}

TEST_F(CollectionUtilityTest, DedupesInOrderByEquality)
{
    Strings list = strings({ "a", "b", "a", "c", "b" });
    EXPECT_TRUE(hasDuplicates(list));
    // Edits the list in place, whereas dedupedArray below returns a new list and leaves its
    // argument alone.
    dedupeObjects(list);
    EXPECT_EQ(list, strings({ "a", "b", "c" }));
    EXPECT_FALSE(hasDuplicates(list));

    // Distinct instances that compare equal count as duplicates; the first instance is kept.
    const auto first = std::make_shared<Record>(QStringLiteral("1"));
    const std::vector<std::shared_ptr<Record>> records { first, std::make_shared<Record>(QStringLiteral("2")),
        std::make_shared<Record>(QStringLiteral("1")) };
    const auto deduped = dedupedArray(records);
    ASSERT_EQ(deduped.size(), 2u);
    // Shared pointers compare by address here, so this proves that the earlier instance survived
    // and not merely an equal one.
    EXPECT_EQ(deduped[0], first);
    // The argument is a third instance equal to two of the records. Both go, and only record 2 is
    // left.
    EXPECT_EQ(arrayByRemovingObject(records, std::make_shared<Record>(QStringLiteral("1"))).size(), 1u);
}

TEST_F(CollectionUtilityTest, OrderedSetMemberIsTheStoredInstance)
{
    const auto stored = std::make_shared<Record>(QStringLiteral("x"));
    platform::OrderedSet<std::shared_ptr<Record>> set;
    addObjectOrNil(set, stored);
    // A null pointer is skipped, so the size stays 1 below.
    addObjectOrNil(set, std::shared_ptr<Record>());
    // An equal instance is refused with false and does not replace the stored one, which member
    // then returns for any equal probe.
    EXPECT_FALSE(set.add(std::make_shared<Record>(QStringLiteral("x"))));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(member(set, std::make_shared<Record>(QStringLiteral("x"))), stored);
    EXPECT_EQ(member(set, std::make_shared<Record>(QStringLiteral("y"))), nullptr);

    platform::OrderedSet<QString> names { QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b") };
    // The second b is dropped and the first keeps its place, so the order is that of first
    // insertion and not alphabetical.
    EXPECT_EQ(names.elements(), strings({ "b", "a" }));
    EXPECT_TRUE(names.remove(QStringLiteral("b")));
    EXPECT_EQ(names.elements(), strings({ "a" }));
}

TEST_F(CollectionUtilityTest, ClassFiltersAndCheckedWalks)
{
    const std::vector<std::shared_ptr<Record>> mixed { std::make_shared<Record>(QStringLiteral("1")),
        std::make_shared<SpecialRecord>(QStringLiteral("2")), std::make_shared<Record>(QStringLiteral("3")) };
    EXPECT_EQ(ts_countOfClass<SpecialRecord>(mixed), 1u);
    EXPECT_FALSE(ts_containsOnlyObjectsOfClass<SpecialRecord>(mixed));
    // With no element to contradict it, an empty list counts as holding only the class.
    EXPECT_TRUE(ts_containsOnlyObjectsOfClass<SpecialRecord>(std::vector<std::shared_ptr<Record>> {}));
    EXPECT_EQ(firstObjectOfClass<SpecialRecord>(mixed)->id, QStringLiteral("2"));
    EXPECT_EQ(filteredArrayByExcludingClass<SpecialRecord>(mixed).size(), 2u);

    int calls = 0;
    // Two misfits in the walk over records and one in the walk over values make three.
    testsupport::ExpectAssertions expect(3);
    // A misfit raises an assertion and is skipped, and the walk goes on: record 1 raises, record 2
    // reaches the block, record 3 raises.
    ts_each<SpecialRecord>(mixed, [&](const std::shared_ptr<SpecialRecord>&) { ++calls; });
    EXPECT_EQ(calls, 1);
    QStringList assertions = expect.assertionMessages();
    // Asserted, since the messages are indexed next and a shorter list would be read past its end.
    ASSERT_EQ(assertions.size(), 2);
    EXPECT_TRUE(assertions[0].startsWith(QStringLiteral("ts_each:ofClass: expected ")));
    EXPECT_TRUE(assertions[0].endsWith(QStringLiteral("SpecialRecord but found Record: <Record 1>")))
        << assertions[0].toStdString();

    // Values: a string, a number and a string walked as strings call the block twice and raise once.
    expect.clear();
    const std::vector<Value> values { Value("a"), Value(7), Value("b") };
    calls = 0;
    ts_each(
        values, [&](const Value&) { ++calls; }, Value::Type::String);
    EXPECT_EQ(calls, 2);
    assertions = expect.assertionMessages();
    ASSERT_EQ(assertions.size(), 1);
    EXPECT_TRUE(assertions[0].contains(QStringLiteral("found int"))) << assertions[0].toStdString();

    // A nil answer leaves its element out, so the result can be shorter than the input: both
    // strings vanish and 7 stays.
    const auto mapped = ts_map(values, [](const Value& v) { return v.isString() ? Value() : v; });
    EXPECT_EQ(mapped, std::vector<Value> { Value(7) });
    EXPECT_EQ(ts_map(strings({ "", "ab" }), [](const QString& s) { return s.size(); }),
        (std::vector<qsizetype> { 0, 2 })); // zero is a result, not nil
    // Null strings count as nil just as invalid Values do, so the list comes back empty.
    const auto none = ts_map(strings({ "a", "b" }), [](const QString&) { return QString(); });
    EXPECT_TRUE(none.empty());
}

TEST_F(CollectionUtilityTest, JSONArraysAreSearchedByKey)
{
    const Value array = Value::Array {
        Value::Dictionary { { "id", 1 }, { "name", "a" } }, Value::Dictionary { { "id", 2 } },
        Value("not a dictionary"), Value::Dictionary { { "id", 1 } }
    }.build();
    EXPECT_EQ(objectWhereKey(array, QStringLiteral("id"), Value(2))["id"], Value(2));
    // The plain string in the array has no keys and is passed over without stopping the search.
    EXPECT_EQ(objectsWhereKey(array, QStringLiteral("id"), Value(1)).size(), 2u);
    EXPECT_FALSE(objectsWhereKey(array, QStringLiteral("id"), Value(9)).isValid()); // nil, not empty
    // No element has this key, and asking for nil does not turn that absence into a match.
    EXPECT_FALSE(objectWhereKey(array, QStringLiteral("missing"), Value()).isValid());
    EXPECT_FALSE(objectWhereKey(Value(), QStringLiteral("id"), Value(1)).isValid());

    const Value sorted
        = ts_sortedArrayWithKey(Value::Array { Value::Dictionary { { "n", 3 } },
                                    Value::Dictionary { { "n", 1.5 } }, Value::Dictionary { { "n", 2 } } }
                                    .build(),
            QStringLiteral("n"), false);
    // False asks for descending order. Whole and fractional numbers compare by value, giving 3, 2,
    // 1.5.
    EXPECT_EQ(sorted.at(0)["n"], Value(3));
    EXPECT_EQ(sorted.at(2)["n"], Value(1.5));

    const Value nested = Value::Array { 1, Value::Array { 2, Value::Array { 3 } }, 4 }.build();
    // Flattening goes down through every level, here three deep, and keeps the reading order.
    EXPECT_EQ(flattenedArray(nested), Value(Value::Array { 1, 2, 3, 4 }));
    // The number ahead of the string is skipped, and not taken as text or as an error.
    EXPECT_TRUE(containsStringCaseInsensitive(Value(Value::Array { 1, "Hello" }), QStringLiteral("hELLO")));
    EXPECT_EQ(lastObject(nested), Value(4));
    // The nested array counts as one element, so the outer one has three and index 3 is just past
    // its end.
    EXPECT_FALSE(safeObjectAtIndex(nested, 3).isValid());
    // A dictionary is not an array, so asking for its first element gives nil and not one of its
    // values.
    EXPECT_FALSE(firstObject(Value::Dictionary { { "a", 1 } }.build()).isValid());
    EXPECT_FALSE(lastObject(Value()).isValid());
}

TEST_F(CollectionUtilityTest, ListsOfObjectsAreSearchedAndSortedByKey)
{
    const auto b = std::make_shared<Record>(QStringLiteral("b"));
    const auto a = std::make_shared<Record>(QStringLiteral("a"));
    const auto unnamed = std::make_shared<Record>(QString()); // answers nil for its key
    const std::vector<std::shared_ptr<Record>> records { nullptr, b, unnamed, a,
        std::make_shared<Record>(QStringLiteral("b")) };

    EXPECT_EQ(objectWhereKey(records, &Record::id, QStringLiteral("b")), b); // the first of two
    EXPECT_EQ(objectsWhereKey(records, &Record::id, QStringLiteral("b"))->size(), 2u);
    EXPECT_FALSE(objectsWhereKey(records, &Record::id, QStringLiteral("z")).has_value()); // nil
    // Two null strings are equal to each other, so a plain comparison would have returned the
    // unnamed record.
    EXPECT_EQ(objectWhereKey(records, &Record::id, QString()), nullptr); // a nil answer never matches

    const std::vector<std::shared_ptr<Record>> named { b, a, std::make_shared<Record>(QStringLiteral("c")) };
    // The sort returns a new list, so named keeps its order for the descending sort below.
    const auto ascending = ts_sortedArrayWithKey(named, &Record::id, true);
    EXPECT_EQ(ascending.front(), a);
    EXPECT_EQ(ascending.back()->id, QStringLiteral("c"));
    EXPECT_EQ(ts_sortedArrayWithKey(named, &Record::id, false).back(), a);
}

TEST_F(CollectionUtilityTest, EditingLists)
{
    Strings list = strings({ "a", "b", "c" });
    addObjectOrNil(list, QString());
    // An index beyond the end appends, so 99 puts z last.
    ts_insertObject(list, QStringLiteral("z"), 99);
    EXPECT_EQ(list, strings({ "a", "b", "c", "z" }));
    moveObject(list, QStringLiteral("z"), 0);
    EXPECT_EQ(list, strings({ "z", "a", "b", "c" }));
    moveObjectToEnd(list, QStringLiteral("z"));
    EXPECT_EQ(list, strings({ "a", "b", "c", "z" }));
    // Moving an absent element neither changes nor inserts anything.
    moveObject(list, QStringLiteral("absent"), 0);
    replaceObject(list, QStringLiteral("b"), QStringLiteral("B"));
    // Replacing by nil removes the element, which is how z disappears from the list below.
    replaceObject(list, QStringLiteral("z"), QString());
    EXPECT_EQ(list, strings({ "a", "B", "c" }));
    removeAllOccurrencesOfCaseInsensitiveString(list, QStringLiteral("b"));
    EXPECT_EQ(list, strings({ "a", "c" }));
    // pop takes from the back and unshift from the front. Both shorten the list and return nil
    // once it is empty.
    EXPECT_EQ(pop(list), QStringLiteral("c"));
    EXPECT_EQ(unshift(list), QStringLiteral("a"));
    EXPECT_TRUE(pop(list).isNull());
    EXPECT_TRUE(unshift(list).isNull());
    EXPECT_TRUE(list.empty());
    trimToCount(list, 0);

    std::vector<Value> dicts { Value::Dictionary { { "k", 1 } }.build(), Value("x"),
        Value::Dictionary { { "k", 1 } }.build() };
    // Both matching dictionaries go, not just the first, and the element that is not a dictionary
    // stays.
    removeDictionaryWithObject(dicts, Value(1), QStringLiteral("k"));
    EXPECT_EQ(dicts, std::vector<Value> { Value("x") });
}

TEST_F(CollectionUtilityTest, RandomChoicesCoverEveryPosition)
{
    const Strings abc = strings({ "a", "b", "c" });
    std::set<QString> seen;
    std::set<Strings> orders;
    // With fair draws, the chance that one of the six orders is absent after 300 rounds is about 1
    // in 10^23, so a failure below points at the shuffle and not at luck.
    for (int i = 0; i < 300; ++i) {
        seen.insert(randomObject(abc));
        const Strings shuffled = shuffledArray(abc);
        // Three distinct strings in the shuffled list mean that no element was lost to another.
        EXPECT_EQ(std::set<QString>(shuffled.begin(), shuffled.end()).size(), 3u);
        orders.insert(shuffled);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_TRUE(randomObject(Strings {}).isNull());
}
