/*
 * Draws a recipient as a rounded pill and ties its selection to keyboard focus. A tap calls
 * setSelected, which moves the focus into a hidden text view. Losing that focus comes back through
 * textViewDidEndEditing and deselects the pill, while a key press comes back through
 * shouldChangeTextInRange and is reported as a deletion. Subviews are built on demand, and
 * layoutSubviews applies colours, title and picture, so a change of section or selection requests
 * a layout.
 */
#include "ui/TSPillView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {
constexpr platform::GestureAction kHandleTap { "handleTap:" };
}

std::shared_ptr<TSPillView> TSPillView::create()
{
    // The recogniser's target is a shared_ptr to the pill, which does not exist yet inside the
    // constructor, so the wiring is done here.
    auto pill = std::make_shared<TSPillView>();
    pill->tap_ = std::make_shared<platform::TapGestureRecognizer>();
    pill->tap_->addTarget(pill, kHandleTap);
    pill->addGestureRecognizer(pill->tap_);
    return pill;
}

TSPillView::TSPillView(const Rect& frame)
    : View(frame)
{
    setClipsToBounds(true);
    handle(kHandleTap, [this](platform::GestureRecognizer&) { setSelected(true); });
}

TSPillView::~TSPillView() = default;

std::shared_ptr<const platform::Font> TSPillView::font()
{
    return defaultFontOfSize(16, 1);
}

void TSPillView::setSection(std::shared_ptr<TSSection> section)
{
    // An equal section keeps the object already stored and causes no layout.
    if (platform::objectsEqual(section.get(), section_.get()))
        return;
    section_ = std::move(section);
    setNeedsLayout();
}

QString TSPillView::titleText() const
{
    return section_ ? section_->displayName() : QString();
}

bool TSPillView::shouldShowImageView() const
{
    return section_ && section_->sectionImage();
}

// The text view's delegate is a shared_ptr to the pill, so this has to run after construction.
// Repeated calls do nothing.
void TSPillView::ensureTextView()
{
    if (textView_)
        return;
    textView_ = std::make_shared<platform::TextView>(Rect(0, 0, 10, 10));
    textView_->setKeyboardType(platform::KeyboardType::EmailAddress);
    textView_->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
    textView_->setAutocorrectionType(platform::TextAutocorrectionType::No);
    textView_->setReturnKeyType(platform::ReturnKeyType::Done);
    textView_->setHidden(true);
    textView_->setDelegate(
        std::static_pointer_cast<TSPillView>(sharedFrom(static_cast<platform::Object*>(this))));
    addSubview(textView_);
}

void TSPillView::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    // Keeps the pill alive to the end of the method, even if the delegate drops its reference.
    auto self = sharedFrom(this);
    // Set before the focus moves: resigning it can call textViewDidEndEditing, which calls
    // setSelected(false) again, and the check above then ends that nested call.
    selected_ = selected;
    ensureTextView();
    if (selected) {
        textView_->becomeFirstResponder();
        if (auto delegate = delegate_.lock())
            delegate->pillViewDidBecomeSelected(*this);
    } else {
        textView_->resignFirstResponder();
        if (auto delegate = delegate_.lock())
            delegate->pillViewDidBecomeDeselected(*this);
    }
    setNeedsLayout();
}

void TSPillView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    // Half the height makes the ends round: 12.5 for a height of 25.
    layer()->setCornerRadius(this->frame().size.height / 2);
}

// Offered 200 by 25 with a title 60 wide, the pill is 60 + 10 + 10 = 80 wide, or 60 + 10 + (25 +
// 8) = 103 with a picture. The height comes back as offered.
Size TSPillView::sizeThatFits(Size size) const
{
    const Size title = TSSizeCeil(ts_integralSizeWithFont(titleText(), font(), size));
    const float picture = shouldShowImageView() ? std::min(size.width, size.height) + 8 : 10;
    return Size(title.width + 10 + picture, size.height);
}

void TSPillView::layoutSubviews()
{
    View::layoutSubviews();
    setBackgroundColor(
        selected_ ? TSColorPalette::tessaryLinkColor() : platform::Color::white(238.0f / 255, 1));
    ensureTextView();
    const Rect b = bounds();
    const float d = std::min(b.size.width, b.size.height);
    if (!textLabel_) {
        textLabel_ = std::make_shared<platform::Label>();
        textLabel_->setTextAlignment(platform::TextAlignment::Center);
        textLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
        textLabel_->setFont(font());
        addSubview(textLabel_);
    }
    textLabel_->setBackgroundColor(backgroundColor());
    textLabel_->setText(titleText());
    textLabel_->sizeToFit();
    centerVertically(textLabel_.get());
    // With a picture the label starts 8 past it, at 33 in a pill 25 high, which leaves free on the
    // right the 10 that sizeThatFits added.
    if (shouldShowImageView())
        setFrameOriginX(textLabel_.get(), d + 8);
    else
        centerHorizontally(textLabel_.get());
    textLabel_->setTextColor(selected_ ? platform::Color::white(1) : platform::Color::white(0));
    if (shouldShowImageView()) {
        if (!imageView_) {
            imageView_ = TSImageView::create(Rect());
            imageView_->setClipsToBounds(true);
            imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            addSubview(imageView_);
        }
        imageView_->setFrame(Rect(0, 0, d, d));
        imageView_->setCornerRadius(std::floor(d / 2));
        imageView_->setImage(std::static_pointer_cast<platform::Object>(section_->sectionImage()));
    }
    // The image view is kept once made and hidden while the section has no picture.
    if (imageView_)
        imageView_->setHidden(!shouldShowImageView());
}

bool TSPillView::shouldChangeTextInRange(platform::TextView&, platform::Range, const QString&)
{
    // Any key, backspace included, deletes a selected pill; the key itself goes nowhere.
    auto self = sharedFrom(this);
    // The pill does not remove itself; that is up to the delegate. Without one, the key has no
    // effect.
    if (auto delegate = delegate_.lock())
        delegate->pillViewWasDeleted(*this);
    return false;
}

void TSPillView::textViewDidEndEditing(platform::TextView&)
{
    setSelected(false);
}
