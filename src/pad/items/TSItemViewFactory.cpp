/*
 * Turns an item into a view in two lookups: the item's runtime class gives a view class name, and
 * that name gives the maker function that builds the view. The first map is fixed, while the
 * second starts empty and fills through registerItemViewClass, so a view can be made only after
 * its name is registered. A section group's render hint is checked last and can replace the name
 * from the first map. An empty name, an unregistered name or a maker that returns null ends in a
 * null view.
 */
#include "pad/items/TSItemViewFactory.h"

#include "model/TSAudio.h"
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
#include "pad/items/TSItemView.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

#include <map>
#include <typeindex>
#include <typeinfo>

namespace {

// Absent from the class table, because a render hint picks this name and not the item's class.
const QString kSuggestedFollowsItemView = QStringLiteral("TSSuggestedFollowsItemView");

// Item class to the name of the view class that shows it; built once, on first use (the local
// static's initialisation is thread-safe), and kept for the process.
const std::map<std::type_index, QString>& itemViewTable()
{
    static const std::map<std::type_index, QString> table {
        { typeid(TSStatusUpdate), QStringLiteral("TSStatusUpdateView") },
        { typeid(TSPicture), QStringLiteral("TSPictureView") },
        { typeid(TSPost), QStringLiteral("TSPostView") },
        { typeid(TSVideo), QStringLiteral("TSVideoView") },
        { typeid(TSAudio), QStringLiteral("TSAudioView") },
        { typeid(TSWebItem), QStringLiteral("TSWebItemView") },
        { typeid(TSSectionItem), QStringLiteral("TSSectionItemView") },
        { typeid(TSSectionCover), QStringLiteral("TSSectionCoverItemView") },
        { typeid(TSSectionGroupItem), QStringLiteral("TSSectionGroupItemView") },
        { typeid(TSProfile), QStringLiteral("TSProfileItemView") },
        { typeid(TSNotification), QStringLiteral("TSNotificationItemView") },
        { typeid(TSPromotedActionItem), QStringLiteral("TSPromotedActionItemView") },
    };
    return table;
}

// Created on the first call, so a registration from another source file's static initialiser still
// finds a constructed map. It has no lock: making and registering assert the main thread instead.
std::map<QString, TSItemViewFactory::Maker>& makers()
{
    static std::map<QString, TSItemViewFactory::Maker> registered;
    return registered;
}

bool wantsSuggestedFollows(const TSItem& item)
{
    // The cast also accepts subclasses, unlike the exact match in the table.
    const auto* groupItem = dynamic_cast<const TSSectionGroupItem*>(&item);
    if (!groupItem || !groupItem->sectionGroup())
        return false;
    // A hint with no "type", or with one that is not a string, counts as no request.
    const auto type = groupItem->sectionGroup()->pageboxRenderHint().value(QStringLiteral("type"));
    return type.isString() && type.toString() == QStringLiteral("pageboxSuggestedFollows");
}

} // namespace

QString TSItemViewFactory::itemViewClassForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return QString();
    const auto& table = itemViewTable();
    QString result;
    // Through the reference, typeid gives the object's runtime class, so a TSPost held as a TSItem
    // pointer finds "TSPostView".
    const TSItem& object = *item;
    if (const auto row = table.find(std::type_index(typeid(object))); row != table.end())
        result = row->second;
    else
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't find item view class for %1").arg(item->description()));
    // After the lookup, so that it also holds for a section group subclass that missed the table.
    if (wantsSuggestedFollows(*item))
        result = kSuggestedFollowsItemView;
    return result;
}

std::shared_ptr<TSItemView> TSItemViewFactory::itemViewWithItem(
    const std::shared_ptr<TSItem>& item, const platform::Rect& frame)
{
    TS_ASSERT_MAIN_THREAD();
    const QString name = itemViewClassForItem(item);
    if (name.isEmpty())
        return nullptr;
    // Looked up with find, since operator[] would add an empty entry for an unknown name.
    const auto maker = makers().find(name);
    if (maker == makers().end() || !maker->second)
        return nullptr;
    auto view = maker->second(frame);
    if (view)
        view->setItem(item);
    return view;
}

void TSItemViewFactory::registerItemViewClass(const QString& name, Maker maker)
{
    TS_ASSERT_MAIN_THREAD();
    makers()[name] = maker;
}

void TSItemViewFactory::unregisterAllItemViewClassesForTesting()
{
    makers().clear();
}
