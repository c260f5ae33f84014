#pragma once

// The phone's parts above the shell, in one list that the program, the walkthrough and the benchmarks
// install at start (after installServiceLayers()): the media layer's audio page button, the header's
// audio button and drawer, and the video page's inline player in the timeline.
class TSNanoParts {
public:
    static void install();

private:
    static void installMediaParts();
};
