#include "user/TSSocialAlertPresenting.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSSocialAlertPresenting>;
}

TSSocialAlertPresenting::~TSSocialAlertPresenting() = default;

std::shared_ptr<TSSocialAlertPresenting> TSSocialAlertPresenting::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSSocialAlertPresenting::setShared(std::shared_ptr<TSSocialAlertPresenting> presenter)
{
    platform::installedSlot<Slot>().set(std::move(presenter));
}
