// The row of cross-post toggles: it follows the services its owner offers, keeps what stays, places
// its toggles by style and tells the owner of each toggle.
#include "support/SocialTestSupport.h"

#include "social/TSCrossPostButtonView.h"
#include "support/ExpectAssertions.h"
#include "user/TSService.h"

using namespace socialtest;

namespace {

// Plays the row's owner for the tests: a layout of the row asks it which services to show, and a
// tap on a toggle reports back to it. Tests change the offered list between layouts and read the
// taps in the order they came.
class CrossPostRowOwner : public TSCrossPostButtonViewDelegate {
public:
    std::vector<std::shared_ptr<TSServiceDescription>> servicesToShowForCrossPostButtonView(
        TSCrossPostButtonView&) override
    {
        return offered;
    }
    void crossPostButtonWasTappedForService(
        const std::shared_ptr<TSServiceDescription>& service, bool on) override
    {
        // Identifier and new state share one string, so a single list comparison checks which
        // toggles were tapped, their state and their order.
        heard << QStringLiteral("%1 %2").arg(service->identifier(), on ? "on" : "off");
    }
    std::vector<std::shared_ptr<TSServiceDescription>> offered;
    QStringList heard;
};

std::shared_ptr<TSServiceDescription> crossPostService(const char* identifier)
{
    auto service = std::make_shared<TSService>();
    service->setIdentifier(QString::fromLatin1(identifier));
    return service;
}

class TSCrossPostButtonViewTest : public SocialTest {
protected:
    // Delegate and style must be set before the layout, since the layout asks the delegate for
    // services and places the toggles. Fill the owner's offered list before calling this, or the
    // row comes back empty.
    std::shared_ptr<TSCrossPostButtonView> rowOf(float width, std::int32_t style)
    {
        auto row = std::make_shared<TSCrossPostButtonView>(platform::Rect(0, 0, width, 44));
        row->setDelegate(owner);
        row->setStyle(style);
        row->layoutIfNeeded();
        return row;
    }
    std::shared_ptr<CrossPostRowOwner> owner = std::make_shared<CrossPostRowOwner>();
    // One instance per service, shared by the tests, because the row is checked by pointer to hand
    // back the very object that was offered.
    std::shared_ptr<TSServiceDescription> facebook = crossPostService("facebook");
    std::shared_ptr<TSServiceDescription> twitter = crossPostService("twitter");
    std::shared_ptr<TSServiceDescription> weibo = crossPostService("weibo");
};

TEST_F(TSCrossPostButtonViewTest, TogglesOfServicesStillOfferedKeepTheirPlaceAndState)
{
    owner->offered = { facebook, twitter };
    auto row = rowOf(300, 0);
    ASSERT_EQ(row->buttons().size(), 2u);
    row->setSelectedServiceIdentifiers({ QStringLiteral("twitter"), QStringLiteral("myspace") });
    EXPECT_EQ(row->selectedServiceIdentifiers(), QStringList({ "twitter" }))
        << "an unknown one selects nothing";
    // The address is kept to prove identity: a new toggle for the same service with the same state
    // would still fail the comparison after the next layout.
    auto* twitterToggle = row->buttons()[1].get();

    // Facebook leaves, twitter moves from index 1 to 0 and weibo is new. Changing the owner's list
    // does not notify the row, so the layout has to be marked as needed first.
    owner->offered = { twitter, weibo };
    row->setNeedsLayout();
    row->layoutIfNeeded();
    ASSERT_EQ(row->buttons().size(), 2u);
    EXPECT_EQ(row->buttons()[0].get(), twitterToggle);
    EXPECT_TRUE(twitterToggle->isSelected());
    EXPECT_EQ(row->buttons()[1]->service(), weibo);
    EXPECT_FALSE(row->buttons()[1]->isSelected());

    // A tap flips the toggle and tells the owner its new state.
    twitterToggle->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    row->buttons()[1]->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Twitter was still selected from before the change, so its tap turns it off; weibo started
    // unselected, so its tap turns it on.
    EXPECT_EQ(owner->heard, QStringList({ "twitter off", "weibo on" }));
    EXPECT_EQ(row->selectedServiceIdentifiers(), QStringList({ "weibo" }));
}

TEST_F(TSCrossPostButtonViewTest, TogglesArePlacedByStyleAsFarAsTheyFit)
{
    owner->offered = { facebook, twitter };
    struct Case {
        const char* name;
        float width;
        std::int32_t style;
        float first;
        float second;
    };
    // Toggles are 32 wide with 12 between them, so two take 76. Centred starts at (300 - 76) / 2 =
    // 112, left at the margin of 12, right at 300 - 12 - 76 = 212; the second is always 44 further
    // on. The top is (44 - 32) / 2 = 6.
    for (const Case& c : { Case { "centred", 300, 1, 112, 156 }, Case { "left", 300, 0, 12, 56 },
             Case { "right", 300, 2, 212, 256 } }) {
        SCOPED_TRACE(c.name);
        auto row = rowOf(c.width, c.style);
        EXPECT_EQ(row->buttons()[0]->frame(), platform::Rect(c.first, 6, 32, 32));
        EXPECT_EQ(row->buttons()[1]->frame().origin.x, c.second);
    }
    // 80 wide: the second would end at 88, past the margin at 68, and is not placed.
    auto narrow = rowOf(80, 0);
    EXPECT_EQ(narrow->buttons()[0]->frame().origin.x, 12);
    // A toggle that does not fit stays in the list with an empty frame, so indexes still match the
    // offered services.
    EXPECT_EQ(narrow->buttons()[1]->frame(), platform::Rect());
}

TEST_F(TSCrossPostButtonViewTest, AnOwnerWithNothingToOfferGetsAnEmptyRowAndAnAssertion)
{
    // Must exist before the row is made, because the layout inside rowOf is what raises the
    // assertion. At least one is required, so the test does not depend on how often the row asks
    // its owner.
    testsupport::ExpectAssertions expected(testing::Ge(1));
    auto row = rowOf(300, 0);
    EXPECT_TRUE(row->buttons().empty());
    EXPECT_TRUE(row->selectedServiceIdentifiers().isEmpty());
}

} // namespace
