/*
 * Builds a page's header on demand and places it in one pass: the left controls from the left edge
 * inward, the right ones from the right edge inward, then the title and subtitle in the room
 * between. State changes invalidate the layout and ask for a pass, which consults the delegate,
 * the feed's section and the user again. Taps arrive as named control actions and go to the
 * delegate, or along the responder chain for the slideshow. Notifications about added sections
 * take the add button away outside a layout pass.
 */
#include "pad/items/TSPageHeaderView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSGridTitleButton.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "ui/TSPaperButton.h"
#include "user/TSService.h"
#include "user/TSUser.h"

using platform::Color;
using platform::Rect;
using platform::Size;

namespace {

// These constants join the two halves of a tap: the constructor registers a handler under the
// name, and the layout pass gives the same name to the control's target. A control whose action
// has no registered handler here would not reach its method.
constexpr platform::ControlAction kBackButtonTapped { "backButtonTapped:" };
constexpr platform::ControlAction kSidebarButtonTapped { "sidebarButtonTapped:" };
constexpr platform::ControlAction kAddSectionButtonTapped { "addSectionButtonTapped:" };
constexpr platform::ControlAction kSectionTitleButtonTapped { "sectionTitleButtonTapped:" };
constexpr platform::ControlAction kShoppingCartButtonTapped { "shoppingCartButtonTapped:" };
constexpr platform::ControlAction kSearchButtonTapped { "searchButtonTapped:" };
constexpr platform::ControlAction kSlideshowButtonTapped { "slideshowButtonTapped:" };
constexpr platform::GestureAction kHandleBackButtonLongPress { "handleBackButtonLongPress:" };

const QString kDebugShowSlideshowButton = QStringLiteral("DebugShowSlideshowButton");

// The slot is found by type alone, without an instance, so an installed counter is shared by the
// headers rather than belonging to one of them. The follow rule below works the same way.
platform::InstalledSlot<TSPageHeaderView::LocalUsageCounter>& usageSlot()
{
    return platform::installedSlot<TSPageHeaderView::LocalUsageCounter>();
}

platform::InstalledSlot<TSPageHeaderView::FollowRule>& followRuleSlot()
{
    return platform::installedSlot<TSPageHeaderView::FollowRule>();
}

QString headerLoc(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

float centredInBand(float height)
{
    // Centres within the fixed band, not the header's bounds, so the buttons keep their y when a
    // subtitle changes the header's height.
    return TSRoundToScreenGrid((TSPageHeaderView::kBandHeight - height) / 2);
}

void setRight(platform::View& view, float right, float y)
{
    // Moves the view so that its right edge lands on the given x, keeping its size: for a right of
    // 1000 and a width of 40 the origin becomes 960. The view must have its final size before this
    // call.
    const Size s = view.frame().size;
    view.setFrame(Rect(right - s.width, y, s.width, s.height));
}

// Runs the changes with view animations off, then puts the switch back as it was.
void headerWithoutAnimations(const std::function<void()>& changes)
{
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    changes();
    platform::View::setAnimationsEnabled(enabled);
}

bool sectionsHold(const platform::Value& userInfo, const std::shared_ptr<TSSection>& section)
{
    // A missing section matches nothing, and so does a payload whose "sections" entry is not an
    // array. Equality is tested besides identity because the notification may carry another object
    // for the same section.
    if (!section)
        return false;
    const platform::Value sections = userInfo.value(QStringLiteral("sections"));
    if (!sections.isArray())
        return false;
    for (const auto& value : sections.elements()) {
        const auto other = value.template objectAs<TSSection>();
        if (other && (other == section || other->isEqual(*section)))
            return true;
    }
    return false;
}

bool defaultFollowRule(const std::shared_ptr<TSSection>& section)
{
    // Used when no follow rule is installed. The current user's own profile section is refused
    // even if the section itself could be added.
    return section && section->canAddToTessary() && !TSUser::isTessaryProfileSectionForCurrentUser(section);
}

} // namespace

void TSPageHeaderView::setLocalUsageCounter(LocalUsageCounter counter)
{
    usageSlot().set(std::move(counter));
}

void TSPageHeaderView::setFollowRule(FollowRule rule)
{
    followRuleSlot().set(std::move(rule));
}

TSPageHeaderView::TSPageHeaderView(const Rect& frame)
    : TSView(frame)
{
    // The handlers capture a bare this, which is sound because they are registered on the object
    // itself. Controls name these actions later, when a layout pass creates them.
    handle(kBackButtonTapped, [this](platform::Control*) { backButtonTapped(); });
    handle(kSidebarButtonTapped, [this](platform::Control*) { sidebarButtonTapped(); });
    handle(kAddSectionButtonTapped, [this](platform::Control*) { addSectionButtonTapped(); });
    handle(kSectionTitleButtonTapped, [this](platform::Control*) { sectionTitleButtonTapped(); });
    handle(kShoppingCartButtonTapped, [this](platform::Control*) { shoppingCartButtonTapped(); });
    handle(kSearchButtonTapped, [this](platform::Control*) { searchButtonTapped(); });
    handle(kSlideshowButtonTapped, [this](platform::Control* sender) { slideshowButtonTapped(sender); });
    handle(kHandleBackButtonLongPress,
        [this](platform::GestureRecognizer& recognizer) { handleBackButtonLongPress(recognizer); });

    auto& center = platform::NotificationCenter::defaultCenter();
    // Both notifications lead to the same handler. If both arrive for one section, the second
    // finds the add button already gone and returns.
    addSectionsToken_ = center.addObserver(kTSUserDidAddTOCSectionsNotification, {},
        [this](const platform::Notification& n) { didAddSections(n.userInfo()); });
    followSectionsToken_ = center.addObserver(kTSUserDidFollowSectionsOnServerNotification, {},
        [this](const platform::Notification& n) { didAddSections(n.userInfo()); });
}

TSPageHeaderView::~TSPageHeaderView() = default;

void TSPageHeaderView::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    // Two nulls count as the same feed, and so do two distinct but equal ones; in that case the
    // object already held stays and its observer is left in place.
    if (feed == feed_ || (feed && feed_ && feed->isEqual(*feed_)))
        return;
    // The observer token is given up before the feed it belongs to is replaced, so with a null
    // feed no observer is left behind.
    sidebarToken_ = {};
    feed_ = feed;
    if (feed_) {
        // Sidebar data can arrive after the feed was set, and whether the sidebar button shows may
        // then change.
        sidebarToken_ = feed_->addObserver(kTSFeedSidebarKey, [this](const platform::KeyValueChange&) {
            invalidateLayout();
            setNeedsLayout();
        });
    }
    invalidateLayout();
    setNeedsLayout();
}

void TSPageHeaderView::setAddSectionButtonStyle(std::uint32_t style)
{
    // An unchanged value returns early to spare a layout pass. After a real change, invalidating
    // comes together with the request, because layoutSubviews skips its work when the size equals
    // that of the last pass. The setters that follow keep the same pattern.
    if (style == addSectionButtonStyle_)
        return;
    addSectionButtonStyle_ = style;
    invalidateLayout();
    setNeedsLayout();
}

void TSPageHeaderView::setShowShoppingCartButton(bool show)
{
    if (show == showShoppingCartButton_)
        return;
    showShoppingCartButton_ = show;
    invalidateLayout();
    setNeedsLayout();
}

void TSPageHeaderView::setTranslucent(bool translucent)
{
    if (translucent == translucent_)
        return;
    translucent_ = translucent;
    invalidateLayout();
    setNeedsLayout();
}

void TSPageHeaderView::setCanShowAddSectionButton(bool can)
{
    if (can == canShowAddSectionButton_)
        return;
    canShowAddSectionButton_ = can;
    invalidateLayout();
    setNeedsLayout();
}

void TSPageHeaderView::setSearching(bool searching)
{
    if (searching == searching_)
        return;
    searching_ = searching;
    // Unlike the other setters this one lays out at once inside an animation, so that the fades of
    // the title, search and cart buttons run together.
    relayoutAnimatedWithDuration(kAnimationDuration);
}

void TSPageHeaderView::relayoutAnimatedWithDuration(double duration)
{
    // The invalidation must come first: the bounds have not changed, so the forced pass would
    // otherwise have nothing to do. Running the pass inside the animation block is what turns its
    // alpha and frame changes into movement.
    invalidateLayout();
    platform::View::animate(duration, [this] { forceLayoutImmediately(this); });
}

std::shared_ptr<TSGridTitleButton> TSPageHeaderView::sectionTitleButton()
{
    // Created on first need, when the delegate wants a title. Once made, the button is returned
    // even while it should not show; the layout pass hides it through its alpha, so a non-null
    // result does not mean a visible title.
    if (!sectionTitleButton_ && shouldShowSectionTitleButton()) {
        sectionTitleButton_ = std::make_shared<TSGridTitleButton>(bounds());
        sectionTitleButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kSectionTitleButtonTapped, platform::ControlEventTouchUpInside);
        sectionTitleButton_->setFeed(feed_);
        addSubview(sectionTitleButton_);
    }
    return sectionTitleButton_;
}

bool TSPageHeaderView::shouldShowSectionTitleButton()
{
    const auto d = delegate();
    if (!d || !d->headerViewShouldShowSectionTitleButton(*this))
        return false;
    // During a search the title may stay if the search bar leaves it free. A title from x 300 to
    // 500 is hidden by a bar starting at 450 and kept by one starting at 520. The title's frame
    // here is the one from the previous pass, since this pass places it last.
    if (searching_ && sectionTitleButton_)
        return !sectionTitleButton_->frame().intersects(frameForQuickSearchBar());
    return true;
}

bool TSPageHeaderView::shouldShowSubtitleLabel()
{
    // The subtitle hangs below the title, so it disappears with it, for instance when the search
    // bar covers the title.
    return !subtitle_.isEmpty() && shouldShowSectionTitleButton();
}

bool TSPageHeaderView::shouldShowAddSectionButton() const
{
    // The checks run from the section outward: its own state, the user's contents, the page's
    // permission, and last the follow rule. A feed without a section has nothing to add.
    const auto section = feed_ ? feed_->section() : nullptr;
    if (!section)
        return false;
    if (section->isTessaryProfileFollowedByCurrentUser())
        return false;
    const QString identifier = section->identifier();
    bool inContents = false;
    const auto manager = TSSectionManaging::shared();
    const auto coverStories = manager ? manager->coverStoriesSection() : nullptr;
    const auto user = TSUser::currentUserIfLoaded();
    // Cover stories count as present unless a loaded user has hidden them; other sections must be
    // found in the user's contents. With no user loaded, cover stories therefore get no button,
    // while another section can still reach the follow rule.
    if (coverStories && identifier == coverStories->identifier())
        inContents = !(user && user->isCoverStoriesHidden());
    else
        inContents = user && user->tocSectionForIdentifier(identifier) != nullptr;
    if (inContents || identifier.isEmpty() || !canShowAddSectionButton_)
        return false;
    // An installed rule replaces the default entirely, but it is asked only after the checks above
    // have passed.
    const auto rule = followRuleSlot().get();
    return rule ? rule(section) : defaultFollowRule(section);
}

bool TSPageHeaderView::shouldShowSubscribeTextInAddSectionButton() const
{
    // When the section or catalogue is missing, or the service is unknown, the text is shown. It
    // is left out only for a service known to be a subscription service, whose button then carries
    // the icon alone. The answer is read when the button is created.
    const auto section = feed_ ? feed_->section() : nullptr;
    const auto catalogue = TSServiceCatalogue::shared();
    if (!section || !catalogue)
        return true;
    const auto service
        = std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(section->serviceName()));
    return !(service && service->isSubscriptionService());
}

Size TSPageHeaderView::sizeThatFits(Size size) const
{
    // The cast is needed because the visibility check hands this header to the delegate as a
    // non-const reference. The check itself creates no controls.
    auto* self = const_cast<TSPageHeaderView*>(this);
    if (!self->shouldShowSubtitleLabel())
        return Size(size.width, kBandHeight);
    // Reads the member rather than calling sectionTitleButton(), so measuring does not create the
    // title. Until a title exists, the height for a plain title is used. The height passed in has
    // no influence.
    const bool logotype = sectionTitleButton_ && sectionTitleButton_->showsLogotypeImage();
    return Size(size.width, logotype ? kHeightWithSubtitleAndLogotype : kHeightWithSubtitle);
}

Rect TSPageHeaderView::frameForQuickSearchBar()
{
    const auto d = delegate();
    const float width = d ? d->headerViewFocusedSearchBarWidth(*this) : 0;
    // The bar takes its y and height from the search button, so before that button exists the
    // rectangle has no height. Its x is measured back from the right edge of the bounds: with an
    // inset of 20, a bounds edge at 1000 and a width of 300, it starts at 680.
    const Rect search = searchButton_ ? searchButton_->frame() : Rect();
    return Rect(
        bounds().maxX() - kQuickSearchBarRightInset - width, search.origin.y, width, search.size.height)
        .integral();
}

void TSPageHeaderView::updateAddButtonStyle()
{
    if (!addSectionButton_)
        return;
    const QString mask = QStringLiteral("icon-subscribe-mask.png");
    std::shared_ptr<platform::Image> icon;
    // Styles 1 and 2 have their own look and any other number gets the default one. The header's
    // style number is not the button's: 2 here becomes button style 6.
    switch (addSectionButtonStyle_) {
    case 1:
        addSectionButton_->setStyle(1);
        addSectionButton_->setBordered(false);
        icon = imageWithMaskImageNamed(mask, TSColorPalette::buttonWhiteColor(),
            TSColorPalette::buttonTranslucentShadowColor(), backgroundColor());
        break;
    case 2:
        addSectionButton_->setStyle(6);
        addSectionButton_->setBordered(true);
        icon = imageWithMaskImageNamed(mask, Color::white(1, 1));
        break;
    default:
        addSectionButton_->setStyle(0);
        addSectionButton_->setBordered(false);
        icon = imageWithMaskImageNamed(mask, TSColorPalette::buttonColor());
        break;
    }
    addSectionButton_->setImage(icon, platform::ControlStateNormal);
    // The highlighted icon is the same for the three looks.
    addSectionButton_->setImage(imageWithMaskImageNamed(mask, TSColorPalette::buttonHighlightedColor()),
        platform::ControlStateHighlighted);
}

void TSPageHeaderView::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect b = bounds();
    // Nothing is rearranged while the size stays the same, so a setNeedsLayout without an
    // invalidation has no effect on the controls.
    if (b.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = b.size;
    // The order matters. The title button is created or hidden before the right side is laid out,
    // but it can be placed only when both side limits are known, so placement comes last.
    const float left = layoutLeftControls();
    const bool showSubtitle = layoutTitleButtonAndSubtitle();
    const float right = layoutRightControls();
    placeTitleAndSubtitle(left, right, showSubtitle);
}

// Steps 1 and 2 of a pass; answers where the next control on the left may begin.
float TSPageHeaderView::layoutLeftControls()
{
    const Rect b = bounds();
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    const auto d = delegate();
    float left = 0;

    // 1. Back button.
    const QString backTitle = d ? d->headerViewBackButtonTitle(*this) : QString();
    // Null and empty differ here: a null title removes the button, while an empty one keeps a
    // button without text.
    if (backTitle.isNull()) {
        if (backButton_) {
            backButton_->removeFromSuperview();
            backButton_.reset();
        }
        backButtonLongPressRecognizer_.reset();
    } else {
        if (!backButton_) {
            backButton_ = std::make_shared<TSPaperButton>();
            backButton_->addTarget(self, kBackButtonTapped, platform::ControlEventTouchUpInside);
            backButton_->setExclusiveTouch(true);
            backButton_->setBordered(false);
            addSubview(backButton_);
        }
        // The recognizer is dropped together with the button, so a button made later gets a fresh
        // one attached, and a button that stays does not collect a second.
        if (!backButtonLongPressRecognizer_) {
            backButtonLongPressRecognizer_ = std::make_shared<platform::LongPressGestureRecognizer>();
            backButtonLongPressRecognizer_->addTarget(self, kHandleBackButtonLongPress);
            backButton_->addGestureRecognizer(backButtonLongPressRecognizer_);
        }
        backButton_->setStyle(translucent_ ? 5 : 4);
        if (backButton_->title() != backTitle) {
            // The qualified call runs the base button's setTitle directly, passing by any override
            // in TSPaperButton. Size is measured again only when the text has changed.
            backButton_->platform::Button::setTitle(backTitle, platform::ControlStateNormal);
            backButton_->sizeToFit();
        }
        Size s = backButton_->frame().size;
        // A long title is cut to the maximum width, so it cannot push the title area aside without
        // limit.
        s.width = std::min(s.width, kMaximumBackButtonWidth);
        backButton_->setFrame(Rect(horizontalOuterMargin_, centredInBand(s.height), s.width, s.height));
        platform::EdgeInsets insets = backButton_->hitInsets();
        // The left inset is the negative distance to the header's edge: with a margin of 20 and
        // bounds starting at 0 it is -20, so the touch area reaches the edge. The other two insets
        // keep their values.
        insets.left = -(backButton_->frame().origin.x - b.origin.x);
        insets.right = -16;
        backButton_->setHitInsets(insets);
        left = backButton_->frame().maxX();
    }

    // 2. Add-section button; once made it stays until removeAddSectionButton takes it away.
    if (shouldShowAddSectionButton()) {
        // Creation covers what needs doing once: text, target, size and the fade-in. Position and
        // style are renewed below in later passes as well.
        if (!addSectionButton_) {
            addSectionButton_ = TSButton::buttonWithTitle<TSPaperButton>(
                shouldShowSubscribeTextInAddSectionButton() ? headerLoc("ADD_SECTION_TO_TOC_BUTTON_LABEL")
                                                            : QString());
            // The style and its icon have to be set before sizeToFit, which measures the button
            // with them.
            updateAddButtonStyle();
            addSectionButton_->addTarget(self, kAddSectionButtonTapped, platform::ControlEventTouchUpInside);
            addSectionButton_->setExclusiveTouch(true);
            addSectionButton_->setAlpha(0);
            addSectionButton_->sizeToFit();
            Size s = addSectionButton_->frame().size;
            s.width += 3;
            addSectionButton_->setFrame(Rect(0, centredInBand(s.height), s.width, s.height));
            addSubview(addSectionButton_);
            // The animation holds the button weakly, so the closure does not keep it alive if the
            // button is taken away first.
            const std::weak_ptr<TSPaperButton> button = addSectionButton_;
            ts_animateWithDuration(kAnimationDuration, [button] {
                if (const auto shown = button.lock())
                    shown->setAlpha(1);
            });
            addSectionButton_->setAccessibilityLabel(headerLoc("ADD_SECTION_TITLE"));
        }
        // Without a back button left is 0, so the button starts one gap from the edge. With a back
        // button ending at 90 it starts at 90 plus the gap.
        setFrameOriginX(addSectionButton_.get(), left + kControlGap);
        left = addSectionButton_->frame().maxX();
        // Repeated in each pass that shows the button, because the icon for style 1 is made with
        // the header's background colour, and the style may have changed since the button was
        // created.
        updateAddButtonStyle();
    }

    return left;
}

// Steps 3 and 4; answers whether the subtitle shows.
bool TSPageHeaderView::layoutTitleButtonAndSubtitle()
{
    // 3. Title button.
    const bool showTitle = shouldShowSectionTitleButton();
    // sectionTitleButton() may create the title here. An existing title is faded rather than
    // removed, so its frame remains for the overlap test in shouldShowSectionTitleButton.
    if (const auto title = sectionTitleButton())
        title->setAlpha(showTitle ? 1 : 0);

    // 4. Subtitle.
    const bool showSubtitle = shouldShowSubtitleLabel();
    if (showSubtitle) {
        // The text is rebuilt in each pass that shows it, since its colour depends on the
        // translucent state as well as on the subtitle.
        auto string = TSAttributedText::attributedStringWithText(ts_uppercaseString(subtitle_),
            defaultFontOfSize(12, 1),
            translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
        string->setKern(1.5f);
        string->setLineHeightMultiple(1.2f);
        string->setTextAlignment(TSTextAlignment::Center);
        if (!subtitleLabel_) {
            subtitleLabel_ = std::make_shared<TSLabel>();
            subtitleLabel_->setUseConstantLineHeight(false);
            addSubview(subtitleLabel_);
        }
        subtitleLabel_->setMaxNumberOfLines(1);
        subtitleLabel_->setBackgroundColor(backgroundColor());
        subtitleLabel_->setShadowColor(
            translucent_ ? std::optional<Color>(TSColorPalette::translucentTextShadowColor()) : std::nullopt);
        subtitleLabel_->setAttributedString(string);
    } else if (subtitleLabel_) {
        // Unlike the buttons, which are hidden by alpha, the label is dropped altogether and made
        // anew when the subtitle returns.
        subtitleLabel_->removeFromSuperview();
        subtitleLabel_.reset();
    }

    return showSubtitle;
}

// Steps 5 to 10; answers where the next control on the right must end.
float TSPageHeaderView::layoutRightControls()
{
    const Rect b = bounds();
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    const auto d = delegate();
    // 5. Icons of the right-hand buttons.
    float right = b.maxX();
    // Colours are read once per pass and shared by the icon helpers below. This is why the images
    // are set again in later passes: a change of translucency reaches the buttons through them.
    const Color iconColor = translucent_ ? TSColorPalette::buttonWhiteColor() : TSColorPalette::buttonColor();
    const std::optional<Color> iconShadow
        = translucent_ ? std::optional<Color>(TSColorPalette::buttonTranslucentShadowColor()) : std::nullopt;
    const Color background = backgroundColor();
    auto icon = [&](const char* mask) {
        return imageWithMaskImageNamed(QString::fromLatin1(mask), iconColor, iconShadow, background);
    };
    auto highlightedIcon = [&](const char* mask) {
        return imageWithMaskImageNamed(QString::fromLatin1(mask), TSColorPalette::buttonHighlightedColor());
    };

    // 6. Sidebar (content guide) button.
    const bool showSidebar = shouldShowSidebarButton();
    if (showSidebar) {
        if (!sidebarButton_) {
            sidebarButton_ = std::make_shared<TSButton>();
            sidebarButton_->addTarget(self, kSidebarButtonTapped, platform::ControlEventTouchUpInside);
            sidebarButton_->setHitInsets(platform::EdgeInsets(-16, -8, -16, -8));
            sidebarButton_->setAccessibilityLabel(headerLoc("CONTENT_GUIDE_AX_TITLE"));
            addSubview(sidebarButton_);
        }
        // The image comes before sizeToFit, which takes the button's size from it.
        sidebarButton_->setImage(icon("icon-menu-mask.png"), platform::ControlStateNormal);
        sidebarButton_->setImage(highlightedIcon("icon-menu-mask.png"), platform::ControlStateHighlighted);
        // The sidebar button is sized and placed without animation, so during an animated pass it
        // does not grow or slide from its old frame.
        headerWithoutAnimations([&] {
            sidebarButton_->sizeToFit();
            setRight(*sidebarButton_, right - horizontalOuterMargin_,
                centredInBand(sidebarButton_->frame().size.height));
        });
        // From here on, right is the left edge of the control placed last. With bounds ending at
        // 1024, a margin of 16 and a button 32 wide, the origin is 1024 - 16 - 32 = 960, and the
        // next control ends one gap before that.
        right = sidebarButton_->frame().origin.x;
    }
    // The alpha is set outside the branch above so that a button made in an earlier pass is hidden
    // when it is no longer wanted. The divider, cart and slideshow controls are handled alike.
    if (sidebarButton_)
        sidebarButton_->setAlpha(showSidebar ? 1 : 0);

    // 7. Divider between the sidebar and search buttons.
    const bool showSearch = shouldShowSearchButton();
    const bool showDivider = showSidebar && showSearch;
    if (showDivider) {
        if (!verticalDividerLineView_) {
            verticalDividerLineView_ = platform::ImageView::create(Rect(0, 0, 1, 36));
            addSubview(verticalDividerLineView_);
        }
        verticalDividerLineView_->setBackgroundColor(translucent_
                ? TSColorPalette::gridTranslucentDividerColor()
                : TSColorPalette::gridDividerColor());
        // The divider needs both neighbours to show, so the sidebar button exists here and has
        // already been placed. The divider shares its top edge.
        setRight(*verticalDividerLineView_, right - kControlGap, sidebarButton_->frame().origin.y);
        right = verticalDividerLineView_->frame().origin.x;
    }
    if (verticalDividerLineView_)
        verticalDividerLineView_->setAlpha(showDivider ? 1 : 0);

    // 8. Search button; its action travels up the responder chain to the header.
    if (showSearch) {
        if (!searchButton_) {
            searchButton_ = std::make_shared<TSButton>(Rect());
            searchButton_->setImage(icon("icon-search-mask.png"), platform::ControlStateNormal);
            searchButton_->setImage(
                highlightedIcon("icon-search-mask.png"), platform::ControlStateHighlighted);
            searchButton_->setAdjustsImageWhenHighlighted(true);
            searchButton_->addTarget(nullptr, kSearchButtonTapped, platform::ControlEventTouchUpInside);
            searchButton_->setAccessibilityLabel(headerLoc("ADD_MORE_SEARCH_TITLE"));
            searchButton_->setExclusiveTouch(true);
            searchButton_->setHitOutset(16);
            // Size and y are fixed at creation, after the image is in place; later passes move the
            // button horizontally and leave its y alone.
            searchButton_->sizeToFit();
            setFrameOriginY(searchButton_.get(), centredInBand(searchButton_->frame().size.height));
            addSubview(searchButton_);
        }
        const auto tinted = icon("icon-search-mask.png");
        // The image is set again only when it is a different object from the one shown.
        if (searchButton_->imageForState(platform::ControlStateNormal) != tinted)
            searchButton_->setImage(tinted, platform::ControlStateNormal);
        setRight(*searchButton_, right - kControlGap, searchButton_->frame().origin.y);
        right = searchButton_->frame().origin.x;
    }
    // While searching, the button is made transparent but stays in the tree, so
    // frameForQuickSearchBar can still take y and height from its frame.
    if (searchButton_)
        searchButton_->setAlpha(searching_ ? 0 : 1);

    // 9. Cart button.
    const bool showCart = showShoppingCartButton_ && !searching_;
    if (showCart) {
        if (!shoppingCartButton_) {
            shoppingCartButton_ = std::make_shared<TSButton>();
            shoppingCartButton_->addTarget(
                self, kShoppingCartButtonTapped, platform::ControlEventTouchUpInside);
            shoppingCartButton_->setAccessibilityLabel(headerLoc("SHOPPING_CART_BUTTON"));
            addSubview(shoppingCartButton_);
        }
        shoppingCartButton_->setImage(icon("icon-cart-mask.png"), platform::ControlStateNormal);
        shoppingCartButton_->setImage(imageWithMaskImageNamed(QStringLiteral("icon-cart-mask.png"),
                                          TSColorPalette::buttonHighlightedColor(), std::nullopt, background),
            platform::ControlStateHighlighted);
        // The button is measured in each pass that shows it, after its images are set, and then
        // placed to the left of whatever came before it.
        shoppingCartButton_->sizeToFit();
        setRight(*shoppingCartButton_, right - kControlGap,
            centredInBand(shoppingCartButton_->frame().size.height));
        right = shoppingCartButton_->frame().origin.x;
    }
    if (shoppingCartButton_)
        shoppingCartButton_->setAlpha(showCart ? 1 : 0);

    // 10. Debug slideshow toggle.
    const bool showSlideshow = platform::UserDefaults::standard()->boolForKey(kDebugShowSlideshowButton);
    if (showSlideshow) {
        if (!slideshowButton_) {
            slideshowButton_ = std::make_shared<TSButton>(Rect(0, 0, 30, 30));
            slideshowButton_->addTarget(self, kSlideshowButtonTapped, platform::ControlEventTouchUpInside);
            addSubview(slideshowButton_);
        }
        slideshowButton_->setTintColor(iconColor);
        // Selected means paused. With no delegate the slideshow counts as not playing, so the
        // toggle starts out selected.
        slideshowButton_->setSelected(!(d && d->headerViewIsSlideshowPlaying(*this)));
        setRight(
            *slideshowButton_, right - kControlGap, centredInBand(slideshowButton_->frame().size.height));
        right = slideshowButton_->frame().origin.x;
    }
    if (slideshowButton_)
        slideshowButton_->setAlpha(showSlideshow ? 1 : 0);

    return right;
}

void TSPageHeaderView::placeTitleAndSubtitle(float left, float right, bool showSubtitle)
{
    const Rect b = bounds();
    const auto d = delegate();
    // 11. Title and subtitle never animate: they jump to their places even inside an animated pass.
    headerWithoutAnimations([&] {
        const float leftLimit = left + kControlGap;
        const float rightLimit = right - kControlGap;
        // With bounds starting at 0 this is simply the distance between the limits: for a width of
        // 768 and limits of 300 and 700, 768 - 300 - 68 = 400.
        const float available = b.size.width - leftLimit - (b.maxX() - rightLimit);
        if (subtitleLabel_)
            sizeToFitInWidth(subtitleLabel_.get(), available);
        // The member is read directly, so no title is created this late in the pass. Without one
        // there is nothing to hang the subtitle from.
        const auto title = sectionTitleButton_;
        if (!title)
            return;
        title->setEnabled(d && d->headerViewShouldEnableSectionTitleButton(*this));
        title->setTranslucent(translucent_);
        // The title first gets the full room and a matching maximum width; sizeToFit then shrinks
        // it to its content within that limit.
        title->setFrame(Rect(title->frame().origin, Size(available, b.size.height)));
        title->setMaxWidth(available);
        title->sizeToFit();
        Rect f = title->frame();
        f.origin.x = TSRoundToScreenGrid((b.size.width - f.size.width) / 2) + title->titleViewCenterXOffset();
        // The title is centred on the whole header first and moved only if a side control is in
        // the way. With a header of 768, a title of 200 and no offset, the centred x is 284; a
        // left limit of 300 moves it to 300. The right limit is applied afterwards, so it wins if
        // the two conflict.
        f.origin.x = std::max(f.origin.x, leftLimit);
        if (f.maxX() > rightLimit)
            f.origin.x = rightLimit - f.size.width;
        float blockHeight = f.size.height;
        if (showSubtitle && subtitleLabel_)
            blockHeight += subtitleLabel_->frame().size.height + 1;
        // Title and subtitle are centred vertically as one block. With a height of 60, a title of
        // 30 and a subtitle of 15, the block is 30 + 15 + 1 = 46, so the title starts at 7 and the
        // subtitle at 7 + 30 + 1 = 38.
        f.origin.y = TSRoundToScreenGrid((b.size.height - blockHeight) / 2);
        title->setFrame(f);
        // Must follow setFrame and come before the subtitle is placed, since the subtitle is
        // aligned with the title's final frame.
        ensureIntegralOrigin(title.get());
        if (showSubtitle && subtitleLabel_) {
            centerHorizontallyWith(subtitleLabel_.get(), title.get());
            setFrameOriginY(subtitleLabel_.get(), title->frame().maxY() + 1);
            Rect s = subtitleLabel_->frame();
            // The subtitle is kept within the same limits as the title. It can be the wider of the
            // two, so a title that fits does not ensure that its subtitle does.
            s.origin.x = std::max(s.origin.x, leftLimit);
            if (s.maxX() > rightLimit)
                s.origin.x = rightLimit - s.size.width;
            subtitleLabel_->setFrame(s);
        }
    });
}

void TSPageHeaderView::didAddSections(const platform::Value& userInfo)
{
    // Notifications about other sections are ignored; the section is compared with that of the
    // feed held now, not the one the button was made for.
    if (feed_ && sectionsHold(userInfo, feed_->section()))
        removeAddSectionButton();
}

void TSPageHeaderView::removeAddSectionButton()
{
    TS_ASSERT_MAIN_THREAD();
    if (!addSectionButton_)
        return;
    // Moving the pointer out leaves the member null at once, so a layout pass or a second
    // notification during the fade no longer treats the departing button as the current one.
    auto button = std::move(addSectionButton_);
    // A hidden header has nothing to fade, so the button goes at once and the snapshot is renewed
    // without blocking touches.
    if (isHidden()) {
        button->removeFromSuperview();
        setNeedsSnapshot(this);
        return;
    }
    // Touches are ignored while the button fades; the bound ends that even when the fade's
    // completion never comes, so the application cannot stay deaf to touches.
    auto ignoring
        = TSBoundedInteractionIgnoring::begin(kAnimationDuration + TSBoundedInteractionIgnoring::kSlack);
    removalIgnoring_ = ignoring;
    const auto weak = weakFrom(this);
    removeFromSuperviewAnimated(button, kAnimationDuration, [weak, ignoring] {
        // Touches are given back before the header is looked up, so this happens even if the
        // header is gone by then. The weak pointer keeps the closure from extending the header's
        // life.
        ignoring->end();
        if (auto self = weak.lock())
            setNeedsSnapshot(self.get());
    });
}

void TSPageHeaderView::setIsAccessibilityElement(bool accessible)
{
    controlsAccessible_ = accessible;
}

void TSPageHeaderView::tryShowHint()
{
    // Hints are offered to controls that already exist; this method creates none, so a call before
    // the first layout pass shows nothing.
    if (sectionTitleButton_)
        sectionTitleButton_->tryShowHint();
    if (addSectionButton_)
        TSHinting::tryShowHintWithTag(addSectionButton_.get(), QStringLiteral("gridViewAddSectionButton"));
    if (shoppingCartButton_)
        TSHinting::tryShowHintWithTag(
            shoppingCartButton_.get(), QStringLiteral("gridViewShoppingCartButton"));
    if (sidebarButton_)
        TSHinting::tryShowHintWithTag(sidebarButton_.get(), QStringLiteral("gridViewContentGuideButton"));
    if (backButton_)
        TSHinting::tryShowHintWithTag(backButton_.get(), QStringLiteral("gridViewBackButton"));
}

void TSPageHeaderView::tryShowFirstFlipHint()
{
    if (sidebarButton_)
        TSHinting::tryShowHintWithTag(sidebarButton_.get(), QStringLiteral("firstFlipContentGuide"));
}

void TSPageHeaderView::fakeTapOnSearch()
{
    // Takes the same path as a real tap, so it also needs a delegate and a search button made by
    // an earlier pass.
    searchButtonTapped();
}

void TSPageHeaderView::backButtonTapped()
{
    // The button is passed by reference, so its existence is checked along with the delegate's.
    if (const auto d = delegate(); d && backButton_)
        d->backButtonTapped(*this, *backButton_);
}

void TSPageHeaderView::handleBackButtonLongPress(platform::GestureRecognizer& recognizer)
{
    // A long press reports several states while the finger is down. Reacting to the first alone
    // gives the delegate one call per press.
    if (recognizer.state() != platform::GestureRecognizerState::Began)
        return;
    if (const auto d = delegate(); d && backButton_)
        d->backButtonLongPressed(*this, *backButton_);
}

void TSPageHeaderView::sidebarButtonTapped()
{
    if (const auto d = delegate())
        d->headerViewSidebarButtonTapped(*this);
}

void TSPageHeaderView::addSectionButtonTapped()
{
    // Disabled before the delegate is told, so a second tap cannot ask for the same section again
    // while the first is being handled.
    if (addSectionButton_)
        addSectionButton_->setEnabled(false);
    if (const auto d = delegate())
        d->headerViewAddSectionButtonTapped(*this);
    // The count is optional and is taken even when there is no delegate.
    if (const auto count = usageSlot().get())
        count(QStringLiteral("sectionAddButtonTapped"));
}

void TSPageHeaderView::sectionTitleButtonTapped()
{
    if (const auto d = delegate(); d && sectionTitleButton_)
        d->sectionTitleButtonTapped(*this, *sectionTitleButton_);
}

void TSPageHeaderView::shoppingCartButtonTapped()
{
    if (const auto d = delegate())
        d->headerViewShoppingCartButtonTapped(*this);
}

void TSPageHeaderView::searchButtonTapped()
{
    if (const auto d = delegate(); d && searchButton_)
        d->searchButtonTapped(*this, *searchButton_);
}

void TSPageHeaderView::slideshowButtonTapped(platform::View* sender)
{
    // The action carries its sender, and a call from anything but the current toggle is ignored.
    if (!slideshowButton_ || sender != slideshowButton_.get())
        return;
    // A tap flips the state. While playing, the toggle is not selected, so paused becomes true,
    // the toggle is selected and the pause action is sent; the next tap does the reverse.
    const bool paused = !slideshowButton_->isSelected();
    slideshowButton_->setSelected(paused);
    if (paused)
        ts_onResponderChain(this, kTSPauseSlideshow);
    else
        ts_onResponderChain(this, kTSPlaySlideshow);
}
