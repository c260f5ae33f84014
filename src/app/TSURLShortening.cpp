/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "app/TSURLShortening.h"

TSURLShortening::~TSURLShortening() = default;
