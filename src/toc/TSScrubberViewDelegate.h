#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class TSScrubberView;

// The owner of a page scrubber. Every index is a page index of the section's pages, skipped pages
// (ads) included.
class TSScrubberViewDelegate {
public:
    virtual ~TSScrubberViewDelegate() = default;
    virtual void scrubberViewWillBeginScrubbing(TSScrubberView& scrubber) = 0;
    // The page under the finger changed while it tracks.
    virtual void didScrubToIndex(TSScrubberView& scrubber, std::uint32_t index) = 0;
    // The finger lifted (or the touch was cancelled, or an accessibility adjustment was made).
    virtual void didFinishScrubbingToIndex(
        TSScrubberView& scrubber, std::uint32_t index, std::uint32_t fromIndex)
        = 0;
    // An end button was tapped: the first or the last page.
    virtual void flipToPage(TSScrubberView& scrubber, std::uint32_t index) = 0;
    // Whether a new count glides the dots to their places; no answer: yes.
    virtual std::optional<bool> shouldScrubberViewAnimate(TSScrubberView& scrubber) = 0;
    // The end buttons' texts; no answer: empty.
    virtual std::optional<QString> leftButtonTextForScrubberView(TSScrubberView& scrubber) = 0;
    virtual std::optional<QString> rightButtonTextForScrubberView(TSScrubberView& scrubber) = 0;
};
