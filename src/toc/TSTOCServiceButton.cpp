#include "toc/TSTOCServiceButton.h"

TSTOCServiceButton::~TSTOCServiceButton() = default;
