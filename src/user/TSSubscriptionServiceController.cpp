/*
 * Makes partner controllers by class name and supplies the base behaviour they start from.
 * create() looks the name up in the table that registerControllerClass fills, and falls back to
 * this class. For leafbook pages, tryUpdateLeafbookWebView runs the script that
 * leafbookScriptForItem assembles from the virtual state methods, so a subclass can change the
 * page's values by overriding those.
 */
#include "user/TSSubscriptionServiceController.h"

#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/Value.h"
#include "platform/graphics/Image.h"
#include "platform/ui/WebView.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TSSubscriptionServiceController::Factory>& factories()
{
    // Built at the first call, so a registration made while other static objects are still being
    // constructed finds a ready table.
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
    // An unknown name, an empty factory and a factory that returns null all fall through to the
    // base controller, so the result is never null.
    if (found != factories().constEnd() && *found)
        if (auto controller = (*found)(serviceIdentifier))
            return controller;
    return std::make_shared<TSSubscriptionServiceController>(className, serviceIdentifier);
}

QString TSSubscriptionServiceController::paywallStatus() const
{
    // The order decides the answer: an account that is both entitled and signed in gives
    // "entitled", and a weaker state is asked for only after the stronger ones fail.
    if (isEntitled())
        return QStringLiteral("entitled");
    if (isSubscribed())
        return QStringLiteral("subscribed");
    if (isAuthenticated())
        return QStringLiteral("authenticated");
    return QStringLiteral("unauthenticated");
}

std::shared_ptr<platform::Image> TSSubscriptionServiceController::logotypeImageTranslucent(bool)
{
    TS_ASSERTION_FAILURE(
        QStringLiteral("logotypeImageTranslucent: is answered by each partner's controller"));
    return nullptr;
}

QString TSSubscriptionServiceController::leafbookScriptForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    // A level is written as a bare JSON string, not as an object or array, so fragments have to be
    // allowed.
    platform::JSON::WriteOptions fragment;
    fragment.allowFragments = true;
    const QString level = subscriptionLevel();
    // An empty level becomes JavaScript null, while a level "gold" gives
    // window.tessaryServiceSubscriptionStatus = "gold"; with the quotes coming from the JSON
    // writer.
    const QByteArray status = level.isEmpty() ? QByteArrayLiteral("null")
                                              : platform::JSON::write(platform::Value(level), fragment);
    QString script
        = QStringLiteral("window.tessaryServiceSubscriptionStatus = %1;").arg(QString::fromUtf8(status));
    if (isMeteredItem(item, feed)) {
        const platform::Value data = platform::Value::Dictionary {
            { QStringLiteral("meterMessage"), platform::Value(meterMessage()) }
        }.build();
        // Filled in from a template of its own before it is appended, so a "%1" inside the
        // subscription level is not taken for a placeholder.
        script += QStringLiteral("window.tessaryMagazineData = %1;")
                      .arg(QString::fromUtf8(platform::JSON::write(data)));
    }
    return script;
}

void TSSubscriptionServiceController::tryUpdateLeafbookWebView(
    platform::WebView& webView, const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    webView.evaluateJavaScript(leafbookScriptForItem(item, feed));
}
