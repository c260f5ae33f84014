#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class ViewController;
}

// What the phone root's drawer and pan (TSNanoRootDrawers) need of the root: a place for the
// drawer's screen among the root's children, the quick search that a drawer closes, and what a pick
// in the drawer's contents opens. The root implements it once and owns the drawers, which keep the
// host by reference. Main thread.
class TSNanoRootDrawersHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootDrawersHost() = default;

    // Makes the drawer's screen a child of the root, its view at the bottom of the container.
    virtual void insertChildViewControllerUnderStack(const std::shared_ptr<platform::ViewController>& child)
        = 0;
    virtual void dismissQuickSearchAnimated(bool animated) = 0;
    // A pick in the drawer's contents: where it came from, then the section.
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
};
