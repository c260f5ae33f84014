/*
 * Draws a tab that takes its width from its chevron and word, and can lay a moving band of light
 * over them. The constructor builds the still tab; the gradient, its mask and the sweep are built
 * on the first start and kept for later ones. Starting and stopping swap the gradient layer and
 * the still word. The mask repeats the constructor's positions and must change together with them.
 */
#include "toc/TSFlipHintView.h"

#include "foundation/ImageUtility.h"
#include "foundation/LabelUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/layers/AnimationGroup.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/TextLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

constexpr float kEdgeGap = 12;
constexpr float kLabelTop = 7;
constexpr float kTrailingGap = 16;

} // namespace

TSFlipHintView::TSFlipHintView(const platform::Rect&)
    : View(platform::Rect(0, 0, 0, kHeight))
{
    // x runs from left to right: with a chevron 10 points wide it goes from 12 to 12 + 10 + 12 =
    // 34, where the word starts.
    float x = kEdgeGap;
    if (shouldShowChevronImage()) {
        auto chevron = std::make_shared<platform::ImageView>();
        chevron->setImage(chevronImage());
        if (const auto image = chevronImage())
            chevron->setFrame(platform::Rect(kEdgeGap, 0, image->size().width, image->size().height));
        chevron->setAlpha(0.7f);
        addSubview(chevron);
        centerVertically(chevron.get());
        x = rightEdge(chevron.get()) + kEdgeGap;
    }
    // The word is the same in every language, like the gesture it names.
    flipHintStaticLabel_ = labelWithText(
        QStringLiteral("FLIP"), font(), platform::Color::white(2.0f / 3.0f), platform::Color::white(0));
    setFrameOrigin(flipHintStaticLabel_.get(), platform::Point(x, kLabelTop));
    addSubview(flipHintStaticLabel_);
    // The width can be set only now that the word has its place: a word 60 points wide starting at
    // 34 ends at 94, which gives a tab 110 wide.
    setFrameWidth(this, rightEdge(flipHintStaticLabel_.get()) + kTrailingGap);
    setBackgroundColor(platform::Color::white(0));
    setAccessibilityLabel(
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("DOUBLE_TAP_TO_OPEN")));
}

TSFlipHintView::~TSFlipHintView() = default;

std::shared_ptr<platform::Image> TSFlipHintView::chevronImage()
{
    return ts_imageNamed(QStringLiteral("cover-flip-hint-chevron-mask.png"));
}

std::shared_ptr<platform::Font> TSFlipHintView::font()
{
    return defaultFontOfSize(27, 2);
}

void TSFlipHintView::startAnimatingFlipHint()
{
    TS_ASSERT_MAIN_THREAD();
    if (!flipHintGradient_) {
        // A band of light, cut to the chevron and the word by the mask, over the still tab.
        flipHintGradient_ = platform::GradientLayer::create();
        // Frame and mask are taken once from the bounds, which the constructor has already sized;
        // later starts reuse them.
        flipHintGradient_->setFrame(bounds());
        flipHintGradient_->setStartPoint(platform::Point(0.3f, 0.48f));
        flipHintGradient_->setEndPoint(platform::Point(0.7f, 0.52f));
        const platform::Color lightGray = platform::Color::white(2.0f / 3.0f);
        // The outer colours match the still word's grey, so only the middle of the band stands
        // out.
        flipHintGradient_->setColors({ lightGray, platform::Color::white(1), lightGray });

        auto mask = platform::Layer::create();
        mask->setFrame(bounds());
        float x = kEdgeGap;
        if (shouldShowChevronImage()) {
            if (const auto image = chevronImage()) {
                auto chevron = platform::Layer::create();
                chevron->setContents(image);
                chevron->setContentsScale(image->scale());
                chevron->setFrame(
                    platform::Rect(kEdgeGap, std::floor((bounds().height() - image->size().height) / 2),
                        image->size().width, image->size().height));
                mask->addSublayer(chevron);
                x = chevron->frame().maxX() + kEdgeGap;
            }
        }
        auto word = platform::TextLayer::create();
        word->setContentsScale(platform::Screen::mainScreen().scale());
        // Same origin and font as the still label, to keep the word in place when one replaces the
        // other.
        word->setFrame(platform::Rect(x, kLabelTop, bounds().width(), bounds().height() - kLabelTop));
        word->setString(QStringLiteral("FLIP"));
        word->setFont(font());
        mask->addSublayer(word);
        flipHintGradient_->setMask(mask);
        layer()->addSublayer(flipHintGradient_);

        auto start = platform::BasicAnimation::create(QStringLiteral("startPoint.x"));
        // Both points travel 1.6 widths to the left, so the band keeps its width of 0.4. It starts
        // at 1.1 to 1.5, past the right edge, and ends at -0.5 to -0.1, past the left one, so the
        // jump back at each repeat happens out of sight.
        start->setFromValue(platform::AnimatableValue(1.1f));
        start->setToValue(platform::AnimatableValue(-0.5f));
        auto end = platform::BasicAnimation::create(QStringLiteral("endPoint.x"));
        end->setFromValue(platform::AnimatableValue(1.5f));
        end->setToValue(platform::AnimatableValue(-0.1f));
        flipHintAnimation_ = platform::AnimationGroup::create();
        flipHintAnimation_->setAnimations({ start, end });
        flipHintAnimation_->setDuration(kSweepDuration);
        flipHintAnimation_->setRepeatCount(INFINITY);
    }
    // A second start replaces the running sweep, which begins again from the right.
    flipHintGradient_->removeAllAnimations();
    flipHintGradient_->addAnimation(flipHintAnimation_, kSweepAnimationKey);
    flipHintGradient_->setHidden(false);
    flipHintStaticLabel_->setHidden(true);
}

void TSFlipHintView::stopAnimatingFlipHint()
{
    if (flipHintGradient_) {
        flipHintGradient_->removeAllAnimations();
        flipHintGradient_->setHidden(true);
    }
    flipHintStaticLabel_->setHidden(false);
}

bool TSFlipHintView::isAnimatingFlipHint() const
{
    // Tests for the animation, not just the layer, since the gradient stays in place, hidden,
    // after a stop.
    return flipHintGradient_ && flipHintGradient_->animationForKey(kSweepAnimationKey) != nullptr;
}
