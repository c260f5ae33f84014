/*
 * Turns a timeline item into the view that shows it, or into that view's class name, through one
 * shared lookup. The lookup first checks section groups for a render hint that calls for a special
 * view, then falls back on a table keyed by the item's dynamic type. Both public calls read the
 * same row, so the name and the view made for an item agree. The rows are function-local statics
 * that live on after the lookup returns, which is why it can hand out plain pointers to them.
 */
#include "TSNanoTimelineItemViewFactory.h"

#include "TSNanoTimelineAlbumView.h"
#include "TSNanoTimelineAudioView.h"
#include "TSNanoTimelineNotificationView.h"
#include "TSNanoTimelinePageboxView.h"
#include "TSNanoTimelinePictureView.h"
#include "TSNanoTimelinePostView.h"
#include "TSNanoTimelineProfileView.h"
#include "TSNanoTimelinePromotedActionItemView.h"
#include "TSNanoTimelineSectionCoverView.h"
#include "TSNanoTimelineSectionItemGroupView.h"
#include "TSNanoTimelineSectionItemView.h"
#include "TSNanoTimelineStatusUpdateView.h"
#include "TSNanoTimelineSuggestedFollowsView.h"
#include "TSNanoTimelineVideoView.h"
#include "TSNanoTimelineWebItemView.h"

#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSItem.h"
#include "model/TSNotification.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSProfile.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "model/TSWebItem.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace {

// Keeps the name beside the maker, so a class name can be had without building a view.
struct NanoItemViewFactoryRow {
    QString viewClassName;
    std::function<std::shared_ptr<TSNanoTimelineItemView>()> make;
};

// View must derive from TSNanoTimelineItemView and be constructible without arguments. The lambda
// captures nothing, so each call to make() yields a separate view with no state shared through the
// row.
template <typename View> NanoItemViewFactoryRow nanoItemViewRow(const char* viewClassName)
{
    return { QString::fromLatin1(viewClassName),
        [] { return std::static_pointer_cast<TSNanoTimelineItemView>(std::make_shared<View>()); } };
}

// Writes the class once and uses it both as the type and, through #, as the text. A renamed view
// class therefore changes its reported name too.
#define TS_NANO_ITEM_VIEW_ROW(View) nanoItemViewRow<View>(#View)

// To support another item class, add its row here and include its model header, since typeid needs
// the complete type. The TSSectionGroupItem row serves the groups whose hint is neither of the two
// handled in nanoItemViewRowForItem().
const std::unordered_map<std::type_index, NanoItemViewFactoryRow>& nanoItemViewTable()
{
    // Full-page ads are pages of their own (their view, TSNanoTimelineAdView, is the ad page's).
    static const std::unordered_map<std::type_index, NanoItemViewFactoryRow> table {
        { typeid(TSStatusUpdate), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineStatusUpdateView) },
        { typeid(TSPicture), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelinePictureView) },
        { typeid(TSPost), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelinePostView) },
        { typeid(TSAlbum), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineAlbumView) },
        { typeid(TSVideo), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineVideoView) },
        { typeid(TSAudio), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineAudioView) },
        { typeid(TSSectionItem), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineSectionItemView) },
        { typeid(TSSectionCover), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineSectionCoverView) },
        { typeid(TSNotification), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineNotificationView) },
        { typeid(TSWebItem), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineWebItemView) },
        { typeid(TSPromotedActionItem), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelinePromotedActionItemView) },
        { typeid(TSSectionGroupItem), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelinePageboxView) },
        { typeid(TSProfile), TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineProfileView) },
    };
    return table;
}

const NanoItemViewFactoryRow* nanoItemViewRowForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return nullptr;
    // A section group drawn as a grid of tiles has a view of its own, and so has one of people to
    // follow, whatever kind of section group carries the hint (a profile's own group is marked as a
    // profile, so it keeps the profile view).
    static const NanoItemViewFactoryRow grid = TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineSectionItemGroupView);
    static const NanoItemViewFactoryRow suggested = TS_NANO_ITEM_VIEW_ROW(TSNanoTimelineSuggestedFollowsView);
    // The cast also accepts subclasses of TSSectionGroupItem, unlike the table, so the hint has to
    // be read before the exact type is looked up.
    if (const auto* groupItem = dynamic_cast<const TSSectionGroupItem*>(item.get())) {
        const auto group = groupItem->sectionGroup();
        // A missing group or a hint without a type gives an empty string, which matches neither
        // name below and leaves the choice to the table.
        const QString type
            = group ? group->pageboxRenderHint().value(QStringLiteral("type")).toString() : QString();
        if (type == QLatin1String("pageboxSuggestedFollows"))
            return &suggested;
        if (type == QLatin1String("pageboxGrid"))
            return &grid;
    }
    const auto& table = nanoItemViewTable();
    // typeid needs the object itself to give its dynamic type. Applied to the shared_ptr it would
    // name the pointer type, and no row would match.
    const TSItem& object = *item;
    auto found = table.find(std::type_index(typeid(object)));
    if (found == table.end()) {
        // Named by its class and remote identifier only: an item's description carries its text,
        // its address and its author.
        TS_ASSERT(false,
            QStringLiteral("Couldn't find item view class for %1 %2")
                .arg(item->className(), item->remoteID()));
        // The callers turn this null into an empty name or a null view.
        return nullptr;
    }
    return &found->second;
}

} // namespace

QString TSNanoTimelineItemViewFactory::itemViewClassNameForItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    const auto* row = nanoItemViewRowForItem(item);
    return row ? row->viewClassName : QString();
}

std::shared_ptr<TSNanoTimelineItemView> TSNanoTimelineItemViewFactory::itemViewForItem(
    const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    const auto* row = nanoItemViewRowForItem(item);
    return row ? row->make() : nullptr;
}
