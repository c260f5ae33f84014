#pragma once

#include "items/TSNanoPrimarySourceView.h"
#include "social/TSCommentsSource.h"

#include <memory>

// The primary source view as the source above an item's comments: its divider, the post's age and
// visibility and its whole text shown, with the comments' insets and background.
class TSNanoCommentsSource final : public TSCommentsSource,
                                   public TSNanoPrimarySourceViewDelegate,
                                   public std::enable_shared_from_this<TSNanoCommentsSource> {
public:
    static std::shared_ptr<TSNanoCommentsSource> create(const Settings& settings);
    // Makes the comments' sources from now on.
    static void install();
    // The maker install() puts behind the comments view.
    static TSCommentsSource::Maker maker();

    explicit TSNanoCommentsSource(const Settings& settings);

    TSNanoPrimarySourceView& primarySourceView() const { return *sourceView_; }

    const std::shared_ptr<platform::View>& view() const override { return view_; }
    void show(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override;
    void setMaxAllowedHeight(float height) override { sourceView_->setMaxAllowedHeight(height); }
    platform::Size sizeThatFits(platform::Size size) const override
    {
        return sourceView_->sizeThatFits(size);
    }
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(const platform::View* view) const override;

    std::optional<platform::EdgeInsets> contentInsetsForNanoPrimarySourceView(
        TSNanoPrimarySourceView&) override
    {
        return insets_;
    }

private:
    std::shared_ptr<TSNanoPrimarySourceView> sourceView_;
    std::shared_ptr<platform::View> view_;
    platform::EdgeInsets insets_;
};
