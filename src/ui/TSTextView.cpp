/*
 * Shows a placeholder label while the text view is empty, a choice made in layoutSubviews. Typing
 * reaches it through the text-changed notification, while setText and setPlaceholderText request
 * the layout themselves. The label is made the first time it is needed, then hidden and shown
 * again.
 */
#include "ui/TSTextView.h"

#include "layout/text/FontUtility.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Label.h"

TSTextView::TSTextView(const platform::Rect& frame)
    : TextView(frame)
{
    // Filtering on this view as sender keeps typing in other text views from triggering a layout
    // here.
    textChangedToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kTextViewTextDidChangeNotification,
        platform::SenderIdentity(static_cast<platform::Object*>(this)),
        [this](const platform::Notification&) { setNeedsLayout(); });
}

TSTextView::~TSTextView() = default;

void TSTextView::setPlaceholderText(const QString& text)
{
    if (text == placeholderText_ && text.isNull() == placeholderText_.isNull())
        return;
    placeholderText_ = text;
    setNeedsLayout();
}

std::shared_ptr<const platform::Font> TSTextView::placeholderTextFont()
{
    // Setting a null font brings the default back on the next call.
    if (!placeholderTextFont_)
        placeholderTextFont_ = defaultFontOfSize(18, 1);
    return placeholderTextFont_;
}

void TSTextView::setPlaceholderBackgroundColor(std::optional<platform::Color> color)
{
    if (color == placeholderBackgroundColor_)
        return;
    placeholderBackgroundColor_ = color;
    // Clearing the colour leaves the label as it is until the next layout, which falls back to the
    // view's background.
    if (placeholderLabel_ && color)
        placeholderLabel_->setBackgroundColor(*color);
}

void TSTextView::setText(const QString& text)
{
    TextView::setText(text);
    setNeedsLayout();
}

void TSTextView::setContentOffset(platform::Point offset, bool animated)
{
    // Drops the call whether or not it is animated.
    if (contentOffsetUpdatesDisabled_)
        return;
    TextView::setContentOffset(offset, animated);
}

void TSTextView::layoutSubviews()
{
    TextView::layoutSubviews();
    const platform::Rect b = bounds();
    if (hasText() || placeholderText_.isEmpty()) {
        if (placeholderLabel_)
            placeholderLabel_->setHidden(true);
        return;
    }
    if (!placeholderLabel_) {
        placeholderLabel_ = std::make_shared<platform::Label>();
        placeholderLabel_->setTextAlignment(platform::TextAlignment::Left);
        placeholderLabel_->setTextColor(platform::Color::rgb(199.0f / 255, 199.0f / 255, 205.0f / 255));
        addSubview(placeholderLabel_);
    }
    placeholderLabel_->setText(placeholderText_);
    placeholderLabel_->setFont(placeholderTextFont());
    placeholderLabel_->setBackgroundColor(placeholderBackgroundColor_.value_or(backgroundColor()));
    placeholderLabel_->sizeToFit();
    const platform::Size size = placeholderLabel_->frame().size;
    // The bounds origin of a scroll view is its scroll offset, so the label stays in the visible
    // corner: scrolled down by 30 with the default inset, it goes to (2, 30).
    placeholderLabel_->setFrame(platform::Rect(
        b.origin.x + placeholderTextInset_.x, b.origin.y + placeholderTextInset_.y, size.width, size.height));
    placeholderLabel_->setHidden(false);
}
