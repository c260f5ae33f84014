/*
 * Defines the interface's virtual destructor out of line, for deletion through base pointers.
 */
#include "model/TSServiceDescription.h"

TSServiceDescription::~TSServiceDescription() = default;
