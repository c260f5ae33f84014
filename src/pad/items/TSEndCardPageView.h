#pragma once

#include "pad/items/TSGridView.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class ActivityIndicatorView;
class Control;
} // namespace platform
class TSEndCardPage;
class TSLabel;
class TSNoSharedArticlesEndCardView;
class TSPaperButton;
class TSProfilePlaceholderView;

// The page after a section's content pages: a message centred on the page, a small spinner beside
// it while something loads, and a button under it to show new stories, show all items or reload.
// Every layout reads the page's style and the feed afresh:
//   1 the section has no content pages (loading, or the feed's own text for an empty feed);
//   2 more items are loading; 3 new stories wait; 4 the server asked for a refresh.
// The user's own empty profile section hides message and button and turns the header translucent; an
// empty section shared with the user shows the no-shared-articles card in the middle instead.
// Main thread.
class TSEndCardPageView : public TSGridView {
public:
    TSEndCardPageView(Key key, const platform::Rect& frame);
    ~TSEndCardPageView() override;

    QString className() const override { return QStringLiteral("TSEndCardPageView"); }

    // The grid's page when it is an end card, else null.
    std::shared_ptr<TSEndCardPage> endCardPage() const;
    std::uint32_t style() const;

    bool shouldShowProfilePlaceholder() const;
    bool shouldShowInfoLabel() const;
    QString infoLabelText() const;
    bool shouldShowLoadingSpinny() const;
    bool shouldShowActionButton() const;
    QString actionButtonTitle() const;
    bool showsFeedLoadingProgress() const override { return style() == 1; }

    void layoutSubviews() override;
    bool shouldShowTopGridLine() override;
    bool headerViewShouldShowSectionTitleButton(TSGridPageHeader& header) override;
    bool headerViewShouldUseTranslucentStyle() override;
    void actionButtonPressed(platform::Control* sender);

    const std::shared_ptr<TSLabel>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<TSPaperButton>& actionButton() const { return actionButton_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& spinnyView() const { return spinnyView_; }
    // The empty profile's placeholder, while it shows.
    const std::shared_ptr<TSProfilePlaceholderView>& profilePlaceholderView() const
    {
        return profilePlaceholderView_;
    }
    // Made the first time it is wanted, then kept and hidden when not.
    const std::shared_ptr<TSNoSharedArticlesEndCardView>& noSharedArticlesEndCardView() const
    {
        return noSharedArticlesEndCardView_;
    }
    static constexpr float kNoSharedArticlesCardSide = 480;

private:
    void layoutInfoLabel();
    void layoutSpinny();
    void layoutActionButton();
    void layoutProfilePlaceholder();
    void layoutNoSharedArticlesCard();

    std::shared_ptr<TSLabel> infoLabel_;
    std::shared_ptr<TSPaperButton> actionButton_;
    std::shared_ptr<platform::ActivityIndicatorView> spinnyView_;
    std::shared_ptr<TSProfilePlaceholderView> profilePlaceholderView_;
    std::shared_ptr<TSNoSharedArticlesEndCardView> noSharedArticlesEndCardView_;
};
