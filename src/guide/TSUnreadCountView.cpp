/*
 * Shows a count as white text on a rounded pill, or a spinner in place of the text while the
 * section's mark-all request runs. Notifications about the section drive both. A change of count,
 * limit or spinner only stores the new state and asks for a layout; the layout then decides which
 * of the two is visible, and drawRect paints the pill beneath.
 */
#include "guide/TSUnreadCountView.h"

#include "foundation/TSColorPalette.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "user/TSSocialController.h"

#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

#include <cmath>

TSUnreadCountView::TSUnreadCountView(std::int32_t displayStyle)
    : displayStyle_(displayStyle)
{
    // The pill is drawn anew at every size.
    setContentMode(platform::ViewContentMode::Redraw);
    label_ = platform::Label::create();
    label_->setBackgroundColor(bubbleFillColor());
    label_->setFont(platform::Font::boldSystemFont(16));
    label_->setTextColor(platform::Color::white(1));
    addSubview(label_);
    // Needed although no count was given yet: setUnreadCount returns early for an equal count, so
    // setting the starting value would otherwise leave the label empty.
    updateText();
}

TSUnreadCountView::~TSUnreadCountView() = default;

platform::Color TSUnreadCountView::bubbleFillColor() const
{
    // The label's background and the drawn pill both take their colour from here, so the text
    // never sits in a box of another shade.
    return displayStyle_ == 1 ? platform::Color::white(0.129f) : platform::Color::white(2.0f / 3.0f);
}

void TSUnreadCountView::setSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (section == section_ || (section && section_ && section->isEqual(*section_)))
        return;
    // The observers of the former section go first; with a null section the view is left with
    // none.
    observations_.clear();
    section_ = section;
    if (!section)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The view holds these observers, so blocks with a strong pointer would keep it alive through
    // its own member.
    const auto weak = weakFrom(this);
    observations_.push_back(center.addObserver(
        kTSSectionMarkAllUnreadRequestWillBeginNotification, section, [weak](const platform::Notification&) {
            if (auto self = std::static_pointer_cast<TSUnreadCountView>(weak.lock()))
                self->setShowsSpinny(true);
        }));
    // The answer ends the spinner whatever it says: a count that did not change sends no count
    // notification, and waiting for one would keep the spinner turning.
    observations_.push_back(center.addObserver(
        kTSSectionMarkAllUnreadRequestDidFinishNotification, section, [weak](const platform::Notification&) {
            if (auto self = std::static_pointer_cast<TSUnreadCountView>(weak.lock()))
                self->setShowsSpinny(false);
        }));
    // Registered without a sender, because another object may stand for the same section; isEqual
    // sorts out the right ones.
    observations_.push_back(center.addObserver(
        kTSSectionUnreadCountDidChangeNotification, {}, [weak](const platform::Notification& notification) {
            auto self = std::static_pointer_cast<TSUnreadCountView>(weak.lock());
            const auto changed = std::dynamic_pointer_cast<TSSection>(notification.sender());
            if (!self || !self->section_ || !changed || !changed->isEqual(*self->section_))
                return;
            // Comes before the test below, so that the spinner also stops for sections whose count
            // is not taken over here.
            self->setShowsSpinny(false);
            const auto group = self->section_->parentGroup();
            // A section without a feed identifier, or one in the accounts group, keeps the count
            // it was given.
            if (self->section_->unreadFeedIdentifier().isEmpty() || (group && group->isAccountsGroup()))
                return;
            // Read from the sender, since section_ may be a different object for the same section.
            // A negative count becomes 0; cast directly, -1 would show as 4294967295.
            self->setUnreadCount(std::uint32_t(std::max(0, changed->unreadCount())));
            // The number of digits changes the width that sizeThatFits asks for, so whoever places
            // the view may have to do so again.
            if (self->needsRelayout)
                self->needsRelayout();
        }));
}

void TSUnreadCountView::setUnreadCount(std::uint32_t count)
{
    if (count == unreadCount_)
        return;
    unreadCount_ = count;
    updateText();
}

void TSUnreadCountView::setMaxUnreadCount(std::uint32_t count)
{
    if (count == maxUnreadCount_)
        return;
    maxUnreadCount_ = count;
    maxUnreadCountIsSet_ = true;
    updateText();
}

void TSUnreadCountView::setShowsSpinny(bool shows)
{
    if (shows == showsSpinny_)
        return;
    showsSpinny_ = shows;
    setNeedsLayout();
}

QString TSUnreadCountView::text() const
{
    return label_->text();
}

void TSUnreadCountView::updateText()
{
    // The limit takes effect when it is reached, not only when passed: with 99 set, 98 shows as
    // "98", while 99 and 500 both show as "99+". Until a limit is set the full number shows.
    if (maxUnreadCountIsSet_ && unreadCount_ >= maxUnreadCount_)
        label_->setText(QStringLiteral("%1+").arg(maxUnreadCount_));
    else
        label_->setText(QString::number(unreadCount_));
    setNeedsLayout();
}

void TSUnreadCountView::setHighlighted(bool highlighted)
{
    // Compared before the base call, which changes the state. The label's background is switched
    // here, the view's own in the layout asked for below.
    const bool changed = highlighted != isHighlighted();
    platform::Control::setHighlighted(highlighted);
    if (!changed)
        return;
    label_->setBackgroundColor(
        useClearBackground_ || highlighted ? platform::Color::clear() : bubbleFillColor());
    setNeedsLayout();
}

platform::Size TSUnreadCountView::sizeThatFits(platform::Size) const
{
    // The huge size leaves the text unconstrained. A text of 20.4 by 19.1 gives 39 by 26, unless
    // the minimum width is larger.
    const auto text = label_->sizeThatFits(platform::Size(1e6f, 1e6f));
    return platform::Size(std::max(kMinimumWidth, std::ceil(text.width) + 18), std::ceil(text.height) + 6);
}

void TSUnreadCountView::layoutSubviews()
{
    platform::Control::layoutSubviews();
    const bool clear = useClearBackground_ || isHighlighted();
    // This colour shows outside the round ends of the pill, so it matches the page, or is clear on
    // request and while highlighted.
    setBackgroundColor(clear ? platform::Color::clear()
                             : (displayStyle_ == 1 ? TSColorPalette::darkTableBackgroundColor()
                                                   : TSColorPalette::pageColor()));
    const auto bounds = this->bounds();
    if (showsSpinny_) {
        // Made when first needed and kept afterwards; later it is only stopped and hidden.
        if (!spinny_) {
            spinny_
                = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::WhiteLarge);
            spinny_->setFrame(platform::Rect(0, 0, 16, 16));
            addSubview(spinny_);
        }
        // Rounding down keeps the edges of the 16 point spinner on whole points: in a width of 39
        // the centre is 19 and the left edge 11.
        spinny_->setCenter(platform::Point(std::floor(bounds.midX()), std::floor(bounds.midY())));
        bringSubviewToFront(spinny_.get());
        spinny_->startAnimating();
    } else {
        const auto size = label_->sizeThatFits(platform::Size(1e6f, 1e6f));
        label_->setFrame(platform::Rect(std::round((bounds.size.width - size.width) / 2),
            std::round((bounds.size.height - size.height) / 2), size.width, size.height));
        if (spinny_)
            spinny_->stopAnimating();
    }
    // Set after both branches, so the label and the spinner are never visible together.
    label_->setHidden(showsSpinny_);
    // Redraw mode answers a change of size; this covers layouts that leave the size as it was.
    setNeedsDisplay();
    if (spinny_)
        spinny_->setHidden(!showsSpinny_);
}

void TSUnreadCountView::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const auto bounds = this->bounds();
    context.setFillColor(bubbleFillColor());
    // Half the height as radius makes the ends round: 13 for a height of 26. The whole bounds are
    // filled, whichever part was asked for.
    context.fillPath(platform::Path::roundedRect(bounds, std::floor(bounds.size.height / 2)));
}
