#include "magazines/MagazineScreenTestSupport.h"

#include "magazines/TSMagazineThumbnailButton.h"

#include "images/TSImageView.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSRemoteImage.h"
#include "ui/TSMediaGradientView.h"

#include "platform/layers/Layer.h"
#include "platform/ui/ImageView.h"
#include "support/ui/RenderForLooking.h"

using namespace magazinescreens;

namespace {

class MagazineThumbnailTest : public MagazineScreenTest {
protected:
    std::shared_ptr<TSMagazineThumbnailButton> cover(const std::shared_ptr<TSSection>& magazine)
    {
        auto button = std::make_shared<TSMagazineThumbnailButton>();
        button->setMagazine(magazine);
        showView(button, platform::Size(80, 100));
        return button;
    }
};

} // namespace

TEST_F(MagazineThumbnailTest, TheTitleAndBylineShowOnlyWithTheirTexts)
{
    const struct {
        const char* name;
        QString title;
        QString author;
        bool canShowByline;
        bool title_shown;
        bool byline_shown;
        QString label;
    } rows[] = {
        { "no title", QString(), QStringLiteral("Ann"), true, false, false, QString() },
        { "title only", QStringLiteral("Greens"), QStringLiteral("Ann"), false, true, false,
            QStringLiteral("Greens") },
        { "byline", QStringLiteral("Greens"), QStringLiteral("Ann"), true, true, true,
            QStringLiteral("Greens, by Ann") },
        { "nameless owner", QStringLiteral("Greens"), QString(), true, true, false,
            QStringLiteral("Greens") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto magazine
            = TSSection::sectionWithIdentifier(QStringLiteral("m-") + QString::fromLatin1(row.name));
        magazine->setDisplayName(row.title);
        auto author = std::make_shared<TSAuthor>();
        author->setDisplayName(row.author);
        magazine->setAuthor(author);
        auto button = std::make_shared<TSMagazineThumbnailButton>();
        button->setCanShowByline(row.canShowByline);
        button->setMagazine(magazine);
        showView(button, platform::Size(80, 100));
        EXPECT_EQ(button->shouldShowTitle(), row.title_shown);
        EXPECT_EQ(button->shouldShowByline(), row.byline_shown);
        EXPECT_EQ(button->accessibilityLabel(), row.label);
        if (row.title_shown) {
            // The tablet's 16-point title in its 6/8 inset.
            EXPECT_EQ(button->magazineTitleLabel()->frame().origin, platform::Point(8, 6));
            EXPECT_EQ(button->magazineTitleLabel()->font()->pointSize(), 16);
        }
    }
}

// The lock of a private magazine and the mark of one the person contributes to share the corner,
// over a gradient; a magazine without a cover shows no top gradient.
TEST_F(MagazineThumbnailTest, ThePrivateAndContributorMarksShareTheCorner)
{
    const auto mine = addMagazine(QStringLiteral("a"), QStringLiteral("private"));
    auto button = cover(mine);
    ASSERT_TRUE(button->lockImageView());
    EXPECT_FALSE(button->lockImageView()->isHidden());
    EXPECT_FALSE(button->multipleContributorImageView());
    const platform::Rect lock = button->lockImageView()->frame();
    EXPECT_EQ(lock.maxX(), 80 - 10);
    EXPECT_EQ(lock.maxY(), 100 - 8);
    ASSERT_TRUE(button->bottomGradientView());
    EXPECT_EQ(button->bottomGradientView()->frame(), platform::Rect(0, 75, 80, 25));
    EXPECT_FALSE(button->topGradientView());

    const auto theirs = addMagazine(QStringLiteral("b"), QStringLiteral("private"), true);
    button->setMagazine(theirs);
    button->layoutIfNeeded();
    ASSERT_TRUE(button->multipleContributorImageView());
    EXPECT_EQ(button->multipleContributorImageView()->frame().maxX(), lock.maxX());
    // The contributors' mark lies above the lock.
    const auto& subviews = button->subviews();
    const auto index = [&](const platform::View* view) {
        return std::find_if(subviews.begin(), subviews.end(), [&](const auto& v) { return v.get() == view; })
            - subviews.begin();
    };
    EXPECT_GT(index(button->multipleContributorImageView().get()), index(button->lockImageView().get()));

    theirs->setMagazineVisibility(QStringLiteral("public"));
    TSUser::currentUser()->setContributorMagazines({});
    button->setNeedsLayout();
    button->layoutIfNeeded();
    EXPECT_TRUE(button->lockImageView()->isHidden());
    EXPECT_TRUE(button->multipleContributorImageView()->isHidden());
    EXPECT_TRUE(button->bottomGradientView()->isHidden());
}

TEST_F(MagazineThumbnailTest, TheShowcaseStyleHasABorderAndAReflectionThatGoesWithIt)
{
    auto magazine = addMagazine(QStringLiteral("a"));
    magazine->setSectionImage(
        TSRemoteImage::remoteImageForMediumURLString(QStringLiteral("https://example.com/c.jpg")));
    auto button = cover(magazine);
    EXPECT_TRUE(button->topGradientView());
    EXPECT_EQ(button->topGradientView()->frame(), platform::Rect(0, 0, 80, 50));
    button->setStyle(TSMagazineThumbnailButton::StyleShowcase);
    button->layoutIfNeeded();
    EXPECT_TRUE(button->showReflection());
    ASSERT_TRUE(button->reflectionImageView());
    EXPECT_EQ(button->reflectionImageView()->frame(), platform::Rect(0, 100, 80, 100));
    EXPECT_EQ(button->layer()->borderWidth(), 1);
    button->setStyle(TSMagazineThumbnailButton::StylePlain);
    button->layoutIfNeeded();
    EXPECT_FALSE(button->reflectionImageView());
    EXPECT_EQ(button->layer()->borderWidth(), 0);
}

// A magazine that takes new values from the server lays the cover out again.
TEST_F(MagazineThumbnailTest, ASectionUpdateRetitlesTheCover)
{
    auto magazine = addMagazine(QStringLiteral("a"));
    auto button = cover(magazine);
    magazine->setDisplayName(QStringLiteral("Renamed"));
    TSSection::updateAllInstancesOfSectionWithIdentifier(magazine->identifier(),
        platform::Value::Dictionary { { QStringLiteral("title"), QStringLiteral("Renamed") } }.build());
    button->layoutIfNeeded();
    EXPECT_EQ(button->magazineTitleLabel()->text(), QStringLiteral("Renamed"));
}

TEST_F(MagazineThumbnailTest, OnAPhoneTheTitleIsSmallerInASmallerInset)
{
    useDevice(platform::UserInterfaceIdiom::Phone);
    auto button = cover(addMagazine(QStringLiteral("a")));
    EXPECT_EQ(button->magazineTitleLabel()->frame().origin, platform::Point(6, 4));
    EXPECT_EQ(button->magazineTitleLabel()->font()->pointSize(), 12);
    testsupport::renderForLooking(*button, QStringLiteral("magazines-thumbnail-phone"));
}
