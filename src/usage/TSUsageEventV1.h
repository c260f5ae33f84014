#pragma once

#include "usage/TSUsageEvent.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;

// A first-generation usage event: an interaction type ("performance", "stats", "error", ...), the
// content it concerns, who referred that content, and a free dictionary of interaction data that
// always holds the device, its connection and the advertising state from the moment it is made.
class TSUsageEventV1 : public TSUsageEvent {
public:
    TSUsageEventV1();
    ~TSUsageEventV1() override;

    // A new event of class T with the debug identifier and the device, connection, variant and
    // advertising data.
    template <typename T = TSUsageEventV1>
    static std::shared_ptr<T> eventWithDebugIdentifier(const QString& debugIdentifier)
    {
        auto event = TSUsageEvent::create<T>();
        event->fillCommonData(debugIdentifier);
        return event;
    }
    static std::shared_ptr<TSUsageEventV1> event() { return eventWithDebugIdentifier(QString()); }

    QString className() const override { return QStringLiteral("TSUsageEventV1"); }

    const QString& contentIdentifier() const { return v1_->contentIdentifier; }
    void setContentIdentifier(const QString& value);
    const QString& userRefererService() const { return v1_->userRefererService; }
    void setUserRefererService(const QString& value);
    const QString& userRefererUsername() const { return v1_->userRefererUsername; }
    void setUserRefererUsername(const QString& value);
    const QString& interactionType() const { return v1_->interactionType; }
    void setInteractionType(const QString& value);
    // The interaction data as it is now (a dictionary).
    const platform::Value& interactionData() const { return v1_->interactionData; }
    void setInteractionData(const platform::Value& dictionary);

    // An invalid value removes the key; a null key is refused with an error line.
    void setInteractionDataValue(const platform::Value& value, const QString& key);
    // The value, or invalid when absent or null.
    platform::Value interactionDataValueForKey(const QString& key) const;
    void incrementValueForKey(const QString& key);
    // Interface orientations 1 and 2 are portrait; "both" once both were seen.
    void setOrientationValueWithOrientation(std::int32_t orientation);
    void addDeviceInfoToInteractionData();
    void addDeviceConnectivityToInteractionData();
    void addAdvertisingInfoToInteractionData();
    void setFromContextDict(const platform::Value& context);
    void setSectionIdentifierForFeed(const std::shared_ptr<TSFeed>& feed, const platform::Value& context);
    void takePropertiesFromItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    void tryAddAdditionalUsageFromItem(const std::shared_ptr<TSItem>& item) override;
    double elapsedTimeIntervalSinceStart() const;

    void updateWithDictionary(const platform::Value& dictionary) override;
    std::function<platform::Value()> diskDictionaryMaker() const override;

    // The keys every event carries about the device; the stat merge leaves them alone.
    static const QStringList& descriptiveKeys();

protected:
    void fillCommonData(const QString& debugIdentifier);

private:
    struct V1Fields {
        QString contentIdentifier;
        QString userRefererService;
        QString userRefererUsername;
        QString interactionType;
        platform::Value interactionData;
    };
    TSUsageSharedFields<V1Fields> v1_;
};
