/*
 * Keeps one formatter for the whole program in a slot chosen by its pointer type: setShared
 * replaces it, and shared returns whatever is held at that moment.
 */
#include "toc/TSCoverProvenanceFormatting.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSCoverProvenanceFormattingSlot = std::shared_ptr<TSCoverProvenanceFormatting>;
}

std::shared_ptr<TSCoverProvenanceFormatting> TSCoverProvenanceFormatting::shared()
{
    return platform::installedSlot<TSCoverProvenanceFormattingSlot>().get();
}

void TSCoverProvenanceFormatting::setShared(std::shared_ptr<TSCoverProvenanceFormatting> formatter)
{
    platform::installedSlot<TSCoverProvenanceFormattingSlot>().set(std::move(formatter));
}
