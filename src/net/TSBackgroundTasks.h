#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

// Windows of work that should complete after the application leaves the foreground. A desktop
// process keeps running in the background, so no window ever runs out on its own; the expiry path
// is still real (the request queue cancels and fails its requests there) and tests drive it with
// expireAllForTesting(). Main thread.
class TSBackgroundTasks {
public:
    static constexpr std::uint32_t kInvalidTaskIdentifier = 0;

    // Opens a window; expiration runs if its time runs out before endTask.
    static std::uint32_t beginTask(std::function<void()> expiration);
    // Closes a window; an unknown or invalid identifier is ignored.
    static void endTask(std::uint32_t identifier);
    static std::size_t openTaskCount();

    // Runs the expiration of every open window, as if the background time had run out.
    static void expireAllForTesting();
};
