/*
 * Picks the detail view by a dynamic cast: a TSPost gets a TSNanoDetailPostView, while any other
 * item, or none, is logged as an error and gets null.
 */
#include "phone/shell/TSNanoDetailViewFactory.h"

#include "phone/shell/TSNanoDetailPostView.h"

#include "model/TSPost.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

bool TSNanoDetailViewFactory::hasDetailViewClassForItem(const std::shared_ptr<TSItem>& item)
{
    if (std::dynamic_pointer_cast<TSPost>(item))
        return true;
    // Named by class and identifier only: an item's description carries its texts and addresses.
    TS_LOG_ERROR(platform::format("Couldn't find item view class for %@ %@",
        item ? item->className() : QStringLiteral("(no item)"), item ? item->remoteID() : QString()));
    return false;
}

std::shared_ptr<TSNanoDetailItemView> TSNanoDetailViewFactory::detailViewWithItem(
    const std::shared_ptr<TSItem>& item, const platform::Rect& frame)
{
    // Shares the test with callers that ask beforehand, so both answers agree; a refusal is logged
    // here too.
    if (!hasDetailViewClassForItem(item))
        return nullptr;
    return TSNanoDetailPostView::create(frame);
}
