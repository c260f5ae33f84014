// Section pages and turns of the flip engine can leave requests on their way (usage uploads among
// them) when the tests end. They are ended here, while the main loop and the network layer still
// exist, as the program does at exit; otherwise they would go among the statics.
#include "net/TSHTTPRequestQueue.h"

#include <gtest/gtest.h>

namespace {

class FlippingEndRequestsAtExit : public ::testing::Environment {
public:
    void TearDown() override { TSHTTPRequestQueue::sharedQueue()->shutDown(); }
};

[[maybe_unused]] ::testing::Environment* const kEndRequests
    = ::testing::AddGlobalTestEnvironment(new FlippingEndRequestsAtExit);

} // namespace
