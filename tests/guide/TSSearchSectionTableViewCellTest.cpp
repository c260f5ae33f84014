/*
 * Checks how a search result's cell lays itself out for the kind of section it is given and for
 * the search mode it is in. A helper builds a section from a dictionary, the cell is given a frame
 * and the section, and one layout pass produces the frames, texts and visibility that the tests
 * read. The first test walks through the kinds with default settings; the second sets mode flags
 * on cells of its own and then changes a section under a cell that is already showing it.
 */
#include "GuideTestSupport.h"

#include "guide/TSSearchSectionTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "model/TSRemoteImage.h"

#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"

using guidetest::GuideTest;

namespace {

// The name serves as the title and as the tail of the identifier, so sections with different names
// are different sections. The tests read geometry and never wait for the picture to load.
std::shared_ptr<TSSection> searchCellSection(const QString& type, const QString& name, bool withImage)
{
    auto section = std::make_shared<TSSection>();
    section->initWithDictionary(platform::Value::Dictionary {
        { "remoteid", QStringLiteral("found/") + name },
        { "title", name },
        { "feedType", type },
        { "imageURL",
            withImage ? QStringLiteral("http://127.0.0.1:1/") + name + QStringLiteral(".jpg") : QString() },
    }
                                    .build());
    // Clears the section's picture outright, so the cell takes its layout without one.
    if (!withImage)
        section->setSectionImage(nullptr);
    section->setSummary(QStringLiteral("What it is about"));
    return section;
}

// The frame and the section both have to be in place before the layout pass, because the frames
// the tests read depend on both. The default height of 60 is an ordinary row; a magazine's cover
// needs more.
std::shared_ptr<TSSearchSectionTableViewCell> laidOutSearchCell(
    const std::shared_ptr<TSSection>& section, float height = 60)
{
    auto cell = std::make_shared<TSSearchSectionTableViewCell>(QStringLiteral("found"));
    cell->setFrame(platform::Rect(0, 0, 320, height));
    cell->setSection(section);
    cell->layoutIfNeeded();
    return cell;
}

} // namespace

class SearchSectionTableViewCellTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        TSRemoteImage::install();
    }
};

// Each kind of result in its own way: where the text starts, the picture's shape, the title's case and
// colour, and whether the summary shows.
TEST_F(SearchSectionTableViewCellTest, EachKindOfResultIsDrawnInItsOwnWay)
{
    struct Case {
        QString feedType;
        TSSearchSectionTableViewCell::ItemDisplayType kind;
        float textStart;
        float imageWidth;
        float cornerRadius;
        bool subtitle;
    };
    using Kind = TSSearchSectionTableViewCell::ItemDisplayType;
    // Text starts one 14-point margin after the picture: 14 + 40 + 14 = 68, and 14 + 72 + 14 = 100
    // for a cover. A topic has no picture and starts at 14 + 8 = 22, the 8 being its box's
    // padding. A radius of 20 on a 40-point picture makes a circle.
    const Case cases[] = {
        { QString(), Kind::Section, 68, 40, 20, true },
        { QStringLiteral("profile"), Kind::Profile, 68, 40, 20, true },
        { QStringLiteral("magazine"), Kind::Magazine, 100, 72, 0, true },
        { QStringLiteral("topic"), Kind::Topic, 22, 0, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feedType.toStdString());
        // All kinds share a height of 110, enough for the magazine's 96-point cover.
        const auto cell
            = laidOutSearchCell(searchCellSection(c.feedType, QStringLiteral("Sailing"), true), 110);
        EXPECT_EQ(cell->itemDisplayType(), c.kind);
        EXPECT_FLOAT_EQ(cell->titleLabel()->frame().minX(), c.textStart);
        const auto& image = cell->sectionImageView();
        if (c.imageWidth > 0) {
            ASSERT_TRUE(image && !image->isHidden());
            EXPECT_FLOAT_EQ(image->frame().minX(), 14);
            EXPECT_FLOAT_EQ(image->frame().width(), c.imageWidth);
            EXPECT_FLOAT_EQ(image->layer()->cornerRadius(), c.cornerRadius);
        } else {
            // A view that was never created counts as hidden; the subtitle and the topic's box are
            // judged the same way below.
            EXPECT_TRUE(!image || image->isHidden());
        }
        EXPECT_EQ(cell->subtitleLabel() && !cell->subtitleLabel()->isHidden(), c.subtitle);
        EXPECT_EQ(cell->topicBackground() && !cell->topicBackground()->isHidden(), c.kind == Kind::Topic);
        if (c.kind == Kind::Magazine) {
            EXPECT_FLOAT_EQ(image->frame().height(), 96);
            EXPECT_FLOAT_EQ(cell->titleLabel()->frame().minY(), image->frame().minY())
                << "a magazine's title starts at its cover's top";
        }
        if (c.kind == Kind::Topic) {
            EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("SAILING"));
            EXPECT_EQ(cell->titleLabel()->textColor(), TSColorPalette::secondaryTextColor());
            // The box reaches 8 points beyond the title on each side, so with the title at 22 it
            // starts at the 14-point margin.
            const auto box = cell->topicBackground()->frame();
            const auto title = cell->titleLabel()->frame();
            EXPECT_FLOAT_EQ(box.minX(), title.minX() - 8);
            EXPECT_FLOAT_EQ(box.width(), title.width() + 16);
            EXPECT_FLOAT_EQ(box.height(), title.height() + 16);
        } else {
            EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Sailing"));
            EXPECT_EQ(cell->titleLabel()->textColor(), platform::Color::white(0.2f));
        }
    }
}

// Square pictures in a topic search; a people search names a profile's service after its title,
// unless the profile hides its picture; a long title stops short of the right edge.
TEST_F(SearchSectionTableViewCellTest, SearchModesChangeAvatarsAndTheTrailingServiceIcon)
{
    auto profile = searchCellSection(QStringLiteral("profile"), QStringLiteral("Ann"), true);
    profile->setServiceName(QStringLiteral("tessary"));
    auto square = std::make_shared<TSSearchSectionTableViewCell>();
    square->setFrame(platform::Rect(0, 0, 320, 60));
    // Set before the section is handed over, so the cell shows the profile in this mode from the
    // start.
    square->setDisableRoundAvatars(true);
    square->setSection(profile);
    square->layoutIfNeeded();
    EXPECT_FLOAT_EQ(square->sectionImageView()->layer()->cornerRadius(), 0);
    // This cell was not asked for a service icon, so no view exists for one.
    EXPECT_FALSE(square->trailingServiceImageView());

    auto people = std::make_shared<TSSearchSectionTableViewCell>();
    people->setFrame(platform::Rect(0, 0, 320, 60));
    people->setServiceImageTrailsTitle(true);
    people->setShowServiceImage(true);
    people->setSection(profile);
    people->layoutIfNeeded();
    ASSERT_TRUE(people->trailingServiceImageView());
    EXPECT_FALSE(people->trailingServiceImageView()->isHidden());
    EXPECT_FLOAT_EQ(
        people->trailingServiceImageView()->frame().minX(), people->titleLabel()->frame().maxX() + 6);
    EXPECT_FLOAT_EQ(
        people->trailingServiceImageView()->frame().maxY(), people->titleLabel()->frame().maxY() - 2);

    // The section changes in place and is not handed to the cell again, so the cell has to be
    // marked for layout by hand, and that pass has to read the flag afresh.
    profile->mutableSectionInfo().set(QStringLiteral("imageURLHiddenInList"), true);
    people->setNeedsLayout();
    people->layoutIfNeeded();
    EXPECT_TRUE(people->trailingServiceImageView()->isHidden());

    const auto longTitle = laidOutSearchCell(searchCellSection(QString(),
        QStringLiteral("A very long name for a section that never fits in a row of this width at all"),
        false));
    // Without a picture the text moves back to the left margin, and the title must end by 320 - 14
    // = 306.
    EXPECT_FLOAT_EQ(longTitle->titleLabel()->frame().minX(), 14);
    EXPECT_LE(longTitle->titleLabel()->frame().maxX(), 320 - 14);
    const auto longTopic = laidOutSearchCell(searchCellSection(QStringLiteral("topic"),
        QStringLiteral("A very long name for a topic that never fits in a row of this width at all"), false));
    // A topic's title has to stop 8 points earlier, at 298, so that its padded box still ends by
    // 306.
    EXPECT_LE(longTopic->titleLabel()->frame().maxX(), 320 - 22);
}
