#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSFeed;
class TSItem;

namespace platform {
class Image;
class WebView;
} // namespace platform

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

    // Whether the partner's meter replaces the leafbook article by its excerpt, and whether the detail
    // view shows the partner's sign-in prompt above the article; the base does neither.
    virtual bool shouldShowExcerptInsteadOfLeafbookForItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/)
    {
        return false;
    }
    virtual bool shouldShowDetailViewSignInView() { return false; }
    // Whether opening the metered item would use up one of the meter's views (the interstitial).
    virtual bool shouldShowInterstitialViewForItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/)
    {
        return false;
    }
    // Whether the meter counts the item in that feed at all.
    virtual bool isMeteredItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSFeed>& /*feed*/)
    {
        return false;
    }

    // The partner account's state, for usage events and pages: signed in, subscribed, entitled to
    // the article, and the subscription level (empty when none).
    virtual bool isAuthenticated() const { return false; }
    virtual bool isSubscribed() const { return false; }
    virtual bool isEntitled() const { return false; }
    virtual QString subscriptionLevel() const { return QString(); }
    // "entitled", "subscribed", "authenticated" or "unauthenticated", the strongest that holds.
    QString paywallStatus() const;
    // The meter's text shown in leafbook pages ("3 of 10 free articles this month"); empty when none.
    virtual QString meterMessage() const { return QString(); }

    // The publisher's logotype (its white variant when translucent); every partner has its own, the
    // base has none.
    virtual std::shared_ptr<platform::Image> logotypeImageTranslucent(bool translucent);
    // The partner's limited-access warnings: after a subscription section was opened, after a
    // sign-in. Each partner decides by the account's subscription level; the base shows nothing.
    virtual void tryShowFSSLimitedAccessWarning() { }
    virtual void tryShowLoginLimitedAccessWarning() { }

    // The partner's closing HTML of a leafbook article; empty for the base.
    virtual QString leafbookEndOfArticleHTML() const { return QString(); }
    // The script that gives a leafbook page the partner's values: the subscription status and, when
    // the meter counts the item, the meter's message. Every value is written as JSON, so no text of
    // the partner's or the server's can end the string and run as script.
    virtual QString leafbookScriptForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);
    void tryUpdateLeafbookWebView(
        platform::WebView& webView, const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed);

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
