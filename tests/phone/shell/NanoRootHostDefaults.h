#pragma once

// What a test fake of the phone root's hosts answers unless the test says otherwise: no stack, no
// screen, nothing selected and nothing over the stack. The interfaces themselves are pure, so the root
// answers every method; a fake derives from these defaults and overrides what its test looks at.

#include "phone/shell/TSNanoRootState.h"

class NanoRootStateDefaults : public virtual TSNanoRootState {
public:
    std::shared_ptr<TSNanoNavigationController> nanoNavigationController() const override { return nullptr; }
    std::shared_ptr<platform::View> rootView() const override { return nullptr; }
    std::shared_ptr<platform::View> containerView() const override { return nullptr; }
    std::shared_ptr<TSItemSource> itemSource() const override { return nullptr; }
    std::shared_ptr<TSNanoTimelineViewController> topTimelineViewController() const override
    {
        return nullptr;
    }
    std::shared_ptr<TSNanoTimelineViewController> selectedTimelineViewController() const override
    {
        return nullptr;
    }
    std::shared_ptr<TSNanoDetailViewController> topDetailViewController() const override { return nullptr; }
    std::shared_ptr<TSNanoFirstLaunchViewController> firstLaunchViewController() const override
    {
        return nullptr;
    }
    std::shared_ptr<TSNanoTOCViewController> contentsViewController() const override { return nullptr; }
    std::shared_ptr<TSFlipViewController> topFlipViewController() const override { return nullptr; }
    std::shared_ptr<TSFeed> selectedFeed() const override { return nullptr; }
    std::shared_ptr<TSSection> selectedSection() const override { return nullptr; }
    std::shared_ptr<TSItem> selectedItem() const override { return nullptr; }
    bool isShowingTOCDrawer() const override { return false; }
    bool isShowingSearchDrawer() const override { return false; }
    bool isPopoverShown() const override { return false; }
    bool isQuickSearchPresented() const override { return false; }
    bool isRestoringSectionOnLaunch() const override { return false; }
};
