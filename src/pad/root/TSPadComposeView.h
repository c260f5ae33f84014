#pragma once

// The panel the root's compose overlay lays over the pages is the social compose view.
#include "social/TSComposeView.h"

using TSPadComposeView = TSComposeView;
