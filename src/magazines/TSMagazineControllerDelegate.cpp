/*
 * Defines the delegate's virtual destructor, its only virtual method not inline.
 */
#include "magazines/TSMagazineControllerDelegate.h"

TSMagazineControllerDelegate::~TSMagazineControllerDelegate() = default;
