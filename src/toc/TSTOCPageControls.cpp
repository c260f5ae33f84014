/*
 * Builds and places the controls that surround a contents page's tile grid, and owns them on the
 * page's behalf. Each layout method decides whether its control applies to the device, page index,
 * orientation and search state, creates it on first need as a subview of the page, and then
 * positions it. Taps are sent to the page, not handled here. Some methods read frames that others
 * set: the account button follows the logo and the search bar, and the search bar fills the space
 * up to the ribbon, so the order in which the page calls them affects the result.
 */
#include "toc/TSTOCPageControls.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "guide/TSSearchBar.h"
#include "layout/text/FontUtility.h"
#include "net/TSReachability.h"
#include "platform/base/Format.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "toc/TSRibbonButton.h"
#include "toc/TSTOCPageServices.h"
#include "toc/TSTOCView.h"
#include "toc/TSTOCViewDelegate.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSOfflineStatusView.h"
#include "ui/TSPopoverBubbleView.h"
#include "ui/TSPopoverController.h"
#include "ui/TSUnreadCountBubbleLabel.h"

#include <cmath>

namespace {

QString controlsLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

float controlOuterMargin()
{
    return TSIsPhoneIdiom() ? 10 : 12;
}

constexpr float kHorizontalOuterMargin = 12;
constexpr float kSearchBarGap = 16;
constexpr float kDefaultFocusedSearchBarWidth = 300;

} // namespace

TSTOCPageControls::TSTOCPageControls(TSTOCView& page)
    : page_(page)
{
}

TSTOCPageControls::~TSTOCPageControls()
{
    // A page that goes while its playback popover is up takes the popover with it.
    if (popover_) {
        // The delegate is the page, so it is detached before the dismissal to keep the popover
        // from calling back into a page that is going away.
        popover_->setDelegate({});
        popover_->tryDismissPopover(false, true, 0);
    }
}

std::shared_ptr<platform::Responder> TSTOCPageControls::target() const
{
    // Requires the page to be owned by a shared_ptr already, so the layout methods that attach
    // targets cannot run from the page's constructor.
    return platform::Object::sharedFrom(static_cast<platform::Responder*>(&page_));
}

float TSTOCPageControls::centredInBand(float height) const
{
    // The band is the strip between the grid's bottom and the page's bottom. With those at 708 and
    // 768, a control 24 high goes to 708 + (60 - 24) / 2 = 726; one taller than the band starts
    // above the grid's bottom.
    const float gridBottom = page_.gridFrame().maxY();
    const float band = page_.bounds().maxY() - gridBottom;
    return gridBottom + TSRoundToScreenGrid((band - height) / 2);
}

void TSTOCPageControls::layoutLogo()
{
    // The logo belongs to the first contents page on tablets only; elsewhere one made earlier is
    // hidden and kept.
    const bool show = !TSIsPhoneIdiom() && page_.tocPageIndex() == TSTOCView::firstTOCPageIndex();
    if (!show) {
        if (logo_)
            logo_->setHidden(true);
        return;
    }
    if (!logo_) {
        logo_ = std::make_shared<platform::ImageView>();
        const auto image = ts_imageNamed(QStringLiteral("tessary-logotype-toc.png"));
        logo_->setImage(image);
        // The picture sets the logo's size; if it cannot be loaded the frame stays empty and only
        // its origin is set below.
        if (image)
            logo_->setFrame(platform::Rect(platform::Point(), image->size()));
        logo_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        page_.addSubview(logo_);
    }
    // In portrait the logo heads the content area; in landscape it stands 34 points right of the
    // grid with its bottom on the grid's bottom line.
    const platform::Rect grid = page_.gridFrame();
    if (TSTOCView::isPortraitInterface())
        setFrameOrigin(logo_.get(), page_.contentFrame().origin);
    else
        setFrameOrigin(
            logo_.get(), platform::Point(grid.maxX() + 34, grid.maxY() - frameHeight(logo_.get())));
    logo_->setHidden(false);
}

void TSTOCPageControls::layoutAccountButton(bool searching)
{
    const bool phone = TSIsPhoneIdiom();
    // Tablets show the button in every state, while a phone drops it on the cover page and during
    // a search.
    const bool show = !phone || (!page_.nanoIsCoverPage() && !searching);
    if (!show) {
        if (account_)
            account_->setHidden(true);
        return;
    }
    if (!account_) {
        account_ = TSTOCPageServices::shared()->makeAccountButton();
        // Without a button from the services nothing is stored, so the next layout asks again.
        if (!account_)
            return;
        account_->setFrame(platform::Rect());
        account_->addTarget(
            target(), TSTOCView::kTessaryAccountButtonPressed, platform::ControlEventTouchUpInside);
        account_->setExclusiveTouch(false);
        account_->setBackgroundColor(page_.backgroundColor());
        page_.addSubview(account_);
    }
    // Repeated on each pass because two branches below may cut the width; without it a button once
    // narrowed would stay narrow after the space returned.
    account_->sizeToFit();
    const platform::Rect grid = page_.gridFrame();
    const platform::Rect b = page_.bounds();
    const float height = frameHeight(account_.get());
    const bool first = page_.tocPageIndex() == TSTOCView::firstTOCPageIndex();
    if (phone) {
        // Centred in a strip 52 points high at the top of the page: a button 32 high goes to y 10,
        // with x at 10 - 4 = 6.
        setFrameOrigin(account_.get(),
            platform::Point(controlOuterMargin() - 4, b.minY() + TSRoundToScreenGrid((52 - height) / 2)));
    } else if (!first) {
        const float x = kHorizontalOuterMargin - 4;
        setFrameOrigin(account_.get(), platform::Point(x, TSRoundToScreenGrid((grid.minY() - height) / 2)));
        // In portrait the button keeps clear of the search bar beside it.
        if (TSTOCView::isPortraitInterface() && searchBar_)
            setFrameWidth(
                account_.get(), std::min(frameWidth(account_.get()), frameOriginX(searchBar_.get()) - x));
    } else if (TSTOCView::isPortraitInterface()) {
        // The terms cancel to a bottom edge 8 points above the grid: a grid starting at y 100 and
        // a button 30 high give y 62.
        setFrameOrigin(account_.get(),
            platform::Point(kHorizontalOuterMargin - 4, grid.minY() - kHorizontalOuterMargin + 4 - height));
    } else {
        // The button sits 16 points above the logo, so layoutLogo has to run first for its current
        // position to count. Without a logo the same spot is worked out from the grid.
        const float logoX = logo_ ? frameOriginX(logo_.get()) : grid.maxX() + 34;
        const float logoY = logo_ ? frameOriginY(logo_.get()) : grid.maxY();
        const float x = logoX - 4;
        setFrameOrigin(account_.get(), platform::Point(x, logoY - 16 - height));
        // Keeps 12 points free at the page's right edge: with x at 730 on a page 1024 wide the
        // button gets at most 282.
        setFrameWidth(
            account_.get(), std::min(frameWidth(account_.get()), b.maxX() - x - kHorizontalOuterMargin));
    }
    account_->setHidden(false);
}

QString TSTOCPageControls::pageLabelText() const
{
    // The first text that applies wins: the demo watermark, then for internal testers an unusual
    // server address or, failing that, the app variant, and last the page count. An empty result
    // means no label, which layoutControlBand acts on.
    const auto preferences = TSPreferences::sharedInstance();
    QString text;
    if (preferences->isInStoreDemoMode()) {
        text = controlsLocString("IN_STORE_WATERMARK");
    } else if (preferences->isInternalTesting()) {
        if (preferences->host() != preferences->defaultHost()
            || preferences->scheme() != QStringLiteral("https"))
            text = platform::format(QStringLiteral("%@://%@ "), preferences->scheme(), preferences->host());
        else if (!isDefaultAppVariant())
            text = QStringLiteral("App Variant: ") + appVariant();
    }
    // Also reached by internal testers on the default server and variant, who see the ordinary
    // page count.
    if (text.isEmpty()) {
        auto delegate = page_.delegate();
        const std::uint32_t pages = delegate ? delegate->numberOfPagesForTableOfContentsView(page_) : 0;
        // A single page, or a page without a delegate, gets no count. The index starts at 0, so
        // index 0 of 3 reads as page 1 of 3.
        if (pages >= 2)
            text = platform::format(
                controlsLocString("TOC_PAGE_N_OF_N_FORMAT"), page_.tocPageIndex() + 1, pages);
    }
    return text;
}

void TSTOCPageControls::layoutControlBand()
{
    auto delegate = page_.delegate();
    const auto preferences = TSPreferences::sharedInstance();
    const bool demo = preferences->isInStoreDemoMode();
    const bool phone = TSIsPhoneIdiom();
    const float margin = controlOuterMargin();
    const platform::Rect grid = page_.gridFrame();
    const auto reachability = TSReachability::reachabilityForInternetConnection();
    // With no reachability object the connection is taken to be up, so the refresh button shows
    // and the offline badge does not.
    const bool reachable = !reachability || reachability->isReachable();

    if (!refresh_) {
        refresh_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-refresh-mask.png"), 0, false, page_.backgroundColor());
        refresh_->setAlpha(0);
        refresh_->addTarget(target(), TSTOCView::kReloadAllSections, platform::ControlEventTouchUpInside);
        refresh_->setExclusiveTouch(true);
        refresh_->setAccessibilityLabel(controlsLocString("TOC_REFRESH_ACCESSIBILITY_LABEL"));
        page_.addSubview(refresh_);
    }
    // Placement is kept out of any animation around this layout so the button does not glide,
    // while the alpha change further down can still fade.
    platform::View::performWithoutAnimation([&] {
        setFrameOrigin(refresh_.get(), platform::Point(margin, centredInBand(frameHeight(refresh_.get()))));
    });
    // The touch area reaches the view's left edge and 6 points beyond the button elsewhere.
    refresh_->setHitInsets(platform::EdgeInsets(-6, -frameOriginX(refresh_.get()), -6, -6));

    // Called only after refresh is placed, because the playback button is positioned from its
    // frame.
    updatePlaybackButton();

    // The offline badge stands in the refresh button's place while there is no connection.
    if (!offline_) {
        offline_ = std::make_shared<TSOfflineStatusView>();
        offline_->setTranslucent(phone);
        offline_->setAlpha(0);
        offline_->sizeToFit();
        page_.addSubview(offline_);
    }
    platform::View::performWithoutAnimation([&] {
        // Origin first, then the vertical centre, which replaces the y just set, then 4 points to
        // the right.
        setFrameOrigin(offline_.get(), refresh_->frame().origin);
        centerVerticallyWith(offline_.get(), refresh_.get());
        setFrameOriginX(offline_.get(), frameOriginX(offline_.get()) + 4);
    });
    // The two alphas are always opposite, so exactly one of refresh button and offline badge is
    // visible.
    refresh_->setAlpha(reachable ? 1 : 0);
    offline_->setAlpha(reachable ? 0 : 1);

    if (!demo) {
        if (!settings_) {
            settings_ = TSButton::buttonWithImageMaskName(
                QStringLiteral("icon-settings-mask.png"), 0, false, page_.backgroundColor());
            settings_->addTarget(target(), kTSShowSettings, platform::ControlEventTouchUpInside);
            settings_->setExclusiveTouch(true);
            settings_->setAccessibilityLabel(controlsLocString("TOC_SETTINGS_ACCESSIBILITY_LABEL"));
            settings_->setHitOutset(8);
            page_.addSubview(settings_);
        }
        // On the first page in landscape the button ends flush with the grid; on other tablet
        // pages it stays 12 points inside the grid's right edge, and on a phone 10 points inside
        // the page's.
        const bool firstLandscape
            = page_.tocPageIndex() == TSTOCView::firstTOCPageIndex() && !TSTOCView::isPortraitInterface();
        const float settingsRight
            = phone ? page_.bounds().maxX() - margin : grid.maxX() - (firstLandscape ? 0 : margin);
        setRightEdge(settings_.get(), settingsRight);
        setFrameOriginY(settings_.get(), centredInBand(frameHeight(settings_.get())));

        // The unread support messages in a bubble at the settings button's top right.
        const std::uint32_t unread = TSTOCPageServices::shared()->supportNotificationCount();
        // An unread count alone is not enough: the support feature must be enabled as well, or a
        // bubble from an earlier pass is hidden.
        if (unread > 0 && preferences->shouldEnableHelpshift()) {
            if (!supportBubble_) {
                supportBubble_ = std::make_shared<TSUnreadCountBubbleLabel>();
                supportBubble_->setBubbleColor(TSColorPalette::tessaryLinkColor());
                supportBubble_->setFont(defaultFontOfSize(10, 2));
                supportBubble_->setTextColor(TSColorPalette::whiteTextColor());
                supportBubble_->setShouldUseLessHorizontalMargin(true);
                page_.addSubview(supportBubble_);
            }
            supportBubble_->setUnreadCount(unread);
            supportBubble_->sizeToFit();
            // Uses the settings button's frame, so it follows the placement above, and it overlaps
            // the button's right edge by 6 points.
            setFrameOrigin(supportBubble_.get(),
                platform::Point(rightEdge(settings_.get()) - 6, frameOriginY(settings_.get()) + 2));
            supportBubble_->setHidden(false);
        } else if (supportBubble_) {
            supportBubble_->setHidden(true);
        }
    }

    // An empty text removes the label entirely instead of hiding it, because the edit button below
    // tests whether the label exists to choose its own position.
    const QString text = pageLabelText();
    if (text.isEmpty()) {
        if (pageLabel_) {
            pageLabel_->removeFromSuperview();
            pageLabel_.reset();
        }
    } else {
        if (!pageLabel_) {
            pageLabel_ = std::make_shared<platform::Label>();
            pageLabel_->setFont(defaultFontOfSize(phone ? 12 : (demo ? 14 : 16), 1));
            pageLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            pageLabel_->setBackgroundColor(page_.backgroundColor());
            page_.addSubview(pageLabel_);
        }
        // Measured again only for a new text. Doing so on each pass would also undo the wrapped
        // bounds that the demo branch sets.
        if (pageLabel_->text() != text) {
            pageLabel_->setText(text);
            pageLabel_->sizeToFit();
        }
        if (demo) {
            // The watermark wraps within the page, centred.
            pageLabel_->setNumberOfLines(0);
            // At most the page's width less 80, so 688 on a page 768 wide. Once wrapped the label
            // is exactly that wide, so the comparison fails and later passes skip the measuring
            // until the text changes or the page narrows.
            const float most = page_.bounds().size.width - 80;
            if (frameWidth(pageLabel_.get()) > most) {
                const platform::Size size = ts_integralSizeWithFont(
                    text, pageLabel_->font(), platform::Size(most, 1e6f), platform::LineBreakMode::WordWrap);
                pageLabel_->setBounds(platform::Rect(0, 0, most, size.height));
                pageLabel_->setTextAlignment(platform::TextAlignment::Center);
            }
        }
        // Centred across the grid, not the page, and placed last so that the final size of the
        // label counts.
        setFrameOrigin(pageLabel_.get(),
            platform::Point(
                grid.minX() + TSRoundToScreenGrid((grid.size.width - frameWidth(pageLabel_.get())) / 2),
                centredInBand(frameHeight(pageLabel_.get()))));
    }

    // Edit or done, beside the page label (or centred under the grid without one); tablet only.
    const bool editing = delegate && delegate->isEditingForTableOfContentsView(page_);
    if (!phone && !demo) {
        platform::View::performWithoutAnimation([&] {
            // A reference to the member itself, so creating the button through it fills done_ or
            // edit_; each is made only when its mode is first seen.
            auto& button = editing ? done_ : edit_;
            if (!button) {
                button
                    = TSButton::buttonWithTitle(controlsLocString(editing ? "DONE_BUTTON" : "EDIT_BUTTON"));
                // The link-coloured title without shadow of the page's small social buttons.
                button->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
                button->sizeToFit();
                button->addTarget(
                    target(), TSTOCView::kEditTOCButtonTapped, platform::ControlEventTouchUpInside);
                page_.addSubview(button);
            }
            // Depends on the label's final frame from above: a label ending at x 420 puts the
            // button at 432.
            const float x = pageLabel_
                ? rightEdge(pageLabel_.get()) + kHorizontalOuterMargin
                : grid.minX() + TSRoundToScreenGrid((grid.size.width - frameWidth(button.get())) / 2);
            setFrameOrigin(button.get(), platform::Point(x, centredInBand(frameHeight(button.get()))));
        });
        // Set outside the block without animation, so that a layout run inside an animation can
        // cross-fade the two buttons while their positions jump.
        if (done_)
            done_->setAlpha(editing ? 1 : 0);
        if (edit_)
            edit_->setAlpha(editing ? 0 : 1);
    }
    // Runs on phones and in demo mode too, where it hides buttons that an earlier pass created;
    // those never created are null and skipped.
    for (const auto& button : { edit_, done_ })
        if (button)
            button->setHidden(phone || demo);
}

void TSTOCPageControls::updatePlaybackButton()
{
    // Audio availability is asked anew on each call, and a button made earlier is hidden once
    // there is no item.
    const bool show = !TSIsPhoneIdiom() && TSTOCPageServices::shared()->hasAudioItem();
    if (!show) {
        if (playback_)
            playback_->setHidden(true);
        return;
    }
    if (!playback_) {
        playback_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-music-mask.png"), 0, false, page_.backgroundColor());
        playback_->setAccessibilityLabel(
            controlsLocString("AUDIO_SHOW_PLAYBACK_CONTROLS_ACCESSIBILITY_LABEL"));
        playback_->addTarget(target(), TSTOCView::kShowPlaybackPopover, platform::ControlEventTouchUpInside);
        page_.addSubview(playback_);
        playback_->sizeToFit();
        playback_->setHitOutset(6);
    }
    // Sits 20 points right of refresh: one spanning x 12 to 36 puts it at 56. If refresh has not
    // been created yet, the button keeps its old origin.
    if (refresh_) {
        centerVerticallyWith(playback_.get(), refresh_.get());
        setFrameOriginX(playback_.get(), rightEdge(refresh_.get()) + 20);
    }
    playback_->setHidden(false);
}

void TSTOCPageControls::showPlaybackPopover()
{
    // The popover is anchored to the playback button, so there is nothing to present from until
    // that exists.
    if (!playback_)
        return;
    auto content = TSTOCPageServices::shared()->makePlaybackViewController();
    if (!content)
        return;
    popover_ = TSPopoverController::create(content);
    // The page is the delegate; popoverDidDismiss here matches the popover passed to it against
    // the stored one.
    popover_->setDelegate(
        std::static_pointer_cast<TSPopoverControllerDelegate>(platform::Object::sharedFrom(&page_)));
    popover_->presentPopover(playback_->bounds(), playback_, TSPopoverArrowDirectionDown, true);
}

void TSTOCPageControls::popoverDidDismiss(const TSPopoverController& popover)
{
    // Compared by identity, so a notice about an earlier popover does not clear the one now
    // showing.
    if (popover_.get() != &popover)
        return;
    popover_->setDelegate({});
    // This may release the last reference to the controller that the parameter refers to, so the
    // parameter must not be used after it.
    popover_.reset();
}

void TSTOCPageControls::layoutRibbon(bool searching)
{
    // Animations are off while the ribbon is created, sized and placed, then return to the
    // caller's setting so that the horizontal slide below can animate. An early return between the
    // two calls would leave them switched off.
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    if (!ribbon_) {
        ribbon_ = TSRibbonButton::create(platform::Rect(), !page_.nanoIsCoverPage());
        ribbon_->addTarget(
            target(), TSTOCView::kContentGuideButtonTapped, platform::ControlEventTouchUpInside);
        ribbon_->setExclusiveTouch(!TSIsPhoneIdiom());
        // On a phone the touch area extends 22 points to the left, right and below, but not above.
        if (TSIsPhoneIdiom())
            ribbon_->setHitInsets(platform::EdgeInsets(0, -22, -22, -22));
        page_.addSubview(ribbon_);
    }
    ribbon_->sizeToFit();
    const float height = frameHeight(ribbon_.get());
    const bool first = page_.tocPageIndex() == TSTOCView::firstTOCPageIndex();
    if (!TSIsPhoneIdiom()) {
        // The first page aligns the ribbon with the top of the content; others centre it in the
        // space above, so content starting at 60 puts a ribbon 40 high at y 10.
        setFrameOriginY(ribbon_.get(),
            first ? page_.contentFrame().minY()
                  : TSRoundToScreenGrid((page_.contentFrame().minY() - height) / 2));
    } else {
        setRightEdge(ribbon_.get(), page_.bounds().size.width);
        setFrameOriginY(
            ribbon_.get(), first ? 9 : page_.bounds().minY() + TSRoundToScreenGrid((52 - height) / 2));
    }
    ribbon_->setAlpha(1);
    platform::View::setAnimationsEnabled(enabled);
    if (!TSIsPhoneIdiom()) {
        // While searching the ribbon slides out to the right; at rest its last 70 points stay outside.
        const float maxX = page_.bounds().maxX();
        // On a page 1024 wide, a ribbon 200 wide rests at 1024 - 200 + 70 = 894 with 130 points in
        // view, and moves to 1024, fully outside, during a search.
        setFrameOriginX(ribbon_.get(), searching ? maxX : maxX - frameWidth(ribbon_.get()) + 70);
    }
    ribbon_->setHidden(false);
}

void TSTOCPageControls::layoutSearchBar(bool searching)
{
    if (!page_.shouldShowSearchBar()) {
        if (searchBar_)
            searchBar_->setHidden(true);
        return;
    }
    if (!searchBar_) {
        searchBar_ = std::make_shared<TSSearchBar>();
        searchBar_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        searchBar_->searchTextField()->setHitOutset(8);
        // The page receives the text field's events, so it must implement TextFieldDelegate for
        // this static cast to hold.
        searchBar_->searchTextField()->setDelegate(
            std::static_pointer_cast<platform::TextFieldDelegate>(platform::Object::sharedFrom(&page_)));
        page_.addSubview(searchBar_);
    }
    const bool firstLandscape
        = page_.tocPageIndex() == TSTOCView::firstTOCPageIndex() && !TSTOCView::isPortraitInterface();
    searchBar_->setBackgroundColor(firstLandscape ? platform::Color::clear() : TSColorPalette::pageColor());
    // Read from disk once: the page lays out at every change of its tiles.
    if (!searchBar_->stretchableBackgroundImage())
        if (auto picture = ts_imageNamed(QStringLiteral("searchbox-default-background.png")))
            searchBar_->setStretchableBackgroundImage(picture->resizable(
                platform::EdgeInsets(0, 20, 0, 20), platform::Image::ResizingMode::Stretch));
    const auto& background = searchBar_->stretchableBackgroundImage();
    // The background picture supplies the bar's height; without one the bar is 0 high.
    const float barHeight = background ? background->size().height : 0;

    auto delegate = page_.delegate();
    // The delegate may supply its own focused width; 300 stands in when it gives none or there is
    // no delegate.
    const float focused = delegate
        ? delegate->tableOfContentsViewFocusedSearchBarWidth(page_).value_or(kDefaultFocusedSearchBarWidth)
        : kDefaultFocusedSearchBarWidth;
    const platform::Rect b = page_.bounds();
    // The left edge is set for the focused width even at rest: 1024 - 16 - 300 = 708. Only on the
    // first page in landscape does a resting bar start 16 points right of the grid instead.
    float x = b.maxX() - kSearchBarGap - focused;
    if (!searching && firstLandscape)
        x = page_.gridFrame().maxX() + kSearchBarGap;
    // The bar ends 16 points before the ribbon. From x 708, a resting ribbon at 894 leaves 170
    // points, and one slid out to 1024 gives the full 300, so layoutRibbon must run first with the
    // same search state. Without a ribbon, the page's right edge stands in for it.
    const platform::Rect ribbon = ribbon_ ? ribbon_->frame() : platform::Rect(b.maxX(), 0, 0, barHeight);
    searchBar_->setFrame(
        platform::Rect(x, ribbon.minY() + TSRoundToScreenGrid((ribbon.size.height - barHeight) / 2),
            ribbon.minX() - kSearchBarGap - x, barHeight));
    searchBar_->setHidden(false);
}

void TSTOCPageControls::fixStackingOrder()
{
    // Each call puts its view behind all its siblings, so the last in the list, refresh, ends up
    // at the very back and the logo in front of the other four. Controls not yet created are null
    // and skipped.
    for (platform::View* view : { static_cast<platform::View*>(logo_.get()),
             static_cast<platform::View*>(account_.get()), static_cast<platform::View*>(pageLabel_.get()),
             static_cast<platform::View*>(settings_.get()), static_cast<platform::View*>(refresh_.get()) })
        if (view)
            page_.sendSubviewToBack(view);
    if (ribbon_)
        page_.bringSubviewToFront(ribbon_.get());
    // Raised after the ribbon, so the search bar lies on top where the two overlap.
    if (searchBar_)
        page_.bringSubviewToFront(searchBar_.get());
}
