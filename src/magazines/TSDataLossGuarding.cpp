/*
 * Defines the interface's destructor out of line; it has no work of its own.
 */
#include "magazines/TSDataLossGuarding.h"

TSDataLossGuarding::~TSDataLossGuarding() = default;
