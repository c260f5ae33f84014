#pragma once

#include "layout/text/TSLineBreaking.h"
#include "layout/text/TSTextStorage.h"
#include "platform/base/Mutex.h"
#include "platform/graphics/LineBreakMode.h"

#include <QtGui/QPainterPath>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

class TSAttributedText;

// The lines most recently laid out, by everything that decides them: the characters and their
// looks, the paragraph properties the line breaker reads, the paths, the flow-around path, the line
// limit, the line-height rule and the screen's rounding. A view measures its text while it lays out
// and its label draws the same text in the same frame moments later; both ask for the same lines,
// and breaking them is the dearest part of either. Lines are immutable, so a layout made for one
// string serves every equal one. Any thread; entries go when the application does.
class TSLineLayoutCache {
public:
    // Everything but the characters and their looks, which a lookup compares with its own storage
    // rather than copying it into the key.
    struct Key {
        std::uint8_t alignment = 0;
        platform::LineBreakMode lineBreakMode = platform::LineBreakMode::WordWrap;
        float lineHeightMultiple = 1;
        float maxSingleLineHeight = 0;
        // One rectangle (a label's single column) keeps its height apart: a layout that ended by
        // its limit or its text holds the same lines in any rectangle tall enough for them, so the
        // lines measured in an unbounded column serve the label sized to them.
        std::optional<QRectF> column;
        std::vector<QPainterPath> paths; // any other paths
        std::optional<QPainterPath> flowAroundPath;
        std::uint32_t maxNumberOfLines = 0;
        bool useConstantLineHeight = true;
        bool halfPointRounding = false;
        std::size_t hash = 0;

        // Everything but the column's height (and the storage).
        bool sameApartFromHeight(const Key& other) const;
    };

    static constexpr std::size_t kCapacity = 128;

    static TSLineLayoutCache& shared();

    // The key of laying out `storage` with the string's paragraph properties.
    static Key keyFor(const TSAttributedText& string, const TSTextStorage& storage,
        const std::vector<platform::Path>& paths, const platform::Path* flowAroundPath,
        std::uint32_t maxNumberOfLines, bool useConstantLineHeight);
    // The same key as for the one path of `column` (whose sides are not negative), without the path.
    static Key keyForColumn(const TSAttributedText& string, const TSTextStorage& storage,
        const platform::Rect& column, std::uint32_t maxNumberOfLines, bool useConstantLineHeight);

    std::optional<TSLineLayout> find(const Key& key, const TSTextStorage& storage);
    void insert(Key key, const TSTextStorage& storage, const TSLineLayout& layout);
    void clear();

    // Lookups answered and layouts made since the last clear.
    std::uint64_t hits() const;
    std::uint64_t misses() const;

private:
    TSLineLayoutCache() = default;

    struct Entry {
        Key key;
        TSTextStorage storage;
        TSLineLayout layout;
        std::uint64_t lastUse = 0;
    };
    mutable platform::Mutex mutex_;
    std::vector<Entry> entries_ TS_GUARDED_BY(mutex_);
    std::uint64_t clock_ TS_GUARDED_BY(mutex_) = 0;
    std::uint64_t hits_ TS_GUARDED_BY(mutex_) = 0;
    std::uint64_t misses_ TS_GUARDED_BY(mutex_) = 0;
    bool clearsWithApplication_ TS_GUARDED_BY(mutex_) = false;
};
