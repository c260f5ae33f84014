#pragma once

#include "toc/TSTOCSectionButton.h"

// The tile of a service section (one the user reaches by signing in to that service).
class TSTOCServiceButton : public TSTOCSectionButton {
public:
    using TSTOCSectionButton::TSTOCSectionButton;
    ~TSTOCServiceButton() override;
};
