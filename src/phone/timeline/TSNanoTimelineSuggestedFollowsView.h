#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"
#include "profiles/TSSuggestedFollowsView.h"

#include <memory>

class TSSectionGroup;

// A box of people to follow on a timeline page: the profiles' suggested-follows view inside the
// item's content frame. A person's row opens their section and the box's button finds more people,
// both through the page; no footer, bars or long press. Main thread.
class TSNanoTimelineSuggestedFollowsView : public TSNanoTimelineItemView,
                                           public TSSuggestedFollowsViewDelegate {
public:
    TSNanoTimelineSuggestedFollowsView();
    ~TSNanoTimelineSuggestedFollowsView() override;
    QString className() const override { return QStringLiteral("TSNanoTimelineSuggestedFollowsView"); }

    std::shared_ptr<TSSectionGroup> pageboxGroup() const;
    // Made on the first layout.
    const std::shared_ptr<TSSuggestedFollowsView>& suggestedFollowsView() const
    {
        return suggestedFollowsView_;
    }

    bool shouldRespondToLongPress() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    void layoutSubviews() override;

    void suggestedFriendsViewDidSelectSection(
        TSSuggestedFollowsView& view, const std::shared_ptr<TSSection>& section) override;
    void suggestedFriendsViewDidTapFindFriends(TSSuggestedFollowsView& view) override;

private:
    std::shared_ptr<TSSuggestedFollowsView> suggestedFollowsView_;
};
