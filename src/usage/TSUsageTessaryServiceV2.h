#pragma once

#include "usage/TSUsageTessaryService.h"

class TSUsageEventV2;

// The uploader of second-generation events: a POST to the usage endpoint whose "data" field holds a
// JSON array with one object per event (category, action, product, properties, event data).
class TSUsageTessaryServiceV2 : public TSUsageTessaryService {
public:
    QString className() const override { return QStringLiteral("TSUsageTessaryServiceV2"); }

    bool shouldAddEvent(const std::shared_ptr<TSUsageEvent>& event) const override;
    bool isUsageV2Service() const override { return true; }
    platform::Value eventDictionaryForEvent(const std::shared_ptr<TSUsageEvent>& event) const override;
    TSHTTPRequest::Pointer uploadRequestForEvents(
        const std::vector<std::shared_ptr<TSUsageEvent>>& events) override;

    // "https://" + the usage host + "/usage" (the API scheme when the usage host is the API host);
    // a subclass may name another endpoint.
    virtual QString usageEndpointURLString() const;

    static std::shared_ptr<TSUsageEventV2> eventV2ForEventOrNil(const std::shared_ptr<TSUsageEvent>& event);
    platform::Value propertiesDictionaryForEvent(const TSUsageEventV2& event) const;
    platform::Value eventDataDictionaryForEvent(const TSUsageEventV2& event) const;
    platform::Value eventDictionariesForEvents(
        const std::vector<std::shared_ptr<TSUsageEvent>>& events) const;
};
