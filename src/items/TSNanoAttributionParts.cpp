/*
 * Creates the small buttons through the installed makers, decides whether a section can be
 * followed, and sets up item notifications and deferred relayouts for the views. The makers sit in
 * one static set that setMakers() replaces whole and the make functions read at each call, so a
 * change affects only pieces made after it.
 */
#include "TSNanoAttributionParts.h"

#include "TSNanoFollowButton.h"
#include "TSNanoMiniSocialButtons.h"

#include "model/TSItem.h"
#include "model/TSSection.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"
#include "user/TSUser.h"

namespace {

TSNanoAttributionParts::Makers& nanoAttributionInstalledMakers()
{
    static TSNanoAttributionParts::Makers makers;
    return makers;
}

} // namespace

const TSNanoAttributionParts::Makers& TSNanoAttributionParts::makers()
{
    return nanoAttributionInstalledMakers();
}

void TSNanoAttributionParts::setMakers(Makers makers)
{
    TS_ASSERT_MAIN_THREAD();
    nanoAttributionInstalledMakers() = std::move(makers);
}

std::shared_ptr<TSNanoMiniSocialButtons> TSNanoAttributionParts::makeMiniSocialButtons()
{
    const auto& maker = makers().miniSocialButtons;
    return maker ? maker() : nullptr;
}

std::shared_ptr<TSNanoMiniSocialButtons> TSNanoAttributionParts::makeMiniSocialButtons(
    platform::View& into, const std::shared_ptr<TSNanoMiniSocialButtonsDelegate>& delegate)
{
    auto row = makeMiniSocialButtons();
    // The row is null when no maker is installed or when the maker itself returned null; nothing
    // is added to the view then.
    if (row) {
        row->setDelegate(delegate);
        into.addSubview(row);
    }
    return row;
}

std::shared_ptr<TSNanoFollowButton> TSNanoAttributionParts::makeFollowButton()
{
    const auto& maker = makers().followButton;
    return maker ? maker() : nullptr;
}

bool TSNanoAttributionParts::canFollowSection(const std::shared_ptr<TSSection>& section)
{
    return section && section->canAddToTessary() && !TSUser::isTessaryProfileSectionForCurrentUser(section);
}

bool TSNanoAttributionParts::canShowFollowButtonForSection(const std::shared_ptr<TSSection>& section)
{
    return makers().followButton && canFollowSection(section);
}

platform::Size TSNanoAttributionParts::followButtonMaxSize()
{
    const auto& maker = makers().followButtonMaxSize;
    return maker ? maker() : platform::Size();
}

// Appends three tokens and removes none, so a caller that moves on to another item has to drop the
// old tokens itself, or changes to the former item still reach it.
void observeNanoSocialChanges(const std::shared_ptr<TSItem>& item,
    const std::function<void(const platform::Notification&)>& changed,
    std::vector<platform::ObservationToken>& tokens)
{
    if (!item)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : { kTSSocialActivityCountDidChangeNotification,
             kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification })
        tokens.push_back(center.addObserver(name, item, changed));
}

void TSNanoDeferredRelayout::schedule(
    const std::shared_ptr<platform::View>& owner, std::function<void()> relayout)
{
    TS_ASSERT_MAIN_THREAD();
    // An ask made while one is pending loses its own function: of three in one turn, only the
    // first one's relayout runs.
    if (pending_ || !owner)
        return;
    pending_ = true;
    // The owner holds this, so while the owner lives this does too.
    platform::DispatchQueue::main()->after(
        0, [this, weak = std::weak_ptr<platform::View>(owner), relayout = std::move(relayout)] {
            // Tested before `pending_` is touched, since this object may have gone with its owner.
            if (!weak.lock())
                return;
            // Cleared before the call, so a change made during the relayout can schedule another.
            pending_ = false;
            relayout();
        });
}
