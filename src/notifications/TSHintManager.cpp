/*
 * Turns the hints JSON into an ordered list and answers which hint may show for a tag now.
 * reloadHints replaces the list from the file, dueHintForTag walks it and puts each candidate
 * through isHintDue, and the verdict rests on the excluded list and switches in the user defaults
 * and on the condition provider's counts and times. didShowHint writes a showing back to that
 * provider, so a caller that shows a hint must call it, or the spacing between hints and the
 * limits on repeats have nothing to go by.
 */
#include "notifications/TSHintManager.h"

#include "notifications/TSHint.h"
#include "notifications/TSHintConditionProvider.h"

#include "foundation/FoundationFunctions.h"
#include "net/TSConfigUpdater.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using platform::Value;

namespace {
std::shared_ptr<TSHintManager>& hintManagerShared()
{
    static std::shared_ptr<TSHintManager> manager;
    return manager;
}
} // namespace

std::shared_ptr<TSHintManager> TSHintManager::sharedHintManager()
{
    auto& manager = hintManagerShared();
    if (!manager) {
        manager = std::make_shared<TSHintManager>();
        manager->reloadHints();
        // The observation token is a member of the manager, so a strong capture would let the
        // manager hold itself alive through its own observer.
        const std::weak_ptr<TSHintManager> weak = manager;
        manager->fileObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
            kTSHintsJSONDidUpdateNotification, {}, [weak](const platform::Notification&) {
                if (const auto strong = weak.lock())
                    strong->reloadHints();
            });
    }
    return manager;
}

void TSHintManager::resetSharedHintManagerForTesting()
{
    hintManagerShared().reset();
}

QString TSHintManager::hintsFilePath()
{
    return QDir(TSDocumentsDirectory()).filePath(QStringLiteral("hints.json"));
}

TSHintManager::TSHintManager() = default;
TSHintManager::~TSHintManager() = default;

void TSHintManager::reloadHints()
{
    QFile file(hintsFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened means no hints: the old list goes, and nothing is logged.
        hints_.clear();
        return;
    }
    setHintsFromJSON(file.readAll());
}

void TSHintManager::setHintsFromJSON(const QByteArray& json)
{
    // The list is emptied before parsing, so unreadable input leaves no hints rather than the
    // previous ones.
    hints_.clear();
    const Value root = platform::JSON::parse(json, platform::JSON::Fragments::Refused);
    if (!root.isDictionary()) {
        TS_LOG_WARNING(QStringLiteral("The hints file does not hold a dictionary"));
        return;
    }
    for (const Value& entry : root.value(QStringLiteral("hints")).elements())
        if (auto hint = TSHint::hintWithDictionary(entry))
            hints_.push_back(std::move(hint));
    offsets_ = root.value(QStringLiteral("hintOffsets"));
}

QStringList TSHintManager::excludedHintIDs() const
{
    QStringList identifiers;
    for (const Value& value : platform::UserDefaults::standard()->arrayForKey(kExcludedHintIDsKey).elements())
        if (value.isString())
            identifiers.append(value.toString());
    return identifiers;
}

// An empty or already listed identifier changes nothing. Otherwise the whole list is written back,
// and since excludedHintIDs passes on strings only, stored values of other types drop out at that
// write.
void TSHintManager::excludeHintWithIdentifier(const QString& identifier)
{
    QStringList identifiers = excludedHintIDs();
    if (identifier.isEmpty() || identifiers.contains(identifier))
        return;
    identifiers.append(identifier);
    Value::Array array;
    for (const QString& each : identifiers)
        array.append(Value(each));
    platform::UserDefaults::standard()->setObject(kExcludedHintIDsKey, std::move(array).build());
}

bool TSHintManager::isForcedHint(const TSHint& hint) const
{
    const auto defaults = platform::UserDefaults::standard();
    return defaults->boolForKey(kShowAllHintsKey)
        || defaults->boolForKey(QStringLiteral("Hint-") + hint.identifier());
}

// The order of the tests is the rule: exclusion beats a forced hint, and a forced hint skips both
// the spacing and the conditions. With the 30 second minimum, a hint shown 12 seconds ago blocks
// each unforced one.
bool TSHintManager::isHintDue(const TSHint& hint) const
{
    if (excludedHintIDs().contains(hint.identifier()))
        return false;
    if (isForcedHint(hint))
        return true;
    const auto provider = TSHintConditionProvider::sharedProvider();
    if (provider->timeIntervalSinceEventWithIdentifierWasPerformed(TSHintConditionProvider::kAnyHintEvent)
        < kMinimumSecondsBetweenHints)
        return false;
    // Every condition must hold, and the bounds are inclusive: with min 2 and max 4, counts of 2,
    // 3 and 4 pass while 1 and 5 fail. An absent bound is not tested.
    for (const auto& condition : hint.conditions()) {
        const double count = provider->countForEventIdentifier(condition.event);
        if ((condition.min && count < *condition.min) || (condition.max && count > *condition.max))
            return false;
        if (condition.minSecondsSince || condition.maxSecondsSince) {
            // An event that never happened reports a huge interval, so it meets a minimum wait but
            // fails any ordinary maximum.
            const double since = provider->timeIntervalSinceEventWithIdentifierWasPerformed(condition.event);
            if ((condition.minSecondsSince && since < *condition.minSecondsSince)
                || (condition.maxSecondsSince && since > *condition.maxSecondsSince))
                return false;
        }
    }
    return true;
}

std::shared_ptr<TSHint> TSHintManager::dueHintForTag(const QString& tag) const
{
    // A hint that carries the tag but is not due is passed over, so a later one with the same tag
    // can still be chosen.
    for (const auto& hint : hints_)
        if (hint->tags().contains(tag) && isHintDue(*hint))
            return hint;
    return nullptr;
}

void TSHintManager::didShowHint(const TSHint& hint)
{
    const auto provider = TSHintConditionProvider::sharedProvider();
    // Two events are recorded: the hint's own, which conditions can count, and the common one that
    // isHintDue measures the spacing from.
    provider->recordEventWithIdentifier(hint.shownEventIdentifier());
    provider->recordEventWithIdentifier(TSHintConditionProvider::kAnyHintEvent);
    // The usage event is sent only if a logger already exists; showing a hint does not create one.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(TSUsageFactoryV1::hintEventWithHintIdentifier(hint.identifier()));
}

// An entry of [10, 40] gives the pair (10, 40); one that is not an array of exactly two elements
// gives none, and the caller keeps its default point.
std::optional<std::pair<float, float>> TSHintManager::hintOffsetForTag(const QString& tag) const
{
    const Value offset = offsets_.value(tag);
    if (!offset.isArray() || offset.size() != 2)
        return std::nullopt;
    return std::pair { offset.at(0).toFloat(), offset.at(1).toFloat() };
}
