/*
 * Holds the out-of-line destructor of the dictionary record interface.
 */
#include "model/TSCoding.h"

TSCoding::~TSCoding() = default;
