#include "PadRootCoreTestSupport.h"

#include "model/TSSection.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

namespace {

QStringList tocIdentifiers()
{
    QStringList identifiers;
    for (const auto& section : TSUser::currentUser()->tocSections())
        identifiers << section->identifier();
    return identifiers;
}

class RootFixtureUserTest : public padrootcore::RootClockTest { };

// The root's tests each add sections to the user; a user kept from one test would change the pages
// of the next.
TEST_F(RootFixtureUserTest, AForgottenUserComesBackEmpty)
{
    const auto before = TSUser::currentUser();
    before->addTOCSections({ section(QStringLiteral("leftover")) });
    ASSERT_TRUE(tocIdentifiers().contains(QStringLiteral("leftover")));

    padrootcore::forgetStoredUser();
    EXPECT_NE(TSUser::currentUser(), before);
    EXPECT_FALSE(tocIdentifiers().contains(QStringLiteral("leftover")));
}

} // namespace
