#pragma once

#include "usage/TSUsageEvent.h"
#include "usage/TSUsageStringsV2.h"

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSSection;

// A second-generation usage event: a category and an action (small numbers, 0 never valid) and event
// data whose keys come from one fixed table, addressed by their index.
class TSUsageEventV2 : public TSUsageEvent {
public:
    TSUsageEventV2();
    ~TSUsageEventV2() override;

    // A new event of class T, or null (after an assertion for each) when the category or the
    // action is 0.
    template <typename T = TSUsageEventV2>
    static std::shared_ptr<T> eventWithEventCategory(
        std::uint32_t category, std::uint32_t action, const QString& debugIdentifier)
    {
        if (!checkRequiredFields(category, action, debugIdentifier))
            return nullptr;
        auto event = TSUsageEvent::create<T>();
        event->setEventCategory(category);
        event->setEventAction(action);
        event->setDebugIdentifier(debugIdentifier);
        return event;
    }

    QString className() const override { return QStringLiteral("TSUsageEventV2"); }

    std::uint32_t eventCategory() const { return v2_->category; }
    void setEventCategory(std::uint32_t value);
    std::uint32_t eventAction() const { return v2_->action; }
    void setEventAction(std::uint32_t value);
    // The event data: key string to value (a dictionary).
    const platform::Value& eventData() const { return v2_->eventData; }
    void setEventData(const platform::Value& dictionary);

    // An invalid value leaves what is stored; an index outside the table stores nothing.
    void setEventDataValue(const platform::Value& value, std::uint32_t key);
    platform::Value eventDataValueForKey(std::uint32_t key) const;
    void incrementEventDataValueForKey(std::uint32_t key);

    void takePropertiesFromItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    void takePropertiesFromSection(const std::shared_ptr<TSSection>& section);
    void tryAddAdditionalUsageFromItem(const std::shared_ptr<TSItem>& item) override;

    void updateWithDictionary(const platform::Value& dictionary) override;
    std::function<platform::Value()> diskDictionaryMaker() const override;

private:
    static bool checkRequiredFields(
        std::uint32_t category, std::uint32_t action, const QString& debugIdentifier);

    struct V2Fields {
        std::uint32_t category = 0;
        std::uint32_t action = 0;
        platform::Value eventData;
    };
    TSUsageSharedFields<V2Fields> v2_;
};
