/*
 * Anchors the page interface with an out-of-line definition of its destructor.
 */
#include "pad/root/TSPadRootFlippablePage.h"

TSPadRootFlippablePage::~TSPadRootFlippablePage() = default;
