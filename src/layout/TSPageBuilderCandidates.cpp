// TSPageBuilder: the candidates, the short list from the front of the unplaced items that one page
// is made of.
#include "layout/TSItemViewMetrics.h"
#include "layout/TSPageBuilder.h"

#include "foundation/StringLocalization.h"
#include "foundation/TSPreferences.h"
#include "model/TSFranchise.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSStatusUpdate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include <algorithm>

bool TSPageBuilder::useFullPageForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFranchise>& franchise)
{
    if (!item)
        return false;
    if (item->wantsFullPage())
        return true;
    const auto metrics = TSItemViewMetrics::shared();
    if (const auto picture = TSAsKind<TSPicture>(item)) {
        // Outside franchises only one picture in four is even considered.
        if (!franchise && (consistentRandomNumberForItem(item) & 3) != 0)
            return false;
        platform::Size size = platform::Screen::mainScreen().bounds().size;
        if (platform::isLandscape(platform::Application::shared().statusBarOrientation()))
            std::swap(size.width, size.height);
        const auto image = picture->image();
        return image && metrics && metrics->shouldTryImageForFullBleed(*image, size, true);
    }
    if (const auto post = TSAsKind<TSPost>(item)) {
        return metrics && metrics->canUseFullPageLayoutForPost(*post)
            && (franchise || metrics->shouldUseFullPageLayoutForGalleryPost(*post));
    }
    return false;
}

std::uint32_t TSPageBuilder::tweetListCountForRemainingItems()
{
    switch (TSPreferences::sharedInstance()->textSize()) {
    case 0:
        return 6;
    case 1:
    case 2:
        return 4;
    default:
        return 0;
    }
}

namespace {

bool isSnapshotPost(const std::shared_ptr<TSItem>& item)
{
    const auto post = TSAsKind<TSPost>(item);
    return post && post->hasNoImageAndVeryShortText() && !ts_containsCJKCharacters(post->title());
}

// An entry of the result while it is gathered: an item, or the place where one of the two groups
// joined.
struct Slot {
    enum Kind { Item, StatusGroup, SnapshotGroup } kind = Item;
    std::shared_ptr<TSItem> item;
};

bool isLater(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    const auto da = a->postedDate(), db = b->postedDate();
    if (!da)
        return false;
    return !db || da->timeIntervalSince1970() > db->timeIntervalSince1970();
}

} // namespace

TSPageEntries TSPageBuilder::itemsFromRemainingItems(TSItemSpan remaining, std::uint32_t pageIndex,
    std::uint32_t pageItemCount, bool exhaustive, const TSItemList&, const std::shared_ptr<TSSection>&)
{
    if (remaining.empty())
        return {};
    if (useFullPageForItem(remaining.front()))
        return { TSPageEntry(remaining.front()) };
    if (exhaustive && remaining.size() <= 3
        && std::none_of(
            remaining.begin(), remaining.end(), [](const auto& item) { return useFullPageForItem(item); }))
        return TSEntriesForItems(TSItemList(remaining.begin(), remaining.end()));

    const std::size_t N = pageItemCount;
    const std::size_t T = tweetListCountForRemainingItems();
    // Whether the remaining items hold at least T status updates; counted once, when the walk meets
    // the first one, and only as far as needed.
    std::optional<bool> enoughForAList;
    const auto listPossible = [&] {
        if (!enoughForAList) {
            std::size_t seen = 0;
            for (const auto& item : remaining)
                if (TSIsKind<TSStatusUpdate>(item) && ++seen >= T)
                    break;
            enoughForAList = seen >= T;
        }
        return *enoughForAList;
    };

    std::vector<Slot> result;
    TSItemList statuses, snapshots;
    for (const auto& item : remaining) {
        if (TSIsKind<TSStatusUpdate>(item) && listPossible()) {
            if (statuses.empty())
                result.push_back({ Slot::StatusGroup, nullptr });
            statuses.push_back(item);
        } else if (useFullPageForItem(item)) {
            continue;
        } else if (isSnapshotPost(item) && snapshots.size() < 4) {
            if (snapshots.empty())
                result.push_back({ Slot::SnapshotGroup, nullptr });
            snapshots.push_back(item);
        } else {
            result.push_back({ Slot::Item, item });
            if (result.size() >= N + 2)
                break;
        }
    }

    const auto removeSlot = [&](Slot::Kind kind) {
        std::erase_if(result, [kind](const Slot& slot) { return slot.kind == kind; });
    };
    const auto replaceSlot = [&](Slot::Kind kind, const std::shared_ptr<TSItem>& item) {
        for (auto& slot : result)
            if (slot.kind == kind)
                slot = { Slot::Item, item };
    };

    // Only the newer of two groups stays a group.
    if (statuses.size() > 1 && snapshots.size() > 1) {
        if (isLater(statuses.front(), snapshots.front()))
            snapshots.resize(1);
        else
            statuses.resize(1);
    }
    if (statuses.size() > T) {
        for (std::size_t i = T; i < statuses.size(); ++i)
            result.push_back({ Slot::Item, statuses[i] });
        statuses.resize(T);
    }
    if (!statuses.empty() && snapshots.size() < 2) {
        TSItemList singles;
        for (const auto& slot : result)
            if (slot.kind == Slot::Item)
                singles.push_back(slot.item);
        statuses.clear();
        for (const auto& item : remaining) {
            if (statuses.size() >= T)
                break;
            if (TSIsKind<TSStatusUpdate>(item) && !TSContainsItem(singles, item))
                statuses.push_back(item);
        }
    }
    if (!result.empty() && std::all_of(result.begin(), result.end(), [](const Slot& slot) {
            return slot.kind != Slot::Item;
        })) {
        std::vector<Slot> flat;
        for (const auto& slot : result) {
            const TSItemList& members = slot.kind == Slot::StatusGroup ? statuses : snapshots;
            for (const auto& item : members)
                if (flat.size() < N)
                    flat.push_back({ Slot::Item, item });
        }
        result = std::move(flat);
        statuses.clear();
        snapshots.clear();
    }
    if (!statuses.empty() && statuses.size() < T) {
        if (pageIndex == 0 || TSItemsEqual(statuses.front(), remaining.front())) {
            replaceSlot(Slot::StatusGroup, statuses.front());
        } else if (statuses.size() >= T / 2) {
            removeSlot(Slot::StatusGroup);
        } else {
            replaceSlot(Slot::StatusGroup, statuses.front());
        }
        statuses.clear();
    }
    if (!snapshots.empty()) {
        if (statuses.size() >= T || snapshots.size() < 2) {
            replaceSlot(Slot::SnapshotGroup, snapshots.front());
            snapshots.clear();
        } else if (snapshots.size() > 4) {
            snapshots.resize(4);
        }
    }

    TSPageEntries entries;
    for (const auto& slot : result) {
        if (slot.kind == Slot::Item)
            entries.emplace_back(slot.item);
        else if (slot.kind == Slot::StatusGroup && !statuses.empty())
            entries.push_back(TSPageEntry::groupOf(statuses));
        else if (slot.kind == Slot::SnapshotGroup && !snapshots.empty())
            entries.push_back(TSPageEntry::groupOf(snapshots));
    }
    if (entries.size() > N)
        entries.resize(N);
    if (!entries.empty() && !entries.front().isGroup() && TSIsKind<TSStatusUpdate>(entries.front().item)) {
        const auto other = std::find_if(entries.begin(), entries.end(), [](const TSPageEntry& entry) {
            return entry.isGroup() || !TSIsKind<TSStatusUpdate>(entry.item);
        });
        if (other != entries.end())
            std::rotate(entries.begin(), other, other + 1);
    }
    return entries;
}
