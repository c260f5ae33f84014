#pragma once

#include <memory>

namespace platform {
class View;
}
class TSFeed;
class TSFlipViewController;
class TSItem;
class TSItemSource;
class TSNanoDetailViewController;
class TSNanoFirstLaunchViewController;
class TSNanoNavigationController;
class TSNanoTimelineViewController;
class TSNanoTOCViewController;
class TSSection;

// What the phone root shows and what lies over it, as every collaborator of the root asks it: the
// stack and the screens on it, the selected feed, section and item, and the layers over the stack.
// Questions only: a collaborator changes the root through its own host, and the stack itself is the
// one object all of them work on. The host interfaces that ask these questions derive from it
// (virtually, so a class implementing several hosts answers each question once); the root answers
// it in one place. Main thread.
class TSNanoRootState {
public:
    virtual ~TSNanoRootState() = default;

    // --- The stack and where it lies ----------------------------------------------------------------
    virtual std::shared_ptr<TSNanoNavigationController> nanoNavigationController() const = 0;
    // The root's own view, and the view the stack and the drawers lie in.
    virtual std::shared_ptr<platform::View> rootView() const = 0;
    virtual std::shared_ptr<platform::View> containerView() const = 0;
    virtual std::shared_ptr<TSItemSource> itemSource() const = 0;

    // --- The screens on the stack ---------------------------------------------------------------------
    // The timeline on top of the stack, else null; the uppermost timeline anywhere on it.
    virtual std::shared_ptr<TSNanoTimelineViewController> topTimelineViewController() const = 0;
    virtual std::shared_ptr<TSNanoTimelineViewController> selectedTimelineViewController() const = 0;
    // The detail, or the first-launch screen, on top of the stack, else null.
    virtual std::shared_ptr<TSNanoDetailViewController> topDetailViewController() const = 0;
    virtual std::shared_ptr<TSNanoFirstLaunchViewController> firstLaunchViewController() const = 0;
    // The table of contents at the bottom of the stack, when it was made.
    virtual std::shared_ptr<TSNanoTOCViewController> contentsViewController() const = 0;
    // What the arrow keys and the status bar turn: the first launch's, the opened item's, or the top
    // timeline's pages.
    virtual std::shared_ptr<TSFlipViewController> topFlipViewController() const = 0;

    // --- What is selected -----------------------------------------------------------------------------
    virtual std::shared_ptr<TSFeed> selectedFeed() const = 0;
    virtual std::shared_ptr<TSSection> selectedSection() const = 0;
    virtual std::shared_ptr<TSItem> selectedItem() const = 0;

    // --- What lies over the stack ---------------------------------------------------------------------
    virtual bool isShowingTOCDrawer() const = 0;
    virtual bool isShowingSearchDrawer() const = 0;
    virtual bool isPopoverShown() const = 0;
    virtual bool isQuickSearchPresented() const = 0;
    // A section shown again at launch (its feed is not uncached).
    virtual bool isRestoringSectionOnLaunch() const = 0;
};
