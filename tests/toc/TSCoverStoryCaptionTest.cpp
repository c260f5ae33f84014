/*
 * Checks the caption of a cover: how a headline is cleaned, which of two arrangements it gets,
 * where author, site, reason and avatar stand, and how the names at the upper right are put
 * together. Within a test one caption is laid out again and again in the same container, so the
 * checks also show that nothing of the previous story stays behind. The positions rest on a
 * portrait container of 768 by 1024 and a tablet device, which the fixture sets up and takes away
 * again.
 */
#include "toc/TSCoverStoryCaption.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionLink.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "support/VirtualClockTest.h"
#include "toc/TSTOCSocialFormatting.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// The filter is a static function on strings and needs no fixture. The suite name differs from the
// fixture's below because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(TSCoverStoryCaptionTest, HeadlineFilter)
{
    struct Row {
        const char* name;
        QString in;
        QString out;
    };
    // The ellipsis serves both as something to be stripped from the ends and as the result when
    // nothing else is left of a headline.
    const QString e = QStringLiteral("\u2026");
    const Row rows[] = {
        { "plain", QStringLiteral("Rivers rise in spring"), QStringLiteral("Rivers rise in spring") },
        { "ellipses both ends", e + QStringLiteral(" rivers rise ") + e, QStringLiteral("rivers rise") },
        { "word, colon and address", QStringLiteral("Watch: http://example.com/a/b?c=1"),
            QStringLiteral("Watch") },
        { "address only", QStringLiteral("https://example.com/x"), e },
        { "leading dash", QStringLiteral(" - Morning news"), QStringLiteral("Morning news") },
        // A line break inside the text defeats the second step: no result, the caller keeps the text.
        { "line break inside", QStringLiteral("One\nTwo http://example.com"), QString() },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // QString counts null and empty as equal, so the last row accepts either as no result. In
        // the third row the address goes and then the colon it leaves at the end, which makes
        // "Watch".
        EXPECT_EQ(TSCoverStoryCaption::filteredTitle(r.in), r.out);
    }
}

// Gives each test the default settings, a tablet as the current device and a fresh caption with
// its container.
class CoverStoryCaptionTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        // The current device is shared by the whole process, so TearDown() has to remove it or
        // later tests would run as a tablet too.
        platform::DeviceInfo::setCurrentForTesting(info);
    }
    void TearDown() override
    {
        // Cleared here and not in the test that sets it, so the setting is undone even if an
        // assertion ends that test early.
        platform::UserDefaults::standard()->setBool(QStringLiteral("HideLongCoverHeadlines"), false);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        // The base class goes last, as it came first in SetUp().
        VirtualClockTest::TearDown();
    }

    std::shared_ptr<TSPost> story(const QString& title, const QString& author = QString(),
        bool picture = false, const QString& site = QStringLiteral("https://www.riverside.example.org/story"))
    {
        auto post = std::make_shared<TSPost>();
        post->setTitle(title);
        post->setSourceURLString(site);
        // An empty name leaves the post without an author at all, not with a nameless one. The
        // picture flag therefore has no effect unless an author is given.
        if (!author.isEmpty()) {
            auto a = std::make_shared<TSAuthor>();
            a->setDisplayName(author);
            if (picture) {
                auto image = std::make_shared<TSRemoteImage>();
                // Only the address is set, and no test in this suite delivers the picture. The
                // avatar's place must follow from the author having one, not from its arrival.
                image->setLargeURLString(QStringLiteral("https://cdn.example.org/ada.jpg"));
                a->setImage(image);
            }
            post->setAuthor(a);
        }
        return post;
    }

    // A cover feed whose stories were shared by these people, in order.
    static std::shared_ptr<TSFeed> sharedBy(const QStringList& names)
    {
        // One post is made for each name, in the given order and with repeats kept. An empty list
        // gives a feed without items, which is different from passing no feed.
        auto feed = std::make_shared<TSFeed>(QStringLiteral("cover"));
        std::vector<std::shared_ptr<TSItem>> items;
        for (const QString& name : names) {
            auto post = std::make_shared<TSPost>();
            auto a = std::make_shared<TSAuthor>();
            a->setDisplayName(name);
            post->setAuthor(a);
            // The cover names a story's author by the author's link.
            auto link = std::make_shared<TSSectionLink>();
            link->setType(kTSSectionLinkTypeAuthor);
            link->setDisplayName(name);
            post->setSectionLinks({ link });
            items.push_back(post);
        }
        feed->setItems(items);
        return feed;
    }

    // Declared ahead of the caption and so destroyed after it.
    std::shared_ptr<platform::View> container = platform::View::create(Rect(0, 0, 768, 1024));
    TSCoverStoryCaption caption;
    // The layout calls need a color, but no expectation here depends on which one.
    const platform::Color accent = platform::Color::rgb(0.9f, 0.7f, 0.1f);
};

TEST_F(CoverStoryCaptionTest, ShortHeadlinesStandBigLongOnesWrapInTheHeadlineFace)
{
    // The last argument, 68, is the height from which the offset of the block is counted, so the
    // expected top is 282.
    caption.layout(
        *container, story(QStringLiteral("Floods"), QStringLiteral("Ada Reyes")), nullptr, false, accent, 68);
    EXPECT_TRUE(caption.showsBigHeadline());
    // Portrait with a big headline: the block sits 214 points under the logotype.
    EXPECT_EQ(caption.containerView()->frame().minY(), 68 + 214);
    EXPECT_EQ(caption.containerView()->frame().minX(), 24);

    // Laid out with the same caption, so it also has to switch from the big arrangement to the
    // ordinary one. The expected width limit is 538.
    caption.layout(*container,
        story(QStringLiteral("After the floods, the valley towns count what the river took and what it left "
                             "behind for the spring planting"),
            QStringLiteral("Ada Reyes")),
        nullptr, false, accent, 68);
    EXPECT_FALSE(caption.showsBigHeadline());
    EXPECT_LE(caption.titleLabel()->frame().size.height, 280);
    EXPECT_LE(caption.titleLabel()->frame().size.width, 768 - 230);
    // Otherwise the block sits 24 points above the bottom.
    EXPECT_EQ(caption.containerView()->frame().maxY(), 1024 - 24);
    // Author and site read as one line; the share button keeps to the lower right.
    EXPECT_EQ(caption.authorNameLabel()->frame().minX(), 0);
    EXPECT_EQ(caption.authorNameLabel()->frame().minY(), caption.titleLabel()->frame().maxY() + 10);
    EXPECT_EQ(caption.siteAttributionLabel()->text(), QStringLiteral("/ riverside.example.org"));
    EXPECT_EQ(caption.siteAttributionLabel()->frame().minX(), caption.authorNameLabel()->frame().maxX() + 6);
    // Unlike the labels, the button is measured against the whole container, which puts its corner
    // at 750 and 1007.
    EXPECT_EQ(caption.shareButton()->frame().maxX(), 768 - 18);
    EXPECT_EQ(caption.shareButton()->frame().maxY(), 1024 - 17);
}

TEST_F(CoverStoryCaptionTest, LongHeadlinesCanBeHiddenAndNoStoryHidesEverything)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("HideLongCoverHeadlines"), true);
    // The limit is tested from both sides: 100 characters still show, and 101 are too many.
    caption.layout(*container, story(QString(100, u'a')), nullptr, false, accent, 68);
    EXPECT_FALSE(caption.titleLabel()->isHidden());
    caption.layout(*container, story(QString(101, u'a')), nullptr, false, accent, 68);
    EXPECT_TRUE(caption.titleLabel()->isHidden());
    // The site line moves up under the kicker.
    EXPECT_EQ(caption.siteAttributionLabel()->frame().minY(), caption.kickerLabel()->frame().maxY() + 10);

    // The caption still has its views from the story before, so a missing story must hide them and
    // not merely skip the layout.
    caption.layout(*container, nullptr, nullptr, true, accent, 68);
    EXPECT_TRUE(caption.containerView()->isHidden());
    EXPECT_TRUE(caption.shareButton()->isHidden());
}

TEST_F(CoverStoryCaptionTest, AvatarShiftsTheAuthorLinesAndTheSiteCanStandAlone)
{
    const QString headline = QStringLiteral("After the floods, the valley towns count what the river took");
    // Without a picture the name starts at the left under the headline, the reason under it.
    auto plain = story(headline, QStringLiteral("Ada Reyes"));
    plain->setReason(QStringLiteral("Popular this morning"));
    // The reason's line starts exactly where the name's line ends, with no gap between them.
    caption.layout(*container, plain, nullptr, false, accent, 68);
    EXPECT_TRUE(caption.avatarView()->isHidden());
    EXPECT_EQ(caption.authorNameLabel()->frame().minX(), 0);
    EXPECT_EQ(caption.reasonLabel()->frame().minX(), 0);
    EXPECT_EQ(caption.reasonLabel()->frame().minY(), caption.authorNameLabel()->frame().maxY());

    // With one the avatar stands 11 points under the headline at x 1 and the name starts 48 in,
    // 4 points above the avatar's top.
    auto pictured = story(headline, QStringLiteral("Ada Reyes"), true);
    pictured->setReason(QStringLiteral("Popular this morning"));
    caption.layout(*container, pictured, nullptr, false, accent, 68);
    ASSERT_FALSE(caption.avatarView()->isHidden());
    // The avatar runs from x 1 to 37, which leaves 11 points before the name at 48. With a
    // headline ending at 100 the avatar would start at 111 and the name at 107.
    EXPECT_EQ(caption.avatarView()->frame(), Rect(1, caption.titleLabel()->frame().maxY() + 11, 36, 36));
    EXPECT_EQ(caption.authorNameLabel()->frame().minX(), 48);
    EXPECT_EQ(caption.authorNameLabel()->frame().minY(), caption.avatarView()->frame().minY() - 4);
    EXPECT_EQ(caption.reasonLabel()->frame().minX(), 48);
    // The block holds the avatar too.
    EXPECT_GE(caption.containerView()->frame().size.height, caption.avatarView()->frame().maxY());

    // Only a site: it takes the author's place, without the slash.
    caption.layout(*container, story(headline), nullptr, false, accent, 68);
    EXPECT_TRUE(caption.authorNameLabel()->isHidden());
    EXPECT_EQ(caption.siteAttributionLabel()->text(), QStringLiteral("riverside.example.org"));
    EXPECT_EQ(caption.siteAttributionLabel()->frame().origin,
        platform::Point(0, caption.titleLabel()->frame().maxY() + 10));
}

TEST_F(CoverStoryCaptionTest, ProvenanceNamesThePeopleBehindTheStoriesAtTheUpperRight)
{
    // The rows share one story, so the names that differ between them can only come from the feed.
    const auto shown = story(QStringLiteral("Floods"), QStringLiteral("Ada Reyes"));
    struct Row {
        const char* name;
        QStringList sharers;
        QString heading;
        QString names;
    };
    // A single name is headed "With" and several are headed "Plus". Up to the limit the last name
    // gets the "AND". With five names the first four are listed and "AND MORE" stands for the
    // rest.
    const Row rows[] = {
        { "one name", { QStringLiteral("Ada Reyes") }, QStringLiteral("With"), QStringLiteral("ADA REYES") },
        { "all fit", { QStringLiteral("Ada"), QStringLiteral("Ben"), QStringLiteral("Cy") },
            QStringLiteral("Plus"), QStringLiteral("ADA\nBEN\nAND CY") },
        { "more than four",
            { QStringLiteral("Ada"), QStringLiteral("Ben"), QStringLiteral("Cy"), QStringLiteral("Di"),
                QStringLiteral("Ed") },
            QStringLiteral("Plus"), QStringLiteral("ADA\nBEN\nCY\nDI\nAND MORE") },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        caption.layout(*container, shown, sharedBy(r.sharers), false, accent, 68);
        const auto& heading = caption.provenanceHeadingLabel();
        const auto& names = caption.provenanceLabel();
        ASSERT_TRUE(heading && names);
        EXPECT_FALSE(heading->isHidden());
        // The heading is compared without regard to case, while the names below must already be in
        // capitals.
        EXPECT_EQ(heading->text().toUpper(), r.heading.toUpper());
        EXPECT_EQ(names->text(), r.names);
        // Heading and names share their right edge at 744, so only the left edges move with the
        // length of the text.
        EXPECT_EQ(heading->frame().maxX(), 768 - 24);
        EXPECT_EQ(heading->frame().minY(), 24);
        EXPECT_EQ(names->frame().maxX(), heading->frame().maxX());
        EXPECT_EQ(names->frame().minY(), heading->frame().maxY() + 1);
        // 384 is half the width of the container.
        EXPECT_LE(names->frame().size.width, 384);
    }

    // No names (or no story) hides both.
    caption.layout(*container, shown, sharedBy({}), false, accent, 68);
    EXPECT_TRUE(caption.provenanceHeadingLabel()->isHidden());
    EXPECT_TRUE(caption.provenanceLabel()->isHidden());
    // The feed does have a name to offer here, so it is the missing story alone that hides the
    // label.
    caption.layout(*container, nullptr, sharedBy({ QStringLiteral("Ada") }), false, accent, 68);
    EXPECT_TRUE(caption.provenanceLabel()->isHidden());
}

} // namespace
