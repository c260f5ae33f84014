/*
 * Gives the host interface's virtual destructor its one out-of-line definition.
 */
#include "pad/root/TSPadRootFlippingHost.h"

TSPadRootFlippingHost::~TSPadRootFlippingHost() = default;
