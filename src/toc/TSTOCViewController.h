#pragma once

#include "foundation/TSRootActions.h"
#include "toc/DravixCollectionViewDelegateFlowLayout.h"
#include "toc/TSCollectionViewDelegateFlowLayout.h"
#include "toc/TSHeaderCollectionReusableView.h"
#include "toc/TSSectionCollectionViewCell.h"
#include "toc/TSTOCCategorySelectionView.h"
#include "toc/TSTOCHeaderView.h"
#include "toc/TSTOCTileImageTable.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class CollectionView;
class LongPressGestureRecognizer;
} // namespace platform
class DravixCollectionViewFlowLayout;

class TSAccount;
class TSFeed;
class TSCustomNavBar;
class TSItem;
class TSRemoteImage;
class TSSection;
class TSTOCMagazineEditing;
class TSTOCViewControllerDelegate;

// The user's table of contents as a vertically scrolling grid of tiles. The following tab shows the
// followed sections behind the cover-stories tile (and people tiles where enabled); the contributing
// tab shows the user's own magazines and those the user contributes to. A long press enters editing,
// in which tiles shrink, show a remove button and can be dragged to a new place.
//
// While editing, the lists follow only the grid's own moves and removals: changes of the user model
// wait until editing ends, so the collection view's counts always match the lists. A reset still
// rebuilds the lists at once, and reloads the grid with them.
class TSTOCViewController : public platform::ViewController,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegateFlowLayout,
                            public TSCollectionViewDelegateFlowLayout,
                            public DravixCollectionViewDelegateFlowLayout,
                            public platform::GestureRecognizerDelegate,
                            public TSSectionCollectionViewCellDelegate,
                            public TSHeaderCollectionReusableViewDelegate,
                            public TSTOCHeaderViewDelegate,
                            public TSTOCCategorySelectionViewDelegate {
public:
    using Key = platform::ConstructionKey<TSTOCViewController>;
    using SectionPtr = std::shared_ptr<TSSection>;
    using SectionList = std::vector<SectionPtr>;

    enum SectionType : std::int32_t { SectionTypeFirst = 0, SectionTypeSecond = 1 };

    static inline const QString kSectionCellIdentifier
        = QStringLiteral("TSSectionCollectionViewCellIdentifier");
    static inline const QString kAddMoreCellIdentifier
        = QStringLiteral("TSAddMoreCollectionViewCellIdentifier");
    static inline const QString kHeaderIdentifier
        = QStringLiteral("TSHeaderCollectionReusableViewIdentifier");
    static inline const QString kFindFriendsEducationCellIdentifier
        = QStringLiteral("TSFindFriendsEducationCollectionViewCellIdentifier");
    static inline const QString kPeopleTileCellIdentifier
        = QStringLiteral("TSPeopleTileCollectionViewCellIdentifier");
    static inline const QString kCoverStoriesCellIdentifier
        = QStringLiteral("TSCoverStoriesCollectionViewCellIdentifier");
    // The people tiles' colour.
    static platform::Color peopleTileColor();
    static constexpr double kLongPressDuration = 0.8;
    // Once editing, a short press is enough to pick a tile up.
    static constexpr double kEditingPressDuration = 0.2;
    static constexpr float kScrollingSpeed = 600;
    static constexpr float kHeaderHeight = 46;

    // `interfaceType`: 0 the standard three-column form, 1 the simple phone form, 2 the phone's tab
    // form. Fixed for the controller's life.
    static std::shared_ptr<TSTOCViewController> create(std::int32_t interfaceType);
    TSTOCViewController(Key, std::int32_t interfaceType);
    ~TSTOCViewController() override;

    std::int32_t interfaceType() const { return interfaceType_; }
    std::shared_ptr<TSTOCViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSTOCViewControllerDelegate>& d) { delegate_ = d; }
    std::shared_ptr<TSTOCMagazineEditing> magazineEditor() const { return magazineEditor_; }
    void setMagazineEditor(std::shared_ptr<TSTOCMagazineEditing> editor)
    {
        magazineEditor_ = std::move(editor);
    }

    // Views laid over the top of the standard grid, scrolling with it: the own account's header and,
    // below it, the panel of the user's magazines.
    const std::shared_ptr<platform::View>& profileView() const { return profileView_; }
    void setProfileView(const std::shared_ptr<platform::View>& view);
    const std::shared_ptr<platform::View>& magazineView() const { return magazineView_; }
    void setMagazineView(const std::shared_ptr<platform::View>& view);

    std::uint32_t selectedCategory() const { return selectedCategory_; }
    void setSelectedCategory(std::uint32_t category);

    const SectionList& tocSections() const { return tocSections_; }
    const SectionList& personSections() const { return personSections_; }
    const SectionList& userMagazines() const { return userMagazines_; }
    const SectionList& contributorMagazines() const { return contributorMagazines_; }
    TSTOCTileImageTable& tileImages() { return tileImages_; }

    // The made-up sections that stand for tiles other than followed sections.
    static SectionPtr findFriendsEducationSection();
    static SectionPtr addMoreSection();
    static SectionPtr createMagazineSection();
    static SectionPtr followingSection();
    static SectionPtr followersSection();
    static SectionPtr findFriendsSection();

    // The lists as the user model gives them now.
    SectionList updatedTOCSections() const;
    SectionList updatedPersonSections() const;
    SectionList updatedUserMagazines() const;
    SectionList updatedContributorMagazines() const;

    bool shouldInjectFindFriendsEducationSection() const;
    bool shouldInjectAddMoreSection() const { return interfaceType_ != 0; }
    bool shouldInjectCreateMagazineSection() const;
    bool shouldInjectProfileSection() const;
    bool shouldUseBigCoverStoriesTile() const { return interfaceType_ != 0; }

    std::int32_t numberOfColumns() const { return interfaceType_ == 0 ? 3 : 2; }
    std::int32_t bigTileColumnSpan() const { return numberOfColumns() < 3 ? numberOfColumns() : 2; }

    const SectionList* sectionsForCollectionViewSectionIndex(std::int32_t index) const;
    SectionPtr sectionForIndexPath(const platform::IndexPath& indexPath) const;
    // Where the section stands in the grid now, or a null path.
    platform::IndexPath indexPathForSectionIdentifier(const QString& identifier) const;
    bool isCoverStoriesCellAtIndexPath(const platform::IndexPath& indexPath) const;
    bool isProfileCellAtIndexPath(const platform::IndexPath& indexPath) const;
    bool isBigCellAtIndexPath(const platform::IndexPath& indexPath) const;
    bool isAddMoreCellAtIndexPath(const platform::IndexPath& indexPath) const;
    bool isCreateMagazineCellAtIndexPath(const platform::IndexPath& indexPath) const;

    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<DravixCollectionViewFlowLayout>& collectionViewFlowLayout() const
    {
        return layout_;
    }
    // The long press that enters editing; the layout's own picks a tile up a moment later.
    std::shared_ptr<platform::LongPressGestureRecognizer> longPressGestureRecognizer() const
    {
        return longPress_.lock();
    }
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    // In the following tab, scrolled to the top, the cover-stories tile shows its hint.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The data source.
    std::int32_t numberOfSectionsInCollectionView(platform::CollectionView& collectionView) override;
    std::int32_t numberOfItemsInSection(
        platform::CollectionView& collectionView, std::int32_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    // The standard form's one header, kept once made; the phone forms show none here.
    std::shared_ptr<platform::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::CollectionView& collectionView, const QString& kind,
        const platform::IndexPath& indexPath) override;
    const std::shared_ptr<TSHeaderCollectionReusableView>& headerView() const { return headerView_; }
    // The phone forms' titles over later collection sections: "People" and "Contributor Magazines".
    QString sectionHeaderTitleForSectionIndex(std::int32_t section) const;
    std::optional<platform::Size> referenceSizeForHeaderInSection(platform::CollectionView& collectionView,
        platform::CollectionViewFlowLayout& layout, std::int32_t section) override;
    void headerCollectionReusableViewEditing(TSHeaderCollectionReusableView& header, bool editing) override;

    // Taps and sizes.
    bool shouldSelectItemAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewFlowLayout& layout, const platform::IndexPath& indexPath) override;
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
        platform::CollectionViewFlowLayout& layout, std::int32_t section) override;

    // Editing.
    void setEditing(bool editing, bool animated) override;
    bool canEditCellAtIndexPath(const platform::IndexPath& indexPath) const;
    bool shouldBeginReorderingAtIndexPath(const platform::IndexPath& indexPath) const;
    bool itemAtIndexPathShouldMoveToIndexPath(
        const platform::IndexPath& from, const platform::IndexPath& to) const;
    // One step of a drag: the lists, the user model and (for magazines) the server follow.
    void itemAtIndexPathWillMoveToIndexPath(const platform::IndexPath& from, const platform::IndexPath& to);
    // The long press on a point of the grid (content coordinates): on a tile, editing begins.
    void handleLongPressAtPoint(platform::Point point);

    // The layout's questions and the drag's steps.
    bool layoutIsEditing(
        platform::CollectionView& collectionView, platform::CollectionViewLayout& layout) override;
    bool canEditCellAtIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& indexPath) override;
    std::optional<bool> shouldBeginReorderingAtIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& indexPath) override;
    std::optional<bool> itemAtIndexPathShouldMoveToIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& from,
        const platform::IndexPath& to) override;
    void itemAtIndexPathWillMoveToIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& from,
        const platform::IndexPath& to) override;
    void didEndReorderingAtIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& indexPath) override;
    void groomZOrderOfCollectionCells();

    // Removal.
    void sectionCollectionViewCellRemovePressed(TSSectionCollectionViewCell& cell) override;
    void promptUserToSignOutOfAccount(const std::shared_ptr<TSAccount>& account, bool fromSectionDeletion);

    // Tile pictures: taken from feeds already loaded, otherwise asked of the service in batches.
    // The sender stands between the controller and the request queue; tests put a recorder there.
    using SectionCoverReply = std::function<void(const platform::Value& response)>;
    using SectionCoverSender = std::function<void(const QString& sectionsParameter, SectionCoverReply reply)>;
    void setSectionCoverSender(SectionCoverSender sender) { sectionCoverSender_ = std::move(sender); }
    // The item whose picture stands for the feed's tile: in interface types 1 and 2 the cover
    // stories' best cover item, else the first item with a picture.
    static std::shared_ptr<TSItem> itemWithTileImageForFeed(
        const std::shared_ptr<TSFeed>& feed, std::int32_t interfaceType);
    void beginFetchingSectionTileImages();
    void beginFetchingSectionTileImagesBatchForSections(const QStringList& identifiers);
    // A section-cover answer ({"result": {identifier: image dictionary}}): stores what changed
    // and reloads the visible tiles that show it.
    void didReceiveSectionCoverResponse(const platform::Value& response);
    void didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, bool wasLoadMore);
    void reloadVisibleItemsAtIndexPaths(const std::vector<platform::IndexPath>& paths);

    // The own profile's tile (the tab form's contributing tab): its feed's metrics and picture,
    // and keeping that feed fresh.
    static constexpr double kProfileFeedMaximumAge = 300;
    std::shared_ptr<TSFeed> profileFeed() const;
    static std::shared_ptr<TSRemoteImage> imageForProfileFeed(const std::shared_ptr<TSFeed>& feed);
    // Whether a profile feed in this state is worth reloading at `now` (seconds since 1970).
    static bool shouldReloadProfileFeed(const TSFeed& feed, double now);
    void updateCachedProfileData();
    void fetchProfileFeedIfNeeded();
    const platform::Value& profileMetrics() const { return profileMetrics_; }
    const std::shared_ptr<TSRemoteImage>& profileImage() const { return profileImage_; }

    // The tab form's header slides up 0.6 points per point scrolled, until hidden; the status bar
    // hides once the grid scrolled more than 10 points past its top.
    const std::shared_ptr<TSCustomNavBar>& tabHeaderView() const { return tabHeaderView_; }
    // Its one button: compose in the following tab, settings in the contributing tab.
    void composeButtonTapped();
    void settingsButtonTapped();
    float tabHeaderOriginYForScrollOffsetY(float offsetY) const;
    bool prefersStatusBarHiddenForScrollOffsetY(float offsetY) const;
    bool prefersStatusBarHidden() const override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(platform::ScrollView& scrollView) override;
    void scrollViewDidScrollToTop(platform::ScrollView& scrollView) override;

    // The education tile's dismissal: it fades out and never comes back.
    static constexpr double kDismissFadeDuration = 0.2;
    void dismissFindFriendsEducation();

    // The user model's changes.
    void tryUpdatingTOCSections();
    void tryUpdatingMagazines();
    void userDidReset();
    void settingDidChange(const QString& settingName);

    // The simple phone form's header and its category buttons, shown while the user has magazines.
    const std::shared_ptr<TSTOCHeaderView>& tocHeaderView() const { return tocHeaderView_; }
    const std::shared_ptr<TSTOCCategorySelectionView>& categorySelectionView() const
    {
        return categorySelectionView_;
    }
    // The in-app support component's count of unread replies, shown on the header's settings button.
    // The application installs it where that component exists; without it no count shows.
    using SupportNotificationCount = std::function<std::uint32_t()>;
    static void setSupportNotificationCount(SupportNotificationCount count);
    bool shouldShowCategoryButtons() const;
    void showOrHideCategoryButtonsIfNeeded();
    void updateTOCHeaderView();
    void didTapShowProfile(TSTOCHeaderView& view) override;
    void didTapShowNotifications(TSTOCHeaderView& view) override;
    void didTapShowSettings(TSTOCHeaderView& view) override;
    void didPickCategory(TSTOCCategorySelectionView& view, std::uint32_t category) override;

private:
    void replaceViewAboveGrid(
        std::shared_ptr<platform::View>& slot, const std::shared_ptr<platform::View>& view);
    bool isEducationSection(const SectionPtr& section) const;
    std::int32_t sectionTypeForSectionIndex(std::int32_t index) const;
    void updateVisibleSections();
    void updateForSelectedCategory();
    void applyEditingToVisibleCells();
    void removeTOCSectionConfirmed(const SectionPtr& section);
    void removeMagazineConfirmed(const SectionPtr& section);
    // Drops the section from the list it is in now and deletes its item where it stands now: an
    // alert or a reset may have changed the grid since the remove button was pressed.
    void deleteItemForSection(SectionList& list, const SectionPtr& section);
    void restoreMagazineOrder(const SectionList& order);
    void configureSectionCell(TSSectionCollectionViewCell& cell, const platform::IndexPath& indexPath);
    std::shared_ptr<platform::CollectionViewCell> peopleCell(platform::CollectionView& collectionView,
        const platform::IndexPath& indexPath, const QString& title, const QString& subtitle);
    void addTabHeaderButton();

    std::int32_t interfaceType_;
    std::weak_ptr<TSTOCViewControllerDelegate> delegate_;
    std::shared_ptr<TSTOCMagazineEditing> magazineEditor_;
    std::uint32_t selectedCategory_ = 0;
    SectionList tocSections_, personSections_, userMagazines_, contributorMagazines_;
    std::vector<std::int32_t> followingTabSections_, contributingTabSections_;
    TSTOCTileImageTable tileImages_;
    std::shared_ptr<DravixCollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::CollectionView> collectionView_;
    std::shared_ptr<TSHeaderCollectionReusableView> headerView_;
    std::shared_ptr<platform::View> profileView_, magazineView_;
    std::shared_ptr<TSTOCHeaderView> tocHeaderView_;
    std::shared_ptr<TSCustomNavBar> tabHeaderView_;
    float lastContentOffsetY_ = 0;
    std::shared_ptr<TSTOCCategorySelectionView> categorySelectionView_;
    std::vector<platform::ObservationToken> observations_;
    SectionCoverSender sectionCoverSender_;
    std::weak_ptr<platform::LongPressGestureRecognizer> longPress_;
    platform::Value profileMetrics_;
    std::shared_ptr<TSRemoteImage> profileImage_;
};
