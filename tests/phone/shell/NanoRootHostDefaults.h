/*
 * Gives test fakes inert answers: state queries come back as null pointers or false, delegate
 * notifications do nothing, and delegate questions get an empty result. None of the three classes
 * holds a field, so no call affects a later one and the order of calls makes no difference. Code
 * under test that talks to these defaults gets null for each object it asks for, and has to check
 * before it dereferences.
 */
#pragma once

// What a test fake of the phone root's hosts answers unless the test says otherwise: no stack, no
// screen, nothing selected and nothing over the stack. The interfaces themselves are pure, so the root
// answers every method; a fake derives from these defaults and overrides what its test looks at.

#include "phone/shell/TSNanoNavigationControllerDelegate.h"
#include "phone/shell/TSNanoRootState.h"
#include "phone/shell/TSNanoTOCViewControllerDelegate.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// Virtual inheritance lets a fake that also derives from another class with a virtual
// TSNanoRootState base share one copy of that base. The overrides here then answer for both paths,
// whereas a plain base would leave the second copy's pure methods unimplemented.
class NanoRootStateDefaults : public virtual TSNanoRootState {
public:
    std::shared_ptr<TSNanoNavigationController> nanoNavigationController() const override { return nullptr; }
    std::shared_ptr<platform::View> rootView() const override { return nullptr; }
    std::shared_ptr<platform::View> containerView() const override { return nullptr; }
    std::shared_ptr<TSItemSource> itemSource() const override { return nullptr; }
    // Overriding this leaves selectedTimelineViewController, selectedFeed and selectedSection
    // below at null, since no answer is derived from another. A fake that has a timeline overrides
    // each query its test reaches.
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
    // The flags are constants, not worked out from the pointers above: a fake that returns a
    // timeline or a contents controller still reports false here until it overrides the flag too.
    bool isShowingTOCDrawer() const override { return false; }
    bool isShowingSearchDrawer() const override { return false; }
    bool isPopoverShown() const override { return false; }
    bool isQuickSearchPresented() const override { return false; }
    bool isRestoringSectionOnLaunch() const override { return false; }
};

// What a fake owner of the phone stack hears when it records nothing: each step is dropped, and no
// pan drags a screen in.
class NanoNavigationDelegateDefaults : public TSNanoNavigationControllerDelegate {
public:
    // The controller arrives as a const reference, so a recording fake has to copy it to keep it
    // past the call.
    void willShowViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void didShowViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void willHideViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void didHideViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void willPushViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void didPushViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void willPopViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void didPopViewController(TSNanoNavigationController&, const Controller&, bool) override { }
    void didSwipeToDismissWithRecognizer(TSNanoNavigationController&, platform::GestureRecognizer*) override
    {
    }
    void didRemoveViewController(TSNanoNavigationController&, const Controller&) override { }
    // Unlike the steps above, this returns something to its caller, so it cannot simply be empty:
    // nullptr stands for no screen to push.
    Controller viewControllerToPushForPanRecognizer(
        TSNanoNavigationController&, platform::PanGestureRecognizer&) override
    {
        return nullptr;
    }
};

// A fake owner of the phone's contents: nothing picked, no question answered.
class NanoTOCDelegateDefaults : public TSNanoTOCViewControllerDelegate {
public:
    void tocViewControllerDidSelectSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&) override
    {
    }
    void tocViewControllerDidFlip(TSNanoTOCViewController&, std::int32_t, std::int32_t, bool) override { }
    void tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&) override { }
    // The optional has three answers, and nullopt differs from a refusal. An optional holding
    // false still tests true in an if, because it has a value, while nullopt tests false and
    // leaves the decision to the caller.
    std::optional<bool> tocViewControllerCanDragSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&) override
    {
        return std::nullopt;
    }
    // Removal is asked separately from dragging: a fake that answers true to the drag question
    // still gives nullopt here.
    std::optional<bool> tocViewControllerCanRemoveSection(
        TSNanoTOCViewController&, const std::shared_ptr<TSSection>&) override
    {
        return std::nullopt;
    }
    void tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&) override { }
    void tocViewControllerDidTapSearchView(TSNanoTOCViewController&, platform::View*) override { }
    void tocViewControllerReloadAllSections(TSNanoTOCViewController&) override { }
    void tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList&) override { }
    void tocViewControllerShowSettings(TSNanoTOCViewController&) override { }
};
