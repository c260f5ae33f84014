/*
 * Holds the out-of-line, defaulted destructor of the abstract magazine client.
 */
#include "magazines/TSMagazineControlling.h"

TSMagazineControlling::~TSMagazineControlling() = default;
