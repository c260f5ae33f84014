/*
 * Builds the magazine screens, puts each in the host's popover, in a form sheet over the root or
 * on a stack the caller supplies, and turns their callbacks into calls on the flow or the host.
 * The popover is held by the host, and the code finds out whether a screen sits in it by walking
 * the screen's parents, not by keeping a flag. During a flip, control goes from the sheet to the
 * create form inside a lightbox and back, with the popover's content swapped at each step. The
 * sheet, form and lightbox members carry that state between callbacks, so callbacks that release
 * them do so only after their last use of the screen concerned.
 */
#include "app/TSRootMagazineScreens.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"

#include "app/TSRootFlowHost.h"
#include "app/TSRootMagazineFlow.h"

#include "foundation/TSColorPalette.h"
#include "magazines/TSMagazineNavigationController.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "net/TSItemSource.h"
#include "notifications/TSEmbeddedLightboxNavigationController.h"
#include "notifications/TSLightboxViewController.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr double kMagazineScreensRelayoutDuration = 0.25;
constexpr float kCondensedFormHeight = 300;
constexpr std::uint32_t kMagazineScreensArrowDown = 2;

// The width is 292 on a phone and 400 elsewhere; the height is 300 on both. The form's stack and
// the lightbox around it both take this size, so they agree when the popover is measured.
platform::Size condensedFormSize()
{
    return platform::Size(TSIsPhoneIdiom() ? 292 : 400, kCondensedFormHeight);
}

} // namespace

// The host is kept by reference and must outlive this object, while the flow is shared. Nothing is
// shown or wired up until one of the show, make or adopt methods is called.
TSRootMagazineScreens::TSRootMagazineScreens(
    TSRootFlowHost& host, std::shared_ptr<TSRootMagazineFlow> magazines)
    : host_(host)
    , magazines_(std::move(magazines))
{
}

// --- Popover --------------------------------------------------------------------------------------------

bool TSRootMagazineScreens::isInPopover(const platform::ViewController& controller) const
{
    const auto popover = host_.popoverController();
    // A popover the host still holds but that is no longer visible counts as no popover.
    if (!popover || !popover->isPopoverVisible())
        return false;
    const auto& content = popover->contentViewController();
    // The walk starts at the controller itself, so the content controller counts as being in its
    // own popover. If the content is the form's direct parent, the first step compares the form
    // and the second one matches. Reaching a null parent means the controller is shown somewhere
    // else.
    for (const platform::ViewController* at = &controller; at; at = at->parentViewController())
        if (at == content.get())
            return true;
    return false;
}

// Screens send the same relayout request wherever they are shown. The check on isInPopover makes
// it do nothing for one presented over the root, so that such a screen can't resize a popover it
// is not part of.
void TSRootMagazineScreens::relayoutPopoverFor(platform::ViewController& controller, platform::Size size)
{
    const auto popover = host_.popoverController();
    if (!popover || !isInPopover(controller))
        return;
    // The resize and the layout share one block so that the popover's edge and its content move
    // together over the same 0.25 seconds. The block holds the popover by value but the controller
    // by reference, so the controller has to be alive when the block runs.
    platform::View::animate(kMagazineScreensRelayoutDuration, 0,
        platform::ViewAnimationOptionBeginFromCurrentState, [popover, &controller, size] {
            popover->setPopoverContentSize(size, false);
            controller.view()->layoutIfNeeded();
        });
}

// Swaps the content of the popover the host already has, and does nothing when it has none. The
// size is taken from the incoming controller before the flip, so that controller must have its
// popover size set by then and must not be null.
void TSRootMagazineScreens::flipPopoverTo(const std::shared_ptr<platform::ViewController>& controller)
{
    if (const auto popover = host_.popoverController()) {
        popover->setPopoverContentSize(controller->contentSizeForViewInPopover());
        popover->flipToViewController(controller, 2);
    }
}

void TSRootMagazineScreens::showInPopover(const std::shared_ptr<platform::ViewController>& controller,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView,
    std::uint32_t permittedArrowDirections)
{
    TS_ASSERT_MAIN_THREAD();
    if (!controller)
        return;
    // With a popover already on screen only its content changes: the rect, the view and the arrow
    // directions are ignored, and the popover stays where it was first anchored. They count only
    // for a popover made below.
    if (const auto shown = host_.popoverController(); shown && shown->isPopoverVisible()) {
        flipPopoverTo(controller);
        return;
    }
    auto popover = TSPopoverController::create(controller);
    popover->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(sharedFrom(this)));
    popover->setBubbleColor(TSColorPalette::pageColor());
    popover->setPopoverContentSize(controller->contentSizeForViewInPopover());
    // The host gets the popover before it is presented, because isInPopover and the dismissal
    // callbacks recognise a popover by looking at the host's. A hidden popover the host may still
    // hold is replaced here.
    host_.setPopoverController(popover);
    popover->presentPopover(rect, inView, permittedArrowDirections, true);
}

bool TSRootMagazineScreens::tsPopoverControllerShouldDismissPopover(TSPopoverController&)
{
    // The flow decides whether a tap outside may close the popover. It is given the host's popover
    // and not the one that asked.
    return magazines_->popoverShouldDismiss(host_.popoverController());
}

void TSRootMagazineScreens::tsPopoverControllerWillDismissPopover(TSPopoverController& popover)
{
    // Logging happens at this stage because the content is still reachable through the popover.
    // The identity check stops a popover that has since been replaced from logging on behalf of
    // the current one.
    if (host_.popoverController().get() == &popover)
        TSLightboxViewController::tryFinishLoggingOfEmbeddedLightbox(
            popover.contentViewController(), QStringLiteral("cancel"));
}

void TSRootMagazineScreens::tsPopoverControllerDidDismissPopover(TSPopoverController& popover)
{
    // The host's popover is cleared only if it is still this one, so a late callback from a
    // replaced popover leaves its successor in place. If the create lightbox was finished earlier,
    // the call below logs nothing more.
    if (host_.popoverController().get() == &popover)
        host_.setPopoverController(nullptr);
    finishCreateMagazineLightbox(QStringLiteral("cancel"));
}

// Takes a controller that must not be null. The style goes on the outermost controller, the one
// actually presented, and has to be set before the presentation starts.
void TSRootMagazineScreens::presentOverRoot(const std::shared_ptr<platform::ViewController>& controller)
{
    controller->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    host_.presentNestedModalViewController(controller, true);
}

// --- The flip sheet -----------------------------------------------------------------------------------

std::shared_ptr<TSQuickPickViewController> TSRootMagazineScreens::makeQuickPickViewController(
    const std::shared_ptr<TSItem>& item)
{
    auto sheet = std::make_shared<TSQuickPickViewController>();
    sheet->setItem(item);
    // Going through the adopting method wires a sheet made here exactly like one made elsewhere.
    // The item is set first, so the flow receives a sheet that already has it.
    adoptQuickPickViewController(sheet);
    return sheet;
}

void TSRootMagazineScreens::adoptQuickPickViewController(
    const std::shared_ptr<TSQuickPickViewController>& sheet)
{
    TS_ASSERT_MAIN_THREAD();
    // The member is assigned before the null check, so passing null releases the sheet held so far
    // and does nothing else.
    quickPick_ = sheet;
    if (!sheet)
        return;
    sheet->setDelegate(std::static_pointer_cast<TSQuickPickViewControllerDelegate>(sharedFrom(this)));
    magazines_->setQuickPickViewController(sheet);
}

void TSRootMagazineScreens::quickPickViewControllerWantsRelayout(TSQuickPickViewController& sheet)
{
    relayoutPopoverFor(sheet, sheet.contentSizeForViewInPopover());
}

// Nests the new form step by step: form, navigation stack, lightbox, embedded navigation, popover.
// The sheet stays in quickPick_ meanwhile, which is what lets cancelling or saving the form flip
// back to it.
void TSRootMagazineScreens::quickPickViewControllerWantsToShowCreateMagazineView(TSQuickPickViewController&)
{
    form_ = TSEditMagazineViewController::create();
    form_->setCondensed(true);
    form_->setDelegate(std::static_pointer_cast<TSEditMagazineViewControllerDelegate>(sharedFrom(this)));
    // The form is the lightbox's one page, in a stack of its own that the category list is pushed on.
    auto formStack = TSMagazineNavigationController::create(form_);
    formStack->setContentSizeForViewInPopover(condensedFormSize());
    // The lightbox gets its page through customViewControllerForIdentifier, which answers with
    // this stack once createLightbox_ is set too. Both members therefore have to be in place
    // before the page is asked for.
    createLightboxFormStack_ = formStack;
    createLightbox_ = TSLightboxViewController::createMagazineLightboxViewControllerWithDelegate(
        std::static_pointer_cast<TSLightboxViewControllerDelegate>(sharedFrom(this)));
    createLightbox_->setContentSizeForViewInPopover(condensedFormSize());
    createLightbox_->tryStartLogging();
    auto navigation = TSEmbeddedLightboxNavigationController::create(createLightbox_);
    magazines_->setEmbeddedLightboxNavigationController(navigation);
    flipPopoverTo(navigation);
}

std::shared_ptr<platform::ViewController> TSRootMagazineScreens::customViewControllerForIdentifier(
    TSLightboxViewController& lightbox, const QString& identifier)
{
    // This object is the delegate of two lightboxes, so both the lightbox and the page name must
    // match. The category page asked for by the create lightbox, for example, falls through to
    // null, as does a request from a lightbox that has already been released.
    if (&lightbox == createLightbox_.get() && identifier == TSLightboxViewController::kEditMagazinePage)
        return createLightboxFormStack_;
    if (&lightbox == chooserLightbox_.get() && identifier == TSLightboxViewController::kCategoryChooserPage)
        return chooser_;
    return nullptr;
}

void TSRootMagazineScreens::lightboxViewControllerDidTapButtonWithTitle(
    TSLightboxViewController& lightbox, const QString& titleKey)
{
    // Only the Next button is acted on here; other titles are ignored.
    if (titleKey == TSLightboxViewControlling::kButtonNext)
        lightbox.advanceToNextPage();
}

// Prepares the lightbox and returns it without showing it; putting it in a popover is left to the
// caller.
std::shared_ptr<platform::ViewController> TSRootMagazineScreens::makeFirstFlipLightbox()
{
    TS_ASSERT_MAIN_THREAD();
    auto formStack = makeFirstMagazineFormStack();
    // Adopting registers the bare form stack with the flow as the embedded controller. The call
    // near the end then replaces it with the outer navigation, the one that goes into the popover,
    // so the two must stay in this order.
    adoptFirstMagazineFormStack(formStack);
    createLightboxFormStack_ = formStack;
    createLightbox_ = TSLightboxViewController::firstFlipLightboxViewControllerWithDelegate(
        std::static_pointer_cast<TSLightboxViewControllerDelegate>(sharedFrom(this)));
    createLightbox_->setContentSizeForViewInPopover(condensedFormSize());
    createLightbox_->tryStartLogging();
    auto navigation = TSEmbeddedLightboxNavigationController::create(createLightbox_);
    // The popover takes its size from what it is given: the stack, as large as the lightbox.
    navigation->setContentSizeForViewInPopover(condensedFormSize());
    magazines_->setEmbeddedLightboxNavigationController(navigation);
    return navigation;
}

void TSRootMagazineScreens::finishCreateMagazineLightbox(const QString& exitPath)
{
    // The member is emptied before logging, so each lightbox is finished once. After a magazine is
    // created the exit path is "createMagazine"; when the popover closes later, the member is null
    // and no "cancel" is added for the same lightbox.
    if (const auto lightbox = std::exchange(createLightbox_, nullptr))
        lightbox->tryFinishLoggingWithExitPath(exitPath);
    createLightboxFormStack_.reset();
}

void TSRootMagazineScreens::quickPickViewControllerDidTapShare(TSQuickPickViewController& sheet,
    const QStringList& crossPostTargets, const QString& comment,
    const TSSocialRequest::SectionLinksForRanges& links)
{
    // Keeps this object alive until the method ends, even if the flow's handling of the share
    // drops the last other reference to it. The other callbacks that take a self pointer do so for
    // the same reason.
    auto self = sharedFrom(this);
    // The sheet's own item comes first; the flow's item stands in when the sheet has none.
    const auto item = sheet.item() ? sheet.item() : magazines_->quickPickItem();
    magazines_->quickPickDidTapShare(item, sheet.magazine(), crossPostTargets, comment, links);
    // Released last, because the sheet passed in may be owned by this member and is read in the
    // call above.
    quickPick_.reset();
}

void TSRootMagazineScreens::quickPickViewControllerDidTapCancel(TSQuickPickViewController&)
{
    auto self = sharedFrom(this);
    magazines_->quickPickDidTapCancel();
    quickPick_.reset();
}

void TSRootMagazineScreens::showCreatedMagazineInQuickPick(const std::shared_ptr<TSSection>& magazine)
{
    // Without a held sheet there is nothing to return to, and the form and lightbox are left as
    // they are.
    if (!quickPick_)
        return;
    // The sheet is updated and scrolled before the flip, so it comes into view with the new
    // magazine already selected. The lightbox is finished with "createMagazine" before the form is
    // released and the popover's content changes.
    quickPick_->setMagazine(magazine);
    quickPick_->scrollToSelectedMagazineAnimated(false);
    magazines_->setEmbeddedLightboxNavigationController(nullptr);
    finishCreateMagazineLightbox(QStringLiteral("createMagazine"));
    form_.reset();
    flipPopoverTo(quickPick_);
}

// --- Conversations --------------------------------------------------------------------------------------

std::shared_ptr<TSMagazineCommentsViewController>
TSRootMagazineScreens::newMagazineCommentsViewControllerForSectionCover(
    const std::shared_ptr<TSItem>& sectionCover)
{
    auto list = std::make_shared<TSMagazineCommentsViewController>();
    list->setSectionCover(sectionCover);
    list->setFeed(host_.selectedFeed());
    list->setDelegate(std::static_pointer_cast<TSMagazineCommentsViewControllerDelegate>(sharedFrom(this)));
    list->setShowCustomNavBar(true);
    return list;
}

std::shared_ptr<TSMagazineCommentsViewController>
TSRootMagazineScreens::showMagazineCommentsViewForSectionCover(
    const std::shared_ptr<TSItem>& sectionCover, Stack stack)
{
    TS_ASSERT_MAIN_THREAD();
    if (!sectionCover)
        return nullptr;
    auto list = newMagazineCommentsViewControllerForSectionCover(sectionCover);
    // Replaced on each showing, also by an empty stack, so that a pop left from an earlier pushed
    // list is not used for one that is presented. A caller that supplies push should supply pop as
    // well, since finishing looks only at pop.
    commentsStack_ = std::move(stack);
    if (commentsStack_.push) {
        commentsStack_.push(list);
        return list;
    }
    // The list brings its own bar; the stack under it carries the card and the compose screen.
    auto navigation = TSMagazineNavigationController::create(list);
    navigation->setNavigationBarHidden(true);
    presentOverRoot(navigation);
    return list;
}

void TSRootMagazineScreens::magazineCommentsViewControllerDidFinish(TSMagazineCommentsViewController&)
{
    auto self = sharedFrom(this);
    if (commentsStack_.pop) {
        // The stored stack is cleared before pop runs, so if pop leads to another showing, the
        // stack stored by that one is not wiped afterwards.
        const auto pop = std::exchange(commentsStack_, {}).pop;
        pop();
        return;
    }
    host_.dismissPresentedViewControllers(true, {});
}

void TSRootMagazineScreens::magazineCommentsViewControllerDidSelectSection(
    TSMagazineCommentsViewController& list, const std::shared_ptr<TSSection>& section)
{
    // The conversations give way to the section picked in them.
    auto self = sharedFrom(this);
    magazineCommentsViewControllerDidFinish(list);
    // A link is opened by the host directly; a plain section needs an item source to give its
    // feed. With a null section, or without a source for a plain one, the conversations still
    // close and nothing opens.
    if (const auto link = std::dynamic_pointer_cast<TSSectionLink>(section)) {
        host_.showSectionForLink(link, nullptr);
    } else if (const auto source = host_.itemSource(); source && section) {
        host_.showFeed(source->feedForSection(section, section->identifier()));
    }
}

void TSRootMagazineScreens::magazineCommentsViewControllerShowSectionForAuthorOfItem(
    TSMagazineCommentsViewController& list, const std::shared_ptr<TSItem>& item)
{
    auto self = sharedFrom(this);
    magazineCommentsViewControllerDidFinish(list);
    host_.showSectionForAuthorOfItem(item);
}

void TSRootMagazineScreens::magazineCommentsViewControllerNeedsTessaryAccount(
    TSMagazineCommentsViewController&)
{
    // Over the conversations, so that the person comes back to them signed in.
    host_.presentTessaryAccountSetupViewWithContextString(kMagazineCommentsSignInContext);
}

// --- The compose way of flipping ------------------------------------------------------------------------

std::shared_ptr<TSFlipItemViewController> TSRootMagazineScreens::showFlipItemViewControllerForItem(
    const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return nullptr;
    auto screen = std::make_shared<TSFlipItemViewController>();
    screen->setMagazineController(host_.magazineController());
    screen->setItem(item);
    // The callback refers to the flow weakly and not to this object at all, so the compose screen
    // keeps neither alive. If the flow is gone when the flips are sent, the report is dropped.
    screen->setFlipsSent([weak = std::weak_ptr(magazines_)](const std::shared_ptr<TSItem>& flipped,
                             const std::vector<std::shared_ptr<TSSection>>& magazines) {
        if (const auto flow = weak.lock())
            flow->composedFlipsSent(flipped, magazines);
    });
    presentOverRoot(screen);
    return screen;
}

// --- The magazine form and its categories ------------------------------------------------------------

std::shared_ptr<platform::ViewController> TSRootMagazineScreens::makeFirstMagazineFormStack()
{
    // Being static, this has no object to offer as the form's delegate. The form reports to nobody
    // until adoptFirstMagazineFormStack takes its stack.
    auto form = TSEditMagazineViewController::create();
    form->setCondensed(true);
    form->setCancelButtonHidden(true);
    auto stack = TSMagazineNavigationController::create(form);
    stack->setContentSizeForViewInPopover(condensedFormSize());
    return stack;
}

void TSRootMagazineScreens::adoptFirstMagazineFormStack(
    const std::shared_ptr<platform::ViewController>& stack)
{
    TS_ASSERT_MAIN_THREAD();
    const auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(stack);
    // Accepts either a navigation stack with the form on top or the bare form itself. Anything
    // else, null included, leaves the current form and the flow's embedded controller untouched.
    const auto form = std::dynamic_pointer_cast<TSEditMagazineViewController>(
        navigation ? navigation->topViewController() : stack);
    if (!form)
        return;
    form_ = form;
    form_->setDelegate(std::static_pointer_cast<TSEditMagazineViewControllerDelegate>(sharedFrom(this)));
    magazines_->setEmbeddedLightboxNavigationController(stack);
}

void TSRootMagazineScreens::showEditMagazineViewForSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    // The form edits the current user's magazine looked up from the section, not the section
    // passed in. A section with no such magazine opens nothing.
    const auto magazine = TSUser::currentUser()->magazineForSection(section);
    if (!magazine)
        return;
    form_ = TSEditMagazineViewController::create();
    form_->setMagazine(magazine);
    form_->setDelegate(std::static_pointer_cast<TSEditMagazineViewControllerDelegate>(sharedFrom(this)));
    auto navigation = TSMagazineNavigationController::create(form_);
    navigation->setNavigationBarHidden(true);
    presentOverRoot(navigation);
}

// Unlike the form opened from the flip sheet, this one is not condensed and has no lightbox, so no
// lightbox usage event is started and its cancel path ends by dismissing the presented screen.
void TSRootMagazineScreens::showCreateMagazineView()
{
    TS_ASSERT_MAIN_THREAD();
    form_ = TSEditMagazineViewController::create();
    form_->setDelegate(std::static_pointer_cast<TSEditMagazineViewControllerDelegate>(sharedFrom(this)));
    auto navigation = TSMagazineNavigationController::create(form_);
    navigation->setNavigationBarHidden(true);
    presentOverRoot(navigation);
}

void TSRootMagazineScreens::editMagazineViewControllerWantsRelayout(TSEditMagazineViewController& form)
{
    // When the form sits in a navigation stack, the stack's popover size is used, not the form's.
    // The casts give both branches the same reference type, which the conditional needs in order
    // to bind to the controller itself.
    platform::ViewController& shown = form.navigationController()
        ? static_cast<platform::ViewController&>(*form.navigationController())
        : static_cast<platform::ViewController&>(form);
    relayoutPopoverFor(shown, shown.contentSizeForViewInPopover());
}

void TSRootMagazineScreens::editMagazineViewControllerDidTapCategoryChooserButton(
    TSEditMagazineViewController& form)
{
    chooser_ = TSMagazineCategoryChooserViewController::create();
    // Where the form sits decides how the list is shown: in the popover it is condensed and
    // wrapped in a lightbox, and elsewhere it is pushed as it is.
    chooser_->setCondensed(isInPopover(form));
    chooser_->setDelegate(
        std::static_pointer_cast<TSMagazineCategoryChooserViewControllerDelegate>(sharedFrom(this)));
    chooser_->setCategoryIdentifier(form.categoryIdentifier());
    auto* navigation = form.navigationController();
    if (!navigation)
        return;
    if (chooser_->isCondensed()) {
        // In the popover the list comes in its own lightbox.
        chooserLightbox_
            = TSLightboxViewController::magazineCategoryChooserLightboxViewControllerWithDelegate(
                std::static_pointer_cast<TSLightboxViewControllerDelegate>(sharedFrom(this)));
        // The lightbox takes the form's size, so pushing it asks for no change in the popover's.
        // The list is not passed in here; the lightbox gets chooser_ by asking
        // customViewControllerForIdentifier for the category page.
        chooserLightbox_->setContentSizeForViewInPopover(form.contentSizeForViewInPopover());
        navigation->pushViewController(chooserLightbox_, true);
        return;
    }
    navigation->pushViewController(chooser_, true);
}

void TSRootMagazineScreens::magazineCategoryChooserViewControllerDidUpdateWithCategoryIdentifier(
    TSMagazineCategoryChooserViewController&, const QString& identifier)
{
    // The choice goes to the form held now; if that form has been released already, the choice is
    // dropped.
    if (form_)
        form_->setCategoryIdentifier(identifier);
}

void TSRootMagazineScreens::magazineCategoryChooserViewControllerDidFinish(
    TSMagazineCategoryChooserViewController& chooser)
{
    auto self = sharedFrom(this);
    // The navigation is read from the list and popped before the members are released, since they
    // may be what keeps the list alive.
    if (auto* navigation = chooser.navigationController())
        navigation->popViewControllerAnimated(true);
    chooser_.reset();
    chooserLightbox_.reset();
}

void TSRootMagazineScreens::editMagazineViewControllerDidEditMagazine(TSEditMagazineViewController& form,
    const std::shared_ptr<TSSection>& magazine, const QString& title, const QString& description,
    const QString& visibility, const QString& categoryIdentifier)
{
    auto self = sharedFrom(this);
    // Keeps the form alive through its own callback. If the flow answers by calling
    // showCreatedMagazineInQuickPick, form_ is released before this call returns.
    auto keep = sharedFrom(&form);
    magazines_->editMagazineDidEdit(magazine, title, description, visibility, categoryIdentifier);
}

void TSRootMagazineScreens::editMagazineViewControllerDidCancel(TSEditMagazineViewController& form)
{
    auto self = sharedFrom(this);
    // Asked first, because the steps below release form_ and the form is not touched after that.
    // The answer picks the ending: back to the sheet if one is held, closing the popover if there
    // is none, as with a first flip, or dismissing the form presented over the root.
    const bool inPopover = isInPopover(form);
    form_.reset();
    magazines_->setEmbeddedLightboxNavigationController(nullptr);
    finishCreateMagazineLightbox(QStringLiteral("cancel"));
    if (inPopover && quickPick_) {
        // Back to the sheet the form was opened from.
        flipPopoverTo(quickPick_);
        return;
    }
    if (inPopover)
        host_.dismissPopoverAnimated(true);
    else
        host_.dismissPresentedViewControllers(true, {});
}

// --- Promotion ------------------------------------------------------------------------------------------

void TSRootMagazineScreens::presentPromoteMagazineForMagazine(
    const std::shared_ptr<TSSection>& magazine, std::int32_t numberOfItems)
{
    TS_ASSERT_MAIN_THREAD();
    // The promote screen's own rule decides whether this magazine gets one; if not, nothing is
    // created and the previous promote_ stays.
    if (!TSPromoteMagazineViewController::shouldShowPromoteForMagazine(magazine))
        return;
    promote_ = TSPromoteMagazineViewController::create();
    promote_->setMagazine(magazine);
    promote_->setNumberOfItems(numberOfItems);
    promote_->setDelegate(
        std::static_pointer_cast<TSPromoteMagazineViewControllerDelegate>(sharedFrom(this)));
    if (host_.isPhone()) {
        const auto root = host_.rootView();
        // The radius rounds only the view's own layer; clipping is needed so that subviews are cut
        // to the same corners.
        promote_->view()->layer()->setCornerRadius(8);
        promote_->view()->setClipsToBounds(true);
        // The popover is anchored to the whole root view. Without a root view the rect is empty
        // and the view null.
        showInPopover(promote_, root ? root->bounds() : platform::Rect(), root, kMagazineScreensArrowDown);
        return;
    }
    auto navigation = TSMagazineNavigationController::create(promote_);
    navigation->setNavigationBarHidden(true);
    presentOverRoot(navigation);
}

void TSRootMagazineScreens::promoteMagazineViewControllerDidTapShare(
    TSPromoteMagazineViewController& screen, const QStringList& targets)
{
    auto self = sharedFrom(this);
    // Sharing comes before closing, because the cancel path releases promote_ and the magazine and
    // item count are read from the screen.
    magazines_->promoteMagazine(screen.magazine(), targets, screen.numberOfItems());
    promoteMagazineViewControllerDidTapCancel(screen);
}

void TSRootMagazineScreens::promoteMagazineViewControllerDidTapCancel(TSPromoteMagazineViewController& screen)
{
    // Closing depends on where the screen actually is, not on the device, so one method serves
    // both the popover and the form sheet.
    if (isInPopover(screen))
        host_.dismissPopoverAnimated(true);
    else
        host_.dismissPresentedViewControllers(true, {});
    promote_.reset();
}

// --- Items and contributors ---------------------------------------------------------------------------

void TSRootMagazineScreens::showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    const auto source = host_.itemSource();
    // The section is checked before the source is asked, and a missing source, section or feed all
    // end in the same quiet return.
    const auto feed = source && section ? source->feedForSection(section) : nullptr;
    if (!feed)
        return;
    auto editor = TSMagazineEditItemsViewController::create();
    editor->setDelegate(
        std::static_pointer_cast<TSMagazineEditItemsViewControllerDelegate>(sharedFrom(this)));
    editor->setFeed(feed);
    presentOverRoot(TSMagazineNavigationController::create(editor));
}

void TSRootMagazineScreens::magazineEditItemsViewControllerDidFinish(
    TSMagazineEditItemsViewController&, bool needsReload)
{
    // The editor is dismissed in either case; the selected section is reloaded only when the
    // editor says its items need it.
    host_.dismissPresentedViewControllers(true, {});
    if (needsReload)
        host_.reloadSelectedSection();
}

void TSRootMagazineScreens::showMagazineContributorsViewForSectionCover(
    const std::shared_ptr<TSItem>& sectionCover)
{
    TS_ASSERT_MAIN_THREAD();
    // Only an item that really is a section cover, and has its section, opens the list. The cast
    // gives null for other items and for null itself.
    const auto cover = std::dynamic_pointer_cast<TSSectionCover>(sectionCover);
    if (!cover || !cover->section())
        return;
    auto list = TSMagazineContributorListViewController::create();
    list->setDelegate(
        std::static_pointer_cast<TSMagazineContributorListViewControllerDelegate>(sharedFrom(this)));
    list->setSectionCover(sectionCover);
    // Contributors can be edited only in the user's own magazines; for others the list is just for
    // viewing.
    list->setCanEdit(cover->section()->isUserMagazine());
    presentOverRoot(TSMagazineNavigationController::create(list));
}

void TSRootMagazineScreens::magazineContributorListViewControllerDidFinish(
    TSMagazineContributorListViewController&)
{
    host_.dismissPresentedViewControllers(true, {});
}

void TSRootMagazineScreens::magazineContributorListViewControllerDidSelectContributor(
    TSMagazineContributorListViewController&, const std::shared_ptr<TSSectionLink>& contributor)
{
    const std::weak_ptr<TSRootMagazineScreens> weak = sharedFrom(this);
    // The contributor's section is opened from the dismissal's completion, so the host isn't asked
    // to show it while the list is still being dismissed. The contributor is captured by value, as
    // the list that supplied it may be gone by then, and the weak pointer makes the step do
    // nothing if this object is gone too.
    host_.dismissPresentedViewControllers(true, [weak, contributor] {
        if (const auto self = weak.lock())
            self->host_.showSectionForLink(contributor, nullptr);
    });
}
