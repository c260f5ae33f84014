#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSFeed;
class TSItem;

// The subscription and article-meter controller of one partner publisher. The partner layer
// registers its controller classes by name at start-up; until it does, the catalogue gets this base
// controller, which meters nothing and has no timer to stop, so partner entries still load.
class TSSubscriptionServiceController : public platform::Object {
public:
    using Factory
        = std::function<std::shared_ptr<TSSubscriptionServiceController>(const QString& serviceIdentifier)>;

    TSSubscriptionServiceController(QString controllerClassName, QString serviceIdentifier);
    ~TSSubscriptionServiceController() override;

    QString className() const override { return controllerClassName_; }
    QString serviceIdentifier() const { return serviceIdentifier_; }

    // Sent before the catalogue drops the controller.
    virtual void stopMeterResetTimer();
    // Counts an opened item against the partner's article meter; the base meters nothing.
    virtual void tryAddViewedItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/)
    {
    }
    // Whether the meter requires the roadblock over the item.
    virtual bool shouldShowRoadblockViewForItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/)
    {
        return false;
    }

    // Registers (or, with an empty factory, removes) the maker of a controller class. Main thread.
    static void registerControllerClass(const QString& className, Factory factory);
    // A controller of the class for the service: the registered maker's, else a base controller
    // that carries the class name.
    static std::shared_ptr<TSSubscriptionServiceController> create(
        const QString& className, const QString& serviceIdentifier);

private:
    QString controllerClassName_;
    QString serviceIdentifier_;
};
