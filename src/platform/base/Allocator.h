#pragma once

namespace platform {

// Sets the process's allocator up for a reader that holds a few page-sized pictures at a time and
// lets them go as pages turn: memory freed is handed back to the system at once instead of being
// kept for a while in case it is asked for again, so that what the reader holds at rest is what it
// uses. Called first thing in main; does nothing where the allocator is the C library's (the
// sanitizer build).
void configureAllocator();

} // namespace platform
