#pragma once

#include "TSHistoryControllerStackFrame.h"

#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

inline const QString kTSHistoryControllerWillResetBackButtonStackNotification
    = QStringLiteral("kTSHistoryControllerWillResetBackButtonStackNotification");

// The process-wide back-button stack of the tablet root (oldest frame first) and the one page index
// to return to after a jump within a section. Each frame holds its section's pages and items, so
// the stack is bounded (the oldest frames go first) and a memory warning keeps only the newest
// frames' pages. Main thread.
class TSHistoryController : public platform::Object {
public:
    using Frame = std::shared_ptr<TSHistoryControllerStackFrame>;
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;
    // The deepest stack kept; pushing beyond it drops the oldest frame.
    static constexpr std::size_t kMaximumFrames = 20;
    // Frames whose pages survive a memory warning, counted from the top.
    static constexpr std::size_t kFramesKeptOnMemoryWarning = 2;

    TSHistoryController();
    ~TSHistoryController() override;
    QString className() const override { return QStringLiteral("TSHistoryController"); }

    static std::shared_ptr<TSHistoryController> sharedController();
    // Replaces the shared controller with a fresh one; for tests.
    static void resetSharedForTesting();

    Frame backButtonStackFrame() const;
    std::shared_ptr<TSSection> backButtonSection() const;
    std::vector<Frame> backButtonStackFrames() const { return frames_; }
    std::vector<std::shared_ptr<TSSection>> backButtonStackSections() const;
    Frame backButtonStackFrameForSection(const std::shared_ptr<TSSection>& section) const;

    void pushBackButtonStackFrame(const Frame& frame);
    void popBackButtonSection();
    void resetBackButtonStack();

    bool didMultiFlipWithinSection() const { return pageIndex_ != kNotFound; }
    std::uint32_t pageIndexForWithinSectionNavigation() const { return pageIndex_; }
    void setPageIndexForWithinSectionNavigation(std::uint32_t index) { pageIndex_ = index; }
    void resetWithinSectionNavigationPageIndex() { pageIndex_ = kNotFound; }

    // Drops the laid-out pages of all but the newest frames; the application delegate calls it on a
    // memory warning.
    void trimForMemoryWarning();

private:
    std::vector<Frame> frames_;
    std::uint32_t pageIndex_ = kNotFound;
};
