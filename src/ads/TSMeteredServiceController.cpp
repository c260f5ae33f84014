/*
 * Decides for a metered partner when an article is free, when it is blocked and what the reader is
 * told about it. isMeteredItem() is the gate: it checks partner and subscription and refreshes the
 * meter's settings from the service catalogue, so the decisions call it before they question the
 * meter. tryAddViewedItem() counts a read, posts a notification if the count changed and makes
 * sure a timer is running. That timer fires when the oldest read expires, drops it, notifies again
 * and sets itself for the next one. Texts and limits come from the partner's service entry, while
 * sign-in and subscription come from the current user's account.
 */
#include "ads/TSMeteredServiceController.h"

#include "ads/TSPartnerLogotype.h"

#include "foundation/TSStringManager.h"
#include "model/TSItem.h"
#include "model/TSServiceCatalogue.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/base/Value.h"
#include "ui/TSAlertView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

constexpr double kMeterSecondsPerDay = 24 * 60 * 60;

// A week gives 604800 seconds. Any unit other than day or week, an empty one included, counts as
// 30 days, or 2592000 seconds.
double meterUnitSeconds(const QString& unit)
{
    if (unit == QLatin1String("day"))
        return kMeterSecondsPerDay;
    if (unit == QLatin1String("week"))
        return 7 * kMeterSecondsPerDay;
    return 30 * kMeterSecondsPerDay;
}

} // namespace

// The identifier is part of the key, so partners count separately. Changing the format would leave
// the counts already stored unread.
QString TSMeteredServiceController::meterDefaultsKey(const QString& serviceIdentifier)
{
    return QStringLiteral("TSArticleMeter-%1").arg(serviceIdentifier);
}

void TSMeteredServiceController::install()
{
    // The factory receives the service identifier, so one controller class can serve any service
    // that names it.
    TSSubscriptionServiceController::registerControllerClass(QStringLiteral("TSNYTServiceController"),
        [](const QString& identifier) { return std::make_shared<TSNYTServiceController>(identifier); });
    TSSubscriptionServiceController::registerControllerClass(QStringLiteral("TSFTServiceController"),
        [](const QString& identifier) { return std::make_shared<TSFTServiceController>(identifier); });
}

TSMeteredServiceController::TSMeteredServiceController(QString controllerClassName, QString serviceIdentifier)
    : TSSubscriptionServiceController(std::move(controllerClassName), serviceIdentifier)
    , meter_(meterDefaultsKey(serviceIdentifier))
{
}

TSMeteredServiceController::~TSMeteredServiceController() = default;

// Null when no catalogue is installed, when it has no such service, or when the entry is not a
// TSService; callers check for it.
std::shared_ptr<TSService> TSMeteredServiceController::service() const
{
    const auto catalogue = TSServiceCatalogue::shared();
    return catalogue ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(serviceIdentifier()))
                     : nullptr;
}

QString TSMeteredServiceController::serviceInfoString(const QString& key) const
{
    const auto descriptor = service();
    return descriptor ? descriptor->serviceInfo().value(key).toString() : QString();
}

void TSMeteredServiceController::updateMeterSettings()
{
    // Read each time: a new service list may change the allowance while the program runs.
    TSArticleMeter::Settings settings;
    // Without a service entry the settings stay at zero, and isMeteredItem() then answers false.
    if (const auto descriptor = service()) {
        settings.maxArticleCount = descriptor->meteringMaxArticleCountPerSession();
        // An explicit time wins over the unit: with a time of 0 and the unit week, a read lasts
        // 604800 seconds.
        settings.expirationSeconds = descriptor->meteringReadArticleExpirationTime() > 0
            ? descriptor->meteringReadArticleExpirationTime()
            : meterUnitSeconds(descriptor->meteringTimeUnit());
    }
    meter_.setSettings(settings);
}

void TSMeteredServiceController::stopMeterResetTimer()
{
    resetTimer_.reset();
}

// Keeps at most one timer, set for the oldest live read. It takes a shared pointer to this object,
// so it must not be called from the constructor.
void TSMeteredServiceController::scheduleMeterReset()
{
    const double now = platform::Clock::currentNow();
    const double next = meter_.nextExpiry(now);
    resetTimer_.reset();
    // Zero means that no read is live or that reads do not expire, so there is nothing to wait
    // for.
    if (next <= 0)
        return;
    // The timer holds only a weak pointer; a strong one would make the controller and its own
    // timer keep each other alive.
    const std::weak_ptr<TSMeteredServiceController> weak
        = std::static_pointer_cast<TSMeteredServiceController>(sharedFrom(this));
    resetTimer_ = platform::RunLoop::main().scheduleTimer(std::max(0.0, next - now), false, [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        // The spent timer is let go before the notification, so an observer that counts an article
        // meanwhile does not take it for a running one. The reads are dropped first too, so
        // observers see the new count.
        self->resetTimer_.reset();
        self->meter_.removeExpired(platform::Clock::currentNow());
        platform::NotificationCenter::defaultCenter().post(kTSMeterDidChangeNotification, self);
        // Set again for the next oldest read. Should the timer have fired a little early, the read
        // is still live and this waits out the remainder.
        self->scheduleMeterReset();
    });
}

bool TSMeteredServiceController::isMeteredItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    // An account with a subscription is not metered at all, so its reads use up no allowance.
    if (!item || item->contentServiceName() != serviceIdentifier() || isEntitled())
        return false;
    // Callers rely on this refresh: hasCounted() and isFull() would otherwise judge by old limits,
    // or by zero ones before the first call.
    updateMeterSettings();
    return meter_.settings().maxArticleCount > 0;
}

void TSMeteredServiceController::tryAddViewedItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (!isMeteredItem(item, feed))
        return;
    const double now = platform::Clock::currentNow();
    const std::uint32_t before = meter_.count(now);
    meter_.tryCount(item->remoteID(), now);
    // The result of tryCount() cannot tell whether anything changed, as it is true for an article
    // counted earlier too. Comparing the counts at the same moment notifies only for a new read.
    if (meter_.count(now) != before)
        platform::NotificationCenter::defaultCenter().post(kTSMeterDidChangeNotification, sharedFrom(this));
    // A running timer already waits for an older read, so a new one does not move it. This also
    // starts the timer for reads loaded from the defaults, even if the article was refused.
    if (!resetTimer_)
        scheduleMeterReset();
}

bool TSMeteredServiceController::shouldShowRoadblockViewForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    if (!isMeteredItem(item, feed))
        return false;
    const double now = platform::Clock::currentNow();
    // With an allowance of 10 and ten articles counted, an eleventh is blocked while those ten
    // still open. When the oldest expires the count is 9 and a new article may be read.
    return !meter_.hasCounted(item->remoteID(), now) && meter_.isFull(now);
}

bool TSMeteredServiceController::shouldShowExcerptInsteadOfLeafbookForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    return shouldShowRoadblockViewForItem(item, feed);
}

bool TSMeteredServiceController::shouldShowDetailViewSignInView()
{
    return !isAuthenticated();
}

bool TSMeteredServiceController::isAuthenticated() const
{
    // Having an account for the service is enough here; it need not carry a subscription.
    const auto user = TSUser::currentUser();
    return user && user->accountForServiceID(serviceIdentifier()) != nullptr;
}

QString TSMeteredServiceController::subscriptionLevel() const
{
    const auto user = TSUser::currentUser();
    const auto account = user ? user->accountForServiceID(serviceIdentifier()) : nullptr;
    return account ? account->subscriptionLevel() : QString();
}

bool TSMeteredServiceController::isSubscribed() const
{
    // An account with an empty level is signed in but not subscribed, so it stays metered.
    return !subscriptionLevel().isEmpty();
}

bool TSMeteredServiceController::isEntitled() const
{
    // A subscription opens every article of the partner's.
    return isSubscribed();
}

// Empty when there is no service entry, no allowance or no partner text. The views and
// leafbookEndOfArticleHTML() take that as having no meter to report.
QString TSMeteredServiceController::meterMessage() const
{
    const auto descriptor = service();
    if (!descriptor || descriptor->meteringMaxArticleCountPerSession() == 0)
        return QString();
    const QString unit = descriptor->meteringTimeUnit();
    QString text = serviceInfoString(unit == QLatin1String("week") ? QStringLiteral("meteringStatusWeek")
                                                                   : QStringLiteral("meteringStatusMonth"));
    if (text.isEmpty())
        return QString();
    // The count depends on the expiration time, so the settings must be current before it is
    // taken. The cast is there because this refreshes the meter from a const method.
    const_cast<TSMeteredServiceController*>(this)->updateMeterSettings();
    const QString read = QString::number(meter_.count(platform::Clock::currentNow()));
    const QString allowed = QString::number(descriptor->meteringMaxArticleCountPerSession());
    // The partner's text comes from the server: it goes through the checked formatter.
    return platform::format(text, read, allowed);
}

QString TSMeteredServiceController::roadblockTitle() const
{
    return meterMessage();
}

QString TSMeteredServiceController::signInButtonTitle() const
{
    const QString title = serviceInfoString(QStringLiteral("callToActionSignInButtonTitle"));
    return title.isEmpty() ? QStringLiteral("Log In") : title;
}

std::shared_ptr<platform::Image> TSMeteredServiceController::logotypeImageTranslucent(bool translucent)
{
    TS_ASSERT_MAIN_THREAD();
    // The partner's wordmark, for this form, drawn once per variant.
    const bool phone = platform::DeviceInfo::current()->idiom() == platform::UserInterfaceIdiom::Phone;
    // The two flags make an index from 0 to 3: translucent adds 1 and phone adds 2, so a
    // translucent phone logotype is 3. The reference lets the drawing below be stored in its slot.
    auto& drawn = logotypes_[(translucent ? 1 : 0) + (phone ? 2 : 0)];
    if (!drawn)
        drawn = TSPartnerLogotype::draw(partnerDisplayName(), translucent, phone);
    return drawn;
}

QString TSMeteredServiceController::partnerDisplayName() const
{
    const auto descriptor = service();
    const QString name = descriptor ? descriptor->displayName() : QString();
    return name.isEmpty() ? serviceIdentifier() : name;
}

void TSMeteredServiceController::tryShowFSSLimitedAccessWarning()
{
    TS_ASSERT_MAIN_THREAD();
    // Shown to anyone without a subscription, signed in or not; the login warning below also
    // requires an account.
    if (isSubscribed())
        return;
    const auto strings = TSStringManager::defaultManager();
    TSAlertView::showAlertWithTitle(
        platform::format(
            strings->locStringForKey(QStringLiteral("LIMITED_ACCESS_SECTION_TITLE")), partnerDisplayName()),
        strings->locStringForKey(QStringLiteral("LIMITED_ACCESS_SECTION_MESSAGE")));
}

void TSMeteredServiceController::tryShowLoginLimitedAccessWarning()
{
    TS_ASSERT_MAIN_THREAD();
    if (!isAuthenticated() || isSubscribed())
        return;
    const auto strings = TSStringManager::defaultManager();
    TSAlertView::showAlertWithTitle(
        platform::format(
            strings->locStringForKey(QStringLiteral("LIMITED_ACCESS_LOGIN_TITLE")), partnerDisplayName()),
        strings->locStringForKey(QStringLiteral("LIMITED_ACCESS_LOGIN_MESSAGE")));
}

QString TSMeteredServiceController::leafbookEndOfArticleHTML() const
{
    if (isEntitled())
        return QString();
    const QString meter = meterMessage();
    if (meter.isEmpty())
        return QString();
    // Both texts are escaped, so an ampersand or angle bracket in them appears as text. Passing
    // them in one arg() call keeps a %2 inside the partner's name from being replaced.
    return QStringLiteral("<p class=\"tessary-partner-end\"><b>%1</b> %2</p>")
        .arg(partnerDisplayName().toHtmlEscaped(), meter.toHtmlEscaped());
}

// The class name handed to the base matches the string under which install() registers this class.
TSNYTServiceController::TSNYTServiceController(QString serviceIdentifier)
    : TSMeteredServiceController(QStringLiteral("TSNYTServiceController"), std::move(serviceIdentifier))
{
}

bool TSNYTServiceController::shouldShowInterstitialViewForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    if (!isMeteredItem(item, feed))
        return false;
    const double now = platform::Clock::currentNow();
    // Announces only an article that would use up a free read. It must be asked before
    // tryAddViewedItem() counts the article, since afterwards hasCounted() makes it false. On a
    // full meter the roadblock applies instead.
    return !meter().hasCounted(item->remoteID(), now) && !meter().isFull(now);
}

TSFTServiceController::TSFTServiceController(QString serviceIdentifier)
    : TSMeteredServiceController(QStringLiteral("TSFTServiceController"), std::move(serviceIdentifier))
{
}
