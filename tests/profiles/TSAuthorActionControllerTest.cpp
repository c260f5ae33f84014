/*
 * Checks which actions the author popover offers, as a pure function of an item, the feed it is
 * shown in and the signed-in user. Items are parsed from JSON by the item factory, so the rules
 * see the fields a feed would deliver. No popover is opened and no server is involved; the action
 * lists are read from static methods. The current user is forgotten before and after each test
 * because one of them changes its identifier.
 */
#include "profiles/TSAuthorActionController.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "user/TSUser.h"

#include "platform/base/JSON.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

namespace {

// Fragments are refused, so the text has to be a whole JSON object or array; callers assert the
// result before using it.
std::shared_ptr<TSItem> authorActionItem(const char* json)
{
    return TSItemFactory::itemFromFeedDictionary(
        platform::JSON::parse(QByteArray(json), platform::JSON::Fragments::Refused));
}

} // namespace

class TSAuthorActionControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory is used by the tests below, so the item classes are registered first.
        TSRegisterItemClasses();
        TSUser::forgetCurrentUserForTesting();
        QDir().mkpath(TSDocumentsDirectory());
    }
    void TearDown() override { TSUser::forgetCurrentUserForTesting(); }
};

// What the author popover offers for each kind of item, in the popover's order.
TEST_F(TSAuthorActionControllerTest, EachKindOfItemAllowsItsAuthorActions)
{
    using A = TSAuthorActionController;
    // The cover stories are told apart by the identifier held in the preferences, so the feed is
    // built from that value and not from a literal.
    const auto coverStories
        = std::make_shared<TSFeed>(TSPreferences::sharedInstance()->coverStoriesFeedIdentifier());
    const auto otherFeed = std::make_shared<TSFeed>(QStringLiteral("tessary/topic%2Fnews"));
    struct Row {
        const char* name;
        const char* item;
        bool inCoverStories;
        std::vector<std::int32_t> actions;
    };
    // Neighbouring rows differ in little, which ties each action to its cause. The third and
    // fourth carry the same author and section and differ in the feed, so MuteInSection comes from
    // the cover stories alone. The last has a userid on the own service, which brings Report, and
    // no section link, so neither ViewSection nor Follow.
    const Row rows[] = {
        { "no author at all", R"({"type":"post","id":"a","service":"twitter"})", false, {} },
        { "a named author without a section",
            R"({"type":"post","id":"b","service":"twitter","authorUsername":"ann"})", false,
            { A::MuteEverywhere } },
        { "an author with a section",
            R"({"type":"post","id":"c","service":"twitter","authorUsername":"ann",
                "sectionLinks":[{"type":"author","remoteid":"twitter/ann","title":"Ann","service":"twitter"}]})",
            false, { A::ViewSection, A::Follow, A::MuteEverywhere } },
        { "the same in the cover stories",
            R"({"type":"post","id":"d","service":"twitter","authorUsername":"ann",
                "sectionLinks":[{"type":"author","remoteid":"twitter/ann","title":"Ann","service":"twitter"}]})",
            true, { A::ViewSection, A::Follow, A::MuteInSection, A::MuteEverywhere } },
        { "a user of our own service",
            R"({"type":"post","id":"e","service":"tessary","authorUsername":"bo","userid":"77"})", false,
            { A::MuteEverywhere, A::Report } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto item = authorActionItem(row.item);
        ASSERT_TRUE(item);
        // Comparing whole vectors checks the order of the actions as well as their presence.
        EXPECT_EQ(A::humanoidActionIdentifiersForItem(item, row.inCoverStories ? coverStories : otherFeed),
            row.actions);
    }
    EXPECT_TRUE(A::humanoidActionIdentifiersForItem(nullptr, otherFeed).empty());
}

TEST_F(TSAuthorActionControllerTest, NobodyReportsOrMutesThemselves)
{
    // Matches the item's userid below. The same kind of item with another user signed in offers
    // MuteEverywhere and Report, as the table above shows.
    TSUser::currentUser()->setUserId(77);
    const auto own = authorActionItem(
        R"({"type":"post","id":"f","service":"tessary","authorUsername":"me","userid":"77"})");
    ASSERT_TRUE(own);
    EXPECT_FALSE(TSAuthorActionController::canReportAuthorOfItem(own));
    EXPECT_TRUE(TSAuthorActionController::humanoidActionIdentifiersForItem(own, nullptr).empty());
    // The title is still answered for an item whose action list is empty.
    EXPECT_EQ(TSAuthorActionController::showSectionTitleForItem(own), QStringLiteral("View profile"));
}
