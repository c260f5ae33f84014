/*
 * Joins the franchise page's grid with the role of title view delegate, so one object both places
 * the album's title and decides what it shows. The two layout overrides depend on each other
 * through the title view's frame: layoutAccessoryViews sets its height and gridFrame subtracts it.
 */
#pragma once

#include "pad/items/TSTitleView.h"
#include "pad/pages/TSFranchisePageView.h"

#include <memory>

class TSAlbum;
class TSAlbumPage;

// A page of a photo album: a title block with the album's title and social buttons above its
// pictures. Main thread; made with TSGridView::create.
class TSAlbumPageView : public TSFranchisePageView, public TSTitleViewDelegate {
public:
    // Titles shorter than this get the larger headline font; a title of exactly this length counts
    // as long.
    static constexpr std::int32_t kShortTitleLength = 50;

    TSAlbumPageView(Key key, const platform::Rect& frame);
    ~TSAlbumPageView() override;
    QString className() const override { return QStringLiteral("TSAlbumPageView"); }

    std::shared_ptr<TSAlbumPage> albumPage() const;
    std::shared_ptr<TSAlbum> album() const;
    // Made on first use.
    const std::shared_ptr<TSTitleView>& titleView();

    bool shouldShowTopGridLine() override { return true; }
    bool useDarkStyle() const override { return false; }
    bool showItemPrimarySourceAuthorForItem(const std::shared_ptr<TSItem>&) const override { return false; }
    // May make the title view, since it needs that view's height.
    platform::Rect gridFrame() override;
    void layoutAccessoryViews() override;
    // Run by the comment button action that the constructor registers; the sender may be null.
    void commentButtonTapped(platform::Control* sender);

    // TSTitleViewDelegate
    std::optional<bool> shouldShowPrimarySourceForTitleView(TSTitleView& view) override;
    bool shouldShowPrimarySourceAuthorForTitleView(TSTitleView& view) override;
    bool shouldShowDateForTitleView(TSTitleView& view) override;
    std::optional<bool> shouldShowSiteAttributionForTitleView(TSTitleView& view) override;
    std::optional<bool> shouldShowAuthorAttributionForTitleView(TSTitleView& view) override;
    std::optional<bool> shouldShowVisibilityForTitleView(TSTitleView& view) override;
    std::optional<bool> shouldShowCuratorButtonForTitleView(TSTitleView& view) override;
    void showSectionForItem(TSTitleView& view, const std::shared_ptr<TSItem>& item) override;
    void socialAttributionViewTapped(
        TSTitleView& view, platform::View* tapped, const std::shared_ptr<TSItem>& item) override;

private:
    // Null until titleView() is first called, then kept and reused for as long as this page view
    // lives.
    std::shared_ptr<TSTitleView> titleView_;
};
