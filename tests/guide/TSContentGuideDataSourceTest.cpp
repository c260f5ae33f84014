/*
 * Checks the lists of rows the content guide shows, as the data source builds them from the
 * shipped guide and the current user. The tests change the user's accounts or sections and then
 * ask the source for a new list. Rows are compared by identifier where their content and order
 * matter, and by pointer where it matters whether a row is shared or copied.
 */
#include "GuideTestSupport.h"

#include "guide/TSContentGuideDataSource.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using guidetest::GuideTest;

namespace {

// Keeps the rows' order, so a comparison fails on a row in the wrong place as well as on one that
// is missing or extra.
QStringList contentGuideRowIdentifiers(const std::shared_ptr<TSSectionGroup>& group)
{
    QStringList identifiers;
    for (const auto& section : group->sections())
        identifiers << section->identifier();
    return identifiers;
}

} // namespace

class ContentGuideDataSourceTest : public GuideTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the guide is installed on top of it, before a test puts
        // its first question to the source.
        GuideTest::SetUp();
        installShippedContentGuide();
    }
    TSContentGuideDataSource source;
};

TEST_F(ContentGuideDataSourceTest, TheRootListHasTheFixedRowsAndTheCategories)
{
    // No own-service account: profile, accounts and the featured row, untitled.
    auto root = source.rootContentGuideSectionList();
    ASSERT_EQ(root->groups().size(), 2u);
    EXPECT_EQ(contentGuideRowIdentifiers(root->groups()[0]),
        (QStringList { TSContentGuideDataSource::kProfileIdentifier,
            TSContentGuideDataSource::kAccountsIdentifier, TSContentGuideDataSource::kFeaturedIdentifier }));
    EXPECT_TRUE(root->groups()[0]->displayName().isEmpty());
    const auto categories = root->groups()[1];
    // The loop below would pass on an empty group without checking anything, so an empty group is
    // ruled out first.
    EXPECT_FALSE(categories->sections().empty());
    for (const auto& row : categories->sections()) {
        // Inline groups and the simplified interface's group never become categories.
        EXPECT_NE(row->identifier(), QStringLiteral("featured"));
        EXPECT_FALSE(row->sectionImage()) << "tablet category rows have no picture";
        EXPECT_FALSE(row->sectionInfo().contains(QStringLiteral("drawerIconFilename")));
    }

    // With an own-service account the notifications row joins, and the friends row with an account
    // of a service that is not a subscription.
    auto user = TSUser::currentUser();
    auto own = account(QStringLiteral("tessary"), QStringLiteral("7"));
    own->setFullName(QStringLiteral("Ada Reader"));
    user->setTessaryAccount(own);
    user->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("42")));
    // The list is asked for again because both accounts were added after the first one was built.
    root = source.rootContentGuideSectionList();
    EXPECT_EQ(root->groups()[0]->displayName(), QStringLiteral("Ada Reader"));
    EXPECT_EQ(contentGuideRowIdentifiers(root->groups()[0]),
        (QStringList { TSContentGuideDataSource::kProfileIdentifier,
            TSContentGuideDataSource::kNotificationsIdentifier, TSContentGuideDataSource::kAccountsIdentifier,
            TSContentGuideDataSource::kFriendsIdentifier, TSContentGuideDataSource::kFeaturedIdentifier }));
    // Two calls make distinct rows.
    EXPECT_NE(source.rootContentGuideSectionList()->groups()[0]->sections()[0].get(),
        root->groups()[0]->sections()[0].get());
}

TEST_F(ContentGuideDataSourceTest, TheAccountsListOffersOnlyServicesNotSignedInAndNeverTheOwnService)
{
    auto list = source.accountsSectionGroupList();
    ASSERT_EQ(list->groups().size(), 1u) << "no accounts: only the services to add";
    for (const auto& row : list->groups()[0]->sections())
        EXPECT_NE(row->identifier(), QStringLiteral("tessary"));
    TSUser::currentUser()->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("42")));
    list = source.accountsSectionGroupList();
    ASSERT_EQ(list->groups().size(), 2u);
    EXPECT_TRUE(list->groups()[0]->isAccountsGroup());
    // With an account the accounts group comes first, so the services to add move from index 0 to
    // index 1. Twitter has left them because it now has an account.
    for (const auto& row : list->groups()[1]->sections())
        EXPECT_NE(row->identifier(), QStringLiteral("twitter"));
}

TEST_F(ContentGuideDataSourceTest, FavouritesLeaveTheUsersOwnSectionsAsTheyAre)
{
    auto user = TSUser::currentUser();
    const auto services = TSServiceManager::defaultManager()->allServices();
    ASSERT_FALSE(services.empty());
    // The section gets the identifier of a known service, which is what makes it that service's
    // row. The test needs no particular service, so it takes the first.
    auto serviceSection = section(services.front()->identifier(), services.front()->displayName());
    auto plain = section(QStringLiteral("tessary/topic%2Fspace"), QStringLiteral("Space"));
    user->addTOCSections(TSUser::SectionList {
        section(QStringLiteral("socialPlaceholder"), QStringLiteral("Social")), serviceSection, plain });
    // The picture is read before the list is built, so the later comparison can show that building
    // the list did not touch the user's own section.
    const auto picture = serviceSection->sectionImage();
    const auto list = source.favoritesSectionGroupList();
    ASSERT_EQ(list->groups().size(), 1u);
    const auto rows = list->groups()[0]->sections();
    // Three sections went in and two rows come out, because the placeholder is left out. So
    // rows[0] is the service's row and rows[1] the plain section.
    ASSERT_EQ(rows.size(), 2u);
    // The row of a service the user is not signed in to shows the service's icon on a copy.
    EXPECT_NE(rows[0].get(), serviceSection.get());
    EXPECT_EQ(rows[0]->identifier(), serviceSection->identifier());
    EXPECT_TRUE(rows[0]->sectionImage());
    EXPECT_EQ(serviceSection->sectionImage(), picture);
    // A row that needs no icon is the user's own object and not a copy, so changing it through the
    // list would change the user's section.
    EXPECT_EQ(rows[1].get(), plain.get());
}

TEST_F(ContentGuideDataSourceTest, TheSimplifiedListNeedsItsGroup)
{
    // The shipped guide has a "new" group but no simplified interface's group.
    EXPECT_FALSE(source.simplifiedUISectionGroupList());
    EXPECT_TRUE(source.newAndNoteworthySectionGroup());
    // This list does not depend on the group found missing above: it still comes with one group.
    EXPECT_EQ(source.simplifiedUIFullGuideGroupList()->groups().size(), 1u);
    EXPECT_EQ(source.friendsSectionGroupList()->originalPageKey(), QStringLiteral("friends"));
}
