#pragma once

// Puts the media layer's pieces that both forms share where the layers below ask for them, at start:
// the audio player behind the window's remote commands and the root's audio questions, the audio
// controls of the contents page's popover, and the removal of a service's cookies from the web pages'
// store when the person signs out of it. Each form's parts put the rest in place (the play/pause
// button of the tablet's audio items and its page popover; the phone timeline's audio and video).
class TSMediaParts {
public:
    static void install();
};
