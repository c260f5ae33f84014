/*
 * Draws the topic's name as one styled string that sizing and layout share. A change of link or
 * highlight drops that string and asks for layout; the next sizeThatFits or layoutSubviews builds
 * it again from the current text, font and colour. The label is made at the first layout, then
 * refilled and centred at each later one.
 */
#include "items/TSTopicButton.h"

#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSSectionLink.h"
#include "platform/layers/Layer.h"

#include <cfloat>

using platform::Color;

TSTopicButton::TSTopicButton(const platform::Rect& frame)
    : TSButton(frame)
{
    layer()->setBorderColor(borderColor());
    layer()->setBorderWidth(borderWidth());
    setHitInsets(platform::EdgeInsets(-10, -10, -10, -10));
}

TSTopicButton::~TSTopicButton() = default;

void TSTopicButton::setTopicSectionLink(const std::shared_ptr<TSSectionLink>& link)
{
    // The same pointer, two nulls or two equal links leave the built string and the layout alone.
    if (link == topicSectionLink_ || (link && topicSectionLink_ && link->isEqual(*topicSectionLink_)))
        return;
    topicSectionLink_ = link;
    textAttributedString_.reset();
    setNeedsLayout();
}

void TSTopicButton::setHighlighted(bool highlighted)
{
    if (highlighted == isHighlighted())
        return;
    // The base class must take the new state first, since borderColor and textColor read
    // isHighlighted. The string is dropped because its colour was fixed when it was built.
    TSButton::setHighlighted(highlighted);
    layer()->setBorderColor(borderColor());
    textAttributedString_.reset();
    setNeedsLayout();
}

Color TSTopicButton::borderColor() const
{
    return Color::white(isHighlighted() ? 0.85f : 0.6f, 1);
}

QString TSTopicButton::text() const
{
    return topicSectionLink_ ? topicSectionLink_->displayName().toUpper() : QString();
}

std::shared_ptr<const platform::Font> TSTopicButton::textFont()
{
    return defaultFontOfSize(10, 2);
}

Color TSTopicButton::textColor() const
{
    return Color::white(isHighlighted() ? 0.85f : 0.55f, 1);
}

const std::shared_ptr<TSAttributedText>& TSTopicButton::textAttributedString()
{
    if (!textAttributedString_) {
        textAttributedString_ = TSAttributedText::attributedStringWithText(text(), textFont(), textColor());
        textAttributedString_->setKern(1.1f);
        textAttributedString_->setLineBreakMode(platform::LineBreakMode::CharWrap);
    }
    return textAttributedString_;
}

platform::Size TSTopicButton::sizeThatFits(platform::Size) const
{
    // Measuring fills the same lazily built string that layout uses, hence the const_cast. The
    // given size is ignored, so the result has room for the whole name plus the insets.
    const auto string = const_cast<TSTopicButton*>(this)->textAttributedString();
    const platform::Size text
        = TSLabel::sizeWithAttributedString(string.get(), platform::Size(FLT_MAX, FLT_MAX));
    const platform::EdgeInsets insets = textInsets();
    return platform::Size(text.width + insets.left + insets.right, text.height + insets.top + insets.bottom);
}

void TSTopicButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    if (!textLabel_) {
        textLabel_ = std::make_shared<TSLabel>();
        // Touches must reach the button, not the label that lies over it.
        textLabel_->setUserInteractionEnabled(false);
        addSubview(textLabel_);
    }
    textLabel_->setBackgroundColor(backgroundColor());
    textLabel_->setAttributedString(textAttributedString());
    textLabel_->sizeToFit();
    centerInSuperview(textLabel_.get());
}
