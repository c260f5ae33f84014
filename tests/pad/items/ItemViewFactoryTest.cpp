/*
 * Checks how an item is turned into a view in two steps: its class, and for section groups also
 * the type in the render hints, gives the name of a view class, and a maker registered under that
 * name then builds the view. The name lookup works with nothing registered, while building returns
 * null until a maker is there. Registrations are shared by the whole process, so the fixture
 * clears them after each test.
 */
#include "model/TSItemFactory.h"
#include "model/TSLike.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewFactory.h"
#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FakePostView : public TSItemView {
public:
    using TSItemView::TSItemView;
};

// A post kind the views know nothing of.
class SpecialPost : public TSPost { };
// Derives from a class that is in the table without being in it itself. Lookup goes by the exact
// class, so this item misses even though its base would match.
class SpecialGroupItem : public TSSectionGroupItem { };

// The type sits in a dictionary that is the single element of the render hints array. The helper
// builds that nesting so a case only has to name the type.
std::shared_ptr<TSSectionGroup> groupOfType(const QString& type)
{
    auto group = std::make_shared<TSSectionGroup>();
    platform::Value::Dictionary hint;
    hint.set(QStringLiteral("type"), type);
    group->setRenderHints(platform::Value(platform::Value::Array { platform::Value(hint) }));
    return group;
}

class ItemViewFactoryTest : public ::testing::Test {
protected:
    // A maker left behind would make the null result expected before registration depend on the
    // order in which the tests run.
    void TearDown() override { TSItemViewFactory::unregisterAllItemViewClassesForTesting(); }
};

TEST_F(ItemViewFactoryTest, ExactItemClassChoosesTheView)
{
    EXPECT_EQ(
        TSItemViewFactory::itemViewClassForItem(std::make_shared<TSPost>()), QStringLiteral("TSPostView"));
    EXPECT_EQ(TSItemViewFactory::itemViewClassForItem(std::make_shared<TSStatusUpdate>()),
        QStringLiteral("TSStatusUpdateView"));
    EXPECT_EQ(
        TSItemViewFactory::itemViewClassForItem(std::make_shared<TSVideo>()), QStringLiteral("TSVideoView"));
    EXPECT_EQ(TSItemViewFactory::itemViewClassForItem(std::make_shared<TSSectionGroupItem>()),
        QStringLiteral("TSSectionGroupItemView"));
    // A null item gives an empty name quietly. It stands outside the block below, where a miss
    // does raise an assertion.
    EXPECT_TRUE(TSItemViewFactory::itemViewClassForItem(nullptr).isEmpty());
    {
        testsupport::ExpectAssertions expect(2);
        // Both items miss, which makes the two expected assertions: one derives from a known
        // class, the other is a model class that has no view. Neither falls back to a base class,
        // and both get an empty name.
        EXPECT_TRUE(TSItemViewFactory::itemViewClassForItem(std::make_shared<SpecialPost>()).isEmpty());
        EXPECT_TRUE(TSItemViewFactory::itemViewClassForItem(std::make_shared<TSLike>()).isEmpty());
        EXPECT_TRUE(expect.assertionMessages().first().startsWith(
            QStringLiteral("Couldn't find item view class for ")));
    }
}

TEST_F(ItemViewFactoryTest, SuggestedFollowsGroupsGetTheirOwnView)
{
    // The type has to match as a whole. "pageboxSuggestedFollowsMore" begins with the special type
    // and "pagebox" is the beginning of it, yet both get the ordinary group view.
    const struct {
        QString type;
        QString view;
    } cases[] = {
        { QStringLiteral("pageboxSuggestedFollows"), QStringLiteral("TSSuggestedFollowsItemView") },
        { QStringLiteral("pageboxSuggestedFollowsMore"), QStringLiteral("TSSectionGroupItemView") },
        { QStringLiteral("pagebox"), QStringLiteral("TSSectionGroupItemView") },
        { QStringLiteral("sidebar"), QStringLiteral("TSSectionGroupItemView") },
    };
    for (const auto& c : cases) {
        auto item = std::make_shared<TSSectionGroupItem>();
        item->setSectionGroup(groupOfType(c.type));
        EXPECT_EQ(TSItemViewFactory::itemViewClassForItem(item), c.view) << c.type.toStdString();
    }
    // A group with no render hints at all is the ordinary case too, and must not trip the type
    // check.
    auto item = std::make_shared<TSSectionGroupItem>();
    item->setSectionGroup(std::make_shared<TSSectionGroup>());
    EXPECT_EQ(TSItemViewFactory::itemViewClassForItem(item), QStringLiteral("TSSectionGroupItemView"));

    // A section group kind missing from the table still gets the suggested follows, after the
    // logged miss.
    testsupport::ExpectAssertions expect(1);
    auto special = std::make_shared<SpecialGroupItem>();
    special->setSectionGroup(groupOfType(QStringLiteral("pageboxSuggestedFollows")));
    EXPECT_EQ(TSItemViewFactory::itemViewClassForItem(special), QStringLiteral("TSSuggestedFollowsItemView"));
}

TEST_F(ItemViewFactoryTest, MakesTheRegisteredViewWithFrameAndItem)
{
    const auto post = std::make_shared<TSPost>();
    // The lookup already knows the name "TSPostView" here, but no maker is registered for it, so
    // the result is null.
    EXPECT_FALSE(TSItemViewFactory::itemViewWithItem(post, platform::Rect(0, 0, 10, 10)));

    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSPostView"), [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<FakePostView>(frame);
        });
    const auto view = TSItemViewFactory::itemViewWithItem(post, platform::Rect(10, 20, 300, 400));
    ASSERT_TRUE(view);
    EXPECT_TRUE(std::dynamic_pointer_cast<FakePostView>(view));
    EXPECT_EQ(view->item(), post);
    EXPECT_EQ(view->frame(), platform::Rect(10, 20, 300, 400));

    // With one maker registered, a null item and an item of another class both still give null.
    // The post's maker is not used as a fallback for the video.
    EXPECT_FALSE(TSItemViewFactory::itemViewWithItem(nullptr, platform::Rect(0, 0, 10, 10)));
    EXPECT_FALSE(
        TSItemViewFactory::itemViewWithItem(std::make_shared<TSVideo>(), platform::Rect(0, 0, 10, 10)));
}

} // namespace
