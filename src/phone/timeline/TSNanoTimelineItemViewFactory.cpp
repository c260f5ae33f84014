#include "TSNanoTimelineItemViewFactory.h"

#include "TSNanoTimelinePostView.h"

#include "model/TSItem.h"
#include "platform/base/ThreadCheck.h"

#include <QtCore/QHash>

namespace {
QHash<QString, TSNanoTimelineItemViewFactory::Maker>& nanoItemViewMakers()
{
    static QHash<QString, TSNanoTimelineItemViewFactory::Maker> makers;
    return makers;
}
} // namespace

std::shared_ptr<TSNanoTimelineItemView> TSNanoTimelineItemViewFactory::itemViewForItem(
    const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return nullptr;
    const auto& makers = nanoItemViewMakers();
    auto found = makers.constFind(item->className());
    if (found != makers.constEnd() && *found)
        return (*found)();
    return std::make_shared<TSNanoTimelinePostView>();
}

void TSNanoTimelineItemViewFactory::setMakerForItemClass(const QString& itemClassName, Maker maker)
{
    if (maker)
        nanoItemViewMakers().insert(itemClassName, std::move(maker));
    else
        nanoItemViewMakers().remove(itemClassName);
}

void TSNanoTimelineItemViewFactory::removeAllMakers()
{
    nanoItemViewMakers().clear();
}
