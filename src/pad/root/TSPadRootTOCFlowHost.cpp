/*
 * Gives the host interface's virtual destructor its out-of-line definition.
 */
#include "pad/root/TSPadRootTOCFlowHost.h"

TSPadRootTOCFlowHost::~TSPadRootTOCFlowHost() = default;
