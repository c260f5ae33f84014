#pragma once

// Puts the social buttons where the tablet's views leave room for them: the row of an item's social
// buttons in the social cards and at the foot of an opened item (the button-row style of its social
// bar), and the flip button in the corner of an item view that is not open. The item views' other
// decorations come first (installServiceLayers), since installing them replaces every maker; these
// two are then added to what is there. Main thread.
class TSPadSocialButtons {
public:
    TSPadSocialButtons() = delete;

    static void install();
    // Takes them away again, leaving the item views' other decorations as they are (for tests).
    static void uninstall();
};
