/*
 * Lets a page header view serve as the header type a grid page expects. The class faces both ways:
 * as a grid page header it takes the page's calls and forwards them to the one header view it
 * owns, and as that view's delegate it receives questions and taps and passes them to the page.
 * Build it through the factory, which connects the two directions.
 */
#pragma once

#include "pad/items/TSGridPageHeader.h"
#include "pad/items/TSPageHeaderView.h"

#include <memory>

// The page header view as the grid page knows its header: it fills the adapter's bounds, takes the
// page's settings and hands the header's questions and taps to the page's header delegate.
class TSPageHeaderAdapter : public TSGridPageHeader, public TSPageHeaderViewDelegate {
public:
    // Returns an adapter whose header is already its subview and has the adapter as delegate;
    // plain construction does neither.
    static std::shared_ptr<TSPageHeaderAdapter> create();

    const std::shared_ptr<TSPageHeaderView>& headerView() const { return header_; }

    // Stores the margin in the header and invalidates its layout.
    void setHorizontalOuterMargin(float margin) override;
    void setFeed(const std::shared_ptr<TSFeed>& feed) override { header_->setFeed(feed); }
    void setSubtitle(const QString& subtitle) override { header_->setSubtitle(subtitle); }
    void setCanShowAddSectionButton(bool can) override { header_->setCanShowAddSectionButton(can); }
    void setShowShoppingCartButton(bool show) override { header_->setShowShoppingCartButton(show); }
    void setTranslucent(bool translucent) override { header_->setTranslucent(translucent); }
    // The page's style is signed and the header's unsigned, so values below 0 are raised to 0 on
    // the way.
    void setAddSectionButtonStyle(int style) override;
    void invalidateLayout() override;
    std::shared_ptr<TSButton> sectionTitleButton() const override;
    void setSearching(bool searching) override { header_->setSearching(searching); }
    bool isSearching() const override { return header_->isSearching(); }
    // The rectangle is in the header's coordinates. They match the adapter's because
    // layoutSubviews lays the header over the adapter's bounds, with the usual zero origin.
    platform::Rect frameForQuickSearchBar() const override { return header_->frameForQuickSearchBar(); }
    void fakeTapOnSearch() override { header_->fakeTapOnSearch(); }
    void tryShowHint() override { header_->tryShowHint(); }
    // The header aims this hint at its sidebar button, so nothing shows before that button has
    // been made.
    void tryShowFirstDireDazazinesHint() override { header_->tryShowFirstFlipHint(); }

    platform::Size sizeThatFits(platform::Size size) const override { return header_->sizeThatFits(size); }
    void layoutSubviews() override;

    // The header's questions and taps, passed on to the page.
    QString headerViewBackButtonTitle(TSPageHeaderView&) override;
    bool headerViewShouldShowSectionTitleButton(TSPageHeaderView&) override;
    bool headerViewShouldEnableSectionTitleButton(TSPageHeaderView&) override;
    float headerViewFocusedSearchBarWidth(TSPageHeaderView&) override;
    bool headerViewIsSlideshowPlaying(TSPageHeaderView&) override;
    void backButtonTapped(TSPageHeaderView&, TSButton& button) override;
    void backButtonLongPressed(TSPageHeaderView&, TSButton& button) override;
    void headerViewSidebarButtonTapped(TSPageHeaderView&) override;
    void headerViewAddSectionButtonTapped(TSPageHeaderView&) override;
    void sectionTitleButtonTapped(TSPageHeaderView&, TSGridTitleButton& button) override;
    void headerViewShoppingCartButtonTapped(TSPageHeaderView&) override;
    void searchButtonTapped(TSPageHeaderView&, TSButton& button) override;

private:
    // Made together with the adapter and not replaced afterwards, which is why the forwarding
    // methods use it without a null check.
    std::shared_ptr<TSPageHeaderView> header_ = std::make_shared<TSPageHeaderView>();
};
