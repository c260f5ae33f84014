#pragma once

#include "platform/ui/Control.h"
#include "ui/TSEmptyStateView.h"
#include "ui/TSProgressTableViewCell.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

class TSFeed;
class TSNanoTimelineProgressView;
class TSNoSharedArticlesEndCardView;
class TSPaperButton;

class TSNanoTimelineProgressViewDelegate {
public:
    virtual ~TSNanoTimelineProgressViewDelegate() = default;
    virtual void progressViewDidTapFindFriends(TSNanoTimelineProgressView& /*view*/) { }
};

// The cell on a timeline page without items: a status text with an optional spinner, an optional
// action button under it, the end card of an empty shared-articles section, and the empty state of
// a section of people to follow. It shows what its
// grid view gives it and knows nothing of the page's style.
class TSNanoTimelineProgressView : public TSProgressTableViewCell, public TSEmptyStateDelegate {
public:
    TSNanoTimelineProgressView();
    ~TSNanoTimelineProgressView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineProgressView"); }

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed) { feed_ = std::move(feed); }
    // Taken when the button is made; later changes do not reach an existing button.
    void setDoneButtonTarget(std::weak_ptr<platform::Responder> target)
    {
        doneButtonTarget_ = std::move(target);
    }
    void setDoneButtonAction(std::optional<platform::ControlAction> action) { doneButtonAction_ = action; }
    const QString& doneButtonTitle() const { return doneButtonTitle_; }
    void setDoneButtonTitle(const QString& title) { doneButtonTitle_ = title; }
    void setDelegate(std::weak_ptr<TSNanoTimelineProgressViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // 0 none, 1 the end card of an empty shared-articles section, 2 the find-people empty state.
    std::uint32_t noContentDisplayStyle() const { return noContentDisplayStyle_; }
    void setNoContentDisplayStyle(std::uint32_t style);

    TSPaperButton* doneButton() const { return doneButton_.get(); }
    TSEmptyStateView* emptyStateFlipFeedView() const { return emptyStateFlipFeedView_.get(); }
    TSNoSharedArticlesEndCardView* noSharedArticlesEndCardView() const
    {
        return noSharedArticlesEndCardView_.get();
    }

    void layoutSubviews() override;
    void buttonTappedForEmptyStateView(TSEmptyStateView& view) override;

private:
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<platform::Responder> doneButtonTarget_;
    std::optional<platform::ControlAction> doneButtonAction_;
    QString doneButtonTitle_;
    std::weak_ptr<TSNanoTimelineProgressViewDelegate> delegate_;
    std::uint32_t noContentDisplayStyle_ = 0;
    std::shared_ptr<TSPaperButton> doneButton_;
    std::shared_ptr<TSEmptyStateView> emptyStateFlipFeedView_;
    std::shared_ptr<TSNoSharedArticlesEndCardView> noSharedArticlesEndCardView_;
};
