#include "app/TSRootFlowHost.h"

TSRootFlowHost::~TSRootFlowHost() = default;
