/*
 * Keeps the installed popover maker and the installed audio controls, each in a slot picked by its
 * shared_ptr type; setShared fills a slot and shared reads it.
 */
#include "items/TSGridPopoverContents.h"

#include "platform/base/InstalledSlot.h"

namespace {

using TSGridPopoverContentsSlot = std::shared_ptr<TSGridPopoverContents>;
using TSGridAudioControlsSlot = std::shared_ptr<TSGridAudioControls>;

} // namespace

// The three destructors are virtual, so deleting an implementation through its interface pointer
// runs the implementation's own destructor first.
TSGridSocialCardDelegate::~TSGridSocialCardDelegate() = default;
TSGridPopoverContents::~TSGridPopoverContents() = default;
TSGridAudioControls::~TSGridAudioControls() = default;

std::shared_ptr<TSGridAudioControls> TSGridAudioControls::shared()
{
    return platform::installedSlot<TSGridAudioControlsSlot>().get();
}

void TSGridAudioControls::setShared(std::shared_ptr<TSGridAudioControls> controls)
{
    platform::installedSlot<TSGridAudioControlsSlot>().set(std::move(controls));
}

std::shared_ptr<TSGridPopoverContents> TSGridPopoverContents::shared()
{
    return platform::installedSlot<TSGridPopoverContentsSlot>().get();
}

void TSGridPopoverContents::setShared(std::shared_ptr<TSGridPopoverContents> maker)
{
    platform::installedSlot<TSGridPopoverContentsSlot>().set(std::move(maker));
}
