#include "TSNanoRootSocial.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootSocialHost.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSRootSocialFlow.h"
#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "platform/ui/Control.h"
#include "profiles/TSAuthorActionController.h"
#include "social/TSSocialScreens.h"
#include "ui/TSButton.h"
#include "ui/TSNanoViewController.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

namespace {

std::shared_ptr<TSItem> socialItemOfSender(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    return button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
}

} // namespace

std::shared_ptr<TSNanoRootSocial> TSNanoRootSocial::create(TSNanoRootSocialHost& host)
{
    return std::make_shared<TSNanoRootSocial>(Key(), host);
}

TSNanoRootSocial::TSNanoRootSocial(Key, TSNanoRootSocialHost& host)
    : host_(host)
{
}

TSNanoRootSocial::~TSNanoRootSocial() = default;

TSSocialScreens& TSNanoRootSocial::socialScreens()
{
    if (!socialScreens_)
        socialScreens_ = std::make_shared<TSSocialScreens>(host_.socialScreensHost());
    return *socialScreens_;
}

// --- Compose --------------------------------------------------------------------------------------------

void TSNanoRootSocial::showComposeForItem(const ItemPtr& item, std::int32_t type)
{
    showComposeForItemWithAccount(item, type, nullptr);
}

void TSNanoRootSocial::showComposeForItemWithService(
    const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service)
{
    std::shared_ptr<TSAccount> account;
    for (const auto& candidate : host_.composeAccountsForItem(item, TSSocialRequestTypeShareWithComment))
        if (service && candidate->serviceName() == service->identifier())
            account = candidate;
    showComposeForItemWithAccount(item, TSSocialRequestTypeShareWithComment, account);
}

void TSNanoRootSocial::showComposeForItemWithAccount(
    const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    const auto accounts = host_.composeAccountsForItem(item, type);
    if (accounts.empty()) {
        // Nothing to post from: the person is asked to sign in first.
        const QString service = item ? item->serviceName() : QString();
        host_.showAlert(TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON")),
            TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_COMPOSE_MSG")),
            TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")),
            { TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON")) },
            [weak = weakFrom(this), service](const QString&, bool cancelled) {
                if (const auto self = weak.lock(); self && !cancelled)
                    self->host_.presentAccountSetupControllerWithServiceNamed(service);
            });
        return;
    }
    socialScreens().presentCompose(item, type, accounts, account);
}

void TSNanoRootSocial::commentButtonTapped(platform::Control* sender)
{
    if (const auto item = socialItemOfSender(sender))
        showComposeForItem(item, TSSocialRequestTypeReply);
}

// --- The social card and the lists ----------------------------------------------------------------------

void TSNanoRootSocial::commentaryButtonTapped(platform::Control* sender)
{
    if (const auto item = socialItemOfSender(sender))
        showSocialCardForItem(item);
}

void TSNanoRootSocial::showSocialCardForItem(const ItemPtr& item)
{
    socialScreens().showSocialCard(item, host_.usageFromContextDictionary(), false);
}

void TSNanoRootSocial::showLikes(const ItemPtr& item)
{
    if (item)
        socialScreens().showLikes(item, false);
}

void TSNanoRootSocial::showMagazineComments(const ItemPtr& sectionCover)
{
    if (!sectionCover)
        return;
    TSRootMagazineScreens::Stack stack;
    stack.push = [weak = weakFrom(this)](const std::shared_ptr<platform::ViewController>& controller) {
        const auto self = weak.lock();
        const auto navigation = self ? self->host_.nanoNavigationController() : nullptr;
        const auto screen = std::dynamic_pointer_cast<TSNanoViewController>(controller);
        if (navigation && screen)
            navigation->pushViewController(screen, true);
    };
    stack.pop = [weak = weakFrom(this)] {
        const auto self = weak.lock();
        if (const auto navigation = self ? self->host_.nanoNavigationController() : nullptr)
            navigation->popViewControllerAnimated(true);
    };
    host_.flows().magazineScreens().showMagazineCommentsViewForSectionCover(sectionCover, std::move(stack));
}

void TSNanoRootSocial::humanoidButtonTapped(platform::Control* sender)
{
    const auto item = socialItemOfSender(sender);
    if (!item || !sender)
        return;
    host_.flows().social().humanoidButtonTapped(
        platform::Object::sharedFrom(static_cast<platform::Object*>(sender)),
        TSAuthorActionController::humanoidActionIdentifiersForItem(item, host_.selectedFeed()));
}

// --- Mail -----------------------------------------------------------------------------------------------

void TSNanoRootSocial::presentInAppMailComposeForItem(
    const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText)
{
    if (item)
        socialScreens().presentMailCompose(item, emailAddresses, bodyText);
}
