/*
 * Checks how a section tile lays itself out and changes state: font sizes, insets, placeholder
 * picture, badges, gradient, description strip and add button. Most tests go through layOut, which
 * hands the tile a section and a frame and lays it out at once; where a setting changes later, the
 * tile is laid out again before frames or visibility are read. Time moves only when a test
 * advances the clock, so a fade has to be flushed and then played out. The section manager and the
 * current user are shared objects, and teardown resets them for the next test.
 */
#include "toc/TSSectionTileButton.h"

#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "toc/TSTileGradientStyle.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace {

// Section manager that knows one cover-stories section and has no social placeholder. The marks
// test installs it as the shared manager so that a chosen section counts as the cover stories.
class CoverStoriesOnly : public TSSectionManaging {
public:
    explicit CoverStoriesOnly(std::shared_ptr<TSSection> cover)
        : cover_(std::move(cover))
    {
    }
    std::shared_ptr<TSSection> socialPlaceholderSection() override { return nullptr; }
    std::shared_ptr<TSSection> coverStoriesSection() override { return cover_; }

private:
    std::shared_ptr<TSSection> cover_;
};

std::shared_ptr<platform::Image> filledImage(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves the pixels of a new bitmap uninitialised, so the fill is what gives the
    // picture defined contents.
    bitmap.fill(Qt::red);
    return platform::Image::create(bitmap);
}

// Treats a view that does not exist like a hidden one, so a test need not know whether the tile
// has created it. Only the view's own flag is asked: a transparent view, or one inside a hidden
// parent, still counts as shown.
bool shown(const std::shared_ptr<platform::View>& view)
{
    return view && !view->isHidden();
}

class TSSectionTileButtonTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
    }
    void TearDown() override
    {
        // Animations still under way are committed and run out while the tile exists; only then
        // are the tile and the shared objects dropped. The base teardown comes last, since advance
        // depends on the base fixture.
        platform::Transaction::flush();
        advance(1);
        tile.reset();
        TSSectionManaging::setShared(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }

    std::shared_ptr<TSSection> section(
        const QString& identifier, const QString& name = QStringLiteral("Science"))
    {
        return TSSection::sectionWithIdentifier(identifier, name);
    }

    // Calls layoutSubviews directly, so the layout runs whether or not the tile was marked as
    // needing it. The default square of 240 points is where the 240 in the tests' edge checks
    // comes from.
    void layOut(const std::shared_ptr<TSSection>& s, float width = 240, float height = 240)
    {
        tile->setSection(s);
        tile->setFrame(platform::Rect(0, 0, width, height));
        tile->layoutSubviews();
    }

    // Created together with the fixture object, so it exists before SetUp registers the preference
    // defaults. Each test gets its own fixture and so its own tile.
    std::shared_ptr<TSSectionTileButton> tile = std::make_shared<TSSectionTileButton>();
};

} // namespace

TEST_F(TSSectionTileButtonTest, FontSizesFollowTheShorterSideOnATablet)
{
    // The shorter sides are 250, 400 and 120. The last row is wider than the first and still gets
    // the smallest fonts, so width alone does not decide.
    struct Row {
        float width, height, title, author;
    } rows[] = { { 250, 300, 25, 15 }, { 400, 500, 30, 18 }, { 300, 120, 16, 14 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        tile->setFrame(platform::Rect(0, 0, row.width, row.height));
        EXPECT_EQ(tile->titlePointSize(), row.title);
        EXPECT_EQ(tile->authorPointSize(), row.author);
    }
    // A size set by hand wins over the derived one: the frame is still 300 by 120, which gave 16 a
    // moment ago.
    tile->setTitleFontSize(12);
    EXPECT_EQ(tile->titlePointSize(), 12);
}

TEST_F(TSSectionTileButtonTest, ThinContentInsetsAreReplacedByDefaultsForTheTileWidth)
{
    // With no insets set, the tile picks a default set. From the first frame to the second the
    // height falls from 300 to 100 while the insets grow, so it is the width that selects the set.
    tile->setFrame(platform::Rect(0, 0, 150, 300));
    EXPECT_EQ(tile->effectiveInsets(), (platform::EdgeInsets { 4, 8, 4, 8 }));
    tile->setFrame(platform::Rect(0, 0, 201, 100));
    EXPECT_EQ(tile->effectiveInsets(), (platform::EdgeInsets { 8, 10, 8, 10 }));
    // Each side is judged separately: 1 and 0.5 lie below the default of 8 and are raised to it,
    // while 12 and 20 exceed the default of 10 and stay.
    tile->setContentEdgeInsets({ 1, 12, 0.5f, 20 });
    EXPECT_EQ(tile->effectiveInsets(), (platform::EdgeInsets { 8, 12, 8, 20 }));
}

TEST_F(TSSectionTileButtonTest, SmallPicturesGiveWayToAStablePlaceholderGradient)
{
    layOut(section(QStringLiteral("sid/placeholder")));
    auto& imageView = *tile->remoteImageView();
    // The two pictures sit on either side of the limit: 100 by 100 is still replaced, 101 by 120
    // is passed through unchanged.
    const auto small = filledImage(100, 100);
    const auto big = filledImage(101, 120);
    EXPECT_EQ(tile->imageToShowForImage(imageView, big).value(), big);
    // The result has to be cast back to an image before its pixels can be read. A failed cast
    // gives null, and the assertion below stops the test before the bitmap is touched.
    const auto replaced
        = std::dynamic_pointer_cast<platform::Image>(tile->imageToShowForImage(imageView, small).value());
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, small);

    // The lighter colour of the section's style at the top, the darker one at the bottom.
    const auto style = TSTileGradientStyle::styleForIdentifier(QStringLiteral("sid/placeholder"));
    const QImage bitmap = replaced->bitmap();
    // Row 0 is the picture's top and takes bottomColor; the last row takes topColor. The mask
    // drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(QColor(bitmap.pixel(0, 0)).rgb() & 0xFFFFFF,
        TSTileGradientStyle::bottomColor(style).argbHex() & 0xFFFFFF);
    EXPECT_EQ(QColor(bitmap.pixel(0, bitmap.height() - 1)).rgb() & 0xFFFFFF,
        TSTileGradientStyle::topColor(style).argbHex() & 0xFFFFFF);
    // Asking for the placeholder separately gives the same pixels, so the gradient does not change
    // from one request to the next.
    EXPECT_EQ(tile->placeholderImage()->bitmap(), bitmap);
}

TEST_F(TSSectionTileButtonTest, MarksForPrivateSponsoredAndCoverStoriesSections)
{
    auto magazine = section(QStringLiteral("sid/private"), QStringLiteral("Notes"));
    magazine->setFeedType(QStringLiteral("magazine"));
    magazine->setMagazineVisibility(QStringLiteral("private"));
    layOut(magazine);
    ASSERT_TRUE(shown(tile->lockImageView()));
    EXPECT_FALSE(shown(tile->addButton()));
    // The lock sits in the picture's corner inside the insets.
    EXPECT_EQ(tile->lockImageView()->frame().maxX(), 240 - 10);
    // The tile uses the default insets of 8 and 10 at this width, which puts the lock's right edge
    // at 230 and its lower edge at 232.
    EXPECT_EQ(tile->lockImageView()->frame().maxY(), 240 - 8);

    auto sponsored = section(QStringLiteral("sid/sponsored"));
    sponsored->setSponsored(true);
    // The section has a metric and the label is switched on below, yet the sponsored badge takes
    // precedence. Once the badge is disallowed and the tile laid out again, the metric label
    // appears in its place.
    sponsored->setMagazineMetricStrings(platform::Value::Array { QStringLiteral("12 followers") }.build());
    tile->setShouldShowMetricLabel(true);
    layOut(sponsored);
    EXPECT_TRUE(shown(tile->sponsoredBadgeButton()));
    EXPECT_FALSE(shown(tile->metricLabel()));
    // Unlike the lock, the badge ignores the right inset of 10 and ends flush with the tile's
    // edge.
    EXPECT_EQ(tile->sponsoredBadgeButton()->frame().maxX(), 240);
    tile->setCanShowSponsoredBadge(false);
    tile->layoutSubviews();
    EXPECT_FALSE(shown(tile->sponsoredBadgeButton()));
    EXPECT_TRUE(shown(tile->metricLabel()));

    auto cover = section(QStringLiteral("sid/cover"));
    // The manager has to be in place before the section is set and laid out, because that is when
    // the add button's visibility is settled. The same tile then shows the button again for a
    // section that is not the cover.
    TSSectionManaging::setShared(std::make_shared<CoverStoriesOnly>(cover));
    layOut(cover);
    EXPECT_FALSE(shown(tile->addButton()));
    layOut(section(QStringLiteral("sid/other")));
    EXPECT_TRUE(shown(tile->addButton()));
}

TEST_F(TSSectionTileButtonTest, GradientRunsFromWhereTheTextsAre)
{
    // Edge 1 goes with a title at the top and edge 3 with a title at the bottom. The add button
    // makes the gradient run from both ends, so it is switched off wherever a single direction is
    // expected.
    tile->setCanShowAddButton(false);
    layOut(section(QStringLiteral("sid/gradient")));
    ASSERT_TRUE(shown(tile->gradientView()));
    EXPECT_EQ(tile->gradientView()->fromEdge(), 1u);
    EXPECT_FALSE(tile->gradientView()->isBidirectional());

    tile->setCanShowAddButton(true);
    tile->layoutSubviews();
    EXPECT_TRUE(tile->gradientView()->isBidirectional());

    tile->setCanShowAddButton(false);
    tile->setBottomAlignTitle(true);
    tile->layoutSubviews();
    EXPECT_EQ(tile->gradientView()->fromEdge(), 3u);
    EXPECT_FALSE(tile->gradientView()->isBidirectional());
    EXPECT_EQ(tile->sectionTitleLabel()->frame().maxY(), 240 - 8);

    // With neither title nor add button left there is no text for the gradient to back, and it is
    // hidden.
    tile->setShouldShowTitle(false);
    tile->layoutSubviews();
    EXPECT_FALSE(shown(tile->gradientView()));
}

TEST_F(TSSectionTileButtonTest, BottomDescriptionStaysInItsStrip)
{
    auto described = section(QStringLiteral("sid/described"));
    described->setSummary(
        QStringLiteral("A long summary that runs over many lines in a narrow strip under the "
                       "picture, far more than the strip can hold at fourteen points."));
    tile->setShouldShowBottomDescription(true);
    layOut(described, 160, 240);
    // The strip takes 40 of the 240 points, so the picture ends at 200. The label starts 6 points
    // lower, and its limit of 34 lets it reach 240 at most, however long the summary is.
    EXPECT_EQ(tile->remoteImageView()->frame(), platform::Rect(0, 0, 160, 200));
    ASSERT_TRUE(shown(tile->bottomDescriptionLabel()));
    EXPECT_EQ(tile->bottomDescriptionLabel()->frame().minY(), 206);
    EXPECT_LE(tile->bottomDescriptionLabel()->frame().height(), 34);
}

TEST_F(TSSectionTileButtonTest, AddButtonFollowsFadesAndComesBackWhenTheFollowIsUndone)
{
    auto s = section(QStringLiteral("sid/followable"));
    layOut(s);
    ASSERT_TRUE(shown(tile->addButton()));
    // Runs the button's action directly, with no touch or hit test involved. The follow is
    // recorded with the current user at once, before the fade has played.
    tile->addButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_TRUE(TSUser::currentUser()->tocSectionForIdentifier(QStringLiteral("sid/followable")));
    // The flush commits the fade and 0.3 seconds let it finish. The button ends both transparent
    // and hidden.
    platform::Transaction::flush();
    advance(0.3);
    EXPECT_EQ(tile->addButton()->alpha(), 0);
    EXPECT_TRUE(tile->addButton()->isHidden());

    // The server refused: the section leaves the table of contents again, and its tile is told.
    TSUser::currentUser()->removeTOCSection(s);
    platform::NotificationCenter::defaultCenter().post(kTSSectionActivityDidChangeNotification, s);
    tile->layoutIfNeeded();
    // The fade changed two things and both have to be undone: clearing the hidden flag alone would
    // leave a button with zero alpha that nobody can see.
    EXPECT_TRUE(shown(tile->addButton()));
    EXPECT_EQ(tile->addButton()->alpha(), 1);
}
