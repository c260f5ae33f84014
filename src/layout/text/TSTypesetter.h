#pragma once

#include "layout/text/TSTextStorage.h"
#include "platform/graphics/Typesetter.h"

#include <memory>

// A text frozen for layout: the characters and attributes lines refer to, and the platform
// typesetter that breaks and shapes them. Made once per text and shared by every line made from it.
class TSTypesetter {
public:
    explicit TSTypesetter(TSTextStorage storage);

    static std::shared_ptr<const TSTypesetter> make(const TSTextStorage& storage)
    {
        return std::make_shared<const TSTypesetter>(storage);
    }

    const TSTextStorage& storage() const { return storage_; }
    const QString& text() const { return storage_.text(); }
    int length() const { return storage_.length(); }
    const platform::Typesetter& typesetter() const { return typesetter_; }

    int suggestLineBreak(int start, float width) const { return typesetter_.suggestLineBreak(start, width); }

private:
    TSTextStorage storage_;
    platform::Typesetter typesetter_;
};
