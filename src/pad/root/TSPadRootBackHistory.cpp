/*
 * Decides where the back button leads and carries out the return. A tap tries the start of a jump
 * inside the section, then the previous section, then the cover, then the table of contents.
 * Returning to a section unwinds the shared history stack, selects the section's feed and page
 * through the host, and starts a backward flip from a picture taken beforehand. A frame with an
 * open item is kept until the end of that flip takes it.
 */
#include "pad/root/TSPadRootBackHistory.h"

#include "app/TSHistoryController.h"
#include "foundation/StringFormatting.h"
#include "model/TSAlbum.h"
#include "model/TSSection.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCFlowHost.h"
#include "pad/root/TSPadRootTOCPages.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"

#include <algorithm>

TSPadRootBackHistory::TSPadRootBackHistory(TSPadRootTOCFlowHost& host, TSPadRootTOCPages& pages)
    : host_(host)
    , pages_(pages)
{
}

TSPadRootBackHistory::~TSPadRootBackHistory() = default;

std::shared_ptr<TSHistoryController> TSPadRootBackHistory::history() const
{
    return TSHistoryController::sharedController();
}

QString TSPadRootBackHistory::backButtonTitle() const
{
    // These tests run in the same order as those for a tap, so the title names the section or
    // cover a tap falls through to. With neither, three spaces are returned rather than an empty
    // title.
    if (const auto section = history()->backButtonSection()) {
        const QString name = section->displayName();
        return name.isEmpty() ? TSLocalizedStringForKey(QStringLiteral("BACK_BUTTON")) : name;
    }
    if (flipsToCover_)
        return TSLocalizedStringForKey(QStringLiteral("GRID_VIEW_BACK_BUTTON_COVER"));
    return QStringLiteral("   ");
}

bool TSPadRootBackHistory::shouldReturnBackFromWithinSectionNavigationEvent() const
{
    const auto controller = history();
    if (!controller->didMultiFlipWithinSection())
        return false;
    // The current page may have no item page index, for instance outside the section's item pages;
    // that counts as being elsewhere, so the return is offered.
    const auto current = host_.pageSequence().itemPageIndexForIndex(host_.selectedPageIndex());
    return !current || *current != controller->pageIndexForWithinSectionNavigation();
}

void TSPadRootBackHistory::returnBackFromWithinSectionNavigationEvent()
{
    const auto controller = history();
    host_.multiFlipToIndex(
        host_.pageSequence().pageIndexForItemPageIndex(controller->pageIndexForWithinSectionNavigation()));
    // Reset after the target has been read, so that the next tap moves on to the previous section.
    controller->resetWithinSectionNavigationPageIndex();
}

void TSPadRootBackHistory::didTapBackButton()
{
    TS_ASSERT_MAIN_THREAD();
    if (shouldReturnBackFromWithinSectionNavigationEvent()) {
        returnBackFromWithinSectionNavigationEvent();
    } else if (const auto section = history()->backButtonSection()) {
        popToBackButtonSection(section);
    } else if (flipsToCover_) {
        host_.beginFlipToView(host_.coverPageView(), kReturnFlipLeaves, 0);
    } else {
        pages_.showLastSelectedTOCViewAnimated(true);
    }
}

bool TSPadRootBackHistory::shouldShowBackHistoryPopover() const
{
    return !history()->backButtonStackFrames().empty();
}

void TSPadRootBackHistory::didLongPressBackButton(const std::shared_ptr<platform::View>& buttonView)
{
    if (shouldShowBackHistoryPopover())
        showBackHistoryPopoverFromView(buttonView);
}

TSPadRootBackHistory::SectionPtr TSPadRootBackHistory::tocHistorySection()
{
    // Built anew on each call; the fixed identifier is what didPickBackHistorySection compares to
    // tell this entry from real sections.
    auto section = TSSection::sectionWithIdentifier(kTOCHistorySectionIdentifier);
    platform::Value::Dictionary info;
    info.set(QStringLiteral("drawerIconFilename"), QStringLiteral("history-toc.png"));
    section->setSectionInfo(std::move(info));
    section->setRowDisplayName(TSLocalizedStringForKey(QStringLiteral("TOC_GOTO_MSG")));
    return section;
}

std::vector<TSPadRootBackHistory::SectionPtr> TSPadRootBackHistory::backHistorySections() const
{
    std::vector<SectionPtr> sections = history()->backButtonStackSections();
    std::reverse(sections.begin(), sections.end());
    sections.push_back(tocHistorySection());
    return sections;
}

void TSPadRootBackHistory::showBackHistoryPopoverFromView(const std::shared_ptr<platform::View>& anchor)
{
    if (showingPopover_) {
        host_.dismissRootPopoverAnimated(false);
        showingPopover_ = false;
    }
    // The contents entry is part of the count: two history sections give three rows, and 3 * 44
    // makes the list 132 high.
    const auto sections = backHistorySections();
    showingPopover_ = true;
    host_.showBackHistoryPopover(
        sections, anchor, platform::Size(kPopoverWidth, float(sections.size()) * kSectionCellRowHeight));
}

void TSPadRootBackHistory::didPickBackHistorySection(const SectionPtr& section)
{
    if (showingPopover_) {
        host_.dismissRootPopoverAnimated(true);
        showingPopover_ = false;
    }
    if (!section)
        return;
    if (section->identifier() == kTOCHistorySectionIdentifier)
        pages_.showLastSelectedTOCViewAnimated(true);
    else
        popToBackButtonSection(section);
}

TSPadRootBackHistory::Frame TSPadRootBackHistory::takeItemStateToRestoreAfterFlip()
{
    // Taking the frame empties the member, so a later flip finds nothing to restore.
    return std::exchange(itemStateToRestoreAfterFlip_, nullptr);
}

void TSPadRootBackHistory::popToBackButtonSection(const SectionPtr& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (!section)
        return;
    const auto controller = history();
    // Read before the stack is unwound below, which removes the entry for this section.
    const Frame frame = controller->backButtonStackFrameForSection(section);
    std::shared_ptr<TSFeed> feed = frame && frame->singleItemFeedItem()
        ? host_.feedForItem(frame->singleItemFeedItem())
        : host_.feedForSection(section);
    const auto openItem = frame ? frame->selectedItem() : nullptr;
    // An open album is not reopened; the return then ends on the section page.
    const bool restoresItem = openItem && !std::dynamic_pointer_cast<TSAlbum>(openItem);

    const auto leavingView = host_.selectedPageView();
    if (restoresItem) {
        // Ad state changes stay ignored during the flip; TSPadRootFlipping turns them back on when
        // a turn ends.
        host_.setIgnoreAdStateChanges(true);
        itemStateToRestoreAfterFlip_ = frame;
    }
    // The picture has to be taken now, while the view still shows what is being left; the steps
    // below change the selected feed and page.
    const auto topImage = host_.snapshotOfView(leavingView);

    const auto sections = controller->backButtonStackSections();
    const auto found = std::find_if(sections.begin(), sections.end(),
        [&](const SectionPtr& s) { return s && (s == section || s->isEqual(*section)); });
    if (found == sections.end()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't find back button section in history stack: %1")
                                 .arg(section->description()));
    } else {
        // The chosen section is popped along with everything newer, as it becomes the current one.
        // With A, B, C on the stack, choosing B gives keep = 1 and leaves A.
        const std::size_t keep = std::size_t(found - sections.begin());
        while (controller->backButtonStackSections().size() > keep)
            controller->popBackButtonSection();
    }

    host_.setUsageFromContextDictionary(
        host_.fromContextDictionaryWithSourceIdentifier(QStringLiteral("backtracking")));
    host_.setSelectedFeedRestoringFrame(feed, frame);
    const TSPadPageSequence& sequence = host_.pageSequence();
    // The sequence is consulted after the feed is set, so the limits are those of the restored
    // section. With content pages 3 to 9, a remembered page 7 is kept, while 12 or a negative
    // value falls back to 3.
    std::uint32_t pageIndex = sequence.firstContentPageIndex();
    if (frame && frame->sectionSelectedPageIndex() >= 0) {
        const auto kept = std::uint32_t(frame->sectionSelectedPageIndex());
        if (kept >= sequence.firstContentPageIndex() && kept <= sequence.maxPageIndex())
            pageIndex = kept;
    }
    host_.setSelectedPageIndex(pageIndex);
    host_.forceReloadFlipViewControllerWithSelectedIndex(pageIndex);

    TSPadRootTOCFlowHost::RestoredItemView restored;
    if (restoresItem)
        restored = host_.prepareItemViewForRestoringFrame(frame);
    // Without a restored item view the flip lands on the section page selected above.
    const auto destination = restored.view ? restored.view : host_.selectedPageView();
    const auto bottomImage
        = restored.view && restored.image ? restored.image : host_.snapshotOfView(destination);
    host_.beginFlipFromView(leavingView, destination, kReturnFlipLeaves, 0, topImage, bottomImage);
}
