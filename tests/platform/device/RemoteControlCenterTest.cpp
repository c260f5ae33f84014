// Remote-control commands reach the handler only while the program receives them.
#include "platform/device/RemoteControlCenter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

TEST(RemoteControlCenter, DeliversOnlyWhileReceiving)
{
    // The center is shared by the whole process and its handler writes to a local vector, so it is
    // reset at both ends of the test.
    RemoteControlCenter::resetForTesting();
    RemoteControlCenter& center = RemoteControlCenter::shared();
    std::vector<std::int32_t> received;
    center.setHandler([&](std::int32_t subtype) { received.push_back(subtype); });
    // A command sent too early is dropped, not queued: Play is missing from the final list even
    // though receiving starts next.
    EXPECT_FALSE(center.send(RemoteControlSubtype::Play));
    center.beginReceivingRemoteControlEvents();
    EXPECT_TRUE(center.send(RemoteControlSubtype::TogglePlayPause));
    EXPECT_TRUE(center.send(RemoteControlSubtype::NextTrack));
    EXPECT_TRUE(center.send(7)) << "unknown subtypes are the receiver's to ignore";
    center.endReceivingRemoteControlEvents();
    EXPECT_FALSE(center.send(RemoteControlSubtype::Pause));
    // TogglePlayPause arrives as 103 and NextTrack as 104; the raw 7 is passed through unchanged.
    EXPECT_EQ(received, std::vector<std::int32_t>({ 103, 104, 7 }));
    RemoteControlCenter::resetForTesting();
}

} // namespace
