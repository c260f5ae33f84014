#include "user/TSSubscriptionServiceController.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TSSubscriptionServiceController::Factory>& factories()
{
    static QHash<QString, TSSubscriptionServiceController::Factory> table;
    return table;
}

} // namespace

TSSubscriptionServiceController::TSSubscriptionServiceController(
    QString controllerClassName, QString serviceIdentifier)
    : controllerClassName_(std::move(controllerClassName))
    , serviceIdentifier_(std::move(serviceIdentifier))
{
}

TSSubscriptionServiceController::~TSSubscriptionServiceController() = default;

void TSSubscriptionServiceController::stopMeterResetTimer()
{
}

void TSSubscriptionServiceController::registerControllerClass(const QString& className, Factory factory)
{
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}

std::shared_ptr<TSSubscriptionServiceController> TSSubscriptionServiceController::create(
    const QString& className, const QString& serviceIdentifier)
{
    const auto found = factories().constFind(className);
    if (found != factories().constEnd() && *found)
        if (auto controller = (*found)(serviceIdentifier))
            return controller;
    return std::make_shared<TSSubscriptionServiceController>(className, serviceIdentifier);
}
