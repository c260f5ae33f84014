#include "app/TSReadLaterSaving.h"

TSReadLaterSaving::~TSReadLaterSaving() = default;
