#pragma once

#include "foundation/TSSnapshotHooks.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "toc/TSTOCSectionButtonDelegate.h"
#include "ui/TSPopoverController.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TSButton;
class TSSection;
class TSTOCButton;
class TSTOCPageControls;
class TSTOCSectionButton;
class TSTOCViewDelegate;
class TSUsageEventV1;

namespace platform {
class TapGestureRecognizer;
}

// One page of the table of contents: a grid of section tiles for a slice of the user's sections,
// followed by the add tile (the overflow tile when sections run over the last page). The owner (the
// delegate) decides which sections the page holds, their feeds, edit mode and the dragged tile; the
// page lays the tiles out by device, orientation and page, keeps them per section and reuses them,
// shifts them around a drop slot while a tile is dragged, fades out removed sections, and reports a
// tapped section's feed. Around the grid it carries the page's controls (TSTOCPageControls) and
// opens search from its search bar. Main thread only; made with create().
class TSTOCView : public platform::View,
                  public TSTOCSectionButtonDelegate,
                  public platform::GestureRecognizerDelegate,
                  public platform::TextFieldDelegate,
                  public TSPopoverControllerDelegate,
                  public TSSnapshotHooks {
    using Key = platform::ConstructionKey<TSTOCView>;

public:
    // The one "no slot" value of page slots and the drop proposal.
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;
    inline static const QString kAddSectionIdentifier = QStringLiteral("kTSAddSectionIdentifier");
    // The page controls' actions.
    static constexpr platform::ControlAction kReloadAllSections { "reloadAllSections:" };
    static constexpr platform::ControlAction kEditTOCButtonTapped { "editTOCButtonTapped:" };
    static constexpr platform::ControlAction kContentGuideButtonTapped { "contentGuideButtonTapped:" };
    static constexpr platform::ControlAction kTessaryAccountButtonPressed { "tessaryAccountButtonPressed:" };
    static constexpr platform::ControlAction kShowPlaybackPopover { "showPlaybackPopover:" };
    // Sent up the responder chain by the search buttons of other views.
    static constexpr platform::Action<void(platform::View*)> kSearchButtonTapped { "searchButtonTapped:" };

    static std::shared_ptr<TSTOCView> create(const platform::Rect& frame = platform::Rect());
    TSTOCView(Key, const platform::Rect& frame);
    ~TSTOCView() override;

    std::shared_ptr<TSTOCViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSTOCViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::uint32_t tocPageIndex() const { return tocPageIndex_; }
    void setTocPageIndex(std::uint32_t index);
    bool showsLiveContent() const { return showsLiveContent_; }
    void setShowsLiveContent(bool on);

    // Sections and tiles.
    const QStringList& sectionIdentifiers() const { return sectionIdentifiers_; }
    void setSectionIdentifiers(const QStringList& identifiers);
    void updateSections();
    void updateFeeds();
    std::shared_ptr<TSTOCButton> buttonForSectionIdentifier(const QString& identifier);
    std::shared_ptr<TSTOCButton> buttonAtIndex(std::uint32_t index);
    std::shared_ptr<TSTOCSectionButton> sectionButtonForIdentifier(const QString& identifier) const;
    void updateSectionButtonWithIdentifier(const QString& identifier);
    std::shared_ptr<TSTOCButton> addSectionButton();
    // The owner lifts a tile out for a drag with removeSectionButton and hands it back with
    // addSectionButton.
    void addSectionButton(const std::shared_ptr<TSTOCSectionButton>& button);
    void removeSectionButton(const std::shared_ptr<TSTOCSectionButton>& button);
    void removeSectionButtonForIdentifier(const QString& identifier);
    void displayTemporaryLoaderForAllSections();

    bool pageHasCoverStories() const;
    bool isCoverStoriesAtButtonIndex(std::uint32_t index) const;
    bool pageHasBigCoverStoriesTile() const;
    bool nanoIsCoverPage() const;
    static std::uint32_t firstTOCPageIndex() { return 0; }
    static std::uint32_t coverColumnSpan() { return 2; }
    static std::uint32_t coverRowSpan() { return 1; }
    std::uint32_t numberOfSectionButtons() const;
    std::uint32_t numberOfButtons() const;

    // Geometry.
    static std::uint32_t numberOfRowsForPageIndex(std::int32_t pageIndex, bool hasCoverStories, bool live);
    static std::uint32_t numberOfColumnsForPageIndex(std::int32_t pageIndex, bool hasCoverStories, bool live);
    static std::uint32_t maximumNumberOfButtonsForPageIndex(
        std::int32_t pageIndex, bool hasCoverStories, bool live);
    // Whether a phone's first page shows five tiles: only on a tall screen and unless turned off.
    static bool shouldUseFiveUpCoverPage();
    // Pages and their controls follow the interface's orientation (portrait or upside down), not
    // their own shape.
    static bool isPortraitInterface();
    std::uint32_t numberOfRows() const;
    std::uint32_t numberOfColumns() const;
    std::uint32_t maximumNumberOfButtons() const;
    platform::Size gridSize() const;
    platform::Rect gridFrame() const;
    platform::Rect contentFrame() const;
    platform::Rect frameForButtonIndex(std::int32_t index) const;
    platform::Rect sectionGridDefaultFrame() const;

    // Dragging and animation.
    std::uint32_t dragProposedIndex() const { return dragProposedIndex_; }
    void setDragProposedIndex(std::uint32_t index) { dragProposedIndex_ = index; }
    void updateDragProposedIndex();
    void relayoutAnimated();
    void relayoutAnimatedWithDuration(double duration);
    void bounceButtonForSectionIdentifier(const QString& identifier);
    const std::shared_ptr<TSButton>& bouncingButton() const { return bouncingButton_; }

    // Page hooks.
    void didBecomeSelectedPageView();
    void didEndFlippingOnTop(bool onTop);
    // Closes the page's open navigation usage event and hands it to the usage logger.
    void finishUsageLogging();
    const std::shared_ptr<TSUsageEventV1>& tocNavigationEvent() const { return tocNavigationEvent_; }
    bool allowsPreloadedSnapshotView();
    void willBeginRotation();
    void didFinishRotation();
    void notifyPageViewDidChange();
    void notifyPageViewDidChangeAfterDelay();
    bool isShown();
    QString ts_snapshotLogContext() const override;

    // Taps (the tiles' actions; public for the owner's keyboard and accessibility paths).
    void sectionButtonPressed(TSTOCSectionButton& button);
    void addButtonPressed();

    void layoutSubviews() override;
    const TSTOCPageControls& controls() const { return *controls_; }
    bool isSearching() const { return searching_; }
    void setSearching(bool searching);
    // Search opens from this page: the bar widens over the ribbon's place, then the owner presents
    // search over it. Nothing unless the page is on screen.
    void relayoutAndPresentSearchAnimated(bool animated);
    void fakeTapOnSearch() { relayoutAndPresentSearchAnimated(false); }
    void searchButtonTapped(platform::View* sender);
    // The search bar's frame in the page; zero without one.
    platform::Rect frameForQuickSearchBar() const;
    static bool shouldShowSearchBar();
    // Offers each control, then each tile, its first-run hint.
    void tryShowHint();

    // TextFieldDelegate: the search field opens search instead of taking typing.
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    // TSPopoverControllerDelegate
    void tsPopoverControllerDidDismissPopover(TSPopoverController& popover) override;

    // TSTOCSectionButtonDelegate
    bool isDisplayingSectionButton(TSTOCSectionButton& button) override;
    void sectionButtonContentDidChange(TSTOCSectionButton& button) override;
    void sectionButtonDidPressRemoveButton(TSTOCSectionButton& button) override;

    // GestureRecognizerDelegate
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;

private:
    struct Margins;
    Margins margins() const;
    bool isEditing();
    std::shared_ptr<TSTOCSectionButton> draggingButton(bool onThisPage);
    void wireSectionButton(const std::shared_ptr<TSTOCSectionButton>& button);
    void removeOrphanedSectionButtons();
    void layoutSectionButtons();
    bool canReorderButtonAtIndex(std::uint32_t index);
    void handleTap(platform::GestureRecognizer& recognizer);
    void reallyRemoveSection(const std::shared_ptr<TSSection>& section);
    void showSignOutConfirmationForService(const QString& serviceIdentifier, const QString& displayName);
    void fadeOutAndRemoveButtonForSectionIdentifier(const QString& identifier);
    void didFadeOutButtonWithIdentifier(const QString& identifier);
    void didRemoveSections(const platform::Notification& notification);
    void didResetUser();
    void didSignInAccount(const platform::Notification& notification);
    void didSignOutAccount(const platform::Notification& notification);
    void sectionIdentifierDidChange(const platform::Notification& notification);
    void reachabilityDidChange();
    void audioPlayerDidChange();
    void observeNotifications();

    std::shared_ptr<TSTOCButton> addSectionTileButton_;
    QHash<QString, std::shared_ptr<TSTOCButton>> buttonsForSectionIdentifiers_;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    QSet<QString> fadingOutSectionIdentifiers_;
    bool isPositioningLastButton_ = false;
    bool showsLiveContent_ = true;
    std::weak_ptr<TSTOCViewDelegate> delegate_;
    std::uint32_t tocPageIndex_ = 0;
    std::uint32_t dragProposedIndex_ = kNotFound;
    std::shared_ptr<TSButton> bouncingButton_;
    QStringList sectionIdentifiers_;
    std::vector<platform::ObservationToken> observers_;
    std::unique_ptr<TSTOCPageControls> controls_;
    std::shared_ptr<TSUsageEventV1> tocNavigationEvent_;
    bool searching_ = false;
};
