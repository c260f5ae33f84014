#include "platform/base/JSON.h"

#include "platform/base/LastingKeys.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <malloc.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::JSON {

namespace {

// --- reading ------------------------------------------------------------------------------------

const QString& emptyString()
{
    // Not null: an empty JSON string is an empty text, not a missing one.
    static const QString empty = QStringLiteral("");
    return empty;
}

std::uint64_t load64(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

std::uint64_t load32(const char* p)
{
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// The bytes of a short text as two words (overlapping loads, no reads past its end), which both
// the hash and the comparison use; keys are nearly always 16 bytes or fewer.
std::pair<std::uint64_t, std::uint64_t> shortWords(const char* p, std::size_t n)
{
    if (n >= 8)
        return { load64(p), load64(p + n - 8) };
    if (n >= 4)
        return { load32(p), load32(p + n - 4) };
    if (n > 0) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return { (std::uint64_t(u[0]) << 16) | (std::uint64_t(u[n / 2]) << 8) | u[n - 1], 0 };
    }
    return { 0, 0 };
}

std::uint64_t mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// Writes the UTF-16 form of the run of characters beyond ASCII at in[i] (up to the next ASCII byte
// or n), advancing i and o. simdjson has already checked that the text is valid UTF-8, so the
// decoding need not check again. Words of other scripts are runs of such characters, which are
// decoded one after the other rather than each looked at again as the start of an ASCII block.
inline void decodeBeyondAscii(const unsigned char* in, std::size_t& i, std::size_t n, char16_t*& o)
{
    do {
        const unsigned char c = in[i];
        if (c < 0xE0) {
            *o++ = static_cast<char16_t>(((c & 0x1F) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            *o++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            i += 3;
        } else {
            const char32_t cp = ((c & 0x07) << 18) | ((in[i + 1] & 0x3F) << 12) | ((in[i + 2] & 0x3F) << 6)
                | (in[i + 3] & 0x3F);
            *o++ = static_cast<char16_t>(0xD7C0 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
            i += 4;
        }
    } while (i < n && in[i] >= 0x80);
}

// Writes the UTF-16 form of s to out, which has room for one unit per byte, in one pass, and
// answers how many units it wrote. Most feed text is ASCII, which is only widened, sixteen bytes
// at a time, also between the other characters of a mostly ASCII text: a block that holds one is
// widened whole and kept up to that character (the room of one unit per byte allows the rest to be
// written over).
std::size_t decodeUtf8InOnePass(std::string_view s, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    char16_t* o = out;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
#endif
    while (i < n) {
#if defined(__SSE2__)
        if (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
            const int high = _mm_movemask_epi8(v);
            const std::size_t ascii
                = high ? static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high))) : 16;
            o += ascii;
            i += ascii;
            if (ascii == 16)
                continue;
        } else if (i + 8 <= n && !(load64(s.data() + i) & 0x8080808080808080ULL)) {
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
            o += 8;
            i += 8;
            continue;
        }
#endif
        if (in[i] < 0x80)
            *o++ = in[i++];
        else
            decodeBeyondAscii(in, i, n, o);
    }
    return static_cast<std::size_t>(o - out);
}

// What decodePlainText answers for a text that holds a quote, a backslash or a control character.
constexpr std::size_t kNotPlain = SIZE_MAX;

// The room decodePlainText needs after the units it writes.
constexpr std::size_t kPlainTextSlack = 16;

// decodeUtf8InOnePass for a string's text as it stands in the document, whose end at its closing quote the
// caller found from where the next token begins, unless the text holds a quote, a backslash or a
// control character: then it answers kNotPlain, and the text is read the slower way. Each block of
// sixteen bytes is looked at once for both, also the last one, which may reach past the text into
// the rest of the document and its padding; out has room for one unit per byte and
// kPlainTextSlack more, so a block's units are always written whole.
std::size_t decodePlainText(std::string_view s, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    char16_t* o = out;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    while (i < n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                _mm_cmpeq_epi8(_mm_max_epu8(v, control), control))));
        unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
        const std::size_t left = n - i;
        if (left < 16) {
            // Only the text's own bytes count; the first one after it ends its ASCII.
            stop &= (1U << left) - 1;
            high |= 1U << left;
        }
        if (stop)
            return kNotPlain;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
        const std::size_t ascii = high ? static_cast<std::size_t>(__builtin_ctz(high)) : 16;
        o += ascii;
        i += ascii;
        if (ascii < 16 && i < n)
            decodeBeyondAscii(in, i, n, o);
    }
#else
    while (i < n) {
        const unsigned char c = in[i];
        if (c == '"' || c == '\\' || c < 0x20)
            return kNotPlain;
        if (c < 0x80)
            *o++ = in[i++];
        else
            decodeBeyondAscii(in, i, n, o);
    }
#endif
    return static_cast<std::size_t>(o - out);
}

QString stringFromUtf8(std::string_view s)
{
    if (s.empty())
        return emptyString();
    // Decoded into room for one unit per byte, then cut to what the text took; text that took
    // much less (most characters beyond ASCII) gives the rest back.
    const auto room = static_cast<qsizetype>(s.size());
    QString result(room, Qt::Uninitialized);
    const auto units
        = static_cast<qsizetype>(decodeUtf8InOnePass(s, reinterpret_cast<char16_t*>(result.data())));
    result.truncate(units);
    if (units < room - room / 4)
        result.squeeze();
    return result;
}

// The string values of one document are decoded side by side into shared blocks: each is a QString
// that points into its block and holds a reference to it. Qt's strings may begin anywhere inside
// their allocation (as after remove(0, n)), and a string that is modified copies itself out unless
// it is the block's last holder. A document then costs one allocation per block instead of one per
// string, and releasing it one free per block. The price is that a string kept after its document
// is dropped keeps its block alive, so blocks stay small and long strings get their own allocation.
// The one-pass reading keeps a thread's block from one document to the next: the lines of a feed,
// each a document of its own, then fill blocks together instead of taking one each.
//
// The references are counted ahead: a new block's count includes one for every string the block
// could ever hold, and handing out a string only takes one of them, without the atomic add (a
// locked instruction, which also waits for the text just written to leave the store buffer). When
// the block is left, the references it did not hand out are given back at once.
class StringBlocks {
public:
    // documentBytes bounds the UTF-16 units (plus a null each) of all the document's strings, so no
    // block is made larger than what the rest of the document can fill.
    explicit StringBlocks(std::size_t documentBytes)
        : budget_(documentBytes + kPlainTextSlack)
    {
    }
    // Blocks of the full size, for any number of documents.
    StringBlocks()
        : budget_(SIZE_MAX)
    {
    }
    ~StringBlocks() { leaveBlock(); }
    StringBlocks(const StringBlocks&) = delete;
    StringBlocks& operator=(const StringBlocks&) = delete;

    QString make(std::string_view s)
    {
        if (s.empty())
            return emptyString();
        if (s.size() > kLongestShared)
            return stringFromUtf8(s);
        // Room for one unit per byte, the most the text can take, and Qt's null after the text;
        // only what the decoding writes is used up.
        if (s.size() + 1 > room_)
            newBlock(s.size() + 1);
        char16_t* begin = block_ + (capacity_ - room_);
        const std::size_t units = decodeUtf8InOnePass(s, begin);
        begin[units] = u'\0';
        const std::size_t needed = units + 1;
        room_ -= needed;
        budget_ = budget_ > needed ? budget_ - needed : 0;
        --unclaimed_; // every string takes two units at least, so the block never runs short
        return QString(QString::DataPointer(header_, begin, static_cast<qsizetype>(units)));
    }

    // The same for a string's text as it stands in the document (see decodePlainText): false, and
    // nothing used up, when it is not plain or is too long to share a block.
    bool makePlain(std::string_view s, QString& out)
    {
        if (s.empty()) {
            out = emptyString();
            return true;
        }
        if (s.size() > kLongestShared)
            return false;
        if (s.size() + kPlainTextSlack > room_)
            newBlock(s.size() + kPlainTextSlack);
        char16_t* begin = block_ + (capacity_ - room_);
        const std::size_t units = decodePlainText(s, begin);
        if (units == kNotPlain)
            return false;
        begin[units] = u'\0';
        const std::size_t needed = units + 1;
        room_ -= needed;
        budget_ = budget_ > needed ? budget_ - needed : 0;
        --unclaimed_;
        out = QString(QString::DataPointer(header_, begin, static_cast<qsizetype>(units)));
        return true;
    }

private:
    // A full block with Qt's header (16 bytes) and the null Qt keeps room for stays within 8 KB: the
    // allocator serves a request of 8 KB and a few bytes from its 10 KB size, so 4,096 units left a
    // fifth of every block unused, and the strings a feed's items keep take that much more memory.
    static constexpr std::size_t kBlockUnits = 4080;
    static constexpr std::size_t kLongestShared = 512;

    void newBlock(std::size_t needed)
    {
        leaveBlock();
        // A document too small to fill a whole block gets one the size of what is left of it: a feed
        // line then takes one block, not several. (The program allocates through mimalloc, whose
        // small and large requests cost alike.)
        const std::size_t units = std::min(budget_, kBlockUnits);
        capacity_ = std::max(needed, units);
        auto allocation = QTypedArrayData<char16_t>::allocate(static_cast<qsizetype>(capacity_));
        Q_CHECK_PTR(allocation.first);
        header_ = allocation.first;
        block_ = allocation.second;
        // Not yet shared with any other thread: the count is set, not added to. The builder's own
        // reference is the one the allocation came with.
        unclaimed_ = static_cast<int>(capacity_ / 2);
        header_->ref_.storeRelaxed(1 + unclaimed_);
        room_ = capacity_;
    }

    // Gives back the references the block did not hand out, and the builder's own.
    void leaveBlock()
    {
        if (!header_)
            return;
        if (header_->ref_.fetchAndSubOrdered(unclaimed_ + 1) == unclaimed_ + 1)
            QTypedArrayData<char16_t>::deallocate(header_);
        header_ = nullptr;
        block_ = nullptr;
        unclaimed_ = 0;
    }

    QTypedArrayData<char16_t>* header_ = nullptr;
    char16_t* block_ = nullptr;
    int unclaimed_ = 0; // references counted in the block's header and not yet handed out
    std::size_t capacity_ = 0;
    std::size_t room_ = 0;
    std::size_t budget_;
};

std::uint64_t hashBytes(const char* p, std::size_t n)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0xc4ceb9fe1a85ec53ULL);
    std::size_t i = 0;
    for (; i + 16 < n; i += 8)
        h = (h ^ load64(p + i)) * 0xff51afd7ed558ccdULL;
    const auto [a, b] = shortWords(p + i, n - i);
    h = (h ^ a) * 0xc4ceb9fe1a85ec53ULL;
    h = (h ^ b) * 0xff51afd7ed558ccdULL;
    return mix(h);
}

// Texts seen while parsing, each with one shared QString. The probe table holds only a hash and a
// record number, so probing stays within a small, cache-friendly array; records never change their
// numbers when the table grows. Records own their text, so a table may outlive the parse buffer.
class InternTable {
public:
    struct Record {
        std::uint64_t w0, w1; // the bytes of a text of 16 bytes or fewer, as shortWords gives them
        std::uint64_t head0, head1; // the same bytes one after the other, the rest zero
        std::string longText; // the bytes of a longer text
        std::uint32_t size;
        std::uint32_t stamp; // the object that last used this key
        std::uint32_t position; // where the key stands in that object
        std::uint32_t next; // the key that followed this one last time
        std::uint32_t sizeHint; // entries of the objects that began with this key lately
        std::uint32_t within; // the first key of the object that stood under this key last time
        bool plain; // 16 bytes or fewer, with no quote, backslash or control character
        QString string;
    };

    InternTable() { table_.resize(64); }

    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The record number of the text, added when new.
    std::uint32_t intern(std::string_view text)
    {
        const std::uint64_t h = hashBytes(text.data(), text.size());
        const std::uint64_t tag = h & 0xFFFFFFFF00000000ULL;
        // Short texts are compared with the words kept in their record: the bytes of the text's first
        // occurrence lie far back in the parse buffer and are no longer in the cache.
        const bool isShort = text.size() <= 16;
        const auto words
            = isShort ? shortWords(text.data(), text.size()) : std::pair<std::uint64_t, std::uint64_t> {};
        std::size_t mask = table_.size() - 1;
        std::size_t i = h & mask;
        while (const std::uint64_t slot = table_[i]) {
            if ((slot & 0xFFFFFFFF00000000ULL) == tag) {
                const Record& r = records_[static_cast<std::uint32_t>(slot) - 1];
                if (r.size == text.size()
                    && (isShort ? (r.w0 == words.first && r.w1 == words.second)
                                : std::string_view(r.longText) == text))
                    return static_cast<std::uint32_t>(slot) - 1;
            }
            i = (i + 1) & mask;
        }
        if ((records_.size() + 1) * 2 > table_.size()) {
            grow();
            mask = table_.size() - 1;
            i = h & mask;
            while (table_[i])
                i = (i + 1) & mask;
        }
        const auto id = static_cast<std::uint32_t>(records_.size());
        const bool plain = isShort && std::none_of(text.begin(), text.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
        std::uint64_t head[2] = { 0, 0 };
        if (isShort)
            std::memcpy(head, text.data(), text.size());
        records_.push_back(
            Record { words.first, words.second, head[0], head[1], isShort ? std::string() : std::string(text),
                static_cast<std::uint32_t>(text.size()), 0, 0, kNone, 0, kNone, plain, keyString(text) });
        hashes_.push_back(h);
        table_[i] = tag | (id + 1);
        return id;
    }

    Record& operator[](std::uint32_t id) { return records_[id]; }

    // Whether record id holds the text: a cheap check of a guess, before hashing.
    bool holds(std::uint32_t id, std::string_view text) const
    {
        if (id >= records_.size())
            return false;
        const Record& r = records_[id];
        if (r.size != text.size())
            return false;
        if (text.size() > 16)
            return std::string_view(r.longText) == text;
        const auto words = shortWords(text.data(), text.size());
        return r.w0 == words.first && r.w1 == words.second;
    }
    // Whether the key whose text begins at p, after its opening quote, is record id's text: that
    // text's bytes and then the closing quote. The key's end need not be searched for: a plain text
    // has no quote, so the quote after it is the key's first, and the bytes before it lie in the key.
    // Reads at most 17 bytes from p, within the parser's padding.
    bool heads(std::uint32_t id, const char* p) const
    {
        if (id >= records_.size())
            return false;
        const Record& r = records_[id];
        if (!r.plain)
            return false;
#if defined(__SSE2__)
        // The sixteen bytes at p, kept up to the text's size, against the text's bytes: one load and
        // one comparison for every size, where shortWords picks its loads by the size.
        const __m128i kept = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kHeadMasks + 16 - r.size)));
        const __m128i text = _mm_set_epi64x(static_cast<long long>(r.head1), static_cast<long long>(r.head0));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(kept, text)) == 0xFFFF && p[r.size] == '"';
#else
        if (p[r.size] != '"')
            return false;
        const auto words = shortWords(p, r.size);
        return r.w0 == words.first && r.w1 == words.second;
#endif
    }
    std::size_t size() const
    {
        return records_.size();
    }
    // A new number for each object whose keys are checked for duplicates.
    std::uint32_t nextStamp()
    {
        return ++stamp_;
    }
    std::uint32_t lastStamp() const
    {
        return stamp_;
    }
    // The first key of the last object at the top of a document, or in an array there.
    std::uint32_t& firstAtTop()
    {
        return firstAtTop_;
    }

    // Keeps the memory: allocating large blocks while parsing makes the allocator consolidate every
    // small block freed since, which costs more than the parse.
    void clear()
    {
        std::fill(table_.begin(), table_.end(), 0);
        records_.clear();
        hashes_.clear();
        stamp_ = 0;
        firstAtTop_ = kNone;
    }

private:
#if defined(__SSE2__)
    // From kHeadMasks + 16 - n, sixteen bytes that keep the first n of sixteen.
    static constexpr unsigned char kHeadMasks[32]
        = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
#endif

    static QString keyString(std::string_view text)
    {
        QString kept = LastingKeys::keep(text);
        return kept.isNull() ? stringFromUtf8(text) : kept;
    }

    void grow()
    {
        std::vector<std::uint64_t> bigger(table_.size() * 2);
        const std::size_t mask = bigger.size() - 1;
        for (std::uint64_t slot : table_) {
            if (!slot)
                continue;
            std::size_t i = hashes_[static_cast<std::uint32_t>(slot) - 1] & mask;
            while (bigger[i])
                i = (i + 1) & mask;
            bigger[i] = slot;
        }
        table_.swap(bigger);
    }

    std::vector<std::uint64_t> table_; // hash's high half, record number + 1; 0 when empty
    std::vector<Record> records_;
    std::vector<std::uint64_t> hashes_;
    std::uint32_t stamp_ = 0;
    std::uint32_t firstAtTop_ = kNone;
};

// What a thread keeps between parses. Keys outlive each parse: a feed streamed line by line parses
// thousands of small documents with the same keys, which then share one QString each. A table
// grown past its limit by unusual input is dropped before the next parse. (String values are not
// shared this way: decoded into the document's string blocks they cost less than a lookup, and a
// bounded table of them was refilled, freeing thousands of strings, every few hundred documents.)
struct ParseState {
    static constexpr std::size_t kMaxKeptKeys = 8192;

    InternTable keys;
    // Per field of the objects being built: its value, and its key record or its duplicate's place.
    struct Field {
        simdjson::dom::element value;
        std::uint32_t target;
    };
    std::vector<Field> fields;
    // The elements of the arrays being read in one pass, each array's on top of its parent's until
    // it is complete; then they move into a vector of exactly their size.
    std::vector<Value> elements;
    // The string values of the one-pass reading, in blocks that outlast each document.
    StringBlocks strings;

    static ParseState& forThisThread()
    {
        thread_local ParseState state;
        if (state.keys.size() > kMaxKeptKeys || state.keys.lastStamp() > 0x7FFFFFFFU)
            state.keys.clear();
        state.fields.clear();
        state.elements.clear();
        return state;
    }
};

// Builds Values in one pass over the text with simdjson's on-demand parser: no document is built
// and walked again, and each container is allocated once, at its final size. Any error stops the
// pass (and the caller reads the text again the slower way, which says what was wrong). Keys are
// interned as in the Builder below; duplicates keep the first place and the last value.
class OnDemandBuilder {
public:
    explicit OnDemandBuilder(ParseState& state)
        : strings_(state.strings)
        , keys_(state.keys)
        , elements_(state.elements)
    {
    }

    bool failed() const { return failed_; }

    // `under` is the key the value stands under (an array's elements stand under the array's key),
    // or kNone at the top.
    Value build(simdjson::ondemand::value& v, int depth, std::uint32_t under = InternTable::kNone)
    {
        using T = simdjson::ondemand::json_type;
        T type;
        if (v.type().get(type))
            return fail();
        switch (type) {
        case T::array: {
            simdjson::ondemand::array a;
            if (depth >= kMaxDepth || v.get_array().get(a))
                return fail();
            return buildArray(a, depth + 1, under);
        }
        case T::object: {
            simdjson::ondemand::object o;
            if (depth >= kMaxDepth || v.get_object().get(o))
                return fail();
            return buildObject(o, depth + 1, under);
        }
        case T::number:
            return number(v);
        case T::string: {
            // The token runs from the opening quote to where the next one begins: the closing quote
            // is its last character before any white space, so a plain text needs no search for it.
            const std::string_view token = v.raw_json_token();
            simdjson::ondemand::raw_json_string raw;
            if (v.get_raw_json_string().get(raw))
                return fail();
            std::size_t end = token.size();
            while (end > 2 && isJsonSpace(token[end - 1]))
                --end;
            QString plain;
            if (end >= 2 && token[end - 1] == '"' && strings_.makePlain(token.substr(1, end - 2), plain))
                return Value(std::move(plain));
            std::string_view s;
            if (!readString(raw.raw(), s))
                return fail();
            return Value(strings_.make(s));
        }
        case T::boolean: {
            bool b;
            if (v.get_bool().get(b))
                return fail();
            return Value(b);
        }
        case T::null: {
            bool isNull = false;
            if (v.is_null().get(isNull) || !isNull)
                return fail();
            return Value::null();
        }
        }
        return fail();
    }

    // A document whose top level is an array or an object goes through build(); simdjson reads a
    // lone scalar only through the document itself.
    Value buildScalarDocument(simdjson::ondemand::document& doc, simdjson::ondemand::json_type type)
    {
        using T = simdjson::ondemand::json_type;
        switch (type) {
        case T::number:
            return number(doc);
        case T::string: {
            std::string_view s;
            if (doc.get_string().get(s))
                return fail();
            return Value(strings_.make(s));
        }
        case T::boolean: {
            bool b;
            if (doc.get_bool().get(b))
                return fail();
            return Value(b);
        }
        case T::null: {
            bool isNull = false;
            if (doc.is_null().get(isNull) || !isNull)
                return fail();
            return Value::null();
        }
        default:
            return fail();
        }
    }

private:
    static bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    Value fail()
    {
        failed_ = true;
        return Value();
    }

    // The text of a string that holds no escape and no control character: its bytes up to the
    // closing quote, in place. Most strings are such; reading them here spares simdjson's copy.
    // simdjson has found every string's closing quote, and the text is followed by zeroed padding,
    // which stops the search at the latest.
    static bool plainString(const char* p, std::string_view& out)
    {
        const char* q = p;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i control = _mm_set1_epi8(0x1F);
        for (;;) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i stop
                = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                    _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
            if (const int mask = _mm_movemask_epi8(stop)) {
                q += __builtin_ctz(static_cast<unsigned>(mask));
                break;
            }
            q += 16;
        }
#else
        while (*q != '"' && *q != '\\' && static_cast<unsigned char>(*q) >= 0x20)
            ++q;
#endif
        if (*q != '"')
            return false;
        out = std::string_view(p, static_cast<std::size_t>(q - p));
        return true;
    }

    static int hexDigit(char c)
    {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                    : -1;
    }

    static bool hex4(const char* p, char32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(p[i]);
            if (d < 0)
                return false;
            value = (value << 4) | static_cast<char32_t>(d);
        }
        return true;
    }

    // A string's UTF-8 text: in place when plain, else unescaped into unescaped_. Anything unusual
    // (a control character, an unknown escape, a lone surrogate) answers false: the slower reading
    // then decides, as it always has, whether and how the text reads.
    bool readString(const char* p, std::string_view& out)
    {
        if (plainString(p, out))
            return true;
        unescaped_.clear();
        for (;;) {
            const char* q = p;
            while (*q != '"' && *q != '\\' && static_cast<unsigned char>(*q) >= 0x20)
                ++q;
            unescaped_.append(p, static_cast<std::size_t>(q - p));
            if (*q == '"')
                break;
            if (*q != '\\')
                return false;
            const char e = q[1];
            p = q + 2;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                unescaped_ += e;
                continue;
            case 'b':
                unescaped_ += '\b';
                continue;
            case 'f':
                unescaped_ += '\f';
                continue;
            case 'n':
                unescaped_ += '\n';
                continue;
            case 'r':
                unescaped_ += '\r';
                continue;
            case 't':
                unescaped_ += '\t';
                continue;
            case 'u':
                break;
            default:
                return false;
            }
            char32_t cp;
            if (!hex4(p, cp) || (cp >= 0xDC00 && cp <= 0xDFFF))
                return false;
            p += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                char32_t low;
                if (p[0] != '\\' || p[1] != 'u' || !hex4(p + 2, low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                p += 6;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            if (cp < 0x80) {
                unescaped_ += static_cast<char>(cp);
            } else if (cp < 0x800) {
                unescaped_ += static_cast<char>(0xC0 | (cp >> 6));
                unescaped_ += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                unescaped_ += static_cast<char>(0xE0 | (cp >> 12));
                unescaped_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                unescaped_ += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                unescaped_ += static_cast<char>(0xF0 | (cp >> 18));
                unescaped_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                unescaped_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                unescaped_ += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        out = unescaped_;
        return true;
    }

    // This simdjson's on-demand readers misread a number with a fraction or an exponent that has
    // many digits (19 significant digits and more answer 0, "0." and 21 digits a value a hundred
    // times too small) while saying nothing. Its reader still checks the number's form; a long one's
    // value is then read again from its text.
    template <typename Source> Value number(Source& source)
    {
        // Looked at only: the value is still there to be read.
        const std::string_view token = source.raw_json_token();
        simdjson::ondemand::number n;
        if (source.get_number().get(n))
            return fail();
        switch (n.get_number_type()) {
        case simdjson::ondemand::number_type::signed_integer:
            return Value(n.get_int64());
        case simdjson::ondemand::number_type::unsigned_integer:
            return Value(n.get_uint64());
        default:
            break;
        }
        if (token.size() <= kShortNumberLength)
            return Value(n.get_double());
        // The token runs on over the white space before the next value; the number, whose form the
        // reader has checked, ends at its first character that cannot be part of one. (Looking for
        // the white space with find_first_of searched the set of four once for every character.)
        const char* end = token.data();
        std::size_t digits = 0;
        for (const char* const last = token.data() + token.size(); end != last; ++end) {
            const char c = *end;
            if (c >= '0' && c <= '9')
                ++digits;
            else if (!(c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
                break;
        }
        // A longer token with no more digits than a short one (a fraction of 17 digits, as a
        // score's shortest round trip has) reads right too.
        if (digits <= kShortNumberLength)
            return Value(n.get_double());
        double d = 0;
        const auto [ptr, error] = std::from_chars(token.data(), end, d);
        if (error != std::errc() || ptr != end)
            return fail();
        return Value(d);
    }
    // Up to this many characters, or digits, a number has at most 17 significant digits, which the
    // on-demand reader reads right.
    static constexpr std::size_t kShortNumberLength = 17;

    Value buildArray(simdjson::ondemand::array& a, int depth, std::uint32_t under)
    {
        const std::size_t base = elements_.size();
        for (auto&& element : a) {
            if (element.error())
                return fail();
            Value built = build(element.value_unsafe(), depth, under);
            if (failed_)
                return Value();
            elements_.push_back(std::move(built));
        }
        Value array = Value::withMovedElements(elements_.data() + base, elements_.data() + elements_.size());
        elements_.resize(base);
        return array;
    }

    Value buildObject(simdjson::ondemand::object& o, int depth, std::uint32_t under)
    {
        const std::uint32_t stamp = keys_.nextStamp();
        // The entries go straight into the object's own vector, reserved at the size of the last
        // object that began with the same key: objects of one kind have the same keys.
        Value::EntriesInPlace dictionary;
        std::vector<Value::Entry>& entries = dictionary.entries();
        std::uint32_t first = InternTable::kNone;
        // Each key first guesses that it is the one that followed the key before it last time, and
        // the first key the one that began the last object under the same key: objects of one kind
        // repeat their keys in the same order.
        std::uint32_t previous = InternTable::kNone;
        for (auto&& result : o) {
            // Read where the iteration made it: a copy of the field would read its parts back whole
            // just after they were written one by one, which waits for every store before them.
            if (result.error())
                return fail();
            simdjson::ondemand::field& field = result.value_unsafe();
            const char* raw = field.key().raw();
            std::uint32_t id;
            if (previous != InternTable::kNone && keys_.heads(keys_[previous].next, raw)) {
                id = keys_[previous].next;
            } else if (previous == InternTable::kNone && keys_.heads(firstUnder(under), raw)) {
                id = firstUnder(under);
                startEntries(entries, id);
                first = id;
            } else if (std::string_view key; !plainString(raw, key) && field.unescaped_key().get(key)) {
                return fail();
            } else if (previous != InternTable::kNone) {
                const std::uint32_t guess = keys_[previous].next;
                id = keys_.holds(guess, key) ? guess : keys_.intern(key);
                keys_[previous].next = id;
            } else {
                id = keys_.intern(key);
                first = id;
                startEntries(entries, id);
                firstUnder(under) = id;
            }
            previous = id;
            // A record stamped by this object names a duplicate and its place. One stamped later was
            // last used by an object nested in this one, which hides whether this object has the key
            // already: then its entries are looked through (interned keys share their text).
            std::ptrdiff_t duplicate = -1;
            {
                const InternTable::Record& r = keys_[id];
                if (r.stamp == stamp) {
                    duplicate = r.position;
                } else if (r.stamp > stamp) {
                    const QChar* text = r.string.constData();
                    for (std::size_t i = 0; i < entries.size(); ++i)
                        if (entries[i].first.constData() == text) {
                            duplicate = static_cast<std::ptrdiff_t>(i);
                            break;
                        }
                }
            }
            Value v = build(field.value(), depth, id);
            if (failed_)
                return Value();
            InternTable::Record& r = keys_[id]; // the child may have added records
            r.stamp = stamp;
            if (duplicate >= 0) {
                r.position = static_cast<std::uint32_t>(duplicate);
                entries[static_cast<std::size_t>(duplicate)].second = std::move(v);
            } else {
                r.position = static_cast<std::uint32_t>(entries.size());
                entries.emplace_back(r.string, std::move(v));
            }
        }
        if (first != InternTable::kNone) {
            // Objects of two kinds may begin with the same key (a picture's url and its size, a
            // picture's url, size and focus): a smaller one keeps the hint near the larger, which
            // then finds its room reserved instead of growing its vector on its last entry.
            const auto size = static_cast<std::uint32_t>(entries.size());
            std::uint32_t& hint = keys_[first].sizeHint;
            hint = size >= hint ? size : (hint + size + 1) / 2;
            // An object of another kind that began with the same key: give back what it did not use.
            if (entries.capacity() > entries.size() + entries.size() / 2 + 2)
                entries.shrink_to_fit();
        }
        return std::move(dictionary).finish();
    }

    static constexpr std::size_t kMostReserved = 256;

    // The first key of the object that stood under the key last time: objects under one key are
    // of one kind, and begin with the same key.
    std::uint32_t& firstUnder(std::uint32_t under)
    {
        return under == InternTable::kNone ? keys_.firstAtTop() : keys_[under].within;
    }

    void startEntries(std::vector<Value::Entry>& entries, std::uint32_t first)
    {
        const std::size_t hint = keys_[first].sizeHint;
        entries.reserve(hint ? std::min(hint, kMostReserved) : 4);
    }

    StringBlocks& strings_;
    InternTable& keys_;
    std::vector<Value>& elements_;
    std::string unescaped_;
    bool failed_ = false;
};

// Builds Values from simdjson's document. Dictionary keys are interned (per thread, across parses):
// the thousands of items in a feed share one QString per distinct key, and the intern record also
// tells, per object, whether a key was already seen in it (the last value wins, at the place where
// the key first appeared).
class Builder {
public:
    Builder(ParseState& state, std::size_t documentBytes)
        : strings_(documentBytes)
        , keys_(state.keys)
        , fields_(state.fields)
    {
    }

    Value build(simdjson::dom::element e)
    {
        using T = simdjson::dom::element_type;
        switch (e.type()) {
        case T::ARRAY:
            return buildArray(e.get_array().value_unsafe());
        case T::OBJECT:
            return buildObject(e.get_object().value_unsafe());
        case T::INT64:
            return Value(e.get_int64().value_unsafe());
        case T::UINT64:
            return Value(e.get_uint64().value_unsafe());
        case T::DOUBLE:
            return Value(e.get_double().value_unsafe());
        case T::STRING: {
            return Value(strings_.make(e.get_string().value_unsafe()));
        }
        case T::BOOL:
            return Value(e.get_bool().value_unsafe());
        case T::NULL_VALUE:
            return Value::null();
        }
        return Value();
    }

private:
    static constexpr std::uint32_t kDuplicate = 0x80000000U;

    Value buildArray(simdjson::dom::array a)
    {
        std::vector<Value> values;
        values.reserve(a.size());
        for (simdjson::dom::element e : a)
            values.push_back(build(e));
        return Value::Array(std::move(values)).build();
    }

    Value buildObject(simdjson::dom::object o)
    {
        const std::uint32_t stamp = keys_.nextStamp();
        const std::size_t base = fields_.size();
        // Keys first: children are built only afterwards, so their own keys cannot disturb the stamps.
        std::uint32_t unique = 0;
        // Objects of one kind repeat their keys in the same order, so each key first guesses that
        // the key after it is the one that followed it last time.
        std::uint32_t previous = InternTable::kNone;
        for (auto field : o) {
            std::uint32_t id = InternTable::kNone;
            if (previous != InternTable::kNone) {
                const std::uint32_t guess = keys_[previous].next;
                id = keys_.holds(guess, field.key) ? guess : keys_.intern(field.key);
                keys_[previous].next = id;
            } else {
                id = keys_.intern(field.key);
            }
            previous = id;
            InternTable::Record& r = keys_[id];
            if (r.stamp == stamp) {
                fields_.push_back({ field.value, kDuplicate | r.position });
            } else {
                r.stamp = stamp;
                r.position = unique++;
                fields_.push_back({ field.value, id });
            }
        }
        std::vector<Value::Entry> entries;
        entries.reserve(unique);
        const std::size_t end = fields_.size();
        for (std::size_t i = base; i < end; ++i) {
            // By index: building a child adds fields and may move the vector.
            const ParseState::Field field = fields_[i];
            const std::uint32_t f = field.target;
            Value v = build(field.value);
            if (f & kDuplicate)
                entries[f & ~kDuplicate].second = std::move(v);
            else
                entries.emplace_back(keys_[f].string, std::move(v));
        }
        fields_.resize(base);
        return Value::Dictionary::fromUniqueEntries(std::move(entries)).build();
    }

    StringBlocks strings_;
    InternTable& keys_;
    std::vector<ParseState::Field>& fields_;
};

simdjson::dom::parser makeParser()
{
    simdjson::dom::parser p;
    // On failure the parser allocates on first use, with the default depth limit.
    [[maybe_unused]] const auto error = p.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kMaxDepth);
    return p;
}

// A parser keeps its buffers between documents; one per thread, as documents are parsed on the
// main thread and on the feed queue. Its buffers take several times the size of the largest
// document read, so after an unusually large one they are given back.
class ThreadParser {
public:
    static constexpr std::size_t kKeptCapacity = 8 * 1024 * 1024;

    ThreadParser()
        : parser_(instance())
    {
    }
    ~ThreadParser()
    {
        if (parser_.capacity() > kKeptCapacity)
            parser_ = makeParser();
    }
    ThreadParser(const ThreadParser&) = delete;
    ThreadParser& operator=(const ThreadParser&) = delete;

    simdjson::dom::parser& get() { return parser_; }

private:
    static simdjson::dom::parser& instance()
    {
        thread_local simdjson::dom::parser parser = makeParser();
        return parser;
    }
    simdjson::dom::parser& parser_;
};

// simdjson refuses integers that do not fit in 64 bits; the platform reads them as doubles. Only on
// that failure is the text copied with ".0" after each such integer, so they read as decimals.
bool rewriteBigIntegers(const QByteArray& in, QByteArray& out)
{
    bool changed = false;
    out.clear();
    out.reserve(in.size() + 64);
    const char* p = in.constData();
    const char* const end = p + in.size();
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            const char* q = p + 1;
            while (q < end && *q != '"')
                q += (*q == '\\') ? 2 : 1;
            q = q < end ? q + 1 : end;
            out.append(p, q - p);
            p = q;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const char* q = p + (c == '-');
            const bool negative = c == '-';
            std::uint64_t n = 0;
            bool overflow = false;
            while (q < end && *q >= '0' && *q <= '9') {
                const unsigned d = static_cast<unsigned>(*q - '0');
                if (n > (UINT64_MAX - d) / 10)
                    overflow = true;
                else
                    n = n * 10 + d;
                ++q;
            }
            if (negative && n > static_cast<std::uint64_t>(INT64_MAX) + 1)
                overflow = true;
            const bool decimal = q < end && (*q == '.' || *q == 'e' || *q == 'E');
            out.append(p, q - p);
            if (overflow && !decimal) {
                out.append(".0");
                changed = true;
            }
            p = q;
            continue;
        }
        out.append(c);
        ++p;
    }
    return changed;
}

// simdjson says what is wrong but not where. Only after a failure, this small reader walks the text
// again to find the first byte at which it stops being JSON; it is slow and simple on purpose.
class ErrorLocator {
public:
    explicit ErrorLocator(const QByteArray& text)
        : begin_(reinterpret_cast<const unsigned char*>(text.constData()))
        , p_(begin_)
        , end_(begin_ + text.size())
    {
    }

    // The offset of the first offending byte, or -1 when none is found.
    qsizetype locate()
    {
        const qsizetype badUtf8 = firstInvalidUtf8();
        if (badUtf8 >= 0)
            return badUtf8;
        skipSpace();
        if (!value(0))
            return p_ - begin_;
        skipSpace();
        return p_ < end_ ? p_ - begin_ : -1;
    }

private:
    qsizetype firstInvalidUtf8() const
    {
        const unsigned char* p = begin_;
        while (p < end_) {
            const unsigned char c = *p;
            int extra;
            char32_t min;
            if (c < 0x80) {
                ++p;
                continue;
            } else if ((c & 0xE0) == 0xC0) {
                extra = 1;
                min = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                min = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                min = 0x10000;
            } else {
                return p - begin_;
            }
            if (end_ - p <= extra)
                return p - begin_;
            char32_t cp = c & (0x3F >> extra);
            for (int i = 1; i <= extra; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return p - begin_;
                cp = (cp << 6) | (p[i] & 0x3F);
            }
            if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return p - begin_;
            p += extra + 1;
        }
        return -1;
    }

    void skipSpace()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }

    bool literal(const char* word)
    {
        for (; *word; ++word, ++p_)
            if (p_ >= end_ || *p_ != static_cast<unsigned char>(*word))
                return false;
        return true;
    }

    // A misspelt word is reported at its start.
    bool atom(const char* word)
    {
        const unsigned char* start = p_;
        if (literal(word))
            return true;
        p_ = start;
        return false;
    }

    bool digits()
    {
        const unsigned char* start = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        return p_ > start;
    }

    bool number()
    {
        if (p_ < end_ && *p_ == '-')
            ++p_;
        if (p_ < end_ && *p_ == '0')
            ++p_;
        else if (!digits())
            return false;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (!digits())
                return false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (!digits())
                return false;
        }
        return true;
    }

    bool hex4(unsigned& v)
    {
        v = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            if (p_ >= end_)
                return false;
            const unsigned char c = *p_;
            const int d = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'         ? c - 'a' + 10
                : c >= 'A' && c <= 'F'         ? c - 'A' + 10
                                               : -1;
            if (d < 0)
                return false;
            v = v * 16 + static_cast<unsigned>(d);
        }
        return true;
    }

    bool string()
    {
        ++p_; // the opening quote
        while (p_ < end_) {
            const unsigned char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c != '\\') {
                ++p_;
                continue;
            }
            const unsigned char* escape = p_;
            ++p_;
            if (p_ >= end_)
                return false;
            const unsigned char e = *p_;
            if (e != 'u') {
                if (!std::strchr("\"\\/bfnrt", e) || e == 0)
                    return false;
                ++p_;
                continue;
            }
            ++p_;
            unsigned v;
            if (!hex4(v))
                return false;
            if (v >= 0xDC00 && v <= 0xDFFF) {
                p_ = escape;
                return false;
            }
            if (v >= 0xD800 && v <= 0xDBFF) {
                unsigned low;
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                    p_ = escape;
                    return false;
                }
                p_ += 2;
                if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                    p_ = escape;
                    return false;
                }
            }
        }
        return false;
    }

    bool value(int depth)
    {
        if (p_ >= end_)
            return false;
        switch (*p_) {
        case '{':
        case '[': {
            if (depth >= kMaxDepth)
                return false;
            const unsigned char close = *p_ == '{' ? '}' : ']';
            const bool object = close == '}';
            ++p_;
            skipSpace();
            if (p_ < end_ && *p_ == close) {
                ++p_;
                return true;
            }
            for (;;) {
                if (object) {
                    if (p_ >= end_ || *p_ != '"' || !string())
                        return false;
                    skipSpace();
                    if (p_ >= end_ || *p_ != ':')
                        return false;
                    ++p_;
                    skipSpace();
                }
                if (!value(depth + 1))
                    return false;
                skipSpace();
                if (p_ < end_ && *p_ == ',') {
                    ++p_;
                    skipSpace();
                    continue;
                }
                if (p_ < end_ && *p_ == close) {
                    ++p_;
                    return true;
                }
                return false;
            }
        }
        case '"':
            return string();
        case 't':
            return atom("true");
        case 'f':
            return atom("false");
        case 'n':
            return atom("null");
        default:
            return number();
        }
    }

    const unsigned char* begin_;
    const unsigned char* p_;
    const unsigned char* end_;
};

QString location(const QByteArray& text)
{
    const qsizetype offset = ErrorLocator(text).locate();
    if (offset < 0)
        return QString();
    const qsizetype lineStart = offset > 0 ? text.lastIndexOf('\n', offset - 1) + 1 : 0;
    const qsizetype line = text.left(offset).count('\n') + 1;
    return QStringLiteral(" Around line %1, column %2 (byte %3).")
        .arg(line)
        .arg(offset - lineStart + 1)
        .arg(offset);
}

QString describe(simdjson::error_code code)
{
    using namespace simdjson;
    switch (code) {
    case EMPTY:
        return QStringLiteral("No value (the text is empty or only white space).");
    case DEPTH_ERROR:
        return QStringLiteral("Too many nested arrays or objects (more than %1).").arg(kMaxDepth);
    case UTF8_ERROR:
        return QStringLiteral("The text is not valid UTF-8.");
    case UNCLOSED_STRING:
        return QStringLiteral("Unterminated string.");
    default:
        return QString::fromUtf8(error_message(code));
    }
}

// The on-demand parser and a copy of the text with the zeroed padding simdjson reads past its end,
// one per thread and kept between documents; given back after an unusually large one. The parser's
// own buffers take about six bytes for every byte of the largest document it has read, whether that
// document was copied or read in place: a thread that read a section of ten thousand stories (16 MB)
// would otherwise keep a hundred megabytes for the next feed line.
class OnDemandParser {
public:
    static constexpr std::size_t kKeptCapacity = 8 * 1024 * 1024;

    OnDemandParser()
        : state_(instance())
    {
    }
    ~OnDemandParser()
    {
        if (state_.parser.capacity() > kKeptCapacity || state_.capacity > kKeptCapacity) {
            state_.parser = State::freshParser();
            state_.text.reset();
            state_.capacity = 0;
        }
    }
    OnDemandParser(const OnDemandParser&) = delete;
    OnDemandParser& operator=(const OnDemandParser&) = delete;

    // Starts reading `text`, which lies in `holder`; the document lives as long as this object
    // (and the holder). simdjson reads up to SIMDJSON_PADDING bytes past the end: text whose
    // holder's allocation reaches that far (a document grown by appending, a line of a larger
    // chunk) is read in place, and other text is copied with zeroed padding. The padding's content
    // does not matter to simdjson (a lone number or word at the top is copied out by simdjson
    // before it is read), and the string reading below stops at each string's closing quote,
    // which simdjson has found inside the text.
    simdjson::error_code iterate(
        const QByteArray& holder, std::string_view text, simdjson::ondemand::document& doc)
    {
        const std::size_t size = text.size();
        if (readableAfter(holder, text.data() + size) >= simdjson::SIMDJSON_PADDING) {
            // Held while reading: the allocation is then shared, so nobody writes to it meanwhile
            // (a holder that appends or writes copies it first).
            held_ = holder;
            return state_.parser.iterate(text.data(), size, size + simdjson::SIMDJSON_PADDING).get(doc);
        }
        if (size + simdjson::SIMDJSON_PADDING > state_.capacity) {
            state_.capacity = std::max<std::size_t>(size + simdjson::SIMDJSON_PADDING, 4096);
            state_.text = std::make_unique_for_overwrite<char[]>(state_.capacity);
        }
        std::memcpy(state_.text.get(), text.data(), size);
        std::memset(state_.text.get() + size, 0, simdjson::SIMDJSON_PADDING);
        return state_.parser.iterate(state_.text.get(), size, size + simdjson::SIMDJSON_PADDING).get(doc);
    }

private:
    // How many bytes of the holder's allocation lie after `end`: the rest of its bytes, its room to
    // grow, and what the allocator gave beyond what was asked for. A text allocated at its exact
    // size (a line cut out of a larger one) mostly has enough of the last: the allocator's size
    // classes round a request of a kilobyte or two up by a tenth or so, bytes that are the
    // allocation's own (malloc_usable_size, answered by the allocator Qt's own malloc is). Raw
    // data has no allocation of its own: its bytes are all the caller vouches for. Looking at the
    // room changes nothing (the pointer's accessor is only not const).
    static std::size_t readableAfter(const QByteArray& holder, const char* end)
    {
        QByteArray::DataPointer& d = const_cast<QByteArray&>(holder).data_ptr();
        const char* reached = holder.constData() + holder.size() + d.freeSpaceAtEnd();
        if (d.d_ptr()) {
            // Qt allocates its header and the bytes after it as one block.
            const char* block = reinterpret_cast<const char*>(d.d_ptr());
            reached = std::max(reached, block + malloc_usable_size(d.d_ptr()));
        }
        return static_cast<std::size_t>(reached - end);
    }

    struct State {
        simdjson::ondemand::parser parser = freshParser();
        std::unique_ptr<char[]> text;
        std::size_t capacity = 0;
        static simdjson::ondemand::parser freshParser()
        {
            simdjson::ondemand::parser made;
            [[maybe_unused]] const auto error
                = made.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kMaxDepth);
            return made;
        }
    };
    static State& instance()
    {
        thread_local State state;
        return state;
    }
    State& state_;
    QByteArray held_;
};

// The one-pass reading; an invalid value when the text needs the slower reading: malformed text
// (whose message that reading gives), integers beyond 64 bits, or a fragment where none is allowed.
Value parseInOnePass(const QByteArray& holder, std::string_view text, bool allowFragments)
{
    OnDemandParser parser; // outlives the Values' building, which reads its document
    simdjson::ondemand::document doc;
    if (parser.iterate(holder, text, doc))
        return Value();
    simdjson::ondemand::json_type type;
    if (doc.type().get(type))
        return Value();
    ParseState& state = ParseState::forThisThread();
    OnDemandBuilder builder(state);
    Value result;
    if (type == simdjson::ondemand::json_type::array || type == simdjson::ondemand::json_type::object) {
        simdjson::ondemand::value root;
        if (doc.get_value().get(root))
            return Value();
        result = builder.build(root, 0);
    } else if (allowFragments) {
        result = builder.buildScalarDocument(doc, type);
    } else {
        return Value();
    }
    // Nothing may follow the value.
    const char* trailing = nullptr;
    if (builder.failed() || doc.current_location().get(trailing) != simdjson::OUT_OF_BOUNDS) {
        state.elements.clear();
        return Value();
    }
    return result;
}

// `utf8` is the text itself for the slower reading; `holder` is what it lies in.
Value parseText(const QByteArray& holder, const QByteArray& utf8, bool allowFragments, QString* errorMessage)
{
    try {
        const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        if (Value v = parseInOnePass(holder, text, allowFragments))
            return v;
    } catch (const std::exception&) {
        // Read again below, which reports it.
    }
    auto fail = [errorMessage](const QString& why) {
        if (errorMessage)
            *errorMessage
                = QStringLiteral("The data couldn't be read because it isn't in the correct format. ") + why;
        return Value();
    };
    try {
        ThreadParser threadParser; // outlives the Values' building, which reads its document
        simdjson::dom::parser& parser = threadParser.get();
        simdjson::dom::element root;
        auto error = parser.parse(utf8.constData(), static_cast<std::size_t>(utf8.size()), true).get(root);
        QByteArray rewritten;
        if (error == simdjson::NUMBER_ERROR && rewriteBigIntegers(utf8, rewritten))
            error = parser.parse(rewritten.constData(), static_cast<std::size_t>(rewritten.size()), true)
                        .get(root);
        if (error) {
            QString why = describe(error);
            if (!why.endsWith(QLatin1Char('.')))
                why += QLatin1Char('.');
            return fail(why + location(utf8));
        }
        const auto type = root.type();
        if (!allowFragments && type != simdjson::dom::element_type::ARRAY
            && type != simdjson::dom::element_type::OBJECT)
            return fail(QStringLiteral(
                "JSON text did not start with array or object and option to allow fragments not set."));
        Builder builder(ParseState::forThisThread(), static_cast<std::size_t>(utf8.size()));
        return builder.build(root);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

// --- writing ------------------------------------------------------------------------------------

class Writer {
public:
    Writer(bool pretty, QByteArray& out)
        : pretty_(pretty)
        , out_(out)
    {
    }

    void write(const Value& v, int depth)
    {
        switch (v.type()) {
        case Value::Type::Null:
            out_.append("null");
            break;
        case Value::Type::Bool:
            out_.append(v.toBool() ? "true" : "false");
            break;
        case Value::Type::Int:
        case Value::Type::UInt:
        case Value::Type::Double:
            out_.append(v.numberString().toLatin1());
            break;
        case Value::Type::String:
            writeString(v.toString());
            break;
        case Value::Type::Array: {
            const auto& elements = v.elements();
            if (elements.empty()) {
                out_.append("[]");
                break;
            }
            out_.append('[');
            bool first = true;
            for (const Value& e : elements) {
                if (!first)
                    out_.append(',');
                first = false;
                newline(depth + 1);
                write(e, depth + 1);
            }
            newline(depth);
            out_.append(']');
            break;
        }
        case Value::Type::Dictionary: {
            const auto& entries = v.entries();
            if (entries.empty()) {
                out_.append("{}");
                break;
            }
            out_.append('{');
            bool first = true;
            for (const auto& [key, value] : entries) {
                if (!first)
                    out_.append(',');
                first = false;
                newline(depth + 1);
                writeString(key);
                out_.append(pretty_ ? " : " : ":");
                write(value, depth + 1);
            }
            newline(depth);
            out_.append('}');
            break;
        }
        default:
            // Refused by the validity test before writing starts.
            break;
        }
    }

    void writeString(const QString& s)
    {
        static const char hex[] = "0123456789abcdef";
        out_.append('"');
        const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t c = p[i];
            if (c < 0x80) {
                switch (c) {
                case '"':
                    out_.append("\\\"");
                    break;
                case '\\':
                    out_.append("\\\\");
                    break;
                case '/':
                    out_.append("\\/");
                    break;
                case '\b':
                    out_.append("\\b");
                    break;
                case '\f':
                    out_.append("\\f");
                    break;
                case '\n':
                    out_.append("\\n");
                    break;
                case '\r':
                    out_.append("\\r");
                    break;
                case '\t':
                    out_.append("\\t");
                    break;
                default:
                    if (c < 0x20) {
                        const char esc[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF] };
                        out_.append(esc, 6);
                    } else {
                        out_.append(static_cast<char>(c));
                    }
                }
                continue;
            }
            char32_t cp = c;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                // A lone surrogate has no UTF-8 form; the output must stay valid UTF-8.
                cp = 0xFFFD;
            }
            appendUtf8(cp);
        }
        out_.append('"');
    }

private:
    void appendUtf8(char32_t cp)
    {
        char buf[4];
        int len;
        if (cp < 0x800) {
            buf[0] = static_cast<char>(0xC0 | (cp >> 6));
            buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
            len = 2;
        } else if (cp < 0x10000) {
            buf[0] = static_cast<char>(0xE0 | (cp >> 12));
            buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
            len = 3;
        } else {
            buf[0] = static_cast<char>(0xF0 | (cp >> 18));
            buf[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            buf[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf[3] = static_cast<char>(0x80 | (cp & 0x3F));
            len = 4;
        }
        out_.append(buf, len);
    }

    void newline(int depth)
    {
        if (!pretty_)
            return;
        out_.append('\n');
        out_.append(QByteArray(depth * 2, ' '));
    }

    bool pretty_;
    QByteArray& out_;
};

// Why a value cannot be written, or a null string when it can.
QString refusal(const Value& v, int depth)
{
    if (depth > kMaxDepth)
        return QStringLiteral("Too many nested arrays or objects (more than %1).").arg(kMaxDepth);
    switch (v.type()) {
    case Value::Type::Null:
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::UInt:
    case Value::Type::String:
        return QString();
    case Value::Type::Double: {
        const double d = v.toDouble();
        if (std::isnan(d))
            return QStringLiteral("Invalid number value (NaN) in JSON write");
        if (std::isinf(d))
            return QStringLiteral("Invalid number value (infinite) in JSON write");
        return QString();
    }
    case Value::Type::Array:
        for (const Value& e : v.elements()) {
            QString why = refusal(e, depth + 1);
            if (!why.isNull())
                return why;
        }
        return QString();
    case Value::Type::Dictionary:
        for (const auto& [k, e] : v.entries()) {
            QString why = refusal(e, depth + 1);
            if (!why.isNull())
                return why;
        }
        return QString();
    default:
        return QStringLiteral("Invalid type in JSON write (%1)")
            .arg(QString::fromLatin1(Value::typeName(v.type())));
    }
}

QString topLevelRefusal(const Value& value, const WriteOptions& options)
{
    if (!options.allowFragments && !value.isArray() && !value.isDictionary())
        return QStringLiteral("Invalid top-level type in JSON write (%1)")
            .arg(QString::fromLatin1(Value::typeName(value.type())));
    return refusal(value, 0);
}

} // namespace

Value parse(const QByteArray& utf8, Fragments fragments, QString* errorMessage)
{
    return parseText(utf8, utf8, fragments == Fragments::Allowed, errorMessage);
}

Value parse(
    const QByteArray& text, qsizetype offset, qsizetype length, Fragments fragments, QString* errorMessage)
{
    if (offset < 0 || length < 0 || offset > text.size() || length > text.size() - offset) {
        if (errorMessage)
            *errorMessage = QStringLiteral("The range to read lies outside the data.");
        return Value();
    }
    // The slower reading works on the range alone, as raw data.
    const QByteArray range = QByteArray::fromRawData(text.constData() + offset, length);
    return parseText(text, range, fragments == Fragments::Allowed, errorMessage);
}

QByteArray write(const Value& value, const WriteOptions& options, QString* errorMessage)
{
    const QString why = topLevelRefusal(value, options);
    if (!why.isNull()) {
        if (errorMessage)
            *errorMessage = why;
        return QByteArray();
    }
    QByteArray out;
    Writer(options.prettyPrinted, out).write(value, 0);
    return out;
}

bool isValidJSONObject(const Value& value, const WriteOptions& options)
{
    return topLevelRefusal(value, options).isNull();
}

} // namespace platform::JSON
