#pragma once

// The partner meter's roadblock in the tablet's opened items: the item views' roadblock slot filled
// with the ads layer's TSMeterRoadblockView. install() fills the slot; uninstall() empties it (tests).
class TSPadMeterRoadblock {
public:
    static void install();
    static void uninstall();
};
