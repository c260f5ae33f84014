#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class Object;
class View;
class ViewController;
} // namespace platform

// What the phone root's drawers and pan (TSNanoRootDrawers) need of the root: a place for the
// drawers' screens among the root's children, the quick search that the contents drawer closes and
// the search drawer holds, and what a pick in the drawer's contents opens. The root implements it once and
// owns the drawers, which keep the host by reference. Main thread.
class TSNanoRootDrawersHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootDrawersHost() = default;

    // Makes the drawer's screen a child of the root, its view at the bottom of the container.
    virtual void insertChildViewControllerUnderStack(const std::shared_ptr<platform::ViewController>& child)
        = 0;
    virtual void dismissQuickSearchAnimated(bool animated) = 0;
    // The timeline kept from last time, which a pan over the tab bar brings back.
    virtual std::shared_ptr<TSNanoTimelineViewController> lastPoppedTimelineViewController() const = 0;
    // The search drawer's quick search: presented inside the drawer's view, its keyboard dismissed
    // when the drawer closes, and the way a drawer opened by a drag is shown (without the keyboard).
    virtual void presentQuickSearchInDrawerView(const std::shared_ptr<platform::View>& view) = 0;
    virtual void dismissQuickSearchKeyboard() = 0;
    virtual void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) = 0;
    // A pick in the drawer's contents: where it came from, then the section.
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
};
