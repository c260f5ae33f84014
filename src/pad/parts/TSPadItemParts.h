#pragma once

// The tablet's item views and what they place around their content, where the layers below ask for
// them: every item view class the factory builds, the size classes and box shapes the page builder
// reads, the accessory views, the collaborators (title block, social card, badge, picture scroller),
// the page popover's contents, the media layer's play/pause button and page-popover audio
// controls, the page header's usage counter and the partners' logotypes in section titles. Part of
// the tablet's parts (TSPadParts).
class TSPadItemParts {
public:
    static void install();
    // Takes every one of them back: the factory's classes, the collaborators, the metrics (tests).
    static void uninstall();
};
