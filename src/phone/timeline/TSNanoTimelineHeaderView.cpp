/*
 * Lays out a timeline page's header: a back or menu button on the left, a centred title with an
 * optional subtitle, further buttons at either side and the hairlines. Controls are made by
 * layoutSubviews the first time they are wanted, and the buttons are afterwards shown or hidden by
 * alpha rather than removed. A pass at an unchanged size does nothing, so a setter whose change
 * affects placement or colour goes through forceSetNeedsLayout. The hiding style acts at once on
 * controls that exist and is read again by the layout. Player and section notices reach the header
 * through observers registered in the constructor.
 */
#include "TSNanoTimelineHeaderView.h"

#include "TSNanoMediaParts.h"
#include "TSNanoTimelineActions.h"
#include "items/TSGridTitleButton.h"
#include "items/TSNanoAttributionParts.h"

#include "items/TSNanoTimelineStyle.h"

#include "foundation/ColorUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

// These actions are handled by the header itself, and the constructor binds each one to a method.
// The add, cart, compose, audio and title buttons have a null target instead, so their actions go
// up the responder chain without passing through these handlers.
constexpr platform::ControlAction kNanoHeaderLeftButton { "leftButtonTapped:" };
constexpr platform::ControlAction kNanoHeaderRightButton { "rightButtonTapped:" };
constexpr platform::GestureAction kNanoHeaderBackgroundTap { "handleBackgroundTap:" };
constexpr platform::GestureAction kNanoHeaderCloseLongPress { "handleCloseButtonLongPress:" };
// Carries the hint's tag as its argument, so that didChangeAudioPlayerState can send it a turn
// later.
constexpr platform::Action<void(QString)> kNanoHeaderTryShowHintWithTag { "tryShowHintWithTag:" };

// Shown and touchable only in the style that shows every control.
void nanoHeaderShowControl(platform::View* view, bool shown)
{
    // Null is an ordinary argument: a control that no layout has wanted yet does not exist.
    if (!view)
        return;
    // Alpha and touch change together. Alpha doubles as the record of whether a control is
    // showing, which the hints and the audio methods read back.
    view->setAlpha(shown ? 1 : 0);
    view->setUserInteractionEnabled(shown);
}

// A hint points only at a control the person can see: one never made, or faded out because its
// style or state hides it, is skipped.
void nanoHeaderTryShowHintOn(platform::View* control, const QString& tag)
{
    if (control && !control->isHidden() && control->alpha() > 0)
        TSHinting::tryShowHintWithTag(control, tag);
}

// Whether no view above `view` is marked for layout, so that laying `view` out now starts no pass
// above it.
bool nothingAboveNeedsLayout(const platform::View& view)
{
    // The walk starts at the parent, so the view's own mark does not count and the caller tests it
    // separately. One marked ancestor settles the answer, and a view with no parent gives true.
    for (const platform::View* v = view.superview(); v; v = v->superview())
        if (v->needsLayout())
            return false;
    return true;
}

} // namespace

// No control is made here; that waits for the first layout. The callbacks capture the header
// without owning it, so none may run once it is gone.
TSNanoTimelineHeaderView::TSNanoTimelineHeaderView()
{
    // Several buttons take negative hit insets of 22 points or more, which can carry their touch
    // areas past the header's edges.
    setAllowSubviewHitOutsetsOutsideBounds(true);
    handle(kNanoHeaderLeftButton, [this](platform::Control* sender) { leftButtonTapped(sender); });
    handle(kNanoHeaderRightButton, [this](platform::Control* sender) { rightButtonTapped(sender); });
    handle(kNanoHeaderBackgroundTap, [this](platform::GestureRecognizer& r) { handleBackgroundTap(r); });
    handle(
        kNanoHeaderCloseLongPress, [this](platform::GestureRecognizer& r) { handleCloseButtonLongPress(r); });
    handle(kNanoHeaderTryShowHintWithTag, [this](QString tag) { tryShowHintWithTag(tag); });
    auto& center = platform::NotificationCenter::defaultCenter();
    // Either notice will do, and both run the same check: didAddSections sees for itself whether
    // the header's own section is among those named.
    for (const QString& name :
        { kTSUserDidAddTOCSectionsNotification, kTSUserDidFollowSectionsOnServerNotification })
        observations_.push_back(
            center.addObserver(name, {}, [this](const platform::Notification& n) { didAddSections(n); }));
    // Coming back after the lingering time, the audio button goes.
    observations_.push_back(center.addObserver(
        platform::kApplicationDidBecomeActiveNotification, {}, [this](const platform::Notification&) {
            // This path only hides. A button already at alpha 0 is left alone, so no fade or
            // snapshot is asked for without a visible change.
            if (audioControlsButton_ && audioControlsButton_->alpha() != 0
                && !shouldShowAudioControlsButton())
                hideAudioControlsButton();
        }));
    // The hook is optional, and without it the header gets no player notices. Where it is set it
    // returns several tokens, which are kept beside the other observers.
    if (const auto& observe = TSNanoMediaParts::makers().observeAudioPlayer) {
        auto tokens = observe([this] { didChangeAudioPlayerState(); });
        for (auto& token : tokens)
            observations_.push_back(std::move(token));
    }
}

TSNanoTimelineHeaderView::~TSNanoTimelineHeaderView() = default;

// layoutSubviews returns early while the bounds have the remembered size, so setNeedsLayout alone
// would change nothing. Clearing that size makes the next pass run in full although the bounds are
// the same.
void TSNanoTimelineHeaderView::forceSetNeedsLayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

void TSNanoTimelineHeaderView::setShowDividerLine(bool show)
{
    // An equal value returns before the remembered size is cleared, so setting the same thing
    // again costs no layout. The setters below keep to the same rule.
    if (show == showDividerLine_)
        return;
    showDividerLine_ = show;
    forceSetNeedsLayout();
}

void TSNanoTimelineHeaderView::setFeed(std::shared_ptr<TSFeed> feed)
{
    // Feeds are compared by identity, so handing over the same object after its contents changed
    // does nothing here.
    if (feed == feed_)
        return;
    feed_ = std::move(feed);
    // With no title button yet there is nobody to pass the feed to; the layout hands over feed_
    // when it makes the button.
    if (sectionTitleButton_) {
        sectionTitleButton_->setFeed(feed_);
        forceSetNeedsLayout();
    }
}

void TSNanoTimelineHeaderView::setTitleButtonEnabled(bool enabled)
{
    if (enabled == titleButtonEnabled_)
        return;
    titleButtonEnabled_ = enabled;
    forceSetNeedsLayout();
}

// The flag feeds the icon style, the hairline and subtitle colours and the title's translucency.
// All of these are applied during layout, so a full pass is needed for the change to show.
void TSNanoTimelineHeaderView::setFullBleedBackgroundImageStyle(bool on)
{
    if (on == fullBleedBackgroundImageStyle_)
        return;
    fullBleedBackgroundImageStyle_ = on;
    forceSetNeedsLayout();
}

// Searching is expressed only through the hiding style. Leaving it sets None, whatever style was
// in force before the search, so a caller that wants another style has to set it again.
void TSNanoTimelineHeaderView::setSearching(bool searching)
{
    if (searching == searching_)
        return;
    searching_ = searching;
    setButtonHidingStyle(
        searching ? TSNanoTimelineHeaderButtonHidingStyle::All : TSNanoTimelineHeaderButtonHidingStyle::None);
}

// Touches only controls that exist and asks for no layout, so frames stay where they are while
// things fade in or out.
void TSNanoTimelineHeaderView::setButtonHidingStyle(TSNanoTimelineHeaderButtonHidingStyle style)
{
    TS_ASSERT_MAIN_THREAD();
    if (style == buttonHidingStyle_)
        return;
    buttonHidingStyle_ = style;
    // A style names what is hidden, so None is the one under which every control may show.
    const bool all = style == TSNanoTimelineHeaderButtonHidingStyle::None;
    for (platform::View* view : std::initializer_list<platform::View*> { closeButton_.get(),
             sidebarButton_.get(), sectionTitleButton_.get(), subtitleLabel_.get(), shoppingCartButton_.get(),
             composeButton_.get() })
        nanoHeaderShowControl(view, all);
    // shouldShowAudioControlsButton reads buttonHidingStyle_, so the new style must be stored
    // before this call or the answer would belong to the old one.
    nanoHeaderShowControl(audioControlsButton_.get(),
        (all || style == TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls)
            && shouldShowAudioControlsButton());
    nanoHeaderShowControl(followButton_.get(), all && showAddButton_ && shouldShowFollowButton());
    if (dividerLineView_)
        dividerLineView_->setAlpha(all ? 1 : 0);
    // showAddButton_ goes false once the section has been added, so a return to None does not
    // bring the add button back.
    nanoHeaderShowControl(subscribeButton_.get(), all && showAddButton_);
    // The loop above has just faded the title and subtitle with the rest; this style brings those
    // two back.
    if (style == TSNanoTimelineHeaderButtonHidingStyle::AllButTitle) {
        nanoHeaderShowControl(sectionTitleButton_.get(), true);
        nanoHeaderShowControl(subtitleLabel_.get(), true);
    }
    // With its buttons hidden the header is one element to a screen reader: the way back.
    setIsAccessibilityElement(!all);
    setAccessibilityLabel(all ? QString() : TSNanoLocString("CLOSE_BUTTON"));
}

// Type 2 is the tab interface. It has no right button, so the layout moves the follow button to
// that side.
bool TSNanoTimelineHeaderView::shouldShowSidebarButton() const
{
    return TSPreferences::sharedInstance()->interfaceType() != 2;
}

bool TSNanoTimelineHeaderView::shouldUseFollowButtonInsteadOfSubscribeButton()
{
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableExplicitFollow"));
}

bool TSNanoTimelineHeaderView::shouldShowFollowButton() const
{
    return showAddButton_ && feed_ && shouldUseFollowButtonInsteadOfSubscribeButton()
        && TSNanoAttributionParts::canShowFollowButtonForSection(feed_->section());
}

// The add button yields to the follow button, so at most one of them is wanted. With the follow
// setting on, a section that may be followed but cannot show a follow button still gets the add
// button.
bool TSNanoTimelineHeaderView::shouldShowSubscribeButton() const
{
    return showAddButton_ && feed_ && TSNanoAttributionParts::canFollowSection(feed_->section())
        && !shouldShowFollowButton();
}

// Wanted only on a service's main feed, for a service that can compose, under interface type 1. A
// missing feed, section, catalogue or service, or a service that is not a TSService, ends in
// false.
bool TSNanoTimelineHeaderView::shouldShowComposeButton() const
{
    auto section = feed_ ? feed_->section() : nullptr;
    if (!section || !section->sectionInfo().value(QStringLiteral("isMainServiceFeed")).toBool())
        return false;
    auto catalogue = TSServiceCatalogue::shared();
    auto service = catalogue
        ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(section->serviceName()))
        : nullptr;
    return service && service->canCompose() && TSPreferences::sharedInstance()->interfaceType() == 1;
}

// The layout measures the follow button and takes its width out of the title's room. A change of
// that width leaves the header's own size alone, so the pass has to be forced.
void TSNanoTimelineHeaderView::followButtonNeedsRelayout(TSNanoFollowButton&)
{
    forceSetNeedsLayout();
    setNeedsSnapshot(this);
}

bool TSNanoTimelineHeaderView::shouldShowShoppingCartButton() const
{
    auto prefs = TSPreferences::sharedInstance();
    // The hiding style is part of the answer, so a layout run while the buttons are hidden
    // reserves no room for the cart.
    if (prefs->isInStoreDemoMode() || buttonHidingStyle_ != TSNanoTimelineHeaderButtonHidingStyle::None)
        return false;
    auto section = feed_ ? feed_->section() : nullptr;
    if (section && !section->cartURLString().isEmpty())
        return true;
    // The debug cart exists for the people who test the build, never for readers.
    return prefs->isInternalTesting()
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShoppingCartURL"));
}

QString TSNanoTimelineHeaderView::sectionTitle() const
{
    return feed_ && feed_->section() ? feed_->section()->displayName() : QString();
}

// Both texts are needed. This style asks for a taller header and replaces the line at the bottom
// with one on each side of the subtitle.
bool TSNanoTimelineHeaderView::shouldShowFranchiseStyleTitle() const
{
    return !sectionTitle().isEmpty() && !subtitle_.isEmpty();
}

bool TSNanoTimelineHeaderView::shouldShowDividerLineView() const
{
    return showDividerLine_ && !shouldShowFranchiseStyleTitle();
}

platform::Color TSNanoTimelineHeaderView::dividerLineColor() const
{
    if (fullBleedBackgroundImageStyle_)
        return platform::Color::white(1, 0.4f);
    // The helper may give no colour, and then the translucent black is used as it is.
    return colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
        .value_or(platform::Color::white(0, 0.2f));
}

float TSNanoTimelineHeaderView::dividerLineHeight()
{
    return TSNanoHairlineHeight();
}

bool TSNanoTimelineHeaderView::isHidingStatusBarInTabUI()
{
    return TSPreferences::sharedInstance()->interfaceType() == 2
        && platform::Application::shared().isStatusBarHidden();
}

platform::Rect TSNanoTimelineHeaderView::contentFrame() const
{
    const platform::Rect b = bounds();
    // Where the tab interface hides the status bar the header reaches up into its place, and its
    // controls keep clear of the screen's top edge.
    const float top = isHidingStatusBarInTabUI() ? 5 : 0;
    // The controls keep 12 points from each side: a header 320 wide gives content from 12 to 308.
    // The height shrinks by what the top moved, so the content still ends at the header's bottom
    // edge.
    return platform::Rect(b.origin.x + 12, b.origin.y + top, b.size.width - 24, b.size.height - top);
}

// The width is passed through and only the height is chosen. The 10 extra points pair with the 5
// by which contentFrame moves the controls down, which leaves 5 below the band: with a subtitle,
// 58 becomes 68.
platform::Size TSNanoTimelineHeaderView::sizeThatFits(platform::Size size) const
{
    const float height = shouldShowFranchiseStyleTitle() ? 58 : TSNanoTimelineHeaderHeight;
    return platform::Size(size.width, height + (isHidingStatusBarInTabUI() ? 10 : 0));
}

// Centres a control in the standard header height, not in the actual bounds, so the buttons stay
// put when a subtitle makes the header taller. Above scale 1.5 the offset is rounded to half
// points, otherwise to whole ones: a control 9 points shorter than the band sits 4.5 down on a
// double-scale screen and 5 down on a single-scale one.
float TSNanoTimelineHeaderView::bandY(float height) const
{
    const float r = (TSNanoTimelineHeaderHeight - height) * 0.5f;
    const float rounded
        = platform::Screen::mainScreen().scale() > 1.5f ? std::round(r * 2) * 0.5f : std::round(r);
    return contentFrame().origin.y + rounded;
}

// Chooses the style given to every icon: 0 without a full-bleed image, and over one 2 when drop
// shadows are to be prevented, otherwise 1.
std::uint32_t TSNanoTimelineHeaderView::iconStyle() const
{
    if (!fullBleedBackgroundImageStyle_)
        return 0;
    return shouldPreventDropshadows_ ? 2 : 1;
}

// Works inward from both edges. l is the first free x on the left and r the width used up on the
// right; each button that is placed moves one of them, and the title gets what remains. The order
// is therefore a ranking: the right button comes first, then cart, compose and audio, and the
// tests of cart, compose and followOnRight make later ones give way.
void TSNanoTimelineHeaderView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect b = bounds();
    if (b.size == lastLayoutSize_)
        return;
    // Stored before the work starts, so a forceSetNeedsLayout made during the pass, for example by
    // the follow button, is not overwritten at the end and still gets its full pass.
    lastLayoutSize_ = b.size;

    // Made once, at the first full layout. Target and delegate are shared pointers to the header
    // itself, so a shared pointer must already own it by then.
    if (!backgroundTapRecognizer_) {
        auto self = sharedFrom(static_cast<platform::Responder*>(this));
        backgroundTapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
        backgroundTapRecognizer_->addTarget(self, kNanoHeaderBackgroundTap);
        backgroundTapRecognizer_->setDelegate(
            std::shared_ptr<platform::GestureRecognizerDelegate>(sharedFrom(this)));
        addGestureRecognizer(backgroundTapRecognizer_);
    }

    const platform::Rect c = contentFrame();
    const std::uint32_t style = iconStyle();
    const platform::Color background = backgroundColor();
    const bool all = buttonHidingStyle_ == TSNanoTimelineHeaderButtonHidingStyle::None;
    auto self = sharedFrom(static_cast<platform::Responder*>(this));

    // Left button.
    if (!closeButton_) {
        closeButton_ = std::make_shared<TSButton>();
        closeButton_->addTarget(self, kNanoHeaderLeftButton, platform::ControlEventTouchUpInside);
        closeButton_->setAccessibilityLabel(TSNanoLocString("BACK_BUTTON"));
        addSubview(closeButton_);
        closeButtonLongPressRecognizer_ = std::make_shared<platform::LongPressGestureRecognizer>();
        closeButtonLongPressRecognizer_->addTarget(self, kNanoHeaderCloseLongPress);
        closeButton_->addGestureRecognizer(closeButtonLongPressRecognizer_);
    }
    // The image is set again at each full pass because the back or menu choice, the icon style and
    // the background may have changed. Sizing follows the image and comes before placing, since
    // bandY centres by the button's height.
    closeButton_->setImageMaskName(
        showCloseButton_ ? QStringLiteral("icon-back-mask.png") : QStringLiteral("icon-menu-mask.png"), style,
        false, background);
    closeButton_->sizeToFit();
    nanoHeaderShowControl(closeButton_.get(), all);
    setFrameOrigin(closeButton_.get(), platform::Point(c.origin.x, bandY(closeButton_->frame().size.height)));
    // Negative insets widen the touch area. Top and left reach exactly to the header's corner: a
    // button at (12, 10) gets -10 and -12, so a touch at (0, 0) still counts.
    const platform::Rect left = closeButton_->frame();
    // The left button's touch area stops at its edge while the audio button stands beside the title.
    closeButton_->setHitInsets(platform::EdgeInsets(
        -left.origin.y, -left.origin.x, -24, shouldShowAudioControlsButton() ? 0.f : -22.f));
    // The left button is followed by 26 points of space and later ones on this side by 10. A
    // button 20 wide at x 12 gives l = 12 + 20 + 26 = 58.
    float l = left.maxX() - b.minX() + 26;
    float r = 0;

    // Right button.
    if (!shouldShowSidebarButton()) {
        if (sidebarButton_)
            sidebarButton_->setAlpha(0);
    } else {
        if (!sidebarButton_) {
            sidebarButton_ = std::make_shared<TSButton>();
            sidebarButton_->addTarget(self, kNanoHeaderRightButton, platform::ControlEventTouchUpInside);
            sidebarButton_->setHitInsets(platform::EdgeInsets(-22, -22, -22, -14));
            sidebarButton_->setAlpha(0);
            sidebarButton_->setAccessibilityLabel(TSNanoLocString("CONTENT_GUIDE_AX_TITLE"));
            addSubview(sidebarButton_);
        }
        // The icon has to agree with rightButtonTapped, which searches under type 1 and sends the
        // sidebar action under type 0.
        sidebarButton_->setImageMaskName(TSPreferences::sharedInstance()->interfaceType() == 1
                ? QStringLiteral("icon-search-mask.png")
                : QStringLiteral("icon-menu-mask.png"),
            style, false, background);
        sidebarButton_->sizeToFit();
        setRightEdge(sidebarButton_.get(), c.maxX());
        setFrameOriginY(sidebarButton_.get(), bandY(sidebarButton_->frame().size.height));
        // r counts from the header's edge while the next button is placed from the content's edge,
        // so the 12 point margin adds to the gap. In a header 320 wide a 20 point button starts at
        // 288 and r is 42; the next button then ends at 308 - 42 = 266, 22 points away.
        r = b.maxX() - sidebarButton_->frame().origin.x + 10;
        nanoHeaderShowControl(sidebarButton_.get(), all);
    }

    // Add button.
    if (!shouldShowSubscribeButton()) {
        if (subscribeButton_)
            subscribeButton_->setAlpha(0);
    } else {
        if (!subscribeButton_) {
            subscribeButton_ = std::make_shared<TSButton>();
            subscribeButton_->addTarget(
                nullptr, kTSNanoAddSectionButtonTapped, platform::ControlEventTouchUpInside);
            subscribeButton_->setHitInsets(platform::EdgeInsets(-22, -8, -22, -14));
            subscribeButton_->setAlpha(0);
            subscribeButton_->setAccessibilityLabel(TSNanoLocString("ADD_BUTTON"));
            addSubview(subscribeButton_);
        }
        subscribeButton_->setImageMaskName(
            QStringLiteral("icon-subscribe-mask.png"), style, false, background);
        subscribeButton_->sizeToFit();
        setFrameOrigin(
            subscribeButton_.get(), platform::Point(l, bandY(subscribeButton_->frame().size.height)));
        l = subscribeButton_->frame().maxX() + 10;
        nanoHeaderShowControl(subscribeButton_.get(), all);
    }

    // Shopping cart button.
    const bool cart = shouldShowShoppingCartButton();
    if (cart) {
        if (!shoppingCartButton_) {
            shoppingCartButton_ = std::make_shared<TSButton>();
            shoppingCartButton_->addTarget(
                nullptr, kTSNanoShoppingCartButtonTapped, platform::ControlEventTouchUpInside);
            shoppingCartButton_->setHitInsets(platform::EdgeInsets(-22, -22, -22, -22));
            shoppingCartButton_->setAccessibilityLabel(TSNanoLocString("SHOPPING_CART_BUTTON"));
            addSubview(shoppingCartButton_);
        }
        shoppingCartButton_->setImageMaskName(QStringLiteral("icon-cart-mask.png"), style, false, background);
        shoppingCartButton_->sizeToFit();
        setRightEdge(shoppingCartButton_.get(), c.maxX() - r);
        setFrameOriginY(shoppingCartButton_.get(), bandY(shoppingCartButton_->frame().size.height));
        r = b.maxX() - shoppingCartButton_->frame().origin.x + 10;
    }
    // cart is already false under any style but None, so all need not be tested again here.
    if (shoppingCartButton_)
        shoppingCartButton_->setAlpha(cart ? 1 : 0);

    // Compose, where there is no cart and no follow button on the right.
    const bool followOnRight = shouldShowFollowButton() && !shouldShowSidebarButton();
    const bool compose = shouldShowComposeButton() && !cart && !followOnRight;
    if (compose) {
        if (!composeButton_) {
            composeButton_ = std::make_shared<TSButton>();
            composeButton_->addTarget(
                nullptr, kTSComposeButtonTappedInSection, platform::ControlEventTouchUpInside);
            composeButton_->setHitOutset(22);
            composeButton_->setAlpha(0);
            composeButton_->setAccessibilityLabel(TSNanoLocString("COMPOSE_BUTTON_AX_TITLE"));
            addSubview(composeButton_);
        }
        composeButton_->setImageMaskName(QStringLiteral("icon-compose-mask.png"), style, false, background);
        composeButton_->sizeToFit();
        setRightEdge(composeButton_.get(), c.maxX() - r);
        setFrameOriginY(composeButton_.get(), bandY(composeButton_->frame().size.height));
        r = b.maxX() - composeButton_->frame().origin.x + 10;
    }
    // The hiding style matters only in this last step. While the button is faded out its room
    // stays reserved, so the title does not move because of it.
    if (composeButton_)
        nanoHeaderShowControl(composeButton_.get(), compose && all);

    // Audio, where there is no cart, compose or follow button on the right.
    const bool audio = shouldShowAudioControlsButton() && !cart && !compose && !followOnRight;
    if (audio) {
        if (!audioControlsButton_) {
            audioControlsButton_ = std::make_shared<TSButton>();
            audioControlsButton_->addTarget(
                nullptr, kTSNanoAudioControlsButtonTapped, platform::ControlEventTouchUpInside);
            audioControlsButton_->setHitOutset(22);
            audioControlsButton_->setAlpha(0);
            audioControlsButton_->setAccessibilityLabel(
                TSNanoLocString("AUDIO_SHOW_PLAYBACK_CONTROLS_ACCESSIBILITY_LABEL"));
            addSubview(audioControlsButton_);
        }
        audioControlsButton_->setImageMaskName(
            QStringLiteral("icon-music-mask.png"), style, false, background);
        audioControlsButton_->sizeToFit();
        setRightEdge(audioControlsButton_.get(), c.maxX() - r);
        setFrameOriginY(audioControlsButton_.get(), bandY(audioControlsButton_->frame().size.height));
        r = b.maxX() - audioControlsButton_->frame().origin.x + 10;
    }
    // This also undoes hideAudioControlsButton: when audio is played again, the forced layout
    // passes here and restores the button's alpha and touch.
    if (audioControlsButton_)
        nanoHeaderShowControl(audioControlsButton_.get(),
            audio
                && (all || buttonHidingStyle_ == TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls));

    // Follow: beside the left button, or alone on the right where there is no right button.
    const bool follow = shouldShowFollowButton();
    // makeFollowButton may return nothing, so the pointer is tested from here on and a later full
    // pass tries again. The header becomes the button's delegate, through which
    // followButtonNeedsRelayout is called.
    if (follow && !followButton_) {
        followButton_ = TSNanoAttributionParts::makeFollowButton();
        if (followButton_) {
            followButton_->setFollowButtonDelegate(std::static_pointer_cast<TSNanoFollowButtonDelegate>(
                std::static_pointer_cast<TSNanoTimelineHeaderView>(sharedFrom(this))));
            followButton_->setAlpha(0);
            addSubview(followButton_);
        }
    }
    if (followButton_) {
        if (follow) {
            // The section and style go in before the measuring, so that the size taken is that of
            // the button as it will be shown. feed_ cannot be null here, because
            // shouldShowFollowButton has tested it.
            followButton_->setSection(feed_->section());
            followButton_->setUnselectedStyle(followButtonUnselectedStyle_);
            const platform::Size size = followButton_->sizeThatFits(platform::Size(c.size.width, 44));
            float x = l;
            // On the right the button is placed by its width and uses up r; otherwise it follows
            // the left buttons and uses up l. With a header 320 wide, r at 0 and a button 70 wide,
            // x is 308 - 70 = 238 and r becomes 92.
            if (followOnRight) {
                x = c.maxX() - r - size.width;
                r = b.maxX() - x + 10;
            } else {
                l += size.width + 10;
            }
            followButton_->setFrame(platform::Rect(x, bandY(size.height), size.width, size.height));
        }
        nanoHeaderShowControl(followButton_.get(), follow && all);
    }

    // Section title.
    if (!showTitleButton_) {
        if (sectionTitleButton_)
            sectionTitleButton_->setAlpha(0);
    } else {
        if (!sectionTitleButton_) {
            sectionTitleButton_ = std::make_shared<TSGridTitleButton>(b);
            sectionTitleButton_->addTarget(
                nullptr, kTSNanoSectionTitleButtonTapped, platform::ControlEventTouchUpInside);
            sectionTitleButton_->setFeed(feed_);
            addSubview(sectionTitleButton_);
        }
        nanoHeaderShowControl(sectionTitleButton_.get(),
            buttonHidingStyle_ != TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls);
    }
    if (shouldShowFranchiseStyleTitle()) {
        if (!subtitleLabel_) {
            subtitleLabel_ = std::make_shared<TSLabel>();
            subtitleLabel_->setMaxNumberOfLines(1);
            subtitleLabel_->setFont(defaultFontOfSize(10, 2));
            addSubview(subtitleLabel_);
        }
        subtitleLabel_->setBackgroundColor(background);
        subtitleLabel_->setTextColor(fullBleedBackgroundImageStyle_ ? TSColorPalette::whiteTextColor()
                                                                    : TSColorPalette::secondaryTextColor());
        // The label is reused when the background style changes, so the shadow has to be cleared
        // explicitly away from a full-bleed image.
        subtitleLabel_->setShadowColor(fullBleedBackgroundImageStyle_
                ? std::optional<platform::Color>(TSColorPalette::translucentTextShadowColor())
                : std::nullopt);
        subtitleLabel_->setShadowOffset(platform::Size(0, 1));
        subtitleLabel_->setKern(1.5f);
        subtitleLabel_->setText(ts_uppercaseString(subtitle_));
        nanoHeaderShowControl(subtitleLabel_.get(),
            buttonHidingStyle_ != TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls);
    } else if (subtitleLabel_) {
        subtitleLabel_->setAlpha(0);
    }

    // The title's room is what both sides leave: 320 with l at 58 and r at 42 gives 220. The floor
    // of 0 keeps crowded buttons from producing a negative width.
    const float w = std::max(0.f, b.size.width - l - r);
    if (sectionTitleButton_) {
        // The button's frame is set at the origin for measuring and only then in its place. Inside
        // a running animation those steps would show as the title sliding in from the corner.
        platform::View::performWithoutAnimation([&] {
            // The title itself, not the whole button, sits in the middle of the header, within the
            // room the buttons leave.
            sectionTitleButton_->setEnabled(titleButtonEnabled_);
            sectionTitleButton_->setTranslucent(fullBleedBackgroundImageStyle_);
            sectionTitleButton_->setFrame(platform::Rect(0, 0, w, b.size.height));
            sectionTitleButton_->setMaxWidth(w);
            sectionTitleButton_->sizeToFit();
            // Its title's place inside it is known once it has laid itself out at this size. When
            // the sizing marked it and nothing above waits for a layout (this header's own pass is
            // under way), that layout is the pass's own: done now, it is not done again at the
            // same size when the pass reaches the button.
            if (sectionTitleButton_->needsLayout() && nothingAboveNeedsLayout(*sectionTitleButton_))
                sectionTitleButton_->layoutIfNeeded();
            else
                sectionTitleButton_->layoutSubviews();
            platform::Rect frame = sectionTitleButton_->frame();
            frame.origin.x = std::round((b.size.width - frame.size.width) * 0.5f)
                + sectionTitleButton_->titleViewCenterXOffset();
            // Keeps the button between l and r when exact centring would run into a neighbour.
            // With 320, 58 and 42, a button 200 wide is centred at 60 and may start no further
            // right than 78. The right limit is applied last, so it wins if the button is wider
            // than the room.
            frame.origin.x = std::min(std::max(frame.origin.x, l), b.size.width - r - frame.size.width);
            frame.origin.y = bandY(frame.size.height);
            sectionTitleButton_->setFrame(frame);
            // Makes the header's full height touchable: in a header 44 high, a title from 10 to 34
            // gets -10 at top and bottom. The 44 points at each side may overlap neighbouring
            // buttons, which lie above the title.
            sectionTitleButton_->setHitInsets(
                platform::EdgeInsets(-frame.origin.y, -44, frame.maxY() - b.size.height, -44));
        });
    }
    if (subtitleLabel_ && shouldShowFranchiseStyleTitle()) {
        // The 68 points kept back leave room for the lines beside the subtitle. In a header 320
        // wide the content is 296 and the text at most 228, starting at 46; the left line then
        // runs from 12 to 36, ending 10 short of the text.
        const float maxWidth = std::min(c.size.width, c.size.width - 68);
        const platform::Size fit = subtitleLabel_->sizeThatFits(platform::Size(maxWidth, 20));
        // Reads the title's final frame, so the subtitle must be placed after the title. Without a
        // title button it starts at a fixed 30.
        const float top = sectionTitleButton_ ? sectionTitleButton_->frame().maxY() + 6 : 30;
        subtitleLabel_->setFrame(
            platform::Rect(std::round((b.size.width - std::min(fit.width, maxWidth)) * 0.5f), top,
                std::min(fit.width, maxWidth), fit.height));
    }

    // Hairlines.
    if (shouldShowDividerLineView() && !dividerLineView_) {
        dividerLineView_ = platform::View::create();
        // A flexible width and top margin keep the line at the bottom edge and at its side margins
        // while the header is resized.
        dividerLineView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        addSubview(dividerLineView_);
    }
    if (dividerLineView_) {
        dividerLineView_->setBackgroundColor(dividerLineColor());
        dividerLineView_->setFrame(
            platform::Rect(c.origin.x, c.maxY() - dividerLineHeight(), c.size.width, dividerLineHeight()));
        // Hidden tells whether the current style has this line at all, while its alpha belongs to
        // setButtonHidingStyle. Kept apart, neither setting undoes the other.
        dividerLineView_->setHidden(!shouldShowDividerLineView());
    }
    const bool franchise = shouldShowFranchiseStyleTitle() && subtitleLabel_;
    // The two lines are made together, so testing the left one stands for both.
    if (franchise && !leftSubtitleDividerLine_) {
        leftSubtitleDividerLine_ = platform::View::create();
        rightSubtitleDividerLine_ = platform::View::create();
        addSubview(leftSubtitleDividerLine_);
        addSubview(rightSubtitleDividerLine_);
    }
    if (leftSubtitleDividerLine_) {
        if (franchise) {
            const platform::Rect s = subtitleLabel_->frame();
            const float y = s.midY();
            leftSubtitleDividerLine_->setFrame(platform::Rect(
                c.origin.x, y, std::max(0.f, s.origin.x - 10 - c.origin.x), dividerLineHeight()));
            rightSubtitleDividerLine_->setFrame(platform::Rect(
                s.maxX() + 10, y, std::max(0.f, c.maxX() - s.maxX() - 10), dividerLineHeight()));
            leftSubtitleDividerLine_->setBackgroundColor(dividerLineColor());
            rightSubtitleDividerLine_->setBackgroundColor(dividerLineColor());
        }
        leftSubtitleDividerLine_->setHidden(!franchise);
        rightSubtitleDividerLine_->setHidden(!franchise);
    }
    // Every button lies above the title and the lines.
    for (platform::View* view :
        std::initializer_list<platform::View*> { sectionTitleButton_.get(), subtitleLabel_.get(),
            dividerLineView_.get(), leftSubtitleDividerLine_.get(), rightSubtitleDividerLine_.get() })
        if (view)
            sendSubviewToBack(view);
}

// Asked as the delegate of the background tap; any other recognizer gets yes. A touch on a
// control, or on a view that wants its touches exclusively, is refused, so pressing a button does
// not count as tapping the header too.
bool TSNanoTimelineHeaderView::shouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    if (&recognizer != backgroundTapRecognizer_.get())
        return true;
    auto view = touch.view();
    if (!view)
        return true;
    if (dynamic_cast<platform::Control*>(view.get()))
        return false;
    return !view->isExclusiveTouch();
}

// showCloseButton_ picks the icon in the layout and the action here, so one button serves as back
// or menu.
void TSNanoTimelineHeaderView::leftButtonTapped(platform::Control* sender)
{
    ts_onResponderChain(
        this, showCloseButton_ ? kTSNanoCloseButtonTapped : kTSNanoSidebarButtonTapped, sender);
}

void TSNanoTimelineHeaderView::rightButtonTapped(platform::Control* sender)
{
    switch (TSPreferences::sharedInstance()->interfaceType()) {
    case 1:
        ts_onResponderChain(this, kTSNanoSearchButtonTapped, sender);
        break;
    case 0:
        ts_onResponderChain(this, kTSNanoSidebarButtonTapped, sender);
        break;
    // The layout shows no right button under type 2, so there is no action to send for it.
    default:
        break;
    }
}

void TSNanoTimelineHeaderView::handleBackgroundTap(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() == platform::GestureRecognizerState::Ended)
        ts_onResponderChain(this, kTSNanoHeaderTapped, this, &recognizer);
}

void TSNanoTimelineHeaderView::handleCloseButtonLongPress(platform::GestureRecognizer& recognizer)
{
    // A long press also reports later states as the finger moves and lifts. Acting on Began alone
    // sends the action once, while the finger is still down.
    if (recognizer.state() == platform::GestureRecognizerState::Began)
        ts_onResponderChain(
            this, kTSNanoCloseButtonLongPressed, static_cast<platform::Control*>(closeButton_.get()));
}

void TSNanoTimelineHeaderView::didAddSections(const platform::Notification& notification)
{
    auto section = feed_ ? feed_->section() : nullptr;
    // Without an add button there is nothing to fade, so the notice is ignored.
    if (!section || !subscribeButton_)
        return;
    const platform::Value sections = notification.userInfo().value(QStringLiteral("sections"));
    bool found = false;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        auto other = sections.at(i).objectAs<TSSection>();
        // Compared with isEqual, since the notice may carry a different object for the same
        // section.
        found = found || (other && other->isEqual(*section));
    }
    if (!found)
        return;
    // The section is the reader's now: the add button fades out and stays away.
    platform::View::animate(
        0.2, [button = subscribeButton_] { button->setAlpha(0); },
        [weak = weakFrom(this)](bool) {
            // The flag drops only when the fade is over; from then on neither the add nor the
            // follow button is wanted. No layout is asked for, so the title keeps its place until
            // the next full pass. If the header has gone meanwhile, nothing happens.
            if (auto self = weak.lock()) {
                self->showAddButton_ = false;
                setNeedsSnapshot(self.get());
            }
        });
}

// Without the hook the answer is false under every style. With it, the style that keeps only the
// audio button is enough by itself, even when nothing has played recently.
bool TSNanoTimelineHeaderView::shouldShowAudioControlsButton() const
{
    const auto& recentlyPlaying = TSNanoMediaParts::makers().isAudioRecentlyPlaying;
    if (!recentlyPlaying)
        return false;
    return recentlyPlaying()
        || buttonHidingStyle_ == TSNanoTimelineHeaderButtonHidingStyle::AllButAudioControls;
}

// Acts only when the wanted state differs from the button's alpha. Showing needs a full layout,
// because the button may not exist yet and takes room from the title; hiding is a fade that leaves
// the title where it is.
void TSNanoTimelineHeaderView::didChangeAudioPlayerState()
{
    const bool show = shouldShowAudioControlsButton();
    if (show && (!audioControlsButton_ || audioControlsButton_->alpha() == 0)) {
        forceSetNeedsLayout();
        // The button is made and placed by the layout this asks for, so its hint waits a turn;
        // the player's several notices of one start ask for it once.
        if (!audioHintPending_)
            audioHintPending_ = ts_afterDelay(weakFrom(this), 0, kNanoHeaderTryShowHintWithTag,
                QStringLiteral("timelineAudioControlsViewAppeared"));
        return;
    }
    if (!show && audioControlsButton_ && audioControlsButton_->alpha() != 0)
        hideAudioControlsButton();
}

// The button must exist: both callers test it first, and the animation uses it unchecked. The
// snapshot is asked for only after the fade, so it does not catch the button half gone.
void TSNanoTimelineHeaderView::hideAudioControlsButton()
{
    platform::View::animate(
        0.2,
        [button = audioControlsButton_] {
            button->setAlpha(0);
            button->setUserInteractionEnabled(false);
        },
        [weak = weakFrom(this)](bool) {
            if (auto self = weak.lock())
                setNeedsSnapshot(self.get());
        });
}

// Narrower than the icon suggests: under type 0 the left button can carry the menu icon too, but
// it gets no menu hints.
bool TSNanoTimelineHeaderView::isShowingMenuButton() const
{
    return !showCloseButton_ && TSPreferences::sharedInstance()->interfaceType() == 1;
}

void TSNanoTimelineHeaderView::tryShowHint()
{
    // The add and follow buttons share one tag, which works because the layout wants at most one
    // of them.
    const QString addTag = QStringLiteral("timelineViewAddSectionButton");
    nanoHeaderTryShowHintOn(subscribeButton_.get(), addTag);
    nanoHeaderTryShowHintOn(followButton_.get(), addTag);
    nanoHeaderTryShowHintOn(audioControlsButton_.get(), QStringLiteral("timelineAudioControlsView"));
    if (isShowingMenuButton())
        nanoHeaderTryShowHintOn(closeButton_.get(), QStringLiteral("menuButton"));
    if (TSPreferences::sharedInstance()->interfaceType() == 1)
        nanoHeaderTryShowHintOn(sidebarButton_.get(), QStringLiteral("timelineSearch"));
    // A title that cannot be tapped gets no hint.
    if (sectionTitleButton_ && sectionTitleButton_->isEnabled())
        nanoHeaderTryShowHintOn(sectionTitleButton_.get(), QStringLiteral("timelineSectionTitleButton"));
}

// Known tags go to the control they are about, and only if it is visible. Any other tag is shown
// on the header itself, with no such test.
void TSNanoTimelineHeaderView::tryShowHintWithTag(const QString& tag)
{
    if (tag == QLatin1String("timelineAudioControlsViewAppeared")) {
        // Cleared before the rest, so the next player notice can ask for a hint again even if the
        // button turns out not to be showing.
        audioHintPending_ = false;
        // Asked a turn after the player started: the layout that shows the button runs first.
        layoutIfNeeded();
        nanoHeaderTryShowHintOn(audioControlsButton_.get(), tag);
    } else if (tag == QLatin1String("firstFlipContentGuide")) {
        nanoHeaderTryShowHintOn(sidebarButton_.get(), tag);
    } else if (tag == QLatin1String("firstFlipDrawer") || tag == QLatin1String("postFollowHF")) {
        if (isShowingMenuButton())
            nanoHeaderTryShowHintOn(closeButton_.get(), tag);
    } else {
        TSHinting::tryShowHintWithTag(this, tag);
    }
}
