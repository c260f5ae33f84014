/*
 * Forwards the static hint calls to the one installed object, whose base version does nothing.
 */
#include "ui/TSHinting.h"

#include "platform/base/InstalledSlot.h"
#include "platform/base/ThreadCheck.h"

namespace {
using TSHintingSlot = std::shared_ptr<TSHinting>;
} // namespace

TSHinting::~TSHinting() = default;

std::shared_ptr<TSHinting> TSHinting::shared()
{
    // An empty slot is filled with a plain base object on request, which is how a null given to
    // setShared becomes the do-nothing one at the next call.
    return platform::installedSlot<TSHintingSlot>().getOrInstall(
        [] { return std::make_shared<TSHinting>(); });
}

void TSHinting::setShared(std::shared_ptr<TSHinting> hinting)
{
    platform::installedSlot<TSHintingSlot>().set(std::move(hinting));
}

void TSHinting::tryShowHintWithTag(platform::View* view, const QString& tag)
{
    TS_ASSERT_MAIN_THREAD();
    if (view)
        shared()->showHintWithTag(*view, tag);
}

void TSHinting::cancelPresentedHintView()
{
    TS_ASSERT_MAIN_THREAD();
    shared()->cancelPresentedHint();
}

void TSHinting::showHintWithTag(platform::View&, const QString&)
{
}

void TSHinting::cancelPresentedHint()
{
}
