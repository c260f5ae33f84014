#pragma once

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class View;
}
class TSSearchPresentationControllerDelegate;

// The quick-search overlay as the tablet root drives it: it grows from a search bar into the page
// area and is aimed again when the bar moves. The search screens implement it; tests use a fake.
class TSPadQuickSearchPresenting {
public:
    virtual ~TSPadQuickSearchPresenting() = default;

    virtual bool isPresented() const = 0;
    virtual void setTranslucent(bool translucent) = 0;
    virtual void presentQuickSearch(platform::Rect fromFrame, platform::Rect toFrame,
        const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool animated)
        = 0;
    virtual void updateParentSearchBarFrame(platform::Rect frame) = 0;
    virtual void dismissQuickSearchAnimated(bool animated) = 0;
    virtual void setSearchTerm(const QString& term) = 0;
    // Who hears of a picked section and of the wish to leave the search.
    virtual void setSearchDelegate(std::weak_ptr<TSSearchPresentationControllerDelegate> delegate) = 0;
};
