/*
 * Checks the table of facts attached to a support request, built by a pure conversion from a Facts
 * struct to a dictionary of readable strings. Each test starts from facts() and changes only what
 * it is about.
 */
#include "app/TSSupportMetadata.h"

#include <gtest/gtest.h>

namespace {

TSSupportMetadata::Facts facts()
{
    TSSupportMetadata::Facts f;
    // The fraction is there to show that sizes are cut, not rounded: 768.6 is reported as 768.
    f.screenWidth = 768.6f;
    f.screenHeight = 1024;
    f.screenScale = 2;
    f.localeIdentifier = "en_US";
    f.accountServiceNames = QStringList { "tessary", "twitter" };
    // One below the count that earns the "power user" tag; the second test raises it to 40 and
    // gets the tag.
    f.subscriptionCount = 39;
    f.interfaceType = 2;
    return f;
}

TEST(SupportMetadata, ReportsTheFactsItKnows)
{
    const platform::Value m = TSSupportMetadata::build(facts());
    EXPECT_EQ(m.value("Screen Size").toString(), "768 x 1024 (scale = 2)");
    EXPECT_EQ(m.value("Language").toString(), "en_US");
    EXPECT_EQ(m.value("Text Size").toString(), "Normal");
    EXPECT_EQ(m.value("Push Notification State").toString(), "Push not available");
    EXPECT_EQ(m.value("Accounts").toString(), "tessary, twitter");
    EXPECT_EQ(m.value("Number of Subscriptions").toString(), "39");
    // With no tag to report the key is absent altogether, not an empty array.
    EXPECT_FALSE(m.value(TSSupportMetadata::kTagsKey).isValid());
    EXPECT_FALSE(m.value("Number of Magazines").isValid()); // unknown: left out
    EXPECT_FALSE(m.value("Content Guide Edition").isValid());
    EXPECT_EQ(m.value("UI Variant").toString(), "Tabs");
}

TEST(SupportMetadata, PowerUsersUnknownTextSizesAndPushSettings)
{
    auto f = facts();
    f.subscriptionCount = 40;
    // A size outside the known ones is reported as "Unknown" and does not fall back to "Normal".
    f.textSize = 3;
    f.pushSettings = std::vector<std::pair<QString, bool>> { { "a", true }, { "b", false } };
    const platform::Value m = TSSupportMetadata::build(f);
    ASSERT_TRUE(m.value(TSSupportMetadata::kTagsKey).isArray());
    EXPECT_EQ(m.value(TSSupportMetadata::kTagsKey).at(0).toString(), "power user");
    EXPECT_EQ(m.value("Text Size").toString(), "Unknown");
    EXPECT_EQ(m.value("Push Notification State").toString(), "Push availablea=ON b=OFF ");
}

} // namespace
