/*
 * Holds the installed alert presenter in a slot picked by its pointer type, so that what setShared
 * puts there is what shared later hands to the callers.
 */
#include "user/TSSocialAlertPresenting.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSSocialAlertPresentingSlot = std::shared_ptr<TSSocialAlertPresenting>;
}

TSSocialAlertPresenting::~TSSocialAlertPresenting() = default;

std::shared_ptr<TSSocialAlertPresenting> TSSocialAlertPresenting::shared()
{
    return platform::installedSlot<TSSocialAlertPresentingSlot>().get();
}

void TSSocialAlertPresenting::setShared(std::shared_ptr<TSSocialAlertPresenting> presenter)
{
    platform::installedSlot<TSSocialAlertPresentingSlot>().set(std::move(presenter));
}
