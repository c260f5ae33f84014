#pragma once

#include <memory>

class TSItemView;
class TSSectionLink;

// The tablet root's answers to what the section cover and section group item views send up the
// responder chain: each goes to the grid page holding the item view, which passes it on to the root
// as a grid-page request (the section cover's tap plays the flip hint or turns the page, the more
// button of a pagebox taps the page's section title, a profile opens that section).
class TSPadRootSectionItemActions {
public:
    static void didTapSectionCoverItemView(TSItemView* view);
    static void didTapShowSidebar(TSItemView* view);
    static void didTapShowProfileSection(TSItemView* view, const std::shared_ptr<TSSectionLink>& link);
};
