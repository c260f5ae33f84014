#pragma once

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSTitleView.h"

#include <memory>

// The tablet's title view as the item view knows its title block: it fills the adapter's bounds,
// takes the item view's settings, and hands the title view's questions and taps to the item view.
// The item view's yes-or-no answers narrow the title view's own rules and never widen them: a "yes"
// still shows nothing where the item has nothing to show. Main thread.
class TSTitleBlockAdapter : public TSItemTitleBlock, public TSTitleViewDelegate {
public:
    static std::shared_ptr<TSTitleBlockAdapter> create();

    const std::shared_ptr<TSTitleView>& titleView() const { return title_; }

    void setTitleBlockDelegate(std::weak_ptr<TSItemTitleBlockDelegate> delegate) override
    {
        owner_ = std::move(delegate);
    }
    void setLightweight(bool lightweight) override { title_->setLightweight(lightweight); }
    void setFeed(const std::shared_ptr<TSFeed>& feed) override { title_->setFeed(feed); }
    void setTranslucent(bool translucent) override { title_->setTranslucent(translucent); }
    void setItem(const std::shared_ptr<TSItem>& item) override { title_->setItem(item); }
    void setShouldHyperlinkSiteAttribution(bool hyperlink) override;
    void setTitle(const QString& title) override { title_->setTitle(title); }
    void setTitleFont(const std::shared_ptr<platform::Font>& font) override { title_->setTitleFont(font); }
    void setTitleMaxLineCount(std::uint32_t lines) override;
    void setTitleTextColor(const platform::Color& color) override { title_->setTitleTextColor(color); }
    bool showsPrimarySourceWithMiniPickButton() const override;
    void setTitleClearance(const platform::Rect& rect) override;
    void tryShowHint() override { title_->tryShowHint(); }
    QString titleAccessibilityLabel() const override { return title_->accessibilityLabel(); }

    void setBackgroundColor(const platform::Color& color) override;
    platform::Size sizeThatFits(platform::Size size) const override { return title_->sizeThatFits(size); }
    void layoutSubviews() override;

    // The title view's questions and taps, passed on to the item view.
    std::optional<bool> shouldShowPrimarySourceForTitleView(TSTitleView&) override;
    bool shouldShowPrimarySourceAuthorForTitleView(TSTitleView&) override;
    bool shouldShowDateForTitleView(TSTitleView&) override;
    std::optional<bool> shouldShowSiteAttributionForTitleView(TSTitleView&) override;
    std::optional<bool> shouldShowAuthorAttributionForTitleView(TSTitleView&) override;
    std::optional<bool> shouldShowVisibilityForTitleView(TSTitleView&) override;
    std::optional<bool> shouldShowCuratorButtonForTitleView(TSTitleView&) override;
    void showSectionForItem(TSTitleView&, const std::shared_ptr<TSItem>& item) override;
    void socialAttributionViewTapped(
        TSTitleView&, platform::View* tapped, const std::shared_ptr<TSItem>& item) override;
    void shoppingButtonPressed(TSTitleView&, TSButton* button) override;

private:
    std::shared_ptr<TSTitleView> title_ = std::make_shared<TSTitleView>();
    std::weak_ptr<TSItemTitleBlockDelegate> owner_;
};
