#pragma once

#include <functional>

namespace platform {

// A subscription that ends when the token is destroyed (or cancelled): what NotificationCenter and
// Observable hand back. Keep it as a member of the observer, so that the subscription cannot outlive
// the object its callback captures; a callback may then capture `this`.
//
// Cancelling guarantees that no new call of the callback starts afterwards. It does not wait for a
// call already running on another thread: observers that are called on several threads must keep
// what their callback touches alive themselves (capture a weak_ptr).
class [[nodiscard]] ObservationToken {
public:
    ObservationToken() = default;
    explicit ObservationToken(std::function<void()> cancel);
    ObservationToken(const ObservationToken&) = delete;
    ObservationToken& operator=(const ObservationToken&) = delete;
    ObservationToken(ObservationToken&& other) noexcept;
    // Ends this token's own subscription first, then takes over the other one.
    ObservationToken& operator=(ObservationToken&& other) noexcept;
    ~ObservationToken();

    // Ends the subscription now; later calls do nothing.
    void cancel();
    // Gives the subscription up without ending it: it lasts as long as what it observes. For the
    // process-wide objects that observe for the whole run.
    void detach() { cancel_ = nullptr; }
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

} // namespace platform
