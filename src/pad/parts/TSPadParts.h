#pragma once

// The tablet's parts above the shell, in one list that the program, the walkthrough and the
// benchmarks install at start (after installServiceLayers()): the item views (TSPadItemParts), the
// table-of-contents pages and the section cover item views, the social buttons of the items' cards,
// opened items and corners, and the services' sign-in screen, the flip-into-magazine sheet and the
// first-flip form.
// Each part fills only its own slots, so the order among them does not matter. uninstall() takes
// them away again (tests).
class TSPadParts {
public:
    static void install();
    static void uninstall();
};
