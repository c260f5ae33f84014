#pragma once

// The partner's sign-in prompt in the tablet's opened articles: the item views' sign-in slot filled
// with the ads layer's TSSignInPromptView. install() fills the slot; uninstall() empties it (tests).
class TSPadSignInPrompt {
public:
    static void install();
    static void uninstall();
};
