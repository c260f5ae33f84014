/*
 * Shows the introduction panel as three stacked labels whose texts follow the style. setStyle()
 * looks the strings up and requests layout; sizeThatFits() and layoutSubviews() walk the same
 * paddings and gaps, so they must be changed together for the owner's height to fit the labels.
 */
#include "notifications/TSEducationView.h"

#include "foundation/TSStringManager.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {
QString educationViewString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}
} // namespace

TSEducationView::TSEducationView()
    : titleLabel_(std::make_shared<platform::Label>())
    , headlineLabel_(std::make_shared<platform::Label>())
    , bodyLabel_(std::make_shared<platform::Label>())
{
    setBackgroundColor(platform::Color::white(0.97f));
    titleLabel_->setFont(platform::Font::boldSystemFont(11));
    titleLabel_->setTextColor(platform::Color::rgb(0.8f, 0.1f, 0.15f));
    headlineLabel_->setFont(platform::Font::boldSystemFont(22));
    headlineLabel_->setNumberOfLines(0);
    bodyLabel_->setFont(platform::Font::systemFont(15));
    bodyLabel_->setTextColor(platform::Color::white(0.3f));
    bodyLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    addSubview(headlineLabel_);
    addSubview(bodyLabel_);
    // Fills the labels with the default style's texts, so it has to come after the labels exist.
    setStyle(NewAccount);
}

TSEducationView::~TSEducationView() = default;

void TSEducationView::setStyle(std::int32_t style)
{
    style_ = style;
    // Any value other than ExistingAccount gets the new-account texts, though style() still
    // returns the value as it was given.
    const bool existing = style == ExistingAccount;
    titleLabel_->setText(
        educationViewString(existing ? "GUIDE_HOMEFEED_INTRO_E_TITLE" : "GUIDE_HOMEFEED_INTRO_N_TITLE"));
    headlineLabel_->setText(educationViewString(
        existing ? "GUIDE_HOMEFEED_INTRO_E_HEADLINE" : "GUIDE_HOMEFEED_INTRO_N_HEADLINE"));
    bodyLabel_->setText(
        educationViewString(existing ? "GUIDE_HOMEFEED_INTRO_E_TITLE_BODY" : "GUIDE_HOMEFEED_INTRO_N_BODY"));
    setNeedsLayout();
}

platform::Size TSEducationView::sizeThatFits(platform::Size size) const
{
    // Clamped so that a width below the two side paddings measures at 0, not at a negative width.
    const platform::Size text(std::max(0.0f, size.width - 2 * kPadding), 1e6f);
    const float height = titleLabel_->sizeThatFits(text).height + kGap
        + headlineLabel_->sizeThatFits(text).height + kGap + bodyLabel_->sizeThatFits(text).height;
    // Both gaps count even when a label is empty, as they do in layout. With an inset of 44 and
    // label heights of 14, 27 and 36 the result is 44 + (14 + 8 + 27 + 8 + 36) + 40 = 177.
    return platform::Size(size.width, topInset_ + height + 2 * kPadding);
}

void TSEducationView::setTopInset(float inset)
{
    // An unchanged inset returns early, so an owner can set it repeatedly without causing another
    // layout pass.
    if (inset == topInset_)
        return;
    topInset_ = inset;
    setNeedsLayout();
}

void TSEducationView::layoutSubviews()
{
    TSView::layoutSubviews();
    const float width = std::max(0.0f, bounds().size.width - 2 * kPadding);
    const platform::Size text(width, 1e6f);
    float top = topInset_ + kPadding;
    for (const auto& label : { titleLabel_, headlineLabel_, bodyLabel_ }) {
        const float height = label->sizeThatFits(text).height;
        label->setFrame(platform::Rect(kPadding, top, width, height));
        // The gap added after the last label goes unused, since nothing is placed below it.
        top += height + kGap;
    }
}
