/*
 * Sends byte arrays of chosen sizes through compression and back, then checks the stream's first
 * two bytes and the results for damaged streams. The inputs come from two generators that give the
 * same bytes on each run, so a failing size can be repeated. A null array means failure and an
 * empty one is a valid result, so the tests keep the two apart.
 */
#include "foundation/ZlibCompression.h"

#include "support/ExpectAssertions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray patterned(qsizetype length)
{
    // Compressible but not trivially: a repeating sentence with a changing counter.
    QByteArray out;
    // The loop may pass the length by part of one sentence. A sentence has at most 30 bytes (5 + 3
    // digits + 22), so 64 spare bytes avoid a reallocation before the cut.
    out.reserve(length + 64);
    for (int i = 0; out.size() < length; ++i)
        out += "line " + QByteArray::number(i % 977) + " of the article body; ";
    out.truncate(length);
    return out;
}

QByteArray zlibNoise(qsizetype length)
{
    std::mt19937 rng(7);
    QByteArray out(length, Qt::Uninitialized);
    for (char& c : out)
        c = static_cast<char>(rng());
    return out;
}

} // namespace

TEST(ZlibCompression, RoundTripsAcrossChunkBoundaries)
{
    testsupport::ExpectAssertions log;
    // Sizes around the 128 KiB step in which output grows, and an incompressible block.
    const QByteArray inputs[] = { QByteArray("abc"), QByteArray("", 0), patterned(131071), patterned(131072),
        patterned(131073), patterned(300000), zlibNoise(200000) };
    for (const QByteArray& input : inputs) {
        const QByteArray stream = compressedDataWithData(input);
        // QByteArray compares null and empty as equal, so without the null checks a failed call
        // would pass for the empty input.
        ASSERT_FALSE(stream.isNull()) << input.size();
        const QByteArray back = dataWithCompressedData(stream);
        ASSERT_FALSE(back.isNull()) << input.size();
        EXPECT_EQ(back, input) << input.size();
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZlibCompression, WritesTheZlibFormatNotGzip)
{
    const QByteArray stream = compressedDataWithData("abc");
    // Two header bytes and the four-byte Adler-32 check are the least a zlib stream carries around
    // its data. A gzip stream would begin with 0x1F 0x8B.
    ASSERT_GE(stream.size(), 6);
    EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(stream[1]), 0x9C);
}

TEST(ZlibCompression, CutOrDamagedStreamsFail)
{
    const QByteArray small = patterned(5000);
    const QByteArray large = patterned(300000);
    const QByteArray smallStream = compressedDataWithData(small);
    const QByteArray largeStream = compressedDataWithData(large);
    QByteArray flipped = smallStream;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    QByteArray badCheck = smallStream;
    // The check sits in the last four bytes, so this change leaves the compressed data whole and
    // spoils just the comparison at the end.
    badCheck[badCheck.size() - 1] = static_cast<char>(badCheck[badCheck.size() - 1] ^ 1);

    struct Case {
        const char* name;
        QByteArray input;
    };
    const Case cases[] = {
        { "empty input", QByteArray() },
        { "first half of a short stream", smallStream.left(smallStream.size() / 2) },
        { "all but the check", smallStream.left(smallStream.size() - 4) },
        { "all but the last byte", smallStream.left(smallStream.size() - 1) },
        { "first half of a multi-chunk stream", largeStream.left(largeStream.size() / 2) },
        { "header only", smallStream.left(2) },
        { "ten bytes without a header", QByteArray("0123456789") },
        { "flipped bits", flipped },
        { "wrong Adler-32 check", badCheck },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the count of one error belongs to this input alone.
        testsupport::ExpectAssertions log;
        EXPECT_TRUE(dataWithCompressedData(c.input).isNull()) << c.name;
        EXPECT_EQ(log.count(platform::LogFlagError), 1) << c.name;
    }
}
