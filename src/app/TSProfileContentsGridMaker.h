#pragma once

#include "profiles/TSProfileContentsGrids.h"

// Makes the profile screen's contents grid: the table of contents' tile grid in the form the
// screen asks for, reporting to the screen; in the standard form with the screen's head and the
// panel of the person's magazines above the tiles; while a screen reader runs, the favourites
// picker with the screen's head and that panel above its rows. install() puts it behind the
// profiles' slot.
class TSProfileContentsGridMaker : public TSProfileContentsGrids {
public:
    static void install();

    Grid contentsGridForProfileScreen(TSProfileViewController& screen, const Request& request) override;
    Grid favoritesListForProfileScreen(TSProfileViewController& screen, const Request& request) override;
    void profileViewDidChangeSize(platform::ViewController& grid) override;
};
