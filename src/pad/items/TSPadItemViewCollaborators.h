#pragma once

// The tablet's views around an item view's content (title block, social card, lettered badge and
// zoomable picture scroller) and the sharer strip of the media and section item views, installed at
// start-up. The section item view's tile lives with the table of contents, above this folder, and is
// installed by the tablet's root. The social button row and the curator button live with the social
// buttons, above this folder, which add their makers afterwards (TSPadSocialButtons); the partner
// roadblock and the author popover have no view of their own yet: item views go without them.
class TSPadItemViewCollaborators {
public:
    TSPadItemViewCollaborators() = delete;

    static void install();
};
