#pragma once

#include <functional>

namespace platform {

// SIGTERM (what a desktop sends at log-out) and SIGINT (Ctrl-C at a terminal) end the program as a
// quit does: the handler only notes the signal, and the main loop runs `quit` at its next turn, so
// that the program's own end (saving what a quit saves) runs as after any other quit. A second
// signal while that end runs ends the program at once, as it would have without the handler.
// Install once, on the main thread, after the application object exists.
class QuitSignals {
public:
    static void install(std::function<void()> quit);
};

} // namespace platform
