#include "platform/base/ObservationToken.h"

#include <utility>

namespace platform {

ObservationToken::ObservationToken(std::function<void()> cancel)
    : cancel_(std::move(cancel))
{
}

ObservationToken::ObservationToken(ObservationToken&& other) noexcept
    : cancel_(std::exchange(other.cancel_, nullptr))
{
}

ObservationToken& ObservationToken::operator=(ObservationToken&& other) noexcept
{
    if (this != &other) {
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

ObservationToken::~ObservationToken()
{
    cancel();
}

void ObservationToken::cancel()
{
    // Cleared before the call, so that a cancel function that ends up destroying this token's owner
    // does not run twice.
    if (auto cancel = std::exchange(cancel_, nullptr))
        cancel();
}

} // namespace platform
