#pragma once

#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"

// Main-thread entry points of views, layers, transactions, gesture recognizers, feeds, the item source
// and the user start with TS_ASSERT_MAIN_THREAD(). In debug builds (the test build among them) a call
// from another thread is reported as an assertion, which fails the test that made it; release builds
// check nothing. Before the Qt application exists there is no main thread to check against.
#ifndef NDEBUG
#define TS_ASSERT_MAIN_THREAD()                                                                              \
    TS_ASSERT(::platform::RunLoop::isMainThreadOrNone(), "called off the main thread")
#else
#define TS_ASSERT_MAIN_THREAD()                                                                              \
    do {                                                                                                     \
    } while (0)
#endif
