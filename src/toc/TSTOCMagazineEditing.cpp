/*
 * Keeps the installed maker in a slot keyed by its type and forwards each request to it, so a
 * caller gets whatever editor that maker builds, or null without one.
 */
#include "toc/TSTOCMagazineEditing.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSTOCMagazineEditingMakerSlot = TSTOCMagazineEditing::Maker;
}

TSTOCMagazineEditing::~TSTOCMagazineEditing() = default;

std::shared_ptr<TSTOCMagazineEditing> TSTOCMagazineEditing::make(
    std::weak_ptr<platform::EventResponder> asker)
{
    const auto maker = platform::installedSlot<TSTOCMagazineEditingMakerSlot>().get();
    return maker ? maker(std::move(asker)) : nullptr;
}

void TSTOCMagazineEditing::setMaker(Maker maker)
{
    platform::installedSlot<TSTOCMagazineEditingMakerSlot>().set(std::move(maker));
}
