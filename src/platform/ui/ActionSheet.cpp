/*
 * Presents a modal list of buttons, as a bottom panel on a phone and as a popover elsewhere, and
 * reports the choice to a weakly held delegate. The titles and the two special indexes are the
 * source from which the button views are rebuilt. The show methods meet in present, which picks a
 * placement and hands the sheet to a ModalDimmingView. A tap comes back through the action handler
 * to tapButtonAtIndex and on to dismissWithClickedButtonIndex, whose closing callback resets the
 * state. visible_ and dismissing_ guard that path, so calls made out of turn are ignored.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalDimmingView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The buttons send this action without a target of their own and the constructor registers the
// sheet's handler for it, so both ends must use this constant.
inline constexpr ControlAction kSheetButtonTapped { "actionSheetButtonTapped:" };
constexpr float kTitleHeight = 44;
constexpr float kMargin = 8;

// The view a navigation bar in view shows for the item, searched from the top of the view tree.
std::shared_ptr<View> viewShowingItem(const View& view, const BarButtonItem* item)
{
    // A bar answers only if its view for the item has a superview and the bar is not hidden;
    // otherwise the search goes on into the bar's own subviews.
    if (const auto* bar = dynamic_cast<const NavigationBar*>(&view)) {
        auto shown = bar->viewForItem(item);
        if (shown && shown->superview() && !bar->isHidden())
            return shown;
    }
    for (const auto& subview : view.subviews()) {
        if (auto shown = viewShowingItem(*subview, item))
            return shown;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ActionSheet> ActionSheet::create(const QString& title,
    std::shared_ptr<ActionSheetDelegate> delegate, const QString& cancelButtonTitle,
    const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
{
    // Shared ownership from the start: present, tapButtonAtIndex and dismissWithClickedButtonIndex
    // each take a shared_ptr to the sheet through sharedFrom.
    return std::make_shared<ActionSheet>(
        title, std::move(delegate), cancelButtonTitle, destructiveButtonTitle, otherButtonTitles);
}

ActionSheet::ActionSheet(const QString& title, std::shared_ptr<ActionSheetDelegate> delegate,
    const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
    const QStringList& otherButtonTitles)
    : title_(title)
    , delegate_(delegate)
{
    setBackgroundColor(Color::white(0.97f, 1));
    // The hairlines are drawn from the button frames, so a new size calls for a redraw, not a
    // stretched copy of the old drawing.
    setContentMode(ViewContentMode::Redraw);
    layer()->setCornerRadius(7);
    setClipsToBounds(true);
    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::systemFont(13));
    titleLabel_->setTextColor(Color::white(0.45f, 1));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setText(title);
    addSubview(titleLabel_);
    // A null string means no such button, while an empty but non-null one still adds a button.
    // "Delete", then "Copy" and "Move", then "Cancel" give the indexes 0 to 3, with
    // destructiveIndex_ 0 and cancelIndex_ 3.
    if (!destructiveButtonTitle.isNull()) {
        titles_.append(destructiveButtonTitle);
        destructiveIndex_ = 0;
    }
    titles_.append(otherButtonTitles);
    if (!cancelButtonTitle.isNull()) {
        titles_.append(cancelButtonTitle);
        cancelIndex_ = static_cast<std::int32_t>(titles_.size()) - 1;
    }
    // The index travels in the sender's tag, which rebuildButtons sets.
    handle(kSheetButtonTapped, [this](Control* sender) {
        if (sender)
            tapButtonAtIndex(sender->tag());
    });
    // Comes after the indexes are settled, because the red title and the bold font depend on them.
    rebuildButtons();
}

ActionSheet::~ActionSheet() = default;

void ActionSheet::setTitle(const QString& title)
{
    title_ = title;
    titleLabel_->setText(title);
    setNeedsLayout();
}

// Appending leaves the earlier indexes valid. With "Copy" 0 and "Cancel" 1, adding "Share" returns
// 2 and cancelIndex_ stays 1, though layoutSubviews still puts Cancel below Share.
std::int32_t ActionSheet::addButtonWithTitle(const QString& title)
{
    TS_ASSERT_MAIN_THREAD();
    titles_.append(title);
    rebuildButtons();
    return numberOfButtons() - 1;
}

QString ActionSheet::buttonTitleAtIndex(std::int32_t index) const
{
    if (index < 0 || index >= numberOfButtons())
        return QString();
    return titles_.at(index);
}

// An index out of range becomes -1, which means no cancel button. The rebuild moves the bold font
// to the new button.
void ActionSheet::setCancelButtonIndex(std::int32_t index)
{
    cancelIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
    rebuildButtons();
}

void ActionSheet::setDestructiveButtonIndex(std::int32_t index)
{
    destructiveIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
    rebuildButtons();
}

// The lowest index that is neither cancel nor destructive, or -1 when there is none.
std::int32_t ActionSheet::firstOtherButtonIndex() const
{
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_ && i != destructiveIndex_)
            return i;
    }
    return -1;
}

std::shared_ptr<Button> ActionSheet::buttonAtIndex(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(buttons_.size()) || !showsButton(index))
        return nullptr;
    return buttons_[index];
}

// Height, layout, drawing and lookup all ask here, so they agree on which buttons count. A
// cancelIndex_ of -1 matches no button, so then every button shows.
bool ActionSheet::showsButton(std::int32_t index) const
{
    return !(popover_ && index == cancelIndex_);
}

// Keeps buttons_ parallel to titles_, one view per title with its index as the tag. layoutSubviews
// and drawRect index buttons_ by title index without a check, so a change to titles_ must be
// followed by this call.
void ActionSheet::rebuildButtons()
{
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::create(ButtonType::System);
        button->setTitle(titles_.at(i), ControlStateNormal);
        if (i == destructiveIndex_)
            button->setTitleColor(Color::rgb(1, 0.23f, 0.19f), ControlStateNormal);
        button->titleLabel()->setFont(i == cancelIndex_ ? Font::boldSystemFont(19) : Font::systemFont(19));
        button->setTag(i);
        button->addTarget(nullptr, kSheetButtonTapped, ControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
    setNeedsLayout();
}

// Must add up the same rows that layoutSubviews places. With a title and four buttons, cancel
// among them, a phone gets 44 + 4 * 44 = 220 and a popover 44 + 3 * 44 = 176.
float ActionSheet::panelHeight() const
{
    float height = title_.isEmpty() ? 0 : kTitleHeight;
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        if (showsButton(i))
            height += kButtonHeight;
    }
    return height;
}

void ActionSheet::layoutSubviews()
{
    const float width = bounds().size.width;
    float y = 0;
    titleLabel_->setHidden(title_.isEmpty());
    if (!title_.isEmpty()) {
        titleLabel_->setFrame(Rect(kMargin, 0, width - 2 * kMargin, kTitleHeight));
        y = kTitleHeight;
    }
    // The cancel button stands apart at the bottom.
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        // Set before the skip, so that the cancel button's visibility is updated too; its frame is
        // set after the loop, where y has passed the other buttons.
        buttons_[i]->setHidden(!showsButton(i));
        if (i == cancelIndex_ || !showsButton(i))
            continue;
        buttons_[i]->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight;
    }
    if (cancelIndex_ >= 0 && showsButton(cancelIndex_))
        buttons_[cancelIndex_]->setFrame(Rect(0, y, width, kButtonHeight));
    // The hairlines follow the frames just set.
    setNeedsDisplay();
}

void ActionSheet::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    context.setFillColor(Color::white(0.8f, 1));
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        const Rect f = buttons_[i]->frame();
        // A button at the very top gets no line, as happens to the first one when there is no
        // title.
        if (showsButton(i) && f.minY() > 0)
            context.fillRect(Rect(f.minX(), f.minY(), f.size.width, 0.5f));
    }
}

void ActionSheet::showInView(View* view)
{
    // No rect means centred over the view, which differs from passing the view's bounds: a rect
    // puts the panel below or above it.
    present(view, std::nullopt, true);
}

void ActionSheet::showFromRect(const Rect& rect, View* view, bool animated)
{
    present(view, rect, animated);
}

void ActionSheet::showFromBarButtonItem(const BarButtonItem* item, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    std::shared_ptr<View> button;
    // The first window with a match wins, and a null item goes straight to the fallback. The local
    // shared_ptr keeps the found view alive while present uses the raw pointer.
    if (item) {
        for (const auto& window : Application::shared().windows()) {
            if ((button = viewShowingItem(*window, item)))
                break;
        }
    }
    if (button) {
        present(button.get(), button->bounds(), animated);
        return;
    }
    // With no key window this is null, and present then centres a popover in the backdrop's
    // bounds.
    View* over = Application::shared().keyWindow();
    present(over, std::nullopt, animated);
}

void ActionSheet::present(View* view, std::optional<Rect> rect, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (visible_)
        return;
    auto self = std::static_pointer_cast<ActionSheet>(sharedFrom(this));
    const bool phone = DeviceInfo::current()->isPhone();
    // Has to be settled before panelHeight and any layout, since showsButton reads it.
    popover_ = !phone;
    visible_ = true;
    dismissing_ = false;
    rebuildButtons();
    auto backdrop = std::make_shared<ModalDimmingView>(self);
    backdrop_ = backdrop;
    // Where the rect (or the view) lies on the screen; the placement turns it into the backdrop's
    // coordinates, which a landscape interface rotates.
    std::optional<Rect> anchor;
    // Goes from view to window coordinates, then adds the window's origin on the screen: a rect at
    // (10, 20) in a window placed at (0, 100) ends up at (10, 120).
    if (view) {
        anchor = view->convertRectToView(rect.value_or(view->bounds()), nullptr);
        if (Window* source = view->window()) {
            const Point origin = source->convertPointToScreen(Point());
            anchor = anchor->offsetBy(origin.x, origin.y);
        }
    }
    // Measured once and copied into the placement, so buttons added after this point do not change
    // the panel's height for this showing.
    const float height = panelHeight();
    if (phone) {
        // For bounds of 320 by 480 and a height of 220 the panel lies at (8, 252) and is 304 wide.
        backdrop->setPlacement([height](const Rect& bounds, const View&) {
            return Rect(kMargin, bounds.maxY() - height - kMargin, bounds.size.width - 2 * kMargin, height);
        });
    } else {
        const bool fromRect = rect.has_value();
        // Captures plain values and not the source view, so the placement does not depend on that
        // view staying alive.
        backdrop->setPlacement([height, anchor, fromRect](const Rect& bounds, const View& panel) {
            // The backdrop's window covers the screen from its origin.
            const View* backdropView = panel.superview();
            const Rect target
                = (anchor && backdropView) ? backdropView->convertRectFromView(*anchor, nullptr) : bounds;
            // In bounds of 768 by 1024, take a rect at (100, 900) of 50 by 44 and a height of 176.
            // x is 125 - 136 = -11, which the clamp raises to 8. Below would end at 944 + 8 + 176
            // = 1128, past the bottom, so the panel goes above at 900 - 8 - 176 = 716.
            float x = std::round(target.midX() - kPopoverWidth / 2);
            float y;
            if (!fromRect)
                y = std::round(target.midY() - height / 2);
            else if (target.maxY() + kMargin + height <= bounds.maxY())
                y = target.maxY() + kMargin;
            else
                y = target.minY() - kMargin - height;
            x = std::clamp(x, bounds.minX() + kMargin, bounds.maxX() - kMargin - kPopoverWidth);
            // The inner max keeps the upper limit from falling under the lower one, which
            // std::clamp requires; a panel too tall for the bounds starts at the top margin.
            y = std::clamp(y, bounds.minY() + kMargin,
                std::max(bounds.minY() + kMargin, bounds.maxY() - kMargin - height));
            return Rect(x, y, kPopoverWidth, height);
        });
        // The closure is handed to the backdrop, so it holds the sheet weakly and does not prolong
        // its life.
        backdrop->setTapOutside([weak = std::weak_ptr<ActionSheet>(self)] {
            if (auto sheet = weak.lock())
                sheet->tapOutside();
        });
    }
    if (auto delegate = delegate_.lock())
        delegate->willPresentActionSheet(*this);
    backdrop->present(animated, [weak = std::weak_ptr<ActionSheet>(self)] {
        auto sheet = weak.lock();
        // The sheet may have been dismissed before the animation ended; then the delegate is not
        // told that it was presented.
        if (!sheet || !sheet->visible_)
            return;
        if (auto delegate = sheet->delegate_.lock())
            delegate->didPresentActionSheet(*sheet);
    });
}

void ActionSheet::tapOutside()
{
    // On a phone a tap on the dimmed area does nothing.
    if (popover_)
        tapButtonAtIndex(cancelIndex_);
}

void ActionSheet::tapButtonAtIndex(std::int32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (!visible_ || dismissing_)
        return;
    // Keeps the sheet alive if the delegate drops its last other reference while handling the
    // click. The index is passed on unchecked, since -1 is a valid answer for a tap outside.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->actionSheetClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

// Called directly, this skips the clicked message and sends only will-dismiss and did-dismiss.
void ActionSheet::dismissWithClickedButtonIndex(std::int32_t index, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (!visible_ || dismissing_)
        return;
    auto self = std::static_pointer_cast<ActionSheet>(sharedFrom(this));
    // Raised before the delegate is called, so a dismissal or tap made from within the callback
    // returns at once.
    dismissing_ = true;
    if (auto delegate = delegate_.lock())
        delegate->actionSheetWillDismissWithButtonIndex(*this, index);
    // The callback lets go of the object when it runs, so that copies of it kept by the finished
    // animation do not keep the object.
    auto held = std::make_shared<decltype(self)>(self);
    // Moving the pointer out empties it, so a second run does nothing. The flags are cleared
    // before did-dismiss, which lets the delegate show the sheet again from there.
    auto finish = [held, index] {
        auto self = std::move(*held);
        if (!self)
            return;
        self->visible_ = false;
        self->dismissing_ = false;
        self->removeFromSuperview();
        if (auto delegate = self->delegate_.lock())
            delegate->actionSheetDidDismissWithButtonIndex(*self, index);
    };
    auto backdrop = backdrop_.lock();
    // With the backdrop already gone there is nothing to animate, but the state must still be
    // reset and the delegate told.
    if (!backdrop) {
        finish();
        return;
    }
    backdrop->dismiss(animated, finish);
}

// Looks for windows whose root view is a backdrop holding a sheet; a backdrop with another kind of
// panel fails the second cast. A sheet still animating away is listed until its finish callback
// runs.
std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets()
{
    std::vector<std::shared_ptr<ActionSheet>> sheets;
    for (const auto& window : Application::shared().windows()) {
        auto backdrop = std::dynamic_pointer_cast<ModalDimmingView>(window->rootView());
        if (!backdrop)
            continue;
        auto sheet = std::dynamic_pointer_cast<ActionSheet>(backdrop->panel());
        if (sheet && sheet->visible_)
            sheets.push_back(sheet);
    }
    return sheets;
}

bool ActionSheet::accessibilityPerformEscape()
{
    // A phone sheet without a cancel button has no answer to give, so it does not take the key.
    if (!visible_ || (cancelIndex_ < 0 && !popover_))
        return false;
    // A popover without a cancel button goes as a tap outside it does.
    tapButtonAtIndex(cancelIndex_);
    return true;
}

} // namespace platform
