#include "profiles/TSAuthorActionController.h"

#include <gtest/gtest.h>

TEST(TSAuthorActionController, NoItemAllowsNothing)
{
    EXPECT_TRUE(TSAuthorActionController::humanoidActionIdentifiersForItem(nullptr, nullptr).empty());
    EXPECT_FALSE(TSAuthorActionController::canFollowAuthorOfItem(nullptr));
    EXPECT_FALSE(TSAuthorActionController::canReportAuthorOfItem(nullptr));
}
