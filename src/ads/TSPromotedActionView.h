#pragma once

#include "ui/TSView.h"

#include <memory>

class TSButton;
class TSImageView;
class TSLabel;
class TSPromotedActionItem;
class TSPromotedActionView;

class TSPromotedActionViewDelegate {
public:
    virtual ~TSPromotedActionViewDelegate() = default;
    virtual void promotedActionViewDidTapActionButton(TSPromotedActionView& view) = 0;
};

// A sponsored call to action as a page item shows it: the offer's picture across the top (reaching
// past the view's sides by the owner's outsets), its title and second line, and a bordered button
// with the action's title. The button's tap goes to the delegate, which decides where it leads; the
// view opens nothing itself. Main thread.
class TSPromotedActionView : public TSView {
public:
    TSPromotedActionView();
    ~TSPromotedActionView() override;

    QString className() const override { return QStringLiteral("TSPromotedActionView"); }

    const std::shared_ptr<TSPromotedActionItem>& promotedActionItem() const { return item_; }
    void setPromotedActionItem(std::shared_ptr<TSPromotedActionItem> item);
    void setDelegate(std::weak_ptr<TSPromotedActionViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // How far left and right the picture may reach past the view (top and bottom are not used).
    const platform::EdgeInsets& horizontalFullBleedImageOutsets() const { return imageOutsets_; }
    void setHorizontalFullBleedImageOutsets(const platform::EdgeInsets& outsets);

    TSImageView* imageView() const { return imageView_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* subtitleLabel() const { return subtitleLabel_.get(); }
    TSButton* actionButton() const { return actionButton_.get(); }

    void layoutSubviews() override;
    void setBackgroundColor(const platform::Color& color) override;

    // How an item view of either form shows its promoted action: the view in `slot` is made once as
    // a subview of `owner`, then laid over the owner's content frame with the item, the delegate and
    // the owner's colour, its picture reaching the owner's sides.
    static void placeInItemView(std::shared_ptr<TSPromotedActionView>& slot, platform::View& owner,
        const platform::Rect& content, std::shared_ptr<TSPromotedActionItem> item,
        std::weak_ptr<TSPromotedActionViewDelegate> delegate);

    static constexpr float kImageGap = 14;
    static constexpr float kButtonHeight = 36;

private:
    std::shared_ptr<TSPromotedActionItem> item_;
    std::weak_ptr<TSPromotedActionViewDelegate> delegate_;
    platform::EdgeInsets imageOutsets_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<TSButton> actionButton_;
};
