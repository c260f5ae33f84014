/*
 * Keeps the shared back-button stack and the page index for jumps within a section. Frames go on
 * and come off at the back of one vector, so the lookups read the newest from there and the oldest
 * from the front. Each push, pop or reset also clears the page index, since that index belongs to
 * the section being left. Trimming for memory empties the pages of older frames but leaves the
 * frames themselves, so the stack's depth and sections stay the same.
 */
#include "TSHistoryController.h"

#include "model/TSSection.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"

namespace {

std::shared_ptr<TSHistoryController>& sharedHistorySlot()
{
    static std::shared_ptr<TSHistoryController> shared;
    return shared;
}

} // namespace

TSHistoryController::TSHistoryController() = default;
TSHistoryController::~TSHistoryController() = default;

std::shared_ptr<TSHistoryController> TSHistoryController::sharedController()
{
    // The check and the creation below take no lock, so they rely on every caller being on the
    // main thread.
    TS_ASSERT_MAIN_THREAD();
    auto& shared = sharedHistorySlot();
    if (!shared)
        shared = std::make_shared<TSHistoryController>();
    return shared;
}

void TSHistoryController::resetSharedForTesting()
{
    // Only the slot is emptied here; the next sharedController() call builds the new object, and
    // code still holding the old pointer keeps the old stack.
    sharedHistorySlot().reset();
}

TSHistoryController::Frame TSHistoryController::backButtonStackFrame() const
{
    return frames_.empty() ? nullptr : frames_.back();
}

std::shared_ptr<TSSection> TSHistoryController::backButtonSection() const
{
    const Frame frame = backButtonStackFrame();
    return frame ? frame->section() : nullptr;
}

std::vector<std::shared_ptr<TSSection>> TSHistoryController::backButtonStackSections() const
{
    // Sections come out in stack order, oldest first, one entry per frame; a frame without a
    // section yields a null entry.
    std::vector<std::shared_ptr<TSSection>> sections;
    sections.reserve(frames_.size());
    for (const Frame& frame : frames_)
        sections.push_back(frame->section());
    return sections;
}

TSHistoryController::Frame TSHistoryController::backButtonStackFrameForSection(
    const std::shared_ptr<TSSection>& section) const
{
    if (!section)
        return nullptr;
    // Sections are matched with isEqual rather than by pointer, and the search starts at the
    // oldest frame, so when a section is on the stack twice the deeper frame is returned.
    for (const Frame& frame : frames_) {
        if (frame->section() && frame->section()->isEqual(*section))
            return frame;
    }
    return nullptr;
}

void TSHistoryController::pushBackButtonStackFrame(const Frame& frame)
{
    TS_ASSERT_MAIN_THREAD();
    if (!frame) {
        TS_ASSERTION_FAILURE(QStringLiteral("Attempting to push nil frame on TSHistoryController's stack."));
        return;
    }
    frames_.push_back(frame);
    // With 20 frames held, a push makes 21 and the range erased is 21 - 20 = 1 frame from the
    // front.
    if (frames_.size() > kMaximumFrames)
        frames_.erase(
            frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() - kMaximumFrames));
    resetWithinSectionNavigationPageIndex();
}

void TSHistoryController::popBackButtonSection()
{
    TS_ASSERT_MAIN_THREAD();
    if (frames_.empty())
        TS_ASSERTION_FAILURE(QStringLiteral("Tried to pop empty back button stack in TSHistoryController."));
    else
        frames_.pop_back();
    // The index is cleared even when there was nothing to pop.
    resetWithinSectionNavigationPageIndex();
}

void TSHistoryController::resetBackButtonStack()
{
    TS_ASSERT_MAIN_THREAD();
    // This strong reference keeps the controller alive while observers run. The notification goes
    // out before the clear, so observers can still read the frames that are about to go.
    auto self = sharedFrom(this);
    platform::NotificationCenter::defaultCenter().post(
        kTSHistoryControllerWillResetBackButtonStackNotification, self);
    frames_.clear();
    resetWithinSectionNavigationPageIndex();
}

void TSHistoryController::trimForMemoryWarning()
{
    TS_ASSERT_MAIN_THREAD();
    if (frames_.size() <= kFramesKeptOnMemoryWarning)
        return;
    // With 5 frames, 5 - 2 = 3, so frames 0 to 2 lose their pages and the top two, 3 and 4, keep
    // theirs.
    const std::size_t trimmed = frames_.size() - kFramesKeptOnMemoryWarning;
    for (std::size_t i = 0; i < trimmed; ++i)
        frames_[i]->discardPages();
}
