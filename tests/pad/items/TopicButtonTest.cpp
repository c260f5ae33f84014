/*
 * Checks what a topic button makes of a section link: its text, padding, border, colours and touch
 * area. The tests build links with a small helper, hand them to a fresh button and read the result
 * back. Text, colours and size are read from the button's own accessors after sizing and layout.
 */
#include "HeaderSummaryTestSupport.h"

#include "foundation/TSPreferences.h"
#include "items/TSTopicButton.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSSectionLink.h"
#include "platform/layers/Layer.h"

#include <gtest/gtest.h>

namespace {

// The fonts follow the registered settings.
class TopicButton : public ::testing::Test {
protected:
    void SetUp() override { TSPreferences::sharedInstance()->registerStandardUserDefaults(); }
};

std::shared_ptr<TSSectionLink> topic(const QString& name)
{
    auto link = std::make_shared<TSSectionLink>();
    link->setType(kTSSectionLinkTypeTopic);
    link->setIdentifier(QStringLiteral("topic/") + name);
    link->setDisplayName(name);
    return link;
}

TEST_F(TopicButton, UpperCaseTextBorderAndPressedColours)
{
    auto button = std::make_shared<TSTopicButton>();
    button->setTopicSectionLink(topic(QStringLiteral("Climate Change")));
    button->sizeToFit();
    button->layoutSubviews();
    EXPECT_EQ(button->textLabel()->attributedString()->string(), QStringLiteral("CLIMATE CHANGE"));
    EXPECT_FLOAT_EQ(button->textAttributedString()->font()->pointSize(), 10);
    EXPECT_EQ(button->textAttributedString()->color(), platform::Color::white(0.55f, 1));
    EXPECT_FLOAT_EQ(button->layer()->borderWidth(), 1);
    EXPECT_EQ(button->layer()->borderColor(), platform::Color::white(0.6f, 1));
    const platform::Size label = button->textLabel()->frame().size;
    // The border box leaves 16 points around the label across and 12 down, both sides together; a
    // difference of up to 1 passes.
    EXPECT_NEAR(button->frame().size.width, label.width + 16, 1);
    EXPECT_NEAR(button->frame().size.height, label.height + 12, 1);

    button->setBackgroundColor(platform::Color::white(0.1f, 1));
    button->layoutSubviews();
    headersummarytest::renderForLooking(*button, QStringLiteral("topic-button"), 2);

    // No layout pass runs between the highlight and these checks, so both colours have to change
    // without one.
    button->setHighlighted(true);
    EXPECT_EQ(button->layer()->borderColor(), platform::Color::white(0.85f, 1));
    EXPECT_EQ(button->textAttributedString()->color(), platform::Color::white(0.85f, 1));
}

TEST_F(TopicButton, SameLinkKeepsTheTextAndTouchesReachTenBeyond)
{
    auto button = std::make_shared<TSTopicButton>(platform::Rect(0, 0, 80, 24));
    const auto link = topic(QStringLiteral("Space"));
    button->setTopicSectionLink(link);
    const auto string = button->textAttributedString();
    // This is a second link object with the same type, identifier and name. Getting the identical
    // attributed string back shows that links are matched by content and not by pointer.
    button->setTopicSectionLink(topic(QStringLiteral("Space")));
    EXPECT_EQ(button->textAttributedString(), string);
    button->setTopicSectionLink(topic(QStringLiteral("Oceans")));
    EXPECT_NE(button->textAttributedString(), string);

    // The touch area of the 80 by 24 button runs from -10 to 90 across and -10 to 34 down, so (-9,
    // 12) and (89, 33) hit while (-12, 12) misses.
    EXPECT_TRUE(button->hitTest(platform::Point(-9, 12), nullptr));
    EXPECT_TRUE(button->hitTest(platform::Point(89, 33), nullptr));
    EXPECT_FALSE(button->hitTest(platform::Point(-12, 12), nullptr));
}

} // namespace
