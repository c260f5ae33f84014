#pragma once

#include "profiles/TSFollowButton.h"

#include "ui/TSView.h"

#include <memory>
#include <vector>

class TSAvatarView;
class TSButton;
class TSSection;
class TSSectionGroup;
class TSSuggestedFollowsView;
namespace platform {
class Label;
}

class TSSuggestedFollowsViewDelegate {
public:
    virtual ~TSSuggestedFollowsViewDelegate() = default;
    virtual void suggestedFriendsViewDidSelectSection(
        TSSuggestedFollowsView& view, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void suggestedFriendsViewDidTapFindFriends(TSSuggestedFollowsView& view) = 0;
};

// A box of people to follow, from a section group: its title, as many of the people as fit, one row
// each (picture, name, user name and a follow button), and a button that finds more people. A tap on
// a row opens that person's section through the delegate. Main thread.
class TSSuggestedFollowsView : public TSView, public TSFollowButtonDelegate {
public:
    static constexpr float kRowHeight = 60;
    static constexpr float kTitleHeight = 36;
    static constexpr float kFindFriendsHeight = 44;
    static constexpr float kInset = 12;

    TSSuggestedFollowsView();
    ~TSSuggestedFollowsView() override;
    QString className() const override { return QStringLiteral("TSSuggestedFollowsView"); }

    void setDelegate(std::weak_ptr<TSSuggestedFollowsViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSSectionGroup>& pageboxGroup() const { return group_; }
    // A different group recomputes the people shown and lays them out again.
    void setPageboxGroup(const std::shared_ptr<TSSectionGroup>& group);

    // The people the group offers, in its order; the rows show as many as fit.
    const std::vector<std::shared_ptr<TSSection>>& profiles() const { return profiles_; }
    // The number of rows the last layout showed.
    std::size_t shownRowCount() const;
    // The row button of a shown person and that row's follow button (null when not followable).
    TSButton* rowButtonAt(std::size_t index) const;
    TSFollowButton* followButtonAt(std::size_t index) const;
    TSButton* findFriendsButton() const { return findFriendsButton_.get(); }

    void layoutSubviews() override;
    void followButtonNeedsRelayout(TSFollowButton& button) override;

private:
    struct Row {
        std::shared_ptr<TSSection> section;
        std::shared_ptr<TSButton> button;
        std::shared_ptr<TSAvatarView> avatar;
        std::shared_ptr<platform::Label> name;
        std::shared_ptr<platform::Label> detail;
        std::shared_ptr<TSFollowButton> follow;
    };
    void rebuildRows();
    void rowTapped(platform::Control* sender);
    void findFriendsTapped();

    std::weak_ptr<TSSuggestedFollowsViewDelegate> delegate_;
    std::shared_ptr<TSSectionGroup> group_;
    std::vector<std::shared_ptr<TSSection>> profiles_;
    std::vector<Row> rows_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSButton> findFriendsButton_;
};
