#pragma once

class TSTOCSectionButton;

// What a section tile asks of the page that shows it.
class TSTOCSectionButtonDelegate {
public:
    virtual ~TSTOCSectionButtonDelegate() = default;
    // Whether the tile's page is the one on screen: only then does it take new items.
    virtual bool isDisplayingSectionButton(TSTOCSectionButton& button) = 0;
    // The tile's look changed; the page coalesces these into one change report.
    virtual void sectionButtonContentDidChange(TSTOCSectionButton& button) = 0;
    // The tile's close button was pressed in edit mode.
    virtual void sectionButtonDidPressRemoveButton(TSTOCSectionButton& button) = 0;
};
