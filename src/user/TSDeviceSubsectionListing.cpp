/*
 * Holds the installed listing in a shared slot and builds the empty answer that stands in for one.
 */
#include "user/TSDeviceSubsectionListing.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSDeviceSubsectionListingSlot = std::shared_ptr<TSDeviceSubsectionListing>;
} // namespace

TSDeviceSubsectionListing::~TSDeviceSubsectionListing() = default;

std::shared_ptr<TSDeviceSubsectionListing> TSDeviceSubsectionListing::shared()
{
    // Unlike a slot with a default, this one creates nothing, so callers must handle null before
    // asking for resultDictionary().
    return platform::installedSlot<TSDeviceSubsectionListingSlot>().get();
}

void TSDeviceSubsectionListing::setShared(std::shared_ptr<TSDeviceSubsectionListing> listing)
{
    platform::installedSlot<TSDeviceSubsectionListingSlot>().set(std::move(listing));
}

platform::Value TSDeviceSubsectionListing::emptyResultDictionary()
{
    return platform::Value::Dictionary {
        { QStringLiteral("results"), platform::Value::Array {}.build() }
    }.build();
}
