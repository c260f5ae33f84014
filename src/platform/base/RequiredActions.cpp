#include "platform/base/RequiredActions.h"

#include <map>

namespace platform {

namespace {

std::map<std::string, int, std::less<>>& requiredCounts()
{
    // Never destroyed: a screen that a pending animation still holds at exit ends after the
    // program's statics, and its scope still counts down here.
    static auto* counts = new std::map<std::string, int, std::less<>>;
    return *counts;
}

} // namespace

RequiredActionsScope::RequiredActionsScope(std::vector<std::string_view> names)
{
    names_.reserve(names.size());
    for (std::string_view name : names) {
        names_.emplace_back(name);
        ++requiredCounts()[names_.back()];
    }
}

RequiredActionsScope::~RequiredActionsScope()
{
    auto& counts = requiredCounts();
    for (const std::string& name : names_) {
        auto found = counts.find(name);
        if (found != counts.end() && --found->second <= 0)
            counts.erase(found);
    }
}

bool isActionRequired(std::string_view name)
{
    return requiredCounts().find(name) != requiredCounts().end();
}

} // namespace platform
