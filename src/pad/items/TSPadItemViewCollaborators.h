#pragma once

// The tablet's views around an item view's content (title block, social card, lettered badge and
// zoomable picture scroller) and the sharer strip of the media and section item views, installed at
// start-up. The social button row, the curator button, the partner roadblock, the author popover and
// the section tile have no view of their own yet: item views go without them.
class TSPadItemViewCollaborators {
public:
    TSPadItemViewCollaborators() = delete;

    static void install();
};
