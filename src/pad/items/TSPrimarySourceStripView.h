#pragma once

#include "pad/items/TSPrimarySourceView.h"
#include "ui/TSView.h"

#include <functional>
#include <memory>

class TSItemView;

// The attribution block as the sharer strip of a media or section item view: the block fills the
// strip's bounds, always shows the owning view's current item and feed, asks the owner its
// questions and hands a tap on an avatar or name to the owner's page. Main thread.
class TSPrimarySourceStripView : public TSView, public TSPrimarySourceViewDelegate {
public:
    // The owner's answers to the block's questions.
    struct Answers {
        std::function<bool(TSItemView&)> showsAuthor;
        std::function<bool(TSItemView&)> showsDate;
        std::function<bool(TSItemView&)> showsPickButton;
    };

    static std::shared_ptr<TSPrimarySourceStripView> create(
        TSItemView& owner, Answers answers, bool titleInline);

    const std::shared_ptr<TSPrimarySourceView>& sourceView() const { return source_; }
    void setTranslucent(bool translucent) { source_->setTranslucent(translucent); }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    bool shouldShowAuthorForPrimarySourceView(TSPrimarySourceView&) override;
    bool shouldShowDateForPrimarySourceView(TSPrimarySourceView&) override;
    bool shouldShowPickButtonForPrimarySourceView(TSPrimarySourceView&) override;
    void socialAttributionViewTapped(
        TSPrimarySourceView&, platform::View* tapped, const std::shared_ptr<TSItem>& item) override;

private:
    bool ask(const std::function<bool(TSItemView&)>& question) const;
    // A reused owner may have taken another item since the strip was made.
    void followOwner() const;

    std::weak_ptr<TSItemView> owner_;
    Answers answers_;
    std::shared_ptr<TSPrimarySourceView> source_ = TSPrimarySourceView::create();
};
