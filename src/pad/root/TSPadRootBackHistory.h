#pragma once

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class View;
} // namespace platform
class TSHistoryController;
class TSHistoryControllerStackFrame;
class TSPadRootTOCFlowHost;
class TSPadRootTOCPages;
class TSSection;

// The back button of the tablet's section pages and the history behind it: its title, where a tap
// leads (back to where a jump inside the section started, to the previous section, to the cover or
// to the table of contents), the history list a long press shows, and the animated return to a
// section of the history with the item that was open in it. The history is the shared back-button
// stack of TSHistoryController. Main thread.
class TSPadRootBackHistory {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using Frame = std::shared_ptr<TSHistoryControllerStackFrame>;
    static inline const QString kTOCHistorySectionIdentifier
        = QStringLiteral("TSTocHistorySectionIdentifier");
    static constexpr float kPopoverWidth = 320;
    static constexpr float kSectionCellRowHeight = 44;
    static constexpr std::uint32_t kReturnFlipLeaves = 3;

    TSPadRootBackHistory(TSPadRootTOCFlowHost& host, TSPadRootTOCPages& pages);
    ~TSPadRootBackHistory();

    // After the more-cover-stories action on the cover, the back button leads to the cover.
    bool gridViewBackButtonFlipsToCover() const { return flipsToCover_; }
    void setGridViewBackButtonFlipsToCover(bool flips) { flipsToCover_ = flips; }

    QString backButtonTitle() const;
    void didTapBackButton();
    void didLongPressBackButton(const std::shared_ptr<platform::View>& buttonView);
    bool shouldShowBackHistoryPopover() const;
    void showBackHistoryPopoverFromView(const std::shared_ptr<platform::View>& anchor);
    bool isShowingBackHistoryPopover() const { return showingPopover_; }
    // A section picked in the history list; the table-of-contents entry returns to the contents.
    void didPickBackHistorySection(const SectionPtr& section);
    void backHistoryPopoverDidDismiss() { showingPopover_ = false; }

    bool shouldReturnBackFromWithinSectionNavigationEvent() const;
    void returnBackFromWithinSectionNavigationEvent();

    // The history entry that stands for the table of contents; equal to every other such entry.
    static SectionPtr tocHistorySection();
    // The history's sections, newest first, then the table-of-contents entry.
    std::vector<SectionPtr> backHistorySections() const;
    void popToBackButtonSection(const SectionPtr& section);

    // The frame whose open item the end of the return flip opens again; taken once.
    const Frame& itemStateToRestoreAfterFlip() const { return itemStateToRestoreAfterFlip_; }
    Frame takeItemStateToRestoreAfterFlip();

private:
    std::shared_ptr<TSHistoryController> history() const;

    TSPadRootTOCFlowHost& host_;
    TSPadRootTOCPages& pages_;
    bool flipsToCover_ = false;
    bool showingPopover_ = false;
    Frame itemStateToRestoreAfterFlip_;
};
