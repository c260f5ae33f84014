/*
 * A plain page with a title above a column of text lines. The setters store the text and force a
 * layout at once, and layoutSubviews() then matches the labels to the text and places them. Labels
 * are kept and reused between layouts.
 */
#include "TSPadPlaceholderPageView.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

// Used for the left and right margins and for the space above the title.
constexpr float kMargin = 48;
constexpr float kTitleHeight = 64;
constexpr float kLineHeight = 34;

} // namespace

std::shared_ptr<TSPadPlaceholderPageView> TSPadPlaceholderPageView::create(const platform::Rect& frame)
{
    return std::make_shared<TSPadPlaceholderPageView>(frame);
}

TSPadPlaceholderPageView::TSPadPlaceholderPageView(const platform::Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(platform::Color::fromRGBHex(0xF4F1EA));
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
}

void TSPadPlaceholderPageView::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    // Laid out at once: the flip engine may take a picture of the page before the next layout pass.
    setNeedsLayout();
    layoutIfNeeded();
}

void TSPadPlaceholderPageView::setLines(const QStringList& lines)
{
    // Equal lines return early, so setting the same text again costs no layout.
    if (lines_ == lines)
        return;
    lines_ = lines;
    setNeedsLayout();
    layoutIfNeeded();
}

void TSPadPlaceholderPageView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect b = bounds();
    // A view 800 wide gives 704. One narrower than the two margins, say 80, gives 0 and not -16.
    const float width = std::max(0.0f, b.size.width - 2 * kMargin);
    // Made at the first layout and then reused; without the check each pass would add one more
    // title label on top.
    if (!titleLabel_) {
        titleLabel_ = platform::Label::create();
        titleLabel_->setFont(platform::Font::boldSystemFont(40));
        titleLabel_->setTextColor(platform::Color::fromRGBHex(0xC8102E));
        addSubview(titleLabel_);
    }
    titleLabel_->setText(title_);
    titleLabel_->setFrame(platform::Rect(kMargin, kMargin, width, kTitleHeight));

    // Surplus labels go from the end: five labels for three lines lose the last two. Each must
    // leave the view as well as the list, or its old text would stay on the page.
    while (lineLabels_.size() > static_cast<std::size_t>(lines_.size())) {
        lineLabels_.back()->removeFromSuperview();
        lineLabels_.pop_back();
    }
    // After this loop there are exactly as many labels as lines, which keeps the lines_ lookup
    // below in range.
    while (lineLabels_.size() < static_cast<std::size_t>(lines_.size())) {
        auto label = platform::Label::create();
        label->setFont(platform::Font::systemFont(24));
        label->setTextColor(platform::Color::fromRGBHex(0x333333));
        addSubview(label);
        lineLabels_.push_back(std::move(label));
    }
    // The first line starts at 48 + 64 + 16 = 128, the next at 162, then 196. Nothing stops at the
    // bottom edge, so a long list runs on below the view's height.
    float y = kMargin + kTitleHeight + 16;
    for (std::size_t i = 0; i < lineLabels_.size(); ++i) {
        lineLabels_[i]->setText(lines_[static_cast<qsizetype>(i)]);
        lineLabels_[i]->setFrame(platform::Rect(kMargin, y, width, kLineHeight));
        y += kLineHeight;
    }
}
