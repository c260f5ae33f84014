/*
 * Runs a person's profile screen: a head, a few rows and, on the own profile, a grid or list of
 * sections in a child navigation controller. reloadProfile is the hub, rebuilding the head, the
 * table and the grid in that order, because the rows depend on the head and the grid's place
 * depends on both. Who is signed in is asked of TSUser each time and not stored. Taps from the
 * rows, the grid and the opened screens end in the delegate, in a newly shown screen or on the
 * responder chain.
 */
#include "profiles/TSProfileViewController.h"

#include "profiles/TSProfileContentsGrids.h"
#include "profiles/TSProfileHeaderViews.h"
#include "profiles/TSProfileTexts.h"
#include "profiles/TSProfileView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

namespace {

constexpr platform::ControlAction kProfileSettingsTapped { "handleProfileSettingsButtonTapped:" };

// The person behind the own account, for the plain head: the full name over "@" and the user name,
// the picture and the bio. Without a full name the user name stands alone.
std::shared_ptr<TSSection> profileOwnHeadSection(const TSAccount& account)
{
    auto section = std::make_shared<TSSection>();
    // An account may have no profile section yet; the identifier then stays unset.
    if (const auto profile = account.profileSection())
        section->setIdentifier(profile->identifier());
    section->setServiceName(account.serviceName());
    section->setFeedType(QStringLiteral("profile"));
    section->setDisplayName(account.fullName());
    section->setSummary(account.summary());
    // The shipped default avatar is no picture to load: the avatar view falls back by itself.
    const auto picture = std::dynamic_pointer_cast<TSRemoteImage>(account.profileImage());
    section->setSectionImage(picture);
    // TSProfileTexts reads the user name and the user identifier from the author alone, so the
    // section needs one for the head to show "@" and the name.
    auto author = std::make_shared<TSAuthor>();
    author->setIdentifier(account.userID());
    author->setDisplayName(account.fullName());
    author->setUsername(account.screenName());
    author->setImage(picture);
    section->setAuthor(std::move(author));
    return section;
}

} // namespace

TSProfileViewController::TSProfileViewController()
    : TSCustomNavTableViewController(platform::TableViewStyle::Plain)
{
    setShowCustomNavBar(true);
    handle(kProfileSettingsTapped,
        [this](platform::Control* sender) { handleProfileSettingsButtonTapped(sender); });
    // The tiles are no place for a screen reader: while one runs the list of sections stands in.
    screenReaderToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kScreenReaderStatusDidChangeNotification, nullptr,
        [this](const platform::Notification&) { updateContentsGrid(); });
}

TSProfileViewController::~TSProfileViewController() = default;

// Null selects the own profile. Before the view is loaded this just stores the section, and
// viewDidLoad shows it.
void TSProfileViewController::setProfileSection(const std::shared_ptr<TSSection>& section)
{
    profileSection_ = section;
    reloadProfile();
}

bool TSProfileViewController::isOwnProfile() const
{
    // A missing section counts as the own profile. So wherever this returns false profileSection_
    // is not null, and rebuildHeader relies on that when it reads the identifier.
    return !profileSection_ || TSUser::isTessaryProfileSectionForCurrentUser(profileSection_);
}

// Also serves as the test for being signed in: on the own profile an empty result means there is
// no account to show.
QString TSProfileViewController::targetUserId() const
{
    if (!isOwnProfile())
        return TSProfileTexts::userIdOf(profileSection_);
    const auto user = TSUser::currentUser();
    // An identifier of 0 is treated as nobody, since "0" as a text would pass the emptiness tests.
    // An identifier of 42 gives "42".
    return user && user->tessaryAccount() && user->userId() != 0 ? QString::number(user->userId())
                                                                 : QString();
}

// Worked out anew at each call and used for the row count, the cells, the taps and the head's
// height, so these agree as long as the state behind them is the same.
std::vector<TSProfileViewController::Row> TSProfileViewController::rows() const
{
    if (!isOwnProfile()) {
        std::vector<Row> rows { Row::OpenSection };
        // The people lists need a user identifier to ask for. A section whose author has none
        // offers just the row that opens it.
        if (!targetUserId().isEmpty()) {
            rows.push_back(Row::Following);
            rows.push_back(Row::Followers);
        }
        return rows;
    }
    // Signed out on the own profile. hasOwnAccountHeader_ must be up to date here, which is why
    // rebuildHeader runs before the table reloads.
    if (targetUserId().isEmpty()) {
        // The own-account band offers them itself.
        if (hasOwnAccountHeader_)
            return {};
        return { Row::SignIn, Row::CreateAccount };
    }
    return { Row::Following, Row::Followers, Row::FindFriends };
}

QString TSProfileViewController::titleForRow(Row row) const
{
    switch (row) {
    case Row::OpenSection:
        return platform::format(
            TSLocString(QStringLiteral("PROFILE_OPEN_SECTION_ROW")), TSProfileTexts::nameOf(profileSection_));
    case Row::Following:
        return TSLocString(QStringLiteral("PROFILE_FOLLOWING_TITLE"));
    case Row::Followers:
        return TSLocString(QStringLiteral("PROFILE_FOLLOWERS_TITLE"));
    case Row::FindFriends:
        return TSLocString(QStringLiteral("FIND_PEOPLE_TO_FOLLOW_BUTTON"));
    case Row::SignIn:
        return TSLocString(QStringLiteral("PROFILE_SIGN_IN_ROW"));
    case Row::CreateAccount:
        return TSLocString(QStringLiteral("PROFILE_CREATE_ACCOUNT_ROW"));
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return QString();
}

void TSProfileViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(TSColorPalette::pageColor());
    // Earlier reloads stopped at the view check, so this is the first one that takes effect.
    reloadProfile();
}

void TSProfileViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    // Signing in or out while another screen was on top changes what this one offers.
    reloadProfile();
}

void TSProfileViewController::reloadProfile()
{
    TS_ASSERT_MAIN_THREAD();
    // The table and the navigation item are left alone until there is a view; what was set before
    // then is picked up in viewDidLoad.
    if (!isViewLoaded())
        return;
    setTitle(isOwnProfile() ? TSLocString(QStringLiteral("PROFILE_TITLE"))
                            : TSProfileTexts::nameOf(profileSection_));
    // Settings belong to a signed-in person on the own profile.
    if (isOwnProfile() && !targetUserId().isEmpty()) {
        auto settings = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("PROFILE_SETTINGS_BUTTON")), platform::BarButtonItemStyle::Bordered);
        settings->setAction(kProfileSettingsTapped);
        navigationItem()->setRightBarButtonItem(settings);
    } else {
        // Clears the button left by an earlier reload, for instance after signing out or after
        // switching to another person.
        navigationItem()->setRightBarButtonItem(nullptr);
    }
    // The order matters. The head settles hasOwnAccountHeader_, which rows() reads; the table then
    // reloads with those rows; and last the grid is fitted to the height of both.
    rebuildHeader();
    tableView()->reloadData();
    updateContentsGrid();
}

// The height the table needs to show everything without scrolling: a head of 104 with three rows
// takes 104 + 3 * kRowHeight. Without a head the rows alone count.
float TSProfileViewController::headHeight() const
{
    const auto& header = headerView_;
    return (header ? header->frame().height() : 0) + kRowHeight * float(rows().size());
}

// Undoes what updateContentsGrid does to the table and the bar: scrolling, visibility, frame and
// resizing. Anything more changed there for the grid has to be put back here too.
void TSProfileViewController::showTableAlone()
{
    tableView()->setScrollEnabled(true);
    tableView()->setHidden(false);
    setShowCustomNavBar(true);
    tableView()->setFrame(contentView()->bounds());
    tableView()->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight);
    // The table may have been handed to the grid as its profile view, so it is added to this
    // screen again.
    contentView()->addSubview(tableView());
}

// Needs a grid in place, as gridNavigation_ is used without a check; updateContentsGrid tests it
// before calling. The controller, its navigation and the reporter go together, so contentsGrid_ is
// set whenever gridNavigation_ is.
void TSProfileViewController::removeContentsGrid()
{
    gridNavigation_->view()->removeFromSuperview();
    gridNavigation_->removeFromParentViewController();
    gridNavigation_.reset();
    contentsGrid_.reset();
    gridReporter_.reset();
    showTableAlone();
}

// Brings the grid in line with the current state in up to three steps: remove one that no longer
// fits, build one if none is there, or else refit the one that stays. Calling it again without a
// change just repeats the refit.
void TSProfileViewController::updateContentsGrid()
{
    if (!isViewLoaded())
        return;
    const auto grids = TSProfileContentsGrids::shared();
    // The tiles are no place for a screen reader: while one runs, the list of the person's sections
    // stands in for them.
    const bool reader = platform::ScreenReader::shared().isRunning();
    // A grid needs both a registered provider and the own profile; another person's profile stays
    // a plain table.
    const bool wanted = grids && isOwnProfile();
    // When the screen reader starts or stops, the old form is removed here and the block below
    // builds the other one in the same call.
    if (gridNavigation_ && (!wanted || reader != showsFavoritesList_))
        removeContentsGrid();
    if (!wanted)
        return;
    if (!gridNavigation_) {
        TSProfileContentsGrids::Request request;
        request.interfaceType = TSPreferences::sharedInstance()->interfaceType();
        request.startInMagazineCategory = startInMagazineCategory_;
        // In the standard form, and in the list, the head is the table itself, as tall as its rows,
        // laid over the top of the tiles or rows; they do the scrolling.
        const bool headAbove = reader || request.interfaceType == 0;
        if (headAbove) {
            tableView()->setScrollEnabled(false);
            tableView()->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
            // The table gets its full height before it goes into the request, so the receiver
            // finds it at its final size.
            tableView()->setFrame(platform::Rect(0, 0, contentView()->bounds().width(), headHeight()));
            request.profileView = tableView();
        }
        auto grid = reader ? grids->favoritesListForProfileScreen(*this, request)
                           : grids->contentsGridForProfileScreen(*this, request);
        contentsGrid_ = std::move(grid.controller);
        gridReporter_ = std::move(grid.reporter);
        // The provider may return no controller. The table was already changed for the grid, so it
        // is restored, and as gridNavigation_ is still empty the next call tries again.
        if (!contentsGrid_) {
            gridReporter_.reset();
            showTableAlone();
            return;
        }
        // Remembers which form was built, so a later call can compare it with the reader's state.
        showsFavoritesList_ = reader;
        headAboveGrid_ = headAbove;
        gridNavigation_ = platform::NavigationController::create(contentsGrid_);
        gridNavigation_->setNavigationBarHidden(true);
        // The usual order for a child controller: add the child, add its view, then tell it that
        // the move is done.
        addChildViewController(gridNavigation_);
        const auto& gridView = gridNavigation_->view();
        gridView->setFrame(contentView()->bounds());
        gridView->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
            | platform::AutoresizingFlexibleHeight);
        contentView()->addSubview(gridView);
        gridNavigation_->didMoveToParentViewController(this);
        if (!headAbove) {
            // The phone forms' grids bring their own head and bar.
            tableView()->setHidden(true);
            setShowCustomNavBar(false);
        }
        // A new grid was built with the current head height, so the refit below is not needed.
        return;
    }
    // A grid that stays may face a head with more or fewer rows, for example after signing in. The
    // table is resized first and the grid told afterwards, so it reads the new height. Forms with
    // their own head need neither.
    if (headAboveGrid_) {
        tableView()->setFrame(platform::Rect(0, 0, contentView()->bounds().width(), headHeight()));
        grids->profileViewDidChangeSize(*contentsGrid_);
    }
}

void TSProfileViewController::contentsGridDidPickSection(const std::shared_ptr<TSSection>& section)
{
    // Looks unused but keeps this screen alive while the delegate runs, since the delegate may let
    // go of it. The same holds for the other callbacks that take such a pointer.
    auto self = sharedFrom(this);
    // Nothing is passed on for a null section, which contentsGridDidTapShowMagazines relies on.
    if (const auto delegate = this->delegate(); delegate && section)
        delegate->profileViewControllerDidPickSection(*this, section, QString());
}

void TSProfileViewController::contentsGridDidReorderSection(const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate(); delegate && section)
        delegate->profileViewControllerDidReorderSection(*this, section);
}

void TSProfileViewController::contentsGridDidTapShowPeople(std::int32_t requestType)
{
    // Without a signed-in person there is nobody whose list could be shown, so the tap is ignored.
    if (!targetUserId().isEmpty())
        openList(requestType);
}

void TSProfileViewController::contentsGridDidTapFindFriends()
{
    openFindFriends();
}

void TSProfileViewController::contentsGridDidTapSignUp()
{
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->profileViewControllerDidPressCreate(*this);
}

void TSProfileViewController::contentsGridDidTapSettings()
{
    // There is no control to pass along, and the handler does not read its argument.
    handleProfileSettingsButtonTapped(nullptr);
}

void TSProfileViewController::contentsGridDidTapCompose()
{
    auto keep = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->profileViewControllerDidTapCompose(*this);
}

void TSProfileViewController::contentsGridDidTapShowSearch()
{
    auto keep = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->profileViewControllerDidTapShowSearch(*this);
}

void TSProfileViewController::contentsGridDidTapCreateMagazine()
{
    auto keep = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->profileViewControllerDidTapCreateMagazine(*this);
}

void TSProfileViewController::contentsGridDidTapShowNotifications()
{
    auto keep = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->profileViewControllerDidTapShowNotifications(*this);
}

void TSProfileViewController::contentsGridDidTapShowMagazines()
{
    auto keep = sharedFrom(this);
    // The delegate is asked for the list at the first tap and the result is kept. If it has no
    // screen, the next tap asks again.
    if (!magazineList_.screen) {
        if (const auto delegate = delegate_.lock())
            magazineList_ = delegate->profileViewControllerMakeMagazineList(*this);
    }
    if (magazineList_.screen) {
        showScreen(magazineList_.screen);
        return;
    }
    // Without a list of its own the form shows all the magazines in the own profile section.
    const auto user = TSUser::currentUser();
    // Signed out, nothing happens; an account without a profile section is dropped by the null
    // check in contentsGridDidPickSection.
    if (const auto account = user ? user->tessaryAccount() : nullptr)
        contentsGridDidPickSection(account->profileSection());
}

void TSProfileViewController::magazineListDidPickMagazine(const std::shared_ptr<TSSection>& magazine)
{
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate(); delegate && magazine)
        delegate->profileViewControllerDidPickSection(*this, magazine, QString());
}

bool TSProfileViewController::prefersStatusBarHidden() const
{
    // While a grid is in place it decides, as it fills the screen.
    return contentsGrid_ ? contentsGrid_->prefersStatusBarHidden()
                         : TSCustomNavTableViewController::prefersStatusBarHidden();
}

void TSProfileViewController::rebuildHeader()
{
    std::shared_ptr<platform::View> header;
    const auto user = TSUser::currentUser();
    // Cleared first, so that switching from the own profile to another person's leaves no old
    // answer behind for rows().
    hasOwnAccountHeader_ = false;
    if (isOwnProfile()) {
        // A head from the registered provider comes first, signed in or not. The plain head steps
        // in when there is none and an account exists; with neither, the header stays null.
        if (const auto headers = TSProfileHeaderViews::shared())
            header = headers->ownAccountHeaderViewForProfileScreen(*this);
        hasOwnAccountHeader_ = header != nullptr;
        const auto account = user ? user->tessaryAccount() : nullptr;
        if (!header && account) {
            auto feed = std::make_shared<TSFeed>(QString());
            feed->setSection(profileOwnHeadSection(*account));
            // The own head is made without a follow button, whatever the section would allow.
            header = TSProfileView::createWithFeed(feed, false);
        }
    } else {
        auto feed = std::make_shared<TSFeed>(profileSection_->identifier());
        feed->setSection(profileSection_);
        header = TSProfileView::createWithFeed(feed);
    }
    headerView_ = header;
    if (header) {
        const float width = tableView()->bounds().size.width;
        // Measured at the table's width with a practically unlimited height, so the head can take
        // what its texts need.
        const platform::Size size = header->sizeThatFits(platform::Size(width, 10000));
        header->setFrame(platform::Rect(0, 0, width, size.height));
        header->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    }
    // The frame is set before the table takes the head over. A null head removes the previous one.
    tableView()->setTableHeaderView(header);
}

std::int32_t TSProfileViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(rows().size());
}

std::shared_ptr<platform::TableViewCell> TSProfileViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kRowCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kRowCellIdentifier);
        // Set once at creation, because all the rows share it. Text and colour are set on each
        // use, as a reused cell still carries those of another row.
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const auto all = rows();
    // A negative row becomes a huge index in this conversion and fails the same bounds check as
    // one past the end.
    const std::size_t index = std::size_t(indexPath.row());
    cell->textLabel()->setText(index < all.size() ? titleForRow(all[index]) : QString());
    cell->textLabel()->setTextColor(TSColorPalette::textColor());
    return cell;
}

void TSProfileViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The rows may have changed since the table was last drawn, for instance by signing out, so
    // the index is checked against a fresh list.
    const auto all = rows();
    const std::size_t index = std::size_t(indexPath.row());
    if (index >= all.size())
        return;
    auto self = sharedFrom(this);
    // Held for the whole switch, so the delegate cannot vanish between the check and the call.
    const auto delegate = this->delegate();
    switch (all[index]) {
    case Row::OpenSection:
        if (delegate)
            delegate->profileViewControllerDidPickSection(*this, profileSection_, QString());
        break;
    case Row::Following:
        openList(TSProfileListViewController::Following);
        break;
    case Row::Followers:
        openList(TSProfileListViewController::Followers);
        break;
    case Row::FindFriends:
        openFindFriends();
        break;
    case Row::SignIn:
        if (delegate)
            delegate->profileViewControllerDidPressSignIn(*this);
        break;
    case Row::CreateAccount:
        if (delegate)
            delegate->profileViewControllerDidPressCreate(*this);
        break;
    }
}

void TSProfileViewController::openList(std::int32_t requestType)
{
    auto list = std::make_shared<TSProfileListViewController>();
    list->setRequestType(requestType);
    // The list is about the person this screen shows: the other person's identifier on their
    // profile, the signed-in person's on the own one.
    list->setTargetUserId(targetUserId());
    // Needs this screen to be owned by a shared pointer, so it cannot run from the constructor.
    // The cast goes through the class itself to reach the delegate interface.
    list->setDelegate(std::static_pointer_cast<TSProfileListViewControllerDelegate>(
        std::static_pointer_cast<TSProfileViewController>(sharedFrom(static_cast<platform::Object*>(this)))));
    showScreen(list);
}

void TSProfileViewController::openFindFriends()
{
    auto find = std::make_shared<TSFindFriendsViewController>();
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(
        std::static_pointer_cast<TSProfileViewController>(sharedFrom(static_cast<platform::Object*>(this)))));
    showScreen(find);
}

void TSProfileViewController::showScreen(const std::shared_ptr<TSNanoViewController>& screen)
{
    // Keeps hold of the screen opened last, whichever way it is shown below.
    openedScreen_ = screen;
    // Tries the app's own stack first, then a platform navigation controller, and presents the
    // screen over this one when it sits in neither.
    if (const auto stack = nanoNavigationController())
        stack->pushViewController(screen, true);
    else if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        presentViewController(screen, true);
}

void TSProfileViewController::handleProfileSettingsButtonTapped(platform::Object*)
{
    // Nothing is opened here: the action travels up the responder chain until something handles
    // it.
    ts_onResponderChain(this, kTSShowSettings, static_cast<platform::Control*>(nullptr));
}

// The flag is not read: however the form ended, it is dismissed and the profile reloaded, which
// shows the rows for whoever is signed in by then.
void TSProfileViewController::tessaryAccountSignUpViewControllerDidFinish(
    platform::ViewController& form, bool)
{
    auto self = sharedFrom(this);
    // From the form: the screen usually sits in a stack, and the sheet hangs from whatever presented
    // it, not from the screen.
    form.dismissViewController(true, [weak = weakFrom(this)] {
        // The screen may be gone by the time the dismissal ends, so it is held weakly and the
        // reload is skipped in that case.
        if (const auto strong = weak.lock())
            strong->reloadProfile();
    });
}

void TSProfileViewController::profileListViewControllerDidSelectSection(
    TSProfileListViewController&, const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->profileViewControllerDidPickSection(*this, section, QString());
}

void TSProfileViewController::profileListViewControllerDidTapFindFriends(TSProfileListViewController&)
{
    openFindFriends();
}

void TSProfileViewController::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->profileViewControllerDidPickSection(*this, section, QString());
}

void TSProfileViewController::findFriendsViewControllerDidFinish(TSFindFriendsViewController&)
{
    // Looks for the stack in the same order as showScreen, so a pushed screen is popped from the
    // stack that holds it.
    if (const auto stack = nanoNavigationController())
        stack->popViewControllerAnimated(true);
    else if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
