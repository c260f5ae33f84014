#pragma once

#include "phone/shell/TSNanoRootState.h"

#include <memory>

class TSNanoRootViewController;
class TSUsageEvent;

// The phone root's answers to what its collaborators ask about the screen, written once. Each of the
// root's host adapters derives from it beside its own host interfaces, so the questions every host
// shares are answered here and nowhere else. Main thread.
class TSNanoRootViewControllerStateHost : public virtual TSNanoRootState {
public:
    explicit TSNanoRootViewControllerStateHost(TSNanoRootViewController& root);

    std::shared_ptr<TSNanoNavigationController> nanoNavigationController() const override;
    std::shared_ptr<platform::View> rootView() const override;
    std::shared_ptr<platform::View> containerView() const override;
    std::shared_ptr<TSItemSource> itemSource() const override;
    std::shared_ptr<TSNanoTimelineViewController> topTimelineViewController() const override;
    std::shared_ptr<TSNanoTimelineViewController> selectedTimelineViewController() const override;
    std::shared_ptr<TSNanoDetailViewController> topDetailViewController() const override;
    std::shared_ptr<TSNanoFirstLaunchViewController> firstLaunchViewController() const override;
    std::shared_ptr<TSNanoTOCViewController> contentsViewController() const override;
    std::shared_ptr<TSFlipViewController> topFlipViewController() const override;
    std::shared_ptr<TSFeed> selectedFeed() const override;
    std::shared_ptr<TSSection> selectedSection() const override;
    std::shared_ptr<TSItem> selectedItem() const override;
    bool isShowingTOCDrawer() const override;
    bool isShowingSearchDrawer() const override;
    bool isPopoverShown() const override;
    bool isQuickSearchPresented() const override;
    bool isRestoringSectionOnLaunch() const override;

private:
    TSNanoRootViewController& stateRoot_;
};
