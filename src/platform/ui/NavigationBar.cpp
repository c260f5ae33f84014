/*
 * Builds and arranges a bar's contents from a top navigation item and the one beneath it. A new
 * pair of items, an observed change or a new button font leads to a full rebuild, which drops the
 * old views and observations, makes new ones and asks for layout. Layout then places the back
 * button and left items from the left edge, the right items from the right edge, and fits the
 * title into what remains. Back button taps arrive as an action that the bar handles itself and
 * passes to the back handler.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

inline constexpr ControlAction kBackTapped { "navigationBarBackTapped:" };
constexpr float kGap = 8;

const QString kItemKeys[] = { QStringLiteral("title"), QStringLiteral("titleView"),
    QStringLiteral("leftBarButtonItems"), QStringLiteral("rightBarButtonItems"),
    QStringLiteral("backBarButtonItem"), QStringLiteral("hidesBackButton") };
const QString kBarButtonKeys[]
    = { QStringLiteral("enabled"), QStringLiteral("title"), QStringLiteral("image"), QStringLiteral("style"),
          QStringLiteral("tintColor"), QStringLiteral("customView") };

} // namespace

NavigationBar::NavigationBar(const Rect& frame)
    : View(frame)
{
    setBackgroundColor(Color::white(0.97f, 1));
    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    bottomLine_ = View::create();
    bottomLine_->setBackgroundColor(Color::white(0.7f, 1));
    addSubview(bottomLine_);
    handle(kBackTapped, [this](Control*) {
        if (backHandler_) {
            // The handler may take the bar off the screen, so a reference is held until it
            // returns.
            auto self = sharedFrom(this);
            backHandler_();
        }
    });
}

NavigationBar::~NavigationBar() = default;

Responder* NavigationBar::nextResponder() const
{
    // The owner is held weakly, so once it is gone actions go on to the view's usual next
    // responder.
    if (auto owner = itemsOwner_.lock())
        return owner.get();
    return View::nextResponder();
}

void NavigationBar::setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> back)
{
    top_ = std::move(top);
    back_ = std::move(back);
    rebuild();
}

bool NavigationBar::showsBackButton() const
{
    if (!top_ || !back_ || top_->hidesBackButton())
        return false;
    // Left items take the back button's place unless the top item says that they stand beside it.
    return top_->leftBarButtonItems().empty() || top_->leftItemsSupplementBackButton();
}

std::shared_ptr<Button> NavigationBar::backButton() const
{
    return showsBackButton() ? backButton_ : nullptr;
}

std::shared_ptr<View> NavigationBar::viewForItem(const BarButtonItem* item) const
{
    for (const auto* list : { &left_, &right_ }) {
        for (const auto& entry : *list) {
            if (entry.item.get() == item)
                return entry.view;
        }
    }
    return nullptr;
}

NavigationBar::ItemView NavigationBar::makeItemView(const std::shared_ptr<BarButtonItem>& item)
{
    auto view = item->makeView();
    // The bar's font goes to plain titled buttons; custom views and items with an image keep the
    // look they were made with.
    if (buttonTitleFont_ && !item->customView() && !item->image())
        if (const auto button = std::dynamic_pointer_cast<Button>(view)) {
            button->titleLabel()->setFont(buttonTitleFont_);
            // The width is read before sizeToFit changes it, so an item with a fixed width gets it
            // back and takes just the new height from the new font.
            const float width = button->frame().size.width;
            button->sizeToFit();
            if (item->width() > 0)
                button->setFrame(Rect(button->frame().origin, Size(width, button->frame().size.height)));
        }
    return { item, view };
}

void NavigationBar::setTitleFont(std::shared_ptr<const Font> font)
{
    titleLabel_->setFont(font ? std::move(font) : Font::boldSystemFont(17));
    setNeedsLayout();
}

void NavigationBar::setButtonTitleFont(std::shared_ptr<const Font> font)
{
    // The font is applied while item views are made, so the buttons must be made again to show it.
    // With null, they keep the font they come with.
    buttonTitleFont_ = std::move(font);
    rebuild();
}

void NavigationBar::rebuild()
{
    // The old observations go first, so that items no longer shown cannot set off another rebuild.
    tokens_.clear();
    for (const auto* list : { &left_, &right_ }) {
        for (const auto& entry : *list) {
            // A custom view belongs to its item and may have been added to another parent since;
            // it is removed only while it is still in this bar.
            if (entry.view->superview() == this)
                entry.view->removeFromSuperview();
        }
    }
    left_.clear();
    right_.clear();
    if (titleView_ && titleView_->superview() == this)
        titleView_->removeFromSuperview();
    titleView_.reset();
    // The back button is kept across rebuilds and hidden here; it is shown again below if the new
    // items call for it.
    if (backButton_)
        backButton_->setHidden(true);
    if (!top_) {
        titleLabel_->setText(QString());
        setNeedsLayout();
        return;
    }
    auto weakSelf = std::weak_ptr<View>(sharedFrom(this));
    // The observers hold the bar weakly, so observing an item does not keep the bar alive. The
    // rebuild runs directly in the callback, without waiting for a later turn.
    auto rebuildLater = [weakSelf](const KeyValueChange&) {
        if (auto self = std::static_pointer_cast<NavigationBar>(weakSelf.lock()))
            self->rebuild();
    };
    for (const QString& key : kItemKeys)
        tokens_.push_back(top_->addObserver(key, rebuildLater));
    for (const auto& item : top_->leftBarButtonItems())
        left_.push_back(makeItemView(item));
    for (const auto& item : top_->rightBarButtonItems())
        right_.push_back(makeItemView(item));
    for (const auto* list : { &left_, &right_ }) {
        for (const auto& entry : *list) {
            addSubview(entry.view);
            for (const QString& key : kBarButtonKeys)
                tokens_.push_back(entry.item->addObserver(key, rebuildLater));
        }
    }
    titleView_ = top_->titleView();
    if (titleView_)
        addSubview(titleView_);
    // The label keeps its place in the bar and its text while a title view covers for it, so going
    // back to a plain title just shows it again.
    titleLabel_->setHidden(titleView_ != nullptr);
    titleLabel_->setText(top_->title());
    if (showsBackButton()) {
        if (!backButton_) {
            backButton_ = Button::create(ButtonType::System);
            // With no target given, the action travels up the responder chain and reaches the
            // handler registered in the bar's constructor.
            backButton_->addTarget(nullptr, kBackTapped, ControlEventTouchUpInside);
            addSubview(backButton_);
        }
        // When the item below has a back item, that item's title is used even if empty, and an
        // empty title becomes "Back".
        QString title = back_->backBarButtonItem() ? back_->backBarButtonItem()->title() : back_->title();
        if (title.isEmpty())
            title = QStringLiteral("Back");
        backButton_->setTitle(QStringLiteral("\u2039 ") + title, ControlStateNormal);
        backButton_->sizeToFit();
        backButton_->setHidden(false);
    }
    setNeedsLayout();
}

void NavigationBar::tintColorDidChange()
{
    setNeedsLayout();
}

void NavigationBar::layoutSubviews()
{
    const Rect b = bounds();
    const float scale = Screen::mainScreen().scale();
    // One physical pixel: 0.5 points at scale 2, a full point at scale 1.
    const float hairline = scale > 1 ? 1 / scale : 1;
    bottomLine_->setFrame(Rect(0, b.maxY() - hairline, b.size.width, hairline));
    // Changes the vertical position alone, on whole points: a view 30 high in a bar 44 high sits
    // at y = 7.
    auto centreY = [&](View& view) {
        const Size s = view.frame().size;
        view.setFrame(Rect(view.frame().origin.x, std::round(b.midY() - s.height / 2), s.width, s.height));
    };
    float left = kMargin;
    if (showsBackButton()) {
        backButton_->setFrame(
            Rect(left, 0, backButton_->frame().size.width, backButton_->frame().size.height));
        centreY(*backButton_);
        left = backButton_->frame().maxX() + kGap;
    }
    for (const auto& entry : left_) {
        View& view = *entry.view;
        view.setFrame(Rect(left, 0, view.frame().size.width, view.frame().size.height));
        centreY(view);
        left = view.frame().maxX() + kGap;
    }
    // Right items are placed from the edge inwards, so the first in the list is the outermost.
    float right = b.size.width - kMargin;
    for (const auto& entry : right_) {
        View& view = *entry.view;
        const float width = view.frame().size.width;
        view.setFrame(Rect(right - width, 0, width, view.frame().size.height));
        centreY(view);
        right = view.frame().minX() - kGap;
    }
    // The title stays centred on the bar unless the buttons push it aside.
    View& title = titleView_ ? *titleView_ : static_cast<View&>(*titleLabel_);
    Size size = titleView_ ? titleView_->frame().size
                           : titleLabel_->sizeThatFits(Size(b.size.width, b.size.height));
    // When the buttons meet or overlap, the space left is negative, and the title's width becomes
    // 0 instead.
    size.width = std::min(size.width, std::max(0.0f, right - left));
    float x = std::round(b.midX() - size.width / 2);
    // In a bar 320 wide, a title 100 wide is centred at x = 110. If the left buttons reach to 150
    // with the gap and the right limit is 312, x is held between 150 and 212 and becomes 150. The
    // inner max keeps the upper limit from falling below the lower one, which std::clamp requires.
    x = std::clamp(x, left, std::max(left, right - size.width));
    title.setFrame(Rect(x, std::round(b.midY() - size.height / 2), size.width, size.height));
}

} // namespace platform
