/*
 * Runs the guide's root picker under a search box and turns the picker's callbacks into screens on
 * the navigation stack or picks for the delegate. Rows with a screen of their own are resolved in
 * one drill-down method, and pushes wrap bare pickers so that they carry the guide's context.
 * Notifications, observed from construction on, refresh the root list, the accounts row or the
 * unread count, so their handlers allow for views and pickers not made yet. A usage event opens
 * when the guide appears, pauses while it is covered, and is written out with the collected
 * selections when it leaves the stack or is destroyed.
 */
#include "phone/guide/TSNanoContentGuideViewController.h"

#include "foundation/TSRootActions.h"
#include "guide/TSContentGuideDataSource.h"
#include "guide/TSFavoritesSectionPickerViewController.h"
#include "guide/TSSearchBar.h"
#include "phone/guide/TSNanoAccountPickerViewController.h"
#include "phone/guide/TSNanoContentGuidePeople.h"
#include "phone/guide/TSNanoFeaturedPickerViewController.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "profiles/TSProfileViewController.h"

#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSSectionManager.h"
#include "platform/base/UserDefaults.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHinting.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Responder.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace {

// The guide answers its compose button by sending the same action on to the phone's root.
constexpr const auto& kNanoGuideComposeTapped = kTSComposeButtonTapped;
// Lets the delayed reload be sent as an action to a weakly held guide; the constructor binds it to
// reloadContentGuide.
constexpr platform::Action<void()> kNanoGuideReload { "reloadContentGuide" };

} // namespace

const std::shared_ptr<platform::Object>& TSNanoContentGuideViewController::contentGuideContext()
{
    // One object for the whole process, made on first use. Screens are matched by its address, so
    // it carries no data of its own.
    static const std::shared_ptr<platform::Object> context = std::make_shared<platform::Object>();
    return context;
}

bool TSNanoContentGuideViewController::isContentGuideScreen(const platform::ViewController* controller)
{
    // The cast gives null for a null controller and for one that is not a TSNanoViewController, so
    // both answer false.
    const auto* screen = dynamic_cast<const TSNanoViewController*>(controller);
    return screen && screen->context() == contentGuideContext();
}

TSNanoContentGuideViewController::TSNanoContentGuideViewController()
    : dataSource_(TSContentGuideDataSource::sharedDataSource())
{
    setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_TITLE")));
    setContext(contentGuideContext());
    // Nothing here may use sharedFrom(this), since no shared pointer owns the guide during
    // construction. Delegates that need one are set in viewDidLoad and
    // rootSectionPickerViewController.
    observeChanges();
    handle(kNanoGuideComposeTapped, [this](platform::Control*) { composeButtonTapped(); });
    handle(kNanoGuideReload, [this] { reloadContentGuide(); });
}

TSNanoContentGuideViewController::~TSNanoContentGuideViewController()
{
    // The text field can be held elsewhere and outlive the guide, so it must not keep the guide as
    // its delegate.
    if (searchBar_ && searchBar_->searchTextField())
        searchBar_->searchTextField()->setDelegate({});
    // Closes a visit that is still open. It does nothing when viewDidDisappear has already closed
    // it, because the event was moved out then.
    tryFinishUsageEventLogging();
}

void TSNanoContentGuideViewController::observeChanges()
{
    // The callbacks capture a bare this, so the registrations must not outlive the guide; their
    // tokens are kept in observations_ for that reason.
    auto& center = platform::NotificationCenter::defaultCenter();
    observations_.push_back(center.addObserver(kTSContentGuideLanguageAndLocaleDidChangeNotification, {},
        [this](const platform::Notification& n) { contentGuideEditionDidChange(n); }));
    observations_.push_back(center.addObserver(
        kTSUserDidResetNotification, {}, [this](const platform::Notification&) { didResetUser(); }));
    // Signing in and signing out share one handler, which refreshes only the accounts row and
    // leaves the rest of the root list alone.
    for (const auto& name : { kTSUserDidSignInAccountNotification, kTSUserDidSignOutAccountNotification })
        observations_.push_back(center.addObserver(
            name, {}, [this](const platform::Notification&) { reloadAccountsSections(); }));
    observations_.push_back(center.addObserver(kTSSectionUnreadCountDidChangeNotification, {},
        [this](const platform::Notification& n) { sectionUnreadCountDidUpdate(n); }));
}

// --- Views -----------------------------------------------------------------------------------------------

void TSNanoContentGuideViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    auto self = std::static_pointer_cast<TSNanoContentGuideViewController>(sharedFrom(this));
    auto compose = std::make_shared<platform::BarButtonItem>();
    const QString mask = QStringLiteral("icon-compose-mask.png");
    compose->setBackgroundImage(
        imageWithMaskImageNamed(mask, TSColorPalette::buttonColor()), platform::ControlStateNormal);
    compose->setBackgroundImage(imageWithMaskImageNamed(mask, TSColorPalette::buttonHighlightedColor()),
        platform::ControlStateHighlighted);
    compose->setAccessibilityLabel(TSLocString(QStringLiteral("SOCIAL_ACTION_COMPOSE")));
    // The button targets the guide itself. The handler bound in the constructor then passes the
    // action on to the next responder.
    compose->setTarget(std::static_pointer_cast<platform::Responder>(self));
    compose->setAction(kNanoGuideComposeTapped);
    navigationItem()->setRightBarButtonItem(compose);
    customNavBar()->setStyle(1);

    const auto& content = contentView();
    content->setBackgroundColor(TSColorPalette::pageColor());
    content->setClipsToBounds(true);
    view()->setBackgroundColor(content->backgroundColor());

    const platform::Rect bounds = content->bounds();
    searchContainer_ = platform::View::create(
        platform::Rect(bounds.origin, platform::Size(bounds.size.width, kSearchContainerHeight)));
    searchContainer_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    searchContainer_->setBackgroundColor(content->backgroundColor());
    content->addSubview(searchContainer_);

    searchBar_ = std::make_shared<TSSearchBar>();
    searchBar_->setBackgroundColor(content->backgroundColor());
    // The bar's own picture, stretched between its round ends.
    const auto& background = searchBar_->stretchableBackgroundImage();
    searchBar_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    const auto& field = searchBar_->searchTextField();
    field->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(self));
    field->setFont(defaultFontOfSize(16, 1));
    field->setPlaceholder(TSLocString(QStringLiteral("ADD_MORE_SEARCH_PLACEHOLDER")));
    field->setHitOutset(8);
    // Without a picture the bar is 36 high. In a container 320 wide it gets 320 - 2 * 10 = 300 of
    // width.
    const float height = background ? background->size().height : 36;
    const float width = searchContainer_->bounds().size.width - 2 * kSearchBarMargin;
    // Centres the bar in the container, rounds to whole pixels and moves it one point down. For a
    // height of 36 the value before rounding is (57 - 36) / 2 = 10.5.
    const float y = TSRoundToPixelGrid((kSearchContainerHeight - height) / 2) + 1;
    searchBar_->setFrame(platform::Rect(kSearchBarMargin, y, width, height));
    searchContainer_->addSubview(searchBar_);

    // The search container has to exist by now, because the picker's frame starts at its lower
    // edge. The child is added before its view goes in and told of its parent afterwards, the
    // order view controller containment expects.
    const auto& picker = rootSectionPickerViewController();
    addChildViewController(picker);
    picker->view()->setFrame(rootSectionPickerViewControllerFrame());
    picker->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    content->addSubview(picker->view());
    picker->didMoveToParentViewController(this);
}

const std::shared_ptr<TSSectionPickerViewController>&
TSNanoContentGuideViewController::rootSectionPickerViewController()
{
    // Made on first request rather than in viewDidLoad, because resolving a path can need the
    // picker before the guide's view is loaded. Later calls return the same picker.
    if (!rootPicker_) {
        rootPicker_ = std::make_shared<TSSectionPickerViewController>();
        rootPicker_->setDelegate(std::static_pointer_cast<TSSectionPickerViewControllerDelegate>(
            std::static_pointer_cast<TSNanoContentGuideViewController>(sharedFrom(this))));
        rootPicker_->setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_TITLE")));
        // Replaces whatever rootList_ held, so a reload that ran before the picker existed does no
        // harm. Without a data source the picker starts with a null list.
        rootList_ = dataSource_ ? dataSource_->rootContentGuideSectionList() : nullptr;
        rootPicker_->setSectionList(rootList_);
    }
    return rootPicker_;
}

platform::Rect TSNanoContentGuideViewController::rootSectionPickerViewControllerFrame()
{
    const platform::Rect bounds = contentView()->bounds();
    // Before viewDidLoad has made the search container, the picker gets the whole content area.
    // Afterwards it gets what is below: with content 480 high starting at 0, the top is 57 and the
    // height 423. Content shorter than the search container gives a height of 0, not a negative
    // one.
    const float top = searchContainer_ ? searchContainer_->frame().maxY() : bounds.origin.y;
    return platform::Rect(bounds.origin.x, top, bounds.size.width, std::max(0.0f, bounds.maxY() - top));
}

void TSNanoContentGuideViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    // The content area may have changed size while the guide was off screen, so the frame is
    // worked out again at each appearance.
    if (rootPicker_ && rootPicker_->isViewLoaded())
        rootPicker_->view()->setFrame(rootSectionPickerViewControllerFrame());
    // Automatic forwarding to child controllers is turned off in the class, so the four appearance
    // methods each pass their call to the root picker by hand. Leaving one out would unbalance the
    // picker's appearance calls.
    ts_tryForwardViewWillAppear(rootPicker_.get(), animated);
}

void TSNanoContentGuideViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    ts_tryForwardViewDidAppear(rootPicker_.get(), animated);
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logEventWithIdentifierLocally(QStringLiteral("openedContentGuide"));
    // On a first appearance this starts the event. On a return from a covering screen the event
    // still exists, so this call does nothing and the next one resumes it.
    tryBeginUsageEventLogging();
    tryUnpauseUsageEvents();
}

void TSNanoContentGuideViewController::viewWillDisappear(bool animated)
{
    // The usage event is left alone here; viewDidDisappear decides between pausing and finishing
    // it.
    TSCustomNavViewController::viewWillDisappear(animated);
    ts_tryForwardViewWillDisappear(rootPicker_.get(), animated);
}

void TSNanoContentGuideViewController::viewDidDisappear(bool animated)
{
    TSCustomNavViewController::viewDidDisappear(animated);
    ts_tryForwardViewDidDisappear(rootPicker_.get(), animated);
    // Covered by a screen it opened, the visit goes on; gone from the stack, it ends.
    if (isStillOnStack())
        pauseUsageEvents();
    else
        tryFinishUsageEventLogging();
}

bool TSNanoContentGuideViewController::isStillOnStack() const
{
    // Compares addresses, so another guide on the same stack does not count as this one.
    const auto stack = currentNavStackViewControllers();
    return std::any_of(stack.begin(), stack.end(),
        [this](const std::shared_ptr<platform::ViewController>& c) { return c.get() == this; });
}

// --- The pickers -----------------------------------------------------------------------------------------

std::shared_ptr<platform::ViewController>
TSNanoContentGuideViewController::sectionPickerDrillDownViewControllerForSelectedSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    // Picks the guide's own screen for a row by its identifier. Null means the guide has no
    // special screen for it, which is also the answer for the category rows.
    const QString identifier = section ? section->identifier() : QString();
    if (identifier == TSContentGuideDataSource::kAccountsIdentifier) {
        auto accounts = std::make_shared<TSNanoAccountPickerViewController>();
        accounts->setDataSource(dataSource_);
        return accounts;
    }
    if (identifier == TSContentGuideDataSource::kProfileIdentifier) {
        // The person's own profile; what it reports goes where the guide's picks go, to the root.
        auto profile = std::make_shared<TSProfileViewController>();
        // The guide's delegate type does not include the profile's, so this is a cast across to
        // another interface. A delegate that does not implement it leaves the profile with none.
        profile->setDelegate(std::dynamic_pointer_cast<TSProfileViewControllerDelegate>(delegate()));
        return profile;
    }
    if (identifier == TSContentGuideDataSource::kNotificationsIdentifier) {
        auto notifications = std::make_shared<TSNotificationListViewController>();
        notifications->setTitle(section->displayName());
        // The guide listens itself here: a chosen notification comes back through
        // notificationListViewControllerDidSelectNotification and becomes a pick.
        notifications->setDelegate(
            std::static_pointer_cast<TSNotificationListViewControllerDelegate>(sharedFrom(this)));
        return notifications;
    }
    // While people are followed on the server, the people row lists whom the person follows.
    if (identifier == TSContentGuideDataSource::kFriendsIdentifier
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableExplicitFollow"))) {
        // A missing manager only costs the large tile. If followingList returns null because
        // nobody is signed in, control falls through to the plain friends branch, so this test has
        // to stay ahead of it.
        const auto manager = TSSectionManager::defaultManager();
        if (auto people = TSNanoContentGuidePeople::followingList(
                std::static_pointer_cast<TSNanoContentGuideViewController>(sharedFrom(this)),
                manager ? manager->flipFeedSection() : nullptr))
            return people;
    }
    // Only a friends row without a list of its own is filled from the data source. One that
    // already has sub-sections reaches the null at the end.
    if (identifier == TSContentGuideDataSource::kFriendsIdentifier && !section->subSectionList()) {
        auto friends = std::make_shared<TSSectionPickerViewController>();
        friends->setTitle(section->displayName());
        friends->setSectionList(dataSource_ ? dataSource_->friendsSectionGroupList() : nullptr);
        return friends;
    }
    if (identifier == TSContentGuideDataSource::kFeaturedIdentifier) {
        auto featured = std::make_shared<TSNanoFeaturedPickerViewController>();
        // Through this delegate the picker reports a fetched edition, which leads to
        // contentGuideEditionDidFetchSuccessfully and a reload of the guide.
        featured->setEditionDelegate(
            std::static_pointer_cast<TSContentGuideSectionPickerViewControllerDelegate>(
                std::static_pointer_cast<TSNanoContentGuideViewController>(sharedFrom(this))));
        return featured;
    }
    return nullptr;
}

bool TSNanoContentGuideViewController::sectionPickerPushViewController(TSSectionPickerViewController&,
    const std::shared_ptr<platform::ViewController>& controller, bool animated)
{
    // The result tells the picker whether a screen was pushed: false for a null controller or when
    // the guide is on no navigation stack.
    if (!controller)
        return false;
    std::shared_ptr<platform::ViewController> screen = controller;
    // A plain picker is no TSNanoViewController and has no place for a context, so it is wrapped
    // in a screen that has one. Controllers that are already such screens are pushed unchanged,
    // with the context they came with.
    if (!std::dynamic_pointer_cast<TSNanoViewController>(controller)) {
        auto wrapped = std::make_shared<TSNanoPickerScreenViewController>(controller);
        wrapped->setContext(context());
        screen = wrapped;
    }
    if (!nanoNavigationController() && !navigationController())
        return false;
    currentNavStackPushViewController(screen, animated);
    return true;
}

std::shared_ptr<platform::ViewController>
TSNanoContentGuideViewController::sectionPickerSignInViewControllerForServiceNamed(
    TSSectionPickerViewController&, const QString& serviceName)
{
    // Holds the guide for the length of the call, since the delegate may let go of it while
    // answering.
    auto self = sharedFrom(this);
    const auto delegate = this->delegate();
    if (!delegate)
        return nullptr;
    // The pane the sign-in started from, by the guide's row it was reached through.
    const auto root = rootSectionPickerViewController();
    // The origin comes from the row selected in the root picker, not from the picker that asked,
    // which may be several levels down. With the accounts row selected it is
    // usageSocialLoginOriginSocialPane; rows other than accounts and featured leave it null.
    const auto row = root ? root->selectedSection() : nullptr;
    const QString identifier = row ? row->identifier() : QString();
    QString origin;
    if (identifier == TSContentGuideDataSource::kAccountsIdentifier)
        origin = QStringLiteral("usageSocialLoginOriginSocialPane");
    else if (identifier == TSContentGuideDataSource::kFeaturedIdentifier)
        origin = QStringLiteral("usageSocialLoginOriginFeaturedPane");
    return delegate->contentGuideViewControllerSignInViewControllerForServiceNamed(*this, serviceName, origin,
        TSLocString(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_CONTENT_GUIDE")));
}

void TSNanoContentGuideViewController::sectionPickerDidDrillIntoSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    // Counts a tap only while a visit is open. The names below are collected regardless, but
    // tryBeginUsageEventLogging clears them, so those gathered between visits do not reach the
    // next event.
    if (usageEvent_)
        usageEvent_->incrementValueForKey(QStringLiteral("tap"));
    if (section)
        selections_ << section->displayName();
}

void TSNanoContentGuideViewController::recordSelectionPathForSection(
    const std::shared_ptr<TSSection>& section)
{
    // A null section leaves the previous path in place. Otherwise each pick overwrites the one
    // before, so the event reports the last pick of the visit.
    if (!section)
        return;
    selectionPathSelectedSectionName_ = section->displayName();
    selectionPathSelectedSectionIdentifier_ = section->identifier();
    // Up through the groups and lists to the root row the pick came from.
    std::shared_ptr<TSSection> top = section;
    // Each round climbs from section to group to list to the section that owns the list, and a
    // missing link ends the climb. A section inside a category's list climbs once, to the
    // category's row. A section picked directly in the root list does not climb at all, so its own
    // name is recorded as the root name too.
    for (;;) {
        const auto group = top->parentGroup();
        const auto list = group ? group->parentList() : nullptr;
        const auto parent = list ? list->parentSection() : nullptr;
        if (!parent)
            break;
        top = parent;
    }
    selectionPathRootSectionName_ = top->displayName();
    selectionPathRootGroupIdentifier_
        = top->sectionInfo().value(TSContentGuideDataSource::kGroupIdentifierKey).toString();
}

void TSNanoContentGuideViewController::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section, const QString& searchQuery)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Recorded before the delegate is told, because the delegate may take the guide off the stack.
    // That ends the visit, and the event then needs this path.
    recordSelectionPathForSection(section);
    if (auto delegate = this->delegate())
        delegate->contentGuideViewControllerDidPickSection(*this, section, searchQuery);
}

void TSNanoContentGuideViewController::notificationListViewControllerDidSelectNotification(
    TSNotificationListViewController&, const std::shared_ptr<TSItem>& notification)
{
    // A missing notification becomes a null section, which didPickSectionFromScreen ignores.
    didPickSectionFromScreen(
        notification ? TSNotificationListViewController::sectionForNotification(*notification) : nullptr);
}

void TSNanoContentGuideViewController::didPickSectionFromScreen(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    // Unlike a pick from a picker, which is passed on even when null, a null section from a screen
    // stops here. The delegate gets a null search query, since these screens send none.
    if (!section)
        return;
    auto self = sharedFrom(this);
    recordSelectionPathForSection(section);
    if (auto delegate = this->delegate())
        delegate->contentGuideViewControllerDidPickSection(*this, section, QString());
}

void TSNanoContentGuideViewController::sectionPickerDidTryPickingDisabledSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    // A disabled section is reported but not recorded, so the selection path still names the last
    // real pick.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->contentGuideViewControllerDidTryPickingDisabledSection(*this, section);
}

void TSNanoContentGuideViewController::sectionPickerDidBeginDraggingTableView(TSSectionPickerViewController&)
{
    // Asked first so that a drag does not touch the view before it is loaded.
    if (isViewLoaded())
        view()->endEditing(true);
}

// --- Search and compose ----------------------------------------------------------------------------------

bool TSNanoContentGuideViewController::textFieldShouldBeginEditing(platform::TextField& field)
{
    // Only the guide's own search box is refused; another field that uses the guide as its
    // delegate may be edited.
    if (!searchBar_ || &field != searchBar_->searchTextField().get())
        return true;
    // The guide never edits: the phone's search takes over.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->contentGuideViewControllerDidTapSearchView(*this, *searchBar_);
    return false;
}

bool TSNanoContentGuideViewController::textFieldShouldReturn(platform::TextField&)
{
    // Ends editing in the whole view, whichever field holds the focus, and not just in the field
    // that sent the return.
    if (isViewLoaded())
        view()->endEditing(true);
    return true;
}

void TSNanoContentGuideViewController::tryShowHint()
{
    if (searchBar_)
        TSHinting::tryShowHintWithTag(searchBar_.get(), QStringLiteral("CGSearch"));
}

void TSNanoContentGuideViewController::composeButtonTapped()
{
    // Starts at the next responder on purpose. The guide handles this very action itself, as
    // kNanoGuideComposeTapped is only another name for it, so starting at the guide would call
    // this method again without end.
    ts_onResponderChain(nextResponder(), kTSComposeButtonTapped, nullptr);
}

// --- Preselection ----------------------------------------------------------------------------------------

std::shared_ptr<platform::ViewController>
TSNanoContentGuideViewController::viewControllerToPushForSelectedSectionIdentifierPath(
    const QStringList& path)
{
    // Walks down the path without pushing anything, beginning at the guide, which stands for its
    // root picker.
    std::shared_ptr<platform::ViewController> current
        = sharedFrom(static_cast<platform::ViewController*>(this));
    // For a path of the accounts identifier and then a second one, the first round finds the row
    // in the root picker and gets the account picker, and the second looks in that picker. The
    // walk stops at the first identifier that is unknown or cannot be opened and keeps the deepest
    // screen reached. A screen that is no picker, such as the profile, also ends it.
    for (const QString& identifier : path) {
        std::shared_ptr<TSSectionPickerViewController> picker;
        if (current.get() == this)
            picker = rootSectionPickerViewController();
        else
            picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(current);
        if (!picker)
            break;
        const auto section = picker->sectionWithIdentifier(identifier);
        if (!section || !picker->canDrillDownIntoSection(section))
            break;
        auto next = picker->drillDownViewControllerForSection(section);
        if (!next)
            break;
        current = next;
    }
    // Nothing on the path could be opened. The guide is returned as it is, before the wrapping
    // below could put it inside another screen.
    if (current.get() == this)
        return current;
    // What the root pushes is a screen of the phone's stack, with the guide's context.
    if (!std::dynamic_pointer_cast<TSNanoViewController>(current))
        current = std::make_shared<TSNanoPickerScreenViewController>(current);
    if (auto screen = std::dynamic_pointer_cast<TSNanoViewController>(current))
        screen->setContext(context());
    return current;
}

void TSNanoContentGuideViewController::setSelectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    // Finds the picker the person would see now: the root picker when the guide is on top or there
    // is no stack, the wrapped picker when a picker screen is on top, or the top controller itself
    // if it is a picker. Other screens give null, and the step that asked is skipped.
    const auto topPicker = [this]() -> std::shared_ptr<TSSectionPickerViewController> {
        const auto top = currentNavStackTopViewController();
        if (!top || top.get() == this)
            return rootSectionPickerViewController();
        if (auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(top))
            return screen->sectionPicker();
        return std::dynamic_pointer_cast<TSSectionPickerViewController>(top);
    };
    // An empty path leaves the stack as it is. The popping below needs its isStillOnStack test: if
    // the guide were not on the stack, the loop would otherwise go on removing screens that have
    // nothing to do with it. A pop that returns nothing ends the loop as well.
    if (!path.isEmpty()) {
        // Back to the guide, then one level per identifier.
        while (currentNavStackTopViewController() && currentNavStackTopViewController().get() != this
            && isStillOnStack())
            if (!currentNavStackPopViewControllerAnimated(false))
                break;
        // The top picker is looked up anew for each identifier, because opening one level puts
        // another screen on top. Unlike the walk above, this loop does not stop at an identifier
        // that fails; the next one is tried on whatever is on top.
        for (const QString& identifier : path)
            if (auto picker = topPicker())
                picker->drillDownIntoSectionIdentifier(identifier, false);
    }
    // Comes after the drilling, so it scrolls the last level opened. With an empty path it scrolls
    // the picker that is already showing.
    if (!scrollToSectionIdentifier.isEmpty())
        if (auto picker = topPicker())
            picker->scrollToSectionWithIdentifier(scrollToSectionIdentifier);
}

// --- Reloads ---------------------------------------------------------------------------------------------

void TSNanoContentGuideViewController::reloadContentGuide()
{
    // Without a data source the old list stays on screen instead of being replaced by nothing.
    if (!dataSource_)
        return;
    rootList_ = dataSource_->rootContentGuideSectionList();
    // A picker not made yet needs no update, as it asks the data source for a list of its own when
    // it is made.
    if (rootPicker_)
        rootPicker_->setSectionList(rootList_);
    // An open featured list takes the new edition's featured sections.
    const auto top
        = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(currentNavStackTopViewController());
    const auto featured
        = top ? std::dynamic_pointer_cast<TSNanoFeaturedPickerViewController>(top->screen()) : nullptr;
    if (featured && rootList_)
        if (const auto row
            = rootList_->sectionWithIdentifier(TSContentGuideDataSource::kFeaturedIdentifier)) {
            // The open screen still holds the old list, since only the root list was replaced
            // above. The title is set on both the picker and the screen around it. If the new root
            // list has no featured row, the open screen keeps what it shows.
            featured->setSectionList(row->subSectionList());
            featured->setTitle(row->displayName());
            top->setTitle(row->displayName());
        }
}

// The reload gives the open featured picker a new list, and that may be the very picker making
// this call. The guide is held weakly, so if it is gone by the next turn nothing is reloaded.
void TSNanoContentGuideViewController::contentGuideEditionDidFetchSuccessfully(
    TSContentGuideSectionPickerViewController&)
{
    // On the next turn: the picker that tells is still finishing its own work.
    ts_afterDelay(weakFrom(this), 0, kNanoGuideReload);
}

void TSNanoContentGuideViewController::didResetUser()
{
    // A reset always leaves the new person's guide: without an own account the old person's rows
    // (their accounts, their sections) would stay on screen.
    reloadContentGuide();
}

void TSNanoContentGuideViewController::reloadAccountsSections()
{
    if (!dataSource_ || !rootList_)
        return;
    // Only the sub-sections of the new accounts section are used. They are put into the row
    // already in the root list, so the row object and its neighbours stay the same. If the list
    // has no accounts row, nothing changes.
    const auto fresh = dataSource_->contentGuideAccountsSection();
    if (!fresh)
        return;
    if (const auto row = rootList_->sectionWithIdentifier(fresh->identifier()))
        row->setSubSectionList(fresh->subSectionList());
}

void TSNanoContentGuideViewController::sectionUnreadCountDidUpdate(const platform::Notification& notification)
{
    // The notice is sent for other sections too; only a change to the section of all notifications
    // concerns the guide. The sender is accepted if it is the same object or an equal one.
    const auto all = TSSectionManager::defaultManager()->allNotificationsSection();
    const auto changed = std::dynamic_pointer_cast<TSSection>(notification.sender());
    if (!all || !changed || !(changed == all || changed->isEqual(*all)) || !dataSource_ || !rootPicker_)
        return;
    auto row = dataSource_->contentGuideNotificationsSection();
    if (!row)
        return;
    // Copies the count to the guide's notifications row and updates that one cell, without setting
    // the whole list again.
    row->setUnreadCount(all->unreadCount(), false);
    rootPicker_->updateCellForSection(row);
}

// --- Usage -----------------------------------------------------------------------------------------------

void TSNanoContentGuideViewController::tryBeginUsageEventLogging()
{
    // An event already open is kept, so coming back to the guide does not start a second visit or
    // lose the names collected so far.
    if (usageEvent_)
        return;
    usageEvent_ = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("drawerSelected"));
    selections_.clear();
}

void TSNanoContentGuideViewController::pauseUsageEvents()
{
    if (usageEvent_)
        usageEvent_->tryPause();
}

void TSNanoContentGuideViewController::tryUnpauseUsageEvents()
{
    if (usageEvent_)
        usageEvent_->tryUnpause();
}

void TSNanoContentGuideViewController::contentGuideEditionDidChange(
    const platform::Notification& notification)
{
    // The sender's "from" value must be contentGuide, so an edition changed from somewhere else is
    // not credited to this visit. Changes outside a visit are ignored too.
    if (!usageEvent_ || notification.userInfo().value(QStringLiteral("from")).toString() != kUsageContext)
        return;
    usageEvent_->setInteractionDataValue(
        platform::Value(TSSectionManager::defaultManager()->selectedContentGuideEditionLocale()),
        QStringLiteral("setCgEdition"));
}

void TSNanoContentGuideViewController::tryFinishUsageEventLogging()
{
    // Taking the event out leaves usageEvent_ null, so a second call, as when the destructor
    // follows viewDidDisappear, returns at once and the visit is logged only once.
    auto event = std::move(usageEvent_);
    if (!event)
        return;
    event->finish();
    // The names go in the order the rows were opened, repeats included. The list is set even when
    // it is empty.
    platform::Value::Array selections;
    for (const auto& name : selections_)
        selections.append(platform::Value(name));
    event->setInteractionDataValue(std::move(selections).build(), QStringLiteral("selections"));
    // The path is written only when all three parts are there, so a visit without a pick has no
    // selectionPath.
    if (!selectionPathRootSectionName_.isEmpty() && !selectionPathSelectedSectionName_.isEmpty()
        && !selectionPathSelectedSectionIdentifier_.isEmpty()) {
        // Readers of the event depend on this order: root row name, picked section's name, its
        // identifier, and last the root row's group when it has one. The array therefore has three
        // or four entries.
        platform::Value::Array path { platform::Value(selectionPathRootSectionName_),
            platform::Value(selectionPathSelectedSectionName_),
            platform::Value(selectionPathSelectedSectionIdentifier_) };
        if (!selectionPathRootGroupIdentifier_.isNull())
            path.append(platform::Value(selectionPathRootGroupIdentifier_));
        event->setInteractionDataValue(std::move(path).build(), QStringLiteral("selectionPath"));
    }
    // Looks at the screen on top as the visit ends. If that is a picker, bare or wrapped, with a
    // service name, the service is added to the event.
    const auto top = currentNavStackTopViewController();
    auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(top);
    if (auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(top))
        picker = screen->sectionPicker();
    if (picker && !picker->serviceName().isEmpty())
        event->setInteractionDataValue(platform::Value(picker->serviceName()), QStringLiteral("service"));
    // With no logger created yet the event is dropped, but the fields below are cleared all the
    // same.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
    // Cleared only after the event has taken its values. Without this, a later visit with no pick
    // would report this visit's path.
    selections_.clear();
    selectionPathRootSectionName_.clear();
    selectionPathSelectedSectionName_.clear();
    selectionPathSelectedSectionIdentifier_.clear();
    selectionPathRootGroupIdentifier_.clear();
}
