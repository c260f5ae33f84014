/*
 * Keeps recent line layouts so that equal text asked for again in a column that gives the same
 * lines is answered without breaking it anew. A key built from the paragraph settings and columns
 * goes to find together with the storage; after a miss, insert files the finished layout under
 * such a key. Characters and looks stay out of the key and are compared with the entry's own copy
 * of the storage. One mutex guards the entries, the counters and the clock, whose ticks on each
 * insert and hit tell which entry was used longest ago.
 */
#include "layout/text/TSLineLayoutCache.h"

#include "layout/text/TSAttributedText.h"
#include "platform/base/DeviceInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

#include <algorithm>
#include <functional>

namespace {

// Fonts are made afresh by most callers: equal faces at equal sizes lay out alike.
bool sameLineFont(
    const std::shared_ptr<const platform::Font>& a, const std::shared_ptr<const platform::Font>& b)
{
    if (a == b)
        return true;
    return a && b && a->pointSize() == b->pointSize() && a->traits() == b->traits()
        && a->fontName() == b->fontName() && a->qFont() == b->qFont();
}

// Differs from TSTextRunAttributes::operator== in the fonts alone: that one compares pointers,
// this one falls back to comparing values, so strings built with separately made but equal fonts
// still share lines.
bool sameLook(const TSTextRunAttributes& a, const TSTextRunAttributes& b)
{
    const auto samePlaceholder = [](const auto& x, const auto& y) {
        return x.has_value() == y.has_value()
            && (!x || (x->ascent == y->ascent && x->descent == y->descent && x->width == y->width));
    };
    // Colours and underlines count too: the lines draw with the looks they were made from.
    return sameLineFont(a.font, b.font) && a.color == b.color && a.kern == b.kern
        && a.underlineStyle == b.underlineStyle && a.underlineColor == b.underlineColor
        && samePlaceholder(a.placeholder, b.placeholder);
}

bool sameStorage(const TSTextStorage& a, const TSTextStorage& b)
{
    // Equal text also gives both storages the same length, so the index used below is inside both
    // of them.
    if (a.text() != b.text())
        return false;
    const int n = a.length();
    int i = 0;
    while (i < n) {
        platform::TextRange ra, rb;
        const TSTextRunAttributes& x = a.attributesAt(i, &ra);
        const TSTextRunAttributes& y = b.attributesAt(i, &rb);
        // Both runs cover i and all before i has matched, so comparing ends is enough. Runs of 5
        // and 4 characters against one run of 9 fail at once (5 against 9), even if the looks
        // agree; that costs a fresh layout but never returns wrong lines.
        if (ra.end() != rb.end() || !sameLook(x, y))
            return false;
        i = ra.end();
    }
    return true;
}

// A path of one rectangle as a rectangle is added to an empty path: a move to its corner and four
// lines round it back there. Read off the path's own points, so that most labels, whose single
// column is such a path, are keyed without building a second path to compare with.
bool isOneRectangle(const QPainterPath& path)
{
    // The fill rule is checked because a column key keeps the rectangle alone; a path with another
    // rule has to be compared as a whole path.
    if (path.elementCount() != 5 || path.fillRule() != QPainterPath().fillRule())
        return false;
    const QPainterPath::Element start = path.elementAt(0), corner = path.elementAt(2);
    if (!start.isMoveTo() || corner.x < start.x || corner.y < start.y)
        return false;
    // A rectangle 100 by 20 at the origin must run (0,0), (100,0), (100,20), (0,20), (0,0).
    // Element 2 is the corner opposite the start, and the two give all the other points.
    const QPointF round[] { { corner.x, start.y }, { corner.x, corner.y }, { start.x, corner.y },
        { start.x, start.y } };
    for (int i = 1; i < 5; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!e.isLineTo() || e.x != round[i - 1].x() || e.y != round[i - 1].y())
            return false;
    }
    return true;
}

void mix(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

bool TSLineLayoutCache::Key::sameApartFromHeight(const Key& other) const
{
    const auto sameColumn = [](const std::optional<QRectF>& a, const std::optional<QRectF>& b) {
        return a.has_value() == b.has_value()
            && (!a || (a->x() == b->x() && a->y() == b->y() && a->width() == b->width()));
    };
    // The hash comes first as a cheap way to reject most entries before any path is compared. It
    // doesn't cover the line break mode or the full paths, so equal hashes still need every
    // comparison after it.
    return hash == other.hash && sameColumn(column, other.column) && alignment == other.alignment
        && lineBreakMode == other.lineBreakMode && lineHeightMultiple == other.lineHeightMultiple
        && maxSingleLineHeight == other.maxSingleLineHeight && maxNumberOfLines == other.maxNumberOfLines
        && useConstantLineHeight == other.useConstantLineHeight
        && halfPointRounding == other.halfPointRounding && paths == other.paths
        && flowAroundPath == other.flowAroundPath;
}

TSLineLayoutCache& TSLineLayoutCache::shared()
{
    static TSLineLayoutCache cache;
    return cache;
}

namespace {

// What every key holds besides its columns, and the hash of it before the columns' widths.
TSLineLayoutCache::Key keyWithoutColumns(const TSAttributedText& string, const TSTextStorage& storage,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    TSLineLayoutCache::Key key;
    key.alignment = std::uint8_t(string.textAlignment());
    key.lineBreakMode = string.lineBreakMode();
    key.lineHeightMultiple = string.lineHeightMultiple();
    key.maxSingleLineHeight = string.maxSingleLineHeight();
    key.maxNumberOfLines = maxNumberOfLines;
    key.useConstantLineHeight = useConstantLineHeight;
    key.halfPointRounding = platform::DeviceInfo::current()->screenScale() > 1.5f;

    // Only the characters are hashed, not their looks: the same text in two fonts gets one hash
    // and is told apart by sameStorage.
    std::size_t seed = qHash(storage.text());
    mix(seed, std::hash<float>()(key.lineHeightMultiple));
    mix(seed, std::hash<float>()(key.maxSingleLineHeight));
    // The flags take the two lowest bits, the alignment starts at bit 2 and the line limit at bit
    // 8: a limit of 3, alignment 1, constant height and no half-point rounding give 768 + 4 + 2 =
    // 774.
    mix(seed,
        (std::size_t(maxNumberOfLines) << 8) | (std::size_t(key.alignment) << 2)
            | (std::size_t(useConstantLineHeight) << 1) | std::size_t(key.halfPointRounding));
    key.hash = seed;
    return key;
}

} // namespace

TSLineLayoutCache::Key TSLineLayoutCache::keyFor(const TSAttributedText& string, const TSTextStorage& storage,
    const std::vector<platform::Path>& paths, const platform::Path* flowAroundPath,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight)
{
    Key key = keyWithoutColumns(string, storage, maxNumberOfLines, useConstantLineHeight);
    if (paths.size() == 1 && isOneRectangle(paths.front().qPainterPath()))
        key.column = paths.front().boundingBox().toQRectF();
    // Without a column the whole paths are kept, heights included, so such a key matches only
    // equal paths.
    if (!key.column) {
        key.paths.reserve(paths.size());
        for (const platform::Path& path : paths)
            key.paths.push_back(path.qPainterPath());
    }
    if (flowAroundPath)
        key.flowAroundPath = flowAroundPath->qPainterPath();
    // Widths go into the hash but heights don't, because find must be able to match an entry whose
    // column has another height.
    for (const platform::Path& path : paths)
        mix(key.hash, std::hash<float>()(path.boundingBox().size.width));
    if (flowAroundPath) {
        const platform::Rect box = flowAroundPath->boundingBox();
        mix(key.hash, std::hash<float>()(box.origin.x));
        mix(key.hash, std::hash<float>()(box.origin.y));
    }
    return key;
}

TSLineLayoutCache::Key TSLineLayoutCache::keyForColumn(const TSAttributedText& string,
    const TSTextStorage& storage, const platform::Rect& column, std::uint32_t maxNumberOfLines,
    bool useConstantLineHeight)
{
    Key key = keyWithoutColumns(string, storage, maxNumberOfLines, useConstantLineHeight);
    key.column = column.toQRectF();
    // Must mix the same value, in the same place, as keyFor does for a single path without a
    // flow-around path; otherwise keys for the same column would never match.
    mix(key.hash, std::hash<float>()(column.size.width));
    return key;
}

std::optional<TSLineLayout> TSLineLayoutCache::find(const Key& key, const TSTextStorage& storage)
{
    platform::MutexLock lock(mutex_);
    for (Entry& entry : entries_) {
        if (!entry.key.sameApartFromHeight(key) || !sameStorage(entry.storage, storage))
            continue;
        // Lines from a column 1000 high that ended with the text and stand 40 high serve a column
        // of 40 or 60, but not one of 30. A layout cut off by its height serves that exact height
        // only, since a taller column could take more lines.
        const bool sameLines = !key.column || entry.key.column->height() == key.column->height()
            || (!entry.layout.endedByHeight && entry.layout.size.height <= key.column->height());
        if (sameLines) {
            entry.lastUse = ++clock_;
            ++hits_;
            // The layout is copied out while the lock is still held, so a later eviction can't
            // affect the caller; the lines themselves are shared.
            return entry.layout;
        }
    }
    ++misses_;
    return std::nullopt;
}

void TSLineLayoutCache::insert(Key key, const TSTextStorage& storage, const TSLineLayout& layout)
{
    // Lines hold fonts and text layouts, which must go before the application does; without one
    // nothing is kept.
    auto* application = QCoreApplication::instance();
    if (!application)
        return;
    platform::MutexLock lock(mutex_);
    // The flag keeps this to one registration per application rather than one per insert. Qt takes
    // a plain function here, so the lambda captures nothing and reaches the cache through
    // shared().
    if (!clearsWithApplication_) {
        clearsWithApplication_ = true;
        qAddPostRoutine([] {
            TSLineLayoutCache& cache = shared();
            cache.clear();
            // Locked only after clear has returned, because clear takes the same mutex itself.
            platform::MutexLock lock(cache.mutex_);
            // A later application registers again.
            cache.clearsWithApplication_ = false;
        });
    }
    if (entries_.size() >= kCapacity) {
        // The clock rises on every insert and hit, so no two entries share a lastUse and the
        // smallest belongs to the entry unused for longest.
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries_.erase(oldest);
    }
    entries_.push_back(Entry { std::move(key), storage, layout, ++clock_ });
}

void TSLineLayoutCache::clear()
{
    // Declared outside the locked block so that the entries, with their fonts and lines, are
    // destroyed after the mutex is released.
    std::vector<Entry> gone;
    {
        platform::MutexLock lock(mutex_);
        gone.swap(entries_);
        hits_ = 0;
        misses_ = 0;
    }
}

std::uint64_t TSLineLayoutCache::hits() const
{
    platform::MutexLock lock(mutex_);
    return hits_;
}

std::uint64_t TSLineLayoutCache::misses() const
{
    platform::MutexLock lock(mutex_);
    return misses_;
}
