#pragma once

// Puts the media layer's pieces where the layers below ask for them, at start: the audio player
// behind the window's remote commands and the root's audio questions, the play/pause button of the
// tablet's audio items, the audio controls of the page header's and the contents page's popovers,
// and the removal of a service's cookies from the web pages' store when the person signs out of it.
class TSMediaParts {
public:
    static void install();
    // The phone timeline's part of it alone: the audio page's button, the header's audio button
    // and drawer, the video page's inline player.
    static void installPhoneTimelineParts();
};
