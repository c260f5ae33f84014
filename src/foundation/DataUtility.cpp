/*
 * Turns Value trees into JSON and back, reads and checks property lists, and packs bytes into
 * compressed blocks that can be unpacked again. The short JSON functions lead into one writing
 * path and one reading path, which either hand a failure to the caller's error pointer or log it
 * when there is none. Results signal failure by being null or invalid. A packed block starts with
 * a marker byte that tells the unpacking side how to treat the rest.
 */
#include "foundation/DataUtility.h"

#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/PropertyList.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

#include <lzf.h>

#include <limits>

using platform::ErrorPtr;
using platform::Value;

namespace {

// Called on failure paths only, so a caller's error variable keeps its old content after a
// success.
void hand(ErrorPtr* out, const ErrorPtr& error)
{
    if (out)
        *out = error;
}

bool isContainer(const Value& v)
{
    return v.isArray() || v.isDictionary();
}

// Which marker byte starts a compressed block.
constexpr char kStoredBlock = 0; // the bytes as they are
// Both marker values belong to the block format: blocks packed under other values would be refused
// or misread when unpacked.
constexpr char kLZFBlock = 1; // LZF data

} // namespace

QByteArray ts_safeDataWithJSONObject(const Value& object, bool prettyPrinted, ErrorPtr* error)
{
    platform::JSON::WriteOptions options;
    options.prettyPrinted = prettyPrinted;
    // An object that fails this check returns null data and leaves the error untouched, so callers
    // must test the data and not just the error.
    if (!platform::JSON::isValidJSONObject(object, options)) {
        TS_ASSERTION_FAILURE(
            platform::format("NSJSONSerialization can't serialize object into JSON: %@", object));
        return QByteArray();
    }
    QString message;
    QByteArray data = platform::JSON::write(object, options, &message);
    // Even an empty container writes two characters, so empty output can only mean that writing
    // failed.
    if (data.isEmpty()) {
        hand(error,
            platform::Error::create(
                platform::NSCocoaErrorDomain, platform::NSPropertyListWriteInvalidError, message));
        return QByteArray();
    }
    return data;
}

QByteArray TSJSONDataFromObject(const Value& object, bool prettyPrinted, ErrorPtr* error)
{
    // A local error is used so that a failure is noticed even when the caller passed no pointer;
    // it is then either handed over or logged, not both.
    ErrorPtr failure;
    QByteArray data = ts_safeDataWithJSONObject(object, prettyPrinted, &failure);
    if (failure) {
        if (error)
            *error = failure;
        else
            TS_LOG_ERROR(platform::format(
                "Error generating JSON data: %@\nObject: %@", failure->description(), object));
    }
    return data;
}

QByteArray ts_jsonDataWithError(const Value& object, ErrorPtr* error)
{
    // Turns away bare strings, numbers and invalid values quietly, before they can reach the
    // assertion in ts_safeDataWithJSONObject.
    if (!isContainer(object))
        return QByteArray();
    return TSJSONDataFromObject(object, false, error);
}

QByteArray ts_jsonData(const Value& object)
{
    return ts_jsonDataWithError(object, nullptr);
}

QString ts_jsonString(const Value& object)
{
    return utf8String(ts_jsonData(object));
}

QString ts_jsonStringPrettyPrinted(const Value& object)
{
    if (!isContainer(object))
        return QString();
    // Only a dictionary's text has its slashes unescaped below; an array's text stays as written.
    QString text = utf8String(TSJSONDataFromObject(object, true));
    // Logs and debug screens read better without the escaped solidus; an escaped backslash before a
    // slash ("\\/") cannot occur, because the writer escapes every slash it writes.
    if (object.isDictionary() && !text.isNull())
        text.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    return text;
}

Value ts_objectFromJSONWithError(const QByteArray& data, ErrorPtr* error)
{
    // Null data means there is nothing to parse and is no error. Data that is empty but not null
    // goes on to the parser.
    if (data.isNull())
        return Value();
    QString message;
    Value object = platform::JSON::parse(data, platform::JSON::Fragments::Refused, &message);
    if (object.isValid())
        return object;
    const ErrorPtr failure = platform::Error::create(
        platform::NSCocoaErrorDomain, platform::NSPropertyListReadCorruptError, message);
    if (error)
        *error = failure;
    else
        TS_LOG_ERROR(platform::format("Error parsing JSON data: %@", failure->description()));
    return Value();
}

Value ts_objectFromJSON(const QByteArray& data)
{
    return ts_objectFromJSONWithError(data, nullptr);
}

Value ts_objectFromJSONWithError(const QString& text, ErrorPtr* error)
{
    if (text.isNull())
        return Value();
    return ts_objectFromJSONWithError(text.toUtf8(), error);
}

Value ts_objectFromJSON(const QString& text)
{
    return ts_objectFromJSONWithError(text, nullptr);
}

namespace {

Value jsonFile(const QString& path, bool wantDictionary)
{
    QByteArray data;
    // An absent, unreadable or empty file gives an invalid value without a log line; bad JSON is
    // logged by the parsing call, which gets no error pointer.
    if (path.isEmpty() || !platform::readFile(path, &data) || data.isEmpty())
        return Value();
    Value object = ts_objectFromJSON(data);
    if (!object.isValid())
        return Value();
    // This only asks whether the object is a dictionary. When an array is wanted, it relies on the
    // parser having refused bare values, since any non-dictionary would pass here.
    if (wantDictionary != object.isDictionary()) {
        TS_LOG_ERROR(platform::format(wantDictionary
                ? "Error parsing JSON. Expected NSDictionary, but parsed a %@ instead."
                : "Error parsing JSON. Expected NSArray, but parsed a %@ instead.",
            object.isArray()            ? "NSArray"
                : object.isDictionary() ? "NSDictionary"
                                        : "NSObject"));
        return Value();
    }
    return object;
}

} // namespace

Value arrayWithJSONFile(const QString& path)
{
    return jsonFile(path, false);
}

Value dictionaryWithJSONFile(const QString& path)
{
    return jsonFile(path, true);
}

QString utf8String(const QByteArray& data)
{
    if (data.isNull())
        return QString();
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result is converted to QString, so the type must stay spelled out
    // and hasError() must be asked afterwards.
    QString text = decoder(data);
    if (decoder.hasError())
        return QString();
    // Null is the failure result, so valid but empty input has to return an empty string that is
    // not null.
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

Value ts_propertyListFromFile(const QString& path, ErrorPtr* error)
{
    QByteArray data;
    QString message;
    // Every read failure gets the same error code, with the reader's message attached.
    if (!platform::readFile(path, &data, &message)) {
        hand(error,
            platform::Error::create(
                platform::NSCocoaErrorDomain, platform::NSFileReadNoSuchFileError, message));
        return Value();
    }
    Value list = platform::PropertyList::read(data, &message);
    if (!list.isValid())
        hand(error,
            platform::Error::create(
                platform::NSCocoaErrorDomain, platform::NSPropertyListReadCorruptError, message));
    return list;
}

bool ts_isValidPropertyList(const Value& object)
{
    return ts_isValidPropertyListObjectFromRoot(object, true);
}

bool ts_isValidPropertyListObjectFromRoot(const Value& object, bool root)
{
    if (!object.isValid())
        return false;
    // Only a root must be a container; with root false, a lone string can pass.
    if (root && !isContainer(object)) {
        TS_LOG_WARNING(platform::format("Property list root must be a dictionary or array: %@", object));
        return false;
    }
    // Keys are always strings here, which a property list accepts.
    if (const Value* unstorable = platform::PropertyList::firstUnstorableValue(object)) {
        TS_LOG_WARNING(platform::format("Property list objects must be foundation objects: %@", *unstorable));
        return false;
    }
    return true;
}

QByteArray copyCompressedData(const QByteArray& data)
{
    // The upper limit keeps the size within int and unsigned, with room for the marker byte.
    if (data.isEmpty() || data.size() >= std::numeric_limits<int>::max() / 2)
        return QByteArray();
    const auto length = static_cast<unsigned>(data.size());
    // LZF reports 0 when its output would not fit, so a buffer one byte shorter than the input only
    // accepts output that saves space.
    QByteArray block(1 + data.size(), Qt::Uninitialized);
    // A single byte is stored directly, since the output limit would be zero. If 100 bytes
    // compress to 40, the block has 41; if they don't shrink, it has 101.
    const unsigned compressed
        = length > 1 ? lzf_compress(data.constData(), length, block.data() + 1, length - 1) : 0;
    if (compressed > 0) {
        block[0] = kLZFBlock;
        block.truncate(1 + static_cast<qsizetype>(compressed));
        return block;
    }
    block[0] = kStoredBlock;
    std::copy(data.cbegin(), data.cend(), block.begin() + 1);
    return block;
}

QByteArray copyUncompressedDataWithNumberOfBytes(const QByteArray& block, std::uint32_t numberOfBytes)
{
    // A block needs its marker and at least one payload byte. The upper limit keeps the tenfold
    // guess below within int.
    if (block.size() < 2 || block.size() >= std::numeric_limits<int>::max() / 10)
        return QByteArray();
    const qsizetype payload = block.size() - 1;
    // The number is a ceiling, not an exact length. With 0 the guess is ten times the payload, so
    // a 41-byte block may unpack to at most 400 bytes; data that shrank further needs its length
    // passed in.
    const qsizetype capacity = numberOfBytes ? static_cast<qsizetype>(numberOfBytes) : payload * 10;
    if (block[0] == kStoredBlock) {
        if (payload > capacity)
            return QByteArray();
        return block.mid(1);
    }
    // The caller's number is 32 bits unsigned and can exceed int, so it is checked before the
    // buffer is allocated.
    if (block[0] != kLZFBlock || capacity > std::numeric_limits<int>::max())
        return QByteArray();
    QByteArray out(capacity, Qt::Uninitialized);
    const unsigned produced = lzf_decompress(
        block.constData() + 1, static_cast<unsigned>(payload), out.data(), static_cast<unsigned>(capacity));
    // LZF returns 0 both for damaged input and for output that exceeds the capacity.
    if (produced == 0)
        return QByteArray();
    out.truncate(static_cast<qsizetype>(produced));
    return out;
}

QString copyUncompressedStringWithNumberOfBytes(const QByteArray& block, std::uint32_t numberOfBytes)
{
    // A block that can't be unpacked and bytes that aren't valid UTF-8 both give a null string.
    return utf8String(copyUncompressedDataWithNumberOfBytes(block, numberOfBytes));
}

QByteArray copyCompressedDataWithNumberOfBytes(const QString& text, std::uint32_t numberOfBytes)
{
    if (text.isEmpty() || numberOfBytes == 0)
        return QByteArray();
    QByteArray bytes = text.toUtf8();
    // The length counts UTF-8 bytes, not characters. Shorter text is padded, so "abc" with 5 gains
    // two zero bytes that come back on unpacking; longer text is cut.
    bytes.resize(static_cast<qsizetype>(numberOfBytes), '\0');
    return copyCompressedData(bytes);
}
