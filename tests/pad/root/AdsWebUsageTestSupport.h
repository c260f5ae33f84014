#pragma once

// Shared by the tests of the tablet root's usage events, full-screen web view, ads, social activity,
// lightboxes and item actions.

#include "model/TSFeed.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace adswebtest {

class RecordingUsageService : public TSUsageAnalyticsService {
public:
    void startSession() override { }
    void endSession() override { }
    void tryAddEvent(const std::shared_ptr<TSUsageEvent>& event) override { events.push_back(event); }
    void upload() override { }
    void saveToDisk() override { }
    bool acceptsChangesToEvent(const std::shared_ptr<TSUsageEvent>&) const override { return false; }
    void waitUntilDiskWorkFinished() override { }
    void saveToDiskAndWait() override { }

    QStringList identifiers() const
    {
        QStringList out;
        for (const auto& e : events)
            out << e->debugIdentifier();
        return out;
    }
    template <typename T> std::shared_ptr<T> last(const QString& identifier) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->debugIdentifier() == identifier)
                return std::dynamic_pointer_cast<T>(*it);
        return nullptr;
    }

    std::vector<std::shared_ptr<TSUsageEvent>> events;
};

// Installs a logger that hands every event to a recording service, for the scope's life.
class ScopedRecordingUsage {
public:
    ScopedRecordingUsage() { TSUsageLogger::setSharedLogger(TSUsageLogger::create({ service })); }
    ~ScopedRecordingUsage() { TSUsageLogger::setSharedLogger(nullptr); }
    std::shared_ptr<RecordingUsageService> service = std::make_shared<RecordingUsageService>();
};

inline std::shared_ptr<TSPost> post(const QString& id, const QString& url = QString())
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), id);
    if (!url.isEmpty())
        d.set(QStringLiteral("sourceURL"), url);
    return TSModelObject::createWithDictionary<TSPost>(d.build());
}

inline std::shared_ptr<TSFeed> feedWithSection(const QString& id)
{
    auto feed = std::make_shared<TSFeed>(id);
    feed->setSection(TSSection::sectionWithIdentifier(id));
    return feed;
}

} // namespace adswebtest
