/*
 * Builds a section item with a creator and a sharer, lays it out in a view of a given size and
 * compares the frames of the section tile and the sharer strip. The fixture's sharedBy makes the
 * data and the view, hangs the view on a page and keeps the section, so that a test can post
 * notifications for it or look for it among the taps the page heard. The strip is replaced by a
 * plain view while a test runs, which gives the layout sums a known height.
 */
#include "HeaderSummaryTestSupport.h"
#include "items/AttributionTestSupport.h"

#include "model/TSSectionItem.h"
#include "pad/items/TSSectionItemView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Control.h"
#include "support/ui/Geometry.h"
#include "user/TSSocialController.h"

#include <gtest/gtest.h>

using namespace attributiontest;

namespace {

// A sharer strip of a fixed height.
class SectionItemViewFakeStrip : public platform::View {
public:
    // The 40 points and the gap of 10 above the strip make up the 50 that the tile has to leave
    // free.
    platform::Size sizeThatFits(platform::Size size) const override { return platform::Size(size.width, 40); }
};

// The page above the item view, which hears the section taps.
class Page : public platform::View {
public:
    Page()
    {
        handle(kTSItemViewDidTapShowSection, [this](std::shared_ptr<TSSection> s) { opened.push_back(s); });
    }
    std::vector<std::shared_ptr<TSSection>> opened;
};

class SectionItemViewTest : public AttributionTest {
protected:
    void SetUp() override
    {
        AttributionTest::SetUp();
        // The parts are static, so they are replaced before a test makes its first view; the other
        // two stay empty.
        TSSectionItemView::resetPartsForTesting(
            { [](TSSectionItemView&) { return std::make_shared<SectionItemViewFakeStrip>(); }, {}, {} });
    }
    void TearDown() override
    {
        // The static parts would outlive the fixture and reach views made by later tests.
        TSSectionItemView::resetPartsForTesting({});
        AttributionTest::TearDown();
    }

    // Cooking, a magazine by Ana, shared by the named person.
    std::shared_ptr<TSSectionItemView> sharedBy(const QString& name, const platform::Rect& frame)
    {
        auto creator = std::make_shared<TSAuthor>();
        creator->setDisplayName(QStringLiteral("Ana"));
        creator->setUsername(QStringLiteral("ana"));
        // Each call replaces the fixture's section, so after two calls it is the later view's.
        section = std::make_shared<TSSection>();
        section->setIdentifier(QStringLiteral("mag/cooking"));
        section->setAuthor(creator);
        auto item = std::make_shared<TSSectionItem>();
        item->setRemoteID(QStringLiteral("si"));
        item->setSection(section);
        // The username is the name in lower case: "Ana" gives "ana", the creator's own username,
        // while "Bo" gives "bo" and so makes the sharer someone else.
        refer(item, update(QStringLiteral("s1"), QStringLiteral("tessary"), name.toLower(), name));
        auto view = std::make_shared<TSSectionItemView>(frame);
        view->setFeed(feed(QStringLiteral("news")));
        view->setItem(item);
        // The page has to be above the view, since a tap on the tile is heard there.
        page->addSubview(view);
        view->layoutSubviews();
        return view;
    }

    std::shared_ptr<TSSection> section;
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

TEST_F(SectionItemViewTest, OwnCreatorShowsTheTileAloneOthersGetTheStripBelow)
{
    auto own = sharedBy(QStringLiteral("Ana"), platform::Rect(0, 0, 300, 400));
    EXPECT_FALSE(own->shouldShowPrimarySourceAuthor());
    // A strip that was never made and one that is faded out both count as not shown.
    EXPECT_TRUE(!own->primarySourceView() || own->primarySourceView()->alpha() == 0);
    const platform::Rect content = own->contentFrame();
    const platform::Rect tile = own->tileButton()->frame();
    EXPECT_NEAR(tile.size.width / tile.size.height, 5.0f / 6.0f, 0.01f);
    EXPECT_LE(tile.maxY(), content.maxY() - 10 + 0.5f);
    EXPECT_FALSE(own->canSelect());

    auto other = sharedBy(QStringLiteral("Bo"), platform::Rect(0, 0, 300, 400));
    EXPECT_TRUE(other->shouldShowPrimarySourceAuthor());
    ASSERT_TRUE(other->primarySourceView());
    EXPECT_FLOAT_EQ(other->primarySourceView()->alpha(), 1);
    EXPECT_FLOAT_EQ(other->primarySourceView()->frame().origin.y, other->tileButton()->frame().maxY() + 10);
    // The content frame was read from the first view and holds here because both views have the
    // same frame.
    EXPECT_LE(other->tileButton()->frame().maxY(), content.maxY() - 50 + 0.5f);
    other->setBackgroundColor(platform::Color::white(0.97f, 1));
    other->tileButton()->setBackgroundColor(platform::Color::rgb(0.3f, 0.45f, 0.6f, 1));
    other->primarySourceView()->setBackgroundColor(platform::Color::white(0.8f, 1));
    headersummarytest::renderForLooking(*other, QStringLiteral("section-item"));
}

// The tile keeps its 5 : 6 shape: as tall as a wide space, as wide as a narrow one, centred.
TEST_F(SectionItemViewTest, TileFitsItsShapeIntoAnySpace)
{
    // Height is the limit in a 600 by 300 frame, so the tile fills it but for the 10 points at the
    // bottom.
    auto wide = sharedBy(QStringLiteral("Ana"), platform::Rect(0, 0, 600, 300));
    const platform::Rect wideContent = wide->contentFrame();
    const platform::Rect wideTile = wide->tileButton()->frame();
    EXPECT_NEAR(wideTile.size.height, wideContent.size.height - 10, 0.5f);
    EXPECT_NEAR(
        wideTile.origin.x + wideTile.size.width / 2, wideContent.origin.x + wideContent.size.width / 2, 0.5f);

    // Width is the limit here, and the tile is centred in the height that is left after the same
    // 10 points.
    auto narrow = sharedBy(QStringLiteral("Ana"), platform::Rect(0, 0, 200, 600));
    const platform::Rect narrowContent = narrow->contentFrame();
    const platform::Rect narrowTile = narrow->tileButton()->frame();
    EXPECT_NEAR(narrowTile.size.width, narrowContent.size.width, 0.5f);
    EXPECT_NEAR(narrowTile.origin.y + narrowTile.size.height / 2,
        narrowContent.origin.y + (narrowContent.size.height - 10) / 2, 0.5f);
}

TEST_F(SectionItemViewTest, OnlyItsOwnSectionsActivityRelaysItOut)
{
    auto view = sharedBy(QStringLiteral("Bo"), platform::Rect(0, 0, 300, 400));
    // Clears any layout still pending from the set-up; otherwise the first check of needsLayout
    // could not tell what had caused it.
    view->layoutIfNeeded();
    view->beginObservingNotificationsForItem(view->item());
    auto other = std::make_shared<TSSection>();
    other->setIdentifier(QStringLiteral("mag/other"));
    platform::NotificationCenter::defaultCenter().post(kTSSectionActivityDidChangeNotification, other);
    EXPECT_FALSE(view->needsLayout());
    platform::NotificationCenter::defaultCenter().post(kTSSectionActivityDidChangeNotification, section);
    EXPECT_TRUE(view->needsLayout());
    view->stopObservingNotificationsForItem(view->item());
}

TEST_F(SectionItemViewTest, TappingTheTileOpensTheSection)
{
    auto view = sharedBy(QStringLiteral("Bo"), platform::Rect(0, 0, 300, 400));
    view->tileButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    // Stops the test when nothing was heard, as the next line reads the first entry.
    ASSERT_EQ(page->opened.size(), 1u);
    EXPECT_EQ(page->opened[0], section);
}

} // namespace
