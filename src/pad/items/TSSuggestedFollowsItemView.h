#pragma once

#include "pad/items/TSItemView.h"

#include "profiles/TSSuggestedFollowsView.h"

#include <memory>

class TSSectionGroup;

// A pagebox of people to follow on a tablet page: the profiles' box of suggested people over the
// content frame. A person's row opens their section and the box's button finds more people, both
// through the page. Main thread.
class TSSuggestedFollowsItemView : public TSItemView, public TSSuggestedFollowsViewDelegate {
public:
    explicit TSSuggestedFollowsItemView(const platform::Rect& frame = platform::Rect());
    ~TSSuggestedFollowsItemView() override;
    QString className() const override { return QStringLiteral("TSSuggestedFollowsItemView"); }

    // Makes the factory build this view for section groups that suggest people.
    static void registerItemViewClass();

    std::shared_ptr<TSSectionGroup> pageboxGroup() const;
    const std::shared_ptr<TSSuggestedFollowsView>& suggestedFollowsView() const
    {
        return suggestedFollowsView_;
    }

    bool shouldShowTitle() const override { return false; }
    bool shouldShowSocialCardView() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }
    void layoutContentViews() override;

    void suggestedFriendsViewDidSelectSection(
        TSSuggestedFollowsView& view, const std::shared_ptr<TSSection>& section) override;
    void suggestedFriendsViewDidTapFindFriends(TSSuggestedFollowsView& view) override;

private:
    std::shared_ptr<TSSuggestedFollowsView> suggestedFollowsView_;
};
