#pragma once

#include <memory>

namespace platform {
class OperationQueue;
}

// The process-wide operation queues, one per kind of resource the work uses, so that the width of
// each kind is bounded once for the whole program and page flips can hold back disk and processor
// work (setSuspended). Each is made on first use, thread-safely, and lives until the process ends;
// every call returns the same queue. Any thread.

// Work that only computes: as wide as the processor count.
std::shared_ptr<platform::OperationQueue> cpuOperationQueue();
// File reads and writes: three at once.
std::shared_ptr<platform::OperationQueue> diskOperationQueue();
// Network operations that a screen cancels when it goes: three at once.
std::shared_ptr<platform::OperationQueue> networkOperationQueue();
// The device's photo and music libraries: one at a time.
std::shared_ptr<platform::OperationQueue> deviceOperationQueue();
