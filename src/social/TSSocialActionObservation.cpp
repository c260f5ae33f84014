/*
 * Registers one observer per notification name, each limited to the given item, and hands the
 * caller the tokens.
 */
#include "social/TSSocialActionObservation.h"

#include "model/TSItem.h"
#include "platform/base/NotificationCenter.h"

std::vector<platform::ObservationToken> observeSocialActionsOnItem(
    const std::shared_ptr<TSItem>& item, const std::function<void()>& changed)
{
    std::vector<platform::ObservationToken> tokens;
    // With no item nothing is registered, so the caller gets an empty vector and `changed` never
    // runs.
    if (!item)
        return tokens;
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : { kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification })
        tokens.push_back(
            center.addObserver(name, item, [changed](const platform::Notification&) { changed(); }));
    return tokens;
}
