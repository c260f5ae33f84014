#pragma once

#include <memory>

class TSAttributionActionBar;
class TSButton;
class TSItem;
class TSSectionLink;

// What the action bar tells and asks the item view that holds it.
class TSAttributionActionBarDelegate {
public:
    virtual ~TSAttributionActionBarDelegate() = default;
    // A tap on the bar outside its buttons (the author item), or the comment button (its item).
    virtual void attributionActionBarDidTapToShowSocialCardForItem(
        TSAttributionActionBar& bar, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void attributionActionBarDidTapShoppingButton(TSAttributionActionBar& bar, TSButton* button) = 0;
    virtual void attributionActionBarDidTapTopicSectionLink(
        TSAttributionActionBar& bar, const std::shared_ptr<TSSectionLink>& link)
        = 0;
    // The topic the bar offers for the item, or null; asked once per item.
    virtual std::shared_ptr<TSSectionLink> attributionActionBarTopicSectionLinkForItem(
        TSAttributionActionBar& bar, const std::shared_ptr<TSItem>& item)
        = 0;
};
