/*
 * Lays out a section item as a tile, with a strip below it when the sharer differs from the
 * section's own author. The installed parts supply the functions that make both pieces; where one
 * is missing or returns null, a plain button or an empty view stands in. Each layout pass measures
 * the strip first, fits the tile into the space left, then moves the strip up under the tile. A
 * tap on the tile goes through a control action to the responder chain.
 */
#include "pad/items/TSSectionItemView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Control.h"
#include "ui/TSButton.h"
#include "user/TSSocialController.h"

#include <cfloat>

using platform::Rect;

namespace {

constexpr platform::ControlAction kTappedTileButton { "tappedTileButton:" };

platform::InstalledSlot<TSSectionItemView::Parts>& partsSlot()
{
    return platform::installedSlot<TSSectionItemView::Parts>();
}

template <typename T> bool sameOrBothMissing(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

TSSectionItemView::Parts TSSectionItemView::parts()
{
    return partsSlot().get();
}

void TSSectionItemView::replaceParts(Parts parts)
{
    // New parts reach an existing view at its next layout, but a tile or strip it has already made
    // stays.
    partsSlot().set(std::move(parts));
}

void TSSectionItemView::resetPartsForTesting(Parts parts)
{
    replaceParts(std::move(parts));
}

void TSSectionItemView::reportPartAlreadySet()
{
    TS_ASSERTION_FAILURE(
        QStringLiteral("A section item view's part is installed twice; the first one stays"));
}

void TSSectionItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSSectionItemView"), [](const Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSSectionItemView>(frame);
        });
}

TSSectionItemView::TSSectionItemView(const Rect& frame)
    : TSItemView(frame)
{
    // layoutTileButton adds this view as the button's target under the same action constant, so
    // the two must stay in step.
    handle(kTappedTileButton, [this](platform::Control*) { tappedTileButton(); });
}

TSSectionItemView::~TSSectionItemView() = default;

std::shared_ptr<TSSectionItem> TSSectionItemView::sectionItem() const
{
    return std::dynamic_pointer_cast<TSSectionItem>(item());
}

bool TSSectionItemView::shouldShowPrimarySourceAuthor() const
{
    const auto sharer
        = item() && feed() ? TSAttributionController::displayedAuthorItemForItem(item(), *feed()) : nullptr;
    if (!sharer)
        return false;
    const auto section = sectionItem() ? sectionItem()->section() : nullptr;
    const auto a = sharer->author();
    const auto b = section ? section->author() : nullptr;
    // Two missing values count as equal, so a sharer without an author is the section's own.
    const bool sameImage = sameOrBothMissing(a ? a->image() : nullptr, b ? b->image() : nullptr);
    const bool sameName = (a ? a->displayName() : QString()) == (b ? b->displayName() : QString());
    const bool sameUser = (a ? a->username() : QString()) == (b ? b->username() : QString());
    // One difference is enough to show the strip: with equal pictures and display names but
    // usernames "ann" and "bob", sameUser is false and the result is true.
    return !(sameImage && sameName && sameUser);
}

std::vector<platform::View*> TSSectionItemView::accessibleElements() const
{
    std::vector<platform::View*> elements;
    // Once made, the strip stays a subview at alpha 0 when hidden, so a non-null pointer does not
    // mean it is on show.
    if (primarySourceView_ && shouldShowPrimarySourceAuthor())
        elements.push_back(primarySourceView_.get());
    if (tileButton_)
        elements.push_back(tileButton_.get());
    return elements;
}

void TSSectionItemView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSItemView::beginObservingNotificationsForItem(item);
    // The callback does its own sender check: it accepts the section object itself or an equal
    // one, and looks the section up on delivery, so the current item counts.
    sectionActivityToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSectionActivityDidChangeNotification, {}, [this](const platform::Notification& n) {
            const auto section = sectionItem() ? sectionItem()->section() : nullptr;
            if (section && n.sender() && (n.sender() == section || n.sender()->isEqual(*section))) {
                setNeedsLayout();
                setNeedsSnapshot(this);
            }
        });
}

void TSSectionItemView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    TSItemView::stopObservingNotificationsForItem(item);
    sectionActivityToken_ = {};
}

void TSSectionItemView::layoutSubviews()
{
    TSItemView::layoutSubviews();
    layoutTileButton();
}

void TSSectionItemView::layoutTileButton()
{
    const Rect content = contentFrame();
    const bool showSharer = shouldShowPrimarySourceAuthor();
    // One copy serves the whole pass, so the strip and the tile are made from the same set of
    // parts.
    const auto parts = partsSlot().get();

    // 1–3. The sharer's strip at the bottom of the content frame.
    if (showSharer && !primarySourceView_) {
        primarySourceView_ = parts.makePrimarySource ? parts.makePrimarySource(*this) : nullptr;
        if (!primarySourceView_)
            primarySourceView_ = std::make_shared<platform::View>();
        addSubview(primarySourceView_);
    }
    if (primarySourceView_) {
        primarySourceView_->setAlpha(showSharer ? 1 : 0);
        // The open height lets the strip report what it needs at the content width.
        const float height
            = primarySourceView_->sizeThatFits(platform::Size(content.size.width, FLT_MAX)).height;
        // Only the height is final here. It must be set before the reserve below reads it; the y
        // position is replaced once the tile is placed.
        primarySourceView_->setFrame(Rect(0, content.maxY() - height, content.size.width, height));
        centerHorizontally(primarySourceView_.get());
    }

    // 4–5. The tile.
    const auto section = sectionItem() ? sectionItem()->section() : nullptr;
    if (!tileButton_) {
        tileButton_ = parts.makeTile ? parts.makeTile(section) : nullptr;
        if (!tileButton_)
            tileButton_ = std::make_shared<TSButton>();
        // The target is added only when the button is made; adding it on each pass would repeat
        // the registration.
        tileButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kTappedTileButton,
            platform::ControlEventTouchUpInside);
        addSubview(tileButton_);
    }
    if (parts.setTileShowsAuthor)
        parts.setTileShowsAuthor(*tileButton_, shouldShowAuthorAttribution());

    // 6–7. The largest 5 : 6 tile that fits above the strip, centred, with the strip 10 below it.
    const float reserve
        = kStripGap + (showSharer && primarySourceView_ ? primarySourceView_->frame().size.height : 0);
    const Rect space = TSRectRemovingBottom(content, reserve);
    // For a 320 by 440 content frame at the origin and a strip 40 high, the reserve is 50 and the
    // space 320 by 390. The tile becomes 320 by 384 at y 3, ending at 387, and the strip starts at
    // 397. A space without width or height gives an empty tile instead of a scaling.
    const Rect tile = space.size.width > 0 && space.size.height > 0
        ? TSRectScaledToFitRect(Rect(0, 0, kTileAspectWidth, kTileAspectHeight), space, FLT_MAX, true, true)
        : Rect(space.origin, platform::Size());
    tileButton_->setFrame(tile);
    if (primarySourceView_)
        setFrameOriginY(primarySourceView_.get(), tile.maxY() + kStripGap);
}

void TSSectionItemView::tappedTileButton()
{
    const auto section = sectionItem() ? sectionItem()->section() : nullptr;
    // The section is read at tap time and is null when the item is not a section item.
    ts_onResponderChain(this, kTSItemViewDidTapShowSection, section);
}
