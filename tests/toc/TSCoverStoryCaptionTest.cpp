#include "toc/TSCoverStoryCaption.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSPost.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "support/VirtualClockTest.h"
#include "ui/TSButton.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

TEST(TSCoverStoryCaptionTest, HeadlineFilter)
{
    struct Row {
        const char* name;
        QString in;
        QString out;
    };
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
        EXPECT_EQ(TSCoverStoryCaption::filteredTitle(r.in), r.out);
    }
}

class CoverStoryCaptionTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        platform::DeviceInfo::setCurrentForTesting(info);
    }
    void TearDown() override
    {
        platform::UserDefaults::standard()->setBool(QStringLiteral("HideLongCoverHeadlines"), false);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        VirtualClockTest::TearDown();
    }

    std::shared_ptr<TSPost> story(const QString& title, const QString& author = QString())
    {
        auto post = std::make_shared<TSPost>();
        post->setTitle(title);
        post->setSourceURLString(QStringLiteral("https://www.riverside.example.org/story"));
        if (!author.isEmpty()) {
            auto a = std::make_shared<TSAuthor>();
            a->setDisplayName(author);
            post->setAuthor(a);
        }
        return post;
    }

    std::shared_ptr<platform::View> container = platform::View::create(Rect(0, 0, 768, 1024));
    TSCoverStoryCaption caption;
    const platform::Color accent = platform::Color::rgb(0.9f, 0.7f, 0.1f);
};

TEST_F(CoverStoryCaptionTest, ShortHeadlinesStandBigLongOnesWrapInTheHeadlineFace)
{
    caption.layout(
        *container, story(QStringLiteral("Floods"), QStringLiteral("Ada Reyes")), false, accent, 68);
    EXPECT_TRUE(caption.showsBigHeadline());
    // Portrait with a big headline: the block sits 214 points under the logotype.
    EXPECT_EQ(caption.containerView()->frame().minY(), 68 + 214);
    EXPECT_EQ(caption.containerView()->frame().minX(), 24);

    caption.layout(*container,
        story(QStringLiteral("After the floods, the valley towns count what the river took and what it left "
                             "behind for the spring planting"),
            QStringLiteral("Ada Reyes")),
        false, accent, 68);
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
    EXPECT_EQ(caption.shareButton()->frame().maxX(), 768 - 18);
    EXPECT_EQ(caption.shareButton()->frame().maxY(), 1024 - 17);
}

TEST_F(CoverStoryCaptionTest, LongHeadlinesCanBeHiddenAndNoStoryHidesEverything)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("HideLongCoverHeadlines"), true);
    caption.layout(*container, story(QString(100, u'a')), false, accent, 68);
    EXPECT_FALSE(caption.titleLabel()->isHidden());
    caption.layout(*container, story(QString(101, u'a')), false, accent, 68);
    EXPECT_TRUE(caption.titleLabel()->isHidden());
    // The site line moves up under the kicker.
    EXPECT_EQ(caption.siteAttributionLabel()->frame().minY(), caption.kickerLabel()->frame().maxY() + 10);

    caption.layout(*container, nullptr, true, accent, 68);
    EXPECT_TRUE(caption.containerView()->isHidden());
    EXPECT_TRUE(caption.shareButton()->isHidden());
}

} // namespace
