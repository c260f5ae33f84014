#pragma once

#include <memory>

class TSAttributionProfileBar;
class TSAvatarView;
class TSItem;

// What the profile bar tells the item view that holds it.
class TSAttributionProfileBarDelegate {
public:
    virtual ~TSAttributionProfileBarDelegate() = default;
    // An avatar was tapped: the author's, or a sharer's; the item is the one whose author it shows.
    virtual void attributionProfileBarDidTapAuthorView(
        TSAttributionProfileBar& bar, TSAvatarView* avatarView, const std::shared_ptr<TSItem>& authorItem)
        = 0;
    // Elsewhere in the bar (for an author with a social card), or the comment button.
    virtual void attributionProfileBarDidTapToShowSocialCardForItem(
        TSAttributionProfileBar& bar, const std::shared_ptr<TSItem>& item)
        = 0;
};
