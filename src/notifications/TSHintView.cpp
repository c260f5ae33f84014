/*
 * Draws a fixed-width balloon with an arrow and sizes it to its title and subtitle. setHint fills
 * the labels, placePointingAt measures them and settles the frame, the side the arrow is on and
 * its horizontal position, and layoutSubviews and drawRect work from pointsUp_ and arrowX_. The
 * hint therefore has to be set before the balloon is placed, and placed again if its text changes.
 */
#include "notifications/TSHintView.h"

#include "notifications/TSHint.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

namespace {
constexpr platform::GestureAction kHintViewTapped { "hintViewTapped:" };
const platform::Color kHintViewFill = platform::Color::white(0.1f, 0.92f);
} // namespace

TSHintView::TSHintView()
    : titleLabel_(std::make_shared<platform::Label>())
    , subtitleLabel_(std::make_shared<platform::Label>())
{
    // The area beside the arrow and outside the rounded corners is not painted, so the host must
    // show through there.
    setOpaque(false);
    setBackgroundColor(platform::Color::clear());
    titleLabel_->setFont(platform::Font::boldSystemFont(15));
    titleLabel_->setTextColor(platform::Color::white(1));
    titleLabel_->setNumberOfLines(0);
    subtitleLabel_->setFont(platform::Font::systemFont(13));
    subtitleLabel_->setTextColor(platform::Color::white(1, 0.8f));
    subtitleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    addSubview(subtitleLabel_);
    handle(kHintViewTapped, [this](platform::GestureRecognizer&) { tap(); });
}

TSHintView::~TSHintView() = default;

void TSHintView::setHint(const std::shared_ptr<TSHint>& hint)
{
    hint_ = hint;
    titleLabel_->setText(hint ? hint->title() : QString());
    subtitleLabel_->setText(hint ? hint->subtitle() : QString());
    setNeedsLayout();
    setNeedsDisplay();
}

void TSHintView::tap()
{
    // The block may release this view and its tapBlock_ with it, so a copy is run that outlives
    // the member.
    if (auto block = tapBlock_)
        block();
}

// The proposed size is ignored: the width is fixed and the height follows the text, with 1e6
// standing for no height limit. A title of 18 and a subtitle of 32 give 10 + 24 + 18 + 4 + 32 =
// 88. An empty label adds neither height nor gap.
platform::Size TSHintView::sizeThatFits(platform::Size) const
{
    const float textWidth = kWidth - 2 * kPadding;
    const float title = titleLabel_->text().isEmpty()
        ? 0
        : titleLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    const float subtitle = subtitleLabel_->text().isEmpty()
        ? 0
        : subtitleLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    const float gap = title > 0 && subtitle > 0 ? 4 : 0;
    return platform::Size(kWidth, kArrowHeight + 2 * kPadding + title + gap + subtitle);
}

void TSHintView::placePointingAt(platform::Point tip, const platform::Rect& hostBounds)
{
    const platform::Size size = sizeThatFits(platform::Size(kWidth, 1e6f));
    // The arrow points up, with the balloon below the point, only if the full height fits above
    // the bottom margin.
    pointsUp_ = tip.y + size.height <= hostBounds.origin.y + hostBounds.size.height - kScreenMargin;
    const float minX = hostBounds.origin.x + kScreenMargin;
    const float maxX = hostBounds.origin.x + hostBounds.size.width - kScreenMargin - size.width;
    // In a host 320 wide, a tip at x 280 asks for 150 but is held to 52, so the right margin stays
    // at 8. arrowX_ becomes 228, which still points at 280. The inner max keeps the clamp's bounds
    // in order when the host is narrower than the balloon and its margins; the left margin wins
    // then.
    const float x = std::clamp(tip.x - size.width / 2, minX, std::max(minX, maxX));
    const float y = pointsUp_ ? tip.y : tip.y - size.height;
    // The arrow keeps its own width away from either side, clear of the rounded corners.
    arrowX_ = std::clamp(tip.x - x, kArrowWidth, size.width - kArrowWidth);
    setFrame(platform::Rect(x, y, size.width, size.height));
    setNeedsLayout();
    setNeedsDisplay();
}

void TSHintView::layoutSubviews()
{
    TSView::layoutSubviews();
    // sharedFrom(this) needs a shared owner, which does not exist yet in the constructor, so the
    // recognizer is added at the first layout. The test keeps later layouts from adding more.
    if (gestureRecognizers().empty()) {
        auto recognizer = std::make_shared<platform::TapGestureRecognizer>();
        recognizer->addTarget(sharedFrom(this), kHintViewTapped);
        addGestureRecognizer(recognizer);
    }
    const float textWidth = kWidth - 2 * kPadding;
    const float top = (pointsUp_ ? kArrowHeight : 0) + kPadding;
    const float title = titleLabel_->text().isEmpty()
        ? 0
        : titleLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    titleLabel_->setFrame(platform::Rect(kPadding, top, textWidth, title));
    // The gap here ignores whether there is a subtitle; an empty one has no height, so nothing
    // visible moves and the measured size still agrees.
    const float gap = title > 0 ? 4 : 0;
    const float subtitle = subtitleLabel_->text().isEmpty()
        ? 0
        : subtitleLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    subtitleLabel_->setFrame(platform::Rect(kPadding, top + title + gap, textWidth, subtitle));
}

void TSHintView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const auto size = bounds().size;
    const platform::Rect box(0, pointsUp_ ? kArrowHeight : 0, size.width, size.height - kArrowHeight);
    platform::Path path = platform::Path::roundedRect(box, 8);
    platform::Path arrow;
    // The arrow's base reaches half a point into the box so that no seam shows between the two
    // fills. At a height of 88 pointing down, the box ends at 78, the base is at 77.5 and the tip
    // at 88.
    const float base = pointsUp_ ? kArrowHeight + 0.5f : size.height - kArrowHeight - 0.5f;
    const float tip = pointsUp_ ? 0 : size.height;
    arrow.moveTo(platform::Point(arrowX_ - kArrowWidth / 2, base));
    arrow.lineTo(platform::Point(arrowX_, tip));
    arrow.lineTo(platform::Point(arrowX_ + kArrowWidth / 2, base));
    arrow.closeSubpath();
    context.setFillColor(kHintViewFill);
    context.fillPath(path);
    context.fillPath(arrow);
}
