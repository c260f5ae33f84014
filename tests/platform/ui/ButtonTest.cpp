// Which title and image a button shows in which state, and where its rects put them.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace platform;

namespace {

std::shared_ptr<Image> imageOfSize(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::red);
    return Image::create(bitmap);
}

struct StateCase {
    ControlStates state;
    const char* title;
    const char* image;
};

TEST(ButtonTest, EachStateShowsItsOwnValueOrElseTheNormalOne)
{
    auto button = Button::create();
    const auto normal = imageOfSize(10, 10);
    const auto pressed = imageOfSize(11, 11);
    const auto chosen = imageOfSize(12, 12);
    button->setTitle("Normal", ControlStateNormal);
    button->setTitle("Pressed", ControlStateHighlighted);
    button->setTitle("Chosen", ControlStateSelected);
    button->setImage(normal, ControlStateNormal);
    button->setImage(pressed, ControlStateHighlighted);
    button->setImage(chosen, ControlStateSelected);
    const std::map<std::string, std::shared_ptr<Image>> images { { "normal", normal }, { "pressed", pressed },
        { "chosen", chosen } };

    const StateCase cases[] = {
        { ControlStateNormal, "Normal", "normal" },
        { ControlStateHighlighted, "Pressed", "pressed" },
        { ControlStateSelected, "Chosen", "chosen" },
        // No value of its own: the normal state's, not the selected one's.
        { ControlStateSelected | ControlStateHighlighted, "Normal", "normal" },
        { ControlStateDisabled, "Normal", "normal" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.toInt());
        button->setHighlighted(c.state.testFlag(ControlStateHighlighted));
        button->setSelected(c.state.testFlag(ControlStateSelected));
        button->setEnabled(!c.state.testFlag(ControlStateDisabled));
        ASSERT_EQ(button->state(), c.state);
        EXPECT_EQ(button->currentTitle(), QString(c.title));
        EXPECT_EQ(button->currentImage(), images.at(c.image));
        // The subviews show the current values at once.
        EXPECT_EQ(button->titleLabel()->text(), QString(c.title));
        EXPECT_EQ(button->imageView()->image(), images.at(c.image));
    }

    // Selected and highlighted gets its own value once set.
    button->setEnabled(true);
    button->setTitle("Both", ControlStateSelected | ControlStateHighlighted);
    button->setSelected(true);
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), QString("Both"));

    // What is set for another state leaves the parts as they are; the normal state's values show
    // where the current state has none, and the current state's own at once.
    const auto later = imageOfSize(13, 13), again = imageOfSize(14, 14), both = imageOfSize(15, 15);
    button->setImage(later, ControlStateHighlighted);
    button->setTitle("Later", ControlStateSelected);
    EXPECT_EQ(button->imageView()->image(), normal);
    EXPECT_EQ(button->titleLabel()->text(), QString("Both"));
    button->setImage(again, ControlStateNormal);
    EXPECT_EQ(button->imageView()->image(), again);
    button->setImage(both, ControlStateSelected | ControlStateHighlighted);
    EXPECT_EQ(button->imageView()->image(), both);
    button->setHighlighted(false);
    EXPECT_EQ(button->imageView()->image(), chosen);
    EXPECT_EQ(button->titleLabel()->text(), QString("Later"));
}

TEST(ButtonTest, TitleColoursAndShadowsFollowTheStateWithDefaultsByType)
{
    auto custom = Button::create(ButtonType::Custom);
    EXPECT_EQ(custom->currentTitleColor(), Color::white(1, 1));
    EXPECT_FALSE(custom->currentTitleShadowColor().has_value());
    custom->setTitle("A", ControlStateNormal);
    custom->setTitleColor(Color::rgb(1, 0, 0), ControlStateNormal);
    custom->setTitleColor(Color::rgb(0, 0, 1), ControlStateHighlighted);
    custom->setTitleShadowColor(Color::white(0, 0.5f), ControlStateHighlighted);
    custom->setHighlighted(true);
    EXPECT_EQ(custom->titleLabel()->textColor(), Color::rgb(0, 0, 1));
    EXPECT_EQ(custom->titleLabel()->shadowColor(), Color::white(0, 0.5f));
    custom->setHighlighted(false);
    EXPECT_EQ(custom->titleLabel()->textColor(), Color::rgb(1, 0, 0));
    EXPECT_FALSE(custom->titleLabel()->shadowColor().has_value());

    auto system = Button::create(ButtonType::System);
    system->setTitle("Done", ControlStateNormal);
    system->setTintColor(Color::rgb(1, 0, 0));
    EXPECT_EQ(system->titleLabel()->textColor(), Color::rgb(1, 0, 0));
    system->setEnabled(false);
    EXPECT_EQ(system->currentTitleColor(), Color::white(0.56f, 1));
}

TEST(ButtonTest, ImageAndTitleSitSideBySideInTheContentRectMovedByTheirInsets)
{
    auto button = Button::create(ButtonType::Custom, Rect(0, 0, 200, 60));
    button->setImage(imageOfSize(20, 20), ControlStateNormal);
    button->setTitle("Share", ControlStateNormal);
    const Size title = button->titleLabel()->sizeThatFits(Size());
    ASSERT_GT(title.width, 0);

    const Rect content = button->contentRectForBounds(button->bounds());
    const Rect image = button->imageRectForContentRect(content);
    const Rect text = button->titleRectForContentRect(content);
    const float start = 100 - (20 + title.width) / 2;
    EXPECT_FLOAT_EQ(image.minX(), start);
    EXPECT_FLOAT_EQ(image.minY(), 20);
    EXPECT_FLOAT_EQ(text.minX(), start + 20);

    button->setContentEdgeInsets(EdgeInsets(0, 40, 0, 0));
    button->setImageEdgeInsets(EdgeInsets(0, 0, 0, 10));
    button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    button->layoutIfNeeded();
    EXPECT_FLOAT_EQ(button->imageView()->frame().minX(), 40);
    EXPECT_FLOAT_EQ(button->titleLabel()->frame().minX(), 60);

    // Size to fit: both side by side plus the content insets.
    const Size fit = button->sizeThatFits(Size());
    EXPECT_FLOAT_EQ(fit.width, 40 + 20 + title.width);
    EXPECT_FLOAT_EQ(fit.height, std::max(20.0f, title.height));
}

// A subclass that puts the image at the right end, as buttons with a trailing arrow do.
class ImageOnRightButton : public Button {
public:
    Rect imageRectForContentRect(const Rect& content) const override
    {
        Rect r = Button::imageRectForContentRect(content);
        r.origin.x = content.maxX() - r.size.width;
        return r;
    }
    Rect titleRectForContentRect(const Rect& content) const override
    {
        Rect r = Button::titleRectForContentRect(content);
        r.origin.x = content.minX();
        return r;
    }
};

TEST(ButtonTest, LayoutUsesTheOverriddenRects)
{
    auto button = std::make_shared<ImageOnRightButton>();
    button->setFrame(Rect(0, 0, 100, 30));
    button->setImage(imageOfSize(20, 20), ControlStateNormal);
    button->setTitle("More", ControlStateNormal);
    button->layoutIfNeeded();
    EXPECT_FLOAT_EQ(button->imageView()->frame().minX(), 80);
    EXPECT_FLOAT_EQ(button->titleLabel()->frame().minX(), 0);
}

// A button holds only the parts it has shown or been asked for, and however late each is made, the
// parts keep their order (background, image, title) below the views added to the button since.
TEST(ButtonTest, PartsAreMadeWhenFirstNeededAndKeepTheirOrder)
{
    auto button = Button::create(ButtonType::Custom, Rect(0, 0, 100, 30));
    auto badge = View::create(Rect(0, 0, 5, 5));
    button->addSubview(badge);
    EXPECT_EQ(button->subviews().size(), 1u);

    button->setTitle("Share", ControlStateNormal);
    const auto title = button->titleLabel();
    ASSERT_EQ(button->subviews().size(), 2u);
    EXPECT_FALSE(title->isHidden());

    button->setImage(imageOfSize(20, 20), ControlStateNormal);
    button->setBackgroundImage(imageOfSize(100, 30), ControlStateNormal);
    button->layoutIfNeeded();
    const auto& views = button->subviews();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[1], button->imageView());
    EXPECT_EQ(views[2], title);
    EXPECT_EQ(views[3], badge);
    EXPECT_NE(dynamic_cast<ImageView*>(views[0].get()), nullptr);
    EXPECT_FLOAT_EQ(views[0]->frame().size.width, 100);
    EXPECT_NEAR(button->imageView()->frame().minX(), 40 - title->sizeThatFits(Size()).width / 2, 1e-3);

    // Clearing a value hides its part; asking for a part the button never showed makes it hidden.
    button->setTitle(QString(), ControlStateNormal);
    EXPECT_TRUE(title->isHidden());
    auto plain = Button::create();
    EXPECT_TRUE(plain->subviews().empty());
    EXPECT_TRUE(plain->imageView()->isHidden());
    EXPECT_EQ(plain->subviews().size(), 1u);
}

} // namespace
