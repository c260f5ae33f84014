#include "pad/root/TSPadRootTOCPageView.h"

#include "pad/root/TSPadRootPlaceholderTOCPageView.h"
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
    if (const Maker maker = makerSlot().get())
        if (auto view = maker(frame))
            return view;
    return std::make_shared<TSPadRootPlaceholderTOCPageView>(frame);
}

void TSPadRootTOCPageView::setMaker(Maker maker)
{
    makerSlot().set(std::move(maker));
}
