/*
 * Shows bar button items as subviews in a row. Setting the items, or a change to an observed
 * property of one, runs rebuild(), which makes the views again and asks for layout. Layout then
 * measures everything in a first pass and places it in a second. Both passes rely on items and
 * views sharing their indexes.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace platform {

namespace {

// A change under one of these keys can alter the item's view, so each is observed and leads to a
// rebuild.
const QString kToolbarItemKeys[]
    = { QStringLiteral("enabled"), QStringLiteral("title"), QStringLiteral("image"), QStringLiteral("style"),
          QStringLiteral("tintColor"), QStringLiteral("customView") };

bool isFlexibleSpace(const BarButtonItem& item)
{
    return item.systemItem() == BarButtonSystemItem::FlexibleSpace;
}

bool isFixedSpace(const BarButtonItem& item)
{
    return item.systemItem() == BarButtonSystemItem::FixedSpace;
}

} // namespace

Toolbar::Toolbar(const Rect& frame)
    : View(frame)
{
    setBackgroundColor(Color::white(0.97f, 1));
    topLine_ = View::create();
    topLine_->setBackgroundColor(Color::white(0.7f, 1));
    addSubview(topLine_);
}

Toolbar::~Toolbar() = default;

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items)
{
    items_ = std::move(items);
    rebuild();
}

std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem* item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item)
            return views_[i];
    }
    return nullptr;
}

void Toolbar::rebuild()
{
    tokens_.clear();
    for (const auto& view : views_) {
        // A custom view may have moved to another parent since; removing it then would take it
        // away from there.
        if (view && view->superview() == this)
            view->removeFromSuperview();
    }
    views_.clear();
    // The observers hold the bar weakly, since it owns their tokens and a strong reference would
    // keep it alive through itself.
    auto weakSelf = std::weak_ptr<View>(sharedFrom(this));
    auto rebuildLater = [weakSelf](const KeyValueChange&) {
        if (auto self = std::static_pointer_cast<Toolbar>(weakSelf.lock()))
            self->rebuild();
    };
    for (const auto& item : items_) {
        std::shared_ptr<View> view;
        if (!isFlexibleSpace(*item) && !isFixedSpace(*item)) {
            view = item->makeView();
            addSubview(view);
            for (const QString& key : kToolbarItemKeys)
                tokens_.push_back(item->addObserver(key, rebuildLater));
        }
        // Spaces add a null entry, which keeps the indexes in step.
        views_.push_back(std::move(view));
    }
    setNeedsLayout();
}

Size Toolbar::sizeThatFits(Size size) const
{
    return Size(size.width, kHeight);
}

void Toolbar::layoutSubviews()
{
    const Rect b = bounds();
    const float scale = Screen::mainScreen().scale();
    // One device pixel on dense screens: at scale 2 the line is 0.5 points high.
    topLine_->setFrame(Rect(0, 0, b.size.width, scale > 1 ? 1 / scale : 1));
    // What the items and the gaps between neighbouring buttons take; the flexible spaces share the
    // rest.
    float used = 2 * kMargin;
    int flexible = 0;
    bool previousWasButton = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const BarButtonItem& item = *items_[i];
        if (isFlexibleSpace(item)) {
            ++flexible;
            previousWasButton = false;
        } else if (isFixedSpace(item)) {
            used += item.width();
            previousWasButton = false;
        } else {
            used += views_[i]->frame().size.width + (previousWasButton ? kGap : 0);
            previousWasButton = true;
        }
    }
    // In a bar 320 wide, two buttons of 50 around one flexible space use 16 + 100 = 116, leaving
    // 204. The second button starts at 8 + 50 + 204 = 262 and ends at 312, the right margin. When
    // the items overflow, the share is 0.
    const float share = flexible > 0 ? std::max(0.0f, (b.size.width - used) / float(flexible)) : 0;
    float x = kMargin;
    previousWasButton = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const BarButtonItem& item = *items_[i];
        if (isFlexibleSpace(item)) {
            x += share;
            previousWasButton = false;
            continue;
        }
        if (isFixedSpace(item)) {
            x += item.width();
            previousWasButton = false;
            continue;
        }
        // Gaps must follow the same rule as in the first pass, or the shares won't add up to the
        // width.
        if (previousWasButton)
            x += kGap;
        View& view = *views_[i];
        const Size s = view.frame().size;
        // Only the frame is rounded; x keeps its fraction, so rounding errors don't add up along
        // the bar.
        view.setFrame(Rect(std::round(x), std::round(b.midY() - s.height / 2), s.width, s.height));
        x += s.width;
        previousWasButton = true;
    }
}

} // namespace platform
