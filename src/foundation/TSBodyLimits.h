#pragma once

#include <cstdint>

// What a response's body is, for the most of it the reader takes in. A feed is limited twice: each
// object of its stream, and the stream as a whole.
enum class TSBodyKind { Response, Configuration, FeedObject, FeedStream, Picture, Article };

// The most bytes (decoded) of a body of that kind; an answer past it fails and is dropped. The one
// place the limits are set: each is a user default ("Maximum…Length") that the configuration file
// never sets, and a stored value that is not a positive number reads as the built-in default. Any
// thread.
std::int64_t ts_maximumBodyLength(TSBodyKind kind);
std::int64_t ts_defaultMaximumBodyLength(TSBodyKind kind);
