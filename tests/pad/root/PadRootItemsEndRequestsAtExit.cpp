// An item view opened on a grid page may start downloads for its detail. Those still on the way when
// the tests end are ended here, while the main loop and the network layer still exist, as the program
// does at exit; otherwise they would go among the statics.
#include "net/TSHTTPRequestQueue.h"

#include <gtest/gtest.h>

namespace {

class PadRootItemsEndRequestsAtExit : public ::testing::Environment {
public:
    void TearDown() override { TSHTTPRequestQueue::sharedQueue()->shutDown(); }
};

[[maybe_unused]] ::testing::Environment* const kItemsEndRequests
    = ::testing::AddGlobalTestEnvironment(new PadRootItemsEndRequestsAtExit);

} // namespace
