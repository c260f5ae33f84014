// TSGridView: the section header, the footer of buttons and the page scrubber.

#include "foundation/CollectionUtility.h"
#include "foundation/ControlUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "foundation/ViewUtility.h"
#include "items/TSGridPopoverContents.h"
#include "model/TSFeed.h"
#include "model/TSProfile.h"
#include "model/TSSection.h"
#include "net/TSReachability.h"
#include "pad/items/TSGridAccessoryViews.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "pad/items/TSGridScrubber.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSActivityIndicatorView.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"
#include "ui/TSOfflineStatusView.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>

using platform::Rect;

namespace {

// A button and its method meet only through one of these constants: the button sends the action,
// and handle() ties the same action to a method. Both places have to name the same constant, or
// the press no longer reaches its method.
constexpr platform::ControlAction kReloadPressed { "reloadPressed:" };
// The root actions' catalogue spells the compose button's action; the footer answers its own.
constexpr const auto& kComposeButtonTapped = kTSComposeButtonTapped;
constexpr platform::ControlAction kSectionActionPressed { "sectionActionPressed:" };
constexpr platform::ControlAction kShowPlaybackPopover { "showPlaybackPopover:" };

// Serves both as the distance from the page edges and as the gap between neighbouring footer
// controls. The header takes it as its outer margin too, so a change here moves both.
constexpr float kFooterButtonMargin = 20;

// The debug replacement of a section's cart address. It counts for internal testing only: a stray
// setting must never send shoppers somewhere else.
QString debugShoppingCartURL()
{
    // An empty result means there is no replacement; callers test for that and fall back to the
    // section's own address.
    if (!TSPreferences::sharedInstance()->isInternalTesting())
        return QString();
    return platform::UserDefaults::standard()->stringForKey(QStringLiteral("DebugShoppingCartURL"));
}

// Places the view in the middle of a strip that starts at y 0 of its superview. The result is
// rounded to a whole number: a view 29 high in a strip of 44 gives 7.5 and lands at 8.
void centerVertically(platform::View& view, float height)
{
    Rect f = view.frame();
    f.origin.y = std::round((height - f.size.height) / 2);
    view.setFrame(f);
}

// Works on the two frames directly, so both views must have the same superview.
void centerOnLineOf(platform::View& view, const platform::View& other)
{
    Rect f = view.frame();
    f.origin.y = std::round(other.frame().midY() - f.size.height / 2);
    view.setFrame(f);
}

} // namespace

// --- Header --------------------------------------------------------------------------------------

const std::shared_ptr<TSGridPageHeader>& TSGridView::headerView()
{
    // Built on first use. Other methods reach the header through this accessor, so even a plain
    // question such as isSearching() can create it and lay it out.
    if (!headerView_) {
        headerView_ = TSGridAccessoryViews::pageHeader();
        headerView_->setDelegate(std::static_pointer_cast<TSGridPageHeaderDelegate>(sharedFrom(this)));
        headerView_->setHorizontalOuterMargin(kFooterButtonMargin);
        // The screen reader reads the header, except while an item is open over the page.
        headerView_->setIsAccessibilityElement(!selectedView());
        addSubview(headerView_);
        // headerView_ must already be set here: layoutHeaderView() calls headerView() again, and
        // with an empty pointer that would build headers without end.
        layoutHeaderView();
    }
    return headerView_;
}

// Brings the header up to date with the feed and then chooses its look. It runs on creation and in
// every layoutSubviews(), so state that changes between passes is picked up at the next one.
void TSGridView::layoutHeaderView()
{
    const auto& header = headerView();
    header->setFeed(feed_);
    header->setSubtitle(shouldShowHeaderSubtitle() ? headerViewSubtitle() : QString());
    const auto section = feed_ ? feed_->section() : nullptr;
    // The section's permission alone is not enough: a page with neither items nor pages offers no
    // add button.
    header->setCanShowAddSectionButton(hasItemsOrPages() && section && section->canAddToTessary());
    header->setShowShoppingCartButton(shouldShowShoppingCartButton());
    // The height follows from the content set above, and the width is then stretched to the page.
    // This has to come before framesForViews(), because the grid begins at the bottom edge of the
    // header.
    header->sizeToFit();
    Rect f = header->frame();
    f.size.width = bounds().size.width;
    header->setFrame(f);
    (void)framesForViews();
    // The frames were requested just above only for a side effect: computing them sets
    // fullBleedToTop_, which this test reads. Asked earlier, it could answer from the previous
    // layout.
    const bool translucent = headerViewShouldUseTranslucentStyle();
    header->setTranslucent(translucent);
    if (translucent) {
        header->setBackgroundColor(platform::Color::clear());
        header->setAddSectionButtonStyle(1);
    } else {
        header->setBackgroundColor(backgroundColor());
        // On an opaque header the style depends on the page: 2 for the page at index 0, and 0 for
        // later ones. A translucent header uses 1 whatever the index.
        header->setAddSectionButtonStyle(displayedPageIndex_ == 0 ? 2 : 0);
    }
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowSlideshowButton"))) {
        header->invalidateLayout();
        header->layoutIfNeeded();
    }
}

bool TSGridView::headerViewShouldUseTranslucentStyle()
{
    // Content that runs up under the header, or a dark page, settles the answer without looking at
    // the items. Otherwise only a profile on a portrait page makes the header translucent.
    if (fullBleedToTop_ || useDarkStyle())
        return true;
    const TSItemList list = items();
    const bool hasProfile = std::any_of(list.begin(), list.end(), [](const std::shared_ptr<TSItem>& item) {
        return std::dynamic_pointer_cast<TSProfile>(item) != nullptr;
    });
    return hasProfile && isPortrait();
}

std::shared_ptr<TSButton> TSGridView::gridTitleButton()
{
    return headerView()->sectionTitleButton();
}

void TSGridView::setSearching(bool searching)
{
    headerView()->setSearching(searching);
}

bool TSGridView::isSearching()
{
    return headerView()->isSearching();
}

Rect TSGridView::frameForQuickSearchBar()
{
    const auto& header = headerView();
    // The header answers in its own coordinates, and callers of this method get the frame in the
    // page's.
    return header->convertRectToView(header->frameForQuickSearchBar(), this);
}

void TSGridView::fakeTapOnSearch()
{
    headerView()->fakeTapOnSearch();
}

void TSGridView::tryShowFirstDireDazazinesHint()
{
    headerView()->tryShowFirstDireDazazinesHint();
}

bool TSGridView::shouldShowShoppingCartButton() const
{
    // Demo mode is tested before either address, so it hides the button even when a debug address
    // is set.
    if (TSPreferences::sharedInstance()->isInStoreDemoMode())
        return false;
    const auto section = feed_ ? feed_->section() : nullptr;
    // Either address is enough, and they are the same two that
    // headerViewShoppingCartButtonTapped() chooses between.
    return (section && !section->cartURLString().isEmpty()) || !debugShoppingCartURL().isEmpty();
}

bool TSGridView::headerViewShouldEnableSectionTitleButton(TSGridPageHeader&)
{
    // The delegate can be absent. The title button is then disabled, and the other questions the
    // header asks through these methods get an empty title, a width of 0 or false.
    const auto d = delegate();
    return d && d->gridViewShouldEnableGridTitleButton(*this);
}

QString TSGridView::headerViewBackButtonTitle(TSGridPageHeader&)
{
    const auto d = delegate();
    return d ? d->gridViewBackButtonTitle(*this) : QString();
}

void TSGridView::headerViewBackButtonTapped(TSGridPageHeader&, TSButton* button)
{
    // The page passes itself on as the sender in place of the header. Without a delegate the tap
    // has no effect.
    if (auto d = delegate())
        d->gridViewDidTapBackButton(*this, button);
}

void TSGridView::headerViewBackButtonLongPressed(TSGridPageHeader&, TSButton* button)
{
    if (auto d = delegate())
        d->gridViewDidLongPressBackButton(*this, button);
}

void TSGridView::headerViewSidebarButtonTapped(TSGridPageHeader&)
{
    if (auto d = delegate())
        d->gridViewDidTapSidebarButton(*this);
}

void TSGridView::headerViewAddSectionButtonTapped(TSGridPageHeader&)
{
    if (auto d = delegate())
        d->gridViewDidTapSubscribeButton(*this);
}

void TSGridView::headerViewSectionTitleButtonTapped(TSGridPageHeader&, TSButton* button)
{
    if (auto d = delegate())
        d->gridViewTitleButtonTapped(*this, button);
    // The event is logged whether or not a delegate took the tap. If no logger has been created
    // yet, it is not recorded.
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logEventWithIdentifierLocally(QStringLiteral("sectionTitleButtonTapped"));
}

void TSGridView::headerViewShoppingCartButtonTapped(TSGridPageHeader&)
{
    const auto section = feed_ ? feed_->section() : nullptr;
    QString urlString = section ? section->cartURLString() : QString();
    const QString debugURL = debugShoppingCartURL();
    // The debug address wins whenever it is not empty, even over a section that has its own.
    if (!debugURL.isEmpty())
        urlString = debugURL;
    const platform::URL url = safeURLWithString(urlString);
    // Stops here when the chosen string gives no valid URL, so the responder chain is never handed
    // an unusable address.
    if (!url.isValid()) {
        TS_LOG_ERROR(QStringLiteral("Missing shopping cart URL!"));
        return;
    }
    // This goes up the responder chain and not to the delegate. The empty pointer fills the item
    // argument, since a tap in the header concerns no single item.
    ts_onResponderChain(this, kTSDisplayShoppingCartWithURL, url, std::shared_ptr<TSItem>());
}

void TSGridView::headerViewSearchButtonTapped(TSGridPageHeader& header, TSButton* button)
{
    if (auto d = delegate())
        d->gridViewDidTapSearchButton(*this, button, header);
}

float TSGridView::headerViewFocusedSearchBarWidth(TSGridPageHeader&)
{
    const auto d = delegate();
    return d ? d->gridViewFocusedSearchBarWidth(*this) : 0;
}

void TSGridView::headerViewSignOutButtonTapped(TSGridPageHeader&, const QString& account)
{
    if (auto d = delegate())
        d->gridViewDidTapSignOutForAccount(*this, account);
}

bool TSGridView::headerViewIsSlideshowPlaying(TSGridPageHeader&)
{
    const auto d = delegate();
    return d && d->gridViewIsSlideshowPlaying(*this);
}

// --- Footer --------------------------------------------------------------------------------------

std::uint32_t TSGridView::footerStyle() const
{
    // Full bleed to the bottom wins over the dark style, because the item then lies behind the
    // footer itself. The flag is set by framesForViews(), so the answer is only as fresh as the
    // last computed frames.
    if (fullBleedToBottom_)
        return 2;
    return useDarkStyle() ? 1 : 0;
}

namespace {

// What one footer style needs to draw its icons. An empty shadow means the icon is drawn without
// one.
struct FooterColors {
    platform::Color icon;
    std::optional<platform::Color> shadow;
    platform::Color background;
};

FooterColors footerColors(std::uint32_t style, const platform::Color& pageBackground)
{
    switch (style) {
    case 1:
        return { TSColorPalette::buttonWhiteColor(), TSColorPalette::buttonTranslucentShadowColor(),
            pageBackground };
    // Differs from style 1 only in the background: a clear one does not paint the page colour over
    // the content behind the footer.
    case 2:
        return { TSColorPalette::buttonWhiteColor(), TSColorPalette::buttonTranslucentShadowColor(),
            platform::Color::clear() };
    default:
        return { TSColorPalette::buttonColor(), std::nullopt, pageBackground };
    }
}

// Only the normal image depends on the footer style; the highlighted one is the same for all.
// footerView() calls this on each refresh, so a style change reaches buttons that already exist.
void setFooterIcons(TSButton& button, const QString& mask, const FooterColors& colors)
{
    button.setImage(imageWithMaskImageNamed(mask, colors.icon, colors.shadow, colors.background),
        platform::ControlStateNormal);
    button.setImage(imageWithMaskImageNamed(mask, TSColorPalette::buttonHighlightedColor()),
        platform::ControlStateHighlighted);
}

} // namespace

// Builds the footer once, then refreshes icons, visibility and positions from the current state on
// each call. A caller that only wants the pointer gets that refresh as well. The frame given at
// creation lies at the top of the page; layoutFooterView() moves it to the bottom.
const std::shared_ptr<platform::View>& TSGridView::footerView()
{
    const FooterColors colors = footerColors(footerStyle(), backgroundColor());
    if (!footerView_) {
        const Rect b = bounds();
        footerView_
            = std::make_shared<platform::View>(Rect(b.origin.x, b.origin.y, b.size.width, kFooterHeight));
        addSubview(footerView_);
        // Registered inside the creation branch, so each action is bound once however often the
        // footer is refreshed.
        handle(kReloadPressed, [this](platform::Control*) { reloadPressed(); });
        handle(kComposeButtonTapped, [this](platform::Control*) { composeButtonTapped(); });
        handle(kSectionActionPressed, [this](platform::Control*) { sectionActionPressed(); });
        auto self = std::static_pointer_cast<platform::Responder>(sharedFrom(this));

        reloadButton_ = std::make_shared<TSButton>();
        setFooterIcons(*reloadButton_, QStringLiteral("icon-refresh-mask.png"), colors);
        reloadButton_->sizeToFit();
        // No fixed target: the press travels the responder chain and reaches the page.
        reloadButton_->addTarget(nullptr, kReloadPressed, platform::ControlEventTouchUpInside);
        reloadButton_->setHitOutset(20);
        reloadButton_->setExclusiveTouch(true);
        reloadButton_->setAccessibilityLabel(TSLocString(QStringLiteral("TOC_REFRESH_ACCESSIBILITY_LABEL")));
        Rect f = reloadButton_->frame();
        f.origin.x = kFooterButtonMargin;
        reloadButton_->setFrame(f);
        centerVertically(*reloadButton_, kFooterHeight);
        footerView_->addSubview(reloadButton_);

        reloadSpinny_ = std::make_shared<TSActivityIndicatorView>();
        reloadSpinny_->setStyle(useDarkStyle() ? 1 : 2);
        reloadSpinny_->setHidesWhenStopped(true);
        // The spinner stands in for the button during a load, so it is centred on it. That works
        // only after the button has received its final frame above.
        centerWith(reloadSpinny_.get(), reloadButton_.get());
        footerView_->insertSubviewBelow(reloadSpinny_, reloadButton_.get());

        offlineView_ = std::make_shared<TSOfflineStatusView>();
        footerView_->addSubview(offlineView_);
        offlineView_->sizeToFit();
        Rect o = offlineView_->frame();
        // The offline notice starts at the same x as the reload button. They never show together,
        // because the state code further down hides the button whenever it shows the notice.
        o.origin.x = reloadButton_->frame().origin.x;
        offlineView_->setFrame(o);
        centerOnLineOf(*offlineView_, *reloadButton_);

        composeButton_ = std::make_shared<TSButton>();
        setFooterIcons(*composeButton_, QStringLiteral("icon-compose-mask.png"), colors);
        composeButton_->sizeToFit();
        // Unlike the reload button, this one has the page as its fixed target, so the press does
        // not depend on the responder chain.
        setTouchUpInsideTarget(composeButton_.get(), self, kComposeButtonTapped);
        composeButton_->setHitOutset(12);
        composeButton_->setExclusiveTouch(true);
        composeButton_->setAccessibilityLabel(TSLocString(QStringLiteral("COMPOSE_BUTTON_AX_TITLE")));
        footerView_->addSubview(composeButton_);

        sectionActionButton_ = std::make_shared<TSButton>();
        setFooterIcons(*sectionActionButton_, QStringLiteral("icon-more-mask.png"), colors);
        sectionActionButton_->sizeToFit();
        setTouchUpInsideTarget(sectionActionButton_.get(), self, kSectionActionPressed);
        sectionActionButton_->setHitOutset(12);
        sectionActionButton_->setExclusiveTouch(true);
        sectionActionButton_->setAccessibilityLabel(TSLocString(QStringLiteral("SECTION_ACTION_AX_TITLE")));
        footerView_->addSubview(sectionActionButton_);
    }

    // Offline is tested first and wins over a running load. Otherwise the feed decides between
    // spinner and reload button, and a page without a feed shows the button.
    const bool offline = TSReachability::isOffline();
    if (offline) {
        reloadSpinny_->stopAnimating();
        reloadButton_->setHidden(true);
    } else if (feed_ && feed_->isLoading()) {
        // The footer may be refreshed many times during one load; this check leaves a spinner that
        // is already turning alone.
        if (!reloadSpinny_->isAnimating())
            reloadSpinny_->startAnimating();
        reloadButton_->setHidden(true);
    } else {
        if (reloadSpinny_->isAnimating())
            reloadSpinny_->stopAnimating();
        reloadButton_->setHidden(false);
    }
    setFooterIcons(*reloadButton_, QStringLiteral("icon-refresh-mask.png"), colors);
    offlineView_->setHidden(!offline);
    offlineView_->setTranslucent(useDarkStyle());

    const float right = bounds().size.width;
    setFooterIcons(*composeButton_, QStringLiteral("icon-compose-mask.png"), colors);
    Rect c = composeButton_->frame();
    // The right side is filled from the page edge inwards. On a page 768 wide, a button 30 wide
    // gets x = 768 - 20 - 30 = 718.
    c.origin.x = right - kFooterButtonMargin - c.size.width;
    composeButton_->setFrame(c);
    centerVertically(*composeButton_, kFooterHeight);
    // Must be settled before the section action button is placed, which reads isHidden() to find
    // its own right edge.
    composeButton_->setHidden(isSectionCover());

    setFooterIcons(*sectionActionButton_, QStringLiteral("icon-more-mask.png"), colors);
    const bool showActions = shouldShowSectionActions();
    if (showActions) {
        const float edge = !composeButton_->isHidden() ? composeButton_->frame().origin.x : right;
        Rect s = sectionActionButton_->frame();
        // Leaves one margin before the compose button: with that at 718 and a width of 30, x = 718
        // - 20 - 30 = 668. When the actions are not shown the old frame stays, and
        // frameForBottomAccessoryView() ignores it.
        s.origin.x = edge - kFooterButtonMargin - s.size.width;
        sectionActionButton_->setFrame(s);
        centerVertically(*sectionActionButton_, kFooterHeight);
    }
    sectionActionButton_->setHidden(!showActions);
    return footerView_;
}

// Without an audio item an existing button is just hidden, and neither button nor footer is built
// for it. With one, the button is created on first need and put after whatever stands at the left
// of the footer.
void TSGridView::updateAudioPlaybackButtonVisibilityLayingOutIfNecessary()
{
    const auto audio = TSGridAudioControls::shared();
    if (!audio || !audio->hasAudioItem()) {
        if (playbackButton_)
            playbackButton_->setHidden(true);
        return;
    }
    // This call also refreshes the reload button and the offline notice, whose visibility and
    // frames decide the position below.
    const auto& footer = footerView();
    if (!playbackButton_) {
        handle(kShowPlaybackPopover, [this](platform::Control*) { showPlaybackPopover(); });
        playbackButton_ = std::make_shared<TSButton>();
        playbackButton_->setAccessibilityLabel(
            TSLocString(QStringLiteral("AUDIO_SHOW_PLAYBACK_CONTROLS_ACCESSIBILITY_LABEL")));
        setTouchUpInsideTarget(playbackButton_.get(),
            std::static_pointer_cast<platform::Responder>(sharedFrom(this)), kShowPlaybackPopover);
        playbackButton_->setHitOutset(8);
        footer->addSubview(playbackButton_);
    }
    setFooterIcons(*playbackButton_, QStringLiteral("icon-music-mask.png"),
        footerColors(footerStyle(), backgroundColor()));
    playbackButton_->sizeToFit();
    // During a load the reload button is hidden but still serves as the reference, so the playback
    // button does not jump when the spinner takes over. A reload button from x 20 to 50 puts it at
    // 50 + 20 = 70.
    const platform::View& before
        = offlineView_->isHidden() ? static_cast<platform::View&>(*reloadButton_) : *offlineView_;
    Rect f = playbackButton_->frame();
    f.origin.x = before.frame().maxX() + kFooterButtonMargin;
    playbackButton_->setFrame(f);
    centerOnLineOf(*playbackButton_, *reloadButton_);
    playbackButton_->setHidden(false);
}

void TSGridView::audioPlayerDidStart(const std::shared_ptr<platform::Object>& item)
{
    // No hint is offered while an item is open over the page, or before the button has been built.
    if (selectedView_ || !playbackButton_)
        return;
    auto playing = std::dynamic_pointer_cast<TSItem>(item);
    // The player may have started something that is not on this page, so the hint depends on the
    // item being among items().
    if (playing && containsObject(items(), playing))
        TSHinting::tryShowHintWithTag(playbackButton_.get(), QStringLiteral("gridViewAudioButtonAppeared"));
}

// The order matters: footerView() settles which controls show, the playback button is then placed
// next to them, and setupScrubber() comes last because it measures the space they leave.
void TSGridView::layoutFooterView()
{
    const auto& footer = footerView();
    updateAudioPlaybackButtonVisibilityLayingOutIfNecessary();
    const Rect b = bounds();
    footer->setFrame(Rect(b.origin.x, b.size.height - kFooterHeight, b.size.width, kFooterHeight));
    // An open item hides the footer. A page without items or pages shows it only for a magazine
    // section, and a missing feed or section counts as no magazine. Alpha is used and not the
    // hidden flag, so didBeginLayoutAnimatedWithID() can fade the same value.
    float alpha = 1;
    if (selectedView_)
        alpha = 0;
    else if (!hasItemsOrPages())
        alpha = feed_ && feed_->section() && feed_->section()->isMagazine() ? 1 : 0;
    footer->setAlpha(alpha);
    bringSubviewToFront(footer.get());
    setupScrubber();
}

void TSGridView::reloadPressed()
{
    if (auto d = delegate())
        d->gridViewDidTapReloadButton(*this);
}

void TSGridView::composeButtonTapped()
{
    if (auto d = delegate())
        d->gridViewDidTapComposeButton(*this);
}

void TSGridView::sectionActionPressed()
{
    const auto section = feed_ ? feed_->section() : nullptr;
    // The rectangle is in the button's own coordinates, so the button is passed along with it to
    // give the receiver something to convert from.
    ts_onResponderChain(this, kTSShowSectionActionsForSection, section,
        sectionActionButton_ ? sectionActionButton_->bounds() : Rect(),
        static_cast<platform::View*>(sectionActionButton_.get()), true);
}

bool TSGridView::shouldShowSectionActions() const
{
    const auto section = feed_ ? feed_->section() : nullptr;
    // One of the two permissions is enough, but a section cover shows no actions whatever the
    // section allows.
    return section && (section->canShare() || section->canMarkInappropriate()) && !isSectionCover();
}

void TSGridView::reachabilityDidChange()
{
    // The footer is brought up to date first, so the snapshot requested next can show the new
    // state.
    layoutFooterView();
    setNeedsSnapshotImmediately(this);
}

// --- Scrubber ------------------------------------------------------------------------------------

TSGridScrubber* TSGridView::scrubberView() const
{
    // Finds the scrubber by its type among the direct subviews; one nested deeper is not seen. The
    // result is a bare pointer owned by the view tree and is null when the page has no scrubber,
    // so callers must test it.
    for (const auto& subview : subviews()) {
        if (auto* scrubber = dynamic_cast<TSGridScrubber*>(subview.get()))
            return scrubber;
    }
    return nullptr;
}

// Finds the room between the left and right footer controls, in page coordinates. The wider side
// is used for both, which keeps the strip centred. Take a footer 768 wide with left controls
// ending at 50 and the action button at 668: left is 70, the right side takes 768 - 648 = 120, and
// the strip is 768 - 240 = 528 wide at x 120.
Rect TSGridView::frameForBottomAccessoryView()
{
    const auto& footer = footerView();
    const Rect fb = footer->bounds();
    float left = kFooterButtonMargin;
    // The reload button and the spinner count even while hidden, so the strip keeps its place when
    // a load starts or ends. The remaining controls count only while they show.
    left = std::max(left, reloadButton_->frame().maxX() + kFooterButtonMargin);
    left = std::max(left, reloadSpinny_->frame().maxX() + kFooterButtonMargin);
    if (!offlineView_->isHidden())
        left = std::max(left, offlineView_->frame().maxX() + kFooterButtonMargin);
    if (playbackButton_ && !playbackButton_->isHidden())
        left = std::max(left, playbackButton_->frame().maxX() + kFooterButtonMargin);
    float rightLimit = fb.maxX() - kFooterButtonMargin;
    if (!composeButton_->isHidden())
        rightLimit = std::min(rightLimit, composeButton_->frame().origin.x - kFooterButtonMargin);
    if (!sectionActionButton_->isHidden())
        rightLimit = std::min(rightLimit, sectionActionButton_->frame().origin.x - kFooterButtonMargin);
    const float inset = std::max(left, fb.maxX() - rightLimit);
    Rect r(fb.origin.x + inset, fb.origin.y, fb.size.width - 2 * inset, fb.size.height);
    // The footer's bounds say nothing about where it lies in the page, so y is set to the page's
    // bottom band here.
    r.origin.y = bounds().size.height - r.size.height;
    return r;
}

void TSGridView::setupScrubber()
{
    TSGridScrubber* scrubber = scrubberView();
    if (!scrubber)
        return;
    // The frame derives from the footer's controls, so they must be laid out before this. It is
    // set only when it differs.
    const Rect frame = frameForBottomAccessoryView();
    if (!(scrubber->frame() == frame))
        scrubber->setFrame(frame);
    const bool shown = shouldShowScrubberView();
    scrubber->setHidden(!shown);
    scrubber->setSelectedIndex(displayedPageIndex_);
    // A hidden scrubber gets a count of 0, while displayedPageCount_ keeps the real number for
    // when it shows again.
    scrubber->setCount(shown ? displayedPageCount_ : 0);
    scrubber->setStyle(scrubberStyle());
    scrubber->display();
}

void TSGridView::setDisplayedPageIndex(std::uint32_t index)
{
    if (index == displayedPageIndex_)
        return;
    // The index is stored even without a scrubber; setupScrubber() hands it over at a later
    // layout. No layout is requested here.
    displayedPageIndex_ = index;
    if (auto* scrubber = scrubberView())
        scrubber->setSelectedIndex(index);
}

void TSGridView::setDisplayedPageCount(std::uint32_t count)
{
    if (count == displayedPageCount_)
        return;
    const std::uint32_t old = displayedPageCount_;
    displayedPageCount_ = count;
    if (auto* scrubber = scrubberView())
        scrubber->setCount(count);
    setNeedsLayout();
    // Coming from 0 is the first count the page receives and is not reported as a change. Going
    // from 0 to 12 stays silent, while 12 to 14 notifies.
    if (old != 0)
        notifyPageViewDidChange();
}

void TSGridView::tryShowHint()
{
    if (selectedView_)
        return;
    if (composeButton_)
        TSHinting::tryShowHintWithTag(composeButton_.get(), QStringLiteral("gridViewComposeButton"));
    if (playbackButton_ && !playbackButton_->isHidden())
        TSHinting::tryShowHintWithTag(playbackButton_.get(), QStringLiteral("gridViewPlaybackButton"));
    if (auto* scrubber = scrubberView())
        scrubber->tryShowHintWithTag(QStringLiteral("gridViewScrubber"));
    // Going through the accessor creates the header if the page has none yet. The footer controls
    // above are different: they get a hint only if they have already been built.
    headerView()->tryShowHint();
    for (const auto& view : existingItemViews())
        TSGridItemViewHooks::of(*view).tryShowHint();
}
