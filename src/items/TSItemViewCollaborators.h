#pragma once

#include "foundation/TSRootActions.h"
#include "platform/base/Action.h"
#include "platform/base/URL.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "ui/TSButton.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

class TSFeed;
class TSItem;
class TSItemTitleBlock;
class TSItemView;

namespace platform {
class Control;
class Font;
class View;
} // namespace platform

// The views and controllers an item view places around its own content but does not implement: the
// title block, the social card and its button row, the curator button, the partner roadblock, the
// circled page number, the author actions and the zoomable image scroller. Each is the small
// interface the item view drives; the classes that implement them install their makers at start-up,
// each part its own slots (TSItemViewCollaborators::setMaker), and until they do an item view simply
// goes without that decoration. Main thread only.

// What the title block asks of its owner, and what it tells it.
class TSItemTitleBlockDelegate {
public:
    virtual ~TSItemTitleBlockDelegate() = default;

    virtual bool shouldShowPrimarySourceForTitleView(TSItemTitleBlock&) { return true; }
    virtual bool shouldShowPrimarySourceAuthorForTitleView(TSItemTitleBlock&) { return false; }
    virtual bool shouldShowDateForTitleView(TSItemTitleBlock&) { return true; }
    virtual bool shouldShowSiteAttributionForTitleView(TSItemTitleBlock&) { return true; }
    virtual bool shouldShowAuthorAttributionForTitleView(TSItemTitleBlock&) { return true; }
    virtual bool shouldShowVisibilityForTitleView(TSItemTitleBlock&) { return false; }
    virtual bool shouldShowCuratorButtonForTitleView(TSItemTitleBlock&) { return false; }
    virtual void showSectionForItem(TSItemTitleBlock&, const std::shared_ptr<TSItem>&) { }
    virtual void socialAttributionViewTapped(
        TSItemTitleBlock&, platform::View& /*tapped*/, const std::shared_ptr<TSItem>&)
    {
    }
    virtual void shoppingButtonPressed(TSItemTitleBlock&, platform::View& /*button*/) { }
};

// The item's title with its attribution and primary source.
class TSItemTitleBlock : public TSView {
public:
    using TSView::TSView;

    virtual void setTitleBlockDelegate(std::weak_ptr<TSItemTitleBlockDelegate> delegate) = 0;
    virtual void setLightweight(bool lightweight) = 0;
    virtual void setFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void setTranslucent(bool translucent) = 0;
    virtual void setItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void setShouldHyperlinkSiteAttribution(bool hyperlink) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void setTitleFont(const std::shared_ptr<platform::Font>& font) = 0;
    virtual void setTitleMaxLineCount(std::uint32_t lines) = 0;
    virtual void setTitleTextColor(const platform::Color& color) = 0;
    // Whether the primary source block shows, and whether it shows its own small flip button (the
    // item view then leaves its curator button out).
    virtual bool showsPrimarySourceWithMiniPickButton() const { return false; }
    // A rectangle of the block (its own coordinates) taken by a button the item view lays over it,
    // which the title's lines run around; the null rectangle for none.
    virtual void setTitleClearance(const platform::Rect& rect) { (void)rect; }
    virtual void tryShowHint() { }
    virtual QString titleAccessibilityLabel() const { return QString(); }
};

// The social card at the foot of the detail.
class TSItemSocialCard : public TSView {
public:
    using TSView::TSView;

    virtual void setMaxStatusLineCount(std::uint32_t lines) = 0;
    virtual void setFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void setItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void setUseTranslucentToolbar(bool translucent) = 0;
    // The item whose author the card shows.
    virtual std::shared_ptr<TSItem> authorItem() const = 0;
    // The authored item a tap on one of the card's subviews stands for, or null.
    virtual std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* subview, platform::Point location) const = 0;
    // The view to anchor an attribution popover on for a tap on that subview.
    virtual platform::View* socialPopoverFromViewForTappedView(
        platform::View* tapped, platform::Point location)
        = 0;
    virtual void tryShowHint() { }
};

// The like, comment, share and flip buttons of the detail, in place of the card.
class TSItemSocialButtonRow : public TSView {
public:
    using TSView::TSView;

    virtual void setItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void setStyle(std::uint32_t style) = 0;
    // The feed shown, which some buttons ask about.
    virtual void setFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    // Leaves the row's flip button out.
    virtual void setHidePickButton(bool hide) = 0;
    // Whether the row shows its own flip button (then no other flip button is offered beside it).
    virtual bool showsCuratorButton() const = 0;
    // Offers the hints of the row's buttons.
    virtual void tryShowHint() { }
};

// The flip-into-magazine button; its context is the item.
class TSItemCuratorButton : public TSButton {
public:
    using TSButton::TSButton;

    virtual void setStyle(std::uint32_t style) = 0;
};

// The partner's meter roadblock over the detail.
class TSItemRoadblockView : public TSView {
public:
    using TSView::TSView;

    virtual void setSubscriptionServiceIdentifier(const QString& identifier) = 0;
};

// A partner's sign-in prompt under an opened article's excerpt: the sign-in goes to `signIn`, a link
// it offers to `openURL`.
class TSItemSignInPrompt : public TSView {
public:
    using TSView::TSView;

    virtual void setSubscriptionServiceIdentifier(const QString& identifier) = 0;
    virtual void setStyle(std::int32_t style) = 0;
    virtual void setTextContext(std::int32_t context) = 0;
    virtual void setInsets(const platform::EdgeInsets& insets) = 0;
    virtual void setActions(std::function<void()> signIn, std::function<void(const platform::URL&)> openURL)
        = 0;
};

// The circled number badge of a page summary.
class TSItemCircledNumber : public TSView {
public:
    using TSView::TSView;

    virtual void setStyle(std::uint32_t style) = 0;
    virtual void setNumber(std::uint32_t number) = 0;
};

// Where an item view goes when the user picks an author action in the author popover, and who
// presents that popover and closes it again.
class TSItemAuthorActionsDelegate {
public:
    virtual ~TSItemAuthorActionsDelegate() = default;
    virtual void authorActionControllerDidSelectAction(int code, const std::shared_ptr<TSItem>& item) = 0;
    virtual void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& controller,
        const platform::Rect& rect, platform::View* view)
        = 0;
    virtual void dismissAuthorPopover() = 0;
};

// The popover of actions on an item's author.
class TSItemAuthorActions {
public:
    virtual ~TSItemAuthorActions() = default;
    virtual void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& feed, const platform::Rect& rect, platform::View* view)
        = 0;
};

// Tells the item view that the user pinched a zoomed image closed.
class TSItemImageScrollerDelegate {
public:
    virtual ~TSItemImageScrollerDelegate() = default;
    virtual void didPinchClosedImageScrollView() = 0;
};

// The zoomable scroller a fullscreen image sits in.
class TSItemImageScroller : public TSView {
public:
    using TSView::TSView;

    virtual void setFullscreenDelegate(std::weak_ptr<TSItemImageScrollerDelegate> delegate) = 0;
    // Takes the image view, or with null lets it go.
    virtual void setImageView(const std::shared_ptr<platform::View>& imageView) = 0;
    virtual void setInitialZoomScale() = 0;
    virtual platform::Point contentOffset() const = 0;
};

class TSItemViewCollaborators {
public:
    TSItemViewCollaborators() = delete;

    struct Makers {
        std::function<std::shared_ptr<TSItemTitleBlock>()> titleBlock;
        std::function<std::shared_ptr<TSItemSocialCard>(const platform::Rect& frame)> socialCard;
        std::function<std::shared_ptr<TSItemSocialButtonRow>()> socialButtonRow;
        std::function<std::shared_ptr<TSItemCuratorButton>()> curatorButton;
        std::function<std::shared_ptr<TSItemRoadblockView>()> roadblockView;
        std::function<std::shared_ptr<TSItemSignInPrompt>()> signInPrompt;
        std::function<std::shared_ptr<TSItemCircledNumber>()> circledNumber;
        std::function<std::shared_ptr<TSItemAuthorActions>(std::weak_ptr<TSItemAuthorActionsDelegate>)>
            authorActions;
        std::function<std::shared_ptr<TSItemImageScroller>(const platform::Rect& frame)> imageScroller;
    };

    static const Makers& makers();
    // Fills one slot, so that each part installs only its own and the order of installing does not
    // matter. A slot is filled once: filling one that holds a maker asserts and keeps the first, so
    // nothing is silently replaced. An empty maker empties the slot (a part's uninstall).
    template <typename Maker> static void setMaker(Maker Makers::*slot, std::type_identity_t<Maker> maker)
    {
        Maker& current = installedMakers().*slot;
        if (current && maker) {
            reportSlotAlreadySet();
            return;
        }
        current = std::move(maker);
    }
    // Empties every slot, or puts a test's fakes in all of them at once.
    static void resetMakersForTesting(Makers makers = {});

private:
    static Makers& installedMakers();
    static void reportSlotAlreadySet();
};
