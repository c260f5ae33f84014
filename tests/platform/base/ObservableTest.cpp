/*
 * Checks key-value observation: a setter brackets its assignment with willChange and didChange,
 * and observers of that key are called with the values their options ask for. Values are read
 * through observedValue in a subclass, or through a getter when the Observable is a member. The
 * old value is taken at willChange and the new one at didChange, so the order around the
 * assignment matters. Pairs of one key may nest, and the outermost decides what is announced.
 * Observers may remove others, themselves or the observed record during a call.
 */
#include "platform/base/Observable.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <map>
#include <vector>

using platform::KeyValueChange;
using platform::Observable;
using platform::ObservationToken;
using platform::Value;

namespace {

// A record with one observable value, announced the way setters do.
class Record : public Observable {
public:
    // Public so that a test can change the value without announcing it.
    int loading = 0;
    void setLoading(int value)
    {
        // Must come before the assignment, as the old value is read here.
        willChange("loading");
        loading = value;
        // Has to be the last statement: an observer called from it may destroy the record, and no
        // member may be touched after that.
        didChange("loading");
    }

protected:
    Value observedValue(const QString& key) const override
    {
        // Other keys give an invalid Value. They can still be observed and announced, as "items"
        // is below.
        return key == "loading" ? Value(loading) : Value();
    }
};

} // namespace

TEST(Observable, PlainObserversHearEveryChangeOfTheirKeyOnly)
{
    Record record;
    std::vector<KeyValueChange> changes;
    auto token = record.addObserver("loading", [&](const KeyValueChange& c) { changes.push_back(c); });
    auto other = record.addObserver("items", [&](const KeyValueChange& c) { changes.push_back(c); });
    record.setLoading(1);
    // Nobody observes "sidebar", and "items" has not changed, so the one recorded change is that
    // of "loading".
    record.announceChange("sidebar");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].key, "loading");
    // Values are read only when asked for.
    EXPECT_FALSE(changes[0].oldValue.isValid());
    EXPECT_FALSE(changes[0].newValue.isValid());
    EXPECT_FALSE(changes[0].isPrior);
}

TEST(Observable, OldNewInitialAndPriorValues)
{
    Record record;
    record.loading = 3;
    std::vector<KeyValueChange> changes;
    auto token = record.addObserver(
        "loading", [&](const KeyValueChange& c) { changes.push_back(c); },
        Observable::Old | Observable::New | Observable::Initial | Observable::Prior);
    // Initial calls the observer during registration, with the current value 3 and before anything
    // has changed.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].isInitial);
    EXPECT_EQ(changes[0].newValue.toInt32(), 3);

    changes.clear();
    record.setLoading(7);
    // One call comes from willChange, marked prior and without a new value, and one from didChange
    // with both values: 3, then 3 and 7.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].isPrior);
    EXPECT_EQ(changes[0].oldValue.toInt32(), 3);
    EXPECT_FALSE(changes[0].newValue.isValid());
    EXPECT_FALSE(changes[1].isPrior);
    EXPECT_EQ(changes[1].oldValue.toInt32(), 3);
    EXPECT_EQ(changes[1].newValue.toInt32(), 7);
}

TEST(Observable, MemberObservableReadsThroughItsGetter)
{
    struct Button {
        bool enabled = true;
        Observable observable;
        Button()
        {
            // The getter captures the button's address, so this button must not be copied or moved
            // while it is observed.
            observable.setValueGetter([this](const QString&) { return Value(enabled); });
        }
    } button;
    std::vector<std::pair<bool, bool>> seen;
    auto token = button.observable.addObserver(
        "enabled",
        [&](const KeyValueChange& c) { seen.emplace_back(c.oldValue.toBool(), c.newValue.toBool()); },
        Observable::Old | Observable::New);
    button.observable.willChange("enabled");
    button.enabled = false;
    button.observable.didChange("enabled");
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>> { { true, false } }));
}

TEST(Observable, NestedPairsOfOneKeyAnnounceOnceWithOutermostOldValue)
{
    Record record;
    record.loading = 1;
    std::vector<KeyValueChange> changes;
    auto token = record.addObserver(
        "loading", [&](const KeyValueChange& c) { changes.push_back(c); }, Observable::Old | Observable::New);
    record.willChange("loading");
    // Its didChange closes the inner pair only. Nothing is announced yet, and the intermediate
    // value 2 is not reported as old or new.
    record.setLoading(2); // a nested pair
    EXPECT_TRUE(changes.empty());
    record.loading = 3;
    record.didChange("loading");
    ASSERT_EQ(changes.size(), 1u);
    // 1 was read by the outermost willChange and 3 by the outermost didChange.
    EXPECT_EQ(changes[0].oldValue.toInt32(), 1);
    EXPECT_EQ(changes[0].newValue.toInt32(), 3);

    // The pending state is gone: the next pair announces again.
    record.setLoading(4);
    EXPECT_EQ(changes.size(), 2u);
}

// Changes of several keys at once, ended in another order than they began: each key announces its
// own old value once, when its own outermost pair ends.
TEST(Observable, OverlappingChangesOfSeveralKeysEachKeepTheirOldValue)
{
    struct Several : Observable {
        std::map<QString, int> values { { "a", 1 }, { "b", 2 }, { "c", 3 } };
        // Uses at(), which throws for a key that is not in the map, so just a, b and c may be
        // asked for here.
        Value observedValue(const QString& key) const override { return Value(values.at(key)); }
    } record;
    std::vector<std::pair<QString, int>> heard;
    std::vector<ObservationToken> tokens;
    for (const char* key : { "a", "b", "c" })
        tokens.push_back(record.addObserver(
            key, [&](const KeyValueChange& c) { heard.emplace_back(c.key, c.oldValue.toInt32()); },
            Observable::Old));
    for (const char* key : { "a", "b", "c" }) {
        record.willChange(key);
        record.values[key] += 10;
    }
    // Opens a second pair on b, whose value is 12 by now. The old value stays 2, from the first
    // willChange.
    record.willChange("b");
    record.didChange("a");
    // Closes the inner pair of b, so b is missing from the list until its last didChange.
    record.didChange("b");
    record.didChange("c");
    EXPECT_EQ(heard, (std::vector<std::pair<QString, int>> { { "a", 1 }, { "c", 3 } }));
    record.didChange("b");
    EXPECT_EQ(heard, (std::vector<std::pair<QString, int>> { { "a", 1 }, { "c", 3 }, { "b", 2 } }));
}

TEST(Observable, RemovalAndAdditionInsideCallbacks)
{
    Record record;
    QStringList calls;
    ObservationToken first, second, added;
    first = record.addObserver("loading", [&](const KeyValueChange&) {
        calls << "first";
        // The second observer is removed before its turn and is not called, although it was
        // registered when the announcement began. The one added here waits for the next change.
        second.cancel();
        if (!added.isActive())
            added = record.addObserver("loading", [&](const KeyValueChange&) { calls << "added"; });
    });
    second = record.addObserver("loading", [&](const KeyValueChange&) { calls << "second"; });
    record.setLoading(1);
    EXPECT_EQ(calls, QStringList({ "first" }));
    calls.clear();
    record.setLoading(2);
    EXPECT_EQ(calls, QStringList({ "first", "added" }));

    // An observer that ends its own observation while called.
    ObservationToken self;
    int selfCalls = 0;
    self = record.addObserver("items", [&](const KeyValueChange&) {
        ++selfCalls;
        self.cancel();
    });
    record.announceChange("items");
    record.announceChange("items");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_FALSE(record.hasObservers("items"));
}

TEST(Observable, ObserverMayDestroyTheRecordItAnnounces)
{
    auto record = std::make_unique<Record>();
    int calls = 0;
    ObservationToken a = record->addObserver("loading", [&](const KeyValueChange&) {
        ++calls;
        // Destroys the record while it is announcing. The next handler still runs, so it must not
        // use the record; it touches nothing but the counter.
        record.reset();
    });
    ObservationToken b = record->addObserver("loading", [&](const KeyValueChange&) { ++calls; });
    record->setLoading(1);
    EXPECT_EQ(calls, 2); // the observer list taken for the announcement finishes
    // Tokens that outlive the record end quietly.
}

TEST(Observable, TokenAndCopiesAreIndependent)
{
    Record record;
    int calls = 0;
    {
        auto token = record.addObserver("loading", [&](const KeyValueChange&) { ++calls; });
        // A copy takes the value but not the observers, so its changes go unheard.
        Record copy(record);
        copy.setLoading(1);
        EXPECT_EQ(calls, 0);
        record.setLoading(1);
        EXPECT_EQ(calls, 1);
    }
    // The token ended with the block above, so this change is not counted.
    record.setLoading(2);
    EXPECT_EQ(calls, 1);
}
