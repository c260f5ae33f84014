/*
 * Exercises image-based controls: round avatars, a dimmable image button, a button that swaps its
 * icon for a spinner, and a gradient overlay. Tests change a property, run a layout and then read
 * the resulting subviews, because much of the visible state is brought up to date during layout.
 * The spinner button can be driven by notifications through the shared center, where the posted
 * object selects the button, or by direct calls. Several tests compare pointers to show that an
 * image or view is reused and not rebuilt.
 */
#include "UITestSupport.h"

#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "ui/TSImageButton.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSSpinnerButton.h"

using platform::ControlStateNormal;
using platform::Rect;
using platform::Size;

namespace {

// Equal by id, so two separate objects can compare equal. The spinner test relies on this to tell
// equality from identity.
class Item : public platform::Object {
public:
    explicit Item(int id)
        : id_(id)
    {
    }
    bool isEqual(const platform::Object& other) const override
    {
        // The cast gives null for an object of another type, which then counts as unequal.
        auto* item = dynamic_cast<const Item*>(&other);
        return item && item->id_ == id_;
    }

private:
    int id_;
};

// Created at scale 1, so the pixel size is also the size in points.
std::shared_ptr<platform::Image> solidImage(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::red);
    return platform::Image::create(bitmap, 1);
}

class TSImageButtonTest : public uitest::UIKitTest { };

TEST_F(TSImageButtonTest, AvatarButtonKeepsItselfRound)
{
    auto button = std::make_shared<TSAvatarButton>(Rect(0, 0, 30, 30));
    EXPECT_EQ(button->imageCornerRadius(), 15);
    button->setFrame(Rect(0, 0, 45, 45));
    // Half of 45 is 22.5, and the radius is rounded down to a whole point.
    EXPECT_EQ(button->imageCornerRadius(), 22);
    button->setImageCornerRadius(10);
    // Moves the button without resizing it, and the radius set by hand survives.
    button->setFrame(Rect(100, 100, 45, 45));
    EXPECT_EQ(button->imageCornerRadius(), 10);
    // A change within 0.1 is no change.
    button->setImageCornerRadius(10.05f);
    EXPECT_EQ(button->imageCornerRadius(), 10);
}

TEST_F(TSImageButtonTest, ImageButtonSizeDimmingAndImage)
{
    auto button = std::make_shared<TSImageButton>(Rect(0, 0, 60, 40));
    EXPECT_TRUE(button->useHighlightView());
    EXPECT_EQ(button->showHighlightDelay(), 0);
    // With no image to measure, the button accepts the size it is offered. Once it has one, the
    // image's size wins.
    EXPECT_EQ(button->sizeThatFits(Size(50, 50)), Size(50, 50));
    auto image = solidImage(30, 20);
    button->setImage(image);
    EXPECT_EQ(button->sizeThatFits(Size(50, 50)), Size(30, 20));
    button->setImageCornerRadius(6);
    button->setDimmingAlpha(0.3f);
    button->layoutIfNeeded();
    ASSERT_NE(button->dimmingView(), nullptr);
    EXPECT_FALSE(button->dimmingView()->isHidden());
    EXPECT_EQ(button->dimmingView()->backgroundColor(), platform::Color::white(0, 0.3f));
    // The dimming view needs the image's corner radius, or its square corners would show outside
    // the rounded picture.
    EXPECT_EQ(button->dimmingView()->layer()->cornerRadius(), 6);
    // The first subview is drawn at the back, so the image lies beneath the dimming view.
    EXPECT_EQ(button->subviews().front(), button->remoteImageView());
    EXPECT_EQ(button->remoteImageView()->frame(), button->bounds());
    uitest::renderForLooking(*button, QStringLiteral("image-button-dimmed"));
    button->setDimmingAlpha(0);
    button->layoutIfNeeded();
    // The view is kept and hidden when dimming ends, so it can still be read here.
    EXPECT_TRUE(button->dimmingView()->isHidden());
    button->setImage(nullptr);
    button->layoutIfNeeded();
    EXPECT_TRUE(button->remoteImageView()->isHidden());
}

TEST_F(TSImageButtonTest, SpinnerFollowsOnlyItsOwnObject)
{
    auto item = std::make_shared<Item>(1);
    auto equal = std::make_shared<Item>(1);
    auto button = std::make_shared<TSSpinnerButton>(Rect(0, 0, 40, 40));
    auto icon = solidImage(20, 20);
    button->setImage(icon, ControlStateNormal);
    button->setContext(item);
    auto& center = platform::NotificationCenter::defaultCenter();

    center.post(TSStartSpinnerNotification, equal);
    // The posted object equals the button's context but is a different instance, so the button
    // must ignore it.
    EXPECT_FALSE(button->showSpinny());

    center.post(TSStartSpinnerNotification, item);
    button->layoutIfNeeded();
    EXPECT_TRUE(button->showSpinny());
    ASSERT_NE(button->spinner(), nullptr);
    EXPECT_TRUE(button->spinner()->isAnimating());
    // The icon is taken off the button while the spinner runs, so the two are not drawn together.
    EXPECT_EQ(button->imageForState(ControlStateNormal), nullptr);
    EXPECT_FALSE(button->isUserInteractionEnabled());

    // A second start keeps the icon put aside by the first.
    center.post(TSStartSpinnerNotification, item);
    // One stop ends both starts: they are not counted.
    center.post(TSStopSpinnerNotification, item);
    button->layoutIfNeeded();
    EXPECT_FALSE(button->showSpinny());
    // The spinner is removed altogether, not just stopped or hidden.
    EXPECT_EQ(button->spinner(), nullptr);
    EXPECT_EQ(button->imageForState(ControlStateNormal), icon);
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(TSImageButtonTest, SpinnerRestoresTheLatestIconAndLeavesInteractionToItsOwner)
{
    auto item = std::make_shared<Item>(2);
    auto button = std::make_shared<TSSpinnerButton>(Rect(0, 0, 40, 40));
    button->setImage(solidImage(20, 20), ControlStateNormal);
    button->setContext(item);
    // Laid out without a spinner, a button its owner turned off stays off.
    button->setUserInteractionEnabled(false);
    button->setNeedsLayout();
    button->layoutIfNeeded();
    EXPECT_FALSE(button->isUserInteractionEnabled());
    button->setUserInteractionEnabled(true);

    button->startSpinner();
    auto newer = solidImage(22, 22);
    // An icon set while the spinner runs replaces the one put aside, so stopping brings back this
    // one and not the first.
    button->setImage(newer, ControlStateNormal);
    button->stopSpinner();
    EXPECT_EQ(button->imageForState(ControlStateNormal), newer);
}

TEST_F(TSImageButtonTest, BadgeButtonDefaults)
{
    TSBadgeButton badge;
    // Negative insets grow the touch area beyond the bounds, by 12 points above and below and 5 at
    // each side.
    EXPECT_EQ(badge.hitInsets(), platform::EdgeInsets(-12, -5, -12, -5));
    EXPECT_EQ(badge.contentEdgeInsets(), platform::EdgeInsets(0, 4, 0, 4));
    EXPECT_TRUE(badge.useHighlightView());
    EXPECT_EQ(badge.showHighlightDelay(), 0);
}

// Counts layout passes and then runs the real layout. Without the call to the base class the
// picture would never be placed.
class LayoutCountingAvatar : public TSAvatarView {
public:
    using TSAvatarView::TSAvatarView;
    void layoutSubviews() override
    {
        ++layouts;
        TSAvatarView::layoutSubviews();
    }
    int layouts = 0;
};

TEST_F(TSImageButtonTest, AvatarViewIsACircleWithTheFallbackPicture)
{
    auto avatar = std::make_shared<LayoutCountingAvatar>(Rect(0, 0, 40, 40));
    avatar->setNeedsLayout();
    avatar->layoutIfNeeded();
    ASSERT_NE(avatar->avatarImageView(), nullptr);
    EXPECT_EQ(avatar->avatarImageView()->frame(), Rect(0, 0, 40, 40));
    EXPECT_EQ(avatar->avatarImageView()->layer()->cornerRadius(), 20);
    EXPECT_EQ(avatar->serviceImageView(), nullptr);
    // No picture was supplied, so this image is the built-in fallback.
    EXPECT_NE(avatar->avatarImageView()->staticImage(), nullptr);

    const int before = avatar->layouts;
    avatar->setBackgroundColor(platform::Color::white(1));
    avatar->layoutIfNeeded();
    avatar->setBackgroundColor(platform::Color::white(1));
    avatar->layoutIfNeeded();
    // The first colour change costs one layout. Setting the same colour again must not cost a
    // second.
    EXPECT_EQ(avatar->layouts, before + 1);
    uitest::renderForLooking(*avatar, QStringLiteral("avatar"));
}

TEST_F(TSImageButtonTest, GradientStripIsRenderedOnceAndStretched)
{
    auto gradient = std::make_shared<TSMediaGradientView>(Rect(0, 0, 300, 200));
    gradient->setNeedsLayout();
    gradient->layoutIfNeeded();
    auto strip = gradient->image();
    ASSERT_NE(strip, nullptr);
    // The strip is one point wide and as high as the view. The colour varies only from top to
    // bottom, so it can be stretched sideways without loss.
    EXPECT_EQ(strip->size(), Size(1, 200));
    const QImage bitmap = strip->uprightBitmap();
    EXPECT_EQ(qAlpha(bitmap.pixel(0, 0)), 0);
    // The gradient runs from clear at the top to about half opaque at the bottom, 127 of 255.
    EXPECT_NEAR(qAlpha(bitmap.pixel(0, bitmap.height() - 1)), 127, 4);

    gradient->setFrame(Rect(0, 0, 400, 200));
    gradient->layoutIfNeeded();
    // A new width just stretches the existing strip. A new height, as below, needs a new one.
    EXPECT_EQ(gradient->image(), strip);
    gradient->setFrame(Rect(0, 0, 400, 250));
    gradient->layoutIfNeeded();
    EXPECT_NE(gradient->image(), strip);
    EXPECT_EQ(gradient->image()->size(), Size(1, 250));

    gradient->setWhite(true);
    // Changing the colour drops the strip at once, and the next layout renders the new one. Until
    // then image() is null.
    EXPECT_EQ(gradient->image(), nullptr);
    EXPECT_FALSE(gradient->hasGradient());
    gradient->layoutIfNeeded();
    const QImage white = gradient->image()->uprightBitmap();
    EXPECT_EQ(qAlpha(white.pixel(0, 0)), 0);
    EXPECT_NEAR(qAlpha(white.pixel(0, white.height() - 1)), 255, 3);
    // The white version ends fully opaque in a slightly grey white, with red near 247 and not 255.
    EXPECT_NEAR(qRed(white.pixel(0, white.height() - 1)), 247, 2);
}

} // namespace
