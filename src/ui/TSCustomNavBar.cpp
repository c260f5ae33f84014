/*
 * Lays out a navigation bar by hand: a bottom line, buttons on the left and right, and a title
 * fitted between them. Setters store a value and call invalidate, which makes the next
 * layoutSubviews run in full; otherwise that method returns early while the content size is
 * unchanged. A full pass creates missing views, updates them and fades out those not wanted. The
 * navigation item supplies the left and right items and is observed so that changes lead back to
 * invalidate. Taps on the bar's own buttons travel through control actions to handlers set in the
 * constructor and on to the delegate.
 */
#include "ui/TSCustomNavBar.h"

#include "foundation/DeviceUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "ui/TSBarButtonItem.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHinting.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSPaperButton.h"

using platform::Color;
using platform::Rect;
using platform::Size;

namespace {

// These three keys join the buttons' targets in layoutSubviews to the handlers in the constructor,
// so both ends must use the same constant.
constexpr platform::ControlAction kBackButtonTapped { "backButtonTapped:" };
constexpr platform::ControlAction kMenuButtonTapped { "menuButtonTapped:" };
constexpr platform::ControlAction kSearchButtonTapped { "searchButtonTapped:" };
// Serves both as the distance from the bar's edge and as the gap after a button.
constexpr float kMargin = 10;

Color backgroundForStyle(std::int32_t style)
{
    switch (style) {
    case 2:
        return TSColorPalette::darkTableBackgroundColor();
    case 3:
        // Clear, so that the gradient used by style 3 stays visible.
        return Color::clear();
    default:
        return TSColorPalette::pageColor();
    }
}

std::optional<Color> lineColorForStyle(std::int32_t style)
{
    switch (style) {
    case 0:
        return TSColorPalette::customNavBarLightBorderColor();
    case 1:
        return TSPreferences::sharedInstance()->interfaceType() == 2
            ? TSColorPalette::customNavBarDarkerBorderColor()
            : TSColorPalette::drawerDetailSelectedRowBackgroundColor();
    case 2:
        return TSColorPalette::darkTableSecondaryBackgroundColor();
    case 3:
        return Color::white(1, 0.6f);
    default:
        // No colour of its own; layoutSubviews then falls back to a clear line unless an explicit
        // colour is set.
        return std::nullopt;
    }
}

} // namespace

TSCustomNavBar::TSCustomNavBar(const Rect& frame)
    : View(frame)
{
    const bool phone = TSIsPhoneIdiom();
    // Written directly because there are no views to discard yet; the style must be in place
    // before updateBackgroundColor reads it.
    style_ = phone ? 1 : 0;
    backButtonStyle_ = phone ? 1 : 0;
    bottomLineLeftInset_ = kMargin;
    bottomLineRightInset_ = kMargin;
    setTintColor(TSColorPalette::tessaryLinkColor());
    updateBackgroundColor();
    handle(kBackButtonTapped, [this](platform::Control*) { backButtonTapped(); });
    handle(kMenuButtonTapped, [this](platform::Control*) { menuButtonTapped(); });
    handle(kSearchButtonTapped, [this](platform::Control*) { searchButtonTapped(); });
}

TSCustomNavBar::~TSCustomNavBar() = default;

std::shared_ptr<const platform::Font> TSCustomNavBar::titleFontForStyle(std::int32_t)
{
    // The style argument is ignored: only the device idiom picks the size.
    return defaultFontOfSize(TSIsPhoneIdiom() ? 16 : 18, 2);
}

std::shared_ptr<TSPaperButton> TSCustomNavBar::barButtonForItem(
    const platform::BarButtonItem& item, std::int32_t style)
{
    auto button = TSButton::buttonWithTitle<TSPaperButton>(item.title());
    // Two questions pick the button style: for a Done item it is 3 on a bar of style 2 and 6
    // elsewhere, for other items 2 and 0. It is set only here, which is why a change to or from
    // Done needs a new right button.
    if (item.style() == platform::BarButtonItemStyle::Done)
        button->setStyle(style == 2 ? 3 : 6);
    else
        button->setStyle(style == 2 ? 2 : 0);
    button->setBordered(shouldUseBorderedButtons());
    // An item with a background image is shown as that image, so the border set just before is
    // taken off again. Lacking a highlighted image, the button is told to adjust the normal one.
    if (auto background = item.backgroundImage(platform::ControlStateNormal)) {
        button->setImage(background, platform::ControlStateNormal);
        button->setBordered(false);
        if (auto highlighted = item.backgroundImage(platform::ControlStateHighlighted))
            button->setImage(highlighted, platform::ControlStateHighlighted);
        else
            button->setAdjustsImageWhenHighlighted(true);
    }
    item.connect(*button);
    return button;
}

void TSCustomNavBar::applyItem(TSPaperButton& button, const platform::BarButtonItem& item)
{
    button.setTitle(item.title());
    button.setPossibleTitles(item.possibleTitles());
    // Sizing follows both the title and the possible titles, so that the fit can take them into
    // account.
    button.sizeToFit();
    button.setEnabled(item.isEnabled());
    if (auto tint = item.tintColor())
        button.setTintColor(tint);
    if (!item.accessibilityLabel().isEmpty())
        button.setAccessibilityLabel(item.accessibilityLabel());
    // Only TSBarButtonItem carries a context; for a plain item the button's context is left alone.
    if (auto* own = dynamic_cast<const TSBarButtonItem*>(&item))
        button.setContext(own->context());
    // The same button comes through here in every full layout. Without this removal each pass
    // could add another target, and one tap would then fire the action several times.
    button.removeTarget(nullptr, {}, platform::ControlEventTouchUpInside);
    item.connect(button);
}

void TSCustomNavBar::invalidate()
{
    // An empty size differs from that of a bar with any extent, so the early return in
    // layoutSubviews is not taken.
    lastLayoutSize_ = Size();
    setNeedsLayout();
}

// Callers move their member in, which leaves it null; layoutSubviews takes that null as the sign
// to build a new view. The parameter keeps the old view alive while it is being removed.
void TSCustomNavBar::discard(std::shared_ptr<platform::View> view)
{
    if (view)
        view->removeFromSuperview();
}

void TSCustomNavBar::setStyle(std::int32_t style)
{
    TS_ASSERT_MAIN_THREAD();
    style_ = style;
    // The back button, title label and right button take style-dependent looks when they are
    // created, so they are dropped and rebuilt instead of restyled.
    discard(std::move(backButton_));
    discard(std::move(titleLabel_));
    discard(std::move(rightButton_));
    discard(std::move(backgroundGradient_));
    // Style 2 runs the line from edge to edge. Changing the style overwrites insets set earlier,
    // so custom ones have to be set afterwards.
    const float inset = style == 2 ? 0 : kMargin;
    bottomLineLeftInset_ = inset;
    bottomLineRightInset_ = inset;
    invalidate();
}

void TSCustomNavBar::setBackButtonStyle(std::int32_t style)
{
    backButtonStyle_ = style;
    // The style decides between a masked icon and a text button, which are different classes, so
    // the existing button cannot be converted.
    discard(std::move(backButton_));
    invalidate();
}

void TSCustomNavBar::setShowBottomLine(bool show)
{
    if (show == showBottomLine_)
        return;
    showBottomLine_ = show;
    invalidate();
}

void TSCustomNavBar::setShowBackButton(bool show)
{
    if (show == showBackButton_)
        return;
    showBackButton_ = show;
    invalidate();
}

void TSCustomNavBar::setShowMenuButton(bool show)
{
    if (show == showMenuButton_)
        return;
    showMenuButton_ = show;
    invalidate();
}

void TSCustomNavBar::setShowSearchButton(bool show)
{
    if (show == showSearchButton_)
        return;
    showSearchButton_ = show;
    invalidate();
}

void TSCustomNavBar::setBackButtonText(const QString& text)
{
    // In Qt a null string equals an empty one. The null check lets a first empty text be stored
    // and laid out instead of being taken for no change.
    if (!backButtonText_.isNull() && text == backButtonText_)
        return;
    backButtonText_ = text;
    invalidate();
}

void TSCustomNavBar::setTitleText(const QString& text)
{
    if (!titleText_.isNull() && text == titleText_)
        return;
    titleText_ = text;
    invalidate();
}

void TSCustomNavBar::setNavigationItem(std::shared_ptr<platform::NavigationItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == navigationItem_)
        return;
    // Both observers belong to the old item and are cancelled before it is let go, so its later
    // changes no longer reach this bar.
    rightItemToken_.cancel();
    enabledToken_.cancel();
    navigationItem_ = std::move(item);
    if (navigationItem_) {
        // Observation has two levels: this one notices when the right item is replaced, and
        // observeRightItem then moves the enabled observer to the new item.
        rightItemToken_ = navigationItem_->addObserver(
            QStringLiteral("rightBarButtonItem"),
            [this](const platform::KeyValueChange&) {
                observeRightItem();
                invalidate();
            },
            platform::Observable::Old | platform::Observable::New);
        // The observer is registered for changes, so the right item already present has to be
        // picked up by hand.
        observeRightItem();
    }
    invalidate();
}

void TSCustomNavBar::observeRightItem()
{
    // Cancelled before any return, so a navigation item without a right item leaves no observer on
    // the previous one.
    enabledToken_.cancel();
    if (!navigationItem_)
        return;
    if (auto right = navigationItem_->rightBarButtonItem()) {
        enabledToken_ = right->addObserver(
            QStringLiteral("enabled"),
            [this](const platform::KeyValueChange& change) {
                // Writing the same value again is ignored. Comparing is possible because both the
                // old and the new value are requested.
                if (!(change.oldValue == change.newValue))
                    invalidate();
            },
            platform::Observable::Old | platform::Observable::New);
    }
}

void TSCustomNavBar::setTopContentInset(float inset)
{
    if (inset == topContentInset_)
        return;
    topContentInset_ = inset;
    setNeedsLayout();
}

Size TSCustomNavBar::sizeThatFits(Size size) const
{
    float height = 0;
    if (!TSIsPhoneIdiom() && style_ != 1)
        height = 64;
    else
        height = ts_systemVersionIs7_0OrGreater() ? 44 : 48;
    // On a phone with system 7.0 or later, an inset of 20 gives 44 + 20 = 64; the width is
    // returned as given.
    return Size(size.width, height + topContentInset_);
}

void TSCustomNavBar::tryShowHintFromBarButtonItem(const platform::BarButtonItem* item, const QString& tag)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item || !navigationItem_)
        return;
    platform::View* button = nullptr;
    // Items are matched by identity. The button may still be null if no layout has created it, and
    // null is also passed on when nothing matches.
    if (item == navigationItem_->leftBarButtonItem().get())
        button = leftButton_.get();
    else if (item == navigationItem_->rightBarButtonItem().get())
        button = rightButton_.get();
    else if (item == navigationItem_->backBarButtonItem().get())
        button = backButton_.get();
    TSHinting::tryShowHintWithTag(button, tag);
}

void TSCustomNavBar::updateBackgroundColor()
{
    setBackgroundColor(backgroundForStyle(style_));
}

void TSCustomNavBar::forceLayoutImmediately()
{
    // Does the work of invalidate and then completes the layout before returning, for callers that
    // need the final frames at once.
    lastLayoutSize_ = Size();
    setNeedsLayout();
    layoutIfNeeded();
}

bool TSCustomNavBar::rightBarButtonItemDidToggleEditDone() const
{
    if (!navigationItem_)
        return false;
    const auto item = navigationItem_->rightBarButtonItem();
    if (!item || !rightButton_)
        return false;
    const bool done = item->style() == platform::BarButtonItemStyle::Done;
    // Compares the item's present style with the one the existing button shows. With no item or no
    // button there is nothing to replace, hence the false answers above.
    return done != rightButton_->isDoneStyle();
}

float TSCustomNavBar::centredY(const Rect& content, float height) const
{
    // Only the offset is rounded, to keep edges sharp: height 30 in content 44 high at y 20 gives
    // 20 + 7 = 27.
    return content.origin.y + TSRoundToPixelGrid((content.size.height - height) / 2);
}

void TSCustomNavBar::layoutSubviews()
{
    View::layoutSubviews();
    const Rect b = bounds();
    // The strip under the top inset is left out: bounds of 320 by 64 with an inset of 20 leave 320
    // by 44 at y 20.
    const Rect content(
        b.origin.x, b.origin.y + topContentInset_, b.size.width, b.size.height - topContentInset_);
    // Only the size is compared, so a setter that changes the look but not the size must clear
    // lastLayoutSize_, as invalidate does.
    if (content.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = content.size;
    ++fullLayouts_;
    platform::View::performWithoutAnimation([this, content, b] {
        updateBackgroundColor();
        // Read after the update, since the icon masks and the title label created below are given
        // this colour.
        const Color background = backgroundColor();
        if (style_ == 3) {
            if (!backgroundGradient_) {
                backgroundGradient_ = std::make_shared<TSMediaGradientView>();
                backgroundGradient_->setFromEdge(1);
                addSubview(backgroundGradient_);
            }
            // Uses the full bounds, so the gradient also fills the strip above the content.
            backgroundGradient_->setFrame(b);
        }
        if (backgroundGradient_)
            backgroundGradient_->setHidden(style_ != 3);

        if (showBottomLine_) {
            if (!bottomLine_) {
                bottomLine_ = std::make_shared<platform::View>();
                bottomLine_->setAutoresizingMask(
                    platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
                addSubview(bottomLine_);
            }
            bottomLine_->setBackgroundColor(
                bottomLineColor_ ? *bottomLineColor_ : lineColorForStyle(style_).value_or(Color::clear()));
            // With content 320 wide and insets of 10, the line starts at 10 and is 320 - 10 - 10 =
            // 300 wide.
            const float x = content.origin.x + bottomLineLeftInset_;
            const float height = TSHairlineThickness();
            bottomLine_->setFrame(
                Rect(x, content.maxY() - height, content.maxX() - bottomLineRightInset_ - x, height));
        }
        if (bottomLine_)
            bottomLine_->setHidden(!showBottomLine_);

        // Tracks how much of the left side is taken, gap included, measured from the content's
        // left edge. The buttons below raise it in turn, and the title has to start at or after
        // it.
        float left = kMargin;
        auto enlargeLeftButton = [&](TSButton& button) {
            const Rect f = button.frame();
            // Stretches the touch area to the bar's edges and 30 to the right. With no top inset,
            // a 30 by 30 button at (10, 7) in a bar 44 high reaches from (0, 0) to (70, 44).
            button.setHitInsets(
                platform::EdgeInsets(-f.origin.y, -f.origin.x, -(content.size.height - f.maxY()), -30));
        };
        if (showBackButton_) {
            // Null and empty text both fall back to the localised word.
            const QString text = backButtonText_.isEmpty()
                ? TSStringManager::defaultManager()->locStringForKey(QStringLiteral("BACK_BUTTON"))
                : backButtonText_;
            if (!backButton_) {
                if (backButtonStyle_ == 1) {
                    backButton_ = TSButton::buttonWithImageMaskName(
                        QStringLiteral("icon-back-mask.png"), style_ == 2 ? 1 : 0, false, background);
                } else {
                    auto paper = TSButton::buttonWithTitle<TSPaperButton>(text);
                    paper->setBordered(shouldUseBorderedButtons());
                    paper->setStyle(style_ == 2 ? 5 : 4);
                    backButton_ = paper;
                }
                backButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kBackButtonTapped,
                    platform::ControlEventTouchUpInside);
                backButton_->setAutoresizingMask(platform::AutoresizingFlexibleRightMargin);
                // The icon form has no visible text, so the spoken label is set separately.
                backButton_->setAccessibilityLabel(
                    TSStringManager::defaultManager()->locStringForKey(QStringLiteral("BACK_BUTTON")));
                addSubview(backButton_);
            }
            // The qualified call goes straight to the platform's setter for one state; sizing is
            // left to sizeToFit below. The icon form gets an empty title.
            backButton_->platform::Button::setTitle(
                backButtonStyle_ == 1 ? QString() : text, platform::ControlStateNormal);
            backButton_->sizeToFit();
            const Size s = backButton_->frame().size;
            backButton_->setFrame(
                Rect(content.origin.x + kMargin, centredY(content, s.height), s.width, s.height));
            enlargeLeftButton(*backButton_);
            // A back button 30 wide ends at 40, so left becomes 50.
            left = backButton_->frame().maxX() - content.origin.x + kMargin;
        }
        // Faded out instead of removed, so that showing it again needs no rebuilding.
        if (backButton_)
            backButton_->setAlpha(showBackButton_ ? 1 : 0);

        // The back button takes precedence: while it shows, neither the menu button nor the left
        // item does.
        const bool menu = !showBackButton_ && showMenuButton_;
        if (menu) {
            if (!menuButton_) {
                menuButton_ = TSButton::buttonWithImageMaskName(
                    QStringLiteral("icon-menu-mask.png"), 0, false, background);
                menuButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kMenuButtonTapped,
                    platform::ControlEventTouchUpInside);
                addSubview(menuButton_);
            }
            const Size s = menuButton_->frame().size;
            menuButton_->setFrame(
                Rect(content.origin.x + kMargin, centredY(content, s.height), s.width, s.height));
            enlargeLeftButton(*menuButton_);
            left = menuButton_->frame().maxX() - content.origin.x + kMargin;
        }
        if (menuButton_)
            menuButton_->setAlpha(menu ? 1 : 0);

        const auto leftItem = navigationItem_ ? navigationItem_->leftBarButtonItem() : nullptr;
        const bool showLeft = leftItem && !showBackButton_;
        if (showLeft) {
            if (!leftButton_) {
                leftButton_ = barButtonForItem(*leftItem, style_);
                leftButton_->setAutoresizingMask(platform::AutoresizingFlexibleRightMargin);
                addSubview(leftButton_);
            }
            // Applied in each full pass, because the item's title, tint or enabled state may have
            // changed since the button was made.
            applyItem(*leftButton_, *leftItem);
            const Size s = leftButton_->frame().size;
            // Starts at the running offset, so it follows the menu button when both show: with
            // left at 50, an item 40 wide covers 50 to 90 and raises left to 100.
            leftButton_->setFrame(
                Rect(content.origin.x + left, centredY(content, s.height), s.width, s.height));
            left = leftButton_->frame().maxX() - content.origin.x + kMargin;
        }
        if (leftButton_)
            leftButton_->setAlpha(showLeft ? 1 : 0);

        float right = kMargin;
        const auto rightItem = navigationItem_ ? navigationItem_->rightBarButtonItem() : nullptr;
        if (rightItem) {
            // Must come before the null check below, which then builds the replacement with the
            // style for Done or not Done.
            if (rightBarButtonItemDidToggleEditDone())
                discard(std::move(rightButton_));
            if (!rightButton_) {
                rightButton_ = barButtonForItem(*rightItem, style_);
                rightButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
                addSubview(rightButton_);
            }
            applyItem(*rightButton_, *rightItem);
            const Size s = rightButton_->frame().size;
            rightButton_->setFrame(
                Rect(content.maxX() - kMargin - s.width, centredY(content, s.height), s.width, s.height));
            // The counterpart of left, measured from the right edge: a button 50 wide in content
            // of 320 sits at 260, so right becomes 320 - 260 + 10 = 70.
            right = content.maxX() - rightButton_->frame().origin.x + kMargin;
        }
        if (rightButton_)
            rightButton_->setAlpha(rightItem ? 1 : 0);

        // The right item and the search button share one place, and the item wins.
        const bool search = !rightItem && showSearchButton_;
        if (search) {
            if (!searchButton_) {
                searchButton_ = TSButton::buttonWithImageMaskName(
                    QStringLiteral("icon-search-mask.png"), 0, false, background);
                searchButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                    kSearchButtonTapped, platform::ControlEventTouchUpInside);
                addSubview(searchButton_);
            }
            const Size s = searchButton_->frame().size;
            searchButton_->setFrame(
                Rect(content.maxX() - kMargin - s.width, centredY(content, s.height), s.width, s.height));
            const Rect f = searchButton_->frame();
            // Mirrors the left buttons: 30 of reach towards the middle and the margin out to the
            // right edge.
            searchButton_->setHitInsets(
                platform::EdgeInsets(-f.origin.y, -30, -(content.size.height - f.maxY()), -kMargin));
            right = content.maxX() - f.origin.x + kMargin;
        }
        if (searchButton_)
            searchButton_->setAlpha(search ? 1 : 0);

        if (!titleText_.isEmpty()) {
            // Colours, shadow and font are set once here, so a new style takes effect through
            // setStyle discarding the label.
            if (!titleLabel_) {
                titleLabel_ = std::make_shared<platform::Label>();
                if (style_ == 2 || style_ == 3) {
                    titleLabel_->setTextColor(TSColorPalette::whiteTextColor());
                    if (style_ == 2) {
                        titleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
                        titleLabel_->setShadowOffset(Size(0, 1));
                    }
                } else {
                    titleLabel_->setTextColor(TSColorPalette::textColor());
                }
                titleLabel_->setFont(titleFontForStyle(style_));
                titleLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
                titleLabel_->setAdjustsFontSizeToFitWidth(true);
                titleLabel_->setMinimumFontSize(14);
                titleLabel_->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);
                titleLabel_->setBackgroundColor(background);
                addSubview(titleLabel_);
            }
            titleLabel_->setText(titleText_);
            titleLabel_->sizeToFit();
            Size s = titleLabel_->frame().size;
            // With left 50 and right 70 in content 320 wide, the title gets at most 200; a longer
            // one shrinks to the minimum font size and is then cut at its end.
            s.width = std::min(s.width, content.size.width - left - right);
            // Centred in the whole content, not in the gap, and moved only if it would touch a
            // button. With left 50 and right 70, a title 200 wide is centred at 60, would end at
            // 260, beyond 250, and so moves to 50.
            Rect frame = TSRectCenteredInRect(Rect(0, 0, s.width, s.height), content);
            if (frame.origin.x < left)
                frame.origin.x = left;
            if (frame.maxX() > content.size.width - right)
                frame.origin.x = content.size.width - right - frame.size.width;
            titleLabel_->setFrame(frame);
            // Keeps the label's box from covering the buttons.
            sendSubviewToBack(titleLabel_.get());
        }
        if (titleLabel_)
            titleLabel_->setAlpha(titleText_.isEmpty() ? 0 : 1);
        // Done after the title was sent back, so the gradient ends up behind it; the reverse order
        // would put the gradient over the title.
        if (backgroundGradient_)
            sendSubviewToBack(backgroundGradient_.get());
    });
}

void TSCustomNavBar::backButtonTapped()
{
    // Holds the bar for the length of the call, as the delegate may drop its last owner while
    // handling the tap. The delegate itself is held weakly, and a tap after it has gone does
    // nothing.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->backButtonTappedInCustomNavBar(*this);
}

void TSCustomNavBar::menuButtonTapped()
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->menuButtonTappedInCustomNavBar(*this);
}

void TSCustomNavBar::searchButtonTapped()
{
    // The same hold applies here, since opening a search may replace the bar.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->searchButtonTappedInCustomNavBar(*this);
}
