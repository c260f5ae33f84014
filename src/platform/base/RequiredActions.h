#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The actions that must find a responder. While a scope naming an action lives (a root controller
// holds one for the actions its views send up to it), a send up the responder chain of that action
// that nobody answers is a fault of the wiring: besides the warning, it asserts, which fails a test.
// Scopes nest; an action stays required while any scope names it. Main thread.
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
