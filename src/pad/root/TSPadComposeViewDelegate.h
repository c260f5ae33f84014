#pragma once

// What the compose panel asks of the root's compose overlay.
#include "social/TSComposeViewDelegate.h"

class TSComposeView;
using TSPadComposeView = TSComposeView;
using TSPadComposeViewDelegate = TSComposeViewDelegate;
