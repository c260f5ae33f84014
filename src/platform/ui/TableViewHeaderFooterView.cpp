/*
 * Lays out a section's header or footer: a content view that fills the bounds and a label made on
 * demand inside it. grouped_ decides the font, text colour, background and label position. Style
 * and label may be asked for in either order, because the look is applied both when the label is
 * made and when the style changes. Both paths request a layout, and layoutSubviews then places the
 * label.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace platform {

std::shared_ptr<TableViewHeaderFooterView> TableViewHeaderFooterView::create(const QString& reuseIdentifier)
{
    return std::make_shared<TableViewHeaderFooterView>(reuseIdentifier);
}

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString& reuseIdentifier)
    : View(Rect(0, 0, 320, 22))
    , reuseIdentifier_(reuseIdentifier)
    , contentView_(View::create(Rect(0, 0, 320, 22)))
{
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
    setGroupedStyle(false);
}

TableViewHeaderFooterView::~TableViewHeaderFooterView() = default;

const std::shared_ptr<Label>& TableViewHeaderFooterView::textLabel()
{
    TS_ASSERT_MAIN_THREAD();
    if (!textLabel_) {
        textLabel_ = Label::create();
        textLabel_->setBackgroundColor(Color::clear());
        textLabel_->setOpaque(false);
        // These fonts and colours must match those in setGroupedStyle, or the look would depend on
        // which call came first.
        textLabel_->setFont(grouped_ ? Font::systemFont(14) : Font::boldSystemFont(17));
        textLabel_->setTextColor(grouped_ ? Color::white(0.43f) : Color::white(0.13f));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

void TableViewHeaderFooterView::setGroupedStyle(bool grouped)
{
    grouped_ = grouped;
    setBackgroundColor(grouped ? Color::clear() : Color::white(0.97f));
    // The grouped background is clear, so the view must not claim to cover what lies behind it.
    setOpaque(!grouped);
    if (textLabel_) {
        textLabel_->setFont(grouped_ ? Font::systemFont(14) : Font::boldSystemFont(17));
        textLabel_->setTextColor(grouped_ ? Color::white(0.43f) : Color::white(0.13f));
    }
    setNeedsLayout();
}

void TableViewHeaderFooterView::layoutSubviews()
{
    const Rect b = bounds();
    contentView_->setFrame(b);
    if (!textLabel_)
        return;
    // Bounds narrower than the two margins, 30 in all, give a width of 0, not a negative one.
    const float width = std::max(0.0f, b.width() - 2 * kMargin);
    if (grouped_) {
        // In a grouped view 40 high, text 17 high starts at 40 - 17 - 6 = 17, which leaves 6 below
        // it.
        const float h = std::min(b.height(), textLabel_->sizeThatFits(Size(width, b.height())).height);
        textLabel_->setFrame(Rect(kMargin, b.height() - h - 6, width, h));
    } else {
        textLabel_->setFrame(Rect(kMargin, 0, width, b.height()));
    }
}

} // namespace platform
