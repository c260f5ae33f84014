/*
 * Lists the comment threads of a magazine cover's social item and loads further pages as the
 * person scrolls. The rows come from cachedThreads_, which is merged with the item's comments when
 * the cover changes or a page arrives. Displaying the progress row starts a fetch, threadsRequest_
 * holds the one in flight, and its answer merges the threads and reloads the table.
 * stopFetchingThreads_ ends the paging after a failure or a fruitless page, until a posted comment
 * clears it. Taps push card, likes, shares or compose screens, whose callbacks come back here to
 * be popped or passed on to the delegate.
 */
#include "magazines/TSMagazineCommentsViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "social/TSItemRows.h"
#include "ui/TSButton.h"
#include "ui/TSContentTableViewCell.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include "foundation/Trampolines.h"
#include "model/TSSectionLink.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <limits>

namespace {

constexpr platform::ControlAction kMagazineCommentsCloseTapped { "closeButtonTapped:" };
// The root actions' catalogue spells the compose button's action; the screen answers its own.
constexpr const auto& kMagazineCommentsComposeTapped = kTSComposeButtonTapped;

bool sameMagazineCover(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    // Two null covers count as the same; one null and one set do not, and isEqual is reached only
    // when both exist.
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

TSMagazineCommentsViewController::TSMagazineCommentsViewController()
    : TSCustomNavTableViewController(platform::TableViewStyle::Plain)
    , socialController_(TSSocialController::create())
{
    // The handlers belong to this object, so a plain `this` is enough; a shared pointer could not
    // be had inside the constructor anyway, and would keep the screen alive for good.
    handle(kMagazineCommentsCloseTapped, [this](platform::Control*) { closeButtonTapped(); });
    handle(kMagazineCommentsComposeTapped, [this](platform::Control*) { composeButtonTapped(); });
}

TSMagazineCommentsViewController::~TSMagazineCommentsViewController()
{
    // Requests still running are of no use once the screen is gone.
    socialController_->cancelAllRequests();
}

std::shared_ptr<TSMagazineCommentsViewController> TSMagazineCommentsViewController::self()
{
    // Goes up to platform::Object for the lookup, then back down to this class. Callers use the
    // result to hand the screen out as a delegate or to keep it alive during a callback.
    return std::static_pointer_cast<TSMagazineCommentsViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
}

TSMagazineCommentsViewController::ItemPtr TSMagazineCommentsViewController::socialItem() const
{
    // Comments are read from and written to this item, not the cover itself. It is null without a
    // cover, and its users below allow for that.
    return sectionCover_ ? sectionCover_->socialActionItem() : nullptr;
}

void TSMagazineCommentsViewController::setSectionCover(const ItemPtr& cover)
{
    // An equal cover is not stored, so the object already held stays in use and the rows are left
    // alone.
    if (sameMagazineCover(cover, sectionCover_))
        return;
    sectionCover_ = cover;
    tryUpdateCachedThreads();
}

void TSMagazineCommentsViewController::setCachedThreads(const Items& threads)
{
    // Skips the reload for an unchanged list. Code that needs the progress row redrawn must
    // therefore reload the table itself, as the request callbacks do.
    if (threads == cachedThreads_)
        return;
    cachedThreads_ = threads;
    if (isViewLoaded() && tableView())
        tableView()->reloadData();
}

void TSMagazineCommentsViewController::tryUpdateCachedThreads()
{
    const auto item = socialItem();
    // With no social item the list to merge is empty, so threads of a former cover drop out
    // instead of lingering.
    const Items comments = item ? item->comments() : Items();
    // Threads already listed keep their places; gone ones drop out, new ones join at the end.
    if (auto rows = ts_itemRowsKeepingPlaces(cachedThreads_, comments))
        setCachedThreads(*rows);
}

QString TSMagazineCommentsViewController::threadsPageKey() const
{
    const auto item = socialItem();
    return item ? item->commentsPageKey() : QString();
}

bool TSMagazineCommentsViewController::shouldFetchThreads() const
{
    // These flags allow one request at a time and none once paging has ended; the controller is
    // asked only after that. The row count depends on this answer too, so it decides whether the
    // progress row exists.
    if (threadsRequest_ || stopFetchingThreads_ || !sectionCover_)
        return false;
    return socialController_->shouldFetchCommentsForItem(sectionCover_, threadsPageKey());
}

void TSMagazineCommentsViewController::tryFetchThreads()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldFetchThreads())
        return;
    // Set before the request is made, so that its outcome has somewhere to go.
    socialController_->setDelegate(std::static_pointer_cast<TSSocialControllerDelegate>(self()));
    // The returned request is the token by which the callbacks recognise their own answer; while
    // it is set, no second fetch starts.
    threadsRequest_ = socialController_->tryFetchCommentsForItem(sectionCover_, feed_, threadsPageKey());
}

TSMagazineCommentsViewController::ItemPtr TSMagazineCommentsViewController::threadAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge number. A
    // null result marks the progress row, which lies one past the last thread: with 20 threads,
    // row 20.
    return indexPath.row() >= 0 && std::size_t(indexPath.row()) < cachedThreads_.size()
        ? cachedThreads_[std::size_t(indexPath.row())]
        : nullptr;
}

void TSMagazineCommentsViewController::closeButtonTapped()
{
    // Keeps the screen alive while the delegate, which may release it, takes it away.
    auto keep = self();
    if (const auto delegate = delegate_.lock())
        delegate->magazineCommentsViewControllerDidFinish(*this);
}

void TSMagazineCommentsViewController::composeButtonTapped()
{
    const auto account = TSUser::currentUser()->tessaryAccount();
    if (!account) {
        // A comment on a magazine is written with the service's own account.
        auto keep = self();
        if (const auto delegate = delegate_.lock())
            delegate->magazineCommentsViewControllerNeedsTessaryAccount(*this);
        return;
    }
    auto compose = std::make_shared<TSNanoComposeViewController>();
    compose->setDelegate(std::static_pointer_cast<TSNanoComposeViewControllerDelegate>(self()));
    compose->setFeed(feed_);
    compose->setAccount(account);
    compose->setSocialRequestType(TSSocialRequestTypeReply);
    // The new comment is sent as a reply to the very item whose comments are listed, so the
    // refetch after posting can find it.
    compose->setSocialRequestItem(socialItem());
    compose->setHideCustomCloseSendAndAccountChooserButtons(true);
    compose->setHideCameraButton(true);
    compose->setTitle(QStringLiteral("New Comment"));
    currentNavStackPushViewController(compose, true);
}

// --- Loading --------------------------------------------------------------------------------------------

void TSMagazineCommentsViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTitle(QStringLiteral("Conversations"));
    auto close = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
    // Only the action is set, with no target; the constructor registered handlers for this action
    // and for the compose one below.
    close->setAction(kMagazineCommentsCloseTapped);
    navigationItem()->setLeftBarButtonItem(close);
    auto compose
        = platform::BarButtonItem::withTitle(QStringLiteral("New"), platform::BarButtonItemStyle::Bordered);
    compose->setAction(kMagazineCommentsComposeTapped);
    navigationItem()->setRightBarButtonItem(compose);
    if (const auto& table = tableView()) {
        const auto& bar = customNavBar();
        // The table takes the bar's colour when there is a bar, and each cell later copies the
        // table's, so the three match.
        table->setBackgroundColor(bar ? bar->backgroundColor() : TSColorPalette::pageColor());
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    }
}

// --- The table ------------------------------------------------------------------------------------------

std::int32_t TSMagazineCommentsViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    // The extra row stands for the next page: 20 threads give 21 rows while more can be fetched or
    // a fetch is running. Both tests are needed, since shouldFetchThreads turns false as soon as a
    // request is in flight and the row would vanish while loading.
    return std::int32_t(cachedThreads_.size()) + (shouldFetchThreads() || threadsRequest_ ? 1 : 0);
}

std::shared_ptr<platform::TableViewCell> TSMagazineCommentsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (const auto thread = threadAtIndexPath(indexPath)) {
        auto cell = std::dynamic_pointer_cast<TSCommentTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kThreadCellIdentifier));
        // Whatever is common to all threads is set once, when the cell is made; only the colour
        // and the item are renewed on reuse.
        if (!cell) {
            cell = std::make_shared<TSCommentTableViewCell>(
                platform::TableViewCellStyle::Default, kThreadCellIdentifier);
            cell->setDelegate(std::static_pointer_cast<TSCommentTableViewCellDelegate>(self()));
            cell->setInsets(platform::EdgeInsets(14, 12, 14, 12));
            cell->setShowDividerLine(false);
            auto selected = std::make_shared<TSAddMoreDetailCellSelectedBackgroundView>();
            selected->setBackgroundColor(TSColorPalette::drawerDetailSelectedRowBackgroundColor());
            selected->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            cell->setSelectedBackgroundView(selected);
        }
        cell->setBackgroundColor(tableView.backgroundColor());
        cell->setItem(thread);
        return cell;
    }
    // Past the threads there is only the progress row. Its text and spinner are left to
    // willDisplayCell, which knows whether a request is running.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kProgressCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TSProgressTableViewCell>(
            platform::TableViewCellStyle::Default, kProgressCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    return cell;
}

std::optional<float> TSMagazineCommentsViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // Measures a fully configured cell, so the height follows the thread's real content. Changes
    // to cellForRowAtIndexPath thus affect the layout too, and it must stay free of side effects
    // such as starting a fetch.
    const auto cell = cellForRowAtIndexPath(tableView, indexPath);
    if (!cell)
        return std::nullopt;
    // The width is fixed to the table's and the height left practically unlimited, so the cell
    // answers with the height it needs.
    return cell->sizeThatFits(
                   platform::Size(tableView.bounds().size.width, std::numeric_limits<float>::max()))
        .height;
}

void TSMagazineCommentsViewController::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath&)
{
    if (auto* progress = dynamic_cast<TSProgressTableViewCell*>(&cell)) {
        // Reaching the progress row is what loads the next page. The fetch comes first so that the
        // spinner and text below reflect a request started just now; if none was started, both
        // stay off.
        tryFetchThreads();
        progress->setShowSpinny(threadsRequest_ != nullptr);
        progress->setProgressText(threadsRequest_ ? TSLocString(QStringLiteral("LOADING")) : QString());
    }
}

platform::IndexPath TSMagazineCommentsViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // The progress row answers with an empty path, so that it is not selected.
    return threadAtIndexPath(indexPath) ? indexPath : platform::IndexPath();
}

void TSMagazineCommentsViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto thread = threadAtIndexPath(indexPath);
    if (!thread)
        return;
    auto card = std::make_shared<TSNanoSocialCardViewController>();
    card->setItem(thread);
    card->setFeed(feed_);
    card->setDelegate(std::static_pointer_cast<TSNanoSocialCardViewControllerDelegate>(self()));
    card->setHidePrimarySourcePickButton(true);
    // The extra social buttons are offered only on threads that someone other than the current
    // user wrote.
    if (!TSUser::currentUser()->isAuthorOfItem(*thread))
        card->setShowsPrimarySourceMiniSocialButtons(true);
    currentNavStackPushViewController(card, true);
}

// --- Pages ----------------------------------------------------------------------------------------------

void TSMagazineCommentsViewController::socialRequestFinished(const RequestPtr& request)
{
    // An answer to a request that has since been replaced is ignored. The null test is needed
    // because a null request would otherwise match an idle threadsRequest_.
    if (!request || request != threadsRequest_)
        return;
    // Cleared before the merge, which may reload the table: the row count would otherwise still
    // include a request that is over.
    threadsRequest_.reset();
    const std::size_t before = cachedThreads_.size();
    tryUpdateCachedThreads();
    // A page that brought no new thread ends the paging, whatever key the service sent.
    if (cachedThreads_.size() == before)
        stopFetchingThreads_ = true;
    // Reloads even if the merge changed nothing, because the progress row may have to go: 20
    // threads and a fruitless page take the table from 21 rows to 20.
    if (tableView())
        tableView()->reloadData();
}

void TSMagazineCommentsViewController::socialRequestFailed(
    const RequestPtr& request, const platform::ErrorPtr&)
{
    if (!request || request != threadsRequest_)
        return;
    threadsRequest_.reset();
    // A failure ends the paging. Otherwise the reload would bring the progress row back, and
    // displaying it would fetch again at once, over and over while the service fails.
    stopFetchingThreads_ = true;
    if (tableView())
        tableView()->reloadData();
}

// --- A thread's actions, the card and composing ----------------------------------------------------------

void TSMagazineCommentsViewController::commentTableViewCellDidTapCommentActionButton(
    TSCommentTableViewCell& cell, TSButton& button)
{
    // The menu is not shown here: the request travels up the responder chain from the cell, with
    // the thread, the item it belongs to and the button that was tapped.
    ts_onResponderChain(&cell, kTSShowCommentActionsForReplyItem, cell.item(), socialItem(),
        static_cast<platform::View*>(&button));
}

void TSMagazineCommentsViewController::socialCardViewControllerDidFinish(TSNanoSocialCardViewController&)
{
    // Popping may drop the stack's hold on the pushed screen that is calling, and the delegate's
    // owner may react, so this screen holds itself until the pop returns.
    auto keep = self();
    currentNavStackPopViewControllerAnimated(true);
}

void TSMagazineCommentsViewController::socialCardViewControllerDidSelectSection(
    TSNanoSocialCardViewController&, const std::shared_ptr<TSSectionLink>& section)
{
    auto keep = self();
    // A missing section is dropped here, so the delegate is not called with null.
    if (const auto delegate = delegate_.lock(); delegate && section)
        delegate->magazineCommentsViewControllerDidSelectSection(*this, section);
}

void TSMagazineCommentsViewController::socialCardViewControllerShowSectionForAuthorOfItem(
    TSNanoSocialCardViewController&, const ItemPtr& item)
{
    auto keep = self();
    if (const auto delegate = delegate_.lock(); delegate && item)
        delegate->magazineCommentsViewControllerShowSectionForAuthorOfItem(*this, item);
}

void TSMagazineCommentsViewController::socialCardViewControllerDidTapShowAllLikesForItem(
    TSNanoSocialCardViewController&, const ItemPtr& item)
{
    // The list is pushed on top of the card, so finishing it pops back to the card and not to the
    // threads.
    auto list = std::make_shared<TSLikesViewController>();
    list->setItem(item);
    list->setFeed(feed_);
    list->setDelegate(std::static_pointer_cast<TSLikesViewControllerDelegate>(self()));
    currentNavStackPushViewController(list, true);
}

void TSMagazineCommentsViewController::socialCardViewControllerDidTapShowAllSharesForItem(
    TSNanoSocialCardViewController&, const ItemPtr& item)
{
    auto list = std::make_shared<TSSharesViewController>();
    list->setItem(item);
    list->setFeed(feed_);
    list->setDelegate(std::static_pointer_cast<TSSharesViewControllerDelegate>(self()));
    currentNavStackPushViewController(list, true);
}

void TSMagazineCommentsViewController::likesViewControllerDidFinish(TSLikesViewController&)
{
    auto keep = self();
    currentNavStackPopViewControllerAnimated(true);
}

void TSMagazineCommentsViewController::likesViewControllerDidSelectSectionLink(
    TSLikesViewController&, const std::shared_ptr<TSSectionLink>& link)
{
    auto keep = self();
    if (const auto delegate = delegate_.lock(); delegate && link)
        delegate->magazineCommentsViewControllerDidSelectSection(*this, link);
}

void TSMagazineCommentsViewController::sharesViewControllerDidFinish(TSSharesViewController&)
{
    auto keep = self();
    currentNavStackPopViewControllerAnimated(true);
}

void TSMagazineCommentsViewController::sharesViewControllerDidSelectSection(
    TSSharesViewController&, const std::shared_ptr<TSSection>& section)
{
    auto keep = self();
    // Sections picked from shares reach the delegate through the same method name as the links
    // picked from likes or a card.
    if (const auto delegate = delegate_.lock(); delegate && section)
        delegate->magazineCommentsViewControllerDidSelectSection(*this, section);
}

void TSMagazineCommentsViewController::composeViewControllerDidFinish(
    TSNanoComposeViewController&, bool didPostMessage)
{
    auto keep = self();
    // The compose screen goes away whether or not anything was posted; only a post makes the
    // threads worth fetching again.
    currentNavStackPopViewControllerAnimated(true);
    if (!didPostMessage)
        return;
    // The comments are fetched afresh from the page key the item has now (the first page when every
    // page was in), and merged so that the listed threads keep their places.
    if (const auto item = socialItem())
        item->resetComments();
    // This flag and the running request would each make shouldFetchThreads refuse, so both are
    // cleared before the fetch below. The old request was made before the reset, and once its
    // token is gone a late answer to it no longer matches.
    stopFetchingThreads_ = false;
    if (threadsRequest_) {
        socialController_->cancelRequest(threadsRequest_);
        threadsRequest_.reset();
    }
    tryFetchThreads();
    // Needed although the threads have not changed yet: the progress row may have just come back,
    // and it shows that the fetch is under way.
    if (tableView())
        tableView()->reloadData();
}
