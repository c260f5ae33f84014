#pragma once

#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// What every fuzz target shares: the process a reader runs in, and the way a broken property is told.
namespace fuzzsupport {

// Sets up what the readers expect of the running reader, once per process: a headless GUI
// application on this thread (the main thread), a fresh application home, the shipped resources and
// a quiet logger. Assertions are written to standard error once per place; with
// TESSARY_FUZZ_ASSERTIONS_ABORT=1 the first one ends the run as a crash.
void startApplication(int* argc, char*** argv);

// The fuzzer's bytes as a byte array that shares them (valid for the call only).
QByteArray bytes(const std::uint8_t* data, std::size_t size);

// Runs the main run loop until `done` holds (or a bound of real time passes): the work the
// readers post to the main thread, and what parse lanes hand back.
bool runUntil(const std::function<bool()>& done, double boundSeconds = 10.0);
// Runs what is posted to the main thread now, a few turns deep.
void drainMainThread();

// A property that does not hold: prints what and the detail, then aborts so that the fuzzer keeps
// the input.
[[noreturn]] void fail(const char* property, const QString& detail);
inline void check(bool holds, const char* property, const QString& detail = QString())
{
    if (!holds)
        fail(property, detail);
}

// A short printable form of a value, for failure messages.
QString describe(const platform::Value& value);
// Where two values first differ (a path of keys and indexes) and how, numbers and dates in full.
QString difference(const platform::Value& a, const platform::Value& b);

} // namespace fuzzsupport
