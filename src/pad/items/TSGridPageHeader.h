#pragma once

#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <memory>

class TSButton;
class TSFeed;
class TSGridPageHeader;

// What a page header asks of and tells its page (the grid page view answers it). Held weakly.
class TSGridPageHeaderDelegate {
public:
    virtual ~TSGridPageHeaderDelegate();
    virtual bool headerViewShouldEnableSectionTitleButton(TSGridPageHeader&) { return true; }
    virtual bool headerViewShouldShowSectionTitleButton(TSGridPageHeader&) { return true; }
    virtual QString headerViewBackButtonTitle(TSGridPageHeader&) { return QString(); }
    virtual void headerViewBackButtonTapped(TSGridPageHeader&, TSButton*) { }
    virtual void headerViewBackButtonLongPressed(TSGridPageHeader&, TSButton*) { }
    virtual void headerViewSidebarButtonTapped(TSGridPageHeader&) { }
    virtual void headerViewAddSectionButtonTapped(TSGridPageHeader&) { }
    virtual void headerViewSectionTitleButtonTapped(TSGridPageHeader&, TSButton*) { }
    virtual void headerViewShoppingCartButtonTapped(TSGridPageHeader&) { }
    virtual void headerViewSearchButtonTapped(TSGridPageHeader&, TSButton*) { }
    virtual float headerViewFocusedSearchBarWidth(TSGridPageHeader&) { return 0; }
    virtual void headerViewSignOutButtonTapped(TSGridPageHeader&, const QString& account) = 0;
    virtual bool headerViewIsSlideshowPlaying(TSGridPageHeader&) { return false; }
};

// The section's header at the top of a page: back button, section title, subtitle and the add,
// sidebar, search and shopping cart buttons. The page owns one and sets it up on every layout pass;
// the header itself belongs to the page header views, which install how it is made
// (TSGridAccessoryViews). This base draws nothing and is as high as sizeThatFits says (0 here).
class TSGridPageHeader : public TSView {
public:
    using TSView::TSView;

    std::shared_ptr<TSGridPageHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSGridPageHeaderDelegate> delegate) { delegate_ = std::move(delegate); }

    virtual void setHorizontalOuterMargin(float) { }
    virtual void setFeed(const std::shared_ptr<TSFeed>&) { }
    virtual void setSubtitle(const QString&) { }
    virtual void setCanShowAddSectionButton(bool) { }
    virtual void setShowShoppingCartButton(bool) { }
    virtual void setTranslucent(bool) { }
    virtual void setAddSectionButtonStyle(int) { }
    virtual void invalidateLayout() { }
    virtual std::shared_ptr<TSButton> sectionTitleButton() const { return nullptr; }
    virtual void setSearching(bool) { }
    virtual bool isSearching() const { return false; }
    // In the header's own coordinates.
    virtual platform::Rect frameForQuickSearchBar() const { return {}; }
    virtual void fakeTapOnSearch() { }
    virtual void tryShowHint() { }
    virtual void tryShowFirstDireDazazinesHint() { }

    platform::Size sizeThatFits(platform::Size size) const override { return platform::Size(size.width, 0); }

private:
    std::weak_ptr<TSGridPageHeaderDelegate> delegate_;
};
