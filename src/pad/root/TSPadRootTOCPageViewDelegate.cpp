/*
 * Gives the page delegate interface's virtual destructor its out-of-line definition.
 */
#include "pad/root/TSPadRootTOCPageViewDelegate.h"

TSPadRootTOCPageViewDelegate::~TSPadRootTOCPageViewDelegate() = default;
