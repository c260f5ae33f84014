#include "TSAppRootHooks.h"

TSAppRootHooks::~TSAppRootHooks() = default;
