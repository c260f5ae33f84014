#include "magazines/TSMagazineRequest.h"

#include "model/TSSection.h"

#include <gtest/gtest.h>

TEST(TSMagazineRequest, TypeNamesAndPaths)
{
    EXPECT_EQ(TSMagazineRequest::typeNameForType(TSMagazineRequestTypeEdit),
        QStringLiteral("TSMagazineRequestTypeEdit"));
    EXPECT_TRUE(TSMagazineRequest::typeNameForType(TSMagazineRequestTypeMoveItem).isNull());
    EXPECT_TRUE(TSMagazineRequest::typeNameForType(11).isNull());
    EXPECT_TRUE(TSMagazineRequest::typeNameForType(-1).isNull());
    EXPECT_EQ(TSMagazineRequest::pathForType(TSMagazineRequestTypeMoveItem),
        QStringLiteral("v1/curator/moveItemAfterItem"));
    EXPECT_FALSE(TSMagazineRequest::typeChangesState(TSMagazineRequestTypeListContributors));
    EXPECT_TRUE(TSMagazineRequest::typeChangesState(TSMagazineRequestTypeAcceptContributorInvite));
}
