#pragma once

#include "ads/TSArticleMeter.h"

#include "user/TSSubscriptionServiceController.h"

#include <array>
#include <memory>

class TSService;
namespace platform {
class Timer;
}

// A partner publisher's subscription controller with its article meter: an article of the
// partner's that a reader without a subscription opens is counted, up to the partner's allowance
// (the service list's "meteringMaxArticleCountPerSession", each read kept for
// "meteringReadArticleExpirationTime" seconds, else one "meteringTimeUnit"); past it, an article
// not counted yet lies behind the roadblock, and its leafbook page gives way to the excerpt, until
// the oldest read expires, when the reset timer lets the next one through. A subscriber is never
// metered. Main thread.
class TSMeteredServiceController : public TSSubscriptionServiceController {
public:
    // Posted when the meter's count changes (a read counted or expired); the sender is the controller.
    inline static const QString kTSMeterDidChangeNotification
        = QStringLiteral("TSMeterDidChangeNotification");
    // The user-defaults key of a partner's meter.
    static QString meterDefaultsKey(const QString& serviceIdentifier);
    // Registers the partners' controller classes with the service catalogue. Main thread.
    static void install();

    TSMeteredServiceController(QString controllerClassName, QString serviceIdentifier);
    ~TSMeteredServiceController() override;

    void stopMeterResetTimer() override;
    void tryAddViewedItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    bool shouldShowRoadblockViewForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    bool shouldShowExcerptInsteadOfLeafbookForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    bool shouldShowDetailViewSignInView() override;
    bool isMeteredItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;

    bool isAuthenticated() const override;
    bool isSubscribed() const override;
    bool isEntitled() const override;
    QString subscriptionLevel() const override;
    // "You have read 3 of 10 free articles this month." in the partner's words.
    QString meterMessage() const override;
    std::shared_ptr<platform::Image> logotypeImageTranslucent(bool translucent) override;

    // The limited-access warnings: a reader without a subscription who tried to open a section for
    // subscribers, or who signed in with an account that has none, is told the partner's articles
    // stay metered. A subscription level on the account means full access: nothing is shown.
    void tryShowFSSLimitedAccessWarning() override;
    void tryShowLoginLimitedAccessWarning() override;
    // The closing paragraph of a leafbook article for a metered reader: the partner's name and the
    // meter's count, HTML-escaped (both come from the service list); empty for a subscriber.
    QString leafbookEndOfArticleHTML() const override;
    // The partner's name as the service list gives it, else its identifier.
    QString partnerDisplayName() const;

    // The roadblock's texts: its title and its button's title, from the service list.
    QString roadblockTitle() const;
    QString signInButtonTitle() const;

    TSArticleMeter& meter() { return meter_; }
    bool isMeterResetTimerRunning() const { return resetTimer_ != nullptr; }

protected:
    std::shared_ptr<TSService> service() const;
    QString serviceInfoString(const QString& key) const;

private:
    void updateMeterSettings();
    void scheduleMeterReset();

    TSArticleMeter meter_;
    std::unique_ptr<platform::Timer> resetTimer_;
    // The drawn logotypes: plain and translucent, on a tablet and on a phone.
    std::array<std::shared_ptr<platform::Image>, 4> logotypes_;
};

// The partners' own controllers: both metered; the first also says when opening an article would use
// up one of the reader's free articles (its interstitial).
class TSNYTServiceController : public TSMeteredServiceController {
public:
    explicit TSNYTServiceController(QString serviceIdentifier);
    bool shouldShowInterstitialViewForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
};

class TSFTServiceController : public TSMeteredServiceController {
public:
    explicit TSFTServiceController(QString serviceIdentifier);
};
