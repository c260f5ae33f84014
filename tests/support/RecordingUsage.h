#pragma once

// A usage service that keeps every event it is handed, and a scope that installs a logger writing to
// it, for tests that check which usage events a screen logs. Only test programs that link the usage
// layer include this.

#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace testsupport {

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

} // namespace testsupport
