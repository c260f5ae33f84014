#pragma once

// Puts the flip-into-magazine sheet and the first-flip lightbox (the condensed form that makes a
// first magazine) among the tablet root's screens; the common root's magazine screens take them as
// their delegate when the root shows them.
namespace TSPadMagazineScreens {
void install();
void uninstall();
} // namespace TSPadMagazineScreens
