/*
 * Runs a paged table whose loading row drives the fetching: showing that row calls tryFetch, which
 * requests the page at pageKey_, and the answer appends people, stores the next key and reloads,
 * which can bring the row into sight again. request_ stands for the page on its way, and both
 * callbacks drop a request that does not match it. stopFetching_ breaks the cycle, while failed_
 * picks the row's text and lets a tap resume. Changing the request type or the user discards this
 * paging state and starts over.
 */
#include "profiles/TSProfileListViewController.h"

#include "profiles/TSProfileTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSModelObject.h"
#include "model/TSSectionLink.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kProfileListCloseTapped { "closeButtonTapped:" };
constexpr float kProfileListLoadingRowHeight = 60;
constexpr float kProfileListFindFriendsRowHeight = 52;

// Turns one entry of an answer into a link. The result is null for an entry that is no dictionary
// or that has neither an identifier nor a display name; one of the two is enough to keep it.
std::shared_ptr<TSSectionLink> profileListLinkFromEntry(const platform::Value& entry)
{
    if (!entry.isDictionary())
        return nullptr;
    auto link = TSModelObject::createWithDictionary<TSSectionLink>(entry);
    if (!link || (link->identifier().isEmpty() && link->displayName().isEmpty()))
        return nullptr;
    // Set after the parse, so that these values replace whatever types the entry carried.
    link->setType(kTSSectionLinkTypeAuthor);
    link->setTargetType(kTSSectionLinkTargetTypeUser);
    return link;
}

} // namespace

TSProfileListViewController::TSProfileListViewController(platform::TableViewStyle style)
    : TSCustomNavTableViewController(style)
    , socialController_(TSSocialController::create())
{
    handle(kProfileListCloseTapped, [this](platform::Control*) { closeButtonTapped(); });
}

TSProfileListViewController::~TSProfileListViewController()
{
    // Requests still on their way are cancelled, since their answers would have no list to go to.
    socialController_->cancelAllRequests();
}

void TSProfileListViewController::setRequestType(std::int32_t type)
{
    // Setting the same type again keeps the pages already loaded.
    if (type == requestType_)
        return;
    requestType_ = type;
    resetPaging();
}

void TSProfileListViewController::setTargetUserId(const QString& userId)
{
    if (userId == targetUserId_)
        return;
    targetUserId_ = userId;
    resetPaging();
}

void TSProfileListViewController::setBigTileSection(const std::shared_ptr<TSSection>& section)
{
    bigTileSection_ = section;
    reload();
}

void TSProfileListViewController::resetPaging()
{
    if (request_)
        socialController_->cancelRequest(request_);
    // Clearing the pointer as well as cancelling means that a late callback for the old request no
    // longer matches and cannot add its people to the new list.
    request_.reset();
    people_.clear();
    pageKey_.clear();
    stopFetching_ = false;
    failed_ = false;
    reload();
}

void TSProfileListViewController::reload()
{
    // The setters may run before the view is loaded, when there is no table to refresh yet.
    if (isViewLoaded() && tableView())
        tableView()->reloadData();
}

QString TSProfileListViewController::listTitle() const
{
    switch (requestType_) {
    case Followers:
        return TSLocString(QStringLiteral("PROFILE_FOLLOWERS_TITLE"));
    case SuggestedFollows:
        return TSLocString(QStringLiteral("PROFILE_SUGGESTED_FOLLOWS_TITLE"));
    default:
        return TSLocString(QStringLiteral("PROFILE_FOLLOWING_TITLE"));
    }
}

bool TSProfileListViewController::showsFindFriendsRow() const
{
    // A user id of 0 counts as nobody signed in. The target is held as text, so the number is
    // written out in decimal before comparing: 123 matches "123".
    const auto user = TSUser::currentUser();
    return requestType_ == Following && user && user->userId() != 0
        && targetUserId_ == QString::number(user->userId());
}

// An empty user id holds the fetching back until setTargetUserId supplies one.
bool TSProfileListViewController::shouldFetch() const
{
    return !request_ && !stopFetching_ && !targetUserId_.isEmpty();
}

void TSProfileListViewController::tryFetch()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldFetch())
        return;
    // Set here and not in the constructor, where no shared pointer owns the controller yet and
    // sharedFrom would have nothing to share.
    socialController_->setDelegate(std::static_pointer_cast<TSSocialControllerDelegate>(
        std::static_pointer_cast<TSProfileListViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    failed_ = false;
    request_ = startFetch();
    // With no request started there is no answer to wait for. Without the flag the loading row
    // would try again each time it is displayed.
    if (!request_)
        stopFetching_ = true;
}

// An empty pageKey_ goes out with the first page, later ones carry the key from the previous
// answer. A type outside the enum falls back to the followed people, as it does in listTitle.
std::shared_ptr<TSSocialRequest> TSProfileListViewController::startFetch()
{
    switch (requestType_) {
    case Followers:
        return socialController_->tryFetchFollowersListForUserId(targetUserId_, pageKey_, kPageSize);
    case SuggestedFollows:
        return socialController_->tryFetchFollowingRecommendationsListForUserId(
            targetUserId_, pageKey_, kPageSize, QString(), false);
    default:
        return socialController_->tryFetchFollowingListForUserId(targetUserId_, pageKey_, kPageSize);
    }
}

void TSProfileListViewController::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    if (!request || request != request_)
        return;
    // Cleared before the reload below, so that the row counts see no page on its way and the
    // loading row may ask for the next one.
    request_.reset();
    const platform::Value result = request->result();
    std::size_t added = 0;
    for (const platform::Value& entry : result.value(QStringLiteral("items")).elements()) {
        const auto link = profileListLinkFromEntry(entry);
        if (!link)
            continue;
        // people_ grows inside the loop, so this catches a repeat within one page as well as one
        // from an earlier page. A repeat does not count as added.
        const bool known = std::any_of(
            people_.begin(), people_.end(), [&](const LinkPtr& person) { return person->isEqual(*link); });
        if (known)
            continue;
        people_.push_back(link);
        ++added;
    }
    // With pageKey_ "a", an answer holding 3 new people and the key "b" continues the paging. The
    // same answer with the key "a" ends it, though the 3 people stay in the list.
    const QString nextKey = result.value(QStringLiteral("pageKey")).toString();
    // Nobody new, no key for the next page or the service's own word ends the paging, so that a
    // service that hands back the same page cannot keep the list asking.
    if (added == 0 || nextKey.isEmpty() || nextKey == pageKey_
        || result.value(QStringLiteral("neverLoadMore")).toBool())
        stopFetching_ = true;
    pageKey_ = nextKey;
    reload();
}

void TSProfileListViewController::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr&)
{
    if (!request || request != request_)
        return;
    request_.reset();
    // Stops the reloaded loading row from repeating the request at once. pageKey_ is left alone,
    // so a later try asks for the same page.
    stopFetching_ = true;
    failed_ = true;
    reload();
}

void TSProfileListViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    // The title and the close button are settled once, here, so the request type and
    // showCloseButton_ have to be set before the view loads.
    setTitle(listTitle());
    tableView()->setBackgroundColor(TSColorPalette::pageColor());
    if (showCloseButton_) {
        auto close = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
        close->setAction(kProfileListCloseTapped);
        navigationItem()->setLeftBarButtonItem(close);
    }
}

void TSProfileListViewController::closeButtonTapped()
{
    // Holds the controller for the length of the call, since the delegate may let go of the last
    // other reference to it.
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->profileListViewControllerDidFinish(*this);
}

void TSProfileListViewController::didSelectSection(const std::shared_ptr<TSSection>& section)
{
    if (const auto delegate = this->delegate())
        delegate->profileListViewControllerDidSelectSection(*this, section);
}

std::int32_t TSProfileListViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    switch (section) {
    case HeadSection:
        // The find-friends row comes first and the big tile after it; sectionAtIndexPath relies on
        // that order.
        return (showsFindFriendsRow() ? 1 : 0) + (bigTileSection_ ? 1 : 0);
    case PeopleSection:
        return std::int32_t(people_.size());
    // Drops to 0 once paging has stopped without a failure and the list holds somebody.
    case LoadingSection:
        // While more may come, after a failure, and for a list that came back empty.
        return shouldFetch() || request_ || failed_ || people_.empty() ? 1 : 0;
    default:
        return 0;
    }
}

// Maps a row to the section it shows. Null means the find-friends row or the loading row, which
// the callers tell apart by the table section. With both head rows present the big tile is row 1,
// without the find-friends row it is row 0.
std::shared_ptr<TSSection> TSProfileListViewController::sectionAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    if (indexPath.section() == PeopleSection && indexPath.row() >= 0
        && std::size_t(indexPath.row()) < people_.size())
        return people_[std::size_t(indexPath.row())];
    if (indexPath.section() == HeadSection && bigTileSection_
        && indexPath.row() == (showsFindFriendsRow() ? 1 : 0))
        return bigTileSection_;
    return nullptr;
}

std::shared_ptr<platform::TableViewCell> TSProfileListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (const auto section = sectionAtIndexPath(indexPath)) {
        auto cell = std::dynamic_pointer_cast<TSProfileTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(TSProfileTableViewCell::kProfileCellIdentifier));
        if (!cell)
            cell = std::make_shared<TSProfileTableViewCell>();
        cell->setForceHideBio(false);
        cell->setProfileSection(std::dynamic_pointer_cast<TSSectionLink>(section));
        // The cast above gives null for a section that is not a link, and the cell then reports no
        // profile section.
        if (!cell->profileSection()) {
            // A plain section given as the big tile shows as a link to it.
            auto link = std::make_shared<TSSectionLink>();
            link->updateWithSection(*section);
            cell->setProfileSection(link);
        }
        return cell;
    }
    if (indexPath.section() == HeadSection) {
        auto cell = tableView.dequeueReusableCellWithIdentifier(kFindFriendsCellIdentifier);
        if (!cell)
            cell = std::make_shared<platform::TableViewCell>(
                platform::TableViewCellStyle::Default, kFindFriendsCellIdentifier);
        cell->textLabel()->setText(TSLocString(QStringLiteral("FIND_PEOPLE_TO_FOLLOW_BUTTON")));
        cell->textLabel()->setTextColor(TSColorPalette::tessaryLinkColor());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TSProgressTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kProgressCellIdentifier));
    if (!cell)
        cell = std::make_shared<TSProgressTableViewCell>(
            platform::TableViewCellStyle::Default, kProgressCellIdentifier);
    return cell;
}

std::optional<float> TSProfileListViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (const auto section = sectionAtIndexPath(indexPath))
        return TSProfileTableViewCell::heightForProfileSection(
            std::dynamic_pointer_cast<TSSectionLink>(section), tableView.bounds().size.width, false);
    return indexPath.section() == HeadSection ? kProfileListFindFriendsRowHeight
                                              : kProfileListLoadingRowHeight;
}

void TSProfileListViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    cell.setBackgroundColor(TSColorPalette::pageColor());
    // The last row of a section goes without the line: of 5 rows, rows 0 to 3 show it.
    if (auto* person = dynamic_cast<TSProfileTableViewCell*>(&cell))
        person->setShowBottomDividerLine(
            indexPath.row() + 1 < tableView.numberOfRowsInSection(indexPath.section()));
    if (auto* progress = dynamic_cast<TSProgressTableViewCell*>(&cell)) {
        // Fetching comes before the row is filled in, so that a request started here already shows
        // its spinner and loading text on this display.
        tryFetch();
        progress->setShowSpinny(request_ != nullptr);
        // Stays empty when nothing is on its way, nothing failed and people are listed, as when
        // tryFetch could not start a further page.
        QString text;
        if (request_)
            text = TSLocString(QStringLiteral("LOADING"));
        else if (failed_)
            text = TSLocString(QStringLiteral("PROFILE_LIST_FAILED"));
        else if (people_.empty())
            text = TSLocString(QStringLiteral("PROFILE_LIST_EMPTY"));
        progress->setProgressText(text);
    }
}

void TSProfileListViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto self = sharedFrom(this);
    if (const auto section = sectionAtIndexPath(indexPath)) {
        didSelectSection(section);
        return;
    }
    if (indexPath.section() == HeadSection) {
        if (const auto delegate = this->delegate())
            delegate->profileListViewControllerDidTapFindFriends(*this);
        return;
    }
    // Both flags have to be cleared before tryFetch, which refuses while stopFetching_ is set. The
    // reload then redraws the row as loading. A tap on this row without a failure does nothing.
    if (failed_) {
        // Another try from where the list stopped.
        failed_ = false;
        stopFetching_ = false;
        tryFetch();
        reload();
    }
}
