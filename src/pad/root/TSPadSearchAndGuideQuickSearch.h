#pragma once

#include "pad/root/TSPadQuickSearchPresenting.h"

#include "guide/TSQuickSearchPresentationController.h"

// The quick-search overlay as the tablet root drives it: the guide's overlay, grown from the search
// bar of a table-of-contents page or of a section page's header. A picked section and the wish to
// leave go to the search delegate (the root's search and guide). Main thread.
class TSPadSearchAndGuideQuickSearch : public TSQuickSearchPresentationController,
                                       public TSPadQuickSearchPresenting {
public:
    QString className() const override { return QStringLiteral("TSPadSearchAndGuideQuickSearch"); }

    // TSPadQuickSearchPresenting.
    bool isPresented() const override { return TSQuickSearchPresentationController::isPresented(); }
    void setTranslucent(bool translucent) override
    {
        TSQuickSearchPresentationController::setTranslucent(translucent);
    }
    void presentQuickSearch(platform::Rect fromFrame, platform::Rect toFrame,
        const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool animated) override
    {
        TSQuickSearchPresentationController::presentQuickSearch(
            fromFrame, toFrame, parentView, keepOldSearchText, animated);
    }
    void updateParentSearchBarFrame(platform::Rect frame) override
    {
        TSQuickSearchPresentationController::updateParentSearchBarFrame(frame);
    }
    void dismissQuickSearchAnimated(bool animated) override
    {
        TSQuickSearchPresentationController::dismissQuickSearchAnimated(animated);
    }
    void setSearchTerm(const QString& term) override
    {
        TSQuickSearchPresentationController::setSearchTerm(term);
    }
    void setSearchDelegate(std::weak_ptr<TSSearchPresentationControllerDelegate> delegate) override
    {
        setDelegate(std::move(delegate));
    }
};
