#pragma once

#include "platform/base/Value.h"

// A record that the service describes as a dictionary: built from one, refreshed from a newer one of
// the same thing, and written back as one (for caches, request bodies and debugging).
class TSCoding {
public:
    virtual ~TSCoding();

    // Reads a first dictionary into a record that holds its defaults. Records that behave differently
    // while being built (no notifications) override it; the default is updateWithDictionary.
    virtual void initWithDictionary(const platform::Value& dictionary) = 0;
    // Takes the values of a dictionary into the record; absent keys leave fields unchanged.
    virtual void updateWithDictionary(const platform::Value& dictionary) = 0;
    // The record as a dictionary of property-list values.
    virtual platform::Value dictionaryValue() const = 0;
};
