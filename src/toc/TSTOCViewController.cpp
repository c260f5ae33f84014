/*
 * Builds the table-of-contents grid, in which a person opens, reorders and removes sections and
 * magazines. Lists copied from the user model, with made-up tiles mixed in, are the data source;
 * the selected category picks a pair of them, and a table of non-empty lists maps collection
 * sections to lists. User notifications rebuild the lists and reload the grid, but while editing
 * the ordinary updates wait and are caught up when editing ends. Drags and confirmed removals
 * change the local list together with the user model, and for magazines also go through the
 * magazine editor. Tile pictures come from feeds already loaded, then from batched cover requests.
 * The interface type (0, 1 or 2) decides the headers, metrics and extra tiles.
 */
#include "toc/TSTOCViewController.h"

#include "foundation/TSRootActions.h"
#include "layout/TSNanoPageBuilder.h"

#include "notifications/TSEducationHeaderView.h"
#include "profiles/TSPeopleTileCollectionViewCell.h"
#include "profiles/TSProfileSectionCollectionViewCell.h"
#include "toc/DravixCollectionViewFlowLayout.h"
#include "toc/TSAddMoreCollectionViewCell.h"
#include "toc/TSCoverProvenanceFormatting.h"
#include "toc/TSCoverStoriesCollectionViewCell.h"
#include "toc/TSFindFriendsEducationCollectionViewCell.h"
#include "toc/TSSectionTileButton.h"
#include "toc/TSTOCAddSectionButton.h"
#include "toc/TSTOCMagazineEditing.h"
#include "toc/TSTOCViewControllerDelegate.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "layout/text/FontUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSJSONRequest.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "ui/TSAlertView.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSHinting.h"
#include "ui/TSSimpleHeaderCollectionReusableView.h"
#include "ui/TSSimpleHeaderView.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "foundation/Trampolines.h"
#include "platform/base/Clock.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

// The name ties the recognizer set up in viewDidLoad to the handler registered in the constructor;
// both must use this constant or the press goes nowhere.
constexpr platform::GestureAction kTOCLongPress { "handleLongPressGesture:" };
// The root actions' catalogue spells the compose button's action; the contents answer their own.
constexpr const auto& kComposeTapped = kTSComposeButtonTapped;
// Set as the bar button's action in addTabHeaderButton and answered by the handler registered in
// the constructor.
constexpr platform::ControlAction kTOCViewControllerSettingsTapped { "settingsButtonTapped:" };

// Makes a section for a tile that stands for an action rather than for content. With registered
// set the object comes from TSSection::sectionWithIdentifier, otherwise it is a plain TSSection
// built here that carries nothing but its identifier.
std::shared_ptr<TSSection> syntheticSection(const QString& name, bool registered)
{
    // The name "following" gives the identifier "synthetic/following".
    const QString identifier = platform::format(QStringLiteral("%@/%@"), QStringLiteral("synthetic"), name);
    if (registered)
        return TSSection::sectionWithIdentifier(identifier);
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(identifier);
    return section;
}

// Equality by platform::objectsEqual with nulls ruled out: two null sections are not the same.
// Callers rely on this when they compare against a cover-stories or flip-feed section that may be
// absent, since a missing tile then can't match a missing section.
bool same(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a && b && platform::objectsEqual(a.get(), b.get());
}

// Position of the first equal section, or -1 when there is none or when the section sought is
// null. Check for -1 before using the result as an index.
std::int32_t indexOf(
    const std::vector<std::shared_ptr<TSSection>>& list, const std::shared_ptr<TSSection>& section)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (same(list[i], section))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool sameLists(
    const std::vector<std::shared_ptr<TSSection>>& a, const std::vector<std::shared_ptr<TSSection>>& b)
{
    // The four-iterator form also compares lengths, so [A, B] differs from [A, B, C], and [A, B]
    // differs from [B, A]. A null entry never equals another null, so a list holding one counts as
    // changed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// An empty tag whose only job is to tell this slot apart from another slot of the same function
// type.
struct SupportCountTag;
// The support count's source lives outside the controllers. setSupportNotificationCount writes it
// and updateTOCHeaderView reads it, both through this function, so they can't end up on different
// slots.
platform::InstalledSlot<TSTOCViewController::SupportNotificationCount>& supportCountSlot()
{
    return platform::installedSlot<TSTOCViewController::SupportNotificationCount, SupportCountTag>();
}

// The people tiles need interface type 1 or 2 as well as the debug setting. When this is false
// updatedPersonSections returns an empty list, and the people section drops out of the grid.
bool explicitFollowEnabled(std::int32_t interfaceType)
{
    return (interfaceType == 1 || interfaceType == 2)
        && platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableExplicitFollow"));
}

} // namespace

// Construction has two stages: the constructor fills the lists and builds the grid, then this
// function adds what needs a shared pointer to the finished object, namely the magazine editor and
// the notification observers. A controller made without the second stage would not follow changes
// in the user model.
std::shared_ptr<TSTOCViewController> TSTOCViewController::create(std::int32_t interfaceType)
{
    auto controller = std::make_shared<TSTOCViewController>(Key(), interfaceType);
    // The person's own magazine tiles move and go through the magazine service, where one is installed.
    controller->magazineEditor_
        = TSTOCMagazineEditing::make(std::static_pointer_cast<platform::EventResponder>(
            std::static_pointer_cast<platform::ViewController>(controller)));
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers hold the controller weakly. Their tokens are stored in the controller itself,
    // so a strong capture would let the observers keep their own owner alive.
    const auto weak = std::weak_ptr<TSTOCViewController>(controller);
    // Adding, removing and reordering sections share one handler, because tryUpdatingTOCSections
    // rebuilds the list from the user model whatever the change was.
    const auto onTOC = [weak](const platform::Notification&) {
        if (const auto c = weak.lock())
            c->tryUpdatingTOCSections();
    };
    auto& tokens = controller->observations_;
    tokens.push_back(center.addObserver(kTSUserDidAddTOCSectionsNotification, {}, onTOC));
    tokens.push_back(center.addObserver(kTSUserDidRemoveTOCSectionNotification, {}, onTOC));
    tokens.push_back(center.addObserver(kTSUserDidReorderTOCSectionNotification, {}, onTOC));
    tokens.push_back(
        center.addObserver(kTSUserDidUpdateMagazinesNotification, {}, [weak](const platform::Notification&) {
            if (const auto c = weak.lock())
                c->tryUpdatingMagazines();
        }));
    tokens.push_back(
        center.addObserver(kTSUserDidResetNotification, {}, [weak](const platform::Notification&) {
            if (const auto c = weak.lock())
                c->userDidReset();
        }));
    tokens.push_back(
        center.addObserver(TSUserDidChangeSettingNotification, {}, [weak](const platform::Notification& n) {
            if (const auto c = weak.lock())
                c->settingDidChange(n.userInfo().value(QStringLiteral("settingName")).toString());
        }));
    // The preference is read here once, when the controller is created, to decide whether to
    // observe; updateTOCHeaderView reads it again each time it fills in the count.
    if (TSPreferences::sharedInstance()->shouldEnableHelpshift())
        tokens.push_back(center.addObserver(QStringLiteral("HelpshiftNotificationCountNotification"), {},
            [weak](const platform::Notification&) {
                if (const auto c = weak.lock())
                    c->updateTOCHeaderView();
            }));
    tokens.push_back(center.addObserver(kTSItemSourceDidFinishLoadingFeedNotification, {},
        [weak](const platform::Notification& notification) {
            const auto c = weak.lock();
            const auto feed = std::dynamic_pointer_cast<TSFeed>(
                notification.userInfo().value(QStringLiteral("feed")).toObject());
            // The cast yields null when the notification carries no TSFeed under "feed", and such
            // a notification is ignored.
            if (c && feed)
                c->didFinishLoadingFeed(
                    feed, notification.userInfo().value(QStringLiteral("wasLoadMore")).toBool());
        }));
    return controller;
}

TSTOCViewController::TSTOCViewController(Key, std::int32_t interfaceType)
    : interfaceType_(interfaceType)
{
    // The lists come first, as updateVisibleSections derives the tab tables from them. They depend
    // on interfaceType_, which the initializer list has already set.
    tocSections_ = updatedTOCSections();
    personSections_ = updatedPersonSections();
    userMagazines_ = updatedUserMagazines();
    contributorMagazines_ = updatedContributorMagazines();
    updateVisibleSections();

    layout_ = std::make_shared<DravixCollectionViewFlowLayout>();
    collectionView_ = platform::CollectionView::create(platform::Rect(), layout_);

    // A long press goes on reporting states after it is recognized, so acting on Began alone gives
    // one call for each press.
    handle(kTOCLongPress, [this](platform::GestureRecognizer& recognizer) {
        if (recognizer.state() == platform::GestureRecognizer::State::Began)
            handleLongPressAtPoint(recognizer.locationInView(collectionView_.get()));
    });
    handle(kComposeTapped, [this](platform::Control*) { composeButtonTapped(); });
    handle(kTOCViewControllerSettingsTapped, [this](platform::Control*) { settingsButtonTapped(); });
}

TSTOCViewController::~TSTOCViewController() = default;

// The made-up sections.

TSTOCViewController::SectionPtr TSTOCViewController::findFriendsEducationSection()
{
    // A function-local static: the section is made on the first call and the same object is
    // returned from then on, which lets the rest of the code recognize the tile by comparing
    // sections.
    static const auto section = syntheticSection(QStringLiteral("findFriendsEducation"), false);
    return section;
}

TSTOCViewController::SectionPtr TSTOCViewController::addMoreSection()
{
    static const auto section = syntheticSection(QStringLiteral("addMore"), false);
    return section;
}

TSTOCViewController::SectionPtr TSTOCViewController::createMagazineSection()
{
    static const auto section = syntheticSection(QStringLiteral("createMagazine"), false);
    return section;
}

TSTOCViewController::SectionPtr TSTOCViewController::followingSection()
{
    // Registered, unlike the education, add-more and create-magazine sections: this one is
    // obtained through TSSection::sectionWithIdentifier, as are the followers and find-friends
    // sections below.
    static const auto section = syntheticSection(QStringLiteral("following"), true);
    return section;
}

TSTOCViewController::SectionPtr TSTOCViewController::followersSection()
{
    static const auto section = syntheticSection(QStringLiteral("followers"), true);
    return section;
}

TSTOCViewController::SectionPtr TSTOCViewController::findFriendsSection()
{
    static const auto section = syntheticSection(QStringLiteral("findFriends"), true);
    return section;
}

// The lists.

bool TSTOCViewController::shouldInjectFindFriendsEducationSection() const
{
    // The education tile needs a signed-in account, interface type 1 or 2, no earlier dismissal
    // and no store demo mode. dismissFindFriendsEducation sets the flag read here, so a rebuilt
    // list does not bring the tile back.
    const auto user = TSUser::currentUser();
    return user->tessaryAccount() && (interfaceType_ == 1 || interfaceType_ == 2)
        && !platform::UserDefaults::standard()->boolForKey(
            QStringLiteral("UserHasDismissedTOCFindFriendsEducation"))
        && !TSPreferences::sharedInstance()->isInStoreDemoMode();
}

bool TSTOCViewController::shouldInjectCreateMagazineSection() const
{
    return TSPreferences::sharedInstance()->shouldEnableEasyMagazineCreation();
}

bool TSTOCViewController::shouldInjectProfileSection() const
{
    // Callers use a true result as proof that both the account and its profile section exist, and
    // then dereference them without another check. Keep both tests if the condition changes.
    const auto account = TSUser::currentUser()->tessaryAccount();
    return interfaceType_ == 2 && account && account->profileSection();
}

TSTOCViewController::SectionList TSTOCViewController::updatedTOCSections() const
{
    // A copy, so the tiles inserted below never reach the user's own list.
    SectionList sections = TSUser::currentUser()->tocSections();
    // Both of these go in at the front, so the one inserted last ends up first: user sections [A,
    // B] become [cover stories, education, A, B, add more] when every tile applies. Cover stories
    // must stay at item 0, because isCoverStoriesCellAtIndexPath looks for it nowhere else.
    if (shouldInjectFindFriendsEducationSection())
        sections.insert(sections.begin(), findFriendsEducationSection());
    if (const auto coverStories = TSSectionManager::defaultManager()->coverStoriesSection())
        sections.insert(sections.begin(), coverStories);
    if (shouldInjectAddMoreSection())
        sections.push_back(addMoreSection());
    return sections;
}

TSTOCViewController::SectionList TSTOCViewController::updatedPersonSections() const
{
    SectionList sections;
    if (!explicitFollowEnabled(interfaceType_))
        return sections;
    // When there is a flip feed it goes first; beginFetchingSectionTileImages checks the front of
    // this list for it.
    if (const auto flipFeed = TSSectionManager::defaultManager()->flipFeedSection())
        sections.push_back(flipFeed);
    sections.push_back(followingSection());
    sections.push_back(followersSection());
    sections.push_back(findFriendsSection());
    return sections;
}

TSTOCViewController::SectionList TSTOCViewController::updatedUserMagazines() const
{
    SectionList sections;
    if (shouldInjectCreateMagazineSection())
        sections.push_back(createMagazineSection());
    // Held in a local so that begin and end are taken from one and the same list.
    const auto magazines = TSUser::currentUser()->magazines();
    sections.insert(sections.end(), magazines.begin(), magazines.end());
    // Inserted at the front after the others are in place, so a full list reads [profile, create
    // magazine, M1, M2]. isProfileCellAtIndexPath recognizes the profile tile by position alone
    // and depends on it being item 0.
    if (shouldInjectProfileSection())
        sections.insert(sections.begin(), TSUser::currentUser()->tessaryAccount()->profileSection());
    return sections;
}

TSTOCViewController::SectionList TSTOCViewController::updatedContributorMagazines() const
{
    return TSUser::currentUser()->contributorMagazines();
}

// Rebuilds the tables that turn a collection section index into a list. Empty lists get no entry,
// so indexes close up: with no user magazines but some contributor magazines,
// contributingTabSections_ is {SectionTypeSecond} and collection section 0 shows the contributor
// list. Call it after any change to the four lists and before the grid asks for counts.
void TSTOCViewController::updateVisibleSections()
{
    followingTabSections_.clear();
    if (!tocSections_.empty())
        followingTabSections_.push_back(SectionTypeFirst);
    if (!personSections_.empty())
        followingTabSections_.push_back(SectionTypeSecond);
    contributingTabSections_.clear();
    if (!userMagazines_.empty())
        contributingTabSections_.push_back(SectionTypeFirst);
    if (!contributorMagazines_.empty())
        contributingTabSections_.push_back(SectionTypeSecond);
}

// An index outside the table falls back to SectionTypeFirst. For a tab whose lists are both empty,
// index 0 therefore still resolves to a list, which simply has no items.
std::int32_t TSTOCViewController::sectionTypeForSectionIndex(std::int32_t index) const
{
    const auto& types = selectedCategory_ == 0 ? followingTabSections_ : contributingTabSections_;
    if (index < 0 || static_cast<std::size_t>(index) >= types.size())
        return SectionTypeFirst;
    return types[static_cast<std::size_t>(index)];
}

const TSTOCViewController::SectionList* TSTOCViewController::sectionsForCollectionViewSectionIndex(
    std::int32_t index) const
{
    // The result points at the controller's own list, so it follows later changes to that list;
    // don't hold a reference to an element across an update. A category other than 0 or 1 has no
    // lists and gives null.
    const bool first = sectionTypeForSectionIndex(index) == SectionTypeFirst;
    if (selectedCategory_ == 0)
        return first ? &tocSections_ : &personSections_;
    if (selectedCategory_ == 1)
        return first ? &userMagazines_ : &contributorMagazines_;
    return nullptr;
}

TSTOCViewController::SectionPtr TSTOCViewController::sectionForIndexPath(
    const platform::IndexPath& indexPath) const
{
    const auto* list = sectionsForCollectionViewSectionIndex(indexPath.section());
    // Null is the answer for a null path, an unknown category or an item past the end. A negative
    // item is caught too, since the cast turns it into a huge unsigned number. The comparison
    // helpers accept that null, so callers can pass the result straight on.
    if (!list || indexPath.isNull() || static_cast<std::size_t>(indexPath.item()) >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(indexPath.item())];
}

platform::IndexPath TSTOCViewController::indexPathForSectionIdentifier(const QString& identifier) const
{
    // Searches the first list alone and answers with paths in section 0, so the path means
    // something only while category 0 is shown; reloadVisibleItemsAtIndexPaths makes that check.
    // An identifier that isn't found gives an empty path.
    for (std::size_t i = 0; i < tocSections_.size(); ++i) {
        if (tocSections_[i]->identifier() == identifier)
            return platform::IndexPath::forItem(static_cast<std::int32_t>(i), 0);
    }
    return {};
}

bool TSTOCViewController::isEducationSection(const SectionPtr& section) const
{
    return same(section, findFriendsEducationSection());
}

bool TSTOCViewController::isCoverStoriesCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    // The position is tested as well as the section: a cover-stories section anywhere but the
    // first tile of category 0 is treated as an ordinary section.
    return selectedCategory_ == 0 && indexPath == platform::IndexPath::forItem(0, 0)
        && same(sectionForIndexPath(indexPath), TSSectionManager::defaultManager()->coverStoriesSection());
}

bool TSTOCViewController::isProfileCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    // Goes by position, not by comparing sections, and so relies on updatedUserMagazines putting
    // the profile first.
    return shouldInjectProfileSection() && selectedCategory_ == 1
        && indexPath == platform::IndexPath::forItem(0, 0);
}

bool TSTOCViewController::isBigCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    // Sizing, fonts, cropping and the first section's insets all follow this answer, so a new kind
    // of large tile has to be added here.
    return (shouldUseBigCoverStoriesTile() && isCoverStoriesCellAtIndexPath(indexPath))
        || isProfileCellAtIndexPath(indexPath);
}

bool TSTOCViewController::isAddMoreCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    return shouldInjectAddMoreSection() && selectedCategory_ == 0
        && same(sectionForIndexPath(indexPath), addMoreSection());
}

bool TSTOCViewController::isCreateMagazineCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    // No category test is needed, because the create-magazine section is only ever put into
    // userMagazines_.
    return same(sectionForIndexPath(indexPath), createMagazineSection());
}

void TSTOCViewController::setSelectedCategory(std::uint32_t category)
{
    TS_ASSERT_MAIN_THREAD();
    // Returning early keeps a repeated choice from scrolling the grid back to the top or ending
    // editing.
    if (category == selectedCategory_)
        return;
    // The category is stored before anything else, since the layout flags and the data source read
    // it during the calls that follow.
    selectedCategory_ = category;
    updateForSelectedCategory();
    collectionView_->reloadData();
    // The top of the content lies at minus the top inset: an inset of 64 needs an offset of -64,
    // and 0 would leave the first 64 points scrolled under it.
    collectionView_->setContentOffset(platform::Point(0, -collectionView_->contentInset().top), false);
    // Comes after the switch. If editing was on, this also picks up the model changes that were
    // held back meanwhile.
    setEditing(false, false);
}

// The view.

void TSTOCViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const auto root = view();
    collectionView_->setFrame(root->bounds());
    collectionView_->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight);
    const auto self = sharedFrom(this);
    collectionView_->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(self));
    collectionView_->setBackgroundColor(TSColorPalette::pageColor());
    collectionView_->setAllowsMultipleSelection(true);
    // The identifiers registered here have to match the ones dequeued in cellForItemAtIndexPath.
    // That method casts each cell to its expected class and skips the configuration when the cast
    // fails, so a mismatch shows up as an unconfigured tile.
    collectionView_->registerCellClass<TSSectionCollectionViewCell>(kSectionCellIdentifier);
    collectionView_->registerCellClass<TSAddMoreCollectionViewCell>(kAddMoreCellIdentifier);
    collectionView_->registerCellClass<TSFindFriendsEducationCollectionViewCell>(
        kFindFriendsEducationCellIdentifier);
    collectionView_->registerCellClass<TSPeopleTileCollectionViewCell>(kPeopleTileCellIdentifier);
    collectionView_->registerCellClass<TSProfileSectionCollectionViewCell>(
        TSProfileSectionCollectionViewCell::kReuseIdentifier);
    collectionView_->registerCellClass<TSCoverStoriesCollectionViewCell>(kCoverStoriesCellIdentifier);
    // viewForSupplementaryElementOfKind splits on the same interface type, so the class registered
    // here is the one it asks for.
    if (interfaceType_ == 0)
        collectionView_->registerSupplementaryViewClass<TSHeaderCollectionReusableView>(
            platform::kCollectionElementKindSectionHeader, kHeaderIdentifier);
    else
        collectionView_->registerSupplementaryViewClass<TSSimpleHeaderCollectionReusableView>(
            platform::kCollectionElementKindSectionHeader, kTSSimpleHeaderCollectionReusableViewIdentifier);
    root->addSubview(collectionView_);

    layout_->setUpGestureRecognizersOnCollectionView();
    layout_->setShouldCrossfadeFromHighlighted(false);
    layout_->setShouldShowDropshadowWhenDragging(true);
    layout_->setScrollingSpeed(kScrollingSpeed);

    // The controller's press enters editing; the layout's, a hundredth of a second later, lifts the
    // tile. Other presses on the grid wait for the controller's to fail.
    auto longPress = std::make_shared<platform::LongPressGestureRecognizer>();
    longPress_ = longPress;
    longPress->addTarget(std::static_pointer_cast<platform::Responder>(self), kTOCLongPress);
    // As its delegate the controller lets this press be recognized alongside others, so the
    // layout's press can still lift the tile in the same touch.
    longPress->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
    longPress->setMinimumPressDuration(kLongPressDuration);
    const auto layoutPress = layout_->longPressGestureRecognizer();
    layoutPress->setMinimumPressDuration(kLongPressDuration + 0.01);
    // Runs before longPress is added to the grid, so the loop can't meet it and make it wait for
    // its own failure. The layout's press is left out because it has to follow this one, not be
    // blocked by it.
    for (const auto& existing : collectionView_->gestureRecognizers()) {
        const auto other = std::dynamic_pointer_cast<platform::LongPressGestureRecognizer>(existing);
        if (other && other != layoutPress)
            other->requireGestureRecognizerToFail(longPress);
    }
    collectionView_->addGestureRecognizer(longPress);

    // Interface type 1 stacks a header, the category buttons and the grid. The order of creation
    // matters: the buttons are placed at the header's bottom edge, updateTOCHeaderView does
    // nothing until the header exists, and showOrHideCategoryButtonsIfNeeded needs both views
    // before it can move the grid below them.
    if (interfaceType_ == 1) {
        const auto flexible = platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
            | platform::AutoresizingFlexibleBottomMargin;
        const float width = root->bounds().width();
        tocHeaderView_ = std::make_shared<TSTOCHeaderView>(
            platform::Rect(0, 0, width, TSTOCHeaderView::preferredHeight()));
        tocHeaderView_->setBackgroundColor(collectionView_->backgroundColor());
        tocHeaderView_->setAutoresizingMask(flexible);
        updateTOCHeaderView();
        root->addSubview(tocHeaderView_);
        categorySelectionView_ = std::make_shared<TSTOCCategorySelectionView>(platform::Rect(
            0, tocHeaderView_->frame().maxY(), width, TSTOCCategorySelectionView::kPreferredHeight));
        categorySelectionView_->setDelegate(
            std::static_pointer_cast<TSTOCCategorySelectionViewDelegate>(self));
        categorySelectionView_->setBackgroundColor(collectionView_->backgroundColor());
        categorySelectionView_->setAutoresizingMask(flexible);
        root->addSubview(categorySelectionView_);
        showOrHideCategoryButtonsIfNeeded();
    }

    // For interface type 2 the category in force when the view loads decides both the bar's title
    // and its button. The bar overlaps the grid and is moved with it by scrollViewDidScroll.
    if (interfaceType_ == 2) {
        tabHeaderView_ = std::make_shared<TSCustomNavBar>();
        tabHeaderView_->setTitleText(selectedCategory_ != 0
                ? QStringLiteral("Profile")
                : TSLocalizedStringForKey(
                    QStringLiteral("CONTENT_GUIDE_SECTIONS_LIST_MY_SUBSCRIPTIONS_SECTION_TITLE")));
        tabHeaderView_->setTopContentInset(20);
        tabHeaderView_->setStyle(3);
        tabHeaderView_->setBottomLineLeftInset(10);
        tabHeaderView_->setBottomLineRightInset(10);
        const platform::Size size = tabHeaderView_->sizeThatFits(platform::Size(root->bounds().width(), 0));
        tabHeaderView_->setFrame(platform::Rect(0, 0, root->bounds().width(), size.height));
        tabHeaderView_->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth));
        root->addSubview(tabHeaderView_);
        addTabHeaderButton();
    }

    // Last, so that the category view, where there is one, exists and can be given the current
    // selection.
    updateForSelectedCategory();
}

void TSTOCViewController::addTabHeaderButton()
{
    const bool settings = selectedCategory_ == 1;
    // In store demo mode the profile tab gets no settings button, and the bar is left without a
    // navigation item.
    if (settings && TSPreferences::sharedInstance()->isInStoreDemoMode())
        return;
    const QString mask
        = settings ? QStringLiteral("icon-settings-mask.png") : QStringLiteral("icon-compose-mask.png");
    auto item = std::make_shared<platform::BarButtonItem>();
    item->setBackgroundImage(
        imageWithMaskImageNamed(mask, TSColorPalette::whiteTextColor()), platform::ControlStateNormal);
    item->setBackgroundImage(imageWithMaskImageNamed(mask, TSColorPalette::buttonHighlightedColor()),
        platform::ControlStateHighlighted);
    item->setAccessibilityLabel(TSLocalizedStringForKey(
        settings ? QStringLiteral("SETTINGS_BUTTON") : QStringLiteral("COMPOSE_BUTTON_AX_TITLE")));
    // The button sends its action to the controller, where the handlers registered in the
    // constructor answer both possible actions.
    item->setTarget(sharedFrom(this));
    item->setAction(settings ? kTOCViewControllerSettingsTapped : kComposeTapped);
    const auto& navigation = navigationItem();
    // Settings sits on the right and compose on the left. Both go on the controller's own
    // navigation item, which is then handed to the bar.
    if (settings)
        navigation->setRightBarButtonItem(item);
    else
        navigation->setLeftBarButtonItem(item);
    tabHeaderView_->setNavigationItem(navigation);
}

void TSTOCViewController::composeButtonTapped()
{
    // Keeps the controller alive through the delegate call, which may drop the last outside
    // reference to it.
    const auto self = sharedFrom(this);
    if (const auto d = delegate_.lock())
        d->didTapCompose(*this);
}

void TSTOCViewController::settingsButtonTapped()
{
    const auto self = sharedFrom(this);
    if (const auto d = delegate_.lock())
        d->didTapShowSettings(*this);
}

platform::Color TSTOCViewController::peopleTileColor()
{
    return platform::Color::rgb(0.165f, 0.686f, 0.914f);
}

// Stretching follows the category because the large first tile differs: cover stories in category
// 0, the profile otherwise. The category view exists for interface type 1 alone, hence the null
// test.
void TSTOCViewController::updateForSelectedCategory()
{
    // The big first tile stretches when the grid is pulled down.
    layout_->setShouldStretchFirstCell(
        selectedCategory_ == 0 ? shouldUseBigCoverStoriesTile() : shouldInjectProfileSection());
    if (categorySelectionView_)
        categorySelectionView_->setSelectedCategory(selectedCategory_);
}

bool TSTOCViewController::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer&, platform::GestureRecognizer&)
{
    // Without this, recognizing the controller's long press could shut out the layout's, and the
    // touch that starts editing could not go on to lift the tile.
    return true;
}

void TSTOCViewController::viewWillLayoutSubviews()
{
    platform::ViewController::viewWillLayoutSubviews();
    // The magazine panel is placed from the profile view's bottom edge, so it is laid out only
    // while a profile view is set.
    if (profileView_) {
        profileView_->setBackgroundColor(collectionView_->backgroundColor());
        if (magazineView_ && interfaceType_ == 0) {
            magazineView_->setBackgroundColor(collectionView_->backgroundColor());
            // The panel sizes its tiles by its own width, so it takes the grid's width first; its
            // height, which the first header leaves room for, then follows what it shows.
            platform::Rect frame = magazineView_->frame();
            frame.origin.y = profileView_->frame().maxY();
            frame.size.width = collectionView_->bounds().width();
            magazineView_->setFrame(frame);
            const float height = magazineView_->sizeThatFits(platform::Size(frame.width(), 10000)).height;
            // Acting only on a changed height keeps the layout from being invalidated on every
            // pass. When the height does change the layout has to ask again, as
            // referenceSizeForHeaderInSection adds the panel's height to the first header.
            if (height != frame.height()) {
                frame.size.height = height;
                magazineView_->setFrame(frame);
                if (const auto& layout = collectionView_->collectionViewLayout())
                    layout->invalidateLayout();
            }
        }
    }
    // Interface type 0 has equal margins and gaps of 8 points on a phone and 10 elsewhere. The
    // other types run edge to edge with gaps of 2.
    const bool standard = interfaceType_ == 0;
    const float inset = standard ? (TSIsPhoneIdiom() ? 8.f : 10.f) : 0.f;
    const float spacing = standard ? inset : 2.f;
    layout_->setSectionInset(platform::EdgeInsets(inset, inset, inset, inset));
    layout_->setMinimumLineSpacing(spacing);
    layout_->setMinimumInteritemSpacing(spacing);
    const auto columns = static_cast<float>(numberOfColumns());
    const float width = collectionView_->bounds().width();
    // What is left after the margins and gaps is shared among the columns and rounded down, so a
    // row can't grow wider than the grid. With width 320, inset 8, spacing 8 and two columns: (320
    // - 16 - 8) / 2 = 148. Before the grid has a width the sum is negative, and the maximum turns
    // it into 0.
    const float itemWidth
        = std::max(0.f, std::floor((width - 2 * inset - spacing * (columns - 1)) / columns));
    // Rounds the height to half points on dense screens and whole points elsewhere, so tile edges
    // fall cleanly. A width of 186 on a scale of 2 gives 167.4 points, or 334.8 pixels, which
    // rounds to 335 and yields 167.5. Interface types other than 2 use square tiles.
    const float pixels = platform::Screen::mainScreen().scale() > 1.5f ? 2.f : 1.f;
    const float itemHeight = interfaceType_ == 2 ? std::round(itemWidth * 0.9f * pixels) / pixels : itemWidth;
    layout_->setItemSize(platform::Size(itemWidth, itemHeight));
}

void TSTOCViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // With no magazines the category buttons are hidden, so a controller left on category 1 would
    // have no way back; it returns to 0. Interface type 2 is exempt, since it never shows those
    // buttons and its category is chosen elsewhere.
    if (!shouldShowCategoryButtons() && interfaceType_ != 2) {
        setSelectedCategory(0);
        // Repeated here because setSelectedCategory returns early when the category is already 0
        // and then leaves the buttons untouched.
        if (categorySelectionView_)
            categorySelectionView_->setSelectedCategory(0);
    }
    showOrHideCategoryButtonsIfNeeded();
    beginFetchingSectionTileImages();
    fetchProfileFeedIfNeeded();
    // Fills the cached metrics and picture that the profile cell reads, from whatever feed is at
    // hand; a reload started just above reports later through didFinishLoadingFeed.
    if (shouldInjectProfileSection() && selectedCategory_ == 1)
        updateCachedProfileData();
    if (interfaceType_ == 1) {
        updateTOCHeaderView();
        collectionView_->reloadData();
        tocHeaderView_->setNeedsLayout();
    }
}

void TSTOCViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // The hint points at the cover-stories tile, so it is offered only in category 0 and while the
    // grid has not been scrolled down.
    if (selectedCategory_ != 0 || collectionView_->contentOffset().y > 0)
        return;
    for (const auto& path : collectionView_->indexPathsForVisibleItems()) {
        if (isCoverStoriesCellAtIndexPath(path))
            TSHinting::tryShowHintWithTag(
                collectionView_->cellForItemAtIndexPath(path).get(), QStringLiteral("coverStoriesTile"));
    }
}

void TSTOCViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    // Leaving the screen ends editing, which also lets the held-back model changes in.
    setEditing(false, animated);
}

// The data source.

std::int32_t TSTOCViewController::numberOfSectionsInCollectionView(platform::CollectionView&)
{
    const auto& types = selectedCategory_ == 0 ? followingTabSections_ : contributingTabSections_;
    return static_cast<std::int32_t>(types.size());
}

std::int32_t TSTOCViewController::numberOfItemsInSection(platform::CollectionView&, std::int32_t section)
{
    // An unknown category has no list and counts as empty. The count has to agree with the list at
    // every moment the grid may ask, which is why list changes elsewhere are followed by a reload
    // or a matching item deletion.
    const auto* list = sectionsForCollectionViewSectionIndex(section);
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

std::shared_ptr<platform::CollectionViewCell> TSTOCViewController::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath)
{
    const auto section = sectionForIndexPath(indexPath);
    const bool addMore = same(section, addMoreSection());
    // Both action tiles share one cell class and identifier, so a reused cell may come from the
    // other tile. Title and font are therefore set in both cases.
    if (addMore || same(section, createMagazineSection())) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kAddMoreCellIdentifier, indexPath);
        if (const auto addCell = std::dynamic_pointer_cast<TSAddMoreCollectionViewCell>(cell)) {
            const auto& button = addCell->addSectionButton();
            button->setTitle(addMore ? TSLocalizedStringForKey(QStringLiteral("ADD_SECTION_TOC_TITLE"))
                                     : QStringLiteral("Create Magazine"),
                platform::ControlStateNormal);
            button->titleLabel()->setFont(
                addMore ? TSTOCAddSectionButton::defaultFont() : defaultFontOfSize(16, 1));
            addCell->setNeedsLayout();
        }
        return cell;
    }
    // Tested by position before the comparisons by section below, so the profile section never
    // falls through to the ordinary section cell.
    if (isProfileCellAtIndexPath(indexPath)) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(
            TSProfileSectionCollectionViewCell::kReuseIdentifier, indexPath);
        if (const auto profile = std::dynamic_pointer_cast<TSProfileSectionCollectionViewCell>(cell)) {
            // Only cached values are shown here; updateCachedProfileData has to run before the
            // cell is reloaded for new ones to appear.
            profile->setMetrics(profileMetrics_);
            profile->setBackgroundImage(profileImage_);
            profile->setTitle(section ? section->displayName() : QString());
        }
        return cell;
    }
    if (isEducationSection(section)) {
        auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(
            kFindFriendsEducationCellIdentifier, indexPath);
        if (const auto education
            = std::dynamic_pointer_cast<TSFindFriendsEducationCollectionViewCell>(cell)) {
            const auto weak = weakFrom(this);
            // The cell belongs to the grid, which belongs to the controller. A strong capture in
            // the block would close that circle and keep them all alive.
            education->educationView()->setDismissButtonBlock([weak] {
                if (const auto self = weak.lock())
                    self->dismissFindFriendsEducation();
            });
        }
        return cell;
    }
    if (same(section, followingSection()))
        return peopleCell(collectionView, indexPath, QStringLiteral("People"),
            QStringLiteral("See people you follow on Tessary."));
    if (same(section, followersSection()))
        return peopleCell(collectionView, indexPath, QStringLiteral("Followers"),
            QStringLiteral("See people who follow you on Tessary."));
    if (same(section, findFriendsSection()))
        return peopleCell(collectionView, indexPath, QStringLiteral("Find Friends"),
            QStringLiteral("See who you already know on Tessary."));
    // Only interface type 2 has a cell of its own for cover stories. On the other types the
    // section takes the ordinary cell, which configureSectionCell may enlarge. The section can't
    // be null here, because the test has just matched it.
    if (interfaceType_ == 2 && isCoverStoriesCellAtIndexPath(indexPath)) {
        auto cell
            = collectionView.dequeueReusableCellWithReuseIdentifier(kCoverStoriesCellIdentifier, indexPath);
        if (const auto cover = std::dynamic_pointer_cast<TSCoverStoriesCollectionViewCell>(cell)) {
            cover->setBackgroundImage(tileImages_.tileImageForSectionIdentifier(section->identifier()));
            QString provenance;
            if (const auto formatter = TSCoverProvenanceFormatting::shared()) {
                const auto attributes = collectionView.layoutAttributesForItemAtIndexPath(indexPath);
                // The text is fitted to the tile's width as laid out, or to the grid's width while
                // the layout has no attributes for the item.
                const float width = attributes ? attributes->size().width : collectionView.bounds().width();
                provenance = formatter->coverProvenanceStringForFeed(
                    TSItemSource::defaultSource()->feedForSection(section),
                    TSCoverStoriesCollectionViewCell::provenanceFont(),
                    TSCoverStoriesCollectionViewCell::provenanceConstrainSizeForCellWidth(width));
            }
            // Set even when no formatter is installed: the empty string clears the text a reused
            // cell may still carry.
            cover->setProvenanceString(provenance);
        }
        return cell;
    }
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kSectionCellIdentifier, indexPath);
    if (const auto sectionCell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(cell))
        configureSectionCell(*sectionCell, indexPath);
    return cell;
}

std::shared_ptr<platform::CollectionViewCell> TSTOCViewController::peopleCell(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath, const QString& title,
    const QString& subtitle)
{
    // The people tiles share this identifier, so title, subtitle and color are written each time,
    // whatever the cell showed before.
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kPeopleTileCellIdentifier, indexPath);
    if (const auto people = std::dynamic_pointer_cast<TSPeopleTileCollectionViewCell>(cell)) {
        people->titleLabel()->setText(title);
        people->subtitleLabel()->setText(subtitle);
        people->contentView()->setBackgroundColor(peopleTileColor());
        people->setNeedsLayout();
    }
    return cell;
}

void TSTOCViewController::configureSectionCell(
    TSSectionCollectionViewCell& cell, const platform::IndexPath& indexPath)
{
    const auto section = sectionForIndexPath(indexPath);
    cell.setDelegate(std::static_pointer_cast<TSSectionCollectionViewCellDelegate>(sharedFrom(this)));
    cell.setStandardInterface(interfaceType_ == 0);
    // Cells that scroll into view during editing get their state here; those already visible are
    // handled by applyEditingToVisibleCells. Both use the same condition, and a change to one
    // needs the same change in the other.
    cell.setEditing(isEditing() && canEditCellAtIndexPath(indexPath));
    const auto& button = cell.tileButton();
    button->setSection(section);
    if (section) {
        if (const auto image = tileImages_.tileImageForSectionIdentifier(section->identifier()))
            button->setTileImage(image);
    }
    button->setCanShowSponsoredBadge(false);
    button->setCanShowAddButton(false);
    const bool big = isBigCellAtIndexPath(indexPath);
    button->setBottomAlignTitle(big);
    button->setForceCenterCrop(big);
    // The author line belongs to followed sections; magazines and the large tile do without it.
    button->setShouldShowAuthor(selectedCategory_ == 0 && !big);
    // Size outranks device, and device outranks interface type. A large tile's title is 18 on
    // interface type 1 and 26 otherwise; an ordinary tile's is 16 off the phone, and on a phone 13
    // for type 0 and 14 for the rest.
    if (big) {
        button->setTitleFontSize(interfaceType_ == 1 ? 18 : 26);
        button->setAuthorFontSize(13);
    } else if (!TSIsPhoneIdiom()) {
        button->setTitleFontSize(16);
        button->setAuthorFontSize(13);
    } else if (interfaceType_ == 0) {
        button->setTitleFontSize(13);
        button->setAuthorFontSize(11);
    } else {
        button->setTitleFontSize(14);
        button->setAuthorFontSize(12);
    }
    cell.setNeedsLayout();
}

std::shared_ptr<platform::CollectionReusableView> TSTOCViewController::viewForSupplementaryElementOfKind(
    platform::CollectionView& collectionView, const QString& kind, const platform::IndexPath& indexPath)
{
    if (kind != platform::kCollectionElementKindSectionHeader)
        return nullptr;
    if (interfaceType_ != 0) {
        auto header = std::dynamic_pointer_cast<TSSimpleHeaderCollectionReusableView>(
            collectionView.dequeueReusableSupplementaryViewOfKind(
                kind, kTSSimpleHeaderCollectionReusableViewIdentifier, indexPath));
        if (!header)
            return nullptr;
        header->setBackgroundColor(collectionView.backgroundColor());
        header->headerView()->titleLabel()->setText(sectionHeaderTitleForSectionIndex(indexPath.section()));
        return header;
    }
    // For interface type 0 the header is dequeued once and the same view is returned from then on.
    // Its delegate and title are thus set a single time, while setEditing keeps its editing state
    // current.
    if (!headerView_) {
        headerView_ = std::dynamic_pointer_cast<TSHeaderCollectionReusableView>(
            collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, indexPath));
        if (!headerView_)
            return nullptr;
        headerView_->setDelegate(
            std::static_pointer_cast<TSHeaderCollectionReusableViewDelegate>(sharedFrom(this)));
        headerView_->titleLabel()->setText(TSLocalizedStringForKey(
            QStringLiteral("CONTENT_GUIDE_SECTIONS_LIST_MY_SUBSCRIPTIONS_SECTION_TITLE")));
        headerView_->setEditing(isEditing());
    }
    return headerView_;
}

QString TSTOCViewController::sectionHeaderTitleForSectionIndex(std::int32_t section) const
{
    // The title follows the kind of list, not the index, because a list moves up when the one
    // before it is empty. First lists have no title and get a null string.
    const bool second = sectionTypeForSectionIndex(section) == SectionTypeSecond;
    if (selectedCategory_ == 1 && second)
        return QStringLiteral("Contributor Magazines");
    if (selectedCategory_ == 0 && second)
        return QStringLiteral("People");
    return {};
}

std::optional<platform::Size> TSTOCViewController::referenceSizeForHeaderInSection(
    platform::CollectionView& collectionView, platform::CollectionViewFlowLayout& layout,
    std::int32_t section)
{
    if (interfaceType_ != 0) {
        // The first section starts right at the top, so its header has no size. Later ones span
        // the width between the margins.
        if (section == 0)
            return platform::Size();
        return platform::Size(
            collectionView.bounds().width() - layout.sectionInset().left - layout.sectionInset().right,
            TSSimpleHeaderCollectionReusableView::preferredHeight());
    }
    // The header is made tall enough to leave room for the views placed above the tiles: a profile
    // view of 100 points and a magazine view of 60 give 160 plus kHeaderHeight. Any change to
    // their heights must be followed by a layout invalidation, as viewWillLayoutSubviews does for
    // the magazine panel.
    const float above = (profileView_ ? profileView_->frame().height() : 0)
        + (magazineView_ ? magazineView_->frame().height() : 0);
    return platform::Size(collectionView.bounds().width(), above + kHeaderHeight);
}

void TSTOCViewController::headerCollectionReusableViewEditing(TSHeaderCollectionReusableView&, bool editing)
{
    setEditing(editing, true);
}

// Taps and sizes.

bool TSTOCViewController::shouldSelectItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath)
{
    if (!isEditing())
        return true;
    // While editing, a tap on a tile that is already selected clears the selection and refuses a
    // new one, so didSelectItemAtIndexPath does not run for it.
    const auto selected = collectionView.indexPathsForSelectedItems();
    if (std::find(selected.begin(), selected.end(), indexPath) != selected.end()) {
        collectionView.deselectItemAtIndexPath(indexPath, true);
        return false;
    }
    return true;
}

void TSTOCViewController::didSelectItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath)
{
    if (isEditing()) {
        // A tap while editing only ends editing.
        setEditing(false, true);
        return;
    }
    // The delegate may navigate away and release the controller, yet the grid is still used after
    // the call.
    const auto self = sharedFrom(this);
    const auto section = sectionForIndexPath(indexPath);
    // The made-up sections are matched one by one first; whatever is left is real content and goes
    // to didPickSection. A new made-up tile needs its own branch, or it would be opened as if it
    // were a section.
    if (const auto d = delegate_.lock(); d && section) {
        if (same(section, addMoreSection()))
            d->didTapShowSearch(*this);
        else if (same(section, followingSection()))
            d->didTapShowPeopleFollowing(*this);
        else if (isEducationSection(section) || same(section, findFriendsSection()))
            d->didTapShowFindFriends(*this);
        else if (same(section, followersSection()))
            d->didTapShowPeopleFollowers(*this);
        else if (same(section, createMagazineSection()))
            d->didTapCreateMagazine(*this);
        else
            d->didPickSection(*this, section);
    }
    // The grid allows multiple selection, so a tapped tile would stay selected if it were not
    // cleared here. This happens even when there is no delegate.
    collectionView.deselectItemAtIndexPath(indexPath, true);
}

std::optional<platform::Size> TSTOCViewController::sizeForItemAtIndexPath(
    platform::CollectionView& collectionView, platform::CollectionViewFlowLayout& layout,
    const platform::IndexPath& indexPath)
{
    const float width
        = collectionView.bounds().width() - layout.sectionInset().left - layout.sectionInset().right;
    // The education tile takes the full width and a height worked out for that width.
    if (isEducationSection(sectionForIndexPath(indexPath)))
        return platform::Size(width, TSFindFriendsEducationCollectionViewCell::preferredHeightInWidth(width));
    if (!isBigCellAtIndexPath(indexPath))
        return layout.itemSize();
    // For interface type 2 the large tile's height is a share of its width: 320 points wide gives
    // 300 for cover stories. The other types take 1.25 times the ordinary tile's height, so 159
    // gives 198.75, rounded down to 198.
    if (interfaceType_ == 2)
        return platform::Size(width, std::floor(width * (selectedCategory_ == 0 ? 0.9375f : 1.0375f)));
    return platform::Size(width, std::floor(layout.itemSize().height * 1.25f));
}

std::optional<platform::EdgeInsets> TSTOCViewController::insetForSectionAtIndex(
    platform::CollectionView&, platform::CollectionViewFlowLayout& layout, std::int32_t section)
{
    platform::EdgeInsets insets = layout.sectionInset();
    const auto* list = sectionsForCollectionViewSectionIndex(section);
    // Applies when the large tile fills all columns and exactly one more tile follows it. The
    // right inset then grows by one tile's width, for instance from 0 to 159.
    if (isBigCellAtIndexPath(platform::IndexPath::forItem(0, section))
        && bigTileColumnSpan() >= numberOfColumns() && list && list->size() == 2)
        insets.right += layout.itemSize().width;
    if (interfaceType_ == 0 && section == 0)
        insets.top += 4;
    return insets;
}

// Editing.

void TSTOCViewController::setEditing(bool editing, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // The guard makes repeated calls harmless: callers such as viewWillDisappear and
    // setSelectedCategory can turn editing off without asking whether it was on, and no needless
    // catch-up reload follows.
    if (editing == isEditing())
        return;
    // The base class changes what isEditing() returns, so this must come before the cells are
    // updated below.
    platform::ViewController::setEditing(editing, animated);
    if (headerView_)
        headerView_->setEditing(editing);
    // Leaving editing restores the duration set in viewDidLoad, a little longer than the
    // controller's own press, so that on the next press editing starts before the tile is lifted.
    if (const auto press = layout_->longPressGestureRecognizer())
        press->setMinimumPressDuration(editing ? kEditingPressDuration : kLongPressDuration + 0.01);
    if (!editing) {
        for (const auto& path : collectionView_->indexPathsForSelectedItems())
            collectionView_->deselectItemAtIndexPath(path, true);
    }
    applyEditingToVisibleCells();
    const auto weak = weakFrom(this);
    // The batch is empty and serves for its completion, which comes after the grid has dealt with
    // its pending changes. If editing has been switched on again by then, the two update calls see
    // it and do nothing.
    collectionView_->performBatchUpdates({}, [weak, editing](bool) {
        const auto self = weak.lock();
        if (!self)
            return;
        if (editing) {
            self->groomZOrderOfCollectionCells();
        } else {
            // The model's changes were held back while editing; catch up now.
            self->tryUpdatingTOCSections();
            self->tryUpdatingMagazines();
        }
    });
}

void TSTOCViewController::applyEditingToVisibleCells()
{
    for (const auto& path : collectionView_->indexPathsForVisibleItems()) {
        // The made-up tiles use other cell classes, so the cast skips them.
        if (const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
                collectionView_->cellForItemAtIndexPath(path)))
            cell->setEditing(isEditing() && canEditCellAtIndexPath(path));
    }
}

bool TSTOCViewController::canEditCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    const auto section = sectionForIndexPath(indexPath);
    // Everything the controller inserts itself is fixed. Dragging, drop targets and the cells'
    // editing look all rest on this answer, so a new made-up tile has to be excluded here.
    if (!section || isEducationSection(section) || isCoverStoriesCellAtIndexPath(indexPath)
        || isProfileCellAtIndexPath(indexPath) || isAddMoreCellAtIndexPath(indexPath)
        || isCreateMagazineCellAtIndexPath(indexPath))
        return false;
    const std::int32_t type = sectionTypeForSectionIndex(indexPath.section());
    // People tiles and the magazines others own stay where they are.
    return type == SectionTypeFirst;
}

bool TSTOCViewController::shouldBeginReorderingAtIndexPath(const platform::IndexPath& indexPath) const
{
    return isEditing() && canEditCellAtIndexPath(indexPath);
}

bool TSTOCViewController::itemAtIndexPathShouldMoveToIndexPath(
    const platform::IndexPath&, const platform::IndexPath& to) const
{
    // The destination decides, so a tile can't push a fixed one aside: in [cover stories,
    // education, A, B] the section B may move to item 2 but not to 0 or 1.
    return canEditCellAtIndexPath(to);
}

void TSTOCViewController::itemAtIndexPathWillMoveToIndexPath(
    const platform::IndexPath& from, const platform::IndexPath& to)
{
    // The list and the user model are changed here by hand. Reordering takes place while editing,
    // when the update that answers the model's notification is held back.
    TS_ASSERT_MAIN_THREAD();
    const auto section = sectionForIndexPath(from);
    // A move has to stay within one collection section, and only the first list of a tab can be
    // reordered.
    if (!section || from.section() != to.section()
        || sectionTypeForSectionIndex(to.section()) != SectionTypeFirst)
        return;
    auto& list = selectedCategory_ == 0 ? tocSections_ : userMagazines_;
    // Checked against the length before the erase. The largest target allowed is therefore the end
    // of the shortened list, where inserting is still valid.
    if (to.item() < 0 || static_cast<std::size_t>(to.item()) >= list.size())
        return;
    const auto r = static_cast<std::size_t>(to.item());
    // Copied before the change, so the old order can be put back if the magazine service refuses
    // the move.
    const SectionList before = list;
    // The target is the tile's position in the finished list, so it needs no adjustment after the
    // erase. Moving item 0 to 2 in [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D].
    list.erase(list.begin() + from.item());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(r), section);

    const auto user = TSUser::currentUser();
    if (selectedCategory_ == 0) {
        // The user's own list holds neither the cover-stories nor the education tile.
        std::uint32_t u = static_cast<std::uint32_t>(r);
        // Converts a grid position into one in the user's list. In [cover stories, education, A,
        // B, C], moving C to item 2 goes from 2 to 1 to 0, so C becomes the user's first section.
        // The tests against 0 keep the unsigned value from wrapping round.
        if (u > 0 && same(list.front(), TSSectionManager::defaultManager()->coverStoriesSection()))
            --u;
        if (u > 0 && indexOf(list, findFriendsEducationSection()) >= 0)
            --u;
        user->moveSection(section, u);
        const auto self = sharedFrom(this);
        if (const auto d = delegate_.lock())
            d->didReorderSection(*this, section);
        return;
    }

    // Magazines: the user's list holds only magazines, so both the stored index and the server's
    // anchor skip the profile and create-magazine tiles.
    const auto isMagazine = [this](const SectionPtr& s) {
        // The profile is recognized by its position in userMagazines_, which has already been
        // reordered. That also works for entries of the earlier copy, because the profile tile
        // can't move from item 0.
        return !same(s, createMagazineSection())
            && !isProfileCellAtIndexPath(platform::IndexPath::forItem(indexOf(userMagazines_, s), 0));
    };
    // Counts the magazines ahead of the new place and remembers the last of them. If the list now
    // reads [profile, create magazine, M1, M3, M2] with M3 moved to item 3, the loop meets M1
    // alone: index 1, anchor M1. A magazine moved to the front gets index 0 and a null anchor.
    std::size_t magazineIndex = 0;
    SectionPtr anchor;
    for (std::size_t i = 0; i < r; ++i) {
        if (isMagazine(list[i])) {
            ++magazineIndex;
            anchor = list[i];
        }
    }
    // Filtered in the same way, so positions in this list are positions in the user's magazine
    // list when restoreMagazineOrder replays it.
    SectionList previousOrder;
    for (const auto& s : before) {
        if (isMagazine(s))
            previousOrder.push_back(s);
    }
    // The local order changes at once, so the success callback has nothing to do and only a
    // failure needs handling. Without a magazine editor the move stays local.
    user->moveMagazine(section, magazineIndex);
    if (magazineEditor_) {
        const auto weak = weakFrom(this);
        magazineEditor_->moveMagazineAfterMagazine(
            section, anchor, [] {},
            [weak, previousOrder] {
                // The server kept its order, so the local one goes back to match it.
                if (const auto self = weak.lock())
                    self->restoreMagazineOrder(previousOrder);
            });
    }
}

void TSTOCViewController::restoreMagazineOrder(const SectionList& order)
{
    const auto user = TSUser::currentUser();
    // Filling the places from the front puts positions 0 to i right after step i. With the wanted
    // order [M1, M2, M3] and the present one [M3, M1, M2], the first move gives [M1, M3, M2] and
    // the second [M1, M2, M3].
    for (std::size_t i = 0; i < order.size(); ++i)
        user->moveMagazine(order[i], i);
    // Rebuilding from the user model brings back the profile and create-magazine tiles, which the
    // order passed in does not hold. Unlike tryUpdatingMagazines this also happens while editing,
    // when a failed move is likely to be reported.
    userMagazines_ = updatedUserMagazines();
    updateVisibleSections();
    collectionView_->reloadData();
}

// The layout's questions.

bool TSTOCViewController::layoutIsEditing(platform::CollectionView&, platform::CollectionViewLayout&)
{
    return isEditing();
}

bool TSTOCViewController::canEditCellAtIndexPath(
    platform::CollectionView&, platform::CollectionViewLayout&, const platform::IndexPath& indexPath)
{
    return canEditCellAtIndexPath(indexPath);
}

std::optional<bool> TSTOCViewController::shouldBeginReorderingAtIndexPath(
    platform::CollectionView&, platform::CollectionViewLayout&, const platform::IndexPath& indexPath)
{
    return shouldBeginReorderingAtIndexPath(indexPath);
}

std::optional<bool> TSTOCViewController::itemAtIndexPathShouldMoveToIndexPath(platform::CollectionView&,
    platform::CollectionViewLayout&, const platform::IndexPath& from, const platform::IndexPath& to)
{
    return itemAtIndexPathShouldMoveToIndexPath(from, to);
}

void TSTOCViewController::itemAtIndexPathWillMoveToIndexPath(platform::CollectionView&,
    platform::CollectionViewLayout&, const platform::IndexPath& from, const platform::IndexPath& to)
{
    itemAtIndexPathWillMoveToIndexPath(from, to);
}

void TSTOCViewController::didEndReorderingAtIndexPath(
    platform::CollectionView&, platform::CollectionViewLayout&, const platform::IndexPath&)
{
    groomZOrderOfCollectionCells();
}

void TSTOCViewController::handleLongPressAtPoint(platform::Point point)
{
    const auto path = collectionView_->indexPathForItemAtPoint(point);
    // A press between tiles finds no path and is ignored. A press on a fixed tile does start
    // editing, though that tile itself can't be dragged.
    if (!path.isNull())
        setEditing(true, true);
}

void TSTOCViewController::groomZOrderOfCollectionCells()
{
    const auto weak = weakFrom(this);
    // Deferred to a later turn of the main queue, so that it sees the cells as they stand once the
    // current change is over. The controller may be gone by then, hence the weak reference.
    platform::DispatchQueue::main()->async([weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        auto paths = self->collectionView_->indexPathsForVisibleItems();
        // Cells are brought to the front in path order, so the last one ends on top and each tile
        // lies above those before it.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            if (const auto cell = self->collectionView_->cellForItemAtIndexPath(path))
                self->collectionView_->bringSubviewToFront(cell.get());
        }
        // A tile being dragged stays above them.
        self->layout_->keepCurrentViewInFront();
    });
}

// Removal.

void TSTOCViewController::sectionCollectionViewCellRemovePressed(TSSectionCollectionViewCell& cell)
{
    TS_ASSERT_MAIN_THREAD();
    if (!isEditing())
        return;
    // The path is looked up at the moment of the press, because a cell has no fixed place in the
    // grid. Its section, not its path, is kept for the answer to the alert, since the tiles may
    // have moved by then.
    const auto path = collectionView_->indexPathForCell(&cell);
    const auto section = sectionForIndexPath(path);
    if (path.isNull() || !section)
        return;
    const auto weak = weakFrom(this);
    if (selectedCategory_ == 0) {
        const auto alert
            = TSAlertView::create(TSLocalizedStringForKey(QStringLiteral("REMOVE_SUBSCRIPTION_ALERT_TITLE")),
                platform::format(TSLocalizedStringForKey(QStringLiteral("REMOVE_SUBSCRIPTION_ALERT_MESSAGE")),
                    section->displayName()),
                TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")));
        alert->addButtonWithTitle(TSLocalizedStringForKey(QStringLiteral("REMOVE_BUTTON")), [weak, section] {
            if (const auto self = weak.lock())
                self->removeTOCSectionConfirmed(section);
        });
        alert->show();
        return;
    }
    if (!magazineEditor_)
        return;
    // The editor reports whether the magazine was really deleted; the tile is removed only then.
    magazineEditor_->tryDeleteMagazine(section, [weak, section](bool deleted) {
        if (const auto self = weak.lock(); self && deleted)
            self->removeMagazineConfirmed(section);
    });
}

// Takes a section out of one of the controller's lists and mirrors that in the grid. The list must
// be the member itself and not a copy, since its address tells which tab and which collection
// section it belongs to.
void TSTOCViewController::deleteItemForSection(SectionList& list, const SectionPtr& section)
{
    const std::int32_t item = indexOf(list, section);
    // The section may already have gone, for instance when the lists were rebuilt while an alert
    // was open. Nothing is left to do then.
    if (item < 0)
        return;
    // Has to be counted before the erase, as updateVisibleSections drops an emptied list from the
    // table.
    const std::int32_t sectionsBefore = numberOfSectionsInCollectionView(*collectionView_);
    list.erase(list.begin() + item);
    updateVisibleSections();
    const auto& types = selectedCategory_ == 0 ? followingTabSections_ : contributingTabSections_;
    // A list of the other tab is changed without touching the grid, which shows nothing of it;
    // that tab's tiles are reloaded when it is chosen.
    const bool listShown = (selectedCategory_ == 0) == (&list == &tocSections_ || &list == &personSections_);
    const std::int32_t type
        = (&list == &tocSections_ || &list == &userMagazines_) ? SectionTypeFirst : SectionTypeSecond;
    const auto position = std::find(types.begin(), types.end(), type);
    if (!listShown)
        return;
    if (position == types.end() || numberOfSectionsInCollectionView(*collectionView_) != sectionsBefore) {
        // The list emptied and its collection section went with it.
        collectionView_->reloadData();
        return;
    }
    // The path uses the item's index from before the erase, which is what the grid still shows.
    // The section is the list's place in the table: removing the second of the user's magazines,
    // listed first in its tab, deletes item 1 of section 0.
    collectionView_->deleteItemsAtIndexPaths(
        { platform::IndexPath::forItem(item, static_cast<std::int32_t>(position - types.begin())) });
}

void TSTOCViewController::removeTOCSectionConfirmed(const SectionPtr& section)
{
    const auto self = sharedFrom(this);
    deleteItemForSection(tocSections_, section);
    const auto user = TSUser::currentUser();
    user->removeTOCSection(section);
    // A service's tile carries the service's id as its section identifier. If that id belongs to a
    // service the person is signed in to, removing the tile leads on to the question of signing
    // out; for other sections the removal ends here.
    const QString identifier = section->identifier();
    if (TSServiceManager::defaultManager()->serviceWithId(identifier)
        && user->isLoggedIntoServiceNamed(identifier)) {
        if (const auto account = std::dynamic_pointer_cast<TSAccount>(user->accountWithName(identifier)))
            promptUserToSignOutOfAccount(account, true);
    }
}

void TSTOCViewController::removeMagazineConfirmed(const SectionPtr& section)
{
    const auto self = sharedFrom(this);
    deleteItemForSection(userMagazines_, section);
    TSUser::currentUser()->removeMagazine(section);
}

void TSTOCViewController::promptUserToSignOutOfAccount(const std::shared_ptr<TSAccount>& account, bool)
{
    const auto service = account->service();
    // Falls back to the account's own service name when it has no service description.
    const QString serviceName = service ? service->displayName() : account->serviceName();
    const auto alert = TSAlertView::create(
        platform::format(
            TSLocalizedStringForKey(QStringLiteral("TILE_REMOVAL_SIGN_OUT_TITLE_FORMAT")), serviceName),
        platform::format(
            TSLocalizedStringForKey(QStringLiteral("TILE_REMOVAL_SIGN_OUT_MSG_FORMAT")), serviceName),
        TSLocalizedStringForKey(QStringLiteral("TILE_REMOVAL_KEEP_ACCOUNT_BUTTON_TITLE")));
    // The block holds the account and not the controller, so signing out works even if the
    // controller has gone while the alert was up. The cancel button keeps the account.
    alert->addButtonWithTitle(TSLocalizedStringForKey(QStringLiteral("TILE_REMOVAL_SIGN_OUT_BUTTON_TITLE")),
        [account] { TSUser::currentUser()->removeAccount(account); });
    alert->show();
}

void TSTOCViewController::dismissFindFriendsEducation()
{
    TS_ASSERT_MAIN_THREAD();
    // Stored before the fade starts, so a list rebuilt in the meantime no longer includes the
    // tile.
    platform::UserDefaults::standard()->setBool(
        QStringLiteral("UserHasDismissedTOCFindFriendsEducation"), true);
    const auto path = platform::IndexPath::forItem(indexOf(tocSections_, findFriendsEducationSection()), 0);
    const auto cell = path.isNull() ? nullptr : collectionView_->cellForItemAtIndexPath(path);
    const auto weak = weakFrom(this);
    const auto finish = [weak](bool) {
        // The tile goes from wherever it stands once the fade ends: the grid may have changed
        // meanwhile.
        if (const auto self = weak.lock())
            self->deleteItemForSection(self->tocSections_, findFriendsEducationSection());
    };
    // Without a visible cell there is nothing to fade, so the tile is taken out at once through
    // the same closing step.
    if (!cell) {
        finish(true);
        return;
    }
    platform::View::animate(
        kDismissFadeDuration, [cell] { cell->setAlpha(0); }, finish);
}

// Scrolling.

float TSTOCViewController::tabHeaderOriginYForScrollOffsetY(float offsetY) const
{
    const float height = tabHeaderView_ ? tabHeaderView_->frame().height() : 0;
    // The bar moves up at 0.6 of the scrolling speed and stays between fully hidden and fully
    // shown. With no top inset and a height of 64, an offset of 50 gives -30, 200 gives -120 held
    // at -64, and pulling down to -20 gives 12 held at 0.
    const float y = (offsetY - collectionView_->contentInset().top) * -0.6f;
    return std::max(-height, std::min(0.f, y));
}

bool TSTOCViewController::prefersStatusBarHiddenForScrollOffsetY(float offsetY) const
{
    // For interface type 2 the status bar goes once the grid has scrolled more than 10 points past
    // its top inset.
    return interfaceType_ == 2 && offsetY - collectionView_->contentInset().top > 10;
}

bool TSTOCViewController::prefersStatusBarHidden() const
{
    return prefersStatusBarHiddenForScrollOffsetY(collectionView_->contentOffset().y);
}

void TSTOCViewController::scrollViewDidScroll(platform::ScrollView& scrollView)
{
    if (interfaceType_ != 2 || !tabHeaderView_)
        return;
    const float offsetY = scrollView.contentOffset().y;
    // Compares the answer for the previous offset with the one for the new offset, so the chain is
    // asked for an update only when the threshold is crossed: with no inset, going from 8 to 12
    // sends it, from 12 to 30 does not. The stored offset must therefore be updated after this
    // test.
    if (prefersStatusBarHiddenForScrollOffsetY(lastContentOffsetY_)
        != prefersStatusBarHiddenForScrollOffsetY(offsetY))
        ts_onResponderChain(this, kTSUpdateStatusBarAppearance, true);
    platform::Rect frame = tabHeaderView_->frame();
    frame.origin.y = tabHeaderOriginYForScrollOffsetY(offsetY);
    tabHeaderView_->setFrame(frame);
    lastContentOffsetY_ = offsetY;
}

void TSTOCViewController::scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate)
{
    // Scrolling changes which cells are visible, so their stacking is put right once it stops. If
    // the grid is still going to glide, scrollViewDidEndDecelerating does it instead.
    if (isEditing() && !willDecelerate)
        groomZOrderOfCollectionCells();
}

void TSTOCViewController::scrollViewDidEndDecelerating(platform::ScrollView&)
{
    if (isEditing())
        groomZOrderOfCollectionCells();
}

void TSTOCViewController::scrollViewDidEndScrollingAnimation(platform::ScrollView&)
{
    if (isEditing())
        groomZOrderOfCollectionCells();
}

void TSTOCViewController::scrollViewDidScrollToTop(platform::ScrollView&)
{
    if (isEditing())
        groomZOrderOfCollectionCells();
}

// Tile pictures.

std::shared_ptr<TSItem> TSTOCViewController::itemWithTileImageForFeed(
    const std::shared_ptr<TSFeed>& feed, std::int32_t interfaceType)
{
    if (!feed)
        return nullptr;
    if ((interfaceType == 1 || interfaceType == 2) && feed->section()
        && same(feed->section(), TSSectionManager::defaultManager()->coverStoriesSection())) {
        // When the page builder finds no suitable cover, the search goes on below and takes the
        // first item with a picture, as for any other section.
        if (auto best = TSNanoPageBuilder::bestCoverItemFromFlatItemsOrFranchises(feed->items()))
            return best;
    }
    for (const auto& item : feed->items()) {
        if (item && item->contentImage())
            return item;
    }
    return nullptr;
}

void TSTOCViewController::beginFetchingSectionTileImages()
{
    TS_ASSERT_MAIN_THREAD();
    // The profile tab of interface type 2 takes its picture from the profile feed, so no section
    // covers are fetched for it.
    if (interfaceType_ == 2 && selectedCategory_ == 1)
        return;
    SectionList candidates = tocSections_;
    // Of the people tiles only the flip feed takes part; the others are made-up sections whose
    // cells show text on a plain color.
    if (!personSections_.empty()
        && same(personSections_.front(), TSSectionManager::defaultManager()->flipFeedSection()))
        candidates.push_back(personSections_.front());
    // Feeds already loaded serve their own sections.
    for (const auto& feed : TSItemSource::defaultSource()->allFeeds()) {
        const auto item = itemWithTileImageForFeed(feed, interfaceType_);
        if (!item || !feed->section())
            continue;
        tileImages_.setTileImage(item->contentImage(), feed->section()->identifier());
        // A section whose picture came from a loaded feed is struck off, so the requests below ask
        // only for what is still missing.
        std::erase_if(candidates, [&](const SectionPtr& s) { return same(s, feed->section()); });
    }
    for (const auto& batch : TSTOCTileImageTable::requestBatchesForSections(candidates))
        beginFetchingSectionTileImagesBatchForSections(batch);
}

void TSTOCViewController::beginFetchingSectionTileImagesBatchForSections(const QStringList& identifiers)
{
    if (identifiers.isEmpty())
        return;
    const auto weak = weakFrom(this);
    // The reply holds the controller weakly, so a request still under way does not keep it alive,
    // and a late answer is dropped.
    SectionCoverReply reply = [weak](const platform::Value& response) {
        if (const auto self = weak.lock())
            self->didReceiveSectionCoverResponse(response);
    };
    const QString parameter = TSTOCTileImageTable::sectionsParameter(identifiers);
    // An installed sender replaces the network request altogether, while the answer still arrives
    // through the same reply.
    if (sectionCoverSender_) {
        sectionCoverSender_(parameter, std::move(reply));
        return;
    }
    platform::Value::Dictionary parameters;
    parameters.set(QStringLiteral("sections"), parameter);
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/sectionCover")),
        parameters.build());
    // A request can finish and still carry an error, which is why the error is tested here as well
    // as in the failure block below.
    request->setDidFinishBlock([reply](const TSHTTPRequest::Pointer& finished) {
        if (finished->error()) {
            TS_LOG_ERROR(platform::format(QStringLiteral("Section tile image fetch finished with error: %@"),
                finished->error()->description()));
            return;
        }
        reply(finished->result());
    });
    // The request's URL carries the user's identity, so the log names only its method.
    request->setDidFailBlock([](const TSHTTPRequest::Pointer&) {
        TS_LOG_ERROR(platform::format(QStringLiteral("Section tile image fetch failed with request: %@"),
            QStringLiteral("v1/users/sectionCover")));
    });
    request->begin();
}

void TSTOCViewController::didReceiveSectionCoverResponse(const platform::Value& response)
{
    TS_ASSERT_MAIN_THREAD();
    if (!response.isValid() || response.isNull()) {
        TS_LOG_ERROR(QStringLiteral("Section tile image fetch has empty result in request"));
        return;
    }
    const platform::Value result = response.value(QStringLiteral("result"));
    // An answer without a dictionary under "result" leaves the table as it was, so the tiles keep
    // the pictures they have.
    if (!result.isDictionary()) {
        TS_LOG_WARNING(
            QStringLiteral("Section tile image fetch result didn't contain a dictionary as expected"));
        return;
    }
    std::vector<platform::IndexPath> paths;
    // The table takes in the pictures and names the sections concerned. Those outside the first
    // list, such as the flip feed, have no path here and are not reloaded; their cells find the
    // picture in the table the next time they are configured.
    for (const auto& identifier : tileImages_.applySectionCoverResult(result)) {
        if (const auto path = indexPathForSectionIdentifier(identifier))
            paths.push_back(path);
    }
    reloadVisibleItemsAtIndexPaths(paths);
}

void TSTOCViewController::reloadVisibleItemsAtIndexPaths(const std::vector<platform::IndexPath>& paths)
{
    // The paths refer to the first list of category 0. In another category the same numbers would
    // point at unrelated tiles.
    if (paths.empty() || selectedCategory_ != 0)
        return;
    std::vector<platform::IndexPath> visible;
    // Tiles out of sight need no reload, since they read the picture table when they scroll in.
    for (const auto& path : collectionView_->indexPathsForVisibleItems()) {
        if (std::find(paths.begin(), paths.end(), path) != paths.end())
            visible.push_back(path);
    }
    if (!visible.empty())
        collectionView_->reloadItemsAtIndexPaths(visible);
}

void TSTOCViewController::didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, bool wasLoadMore)
{
    if (!feed)
        return;
    const auto coverStories = TSSectionManager::defaultManager()->coverStoriesSection();
    // Loading more adds to a feed without renewing it, so the cover picture is left alone in that
    // case.
    if (!wasLoadMore && same(feed->section(), coverStories)) {
        if (const auto item = itemWithTileImageForFeed(feed, interfaceType_)) {
            tileImages_.setTileImage(item->contentImage(), coverStories->identifier());
            if (const auto path = indexPathForSectionIdentifier(coverStories->identifier()))
                reloadVisibleItemsAtIndexPaths({ path });
        }
        return;
    }
    const auto account = TSUser::currentUser()->tessaryAccount();
    // The account is dereferenced only after shouldInjectProfileSection has confirmed that it
    // exists; keep the tests in this order.
    if (shouldInjectProfileSection() && same(feed->section(), account->profileSection())) {
        // The cache is renewed first, because the reloaded cell reads from it.
        updateCachedProfileData();
        // The profile tile shows on the profile tab, where section paths do not apply: each visible
        // profile cell is reloaded on its own.
        for (const auto& path : collectionView_->indexPathsForVisibleItems()) {
            if (isProfileCellAtIndexPath(path))
                collectionView_->reloadItemsAtIndexPaths({ path });
        }
    }
}

std::shared_ptr<TSFeed> TSTOCViewController::profileFeed() const
{
    if (!shouldInjectProfileSection())
        return nullptr;
    return TSItemSource::defaultSource()->feedForSection(
        TSUser::currentUser()->tessaryAccount()->profileSection());
}

std::shared_ptr<TSRemoteImage> TSTOCViewController::imageForProfileFeed(const std::shared_ptr<TSFeed>& feed)
{
    if (!feed)
        return nullptr;
    for (const auto& item : feed->items()) {
        // The first picture that is not a graphic is taken, so items without an image and items
        // with a graphic are both passed over.
        if (const auto image = item ? item->contentImage() : nullptr; image && !image->isGraphic())
            return image;
    }
    return nullptr;
}

bool TSTOCViewController::shouldReloadProfileFeed(const TSFeed& feed, double now)
{
    // Tested first, so a feed that is already loading is not requested again, however old its last
    // complete fetch is.
    if (feed.isLoading())
        return false;
    return !feed.hasAttemptedLoad() || feed.needsRefresh()
        || feed.lastFullFetchCompletionTime() < now - kProfileFeedMaximumAge;
}

void TSTOCViewController::updateCachedProfileData()
{
    const auto feed = profileFeed();
    // Without a profile feed both values become empty, so a profile shown earlier leaves nothing
    // behind.
    profileMetrics_ = feed ? feed->metrics() : platform::Value();
    profileImage_ = imageForProfileFeed(feed);
}

void TSTOCViewController::fetchProfileFeedIfNeeded()
{
    const auto feed = profileFeed();
    if (feed && shouldReloadProfileFeed(*feed, platform::Clock::current()->now()))
        TSItemSource::defaultSource()->beginReloadingFeeds({ feed });
}

// The user model's changes.

void TSTOCViewController::tryUpdatingTOCSections()
{
    // Replacing the list in the middle of editing would invalidate the paths a drag is working
    // with. Nothing is lost by returning, as setEditing calls this again when editing ends.
    if (isEditing())
        return;
    const auto sections = updatedTOCSections();
    if (!sameLists(sections, tocSections_)) {
        tocSections_ = sections;
        updateVisibleSections();
    }
    // Runs even when the list is unchanged, so the visible tiles are configured afresh. The people
    // list is compared afterwards and costs a second reload only if it differs.
    collectionView_->reloadData();
    const auto people = updatedPersonSections();
    if (!sameLists(people, personSections_)) {
        personSections_ = people;
        updateVisibleSections();
        collectionView_->reloadData();
    }
}

void TSTOCViewController::tryUpdatingMagazines()
{
    // Waits for the end of editing, as the section lists do. The lists are then replaced without a
    // comparison, since the reload follows in either case.
    if (isEditing())
        return;
    userMagazines_ = updatedUserMagazines();
    contributorMagazines_ = updatedContributorMagazines();
    updateVisibleSections();
    collectionView_->reloadData();
    if (isViewLoaded())
        showOrHideCategoryButtonsIfNeeded();
}

void TSTOCViewController::settingDidChange(const QString& settingName)
{
    // Each debug setting affects one tab's lists: the create-magazine tile belongs to the
    // magazines, the people tiles to the followed sections. Other setting names are ignored.
    if (settingName == QStringLiteral("DebugEnableEasyMagazineCreation"))
        tryUpdatingMagazines();
    else if (settingName == QStringLiteral("DebugEnableExplicitFollow"))
        tryUpdatingTOCSections();
}

void TSTOCViewController::setProfileView(const std::shared_ptr<platform::View>& view)
{
    replaceViewAboveGrid(profileView_, view);
}

void TSTOCViewController::setMagazineView(const std::shared_ptr<platform::View>& view)
{
    replaceViewAboveGrid(magazineView_, view);
}

// Does the work for both the profile view and the magazine view. The slot is the member itself,
// passed by reference, so the old view has to be taken off the grid before the slot is
// overwritten. A null view just clears the place.
void TSTOCViewController::replaceViewAboveGrid(
    std::shared_ptr<platform::View>& slot, const std::shared_ptr<platform::View>& view)
{
    if (slot == view)
        return;
    if (slot)
        slot->removeFromSuperview();
    slot = view;
    if (view) {
        view->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
            | platform::AutoresizingFlexibleBottomMargin);
        // It scrolls with the grid, in the room the first header leaves above the tiles.
        collectionView_->addSubview(view);
    }
    // The frames are worked out in viewWillLayoutSubviews, so a layout pass is requested. Before
    // the view has loaded there is nothing to lay out, and the first pass will find the new view.
    // The parameter hides the method of the same name, hence the explicit this.
    if (isViewLoaded())
        this->view()->setNeedsLayout();
}

bool TSTOCViewController::shouldShowCategoryButtons() const
{
    return TSUser::currentUser()->totalMagazineCount() > 0 && interfaceType_ != 2;
}

void TSTOCViewController::showOrHideCategoryButtonsIfNeeded()
{
    // Both views exist for interface type 1 alone; the other types keep the grid's full-size
    // frame.
    if (!tocHeaderView_ || !categorySelectionView_)
        return;
    const bool show = shouldShowCategoryButtons();
    categorySelectionView_->setHidden(!show);
    // Hiding the buttons does not change their frame, so the grid's top is chosen explicitly. With
    // a header of 64, buttons of 40 and a view 568 high, the grid starts at 104 and is 464 high,
    // or starts at 64 and is 504 high without the buttons.
    const float top = show ? categorySelectionView_->frame().maxY() : tocHeaderView_->frame().maxY();
    const platform::Rect bounds = view()->bounds();
    collectionView_->setFrame(platform::Rect(0, top, bounds.width(), std::max(0.f, bounds.maxY() - top)));
}

void TSTOCViewController::updateTOCHeaderView()
{
    if (!tocHeaderView_)
        return;
    if (const auto account = TSUser::currentUser()->tessaryAccount()) {
        tocHeaderView_->setAvatarImage(std::dynamic_pointer_cast<TSRemoteImage>(account->profileImage()));
        // The screen name stands in when there is no full name. The test is for a null string, so
        // an empty full name would be used as it is.
        tocHeaderView_->setDisplayName(
            account->fullName().isNull() ? account->screenName() : account->fullName());
    } else {
        tocHeaderView_->setAvatarImage(
            std::dynamic_pointer_cast<TSRemoteImage>(TSAccount::defaultAvatarImage()));
        tocHeaderView_->setDisplayName(TSLocalizedStringForKey(QStringLiteral("ADD_MORE_FAVORITES_TITLE")));
    }
    tocHeaderView_->setDelegate(std::static_pointer_cast<TSTOCHeaderViewDelegate>(sharedFrom(this)));
    const auto notifications = TSSectionManager::defaultManager()->allNotificationsSection();
    // A negative unread count is raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295.
    tocHeaderView_->setNotificationsCount(
        notifications ? static_cast<std::uint32_t>(std::max(0, notifications->unreadCount())) : 0);
    if (TSPreferences::sharedInstance()->shouldEnableHelpshift()) {
        // With no source installed the count shown is 0.
        const auto count = supportCountSlot().get();
        tocHeaderView_->setHelpDeskCount(count ? count() : 0);
    }
}

void TSTOCViewController::setSupportNotificationCount(SupportNotificationCount count)
{
    // Stores the source only; the number appears the next time updateTOCHeaderView runs.
    supportCountSlot().set(std::move(count));
}

void TSTOCViewController::didTapShowProfile(TSTOCHeaderView&)
{
    const auto self = sharedFrom(this);
    const auto d = delegate_.lock();
    if (!d)
        return;
    const auto user = TSUser::currentUser();
    // With magazines the tap opens the profile section, if the account has one. Without magazines
    // it offers sign-up to a person who has no account; someone with an account but no magazines
    // gets no new screen.
    if (user->totalMagazineCount() > 0) {
        if (const auto account = user->tessaryAccount(); account && account->profileSection())
            d->didPickSection(*this, account->profileSection());
    } else if (!user->tessaryAccount()) {
        d->didTapShowSignUp(*this);
    }
}

void TSTOCViewController::didTapShowNotifications(TSTOCHeaderView&)
{
    if (const auto d = delegate_.lock())
        d->didTapShowNotifications(*this);
}

void TSTOCViewController::didTapShowSettings(TSTOCHeaderView&)
{
    if (const auto d = delegate_.lock())
        d->didTapShowSettings(*this);
}

void TSTOCViewController::didPickCategory(TSTOCCategorySelectionView&, std::uint32_t category)
{
    setSelectedCategory(category);
}

void TSTOCViewController::userDidReset()
{
    // A reset that leaves no account behind changes nothing here.
    if (!TSUser::currentUser()->tessaryAccount())
        return;
    // Also while editing: the grid reloads with the new lists, so its counts follow them, and any
    // removal still waiting on an alert looks its tile up afresh.
    tocSections_ = updatedTOCSections();
    personSections_ = updatedPersonSections();
    userMagazines_ = updatedUserMagazines();
    contributorMagazines_ = updatedContributorMagazines();
    updateVisibleSections();
    updateTOCHeaderView();
    // The old pictures have to go before the fetch, which fills the table again at once from
    // loaded feeds; in the other order those fresh entries would be lost.
    tileImages_.clear();
    beginFetchingSectionTileImages();
    collectionView_->reloadData();
    applyEditingToVisibleCells();
}
