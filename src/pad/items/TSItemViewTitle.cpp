// TSItemView: the title block, the popular-story pill and the topic pills.

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr float kPillExtraWidth = 12;
constexpr float kTopicSpacing = 10;
// Room kept between the title's lines and the flip button laid over them.
constexpr float kTitleClearanceMargin = 6;

} // namespace

// Builds the block on first use and returns the same one afterwards. The result is null when no
// title is to be shown and none was built, or when no maker is installed, so callers must check
// it.
std::shared_ptr<TSItemTitleBlock> TSItemView::titleView()
{
    if (!titleView_ && shouldShowTitle()) {
        const auto& make = TSItemViewCollaborators::makers().titleBlock;
        if (!make)
            return nullptr;
        // Built with an empty frame and zero alpha outside animations, so that a running animation
        // does not pick up these starting values. layoutTitleViewInFrame later gives it its frame
        // and, when no layout animation runs, its alpha.
        platform::View::performWithoutAnimation([&] {
            titleView_ = make();
            titleView_->setFrame(platform::Rect());
            titleView_->setAlpha(0);
            titleView_->setTitleBlockDelegate(
                std::static_pointer_cast<TSItemTitleBlockDelegate>(sharedFrom(this)));
            addSubview(titleView_);
        });
    }
    return titleView_;
}

platform::Rect TSItemView::maxTitleFrame() const
{
    return shouldShowTitle() ? contentFrame() : platform::Rect();
}

// The size tests need a box that is wide, big and not too stretched: 700 by 400 passes with a sum
// of 1100 and a ratio of 0.57. A zero height gives ratio 0 and is refused here. Titles of 100
// characters or more don't get the large font.
bool TSItemView::shouldUseLargeTitleFontSize() const
{
    const float w = bounds().size.width, h = bounds().size.height;
    if (w <= 450 || w + h <= 900 || std::min(w / h, h / w) <= 0.45f || title().size() >= 100)
        return false;
    // Only a view that starts in the upper half of its page.
    const auto* parent = superview();
    // Without a superview the page height is 0 and the answer is no, which also avoids a division
    // by zero. The font can therefore change once the view is placed in its page.
    const float pageHeight = parent ? parent->bounds().size.height : 0;
    return pageHeight > 0 && frame().origin.y / pageHeight <= 0.5f;
}

float TSItemView::unselectedTitleFontSize() const
{
    if (shouldUseLargeTitleFontSize())
        return 36;
    return bounds().size.height >= 150 ? 24 : 20;
}

// The title and frame arguments are not used; only selection, the view's own size and its place in
// the page decide the font.
std::shared_ptr<platform::Font> TSItemView::fontForTitle(const QString&, const platform::Rect&) const
{
    return headlineFontOfSize(selected_ ? 32 : unselectedTitleFontSize());
}

platform::Color TSItemView::titleTextColor() const
{
    return TSColorPalette::textColor();
}

platform::Rect TSItemView::titleClearanceForCuratorButton(const platform::Rect& titleFrame) const
{
    // The flip button in the top corner stands over the title's first lines unless a pill's strip
    // pushed the title below it; those lines end short of it, 6 points clear as beside the title
    // view's own buttons. A button at the foot of a full-bleed picture is drawn over the picture.
    if (!curatorButton_ || curatorButton_->superview() != this || layoutFullBleedToTopUnselected())
        return platform::Rect();
    const platform::Rect button = curatorButton_->frame();
    // Nothing of the title goes right of the button either: where the title's frame reaches past
    // it (a box with no right inset), the cleared corner runs to the frame's edge.
    const float left = button.minX() - kTitleClearanceMargin;
    // The margin is added at the left and the top only, so the area ends level with the button's
    // bottom edge. For a button at (540, 10) of 40 by 40 and a title frame from x 20 to 600, it is
    // (534, 4) with size 66 by 46.
    const platform::Rect taken(left, button.minY() - kTitleClearanceMargin,
        std::max(button.maxX(), titleFrame.maxX()) - left, button.height() + kTitleClearanceMargin);
    const platform::Rect overlap = taken.intersection(titleFrame);
    if (overlap.isNull() || overlap.isEmpty())
        return platform::Rect();
    // The overlap serves only as a test; the whole area is returned, in the title block's own
    // coordinates. With the title frame at (20, 20), the example above becomes (514, -16), so a
    // negative top is normal.
    return taken.offsetBy(-titleFrame.minX(), -titleFrame.minY());
}

void TSItemView::layoutTitleViewInFrame(const platform::Rect& frame)
{
    if (!shouldShowTitle()) {
        if (titleView_)
            titleView_->removeFromSuperview();
        // Dropping the block makes titleView() build a new one, again at zero alpha, when a title
        // is next wanted.
        titleView_.reset();
        return;
    }
    const auto block = titleView();
    if (!block)
        return;
    const bool translucent = showTranslucentTitle();
    block->setLightweight(lightweight_);
    block->setFeed(feed_);
    block->setOpaque(!translucent);
    block->setBackgroundColor(translucent ? platform::Color::clear() : cardColor());
    block->setTranslucent(translucent);
    block->setItem(item_);
    block->setShouldHyperlinkSiteAttribution(selected_);
    block->setTitle(title());
    block->setTitleFont(fontForTitle());
    block->setTitleMaxLineCount(titleMaxLineCount());
    block->setTitleTextColor(titleTextColor());
    block->setTitleClearance(titleClearanceForCuratorButton(frame));
    // The block is measured only after its item, text, font, line count and clearance are set, so
    // those must stay above this line. It keeps the frame's origin, which is what the clearance
    // was worked out from.
    setFrameIfChanged(*block, platform::Rect(frame.origin, block->sizeThatFits(frame.size)));
    // A new block fades in with the selection animation instead.
    if (!animatingLayout_)
        setAlphaIfChanged(*block, 1);
}

// Without an item the date is shown; only an item that asks to hide it turns it off.
bool TSItemView::shouldShowDateForTitleView(TSItemTitleBlock&)
{
    return !(item_ && item_->hideTimelineDate());
}

void TSItemView::showSectionForItem(TSItemTitleBlock&, const std::shared_ptr<TSItem>& item)
{
    if (const auto owner = delegate())
        owner->didTapShowSectionForItem(*this, item);
}

void TSItemView::socialAttributionViewTapped(
    TSItemTitleBlock&, platform::View& tapped, const std::shared_ptr<TSItem>& item)
{
    if (const auto owner = delegate())
        owner->didTapSocialAttributionView(*this, tapped, item);
}

void TSItemView::shoppingButtonPressed(TSItemTitleBlock&, platform::View& button)
{
    if (const auto owner = delegate())
        owner->didTapShoppingButton(*this, button);
}

// The popular-story pill and the first topic pill share this origin. They don't claim it together,
// because shouldShowTopics() says no while the item shows as a top story.
platform::Point TSItemView::topStoryViewOrigin() const
{
    return { willHandleGridMarginsInternally() ? 16.0f : contentInset().left, 10.0f };
}

// The pill is already a subview when it is returned, but has no background or frame yet; the
// layout methods set these on each pass.
std::shared_ptr<TSButton> TSItemView::makePill(const QString& title)
{
    auto pill = std::make_shared<TSButton>();
    pill->titleLabel()->setFont(defaultFontOfSize(14, 2));
    pill->setTitleColor(TSColorPalette::whiteTextColor(), platform::ControlStateNormal);
    pill->setTitleShadowColor(TSColorPalette::translucentTextShadowColor(), platform::ControlStateNormal);
    pill->titleLabel()->setShadowOffset(platform::Size(0, -1));
    pill->setTitle(title);
    addSubview(pill);
    return pill;
}

void TSItemView::setPillBackground(TSButton& pill) const
{
    const bool coloured = topStoriesDisplayStyle() == 1;
    auto image = ts_imageNamed(coloured ? QStringLiteral("popular-pill-stretchable.png")
                                        : QStringLiteral("popular-pill-gray-stretchable.png"));
    if (image) {
        // Stretched from one column past the left cap (the gray pill has a wider cap).
        const float left = coloured ? 1 : 2;
        // Leaves a single column to stretch. For an image 40 wide, the coloured pill gets insets
        // of 1 and 38, the gray one 2 and 37. The max keeps a very narrow image from giving a
        // negative inset.
        const float right = std::max(0.0f, image->size().width - left - 1);
        image = image->resizable(
            platform::EdgeInsets(0, left, 0, right), platform::Image::ResizingMode::Stretch);
    }
    pill.setBackgroundImage(image, platform::ControlStateNormal);
}

void TSItemView::layoutTopStoriesView()
{
    if (!shouldShowAsTopStory() || selected_) {
        // The pill is hidden, not removed, so it can be shown again later. Working outside
        // animations makes it vanish at once, even during a selection animation.
        if (topStoryView_)
            platform::View::performWithoutAnimation([this] { topStoryView_->setAlpha(0); });
        return;
    }
    if (!topStoryView_) {
        platform::View::performWithoutAnimation([this] {
            const QString text = item_ && !item_->topStoryText().isEmpty()
                ? item_->topStoryText()
                : TSStringManager::defaultManager()->locStringForKey(QStringLiteral("POPULAR_STORY"));
            topStoryView_ = makePill(text);
            topStoryView_->setUserInteractionEnabled(false);
        });
    }
    setPillBackground(*topStoryView_);
    // sizeToFit() sets the width afresh on each pass; without it the extra width added below would
    // pile up with every layout.
    topStoryView_->sizeToFit();
    auto frame = topStoryView_->frame();
    frame.size.width += kPillExtraWidth;
    frame.origin = topStoryViewOrigin();
    setFrameIfChanged(*topStoryView_, frame);
    setAlphaIfChanged(*topStoryView_, 1);
    bringSubviewToFront(topStoryView_.get());
}

bool TSItemView::shouldShowTopics() const
{
    return item_ && !item_->topicSectionLinks().empty() && !selected_ && !shouldShowAsTopStory()
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowTopics"));
}

// Lays the pills in one row from the shared origin, up to the right edge of the content. Pills are
// reused by index between passes, so title, context and background are set again each time.
void TSItemView::layoutTopicViews()
{
    if (!shouldShowTopics()) {
        platform::View::performWithoutAnimation([this] {
            for (const auto& pill : topicViews_)
                pill->setAlpha(0);
        });
        return;
    }
    platform::Point origin = topStoryViewOrigin();
    const float rightEdge = contentFrame().maxX();
    const auto links = item_->topicSectionLinks();
    for (std::size_t i = 0; i < links.size(); ++i) {
        // A pill is made only when the row outgrows those at hand, and its target is added just
        // then, so a reused pill does not fire twice for one tap.
        if (i == topicViews_.size()) {
            auto pill = makePill(QString());
            pill->addTarget(
                sharedFrom(this), kTSItemViewTopicButtonTapped, platform::ControlEventTouchUpInside);
            topicViews_.push_back(pill);
        }
        auto& pill = *topicViews_[i];
        pill.setTitle(links[i]->displayName());
        // The link travels with the pill; topicButtonTapped reads it back from here to know which
        // section to open.
        pill.setContext(links[i]);
        setPillBackground(pill);
        pill.sizeToFit();
        auto frame = pill.frame();
        frame.size.width += kPillExtraWidth;
        frame.origin = origin;
        setFrameIfChanged(pill, frame);
        // The first pill that does not fit hides with every later one.
        if (rightEdge < frame.maxX()) {
            for (std::size_t j = i; j < topicViews_.size(); ++j)
                setAlphaIfChanged(*topicViews_[j], 0);
            return;
        }
        setAlphaIfChanged(pill, 1);
        bringSubviewToFront(&pill);
        // With the origin at x 16 and a fitted width of 80, the pill is 92 wide and the next one
        // starts at 118.
        origin.x += frame.size.width + kTopicSpacing;
    }
}

// Both casts give null for a sender that is not a TSButton or carries no section link, and the tap
// then does nothing.
void TSItemView::topicButtonTapped(platform::Control* pill)
{
    const auto* button = dynamic_cast<TSButton*>(pill);
    const auto link = button ? std::dynamic_pointer_cast<TSSectionLink>(button->context()) : nullptr;
    if (link)
        platform::Application::shared().openURL(platform::URL(link->showSectionURLString()));
}
