#include "toc/TSCoverProvenanceFormatting.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSCoverProvenanceFormatting>;
}

std::shared_ptr<TSCoverProvenanceFormatting> TSCoverProvenanceFormatting::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSCoverProvenanceFormatting::setShared(std::shared_ptr<TSCoverProvenanceFormatting> formatter)
{
    platform::installedSlot<Slot>().set(std::move(formatter));
}
