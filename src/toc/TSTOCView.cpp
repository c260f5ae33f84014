/*
 * Lays out one page of the table of contents as a grid of section tiles and keeps it in step with
 * the user, the network and the audio player. The delegate supplies the section identifiers and
 * feeds; updateSections() stores the list, and layoutSectionButtons() makes missing tiles, files
 * them by identifier and places them in numbered slots through frameForButtonIndex(). Removal,
 * dragging and search change state first and then run an animated relayout. The identifier list,
 * the hash of tiles and the set of fading identifiers describe the same tiles, so a change to one
 * has to respect the others.
 */
#include "toc/TSTOCView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "guide/TSSearchBar.h"
#include "items/TSAudioPlayerNotifications.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "toc/TSRibbonButton.h"
#include "toc/TSTOCAddSectionButton.h"
#include "toc/TSTOCPageControls.h"
#include "toc/TSTOCPageServices.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCSectionContentView.h"
#include "toc/TSTOCServiceButton.h"
#include "toc/TSTOCViewDelegate.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHinting.h"
#include "usage/TSStatUsageEventV1.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kSectionButtonPressed { "sectionButtonPressed:" };
constexpr platform::ControlAction kAddButtonPressed { "addButtonPressed:" };
constexpr platform::GestureAction kTOCViewHandleTap { "handleTap:" };
constexpr platform::Action<void()> kNotifyPageViewDidChange { "notifyPageViewDidChange" };
constexpr platform::Action<void()> kTryShowHint { "tryShowHint" };

constexpr double kRelayoutDuration = 0.4;
constexpr double kFadeOutDuration = 0.4;
constexpr double kChangeReportDelay = 0.5;
constexpr double kSearchRelayoutDuration = 0.2;
// Points taken off each side of a tile while editing, so the scale uses it twice;
// kNewTileEditingShrink is taken once from the whole width and height of a new tile.
constexpr float kEditingShrink = 8;
constexpr float kNewTileEditingShrink = 32;

bool isPortrait()
{
    return TSTOCView::isPortraitInterface();
}

void logLocally(const char* identifier)
{
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->logEventWithIdentifierLocally(QString::fromLatin1(identifier));
}

// The device's screen, whatever the window's size.
bool tocIsTallScreen()
{
    return platform::Screen::mainScreen().bounds().size.height > 480;
}

QString tocLocString(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

// Empty when there is no section manager or no cover section. Callers test for that first, so a
// page is not said to hold the cover because two empty identifiers match.
QString coverStoriesIdentifier()
{
    if (auto manager = TSSectionManaging::shared())
        if (auto section = manager->coverStoriesSection())
            return section->identifier();
    return QString();
}

} // namespace

// The outer values inset contentFrame(); the grid values say where the tiles begin and end and
// feed gridSize() and gridFrame(). inner is the gap between neighbouring tiles in both directions.
struct TSTOCView::Margins {
    float horizontalOuter = 0;
    float topOuter = 0;
    float bottomOuter = 0;
    float inner = 0;
    float gridLeft = 0;
    float gridRight = 0;
    float gridTop = 0;
};

// Builds the page in two steps. No shared_ptr owns the view while its constructor runs, so
// whatever hands out shared or weak references to it (the observers, the tap recognizer's target
// and its delegate) is set up here, after make_shared has returned.
std::shared_ptr<TSTOCView> TSTOCView::create(const platform::Rect& frame)
{
    auto view = std::make_shared<TSTOCView>(Key(), frame);
    view->observeNotifications();
    view->tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    view->tapRecognizer_->addTarget(
        sharedFrom(static_cast<platform::Responder*>(view.get())), kTOCViewHandleTap);
    view->tapRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(view));
    view->addGestureRecognizer(view->tapRecognizer_);
    return view;
}

TSTOCView::TSTOCView(Key, const platform::Rect& frame)
    : View(frame)
{
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setBackgroundColor(TSColorPalette::pageColor());
    setMultipleTouchEnabled(false);
    setTintColor(TSColorPalette::buttonColor());
    // Ties each action name to the method that serves it. wireSectionButton(), addSectionButton()
    // and the delayed calls send these same constants, so a new action needs its constant, its
    // sender and its entry here.
    handle(kSectionButtonPressed, [this](platform::Control* sender) {
        if (auto* button = dynamic_cast<TSTOCSectionButton*>(sender))
            sectionButtonPressed(*button);
    });
    handle(kAddButtonPressed, [this](platform::Control*) { addButtonPressed(); });
    handle(kTOCViewHandleTap, [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
    handle(kNotifyPageViewDidChange, [this] { notifyPageViewDidChange(); });
    handle(kTryShowHint, [this] { tryShowHint(); });
    handle(kReloadAllSections, [this](platform::Control*) {
        logLocally("tocRefreshButtonPressed");
        if (auto d = delegate())
            d->tableOfContentsViewDidTapReload(*this);
    });
    handle(kTSShowSettings, [this](platform::Control*) {
        logLocally("tocSettingsButtonPressed");
        if (auto d = delegate())
            d->tableOfContentsViewDidTapShowSettings(*this);
    });
    handle(kTessaryAccountButtonPressed, [this](platform::Control*) {
        if (auto d = delegate())
            d->tableOfContentsViewDidTapTessaryAccountButton(*this);
    });
    handle(kShowPlaybackPopover, [this](platform::Control*) { controls_->showPlaybackPopover(); });
    handle(kSearchButtonTapped, [this](platform::View* sender) { searchButtonTapped(sender); });
    handle(kEditTOCButtonTapped, [this](platform::Control*) {
        if (auto d = delegate())
            d->tableOfContentsViewDidToggleEditing(*this);
    });
    handle(kContentGuideButtonTapped, [this](platform::Control*) {
        if (auto d = delegate())
            d->tableOfContentsViewDidTapContentGuideButton(*this);
    });
    controls_ = std::make_unique<TSTOCPageControls>(*this);
}

TSTOCView::~TSTOCView()
{
    if (tapRecognizer_)
        removeGestureRecognizer(tapRecognizer_.get());
}

void TSTOCView::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The callbacks hold the page weakly, so an observer does not keep a discarded page alive;
    // lock() then keeps it alive for the length of one handler.
    const std::weak_ptr<TSTOCView> weak = sharedFrom(this);
    auto add = [&](const QString& name, std::function<void(TSTOCView&, const platform::Notification&)> f) {
        observers_.push_back(center.addObserver(name, {}, [weak, f](const platform::Notification& n) {
            if (auto self = weak.lock())
                f(*self, n);
        }));
    };
    add(kTSUserDidResetNotification, [](TSTOCView& v, const platform::Notification&) { v.didResetUser(); });
    add(kTSUserDidRemoveTOCSectionNotification,
        [](TSTOCView& v, const platform::Notification& n) { v.didRemoveSections(n); });
    add(kTSUserDidSignInAccountNotification,
        [](TSTOCView& v, const platform::Notification& n) { v.didSignInAccount(n); });
    add(kTSUserDidSignOutAccountNotification,
        [](TSTOCView& v, const platform::Notification& n) { v.didSignOutAccount(n); });
    add(kTSSectionIdentifierDidChangeNotification,
        [](TSTOCView& v, const platform::Notification& n) { v.sectionIdentifierDidChange(n); });
    add(kTSReachabilityChangedNotification,
        [](TSTOCView& v, const platform::Notification&) { v.reachabilityDidChange(); });
    add(kTSAudioPlayerBufferingDidStartNotification,
        [](TSTOCView& v, const platform::Notification&) { v.audioPlayerDidChange(); });
    add(kTSAudioPlayerDidResetNotification,
        [](TSTOCView& v, const platform::Notification&) { v.audioPlayerDidChange(); });
    // The preference is read once, when the page is made; turning it on later does not add this
    // observer to a page already there.
    if (TSPreferences::sharedInstance()->shouldEnableHelpshift())
        add(kHelpshiftNotificationCountNotification,
            [](TSTOCView& v, const platform::Notification&) { v.setNeedsLayout(); });
}

bool TSTOCView::isPortraitInterface()
{
    return !platform::isLandscape(platform::Application::shared().statusBarOrientation());
}

void TSTOCView::reachabilityDidChange()
{
    // layoutSubviews() lays out no control band on the phone's cover page, so there is nothing to
    // fade.
    if (nanoIsCoverPage())
        return;
    // The refresh button and the offline badge cross-fade; the owner then takes a new snapshot.
    auto self = sharedFrom(this);
    platform::View::animate(kFadeOutDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [self] { self->controls_->layoutControlBand(); });
    notifyPageViewDidChangeAfterDelay();
}

void TSTOCView::audioPlayerDidChange()
{
    controls_->updatePlaybackButton();
}

void TSTOCView::setTocPageIndex(std::uint32_t index)
{
    if (tocPageIndex_ == index)
        return;
    tocPageIndex_ = index;
    setNeedsLayout();
}

void TSTOCView::setShowsLiveContent(bool on)
{
    if (showsLiveContent_ == on)
        return;
    showsLiveContent_ = on;
    // Tiles already made are told here; later ones get the flag in buttonForSectionIdentifier().
    // The grid changes as well, hence the layout pass: a phone in portrait goes from two columns
    // of three live tiles to three columns of four or five.
    for (const auto& button : std::as_const(buttonsForSectionIdentifiers_))
        if (auto* section = dynamic_cast<TSTOCSectionButton*>(button.get()))
            section->setShowsLiveContent(on);
    setNeedsLayout();
}

// Questions about the page.

bool TSTOCView::pageHasCoverStories() const
{
    const QString cover = coverStoriesIdentifier();
    return !cover.isEmpty() && sectionIdentifiers_.contains(cover);
}

bool TSTOCView::isCoverStoriesAtButtonIndex(std::uint32_t index) const
{
    if (index >= static_cast<std::uint32_t>(sectionIdentifiers_.size()))
        return false;
    const QString cover = coverStoriesIdentifier();
    return !cover.isEmpty() && sectionIdentifiers_.at(index) == cover;
}

bool TSTOCView::pageHasBigCoverStoriesTile() const
{
    return !TSIsPhoneIdiom() && tocPageIndex_ == firstTOCPageIndex() && pageHasCoverStories();
}

bool TSTOCView::nanoIsCoverPage() const
{
    return TSIsPhoneIdiom() && tocPageIndex_ == firstTOCPageIndex() && pageHasCoverStories();
}

std::uint32_t TSTOCView::numberOfSectionButtons() const
{
    return std::min(static_cast<std::uint32_t>(sectionIdentifiers_.size()), maximumNumberOfButtons());
}

// One more than the sections, for the add tile, as long as the page has room. With six slots, four
// sections give five buttons; six sections give six, and the add tile has no slot.
std::uint32_t TSTOCView::numberOfButtons() const
{
    return std::min(numberOfSectionButtons() + 1, maximumNumberOfButtons());
}

// Geometry.

bool TSTOCView::shouldUseFiveUpCoverPage()
{
    return TSTOCSectionContentView::shouldUseFiveUpCoverPage();
}

// Works as a pair with numberOfColumnsForPageIndex(): turning the device swaps rows and columns
// but keeps their product. A tablet's live page is 4 by 3 or 3 by 4, twelve tiles either way, and
// a phone's live page has six. A rotation therefore does not push sections on to another page. A
// change to one method needs the matching change in the other.
std::uint32_t TSTOCView::numberOfRowsForPageIndex(std::int32_t p, bool c, bool live)
{
    const bool portrait = isPortrait();
    if (!TSIsPhoneIdiom()) {
        if (p == 0)
            return 3;
        if (live)
            return portrait ? 4 : 3;
        return portrait ? 5 : 4;
    }
    if (p == 0 && c) {
        if (shouldUseFiveUpCoverPage())
            return 2;
        return portrait ? 1 : 2;
    }
    if (live)
        return portrait ? 3 : 2;
    return tocIsTallScreen() ? 5 : 4;
}

std::uint32_t TSTOCView::numberOfColumnsForPageIndex(std::int32_t p, bool c, bool live)
{
    const bool portrait = isPortrait();
    if (!TSIsPhoneIdiom()) {
        if (p == 0)
            return 3;
        if (live)
            return portrait ? 3 : 4;
        return portrait ? 4 : 5;
    }
    if (p == 0 && c) {
        if (shouldUseFiveUpCoverPage())
            return 2;
        return portrait ? 2 : 1;
    }
    if (live)
        return portrait ? 2 : 3;
    return 3;
}

// Starts from rows times columns. The cover adds a tile: on a phone it lies outside the grid, so 2
// by 2 cells make five buttons and 1 by 2 make three; on a tablet it sits in the grid, so the
// cells it covers are taken off again.
std::uint32_t TSTOCView::maximumNumberOfButtonsForPageIndex(std::int32_t p, bool c, bool live)
{
    std::uint32_t count = numberOfColumnsForPageIndex(p, c, live) * numberOfRowsForPageIndex(p, c, live);
    if (c) {
        count += 1;
        if (!TSIsPhoneIdiom())
            count -= coverColumnSpan() * coverRowSpan();
    }
    return count;
}

std::uint32_t TSTOCView::numberOfRows() const
{
    return numberOfRowsForPageIndex(
        static_cast<std::int32_t>(tocPageIndex_), pageHasCoverStories(), showsLiveContent_);
}

std::uint32_t TSTOCView::numberOfColumns() const
{
    return numberOfColumnsForPageIndex(
        static_cast<std::int32_t>(tocPageIndex_), pageHasCoverStories(), showsLiveContent_);
}

std::uint32_t TSTOCView::maximumNumberOfButtons() const
{
    return maximumNumberOfButtonsForPageIndex(
        static_cast<std::int32_t>(tocPageIndex_), pageHasCoverStories(), showsLiveContent_);
}

TSTOCView::Margins TSTOCView::margins() const
{
    Margins m;
    const bool first = tocPageIndex_ == firstTOCPageIndex();
    // The gap in points equals the column count, so the gaps take a whole number of points from
    // each tile: three columns on a 768-point page without side margins give (768 - 2 * 3) / 3 =
    // 254 each.
    m.inner = static_cast<float>(numberOfColumns());
    if (!TSIsPhoneIdiom()) {
        m.horizontalOuter = 12;
        m.topOuter = first ? 12 : 64;
        m.bottomOuter = 40;
        m.gridLeft = 0;
        // A tablet's first page keeps a strip clear of tiles: 310 points at the right in
        // landscape, 224 at the top in portrait.
        m.gridRight = first && !isPortrait() ? 310 : 0;
        m.gridTop = first ? (isPortrait() ? 224 : 0) : m.topOuter;
    } else {
        const bool cover = nanoIsCoverPage();
        m.horizontalOuter = 0;
        m.topOuter = cover ? 0 : 52;
        m.bottomOuter = cover ? 0 : 34;
        m.gridLeft = m.horizontalOuter;
        m.gridRight = m.horizontalOuter;
        m.gridTop = cover ? 0.2652174f * bounds().size.height + m.inner : m.topOuter;
    }
    return m;
}

platform::Rect TSTOCView::contentFrame() const
{
    const Margins m = margins();
    const platform::Rect b = bounds();
    return platform::Rect(b.origin.x + m.horizontalOuter, b.origin.y + m.topOuter,
        b.size.width - 2 * m.horizontalOuter, b.size.height - m.topOuter - m.bottomOuter);
}

// Shares what the margins and gaps leave among the cells, rounding down so that the grid stays
// within them. A tablet's first page at 1024 by 768 has three columns, three rows and gaps of 3:
// the width is (1024 - 6 - 310) / 3 = 236, and the height (768 - 6 - 40) / 3 = 240.67 becomes 240.
platform::Size TSTOCView::gridSize() const
{
    const Margins m = margins();
    const platform::Size s = bounds().size;
    const float columns = static_cast<float>(numberOfColumns());
    const float rows = static_cast<float>(numberOfRows());
    const float width
        = std::floor((s.width - (m.gridLeft + (columns - 1) * m.inner + m.gridRight)) / columns);
    // Even, so that a tile's two halves split evenly.
    const float height
        = 2 * std::floor((s.height - (m.gridTop + (rows - 1) * m.inner + m.bottomOuter)) / rows / 2);
    return platform::Size(width, height);
}

platform::Rect TSTOCView::gridFrame() const
{
    const Margins m = margins();
    const platform::Rect b = bounds();
    const float rows = static_cast<float>(numberOfRows());
    // The height comes from the rounded tiles, not from the page, so the grid may end a little
    // above the bottom margin: 3 * 240 + 6 = 726 in the example of gridSize(), where 728 are free.
    return platform::Rect(b.origin.x + m.gridLeft, b.origin.y + m.gridTop,
        b.size.width - (m.gridLeft + m.gridRight), rows * gridSize().height + (rows - 1) * m.inner);
}

// The size a tile is built with before a layout pass gives it a place. While editing it starts
// smaller: 236 by 240 becomes 204 by 208.
platform::Rect TSTOCView::sectionGridDefaultFrame() const
{
    platform::Size size = gridSize();
    if (const auto d = delegate(); d && const_cast<TSTOCView*>(this)->isEditing()) {
        size.width -= kNewTileEditingShrink;
        size.height -= kNewTileEditingShrink;
    }
    return platform::Rect(0, 0, size.width, size.height);
}

// Turns a slot number into a frame. Numbers outside the page are allowed, because dragging and the
// slide-in after a removal need a place just beyond the edge.
platform::Rect TSTOCView::frameForButtonIndex(std::int32_t i) const
{
    const Margins m = margins();
    const platform::Rect b = bounds();
    const float g = m.inner;
    const std::uint32_t columns = numberOfColumns();

    if (nanoIsCoverPage()) {
        const float extent = shouldUseFiveUpCoverPage() ? std::floor(b.size.height / 2)
                                                        : (tocIsTallScreen() ? 400.f : 332.f);
        const bool landscape = b.size.height > 0 && b.size.width / b.size.height >= 1;
        // Slot 0 and anything below it get the cover's own area: the top of a portrait page or the
        // left of a landscape one. The rest is split into cells for slots 1 onwards, hence the i -
        // 1 below.
        if (i <= 0)
            return landscape ? platform::Rect(0, 0, extent, b.size.height)
                             : platform::Rect(0, 0, b.size.width, extent);
        const std::uint32_t rows = numberOfRows();
        const float x0 = landscape ? extent + g : 0;
        const float y0 = landscape ? 0 : extent + g;
        const float w
            = std::floor((b.maxX() - x0 - g * static_cast<float>(columns - 1)) / static_cast<float>(columns));
        const float h = (b.maxY() - y0 - g * static_cast<float>(rows - 1)) / static_cast<float>(rows);
        const std::uint32_t q = static_cast<std::uint32_t>(i - 1) / columns;
        const std::uint32_t k = static_cast<std::uint32_t>(i - 1) % columns;
        const float x = x0 + static_cast<float>(k) * (g + w);
        const float y = y0 + static_cast<float>(q) * (g + h);
        // The last column takes the width lost to rounding. On a five-tile page of 375 by 667 the
        // cover is 333 high, and the cells start at 335 and are floor(373 / 2) = 186 wide and 165
        // high. Slot 4 is row 1, column 1, at x 188 and y 502; it is 187 wide and ends at the
        // page's edges.
        return platform::Rect(x, y, k == columns - 1 ? b.maxX() - x : w, h);
    }

    const std::int32_t last = static_cast<std::int32_t>(maximumNumberOfButtons()) - 1;
    // Slots off the page are clamped only to find their row: one past the last borrows the last
    // slot's row, one before the first borrows row 0. The returns below then move the frame beyond
    // the right or left edge.
    std::int32_t s = std::clamp(i, 0, std::max(0, last));
    const platform::Size tile = gridSize();
    const platform::Rect grid = gridFrame();
    float width = tile.width;
    // The wide cover tile fills more than one cell, so later slots are pushed along. With a span
    // of two in three columns, slot 1 lands in cell 2, the end of the first row, and slot 2 in
    // cell 3, the start of the next.
    if (pageHasBigCoverStoriesTile()) {
        if (s == 0)
            width = 2 * tile.width + g;
        else
            s += static_cast<std::int32_t>(coverColumnSpan()) - 1;
    }
    const std::int32_t row = s / static_cast<std::int32_t>(columns);
    const std::int32_t column = s % static_cast<std::int32_t>(columns);
    const float y = grid.origin.y + static_cast<float>(row) * (tile.height + g);
    float x = grid.origin.x + static_cast<float>(column) * (tile.width + g);
    if (i > last)
        return platform::Rect(b.size.width + g, y, width, tile.height);
    if (i < 0)
        return platform::Rect(-b.size.width - g, y, width, tile.height);
    return platform::Rect(x, y, std::min(width, b.size.width - x), std::min(tile.height, b.size.height - y));
}

// Sections and tiles.

void TSTOCView::updateSections()
{
    TS_ASSERT_MAIN_THREAD();
    auto d = delegate();
    if (!d)
        return;
    const QStringList identifiers = d->sectionIdentifiersForTableOfContentsView(*this);
    // Tiles are filed by identifier, so a section given twice would have two slots and one tile to
    // put in them.
    TS_ASSERT(QSet<QString>(identifiers.begin(), identifiers.end()).size() == identifiers.size(),
        QStringLiteral("The table of contents page was given a section twice: %1")
            .arg(identifiers.join(u',')));
    // The list must be stored before the sweep, which judges the tiles against it.
    setSectionIdentifiers(identifiers);
    removeOrphanedSectionButtons();
}

void TSTOCView::setSectionIdentifiers(const QStringList& identifiers)
{
    if (identifiers == sectionIdentifiers_)
        return;
    sectionIdentifiers_ = identifiers;
    // During a fade the relayout at its end does the work.
    if (fadingOutSectionIdentifiers_.isEmpty())
        setNeedsLayout();
}

void TSTOCView::removeOrphanedSectionButtons()
{
    // A copy of the keys, since removal changes the hash. A tile that is fading out stays until
    // didFadeOutButtonWithIdentifier() lifts its mark; sweeping it earlier would cut the fade
    // short.
    const QStringList keys = buttonsForSectionIdentifiers_.keys();
    for (const QString& key : keys) {
        if (key == kAddSectionIdentifier || fadingOutSectionIdentifiers_.contains(key)
            || sectionIdentifiers_.contains(key))
            continue;
        removeSectionButtonForIdentifier(key);
    }
}

void TSTOCView::updateFeeds()
{
    auto d = delegate();
    if (!d)
        return;
    const auto buttons = buttonsForSectionIdentifiers_.values();
    for (const auto& button : buttons) {
        auto section = std::dynamic_pointer_cast<TSTOCSectionButton>(button);
        if (!section || !section->section())
            continue;
        // Asks by the section's own identifier, not by the key the tile is filed under, since the
        // two can differ.
        section->setFeed(d->feedForSectionIdentifier(*this, section->section()->identifier()));
    }
}

// With false the question names no page; buttonForSectionIdentifier() asks that way so that a
// section in mid-drag does not get a second tile. Without a delegate nothing counts as dragged.
std::shared_ptr<TSTOCSectionButton> TSTOCView::draggingButton(bool onThisPage)
{
    auto d = delegate();
    return d ? d->draggingSectionButtonForTableOfContentsView(onThisPage ? this : nullptr) : nullptr;
}

bool TSTOCView::isEditing()
{
    auto d = delegate();
    return d && d->isEditingForTableOfContentsView(*this);
}

void TSTOCView::wireSectionButton(const std::shared_ptr<TSTOCSectionButton>& button)
{
    button->setDelegate(std::static_pointer_cast<TSTOCSectionButtonDelegate>(sharedFrom(this)));
    button->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kSectionButtonPressed,
        platform::ControlEventTouchUpInside);
}

std::shared_ptr<TSTOCButton> TSTOCView::addSectionButton()
{
    // Made once and kept in a member, apart from the hash, so that didResetUser() can clear the
    // hash and the next layout files the same tile again.
    if (!addSectionTileButton_) {
        platform::View::performWithoutAnimation([this] {
            addSectionTileButton_ = std::make_shared<TSTOCAddSectionButton>(sectionGridDefaultFrame());
            addSectionTileButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                kAddButtonPressed, platform::ControlEventTouchUpInside);
        });
    }
    return addSectionTileButton_;
}

// Finds the tile filed for a section or builds, adds and files a new one, so a layout pass can ask
// for a slot without preparing it. Null means there is no tile to place: the section is being
// dragged, or there is no delegate to give its feed.
std::shared_ptr<TSTOCButton> TSTOCView::buttonForSectionIdentifier(const QString& identifier)
{
    if (auto dragged = draggingButton(false); dragged && dragged->sectionIdentifier() == identifier)
        return nullptr;
    if (auto existing = buttonsForSectionIdentifiers_.value(identifier))
        return existing;

    std::shared_ptr<TSTOCButton> button;
    std::shared_ptr<TSTOCSectionButton> sectionButton;
    if (identifier == kAddSectionIdentifier) {
        button = addSectionButton();
    } else {
        auto d = delegate();
        if (!d)
            return nullptr;
        // This may run inside an animated relayout; building the tile outside the animation keeps
        // its initial setup from being animated.
        platform::View::performWithoutAnimation([&] {
            auto feed = d->feedForSectionIdentifier(*this, identifier);
            const auto catalogue = TSServiceCatalogue::shared();
            if (catalogue && catalogue->serviceWithId(identifier)) {
                sectionButton = std::make_shared<TSTOCServiceButton>(
                    sectionGridDefaultFrame(), feed, false, showsLiveContent_);
            } else {
                const QString cover = coverStoriesIdentifier();
                const bool isCover
                    = feed && feed->section() && !cover.isEmpty() && feed->section()->identifier() == cover;
                sectionButton = std::make_shared<TSTOCSectionButton>(
                    sectionGridDefaultFrame(), feed, isCover, showsLiveContent_);
            }
            wireSectionButton(sectionButton);
        });
        button = sectionButton;
    }
    button->setAdjustsImageWhenDisabled(false);
    // Zero alpha marks a tile that has not been placed yet. layoutSectionButtons() sets its first
    // frame without animation and then raises the alpha, so it fades in where it belongs;
    // didFadeOutButtonWithIdentifier() looks for the same mark.
    button->setAlpha(0);
    addSubview(button);
    buttonsForSectionIdentifiers_.insert(identifier, button);
    if (sectionButton) {
        sectionButton->setShowsLiveContent(showsLiveContent_);
        sectionButton->updateItemAndLoadingState();
    }
    return button;
}

std::shared_ptr<TSTOCButton> TSTOCView::buttonAtIndex(std::uint32_t index)
{
    const auto count = static_cast<std::uint32_t>(sectionIdentifiers_.size());
    if (index < count)
        return buttonForSectionIdentifier(sectionIdentifiers_.at(static_cast<qsizetype>(index)));
    if (index == count)
        return buttonForSectionIdentifier(kAddSectionIdentifier);
    return nullptr;
}

std::shared_ptr<TSTOCSectionButton> TSTOCView::sectionButtonForIdentifier(const QString& identifier) const
{
    return std::dynamic_pointer_cast<TSTOCSectionButton>(buttonsForSectionIdentifiers_.value(identifier));
}

void TSTOCView::updateSectionButtonWithIdentifier(const QString& identifier)
{
    if (auto button = sectionButtonForIdentifier(identifier))
        button->updateItemAndLoadingState();
}

void TSTOCView::removeSectionButtonForIdentifier(const QString& identifier)
{
    if (auto button = sectionButtonForIdentifier(identifier))
        removeSectionButton(button);
    buttonsForSectionIdentifiers_.remove(identifier);
}

void TSTOCView::removeSectionButton(const std::shared_ptr<TSTOCSectionButton>& button)
{
    if (!button)
        return;
    // Cuts this page's ties only: a tile that has meanwhile moved to another superview or delegate
    // keeps those.
    if (button->superview() == this)
        button->removeFromSuperview();
    if (button->hasDelegate(this))
        button->setDelegate({});
    button->removeTarget(this, kSectionButtonPressed.name(), platform::ControlEventTouchUpInside);
    // The tile may be filed under an identifier its feed no longer carries; drop every entry of it.
    for (auto it = buttonsForSectionIdentifiers_.begin(); it != buttonsForSectionIdentifiers_.end();) {
        if (it.value() == button)
            it = buttonsForSectionIdentifiers_.erase(it);
        else
            ++it;
    }
}

void TSTOCView::addSectionButton(const std::shared_ptr<TSTOCSectionButton>& button)
{
    if (!button)
        return;
    addSubview(button);
    buttonsForSectionIdentifiers_.insert(button->sectionIdentifier(), button);
    wireSectionButton(button);
}

void TSTOCView::displayTemporaryLoaderForAllSections()
{
    for (const auto& button : std::as_const(buttonsForSectionIdentifiers_))
        if (auto* section = dynamic_cast<TSTOCSectionButton*>(button.get()))
            section->showTemporaryLoadingProgress();
}

// Layout.

void TSTOCView::layoutSubviews()
{
    View::layoutSubviews();
    // didFadeOutButtonWithIdentifier() sets this while it puts a tile at the starting point of its
    // slide; a layout pass then would place the tile at its destination and leave nothing to
    // animate.
    if (isPositioningLastButton_)
        return;
    if (!nanoIsCoverPage()) {
        controls_->layoutLogo();
        controls_->layoutAccountButton(searching_);
        controls_->layoutControlBand();
    }
    controls_->layoutRibbon(searching_);
    controls_->layoutSearchBar(searching_);
    layoutSectionButtons();
    // Comes last, because laying out the tiles can add subviews and sends the add tile to the
    // back, which changes what lies above what.
    controls_->fixStackingOrder();
}

bool TSTOCView::shouldShowSearchBar()
{
    return !TSIsPhoneIdiom();
}

platform::Rect TSTOCView::frameForQuickSearchBar() const
{
    const auto& bar = controls_->searchBar();
    return bar ? bar->frame() : platform::Rect();
}

bool TSTOCView::textFieldShouldBeginEditing(platform::TextField& field)
{
    // The page's own bar only opens search: refusing the edit keeps this field from taking the
    // typing, and the delegate is handed the bar once the page has been laid out. Other fields may
    // edit as usual.
    const auto& bar = controls_->searchBar();
    if (!bar || &field != bar->searchTextField().get())
        return true;
    relayoutAndPresentSearchAnimated(true);
    return false;
}

void TSTOCView::relayoutAndPresentSearchAnimated(bool animated)
{
    if (!isShown())
        return;
    // Set before the layout, which reads searching_ to place the account button, ribbon and search
    // bar. On a tablet setSearching(true) does not lay the page out itself, so both branches below
    // do it before search is presented.
    setSearching(true);
    const std::weak_ptr<TSTOCView> weak = sharedFrom(this);
    auto present = [weak](bool) {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto d = self->delegate())
            d->didTapSearchView(*self, self->controls_->searchBar().get());
    };
    if (!animated) {
        forceLayoutImmediately(this);
        present(true);
        return;
    }
    platform::View::animate(
        kSearchRelayoutDuration, 0, platform::ViewAnimationOptions(),
        [weak] {
            if (auto self = weak.lock())
                forceLayoutImmediately(self.get());
        },
        present);
}

void TSTOCView::searchButtonTapped(platform::View* sender)
{
    setSearching(true);
    if (auto d = delegate())
        d->didTapSearchView(*this, sender);
}

void TSTOCView::tsPopoverControllerDidDismissPopover(TSPopoverController& popover)
{
    controls_->popoverDidDismiss(popover);
}

void TSTOCView::tryShowHint()
{
    const auto& c = *controls_;
    TSHinting::tryShowHintWithTag(c.accountButton().get(), QStringLiteral("tocAccountButton"));
    TSHinting::tryShowHintWithTag(c.ribbonButton().get(), QStringLiteral("tocRibbonButton"));
    TSHinting::tryShowHintWithTag(c.refreshButton().get(), QStringLiteral("tocRefreshButton"));
    TSHinting::tryShowHintWithTag(c.settingsButton().get(), QStringLiteral("tocSettingsButton"));
    if (c.playbackButton() && !c.playbackButton()->isHidden())
        TSHinting::tryShowHintWithTag(c.playbackButton().get(), QStringLiteral("tocPlaybackButton"));
    // A copy, so the walk holds even if showing a hint changes the tiles. Each tile is offered
    // under the shared tag and under one of its own, such as tocTile-sports for the identifier
    // sports.
    const auto tiles = buttonsForSectionIdentifiers_;
    for (auto it = tiles.cbegin(); it != tiles.cend(); ++it) {
        TSHinting::tryShowHintWithTag(it.value().get(), QStringLiteral("tocTile"));
        TSHinting::tryShowHintWithTag(
            it.value().get(), platform::format(QStringLiteral("%@-%@"), QStringLiteral("tocTile"), it.key()));
    }
}

void TSTOCView::setSearching(bool searching)
{
    if (searching_ == searching)
        return;
    searching_ = searching;
    // Turning search on, the caller lays the page out as it presents search.
    if (!searching || TSIsPhoneIdiom())
        relayoutAnimatedWithDuration(0.2);
}

void TSTOCView::layoutSectionButtons()
{
    const auto dragged = draggingButton(true);
    const QString draggedIdentifier = dragged ? dragged->sectionIdentifier() : QString();
    const qsizetype draggedAt = dragged ? sectionIdentifiers_.indexOf(draggedIdentifier) : -1;
    // D is the slot the dragged tile left, or kNotFound when its section is not on this page; P is
    // the slot proposed for it. A proposal without a drag is dropped first, so the tiles go back
    // to their own slots.
    const std::uint32_t D = draggedAt < 0 ? kNotFound : static_cast<std::uint32_t>(draggedAt);
    if (!dragged)
        dragProposedIndex_ = kNotFound;
    const std::uint32_t P = dragProposedIndex_;
    const bool outsideDrag = P != kNotFound && dragged && draggedAt < 0;
    const bool editing = isEditing();
    auto d = delegate();
    bool addTilePlaced = false;

    const std::uint32_t count = numberOfButtons();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Slots are compared as unsigned numbers, so the slot before the first (-1) sorts after
        // every real slot: a tile sent off the left edge stays there.
        std::uint32_t s = i;
        if (P != kNotFound) {
            // A tile from another page makes one too many. If the overflow goes to the left, the
            // tiles first step back one: with P = 2, tiles 0, 1 and 2 go to slots -1, 0 and 1,
            // while tile 3 steps back to 2 and is moved on to 3, which leaves slot 2 free.
            if (outsideDrag && d && d->overflowDirectionForTableOfContentsView(*this) < 0)
                s = i - 1;
            // Opens a gap at P and closes the one at D. Dragging from 1 to 3 moves tiles 2 and 3
            // to slots 1 and 2; dragging from 3 to 1 moves tiles 1 and 2 to slots 2 and 3. Tiles
            // outside that range stay where they are.
            if (P <= s && s < D)
                s += 1;
            else if (D < s && s <= P)
                s -= 1;
        }
        auto button = buttonAtIndex(i);
        if (!button || button == dragged)
            continue;
        // The frame is set with the scale taken off, and the editing scale is worked out anew from
        // the resulting bounds, so repeated passes do not shrink a tile step by step.
        button->setTransform(platform::AffineTransform::identity());
        const platform::Rect frame = frameForButtonIndex(static_cast<std::int32_t>(s));
        if (button->alpha() == 0 && platform::View::areAnimationsEnabled())
            platform::View::performWithoutAnimation([&] { button->setFrame(frame); });
        else
            button->setFrame(frame);
        if (editing && !isCoverStoriesAtButtonIndex(i)) {
            const platform::Size size = button->bounds().size;
            // The scale leaves 8 points free on each side: a tile 160 wide gets (160 - 16) / 160 =
            // 0.9. Width and height have their own factors, so the border is even. A tile without
            // a size is skipped, as it would divide by zero.
            if (size.width > 0 && size.height > 0)
                button->setTransform(
                    platform::AffineTransform::makeScale((size.width - 2 * kEditingShrink) / size.width,
                        (size.height - 2 * kEditingShrink) / size.height));
        }
        button->setAlpha(1);
        if (button == addSectionTileButton_) {
            const std::uint32_t overflow = d ? d->overflowCountForTableOfContentsView(*this) : 0;
            auto* add = static_cast<TSButton*>(button.get());
            add->setTitle(overflow > 0 ? platform::format(tocLocString("TOC_N_MORE_FORMAT"), overflow)
                                       : tocLocString("ADD_SECTION_TOC_TITLE"),
                platform::ControlStateNormal);
            add->setNeedsLayout();
            addTilePlaced = true;
        } else if (auto section = std::dynamic_pointer_cast<TSTOCSectionButton>(button)) {
            section->setShowsRemoveButton(
                editing && d && d->canRemoveSectionIdentifier(*this, section->sectionIdentifier()));
        }
    }
    if (addSectionTileButton_) {
        sendSubviewToBack(addSectionTileButton_.get());
        // The add tile is hidden, not removed, when the page has no slot for it, and
        // removeOrphanedSectionButtons() passes over it, so it is ready to return.
        if (!addTilePlaced)
            addSectionTileButton_->setAlpha(0);
    }
    removeOrphanedSectionButtons();
}

// Dragging.

bool TSTOCView::canReorderButtonAtIndex(std::uint32_t index)
{
    if (index >= static_cast<std::uint32_t>(sectionIdentifiers_.size()))
        return false;
    auto d = delegate();
    if (!d)
        return true;
    return d->canReorderSectionIdentifier(*this, sectionIdentifiers_.at(static_cast<qsizetype>(index)))
        .value_or(true);
}

void TSTOCView::updateDragProposedIndex()
{
    auto dragged = draggingButton(true);
    if (!dragged)
        return;
    const std::uint32_t n = numberOfSectionButtons();
    const platform::View* from = dragged->superview();
    // The dragged tile may sit in another view, so its centre is brought into this page's
    // coordinates before it is compared with the slots.
    const platform::Point c = from ? convertPointFromView(dragged->center(), from) : dragged->center();

    // The proposal is the first reorderable slot at or after the one under the finger; a page with
    // no such slot (or no section at all) proposes none.
    auto firstReorderableFrom = [&](std::uint32_t j) {
        for (std::uint32_t k = j; k < n; ++k)
            if (canReorderButtonAtIndex(k))
                return k;
        return kNotFound;
    };
    std::uint32_t proposal = kNotFound;
    bool overTile = false;
    for (std::uint32_t j = 0; j < n; ++j) {
        // Slots are tested at their fixed frames, not where the tiles have moved to, so the answer
        // does not flip back and forth as tiles make way. Growing them by 10 points closes the
        // gaps; where two overlap, the lower slot wins.
        const platform::Rect frame = frameForButtonIndex(static_cast<std::int32_t>(j)).insetBy(-10, -10);
        if (frame.contains(c)) {
            proposal = firstReorderableFrom(j);
            overTile = true;
            break;
        }
    }
    if (!overTile && n > 0)
        proposal = firstReorderableFrom(n - 1);
    // Only a new proposal starts a relayout, and that pass reads dragProposedIndex_ to open the
    // gap.
    if (proposal != dragProposedIndex_) {
        dragProposedIndex_ = proposal;
        relayoutAnimated();
    }
}

bool TSTOCView::allowsPreloadedSnapshotView()
{
    return draggingButton(true) == nullptr;
}

// Animation and change reports.

void TSTOCView::relayoutAnimated()
{
    relayoutAnimatedWithDuration(kRelayoutDuration);
}

void TSTOCView::relayoutAnimatedWithDuration(double duration)
{
    // The delegate hears of the change before the tiles move. Starting from the current state lets
    // a second relayout take over from one still running without a jump.
    if (auto d = delegate())
        d->tableOfContentsViewWillUpdate(*this);
    auto self = sharedFrom(this);
    platform::View::animate(duration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [self] { forceLayoutImmediately(self.get()); });
}

void TSTOCView::bounceButtonForSectionIdentifier(const QString& identifier)
{
    auto button = buttonsForSectionIdentifiers_.value(identifier);
    if (!button)
        return;
    bouncingButton_ = button;
    if (auto d = delegate())
        d->tableOfContentsViewWillUpdate(*this);
    const std::weak_ptr<TSTOCView> weak = sharedFrom(this);
    platform::View::animate(
        0.2, 0, platform::ViewAnimationOptionCurveEaseIn | platform::ViewAnimationOptionBeginFromCurrentState,
        [this] { forceLayoutImmediately(this); },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // The second half lasts 0.25 s and a report waits 0.5 s, so the report asked for when
            // that half ends replaces this one and the delegate hears once.
            self->notifyPageViewDidChangeAfterDelay();
            self->bouncingButton_.reset();
            if (auto d = self->delegate())
                d->tableOfContentsViewWillUpdate(*self);
            platform::View::animate(
                0.25, 0,
                platform::ViewAnimationOptionCurveEaseOut
                    | platform::ViewAnimationOptionBeginFromCurrentState,
                [self] { forceLayoutImmediately(self.get()); },
                [weak](bool) {
                    if (auto s = weak.lock())
                        s->notifyPageViewDidChangeAfterDelay();
                });
        });
}

void TSTOCView::notifyPageViewDidChangeAfterDelay()
{
    const std::weak_ptr<TSTOCView> weak = sharedFrom(this);
    // A new call restarts the wait, so a burst of changes gives one report, half a second after
    // the last of them.
    ts_cancelDelayed(static_cast<const platform::Responder*>(this), kNotifyPageViewDidChange);
    ts_afterDelay(weak, kChangeReportDelay, kNotifyPageViewDidChange);
}

void TSTOCView::notifyPageViewDidChange()
{
    if (auto d = delegate())
        d->tableOfContentsViewDidUpdate(*this);
}

bool TSTOCView::isShown()
{
    auto d = delegate();
    return d && d->isTOCViewShown(*this);
}

QString TSTOCView::ts_snapshotLogContext() const
{
    return className() + platform::format(QStringLiteral(" (Page %u)"), tocPageIndex_);
}

// Page hooks.

void TSTOCView::didBecomeSelectedPageView()
{
    // The logger's own counter event: a new one would be counted and never sent.
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        if (auto stat = logger->statUsageEvent())
            stat->incrementStatDataValueWithKey(QStringLiteral("tocPageView"));
    // An event still open is kept, so selecting the page again does not start a second one;
    // finishUsageLogging() closes it.
    if (!tocNavigationEvent_)
        tocNavigationEvent_ = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("toc"));
    for (const QString& identifier : std::as_const(sectionIdentifiers_))
        updateSectionButtonWithIdentifier(identifier);
    setNeedsLayout();
}

void TSTOCView::didEndFlippingOnTop(bool onTop)
{
    if (onTop)
        ts_afterDelay(std::weak_ptr<TSTOCView>(sharedFrom(this)), 0, kTryShowHint);
    else
        finishUsageLogging();
}

void TSTOCView::finishUsageLogging()
{
    if (!tocNavigationEvent_)
        return;
    // Taken out of the member first, so a second call finds nothing and the event is not logged
    // twice.
    auto event = std::move(tocNavigationEvent_);
    tocNavigationEvent_.reset();
    event->finish();
    event->setInteractionDataValue(
        platform::Value(static_cast<std::int64_t>(tocPageIndex_)), QStringLiteral("pageIndex"));
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->tryAddUsageEvent(event);
}

// Our compositor keeps every tile's drawing as a bitmap between frames already, so a rotation has
// nothing to switch on or off.
void TSTOCView::willBeginRotation()
{
}

void TSTOCView::didFinishRotation()
{
}

// Taps.

void TSTOCView::sectionButtonPressed(TSTOCSectionButton& button)
{
    // A tap during a drag is ignored, and while editing a tap on a tile only ends the editing; the
    // feed opens in neither case.
    if (draggingButton(true))
        return;
    auto d = delegate();
    if (!d)
        return;
    if (d->isEditingForTableOfContentsView(*this)) {
        d->tableOfContentsViewDidEndEditing(*this);
        return;
    }
    d->didSelectFeed(*this, button.feed(), &button);
}

void TSTOCView::addButtonPressed()
{
    if (draggingButton(true))
        return;
    auto d = delegate();
    if (!d)
        return;
    // The same count chose the tile's title in layoutSectionButtons(), so the tap matches what the
    // title says.
    if (d->overflowCountForTableOfContentsView(*this) > 0)
        d->tableOfContentsViewDidTapShowOverflow(*this);
    else
        d->tableOfContentsViewDidTapAddSection(*this);
}

void TSTOCView::handleTap(platform::GestureRecognizer& recognizer)
{
    if (platform::Application::shared().isIgnoringInteractionEvents())
        return;
    if (recognizer.state() != platform::GestureRecognizerState::Recognized)
        return;
    platform::View* hit = hitTest(recognizer.locationInView(this), nullptr);
    if (!isEditing())
        return;
    // shouldReceiveTouch() looks at the touched view alone; this walk up its superviews also finds
    // a control around it, such as a button that a label lies in. Such a tap belongs to the
    // control and does not end editing.
    for (platform::View* v = hit; v; v = v->superview())
        if (dynamic_cast<platform::Control*>(v))
            return;
    if (auto d = delegate())
        d->tableOfContentsViewDidEndEditing(*this);
}

bool TSTOCView::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    auto view = touch.view();
    if (!view)
        return true;
    return !dynamic_cast<platform::Control*>(view.get()) && !view->isExclusiveTouch();
}

// Removal.

bool TSTOCView::isDisplayingSectionButton(TSTOCSectionButton&)
{
    return isShown();
}

void TSTOCView::sectionButtonContentDidChange(TSTOCSectionButton&)
{
    notifyPageViewDidChangeAfterDelay();
}

void TSTOCView::sectionButtonDidPressRemoveButton(TSTOCSectionButton& button)
{
    auto self = sharedFrom(this);
    const auto section = button.section();
    if (!section)
        return;
    const QString identifier = section->identifier();
    // The section goes first and without a question. The alert that may follow is about the
    // account alone, so keeping the account does not bring the section back.
    reallyRemoveSection(section);

    const auto catalogue = TSServiceCatalogue::shared();
    const auto service = catalogue ? catalogue->serviceWithId(identifier) : nullptr;
    const auto user = TSUser::currentUserIfLoaded();
    if (service && user && user->isLoggedIntoServiceNamed(service->identifier())
        && section->serviceName() != QStringLiteral("tessary"))
        showSignOutConfirmationForService(service->identifier(), service->displayName());
}

void TSTOCView::reallyRemoveSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    // The tile is not touched here; didRemoveSections() takes it away when the removal is
    // announced.
    if (auto user = TSUser::currentUserIfLoaded())
        user->removeTOCSection(section);
}

void TSTOCView::showSignOutConfirmationForService(
    const QString& serviceIdentifier, const QString& displayName)
{
    // The title names the service too: its text is a format like the message's.
    auto alert = TSAlertView::create(
        platform::format(tocLocString("TILE_REMOVAL_SIGN_OUT_TITLE_FORMAT"), displayName),
        platform::format(tocLocString("TILE_REMOVAL_SIGN_OUT_MSG_FORMAT"), displayName),
        tocLocString("TILE_REMOVAL_KEEP_ACCOUNT_BUTTON_TITLE"),
        { tocLocString("TILE_REMOVAL_SIGN_OUT_BUTTON_TITLE") });
    // Holds the service's identifier and not the page, so the answer counts even if the page is
    // gone. The user is looked up again, because another may be loaded by the time the alert is
    // answered.
    alert->showWithCompletionBlock([serviceIdentifier](const QString&, bool cancelled) {
        if (cancelled)
            return;
        auto user = TSUser::currentUserIfLoaded();
        if (!user)
            return;
        if (auto account = std::dynamic_pointer_cast<TSAccount>(user->accountWithName(serviceIdentifier)))
            user->removeAccount(account);
    });
}

void TSTOCView::didRemoveSections(const platform::Notification& notification)
{
    const platform::Value sections = notification.userInfo().value(QStringLiteral("sections"));
    const bool shown = isShown();
    bool hit = false;
    for (const platform::Value& value : sections.elements()) {
        const auto section = value.objectAs<TSSection>();
        if (!section || !sectionIdentifiers_.contains(section->identifier()))
            continue;
        // A page in view fades its tiles one by one; a page out of view only notes that something
        // went and fetches its list once at the end for all the sections.
        if (shown)
            fadeOutAndRemoveButtonForSectionIdentifier(section->identifier());
        else
            hit = true;
    }
    if (hit)
        updateSections();
}

void TSTOCView::fadeOutAndRemoveButtonForSectionIdentifier(const QString& identifier)
{
    auto button = buttonsForSectionIdentifiers_.value(identifier);
    if (!button)
        return;
    if (fadingOutSectionIdentifiers_.contains(identifier)) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Trying to fade out section identifier that's already fading out: %@"),
            identifier));
        return;
    }
    // Until the fade ends, this mark holds back the layout in setSectionIdentifiers(), shields the
    // tile from removeOrphanedSectionButtons() and stops a rename in sectionIdentifierDidChange(),
    // which would leave the completion with an identifier that no tile is filed under.
    fadingOutSectionIdentifiers_.insert(identifier);
    if (auto section = std::dynamic_pointer_cast<TSTOCSectionButton>(button))
        section->setRemoving(true);
    const std::weak_ptr<TSTOCView> weak = sharedFrom(this);
    platform::View::animate(
        kFadeOutDuration, 0, platform::ViewAnimationOptionBeginFromCurrentState,
        [button] { button->setAlpha(0); },
        [weak, identifier](bool) {
            if (auto self = weak.lock())
                self->didFadeOutButtonWithIdentifier(identifier);
        });
}

void TSTOCView::didFadeOutButtonWithIdentifier(const QString& identifier)
{
    // The mark comes off first; otherwise the sweep in updateSections() would still spare this
    // tile.
    fadingOutSectionIdentifiers_.remove(identifier);
    // The tile can be gone already, for instance after didResetUser(); then there is no gap left
    // to close.
    if (!buttonsForSectionIdentifiers_.contains(identifier))
        return;
    updateSections();
    if (!sectionIdentifiers_.isEmpty()) {
        auto last = buttonForSectionIdentifier(sectionIdentifiers_.last());
        if (last && last->alpha() == 0) {
            // A section that has just moved onto this page from the next one slides in from the slot
            // after the last.
            const bool enabled = platform::View::areAnimationsEnabled();
            platform::View::setAnimationsEnabled(false);
            // With six slots and six sections, slot 6 lies beyond the right edge, and
            // relayoutAnimated() slides the tile from there to slot 5. Its alpha must be 1 by
            // then, or the layout pass would take it for an unplaced tile and set its frame
            // without animation.
            isPositioningLastButton_ = true;
            last->setAlpha(1);
            last->setFrame(frameForButtonIndex(static_cast<std::int32_t>(sectionIdentifiers_.size())));
            last->layoutIfNeeded();
            isPositioningLastButton_ = false;
            platform::View::setAnimationsEnabled(enabled);
        }
    }
    relayoutAnimated();
}

void TSTOCView::didResetUser()
{
    const auto buttons = buttonsForSectionIdentifiers_.values();
    for (const auto& button : buttons) {
        if (auto section = std::dynamic_pointer_cast<TSTOCSectionButton>(button);
            section && section->hasDelegate(this))
            section->setDelegate({});
        button->removeFromSuperview();
    }
    buttonsForSectionIdentifiers_.clear();
    updateSections();
    // Asked for explicitly: if the new list equals the old one, setSectionIdentifiers() does
    // nothing, and the page would stay without the tiles just removed.
    setNeedsLayout();
}

void TSTOCView::didSignInAccount(const platform::Notification& notification)
{
    const auto account = notification.userInfo().value(QStringLiteral("account")).objectAs<TSAccount>();
    if (!account)
        return;
    // A service's tile is filed under the service's name. Its subviews are reset because signing
    // in turns the sign-in tile into a live one.
    if (auto button = sectionButtonForIdentifier(account->serviceName())) {
        button->resetSubviews();
        button->updateItemAndLoadingState();
    }
}

void TSTOCView::didSignOutAccount(const platform::Notification& notification)
{
    const auto account = notification.userInfo().value(QStringLiteral("account")).objectAs<TSAccount>();
    if (!account)
        return;
    if (auto button = sectionButtonForIdentifier(account->serviceName())) {
        // The item came from the time the account was signed in, so it is dropped before the tile
        // is set up anew as a sign-in tile.
        button->setItem(nullptr);
        button->resetSubviews();
        button->updateItemAndLoadingState();
    }
    updateSections();
}

void TSTOCView::sectionIdentifierDidChange(const platform::Notification& notification)
{
    const QString oldIdentifier = notification.userInfo().value(QStringLiteral("oldIdentifier")).toString();
    const QString newIdentifier = notification.userInfo().value(QStringLiteral("newIdentifier")).toString();
    if (oldIdentifier.isEmpty() || newIdentifier.isEmpty()
        || fadingOutSectionIdentifiers_.contains(oldIdentifier))
        return;
    const qsizetype at = sectionIdentifiers_.indexOf(oldIdentifier);
    if (at < 0)
        return;
    // List and hash change together, which keeps the same tile in the same slot. If only the list
    // changed, the next layout would build a new tile and sweep the old one away as an orphan.
    sectionIdentifiers_[at] = newIdentifier;
    if (auto button = buttonsForSectionIdentifiers_.take(oldIdentifier))
        buttonsForSectionIdentifiers_.insert(newIdentifier, button);
}
