#include "foundation/ObjectUtility.h"

// Out of line: inlined into a caller whose invocation it can see, GCC's optimiser reads the bounds
// check as an access past the arguments.
std::shared_ptr<platform::Object> objectArgumentAtIndex(const TSInvocation& invocation, std::size_t index)
{
    if (index >= invocation.arguments.size() || !invocation.arguments[index].isObject())
        return nullptr;
    return invocation.arguments[index].toObject();
}
