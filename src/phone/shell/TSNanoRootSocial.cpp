// TSNanoRootViewController: compose, the social card, the likes and shares lists and the author
// actions of the phone.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSocialFlow.h"
#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "platform/ui/Control.h"
#include "profiles/TSAuthorActionController.h"
#include "social/TSSocialScreens.h"
#include "social/TSSocialScreensForRoot.h"
#include "ui/TSButton.h"
#include "ui/TSNanoViewController.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

namespace {

std::shared_ptr<TSItem> phoneSocialItemOfSender(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    return button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
}

} // namespace

TSSocialScreens& TSNanoRootViewController::socialScreens()
{
    if (!socialScreens_) {
        const auto weak
            = std::weak_ptr<TSNanoRootViewController>(std::static_pointer_cast<TSNanoRootViewController>(
                sharedFrom(static_cast<platform::Object*>(this))));
        TSSocialScreens::Host host = socialScreensHostForRoot(weak, TSMailComposerTypeSystem);
        host.push = [weak](const TSSocialScreens::ControllerPtr& controller) {
            const auto root = weak.lock();
            const auto screen = std::dynamic_pointer_cast<TSNanoViewController>(controller);
            if (root && root->navigation_ && screen)
                root->navigation_->pushViewController(screen, true);
        };
        host.pop = [weak] {
            if (const auto root = weak.lock(); root && root->navigation_)
                root->navigation_->popViewControllerAnimated(true);
        };
        host.showSection = [weak](const std::shared_ptr<TSSection>& section) {
            if (const auto root = weak.lock())
                root->showFeedForSection(section, true);
        };
        socialScreens_ = std::make_shared<TSSocialScreens>(std::move(host));
    }
    return *socialScreens_;
}

// --- Compose --------------------------------------------------------------------------------------------

void TSNanoRootViewController::showComposeForItem(const ItemPtr& item, std::int32_t type)
{
    showComposeForItemWithAccount(item, type, nullptr);
}

void TSNanoRootViewController::showComposeForItemWithService(
    const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service)
{
    std::shared_ptr<TSAccount> account;
    for (const auto& candidate : composeAccountsForItem(item, TSSocialRequestTypeShareWithComment))
        if (service && candidate->serviceName() == service->identifier())
            account = candidate;
    showComposeForItemWithAccount(item, TSSocialRequestTypeShareWithComment, account);
}

void TSNanoRootViewController::showComposeForItemWithAccount(
    const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    const auto accounts = composeAccountsForItem(item, type);
    if (accounts.empty()) {
        // Nothing to post from: the person is asked to sign in first.
        const QString service = item ? item->serviceName() : QString();
        showAlert(TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON")),
            TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_COMPOSE_MSG")),
            TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")),
            { TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON")) },
            [weak = weakFrom(this), service](const QString&, bool cancelled) {
                if (const auto root = weak.lock(); root && !cancelled)
                    root->presentAccountSetupControllerWithServiceNamed(service);
            });
        return;
    }
    socialScreens().presentCompose(item, type, accounts, account);
}

void TSNanoRootViewController::answerCommentButtonTapped(platform::Control* sender)
{
    if (const auto item = phoneSocialItemOfSender(sender))
        showComposeForItem(item, TSSocialRequestTypeReply);
}

// --- The social card and the lists ----------------------------------------------------------------------

void TSNanoRootViewController::answerCommentaryButtonTapped(platform::Control* sender)
{
    if (const auto item = phoneSocialItemOfSender(sender))
        socialScreens().showSocialCard(item, usageFromContextDictionary(), false);
}

void TSNanoRootViewController::timelineViewControllerShowSocialCardForItem(
    TSNanoTimelineViewController&, const ItemPtr& item)
{
    if (item)
        socialScreens().showSocialCard(item, usageFromContextDictionary(), false);
}

void TSNanoRootViewController::answerShowMagazineLikes(std::shared_ptr<TSItem> sectionCover)
{
    if (sectionCover)
        socialScreens().showLikes(sectionCover, false);
}

void TSNanoRootViewController::answerShowMagazineComments(std::shared_ptr<TSItem> sectionCover)
{
    if (!sectionCover)
        return;
    const auto weak = std::weak_ptr<TSNanoRootViewController>(
        std::static_pointer_cast<TSNanoRootViewController>(sharedFrom(static_cast<platform::Object*>(this))));
    TSRootMagazineScreens::Stack stack;
    stack.push = [weak](const std::shared_ptr<platform::ViewController>& controller) {
        const auto root = weak.lock();
        const auto screen = std::dynamic_pointer_cast<TSNanoViewController>(controller);
        if (root && root->navigation_ && screen)
            root->navigation_->pushViewController(screen, true);
    };
    stack.pop = [weak] {
        if (const auto root = weak.lock(); root && root->navigation_)
            root->navigation_->popViewControllerAnimated(true);
    };
    flows().magazineScreens().showMagazineCommentsViewForSectionCover(sectionCover, std::move(stack));
}

void TSNanoRootViewController::answerHumanoidButtonTapped(platform::Control* sender)
{
    const auto item = phoneSocialItemOfSender(sender);
    if (!item || !sender)
        return;
    flows().social().humanoidButtonTapped(
        platform::Object::sharedFrom(static_cast<platform::Object*>(sender)),
        TSAuthorActionController::humanoidActionIdentifiersForItem(item, selectedFeed()));
}

// --- Mail -----------------------------------------------------------------------------------------------

void TSNanoRootViewController::presentInAppMailComposeForItem(
    const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText, const QString&)
{
    if (item)
        socialScreens().presentMailCompose(item, emailAddresses, bodyText);
}
