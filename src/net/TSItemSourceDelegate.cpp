/*
 * Defines the delegate interface's virtual destructor, which each implementing class's destructor
 * runs last.
 */
#include "net/TSItemSourceDelegate.h"

TSItemSourceDelegate::~TSItemSourceDelegate() = default;
