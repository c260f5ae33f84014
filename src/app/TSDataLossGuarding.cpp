#include "app/TSDataLossGuarding.h"

TSDataLossGuarding::~TSDataLossGuarding() = default;
