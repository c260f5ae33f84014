// TSPadRootViewControllerTOCHost: what the table-of-contents flows ask of the root's panels, answered
// by the root's search and content guide and its popovers.

#include "TSPadRootViewControllerTOCHost.h"

#include "TSPadRootPopovers.h"
#include "TSPadRootScreens.h"
#include "TSPadRootTOCPageView.h"
#include "TSPadRootViewController.h"
#include "TSPadSearchAndGuide.h"

#include "foundation/TSColorPalette.h"
#include "model/TSSectionGroupList.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "ui/TSPopoverController.h"

// True once the add-more navigation controller exists, whether or not the guide is on screen at
// that moment; visibility is answered by isContentGuideVisible() in the base class.
bool TSPadRootViewControllerTOCHost::hasContentGuideNavigationController() const
{
    return root_.searchAndGuide() && root_.searchAndGuide()->addMoreNavigationController() != nullptr;
}

void TSPadRootViewControllerTOCHost::showContentGuide()
{
    root_.searchAndGuide()->showContentGuide();
}

void TSPadRootViewControllerTOCHost::showContentGuideWithSelectionPath(const QStringList& path)
{
    // Opens the guide with the sections named by the path already chosen, where showContentGuide()
    // gives it no starting choice.
    root_.searchAndGuide()->showContentGuideWithPreselectedSectionIdentifierPath(path, QString());
}

void TSPadRootViewControllerTOCHost::hideContentGuideAnimated(bool animated)
{
    root_.searchAndGuide()->hideContentGuideAnimated(animated);
}

void TSPadRootViewControllerTOCHost::selectContentGuideSectionIdentifier(const QString& identifier)
{
    root_.searchAndGuide()->selectContentGuideSectionIdentifier(identifier);
}

bool TSPadRootViewControllerTOCHost::isSearchOverlayPresented() const
{
    // A root without its search and guide object has no overlay, so the answer is false.
    return root_.searchAndGuide() && root_.searchAndGuide()->isSearchOverlayPresented();
}

void TSPadRootViewControllerTOCHost::removeSearchOverlayAnimated(bool animated)
{
    root_.searchAndGuide()->removeSearchOverlayAnimated(animated);
}

void TSPadRootViewControllerTOCHost::presentQuickSearchFromView(
    TSPadRootTOCPageView& page, platform::View& searchView)
{
    // The page and the search view arrive as references but are handed on as shared pointers. The
    // page is first cast to its View base, as the receiver deals in plain views, and it also
    // supplies the frame for the search bar.
    if (root_.searchAndGuide())
        root_.searchAndGuide()->tableOfContentsViewDidTapSearchView(
            platform::Object::sharedFrom(static_cast<platform::View*>(&page)),
            platform::Object::sharedFrom(&searchView), page.frameForQuickSearchBar());
}

bool TSPadRootViewControllerTOCHost::hasSubsectionPopover() const
{
    // Tells only that the popover controller exists; it may be hidden, so use
    // isSubsectionPopoverVisible() to learn whether it is showing.
    return root_.popovers() && root_.popovers()->fssPopoverController() != nullptr;
}

bool TSPadRootViewControllerTOCHost::isSubsectionPopoverVisible() const
{
    const auto popovers = root_.popovers();
    return popovers && popovers->fssPopoverController()
        && popovers->fssPopoverController()->isPopoverVisible();
}

void TSPadRootViewControllerTOCHost::dismissSubsectionPopoverAnimated(bool animated)
{
    // Nothing happens when there is no sub-section popover, so flows may call this without asking
    // first.
    if (const auto& fss = root_.popovers()->fssPopoverController())
        fss->tryDismissPopover(animated);
}

void TSPadRootViewControllerTOCHost::dropSidebarNavigationController()
{
    root_.popovers()->resetSidebarNavigationController();
}

void TSPadRootViewControllerTOCHost::showBackHistoryPopover(
    const Sections& sections, const std::shared_ptr<platform::View>& anchor, platform::Size size)
{
    const auto& popovers = root_.popovers();
    if (!popovers || !anchor)
        return;
    auto list = std::make_shared<TSSectionGroupList>();
    // Sections are added in the order given, so the caller decides the order of the history. An
    // empty list still goes on to open the popover.
    for (const auto& section : sections)
        list->addSection(section);
    // The history is listed by the section picker the sub-sections use; its picks come back to the
    // popovers, which send them to the back history while this picker is theirs.
    TSPadRootPopoversHost::SubsectionPickerSettings settings;
    settings.sectionGroupList = list;
    settings.popovers = popovers;
    const auto screens = TSPadRootScreens::shared();
    // The picker factory is optional and may itself return null. In both cases the plain
    // controller below is used, so the popover always has content to show, though a blank one.
    std::shared_ptr<platform::ViewController> picker
        = screens->subsectionPicker ? screens->subsectionPicker(settings) : nullptr;
    if (!picker)
        picker = std::make_shared<platform::ViewController>();
    popovers->showPopoverForContentViewController(
        picker, anchor->bounds(), size, 1 /* up */, anchor, platform::EdgeInsets(5, 0, 5, 0), 18);
    // The popovers are told which picker is the history's own, so that its picks can be told from
    // those of an ordinary sub-section picker.
    popovers->setBackHistoryViewController(picker);
    // Read after the popover has been shown, so the colour goes to the controller the root holds
    // by then; if it holds none, the colour is skipped.
    if (const auto popover = root_.popoverController())
        popover->setBubbleColor(TSColorPalette::pageColor());
}

void TSPadRootViewControllerTOCHost::dismissRootPopoverAnimated(bool animated)
{
    root_.dismissPopoverAnimated(animated);
}
