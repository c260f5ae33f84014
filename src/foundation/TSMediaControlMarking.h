#pragma once

// Adopted by the views of media playback controls (transport buttons, volume and position sliders,
// the full-screen player chrome). Page gestures that would otherwise claim a horizontal drag (the
// tablet's pan-to-flip) leave touches on such a view, or inside one, to the control. The marker is
// the view's own declaration, so a control never depends on how its class happens to be named.
class TSMediaControlMarking {
public:
    virtual ~TSMediaControlMarking() = default;
};
