#pragma once

#include "magazines/TSEditMagazineViewController.h"
#include "magazines/TSFlipItemViewController.h"
#include "magazines/TSMagazineCategoryChooserViewController.h"
#include "magazines/TSMagazineCommentsViewController.h"
#include "magazines/TSMagazineContributorListViewController.h"
#include "magazines/TSMagazineEditItemsViewController.h"
#include "magazines/TSPromoteMagazineViewController.h"
#include "magazines/TSQuickPickViewController.h"
#include "notifications/TSLightboxViewControllerDelegate.h"

#include "ui/TSPopoverController.h"

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSItem;
class TSLightboxViewController;
class TSRootFlowHost;
class TSRootMagazineFlow;
class TSSection;

// The magazine screens as the root shows them, for both forms: it makes the flip sheet, the magazine
// form and its category list, the promote screen, the items editor, the contributor list, the
// conversations and the compose way of flipping, is the delegate of each, and hands their outcomes
// to the magazine flow. The form, the category list and the sheet take turns in the root's popover
// while a flip is under way; the other screens are presented over the root (the phone shows the
// promote screen in its popover, and keeps the conversations on its own stack). Main thread.
class TSRootMagazineScreens : public platform::Object,
                              public TSQuickPickViewControllerDelegate,
                              public TSEditMagazineViewControllerDelegate,
                              public TSMagazineCategoryChooserViewControllerDelegate,
                              public TSPromoteMagazineViewControllerDelegate,
                              public TSMagazineEditItemsViewControllerDelegate,
                              public TSMagazineContributorListViewControllerDelegate,
                              public TSMagazineCommentsViewControllerDelegate,
                              public TSLightboxViewControllerDelegate,
                              public TSPopoverControllerDelegate {
public:
    TSRootMagazineScreens(TSRootFlowHost& host, std::shared_ptr<TSRootMagazineFlow> magazines);
    // Where a sign-in asked for by the conversations comes from, for the usage log.
    inline static const QString kMagazineCommentsSignInContext = QStringLiteral("magazineComments");
    QString className() const override { return QStringLiteral("TSRootMagazineScreens"); }

    // --- What the roots' hooks show ---------------------------------------------------------------------
    // The flip sheet for an item, with this as its delegate; the flow knows it as the sheet in the
    // popover.
    std::shared_ptr<TSQuickPickViewController> makeQuickPickViewController(
        const std::shared_ptr<TSItem>& item);
    // A sheet made elsewhere (the tablet's installed maker) takes this as its delegate the same way.
    void adoptQuickPickViewController(const std::shared_ptr<TSQuickPickViewController>& sheet);
    // The condensed form without Cancel that someone without magazines fills in before a first flip,
    // in the stack the popover shows.
    static std::shared_ptr<platform::ViewController> makeFirstMagazineFormStack();
    // Such a stack made elsewhere: its form reports here and the popover asks it before closing.
    void adoptFirstMagazineFormStack(const std::shared_ptr<platform::ViewController>& stack);
    // Before someone's first flip: the first-flip lightbox (what a magazine is, then that form), in
    // the lightbox's own stack, with this as its delegate and its usage event started.
    std::shared_ptr<platform::ViewController> makeFirstFlipLightbox();
    // Shows a controller in the root's popover, making the popover when there is none.
    void showInPopover(const std::shared_ptr<platform::ViewController>& controller, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, std::uint32_t permittedArrowDirections);
    void showCreatedMagazineInQuickPick(const std::shared_ptr<TSSection>& magazine);
    void showEditMagazineViewForSection(const std::shared_ptr<TSSection>& section);
    // The magazine form with no magazine, over the root: what it saves becomes a new magazine.
    void showCreateMagazineView();
    void presentPromoteMagazineForMagazine(
        const std::shared_ptr<TSSection>& magazine, std::int32_t numberOfItems);
    void showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>& section);
    void showMagazineContributorsViewForSectionCover(const std::shared_ptr<TSItem>& sectionCover);
    // A magazine's conversations, with this as their delegate and the root's selected feed.
    std::shared_ptr<TSMagazineCommentsViewController> newMagazineCommentsViewControllerForSectionCover(
        const std::shared_ptr<TSItem>& sectionCover);
    // Where a root keeps the conversations: pushed on its own stack (the phone), or presented over it
    // when it has none (the tablet).
    struct Stack {
        std::function<void(const std::shared_ptr<platform::ViewController>&)> push;
        std::function<void()> pop;
    };
    std::shared_ptr<TSMagazineCommentsViewController> showMagazineCommentsViewForSectionCover(
        const std::shared_ptr<TSItem>& sectionCover, Stack stack = {});
    // The compose way of flipping, over the root; it goes away by itself.
    std::shared_ptr<TSFlipItemViewController> showFlipItemViewControllerForItem(
        const std::shared_ptr<TSItem>& item);

    const std::shared_ptr<TSQuickPickViewController>& quickPickViewController() const { return quickPick_; }
    const std::shared_ptr<TSEditMagazineViewController>& editMagazineViewController() const { return form_; }
    const std::shared_ptr<TSMagazineCategoryChooserViewController>& categoryChooser() const
    {
        return chooser_;
    }
    // In the popover of a flip, the form sits in the create-magazine lightbox and the category list
    // in the category chooser's lightbox; null while they are not shown.
    const std::shared_ptr<TSLightboxViewController>& createMagazineLightbox() const
    {
        return createLightbox_;
    }
    const std::shared_ptr<TSLightboxViewController>& categoryChooserLightbox() const
    {
        return chooserLightbox_;
    }

    // --- TSQuickPickViewControllerDelegate --------------------------------------------------------------
    void quickPickViewControllerWantsRelayout(TSQuickPickViewController& sheet) override;
    void quickPickViewControllerWantsToShowCreateMagazineView(TSQuickPickViewController& sheet) override;
    void quickPickViewControllerDidTapShare(TSQuickPickViewController& sheet,
        const QStringList& crossPostTargets, const QString& comment,
        const TSSocialRequest::SectionLinksForRanges& sectionLinksForRanges) override;
    void quickPickViewControllerDidTapCancel(TSQuickPickViewController& sheet) override;
    // --- TSEditMagazineViewControllerDelegate -------------------------------------------------------------
    void editMagazineViewControllerWantsRelayout(TSEditMagazineViewController& form) override;
    void editMagazineViewControllerDidTapCategoryChooserButton(TSEditMagazineViewController& form) override;
    void editMagazineViewControllerDidEditMagazine(TSEditMagazineViewController& form,
        const std::shared_ptr<TSSection>& magazine, const QString& title, const QString& description,
        const QString& visibility, const QString& categoryIdentifier) override;
    void editMagazineViewControllerDidCancel(TSEditMagazineViewController& form) override;
    // --- TSMagazineCategoryChooserViewControllerDelegate -------------------------------------------------
    void magazineCategoryChooserViewControllerDidUpdateWithCategoryIdentifier(
        TSMagazineCategoryChooserViewController& chooser, const QString& identifier) override;
    void magazineCategoryChooserViewControllerDidFinish(
        TSMagazineCategoryChooserViewController& chooser) override;
    // --- TSPromoteMagazineViewControllerDelegate -------------------------------------------------------
    void promoteMagazineViewControllerDidTapShare(
        TSPromoteMagazineViewController& screen, const QStringList& targets) override;
    void promoteMagazineViewControllerDidTapCancel(TSPromoteMagazineViewController& screen) override;
    // --- The items editor and the contributor list --------------------------------------------------------
    void magazineEditItemsViewControllerDidFinish(
        TSMagazineEditItemsViewController& editor, bool needsReload) override;
    void magazineContributorListViewControllerDidFinish(
        TSMagazineContributorListViewController& list) override;
    void magazineContributorListViewControllerDidSelectContributor(
        TSMagazineContributorListViewController& list,
        const std::shared_ptr<TSSectionLink>& contributor) override;
    void magazineCommentsViewControllerDidFinish(TSMagazineCommentsViewController& list) override;
    void magazineCommentsViewControllerDidSelectSection(
        TSMagazineCommentsViewController& list, const std::shared_ptr<TSSection>& section) override;
    void magazineCommentsViewControllerShowSectionForAuthorOfItem(
        TSMagazineCommentsViewController& list, const std::shared_ptr<TSItem>& item) override;
    void magazineCommentsViewControllerNeedsTessaryAccount(TSMagazineCommentsViewController& list) override;
    // --- TSLightboxViewControllerDelegate (the form's and the category list's lightboxes) ---------------
    std::shared_ptr<platform::ViewController> customViewControllerForIdentifier(
        TSLightboxViewController& lightbox, const QString& identifier) override;
    void lightboxViewControllerDidTapButtonWithTitle(
        TSLightboxViewController& lightbox, const QString& titleKey) override;
    // --- TSPopoverControllerDelegate (popovers made here) -------------------------------------------------
    bool tsPopoverControllerShouldDismissPopover(TSPopoverController& popover) override;
    void tsPopoverControllerWillDismissPopover(TSPopoverController& popover) override;
    void tsPopoverControllerDidDismissPopover(TSPopoverController& popover) override;

private:
    bool isInPopover(const platform::ViewController& controller) const;
    void relayoutPopoverFor(platform::ViewController& controller, platform::Size size);
    void flipPopoverTo(const std::shared_ptr<platform::ViewController>& controller);
    void presentOverRoot(const std::shared_ptr<platform::ViewController>& controller);
    // The create-magazine lightbox is done with: its usage event goes with how it ended.
    void finishCreateMagazineLightbox(const QString& exitPath);

    TSRootFlowHost& host_;
    std::shared_ptr<TSRootMagazineFlow> magazines_;
    std::shared_ptr<TSQuickPickViewController> quickPick_;
    std::shared_ptr<TSEditMagazineViewController> form_;
    std::shared_ptr<TSMagazineCategoryChooserViewController> chooser_;
    std::shared_ptr<TSLightboxViewController> createLightbox_;
    std::shared_ptr<platform::ViewController> createLightboxFormStack_;
    std::shared_ptr<TSLightboxViewController> chooserLightbox_;
    std::shared_ptr<TSPromoteMagazineViewController> promote_;
    Stack commentsStack_;
};
