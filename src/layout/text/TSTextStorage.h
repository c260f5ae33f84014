#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Typesetter;
}

// What one stretch of characters looks like in the text engine's storage.
struct TSTextRunAttributes {
    std::shared_ptr<const platform::Font> font;
    std::optional<platform::Color> color;
    std::optional<float> kern;
    int underlineStyle = 0;
    std::optional<platform::Color> underlineColor;
    // An inline object's box (an image): the character it sits on is laid out as that box.
    std::optional<platform::TextPlaceholder> placeholder;

    bool operator==(const TSTextRunAttributes& other) const;
    platform::TextAttributes textAttributes() const;
};

// Characters with attributes kept as runs that cover the text exactly; what the typesetter and the
// lines are made from. Ranges are UTF-16 units; callers keep them inside the text.
class TSTextStorage {
public:
    TSTextStorage() = default;
    explicit TSTextStorage(const QString& text);

    const QString& text() const { return text_; }
    int length() const { return int(text_.size()); }

    // The attributes at an index inside the text and, optionally, the whole run that has them.
    const TSTextRunAttributes& attributesAt(int index, platform::TextRange* effectiveRange = nullptr) const;
    // Changes the attributes over a range by calling change on each stretch of it.
    template <typename F> void modify(platform::TextRange range, F&& change)
    {
        if (range.length <= 0)
            return;
        const size_t first = split(range.location);
        const size_t last = split(range.end());
        for (size_t i = first; i < last; ++i)
            change(runs_[i].attributes);
        coalesce();
    }
    void setAttributes(platform::TextRange range, const TSTextRunAttributes& attributes);

    // Replaces the range by plain characters that take the attributes of the first replaced
    // character (of the character before an empty range, or after it at the start).
    void replace(platform::TextRange range, const QString& text);
    // Replaces the range by another storage's characters with their attributes.
    void replace(platform::TextRange range, const TSTextStorage& other);
    void append(const TSTextStorage& other) { replace({ length(), 0 }, other); }
    TSTextStorage substorage(platform::TextRange range) const;

    // The runs as the typesetter takes them, and a typesetter of the whole text.
    std::vector<platform::AttributedRun> attributedRuns() const;
    std::shared_ptr<platform::Typesetter> makeTypesetter() const;

private:
    struct Run {
        int length = 0;
        TSTextRunAttributes attributes;
    };
    // The index of the run that starts at offset, splitting the run that holds it.
    size_t split(int offset);
    void coalesce();

    QString text_;
    std::vector<Run> runs_;
};
