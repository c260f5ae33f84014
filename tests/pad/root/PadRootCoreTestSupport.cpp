#include "PadRootCoreTestSupport.h"

#include "layout/TSItemViewMetrics.h"
#include "model/TSAttributionRules.h"
#include "pad/items/TSAttributionController.h"
#include "pad/items/TSGridAccessoryViews.h"
#include "pad/items/TSItemViewCollaborators.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSItemViewSizeMetrics.h"
#include "pad/items/TSPadGridAccessoryViews.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/items/TSPostView.h"

#include <memory>

namespace padrootcore {

void installItemViews()
{
    TSItemViewMetrics::setShared(std::make_shared<TSItemViewSizeMetrics>());
    TSAttributionController::installAsModelRules();
    TSPostView::registerWithFactory();
    TSPadGridAccessoryViews::install();
    TSPadItemViewCollaborators::install();
}

void uninstallItemViews()
{
    TSItemViewFactory::unregisterAllItemViewClassesForTesting();
    TSItemViewCollaborators::setMakers({});
    TSGridAccessoryViews::setShared(nullptr);
    TSAttributionRules::setShared(nullptr);
    TSItemViewMetrics::setShared(nullptr);
}

} // namespace padrootcore
