/*
 * Drives an editable table of sections from the data source and writes the user's deletions and
 * moves back to TSUser. Notifications and appearing on screen lead to a full rebuild through
 * updateFavoritesSectionGroupList, while a deletion or a sign-out only prunes the list already
 * shown. The title row and the owner's views are subviews of the table placed at negative y, and a
 * matching top inset makes room for them. Because rebuilds, pruning and inset changes can disturb
 * scrolling, previousOffset_ is saved and put back around them.
 */
#include "guide/TSFavoritesSectionPickerViewController.h"

#include "guide/TSContentGuideDataSource.h"

#include "foundation/TSStringManager.h"
#include "guide/TSSignOutPrompt.h"
#include "layout/text/FontUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSCustomNavViewController.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kFavoritesEditPressed { "editButtonPressed:" };
constexpr platform::ControlAction kFavoritesDonePressed { "doneButtonPressed:" };
constexpr float kHeaderMargin = 10;
constexpr float kHeaderButtonMinimumWidth = 55;
constexpr double kHeaderFadeDuration = 0.25;

// Null when there is no shared section manager, so callers test the result before using it.
std::shared_ptr<TSSection> favoritesCoverStories()
{
    const auto manager = TSSectionManaging::shared();
    return manager ? manager->coverStoriesSection() : nullptr;
}

// Matches by identifier rather than by pointer, so two objects for the same section count as one.
// Null entries are skipped, the first match wins, and -1 means absent, which is why the result is
// signed.
std::ptrdiff_t favoritesIndexOf(
    const std::vector<std::shared_ptr<TSSection>>& sections, const TSSection& section)
{
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i] && sections[i]->identifier() == section.identifier())
            return std::ptrdiff_t(i);
    return -1;
}

} // namespace

TSFavoritesSectionPickerViewController::TSFavoritesSectionPickerViewController()
{
    setAlwaysShowSectionHeaderView(true);
    // These names must be the ones layoutHeaderView passes to addTarget, since the buttons reach
    // the controller only through them.
    handle(kFavoritesEditPressed, [this](platform::Control*) { editButtonPressed(); });
    handle(kFavoritesDonePressed, [this](platform::Control*) { doneButtonPressed(); });
    auto& center = platform::NotificationCenter::defaultCenter();
    // A changed table of contents needs the list built afresh, but only when
    // tryUpdatingFavoritesSectionGroupList finds the moment suitable. The callbacks capture a bare
    // this, and their tokens are held in observations_ as long as the controller lives.
    for (const auto& name : { kTSUserDidAddTOCSectionsNotification, kTSUserDidRemoveTOCSectionNotification,
             kTSUserDidReorderTOCSectionNotification }) {
        observations_.push_back(center.addObserver(
            name, {}, [this](const platform::Notification&) { tryUpdatingFavoritesSectionGroupList(); }));
    }
    // Signing out takes the pruning path, which is not held back by editing or by another screen
    // being on top.
    observations_.push_back(center.addObserver(kTSUserDidSignOutAccountNotification, {},
        [this](const platform::Notification&) { updateFavoritesByRemovingRemovedTOCSections(); }));
}

TSFavoritesSectionPickerViewController::~TSFavoritesSectionPickerViewController() = default;

// A null section, or no cover stories to compare with, gives false.
bool TSFavoritesSectionPickerViewController::isCoverStories(const std::shared_ptr<TSSection>& section) const
{
    const auto cover = favoritesCoverStories();
    return section && cover && section->isEqual(*cover);
}

void TSFavoritesSectionPickerViewController::updateFavoritesSectionGroupList()
{
    // A source set by the owner beforehand is kept; the shared one is only the fallback.
    if (!dataSource_)
        dataSource_ = TSContentGuideDataSource::sharedDataSource();
    auto list = dataSource_->favoritesSectionGroupList();
    if (const auto cover = favoritesCoverStories(); cover && !list->groups().empty()) {
        // The loop walks a copy of the sections because removeSection changes the group's own
        // vector. With C as the cover stories, a first group of A, C, B loses C here and becomes
        // C, A, B after the insert below.
        const auto& group = list->groups().front();
        // The table of contents' own cover-stories entry is shown once, on top.
        for (const auto& section : std::vector<std::shared_ptr<TSSection>>(group->sections()))
            if (section->isEqual(*cover))
                group->removeSection(section);
        group->insertSection(cover, 0);
    }
    // The offset is restored after the new list is in place, so that it applies to the new rows.
    setSectionList(list, true);
    restoreContentOffset();
}

// Before the view is loaded there is no scroll position to read, so the earlier value stays.
void TSFavoritesSectionPickerViewController::rememberContentOffset()
{
    if (isViewLoaded())
        previousOffset_ = tableView()->contentOffset();
}

void TSFavoritesSectionPickerViewController::restoreContentOffset()
{
    if (isViewLoaded())
        tableView()->setContentOffset(previousOffset_);
}

// The slot is a reference to the member itself, so the old view leaves the table before the member
// is overwritten. A null view just empties the slot; passing the view already there does nothing,
// not even a layout.
void TSFavoritesSectionPickerViewController::replaceHeadView(
    std::shared_ptr<platform::View>& slot, const std::shared_ptr<platform::View>& view)
{
    if (view == slot)
        return;
    if (slot)
        slot->removeFromSuperview();
    slot = view;
    if (view) {
        view->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
        // A subview of the table, not of the controller's view, so it scrolls along with the rows.
        tableView()->addSubview(view);
    }
    // The next layout pass gives the view its y position and recomputes the top inset, which also
    // closes the gap left by a removed view.
    this->view()->setNeedsLayout();
}

void TSFavoritesSectionPickerViewController::setProfileView(const std::shared_ptr<platform::View>& view)
{
    replaceHeadView(profileView_, view);
}

void TSFavoritesSectionPickerViewController::setMagazineView(const std::shared_ptr<platform::View>& view)
{
    replaceHeadView(magazineView_, view);
}

void TSFavoritesSectionPickerViewController::viewDidLoad()
{
    TSSectionPickerViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(editButtonItem());
}

// Carries the controller's editing state over to the table. The header's own buttons do not come
// through here but through setTableViewEditing.
void TSFavoritesSectionPickerViewController::setEditing(bool editing, bool animated)
{
    TSSectionPickerViewController::setEditing(editing, animated);
    if (isViewLoaded())
        tableView()->setEditing(editing, animated);
}

void TSFavoritesSectionPickerViewController::setTableViewEditing(bool editing, bool animated)
{
    tableView()->setEditing(editing, animated);
    // Both buttons are made by the first layoutHeaderView; until then there is nothing to fade,
    // though the table has already changed mode.
    if (!editButton_ || !doneButton_)
        return;
    // The Edit button gives way to Done while the rows can be moved, and back.
    const auto fade = [edit = editButton_, done = doneButton_, editing] {
        // The closure holds its own shared pointers to the buttons and no pointer to the
        // controller, so it does not depend on the controller's lifetime.
        edit->setAlpha(editing ? 0 : 1);
        done->setAlpha(editing ? 1 : 0);
    };
    if (animated)
        platform::View::animate(kHeaderFadeDuration, fade);
    else
        fade();
}

// The header row must be laid out first because the owner's views are stacked upwards from its top
// edge, and the inset is then summed from the final heights.
void TSFavoritesSectionPickerViewController::viewWillLayoutSubviews()
{
    TSSectionPickerViewController::viewWillLayoutSubviews();
    layoutHeaderView();
    const auto table = tableView();
    const float headerTop = headerView_->frame().minY();
    float top = headerTop;
    // Going upwards, magazines come before the profile. With a header 50 high, magazines 100 and a
    // profile 80, the header starts at -50, the magazines at -150 and the profile at -230. Only y
    // changes; x, width and height stay as the view has them.
    for (const auto& ownerView : { magazineView_, profileView_ }) {
        if (!ownerView)
            continue;
        const auto frame = ownerView->frame();
        ownerView->setFrame(
            platform::Rect(frame.minX(), top - frame.height(), frame.width(), frame.height()));
        ownerView->setBackgroundColor(table->backgroundColor());
        top = ownerView->frame().minY();
    }
    setInitialTableViewHeaderHeight();
    // Saved after the inset may have scrolled the table, so a later restore does not bring back a
    // position from before the header views had room.
    rememberContentOffset();
}

void TSFavoritesSectionPickerViewController::layoutHeaderView()
{
    const auto table = tableView();
    // The views are built once, on the first pass; later passes only measure and place them.
    if (!headerView_) {
        headerView_ = std::make_shared<platform::View>();
        headerView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
        headerTitleLabel_ = std::make_shared<platform::Label>();
        headerTitleLabel_->setFont(defaultFontOfSize(16, 2));
        headerTitleLabel_->setText(
            TSLocString(QStringLiteral("CONTENT_GUIDE_SECTIONS_LIST_MY_SUBSCRIPTIONS_SECTION_TITLE")));
        headerTitleLabel_->setShadowOffset(platform::Size(0, 1));
        headerView_->addSubview(headerTitleLabel_);
        const auto self = sharedFrom(static_cast<platform::Responder*>(this));
        editButton_ = std::make_shared<TSPaperButton>();
        editButton_->setTitle(TSLocString(QStringLiteral("EDIT_BUTTON")), platform::ControlStateNormal);
        editButton_->addTarget(self, kFavoritesEditPressed, platform::ControlEventTouchUpInside);
        headerView_->addSubview(editButton_);
        doneButton_ = std::make_shared<TSPaperButton>();
        doneButton_->setTitle(TSLocString(QStringLiteral("DONE_BUTTON")), platform::ControlStateNormal);
        doneButton_->setStyle(6);
        doneButton_->addTarget(self, kFavoritesDonePressed, platform::ControlEventTouchUpInside);
        // Matches a table that is not being edited. Done shares its place with Edit, and only
        // alpha decides which one shows.
        doneButton_->setAlpha(0);
        headerView_->addSubview(doneButton_);
        table->addSubview(headerView_);
    }
    const platform::Rect bounds = view()->bounds();
    headerTitleLabel_->sizeToFit();
    headerTitleLabel_->setFrame(platform::Rect(kHeaderMargin, kHeaderMargin,
        headerTitleLabel_->frame().width(), headerTitleLabel_->frame().height()));
    // Both buttons are pinned to the same right margin. In a view 320 wide, a button that fits in
    // 40 is widened to 55 and starts at 320 - 10 - 55 = 255.
    for (const auto& button : { editButton_, doneButton_ }) {
        button->sizeToFit();
        const float width = std::max(kHeaderButtonMinimumWidth, button->frame().width());
        button->setFrame(platform::Rect(
            bounds.width() - kHeaderMargin - width, kHeaderMargin, width, button->frame().height()));
    }
    // The taller of title and button decides: a title 20 high ends at 30, a button 30 high ends at
    // 40, so the row is 40 + 10 = 50 high.
    const float height
        = std::max(headerTitleLabel_->frame().maxY(), editButton_->frame().maxY()) + kHeaderMargin;
    // The negative y puts the row directly above the first table row, which starts at 0.
    headerView_->setFrame(platform::Rect(bounds.minX(), -height, bounds.width(), height));
    headerView_->setBackgroundColor(table->backgroundColor());
    headerTitleLabel_->setBackgroundColor(headerView_->backgroundColor());
    // The title sits level with the Edit button.
    const auto title = headerTitleLabel_->frame();
    // Done last, as it needs the button's final frame. With the button's middle at 25 and a title
    // 20 high, the title moves to y 15.
    headerTitleLabel_->setFrame(platform::Rect(
        title.minX(), editButton_->frame().midY() - title.height() / 2, title.width(), title.height()));
}

void TSFavoritesSectionPickerViewController::setInitialTableViewHeaderHeight()
{
    float total = headerView_->frame().height();
    for (const auto& ownerView : { magazineView_, profileView_ })
        if (ownerView)
            total += ownerView->frame().height();
    const auto table = tableView();
    // Layout runs often, and without this test each pass would scroll the list back to its top.
    // Only a changed total height, such as a profile view being added, goes further.
    if (table->contentInset().top == total)
        return;
    // Room above the first row for the header views, scrolled so that they show.
    table->setContentInset(platform::EdgeInsets(total, 0, 0, 0));
    // The offset is the negated inset: with 230 above the rows, -230 brings the topmost view to
    // the top edge.
    table->setContentOffset(platform::Point(0, -total));
}

// A picker covered by another screen skips the rebuild, since viewWillAppear does one on return.
// Without a navigation controller it counts as visible.
void TSFavoritesSectionPickerViewController::tryUpdatingFavoritesSectionGroupList()
{
    auto* navigation = navigationController();
    const bool visible = !navigation || navigation->topViewController().get() == this;
    // Rebuilding while the table is edited would replace rows under the user's finger; a move made
    // here has already updated the list by the time its notification arrives.
    if (visible && !(isViewLoaded() && tableView()->isEditing()))
        updateFavoritesSectionGroupList();
}

// Edits the existing list in place instead of asking the data source for a new one, so the
// remaining rows keep their order.
void TSFavoritesSectionPickerViewController::updateFavoritesByRemovingRemovedTOCSections()
{
    const auto list = sectionList();
    if (!list)
        return;
    const auto toc = TSUser::currentUser()->tocSections();
    // The inner loop runs over a copy, as removeSection would otherwise upset the iteration.
    for (const auto& group : list->groups())
        for (const auto& section : std::vector<std::shared_ptr<TSSection>>(group->sections()))
            if (favoritesIndexOf(toc, *section) < 0)
                group->removeSection(section);
    reloadData();
    restoreContentOffset();
}

void TSFavoritesSectionPickerViewController::viewWillAppear(bool animated)
{
    TSSectionPickerViewController::viewWillAppear(animated);
    updateFavoritesSectionGroupList();
}

void TSFavoritesSectionPickerViewController::viewDidAppear(bool animated)
{
    TSSectionPickerViewController::viewDidAppear(animated);
    // Repeated after viewWillAppear's restore, so that the saved position also holds once the
    // appearance has finished.
    restoreContentOffset();
    // The hint on editing points at the Edit item of the custom bar the picker's screen shows.
    for (platform::ViewController* holder = this; holder; holder = holder->parentViewController())
        if (auto* screen = dynamic_cast<TSCustomNavViewController*>(holder)) {
            screen->customNavBar()->tryShowHintFromBarButtonItem(
                navigationItem()->rightBarButtonItem().get(), QStringLiteral("CGEditTessary"));
            // The nearest enclosing custom navigation controller is enough; without one in the
            // parent chain no hint is tried.
            break;
        }
}

void TSFavoritesSectionPickerViewController::viewWillDisappear(bool animated)
{
    TSSectionPickerViewController::viewWillDisappear(animated);
    // Goes through setTableViewEditing so that the header buttons return to Edit as well, and
    // comes before the offset is saved.
    if (isViewLoaded() && tableView()->isEditing())
        setTableViewEditing(false, true);
    rememberContentOffset();
}

// Also answers for moving, since canMoveRowAtIndexPath forwards here: the cover stories row can be
// neither deleted nor dragged.
bool TSFavoritesSectionPickerViewController::canEditRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    return section && !isCoverStories(section);
}

QString TSFavoritesSectionPickerViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return TSLocString(QStringLiteral("ADD_MORE_FAVORITES_UNFAVORITE_BUTTON_TITLE"));
}

void TSFavoritesSectionPickerViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    // The cover stories are refused here too, so the rule does not rest on canEditRowAtIndexPath
    // alone.
    if (style != platform::TableViewCellEditingStyle::Delete || !section || isCoverStories(section))
        return;
    // The pruning at the end restores this offset, so the list stays where it was when the row
    // goes.
    rememberContentOffset();
    // Must come before the pruning, which drops exactly those rows that tocSections no longer
    // contains. The local shared pointer keeps the section alive for the sign-out offer in
    // between.
    TSUser::currentUser()->removeTOCSection(section);
    offerSignOutAfterDeleting(*section);
    updateFavoritesByRemovingRemovedTOCSections();
}

void TSFavoritesSectionPickerViewController::offerSignOutAfterDeleting(const TSSection& section)
{
    // A service's own section gone: the person may want to leave that service altogether.
    const auto catalogue = TSServiceCatalogue::shared();
    // A section belongs to a service when its identifier is also a service id in the catalogue;
    // other sections end here without a prompt.
    if (!catalogue || !catalogue->serviceWithId(section.identifier()))
        return;
    // Without an account for the service there is nothing to sign out of.
    if (auto account = TSUser::currentUser()->accountForServiceID(section.identifier()))
        TSSignOutPrompt::promptUserToSignOutOfAccount(account, true);
}

// Translates a displayed row into an index counted with the moved section already taken out. With
// C as the cover stories and S a section not displayed, take contents C, A, S, B and rows C, A, B.
// Moving A to row 2 leaves contents C, S, B and rows C, B. No row follows, so A goes after B, at
// 3; on a phone C is not counted and the result is 2.
std::uint32_t TSFavoritesSectionPickerViewController::tocIndexForMove(
    const std::shared_ptr<TSSection>& moved, const platform::IndexPath& to) const
{
    // The person's sections without the moved one, and the displayed rows around its new place.
    auto toc = TSUser::currentUser()->tocSections();
    if (const auto at = favoritesIndexOf(toc, *moved); at >= 0)
        toc.erase(toc.begin() + at);
    std::vector<std::shared_ptr<TSSection>> shown;
    // The loop ends at the first row without a section. Leaving out the moved one makes the list
    // line up with the destination row, which counts places after the removal.
    for (std::int32_t row = 0;
         const auto section = sectionAtIndexPath(platform::IndexPath::forRow(row, to.section())); ++row)
        if (section->identifier() != moved->identifier())
            shown.push_back(section);
    // Clamped at both ends, so a negative row counts as 0 and a row past the end means after the
    // last one.
    const auto destination = std::min<std::size_t>(std::size_t(std::max(0, to.row())), shown.size());
    std::size_t target = 0;
    // Before the row that now follows it, or after the one that now precedes it.
    bool placed = false;
    // Rows missing from the contents cannot serve as an anchor, so the search goes on to the next.
    // The cover stories are passed over as well: a drop on row 0 is placed before the first other
    // section found, not before them.
    for (std::size_t i = destination; i < shown.size() && !placed; ++i)
        if (const auto at = favoritesIndexOf(toc, *shown[i]); at >= 0 && !isCoverStories(shown[i])) {
            target = std::size_t(at);
            placed = true;
        }
    // Reached without a result only when nothing usable follows. Here the cover stories may serve
    // as the anchor, so a section can be placed right after them. If this search fails too, target
    // stays 0.
    for (std::size_t i = destination; i > 0 && !placed; --i)
        if (const auto at = favoritesIndexOf(toc, *shown[i - 1]); at >= 0) {
            target = std::size_t(at) + 1;
            placed = true;
        }
    // On a phone the cover stories keep their place and the index counts without them.
    if (TSIsPhoneIdiom())
        if (const auto cover = favoritesCoverStories())
            if (const auto at = favoritesIndexOf(toc, *cover); at >= 0 && std::size_t(at) < target)
                --target;
    return std::uint32_t(target);
}

void TSFavoritesSectionPickerViewController::moveRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& to)
{
    // Read before the list changes, because afterwards the old index path may name a different
    // section.
    const auto section = sectionAtIndexPath(from);
    if (from == to || !section || isCoverStories(section) || !sectionList())
        return;
    rememberContentOffset();
    const auto index = tocIndexForMove(section, to);
    // The list first: the person's contents announce the move, and a list rebuilt from them then
    // already shows it.
    sectionList()->moveSection({ std::size_t(from.section()), std::size_t(from.row()) },
        { std::size_t(to.section()), std::size_t(to.row()) });
    rebuildRows();
    // The delegates below are told only after the user's contents have taken the new order, so
    // they can read it from there.
    TSUser::currentUser()->moveSection(section, index);
    // The owner's delegate is held weakly and may be gone, in which case it is skipped. The base
    // picker's delegate is told separately, and either works without the other.
    if (auto delegate = reorderDelegate.lock())
        delegate->favoritesPickerDidReorderTOCSection(section);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidReorderTOCSection(*this, section);
}
