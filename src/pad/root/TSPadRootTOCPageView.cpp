/*
 * Makes a page through whichever maker is installed in a shared slot, and finds a touched tile by
 * climbing the view tree.
 */
#include "pad/root/TSPadRootTOCPageView.h"

#include "pad/root/TSPadRootPlaceholderTOCPageView.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "platform/base/InstalledSlot.h"

namespace {

platform::InstalledSlot<TSPadRootTOCPageView::Maker>& makerSlot()
{
    return platform::installedSlot<TSPadRootTOCPageView::Maker>();
}

} // namespace

TSPadRootTOCPageView::~TSPadRootTOCPageView() = default;

std::shared_ptr<TSPadRootTOCPageView> TSPadRootTOCPageView::make(const platform::Rect& frame)
{
    // A maker that answers null falls through to the placeholder just as an empty one does.
    if (const Maker maker = makerSlot().get())
        if (auto view = maker(frame))
            return view;
    return std::make_shared<TSPadRootPlaceholderTOCPageView>(frame);
}

std::shared_ptr<TSPadRootTOCTile> TSPadRootTOCPageView::tileForTouchedView(platform::View* view) const
{
    // The climb stops short of the page, so a touch on its bare background gives null.
    for (; view && view != this; view = view->superview()) {
        if (auto* tile = dynamic_cast<TSPadRootTOCTile*>(view))
            return platform::Object::sharedFrom(tile);
    }
    return nullptr;
}

void TSPadRootTOCPageView::setMaker(Maker maker)
{
    makerSlot().set(std::move(maker));
}
