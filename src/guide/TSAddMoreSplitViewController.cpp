/*
 * Runs the tablet guide as two panes: a master list at the left, and at the right a section picker
 * or, over its place, the profile, followed-people or notifications screen. Picks from both
 * pickers arrive at sectionPickerDidPickSection: a master pick switches the right pane, a detail
 * pick goes out to the delegate. The master's sections are stripped of their sub-lists, which wait
 * in subSectionListForSection_ under the section's raw pointer, so masterList_, that map and
 * masterSocialSection_ must be rebuilt together. The view has to be loaded before rows are
 * selected. Names of picked sections gather for usage logging between beginUsageEventLogging and
 * completeUsageEventLogging.
 */
#include "guide/TSAddMoreSplitViewController.h"

#include "guide/TSContentGuideDataSource.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSUnreadCountBubbleLabel.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace {

// Sent by contentGuideEditionDidFetchSuccessfully through ts_afterDelay and answered by the
// handler the constructor registers.
constexpr platform::Action<void()> kAddMoreReloadContentGuide { "reloadContentGuide" };
constexpr platform::ControlAction kAddMoreProfileSettingsTapped { "profileSettingsButtonTapped:" };
constexpr platform::GestureAction kAddMoreHide { "hide:" };
constexpr float kAddMoreSettingsButtonWidth = 50;
// Kept free between the title and the settings button; without a shown button the title may run to
// the inner right edge.
constexpr float kAddMoreTitleGap = 12;
// The support bubble: 2 below the settings button's top, its left edge 16 left of the button's right.
constexpr float kAddMoreSupportBubbleDrop = 2;
constexpr float kAddMoreSupportBubbleInset = 16;

// One callable shared by all controllers, empty until setSupportNotificationCount assigns through
// the returned reference. Being a function-local static, it is made at first use and does not
// depend on the order in which other statics are initialised.
std::function<std::uint32_t()>& supportNotificationCount()
{
    static std::function<std::uint32_t()> count;
    return count;
}

// Follows the usual containment order: parent link, then view, then didMove. The view is added
// after the container's present subviews and so lies over them, which is why callers bring the
// master and the header to the front again afterwards.
void addMoreAddChild(platform::ViewController& parent, const std::shared_ptr<platform::ViewController>& child,
    const std::shared_ptr<platform::View>& container)
{
    parent.addChildViewController(child);
    container->addSubview(child->view());
    child->didMoveToParentViewController(&parent);
}

// A screen that takes the detail pane's place (the profile, the people one follows), over it.
void addMoreAddPane(platform::ViewController& parent, const std::shared_ptr<platform::ViewController>& pane,
    platform::ViewController& detail, const std::shared_ptr<platform::View>& container)
{
    // The frame is copied once, when the pane is made. The mask is the same as the detail view's,
    // so both then stretch alike when the container is resized, even while the detail view is
    // hidden.
    pane->view()->setFrame(detail.view()->frame());
    pane->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    addMoreAddChild(parent, pane, container);
}

// Mirrors addMoreAddChild backwards: the child is told first, while its view is still in place,
// and the parent link is cut last.
void addMoreRemoveChild(platform::ViewController& child)
{
    child.willMoveToParentViewController(nullptr);
    child.view()->removeFromSuperview();
    child.removeFromParentViewController();
}

// Keeps the first occurrence of a name and the order of first occurrences: A, B, A, C becomes A,
// B, C. A null and an empty QString compare equal, so at most one of the two survives. The search
// is linear per entry, which suits the short lists of one session.
QStringList addMoreWithoutDuplicates(const QStringList& list)
{
    QStringList unique;
    for (const auto& entry : list)
        if (!unique.contains(entry))
            unique << entry;
    return unique;
}

} // namespace

// Registers the action handlers and the notification observers. Their lambdas hold a bare this,
// and the observers' tokens are kept in observations_. Observers can fire before the view is
// loaded, so the methods they call must cope with a null master_ or contentView_.
TSAddMoreSplitViewController::TSAddMoreSplitViewController()
    : dataSource_(TSContentGuideDataSource::sharedDataSource())
{
    handle(kAddMoreReloadContentGuide, [this] { reloadContentGuide(); });
    handle(kAddMoreHide, [this](platform::GestureRecognizer&) { hide(); });
    // The settings button is only hidden, not destroyed, when the profile screen goes away, so the
    // tap is passed on only while profile_ exists. The sender must really be a TSButton.
    handle(kAddMoreProfileSettingsTapped, [this](platform::Control* sender) {
        if (profile_ && dynamic_cast<TSButton*>(sender))
            profile_->handleProfileSettingsButtonTapped(sender);
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    // Reset, sign-in and sign-out are treated alike: the accounts sub-list is replaced at once,
    // while the check of the own account is posted to the main run loop.
    for (const auto& name : { kTSUserDidResetNotification, kTSUserDidSignInAccountNotification,
             kTSUserDidSignOutAccountNotification }) {
        observations_.push_back(center.addObserver(name, {}, [this](const platform::Notification&) {
            updateAccountsSections();
            // The own account's sign-out is told before the user lets go of it: the list is
            // looked at again once the change is done.
            platform::RunLoop::main().post([weak = weakFrom(this)] {
                // The posted block holds only a weak reference, so it does not prolong the
                // controller's life; if the controller has gone by then, nothing happens.
                if (const auto self = std::static_pointer_cast<TSAddMoreSplitViewController>(weak.lock()))
                    self->updateForOwnAccount();
            });
        }));
    }
    // The preference decides here whether support counts are observed at all; layoutHeaderView
    // asks it again before showing the bubble.
    if (TSPreferences::sharedInstance()->shouldEnableHelpshift())
        observations_.push_back(center.addObserver(
            kSupportCountNotification, {}, [this](const platform::Notification&) { layoutHeaderView(); }));
    observations_.push_back(center.addObserver(kTSContentGuideLanguageAndLocaleDidChangeNotification, {},
        [this](const platform::Notification& notification) { contentGuideEditionDidChange(notification); }));
    observations_.push_back(center.addObserver(
        kTSSectionUnreadCountDidChangeNotification, {}, [this](const platform::Notification& notification) {
            // The sender is compared by address, so unread changes of other sections are ignored.
            // Without a master list on show there is no row to refresh.
            const auto all = TSSectionManager::defaultManager()->allNotificationsSection();
            if (!master_ || !all || notification.sender().get() != all.get())
                return;
            // The row of the list shown is refreshed with the new count.
            if (const auto row
                = master_->sectionWithIdentifier(TSContentGuideDataSource::kNotificationsIdentifier)) {
                // The row is looked up by identifier in the master's own list, so the count has to
                // be carried over to it before its cell is updated.
                row->setUnreadCount(all->unreadCount(), false);
                master_->updateCellForSection(row);
            }
        }));
}

TSAddMoreSplitViewController::~TSAddMoreSplitViewController() = default;

// Notes a newly chosen edition in the usage event, but only while one is open and only if the
// change is marked as coming from the guide. A notification without a "from" entry yields an empty
// string and is skipped too. The value is read from the section manager, not from the
// notification.
void TSAddMoreSplitViewController::contentGuideEditionDidChange(const platform::Notification& notification)
{
    if (!usageEvent_
        || notification.userInfo().value(QStringLiteral("from")).toString() != QLatin1String("contentGuide"))
        return;
    usageEvent_->setInteractionDataValue(
        platform::Value(TSSectionManager::defaultManager()->selectedContentGuideEditionLocale()),
        QStringLiteral("setCgEdition"));
}

// Returns the cached list or builds it. To force a rebuild a caller resets masterList_ first; the
// map, the accounts row and the account snapshot are then renewed in the same pass, so that they
// match the list.
std::shared_ptr<TSSectionGroupList> TSAddMoreSplitViewController::masterSectionGroupList()
{
    if (masterList_)
        return masterList_;
    masterList_ = dataSource_->rootContentGuideSectionList();
    // Remembers which own account the list was built for; updateForOwnAccount compares against
    // this to learn whether the list is out of date.
    masterOwnAccount_ = ownAccountShown();
    // The keys are raw pointers into the previous list. Left in place, an old key could match a
    // new section that happens to be allocated at the same address.
    subSectionListForSection_.clear();
    masterSocialSection_.reset();
    for (const auto& group : masterList_->groups()) {
        for (const auto& section : group->sections()) {
            if (section->identifier() == TSContentGuideDataSource::kAccountsIdentifier)
                masterSocialSection_ = section;
            // The sub-list has to be saved before it is taken off the section below. A section
            // without one gets no entry, and a lookup for it later gives a null pointer.
            if (auto list = section->subSectionList())
                subSectionListForSection_.insert(section.get(), list);
            // The master shows plain rows: picking one fills the pane instead of drilling in.
            section->setSubSectionList(nullptr);
        }
    }
    return masterList_;
}

// Null means there is nothing to list: no section was given, or none was saved for it. Profile and
// notifications give an empty but valid list instead. The saved map is used because the section's
// own sub-list was cleared in masterSectionGroupList.
std::shared_ptr<TSSectionGroupList> TSAddMoreSplitViewController::detailListForMasterSection(
    const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return nullptr;
    // The profile and notifications rows show their screens in the pane's place.
    if (section->identifier() == TSContentGuideDataSource::kProfileIdentifier
        || section->identifier() == TSContentGuideDataSource::kNotificationsIdentifier)
        return std::make_shared<TSSectionGroupList>();
    return subSectionListForSection_.value(section.get());
}

// Two different numbers come from here: for the notifications row the unread count, for other rows
// the number of sections found in their saved sub-list. A row without a sub-list gives 0.
std::uint32_t TSAddMoreSplitViewController::subsectionCountForSection(
    const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return 0;
    if (section->identifier() == TSContentGuideDataSource::kNotificationsIdentifier) {
        const auto all = TSSectionManager::defaultManager()->allNotificationsSection();
        // The count is signed, so it is clamped before the cast: -1 becomes 0, where a bare
        // conversion to 32 bits would give 4294967295.
        return all ? std::uint32_t(std::max(0, all->unreadCount())) : 0;
    }
    const auto list = subSectionListForSection_.value(section.get());
    return list ? std::uint32_t(list->allSectionsUsingRecursion(false, true).size()) : 0;
}

// The order matters. The header comes first because the first pick writes to titleLabel_, both
// pickers must exist before a row is selected, and the initial selection comes last because it
// runs through sectionPickerDidPickSection, which uses all of them.
void TSAddMoreSplitViewController::viewDidLoad()
{
    setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_TITLE")));
    view()->setBackgroundColor(platform::Color::clear());
    contentView_ = platform::View::create(view()->bounds());
    contentView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    contentView_->setBackgroundColor(TSColorPalette::addMoreBackgroundColor());
    view()->addSubview(contentView_);
    layoutHeaderView();
    const auto self = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(sharedFrom(this));
    const auto bounds = contentView_->bounds();

    master_ = std::make_shared<TSSectionPickerViewController>();
    master_->setIsMasterViewController(true);
    master_->setDelegate(self);
    master_->view()->setFrame(platform::Rect(0, 0, kMasterWidth, bounds.size.height));
    // The master keeps its width and gives way at its right margin, while the detail pane has a
    // flexible width. If the view grows by 100, the detail pane gains the whole 100.
    master_->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleHeight | platform::AutoresizingFlexibleRightMargin);
    const auto masterTable = master_->tableView();
    masterTable->setContentInset(platform::EdgeInsets(kMasterTopInset, 0, 0, 0));
    masterTable->setBackgroundColor(contentView_->backgroundColor());
    masterTable->setTableFooterView(platform::View::create(platform::Rect(0, 0, kMasterWidth, 0)));
    addMoreAddChild(*this, master_, contentView_);

    detail_ = std::make_shared<TSContentGuideSectionPickerViewController>();
    detail_->setDelegate(self);
    detail_->view()->setFrame(platform::Rect(
        kMasterWidth, kHeaderHeight, bounds.size.width - kMasterWidth, bounds.size.height - kHeaderHeight));
    detail_->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    addMoreAddChild(*this, detail_, contentView_);

    // Front to back the order is header, master, pane. Methods that add a pane later repeat these
    // two calls to restore it.
    contentView_->bringSubviewToFront(master_->view().get());
    contentView_->bringSubviewToFront(headerView_.get());
    swipeToHide_ = std::make_shared<platform::SwipeGestureRecognizer>();
    swipeToHide_->setDirection(platform::SwipeDirectionRight);
    swipeToHide_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kAddMoreHide);
    contentView_->addGestureRecognizer(swipeToHide_);
    // Setting the list also fills the sub-list map, which the selection on the next line may need.
    // The empty identifier asks for the default row.
    master_->setSectionList(masterSectionGroupList());
    selectMasterRowWithIdentifier(QString());
}

// Only asks the delegate to hide the guide. The local shared pointer keeps the controller alive
// through the call, since the delegate may drop its last reference to it; the other delegate
// callbacks hold self for the same reason.
void TSAddMoreSplitViewController::hide()
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->hideContentGuide(*this);
}

// Laying out at each appearance reads the support count and the demonstration mode afresh, even if
// nothing announced a change while the guide was away.
void TSAddMoreSplitViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    layoutHeaderView();
}

// Can be called at any time and any number of times: before viewDidLoad it does nothing, later it
// makes missing views once and then only places, shows or hides them. The settings button is
// handled before the title and the bubble, because its frame limits the one and positions the
// other.
void TSAddMoreSplitViewController::layoutHeaderView()
{
    if (!contentView_)
        return;
    const auto bounds = contentView_->bounds();
    if (!headerView_) {
        headerView_ = platform::View::create();
        headerView_->setBackgroundColor(TSColorPalette::pageColor());
        headerView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        contentView_->addSubview(headerView_);
    }
    headerView_->setFrame(platform::Rect(kMasterWidth, 0, bounds.size.width - kMasterWidth, kHeaderHeight));
    // In the header view's own coordinates. A header 700 wide with an inset of 20, for example,
    // leaves 20 to 680.
    const auto inner
        = platform::Rect(kHeaderInset, 0, headerView_->bounds().size.width - 2 * kHeaderInset, kHeaderHeight);
    float titleRight = inner.maxX();
    // During the first layout, from viewDidLoad, master_ does not exist yet; that counts as no
    // selection and no button is made.
    const auto selected = master_ ? master_->selectedSection() : nullptr;
    // The profile row's settings, never in the store's demonstration mode.
    if (selected && selected->identifier() == TSContentGuideDataSource::kProfileIdentifier
        && !TSPreferences::sharedInstance()->isInStoreDemoMode()) {
        if (!profileSettingsButton_) {
            profileSettingsButton_
                = TSButton::buttonWithImageMaskName(QStringLiteral("icon-settings-mask.png"), 0, false);
            profileSettingsButton_->setAccessibilityLabel(TSLocString(QStringLiteral("SETTINGS_BUTTON")));
            profileSettingsButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                kAddMoreProfileSettingsTapped, platform::ControlEventTouchUpInside);
            profileSettingsButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
            headerView_->addSubview(profileSettingsButton_);
        }
        const auto size = profileSettingsButton_->sizeThatFits(
            platform::Size(kAddMoreSettingsButtonWidth, kHeaderHeight));
        profileSettingsButton_->setFrame(platform::Rect(inner.maxX() - size.width,
            std::round((kHeaderHeight - size.height) / 2), size.width, size.height));
        profileSettingsButton_->setHidden(false);
        // Continuing with an inner right edge of 680: a button 50 wide starts at 630, so the title
        // has to end by 618.
        titleRight = profileSettingsButton_->frame().minX() - kAddMoreTitleGap;
    } else if (profileSettingsButton_) {
        // The button is kept for the next time the profile row is picked, along with its target.
        profileSettingsButton_->setHidden(true);
    }
    // The unread support messages, on the shown settings button.
    const auto& count = supportNotificationCount();
    // An unset callable must not be invoked, as an empty std::function throws; it counts as no
    // unread messages.
    const std::uint32_t unread = count ? count() : 0;
    // The bubble is a sibling of the button, not its subview, so hiding the button does not hide
    // it. Each condition is therefore checked again here, and the else branch hides a bubble made
    // earlier.
    if (profileSettingsButton_ && !profileSettingsButton_->isHidden() && unread > 0
        && TSPreferences::sharedInstance()->shouldEnableHelpshift()) {
        if (!supportBubble_) {
            supportBubble_ = std::make_shared<TSUnreadCountBubbleLabel>();
            supportBubble_->setBubbleColor(TSColorPalette::tessaryLinkColor());
            supportBubble_->setFont(defaultFontOfSize(10, 2));
            supportBubble_->setTextColor(TSColorPalette::whiteTextColor());
            supportBubble_->setShouldUseLessHorizontalMargin(true);
            headerView_->addSubview(supportBubble_);
        }
        supportBubble_->setUnreadCount(unread);
        // The size depends on the number, so fitting follows setUnreadCount, and after that only
        // the origin changes. For a button from x 630 to 680 with its top at 8, the bubble goes to
        // (664, 10).
        supportBubble_->sizeToFit();
        const auto button = profileSettingsButton_->frame();
        auto frame = supportBubble_->frame();
        frame.origin = platform::Point(
            button.maxX() - kAddMoreSupportBubbleInset, button.minY() + kAddMoreSupportBubbleDrop);
        supportBubble_->setFrame(frame);
        supportBubble_->setHidden(false);
    } else if (supportBubble_) {
        supportBubble_->setHidden(true);
    }
    if (!titleLabel_) {
        titleLabel_ = platform::Label::create();
        titleLabel_->setBackgroundColor(headerView_->backgroundColor());
        titleLabel_->setTextColor(TSColorPalette::textColor());
        titleLabel_->setFont(defaultFontOfSize(30, 0));
        headerView_->addSubview(titleLabel_);
    }
    // The huge width asks for the title's natural size on one line; the room left is applied
    // afterwards. With room from 20 to 618, a fitted width of 210.3 becomes 211, and one of 700 is
    // cut to 598. The inner max keeps the width from going negative in a very narrow pane.
    const auto fitted = titleLabel_->sizeThatFits(platform::Size(1e6f, kHeaderHeight));
    platform::Rect title(inner.origin.x, 0,
        std::min(std::ceil(fitted.width), std::max(0.0f, titleRight - inner.minX())),
        std::ceil(fitted.height));
    title.origin.y = std::round((kHeaderHeight - title.size.height) / 2);
    titleLabel_->setFrame(title);
    if (!dividerLine_) {
        dividerLine_ = platform::View::create();
        dividerLine_->setBackgroundColor(TSColorPalette::sectionTableLightDividerColor());
        dividerLine_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        headerView_->addSubview(dividerLine_);
    }
    // The line lies inside the header's bottom edge, and its flexible top margin keeps it there if
    // the header's height changes.
    const float hairline = TSHairlineThickness();
    dividerLine_->setFrame(
        platform::Rect(inner.origin.x, inner.maxY() - hairline, inner.size.width, hairline));
}

// Replaces the callable for all controllers. Nothing is redrawn here: the new count shows at the
// next header layout. An empty function turns the bubble off.
void TSAddMoreSplitViewController::setSupportNotificationCount(std::function<std::uint32_t()> count)
{
    supportNotificationCount() = std::move(count);
}

// Starts the guide over: pushed pickers are popped, the cached list is dropped and the default row
// is picked. Before the view is loaded, dropping the cache is enough, since viewDidLoad builds a
// new list.
void TSAddMoreSplitViewController::reloadContentGuide()
{
    if (auto* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(false);
    masterList_.reset();
    if (!master_)
        return;
    master_->setSectionList(masterSectionGroupList());
    // The old path refers to the old list. Once cleared, it cannot match a row of the new list
    // merely because that row sits at the same position.
    masterIndexPath_ = {};
    selectMasterRowWithIdentifier(QString());
}

// Falls back in steps: the row asked for, then the profile row, then, in
// selectMasterRowAtIndexPath, the first row. An empty or unknown identifier is thus not an error.
void TSAddMoreSplitViewController::selectMasterRowWithIdentifier(const QString& identifier)
{
    // Asking for the view loads it if needed, which creates master_.
    view();
    auto path = master_->indexPathForSection(
        identifier.isEmpty() ? nullptr : master_->sectionWithIdentifier(identifier));
    if (path.isNull())
        path = master_->indexPathForSection(
            master_->sectionWithIdentifier(TSContentGuideDataSource::kProfileIdentifier));
    selectMasterRowAtIndexPath(path);
}

void TSAddMoreSplitViewController::selectMasterRowAtIndexPath(const platform::IndexPath& requested)
{
    view();
    const auto table = master_->tableView();
    platform::IndexPath path = requested;
    const auto sections = table->numberOfSections();
    // The path may stem from an earlier state of the table, as masterIndexPath_ can. The section
    // is checked before its rows are counted, so a path with section 3 in a table of two sections
    // goes straight to row 0 of section 0.
    if (path.isNull() || path.section() >= sections
        || path.row() >= table->numberOfRowsInSection(path.section()))
        path = platform::IndexPath::forRow(0, 0);
    // Reached with an empty list, where even the first row does not exist; the selection is then
    // left alone.
    if (!master_->sectionAtIndexPath(path))
        return;
    // The table row is selected before the pick is passed on, because sectionPickerDidPickSection
    // reads the table's selected row to set masterIndexPath_.
    table->selectRowAtIndexPath(path, false, platform::TableViewScrollPosition::None);
    master_->didSelectRowAtIndexPath(*table, path);
}

// Touches only the detail picker's selection; the master row stays as it is, and before the view
// is loaded the call has no effect.
void TSAddMoreSplitViewController::setDetailSelectedSection(const std::shared_ptr<TSSection>& section)
{
    if (detail_)
        detail_->setSelectedSection(section);
}

void TSAddMoreSplitViewController::setSelectedSectionIdentifierPath(
    const QStringList& path, const QString& scrollToSectionIdentifier)
{
    // Walks the path level by level: the first identifier picks the master row, the second drills
    // into the detail picker, and later ones drill into the picker then on top of the navigation
    // stack. An empty path leaves the selection alone, so the method can also be used just to
    // scroll.
    view();
    if (!path.isEmpty()) {
        if (auto* navigation = navigationController())
            navigation->popToRootViewControllerAnimated(false);
        selectMasterRowWithIdentifier(path.front());
        if (path.size() > 1)
            detail_->drillDownIntoSectionIdentifier(path.at(1), false);
        // The top controller is looked up again at each step, since the previous drill-down may
        // have pushed a new picker. The steps are not animated, as the next one depends on the
        // stack being up to date. If the top is not a picker, that identifier is skipped.
        for (qsizetype i = 2; i < path.size(); ++i) {
            auto* navigation = navigationController();
            auto top = navigation
                ? std::dynamic_pointer_cast<TSSectionPickerViewController>(navigation->topViewController())
                : nullptr;
            if (top)
                top->drillDownIntoSectionIdentifier(path.at(i), false);
        }
    }
    if (scrollToSectionIdentifier.isEmpty())
        return;
    auto* navigation = navigationController();
    const auto top = navigation ? navigation->topViewController() : nullptr;
    // With nothing pushed over the guide, the detail picker is the one to scroll; otherwise the
    // picker on top is. A top controller of another kind is left alone.
    if (!top || top.get() == this)
        detail_->scrollToSectionWithIdentifier(scrollToSectionIdentifier);
    else if (auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(top))
        picker->scrollToSectionWithIdentifier(scrollToSectionIdentifier);
}

// Collects identifiers in the order setSelectedSectionIdentifierPath takes them: master, detail,
// then the pushed pickers. Levels without a selection leave no gap in the list.
QStringList TSAddMoreSplitViewController::selectionPath() const
{
    QStringList path;
    if (master_ && master_->selectedSection())
        path << master_->selectedSection()->identifier();
    if (detail_ && detail_->selectedSection())
        path << detail_->selectedSection()->identifier();
    if (auto* navigation = navigationController()) {
        const auto& controllers = navigation->viewControllers();
        // Starts at 1 because index 0 is the stack's root, to which reloadContentGuide pops back;
        // the guide's own two selections were added above.
        for (std::size_t i = 1; i < controllers.size(); ++i)
            if (auto picker = std::dynamic_pointer_cast<TSSectionPickerViewController>(controllers[i]))
                if (picker->selectedSection())
                    path << picker->selectedSection()->identifier();
    }
    return path;
}

// Condenses the own account into a string that can be compared: "0" for none, "1" followed by the
// full name otherwise. The leading digit keeps an account with an empty name apart from no
// account, and a changed name counts as a change too.
QString TSAddMoreSplitViewController::ownAccountShown()
{
    const auto user = TSUser::currentUser();
    const auto own = user ? user->tessaryAccount() : nullptr;
    return own ? QStringLiteral("1") + own->fullName() : QStringLiteral("0");
}

// Rebuilds the master only if the own account appeared, went away or changed its name since the
// list was built, so the run of sign-in and sign-out notices does not reset the pane needlessly.
// With no list built yet there is nothing to bring up to date.
void TSAddMoreSplitViewController::updateForOwnAccount()
{
    if (!masterList_ || ownAccountShown() == masterOwnAccount_)
        return;
    const auto selected = master_ ? master_->selectedSection() : nullptr;
    // The identifier is copied before the list is dropped, because the selected section belongs to
    // that list and the row has to be found again in the new one.
    const QString identifier = selected ? selected->identifier() : QString();
    masterList_.reset();
    if (!master_)
        return;
    master_->setSectionList(masterSectionGroupList());
    masterIndexPath_ = {};
    // The row that was picked stays picked while it is still there.
    selectMasterRowWithIdentifier(identifier);
}

// Swaps the sub-list behind the accounts row without rebuilding the master, so the other rows and
// their selection are untouched. If no accounts row has been found yet, nothing is fetched.
void TSAddMoreSplitViewController::updateAccountsSections()
{
    if (!masterSocialSection_)
        return;
    const auto fresh = dataSource_->contentGuideAccountsSection();
    subSectionListForSection_.insert(masterSocialSection_.get(), fresh->subSectionList());
    if (master_ && master_->selectedSection() == masterSocialSection_) {
        // The detail's selection belongs to the replaced sub-list, so it is cleared first. Picking
        // the same row again then loads the new list; as the index path has not moved, the pane is
        // not scrolled back to the top.
        detail_->setSelectedSection(nullptr);
        selectMasterRowAtIndexPath(masterIndexPath_);
    }
}

// --- Picking -------------------------------------------------------------------------------------------

void TSAddMoreSplitViewController::sectionPickerDidPickSection(
    TSSectionPickerViewController& picker, const std::shared_ptr<TSSection>& section, const QString& query)
{
    // Serves both pickers. A master pick titles the header and chooses the pane: profile and, with
    // the debug setting on, followed people and notifications return early with their own screens,
    // and other rows fill the detail picker. A pick from another picker is recorded and handed to
    // the delegate.
    TS_ASSERT_MAIN_THREAD();
    if (!section)
        return;
    if (&picker == master_.get()) {
        if (usageEvent_)
            usageEvent_->incrementValueForKey(QStringLiteral("tap"));
        // A section may carry a title meant for the header; its display name is the fallback.
        QString title = section->sectionInfo().value(QStringLiteral("categoryTitle")).toString();
        if (title.isEmpty())
            title = section->displayName();
        // The text is set before the layout because the title's width is measured there. The same
        // layout shows or hides the settings button for the row just picked.
        titleLabel_->setText(title);
        layoutHeaderView();
        if (section->identifier() == TSContentGuideDataSource::kProfileIdentifier) {
            showProfileScreen();
            // Each branch stores the selected row, also those that do not use the detail picker,
            // so that a later return to an ordinary row is seen as a move.
            masterIndexPath_ = master_->tableView()->indexPathForSelectedRow();
            if (!section->displayName().isNull())
                masterSelections_ << section->displayName();
            return;
        }
        // From here on the row is not the profile, so its screen is taken down. The friends screen
        // is treated the same way below, whereas the notifications screen is only hidden and used
        // again.
        hideProfileScreen();
        if (section->identifier() == TSContentGuideDataSource::kFriendsIdentifier
            && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableExplicitFollow"))) {
            if (notifications_)
                notifications_->view()->setHidden(true);
            showFriendsList();
            masterIndexPath_ = master_->tableView()->indexPathForSelectedRow();
            if (!section->displayName().isNull())
                masterSelections_ << section->displayName();
            return;
        }
        hideFriendsList();
        if (section->identifier() == TSContentGuideDataSource::kNotificationsIdentifier) {
            showNotificationList();
            masterIndexPath_ = master_->tableView()->indexPathForSelectedRow();
            if (!section->displayName().isNull())
                masterSelections_ << section->displayName();
            return;
        }
        // An ordinary row needs the detail picker visible again, as showNotificationList,
        // showFriendsList and showProfileScreen all hide it.
        if (notifications_)
            notifications_->view()->setHidden(true);
        detail_->view()->setHidden(false);
        detail_->setShowEditionPickerButton(shouldShowEditionPickerButtonForSection(section));
        detail_->setAlwaysShowSectionHeaderView(section == masterSocialSection_);
        // The comparison has to come before masterIndexPath_ is overwritten. For instance, going
        // from row 2 to row 4 is a move, while a second pick of row 4 is not.
        const auto path = master_->tableView()->indexPathForSelectedRow();
        const bool moved = path != masterIndexPath_;
        masterIndexPath_ = path;
        detail_->setSectionList(detailListForMasterSection(section), true);
        if (section->displayName().isNull())
            TS_ASSERT(false, "section displayName should not be nil!");
        else
            masterSelections_ << section->displayName();
        // A different row starts at the top of its list; a refresh of the same row keeps the
        // reader's place.
        if (moved)
            detail_->tableView()->setContentOffset(platform::Point(0, 0));
        return;
    }
    // Adds up to four entries per pick: the master row's name, the picked section's name and
    // identifier, and the master row's group. Null strings are left out but empty ones stay, so a
    // pick whose master row has no group adds three. Entries of successive picks follow one
    // another until the next beginUsageEventLogging.
    const auto masterSection = master_ ? master_->selectedSection() : nullptr;
    for (const auto& entry :
        { masterSection ? masterSection->displayName() : QString(), section->displayName(),
            section->identifier(), masterSection ? masterSection->groupIdentifier() : QString() })
        if (!entry.isNull())
            usageSelectionPath_ << entry;
    // detailSelections_ is still written after the delegate returns, so the controller must
    // outlive the call even if the delegate lets go of the guide.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidPickSection(*this, section, query);
    detailSelections_ << section->displayName();
}

// The screen is made on first use and then kept. Its frame is taken from the detail pane at each
// showing, and new notifications are requested each time.
void TSAddMoreSplitViewController::showNotificationList()
{
    if (!notifications_) {
        notifications_ = std::make_shared<TSNotificationListViewController>();
        notifications_->setShowCustomNavBar(false);
        notifications_->setDelegate(
            std::static_pointer_cast<TSNotificationListViewControllerDelegate>(sharedFrom(this)));
        addMoreAddChild(*this, notifications_, contentView_);
        notifications_->view()->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    }
    notifications_->view()->setFrame(detail_->view()->frame());
    notifications_->view()->setHidden(false);
    detail_->view()->setHidden(true);
    contentView_->bringSubviewToFront(master_->view().get());
    contentView_->bringSubviewToFront(headerView_.get());
    notifications_->loadNewNotifications();
}

// The screen is made anew after each hideFriendsList, so the user id set below is that of the user
// current at that moment. Picking the row again while it is up keeps the existing one.
void TSAddMoreSplitViewController::showFriendsList()
{
    detail_->view()->setHidden(true);
    if (!friends_) {
        friends_ = std::make_shared<TSProfileListViewController>();
        friends_->setShowCustomNavBar(false);
        friends_->setRequestType(TSProfileListViewController::Following);
        const auto user = TSUser::currentUser();
        friends_->setTargetUserId(user ? QString::number(user->userId()) : QString());
        friends_->setDelegate(std::static_pointer_cast<TSProfileListViewControllerDelegate>(
            std::static_pointer_cast<TSAddMoreSplitViewController>(sharedFrom(this))));
        friends_->setBigTileSection(TSSectionManager::defaultManager()->flipFeedSection());
        addMoreAddPane(*this, friends_, *detail_, contentView_);
    }
    contentView_->bringSubviewToFront(master_->view().get());
    contentView_->bringSubviewToFront(headerView_.get());
}

void TSAddMoreSplitViewController::hideFriendsList()
{
    // Moving the pointer out leaves friends_ null before the teardown starts, so a nested call
    // finds nothing to do, while the local keeps the screen alive until the end. The delegate is
    // cut off first so that the removal cannot call back here.
    const auto friends = std::move(friends_);
    if (!friends)
        return;
    friends->setDelegate(std::weak_ptr<TSProfileListViewControllerDelegate>());
    addMoreRemoveChild(*friends);
}

// Common way out for sections picked in the people screens. A null section is dropped, the query
// is empty, and nothing is added to the usage lists.
void TSAddMoreSplitViewController::pickForDelegate(const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate(); delegate && section)
        delegate->addMoreSplitViewControllerDidPickSection(*this, section, QString());
}

void TSAddMoreSplitViewController::profileListViewControllerDidSelectSection(
    TSProfileListViewController&, const std::shared_ptr<TSSection>& section)
{
    pickForDelegate(section);
}

// Pushed onto the navigation stack instead of being placed in the pane, so it shows its own
// navigation bar, unlike the screens under the guide's header.
void TSAddMoreSplitViewController::profileListViewControllerDidTapFindFriends(TSProfileListViewController&)
{
    auto find = std::make_shared<TSFindFriendsViewController>();
    find->setDelegate(std::static_pointer_cast<TSFindFriendsViewControllerDelegate>(
        std::static_pointer_cast<TSAddMoreSplitViewController>(sharedFrom(this))));
    find->setShowCustomNavBar(true);
    if (auto* navigation = navigationController())
        navigation->pushViewController(find, true);
}

void TSAddMoreSplitViewController::findFriendsViewControllerDidSelectSection(
    TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section)
{
    pickForDelegate(section);
}

void TSAddMoreSplitViewController::sectionPickerDidTryPickingDisabledSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidTryPickingDisabledSection(*this, section);
}

void TSAddMoreSplitViewController::sectionPickerDidMarkAllAsReadForSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidMarkAllAsReadForSection(*this, section);
}

void TSAddMoreSplitViewController::sectionPickerDidReorderTOCSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidReorderSection(*this, section);
}

std::shared_ptr<platform::ViewController>
TSAddMoreSplitViewController::sectionPickerSignInViewControllerForServiceNamed(
    TSSectionPickerViewController&, const QString& serviceName)
{
    // Without a delegate there is nobody to supply a sign-in screen, and the picker gets null.
    auto self = sharedFrom(this);
    const auto delegate = this->delegate();
    if (!delegate)
        return nullptr;
    const auto selected = master_ ? master_->selectedSection() : nullptr;
    // The check for a selection is needed: with no row selected and no accounts row in the list,
    // two null pointers would compare equal and the origin would be reported as social.
    const bool social = selected && selected == masterSocialSection_;
    return delegate->addMoreSplitViewControllerSignInViewControllerForServiceNamed(*this, serviceName,
        social ? kSocialPaneOrigin : kFeaturedPaneOrigin,
        TSLocString(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_CONTENT_GUIDE")));
}

// Clears the other panes itself, because sectionPickerDidPickSection calls it before reaching its
// own hiding steps. A profile screen already up is kept as it is and only the stacking order is
// renewed.
void TSAddMoreSplitViewController::showProfileScreen()
{
    hideFriendsList();
    if (notifications_)
        notifications_->view()->setHidden(true);
    detail_->view()->setHidden(true);
    if (!profile_) {
        profile_ = std::make_shared<TSProfileViewController>();
        profile_->setDelegate(std::static_pointer_cast<TSProfileViewControllerDelegate>(
            std::static_pointer_cast<TSAddMoreSplitViewController>(sharedFrom(this))));
        // The pane's header titles the screen.
        profile_->setShowCustomNavBar(false);
        addMoreAddPane(*this, profile_, *detail_, contentView_);
    }
    contentView_->bringSubviewToFront(master_->view().get());
    contentView_->bringSubviewToFront(headerView_.get());
}

// Once profile_ is null, taps on the settings button are ignored by the handler in the
// constructor.
void TSAddMoreSplitViewController::hideProfileScreen()
{
    const auto profile = std::move(profile_);
    if (!profile)
        return;
    profile->setDelegate({});
    addMoreRemoveChild(*profile);
}

// The query from the profile screen is not passed on; the delegate receives an empty one.
void TSAddMoreSplitViewController::profileViewControllerDidPickSection(
    TSProfileViewController&, const std::shared_ptr<TSSection>& section, const QString&)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate(); delegate && section)
        delegate->addMoreSplitViewControllerDidPickSection(*this, section, QString());
}

void TSAddMoreSplitViewController::profileViewControllerDidReorderSection(
    TSProfileViewController&, const std::shared_ptr<TSSection>& section)
{
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidReorderSection(*this, section);
}

void TSAddMoreSplitViewController::profileViewControllerDidPressSignIn(TSProfileViewController&)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidPressTessaryAccountSignIn(*this);
}

void TSAddMoreSplitViewController::profileViewControllerDidPressCreate(TSProfileViewController&)
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->addMoreSplitViewControllerDidPressTessaryAccountCreate(*this);
}

void TSAddMoreSplitViewController::notificationListViewControllerDidSelectNotification(
    TSNotificationListViewController&, const std::shared_ptr<TSItem>& notification)
{
    TS_ASSERT_MAIN_THREAD();
    // A missing notification, or one that maps to no section, opens nothing, but the guide is
    // still asked to hide.
    const auto section
        = notification ? TSNotificationListViewController::sectionForNotification(*notification) : nullptr;
    // Held across both the pick and the hide, as either may release the controller.
    auto self = sharedFrom(this);
    if (section) {
        if (auto delegate = this->delegate())
            delegate->addMoreSplitViewControllerDidPickSection(*this, section, QString());
        detailSelections_ << section->displayName();
    }
    // What the notification is about opens over the page; the guide goes either way.
    hide();
}

// Sections that were only drilled into count among the detail selections, but not in
// usageSelectionPath_, which records actual picks.
void TSAddMoreSplitViewController::sectionPickerDidDrillIntoSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    if (section)
        detailSelections_ << section->displayName();
}

// All three conditions must hold: the featured row, more than one edition to choose from, and not
// the China variant. The answer is worked out anew at each pick of an ordinary master row.
bool TSAddMoreSplitViewController::shouldShowEditionPickerButtonForSection(
    const std::shared_ptr<TSSection>& section)
{
    return section && section->identifier() == TSContentGuideDataSource::kFeaturedIdentifier
        && TSSectionManager::defaultManager()->contentGuideEditions().elements().size() > 1
        && !appVariantIsChina();
}

void TSAddMoreSplitViewController::contentGuideEditionDidFetchSuccessfully(
    TSContentGuideSectionPickerViewController&)
{
    // Goes through ts_afterDelay with a weak reference instead of a direct call, because the
    // reload replaces the lists under the very picker that is reporting here.
    ts_afterDelay(weakFrom(this), 0, kAddMoreReloadContentGuide);
}

// Picks are collected even while no event is open, the initial selection in viewDidLoad among
// them; clearing the lists here keeps earlier ones out of the new event. Starting again before
// completing replaces the open event.
void TSAddMoreSplitViewController::beginUsageEventLogging()
{
    usageEvent_ = TSUsageFactoryV1::navigationEventForAction(QStringLiteral("drawerSelected"));
    masterSelections_.clear();
    detailSelections_.clear();
    usageSelectionPath_.clear();
}

void TSAddMoreSplitViewController::completeUsageEventLogging()
{
    // Taking the event out of the member makes a second call do nothing and keeps later picks from
    // changing an event that is being finished.
    auto event = std::move(usageEvent_);
    if (!event)
        return;
    const auto names = [](const QStringList& list) {
        platform::Value::Array values;
        for (const auto& name : list)
            values.append(platform::Value(name));
        return std::move(values).build();
    };
    // Left and right selections are sent as sets in order of first pick. usageSelectionPath_ keeps
    // its repeats, since there the sequence is what counts.
    masterSelections_ = addMoreWithoutDuplicates(masterSelections_);
    detailSelections_ = addMoreWithoutDuplicates(detailSelections_);
    event->setInteractionDataValue(names(masterSelections_), QStringLiteral("lSelections"));
    event->setInteractionDataValue(names(detailSelections_), QStringLiteral("rSelections"));
    // A single entry makes no path, so it is not sent.
    if (usageSelectionPath_.size() > 1)
        event->setInteractionDataValue(names(usageSelectionPath_), QStringLiteral("selectionPath"));
    auto* navigation = navigationController();
    const auto top = navigation
        ? std::dynamic_pointer_cast<TSSectionPickerViewController>(navigation->topViewController())
        : nullptr;
    // The service is named only if the picker on top of the stack belongs to one when the guide
    // closes its event.
    if (top && !top->serviceName().isEmpty())
        event->setInteractionDataValue(platform::Value(top->serviceName()), QStringLiteral("service"));
    event->finish();
    // The event is finished before it is handed over. If no logger has been created so far, none
    // is created for this and the event is dropped.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}
