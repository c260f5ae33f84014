#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The actions that must find a responder. While a scope naming an action lives (a root controller
// holds one for the actions its views send up to it), a send of that action whose chain climbs all
// the way to the application with nobody answering is a fault of the wiring: besides the warning,
// it asserts, which fails a test. A send from a view outside any window stops short of the
// application and only warns: it had no chain to the root. Scopes nest; an action stays required
// while any scope names it. Main thread.
class RequiredActionsScope {
public:
    explicit RequiredActionsScope(std::vector<std::string_view> names);
    ~RequiredActionsScope();
    RequiredActionsScope(const RequiredActionsScope&) = delete;
    RequiredActionsScope& operator=(const RequiredActionsScope&) = delete;

private:
    std::vector<std::string> names_;
};

bool isActionRequired(std::string_view name);

} // namespace platform
