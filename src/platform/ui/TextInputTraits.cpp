/*
 * Maps a return key type to the fixed English title for its key.
 */
#include "platform/ui/TextInputTraits.h"

namespace platform {

const char* returnKeyTitle(ReturnKeyType type)
{
    switch (type) {
    case ReturnKeyType::Go:
        return "Go";
    case ReturnKeyType::Google:
    case ReturnKeyType::Yahoo:
    case ReturnKeyType::Search:
        return "Search";
    case ReturnKeyType::Join:
        return "Join";
    case ReturnKeyType::Next:
        return "Next";
    case ReturnKeyType::Route:
        return "Route";
    case ReturnKeyType::Send:
        return "Send";
    case ReturnKeyType::Done:
        return "Done";
    case ReturnKeyType::EmergencyCall:
        return "Emergency Call";
    case ReturnKeyType::Default:
        break;
    }
    // Reached for Default and for a value outside the listed cases, so the result is never null.
    return "return";
}

} // namespace platform
