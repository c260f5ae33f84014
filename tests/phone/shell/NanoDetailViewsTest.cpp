/*
 * Checks where a detail toolbar puts its parts and when the item view that holds such a toolbar
 * lays out its content. The fixture pins a phone of 320 by 568 points at scale 2, so the expected
 * frames can be plain numbers. The tests change properties, run layoutIfNeeded and only then read
 * frames, because layout is a separate step from setting. For the item view, a counting subclass
 * stands in for real content, and an item is followed from the view to its toolbar and on to the
 * social buttons.
 */
#include "phone/shell/TSNanoDetailItemView.h"
#include "phone/shell/TSNanoDetailToolbar.h"

#include "foundation/TSColorPalette.h"
#include "model/TSItemFactory.h"
#include "model/TSPost.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "social/TSSocialButtonView.h"
#include "ui/TSButton.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

class NanoDetailViewsTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        // Comes before any call to story(), which has the factory build an item from its "type"
        // entry.
        TSRegisterItemClasses();
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
    }
    void TearDown() override
    {
        // The device is process-wide state, so it is cleared here to keep it from reaching later
        // tests.
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }
    // The id also goes into the title and the URL, so stories "a" and "b" differ in all three.
    static std::shared_ptr<TSItem> story(const QString& id)
    {
        return TSItemFactory::itemFromFeedDictionary(
            platform::Value(platform::Value::Dictionary { { "type", "post" }, { "id", id },
                { "title", "Story " + id }, { "sourceURL", "https://news.example/" + id },
                { "service", "instagram" }, { "canLike", true } }));
    }
};

// A new bar: the back button, the social buttons without the comment button, the divider, no title.
// With a title it stays centred between two margins as wide as the back button's area; a translucent
// bar's divider spans it, an opaque one's is inset and opaque; a new colour gets a new back button.
TEST_F(NanoDetailViewsTest, TheToolbarLaysItsPartsOutFromItsFlags)
{
    auto bar = std::make_shared<TSNanoDetailToolbar>(Rect(0, 0, 320, 40));
    bar->setItem(story("a"));
    bar->setBackgroundColor(platform::Color::white(1));
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->closeButton());
    EXPECT_FALSE(bar->closeButton()->isHidden());
    EXPECT_FLOAT_EQ(bar->closeButton()->frame().origin.x, 12);
    ASSERT_TRUE(bar->socialButtonView());
    EXPECT_FALSE(bar->socialButtonView()->isHidden());
    EXPECT_TRUE(bar->hideCommentButton());
    EXPECT_FLOAT_EQ(bar->socialButtonView()->frame().maxX(), 320 - 12);
    EXPECT_FALSE(bar->titleLabel());
    ASSERT_TRUE(bar->dividerView());
    const float hairline = 0.5f;
    // The inset divider sits on the bottom edge: y is 40 - 0.5 = 39.5 and the width is 320 - 2 *
    // 12 = 296.
    EXPECT_EQ(bar->dividerView()->frame(), Rect(12, 40 - hairline, 296, hairline));
    EXPECT_FLOAT_EQ(bar->dividerView()->backgroundColor().alpha(), 1) << "an opaque bar's divider is opaque";
    float r = 0, g = 0, b = 0, a = 0;
    bar->dividerView()->backgroundColor().getRGBA(&r, &g, &b, &a);
    // White keeps 80 % of its value under 20 % black: 1 * (1 - 0.2) = 0.8.
    EXPECT_NEAR(r, 0.8f, 0.01f) << "20 % black over white";

    bar->setShowTitleLabel(true);
    bar->setTitle(QStringLiteral("A linked page"));
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->titleLabel());
    const float backRight = bar->closeButton()->frame().maxX();
    // Both margins are 12 + backRight. With a back button ending at 52, the title would run from
    // 64 to 256, centred on 160.
    EXPECT_FLOAT_EQ(bar->titleLabel()->frame().origin.x, 12 + backRight);
    EXPECT_FLOAT_EQ(bar->titleLabel()->frame().maxX(), 320 - 12 - backRight);

    // Kept before the colour changes, since the check compares the two buttons by identity.
    const auto oldBack = bar->closeButton();
    bar->setBackgroundColor(TSColorPalette::pageColor());
    bar->layoutIfNeeded();
    EXPECT_NE(bar->closeButton(), oldBack) << "the back button kept the old colour's images";

    bar->setUseTranslucentToolbar(true);
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->translucentToolbar());
    EXPECT_EQ(bar->translucentToolbar()->frame(), bar->bounds());
    EXPECT_EQ(bar->dividerView()->frame(), Rect(0, 40 - hairline, 320, hairline));

    // Hiding the social buttons leaves the comment button's own flag alone.
    bar->setHideCommentButton(false);
    // The comment flag was true on the new bar, so it is cleared first; left true, it could not
    // show whether this call had touched it.
    bar->setSocialButtonsHidden(true);
    EXPECT_TRUE(bar->hideLikeButton());
    EXPECT_TRUE(bar->hideShareButton());
    EXPECT_TRUE(bar->hideCommentaryButton());
    EXPECT_FALSE(bar->hideCommentButton());
}

class CountingDetailItemView : public TSNanoDetailItemView {
public:
    using TSNanoDetailItemView::TSNanoDetailItemView;
    int contentLayouts = 0;
    float toolbarHeight = 40;
    float socialToolbarHeight() const override { return toolbarHeight; }

protected:
    // Counts the call and places nothing, so the totals depend only on when the base class asks
    // for content layout.
    void layoutContentViews() override { ++contentLayouts; }
};

// The content is laid out again only when the size or the item changed; the toolbar's height is the
// view's own, and the toolbar carries the item shown now.
TEST_F(NanoDetailViewsTest, AnItemViewLaysOutItsContentOncePerSizeAndItem)
{
    auto view = std::make_shared<CountingDetailItemView>(Rect(0, 0, 320, 568));
    // Differs from the default of 40, so a toolbar 52 high proves the override was consulted. It
    // must be set before the first layout.
    view->toolbarHeight = 52;
    const auto first = story("a");
    view->setItem(first);
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentLayouts, 1);
    // Forces another pass at an unchanged size and item; without it layoutIfNeeded could return
    // early and the count would prove nothing.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentLayouts, 1) << "the same size laid out twice";
    EXPECT_EQ(view->backgroundColor(), TSColorPalette::pageColor());
    ASSERT_TRUE(view->socialToolbar());
    EXPECT_EQ(view->socialToolbar()->frame(), Rect(0, 0, 320, 52));

    // Swapping the sides changes the size but not the item, so the second count comes from the
    // size alone.
    view->setFrame(Rect(0, 0, 568, 320));
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentLayouts, 2);

    const auto second = story("b");
    // The frame stays 568 by 320 here, so the third count comes from the item alone.
    view->setItem(second);
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentLayouts, 3);
    EXPECT_EQ(view->socialToolbar()->item(), second);
    // Runs the toolbar's own layout before its button view is read, so the check does not rely on
    // the outer pass having reached it.
    view->socialToolbar()->layoutIfNeeded();
    ASSERT_TRUE(view->socialToolbar()->socialButtonView());
    EXPECT_EQ(view->socialToolbar()->socialButtonView()->item(), second);
}

} // namespace
