#pragma once

// The tablet's views around an item view's content (title block, social card, lettered badge and
// zoomable picture scroller), installed at start-up for every item view. The social button row,
// the curator button, the partner roadblock and the author popover have no view of their own yet:
// item views go without them.
class TSPadItemViewCollaborators {
public:
    TSPadItemViewCollaborators() = delete;

    static void install();
};
