/*
 * Defines LogSink's virtual destructor out of line, giving its vtable one home.
 */
#include "platform/base/LogSink.h"

namespace platform {

LogSink::~LogSink() = default;

} // namespace platform
