/*
 * Keeps the process's single set of makers in a function-local static, empty until first
 * installed; installing replaces the whole set at once.
 */
#include "TSNanoMediaParts.h"

#include "platform/base/ThreadCheck.h"

namespace {

TSNanoMediaParts::Makers& nanoMediaInstalledMakers()
{
    static TSNanoMediaParts::Makers makers;
    return makers;
}

} // namespace

const TSNanoMediaParts::Makers& TSNanoMediaParts::makers()
{
    return nanoMediaInstalledMakers();
}

void TSNanoMediaParts::setMakers(Makers makers)
{
    TS_ASSERT_MAIN_THREAD();
    nanoMediaInstalledMakers() = std::move(makers);
}
