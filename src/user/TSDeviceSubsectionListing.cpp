#include "user/TSDeviceSubsectionListing.h"

#include <mutex>

namespace {
std::mutex listingMutex;
std::shared_ptr<TSDeviceSubsectionListing> installedListing;
} // namespace

TSDeviceSubsectionListing::~TSDeviceSubsectionListing() = default;

std::shared_ptr<TSDeviceSubsectionListing> TSDeviceSubsectionListing::shared()
{
    std::lock_guard lock(listingMutex);
    return installedListing;
}

void TSDeviceSubsectionListing::setShared(std::shared_ptr<TSDeviceSubsectionListing> listing)
{
    std::lock_guard lock(listingMutex);
    installedListing = std::move(listing);
}

platform::Value TSDeviceSubsectionListing::emptyResultDictionary()
{
    return platform::Value::Dictionary {
        { QStringLiteral("results"), platform::Value::Array {}.build() }
    }.build();
}
