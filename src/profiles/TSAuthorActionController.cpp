#include "profiles/TSAuthorActionController.h"

#include "foundation/TSStringManager.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "profiles/TSFollowButton.h"
#include "ui/TSAlertView.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"

std::vector<std::int32_t> TSAuthorActionController::humanoidActionIdentifiersForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& selectedFeed)
{
    std::vector<std::int32_t> actions;
    if (!item)
        return actions;
    if (item->authorSectionLink())
        actions.push_back(ViewSection);
    if (canFollowAuthorOfItem(item))
        actions.push_back(Follow);
    const auto user = TSUser::currentUser();
    // The item's author dictionary alone would let the person mute themselves.
    const bool canMute = user && user->canMuteAuthorOfItem(item)
        && user->canMuteAuthorWithUsername(item->authorUsername(), item->authorID(), item->serviceName());
    if (canMute && selectedFeed && selectedFeed->isCoverStoriesFeed())
        actions.push_back(MuteInSection);
    if (canMute)
        actions.push_back(MuteEverywhere);
    if (canReportAuthorOfItem(item))
        actions.push_back(Report);
    return actions;
}

bool TSAuthorActionController::canFollowAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    const auto link = item ? item->authorSectionLink() : nullptr;
    return link && link->canAddToTessary() && !TSUser::isTessaryProfileSectionForCurrentUser(link);
}

bool TSAuthorActionController::canReportAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    if (!item || !item->authorIsTessaryUser() || item->authorID().isEmpty())
        return false;
    const auto user = TSUser::currentUser();
    return !user || item->authorID() != QString::number(user->userId());
}

bool TSAuthorActionController::followsThroughFollowButton(const std::shared_ptr<TSItem>& item)
{
    return item && item->authorIsTessaryUser() && canFollowAuthorOfItem(item);
}

QString TSAuthorActionController::showSectionTitleForItem(const std::shared_ptr<TSItem>& item)
{
    if (item && item->authorIsTessaryUser())
        return TSLocString(QStringLiteral("VIEW_USER_PROFILE"));
    // Another service names its authors' sections its own way ("View on Tumblr"…).
    const auto service = item ? TSServiceManager::defaultManager()->service(item->serviceName()) : nullptr;
    const QString title = service ? service->showAuthorSectionTitle() : QString();
    return title.isEmpty() ? TSLocString(QStringLiteral("SHOW_SECTION")) : title;
}

QString TSAuthorActionController::titleForAction(std::int32_t action, const std::shared_ptr<TSItem>& item)
{
    switch (action) {
    case ViewSection:
        return showSectionTitleForItem(item);
    case Follow:
        return TSLocString(
            followsThroughFollowButton(item) && TSFollowButton::isFollowingSection(item->authorSectionLink())
                ? QStringLiteral("SOCIAL_BUTTON_UNFOLLOW")
                : QStringLiteral("SOCIAL_BUTTON_FOLLOW"));
    case MuteInSection:
        return TSLocString(QStringLiteral("AUTHOR_ACTION_MUTE_IN_SECTION"));
    case MuteEverywhere:
        return TSLocString(QStringLiteral("AUTHOR_ACTION_MUTE_EVERYWHERE"));
    case Report:
        return TSLocString(QStringLiteral("AUTHOR_ACTION_REPORT"));
    default:
        return QString();
    }
}

void TSAuthorActionController::showAuthorActionsForItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, const platform::Rect& rect, platform::View* inView)
{
    TS_ASSERT_MAIN_THREAD();
    const auto actions = humanoidActionIdentifiersForItem(item, feed);
    if (actions.empty() || !inView)
        return;
    sheet_ = TSActionSheet::create(item->authorDisplayName());
    for (const std::int32_t action : actions) {
        sheet_->addButtonWithTitle(titleForAction(action, item), [weak = weakFrom(this), action, item] {
            if (auto self = weak.lock()) {
                self->sheet_.reset();
                if (action == Follow && followsThroughFollowButton(item))
                    TSFollowButton::toggleFollowingSection(item->authorSectionLink());
                else if (auto delegate = self->delegate())
                    delegate->authorActionControllerDidSelectAction(*self, action, item);
            }
        });
    }
    sheet_->setDidDismissBlock([weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->sheet_.reset();
    });
    sheet_->showFromRect(rect, inView, true);
}
