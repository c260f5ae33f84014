#pragma once

#include "toc/TSTOCSectionButton.h"

// The tile of a service section (the user's timeline on a service of the service list). Until the
// user signs in to the service it is a sign-in tile: the service's colour and its sign-in text at
// the bottom, in up to three lines; a tap offers the account setup. Signed in, it is a live tile.
class TSTOCServiceButton : public TSTOCSectionButton {
public:
    using TSTOCSectionButton::TSTOCSectionButton;
    ~TSTOCServiceButton() override;

    bool isAddServiceButton() const override;
    std::optional<platform::Color> fillColor() override;
    QString subtitle() const override;
    std::int32_t subtitleMaxNumberOfLines() const override { return 3; }
    bool shouldBottomAlignSubtitle() const override { return true; }
    // What the tile's lower half shows at the bottom; also its accessibility hint.
    QString serviceText() const;
};
