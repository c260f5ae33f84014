// The compressed blocks of long texts kept in archives (a marker byte, then LZF data or the bytes
// themselves): a block expands to at most the length its keeper names, a corrupt one to nothing, and
// what is compressed expands back whole.
#include "FuzzSupport.h"

#include "foundation/DataUtility.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The length kept beside the block: small ones, 0 (ten times the block) and any.
    const std::uint32_t length = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::uint32_t>(0, 1 << 16)
                                                     : input.ConsumeIntegral<std::uint32_t>() % (1u << 24);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray block = QByteArray::fromStdString(rest);
    const QByteArray expanded = copyUncompressedDataWithNumberOfBytes(block, length);
    const qsizetype limit = length ? qsizetype(length) : qsizetype(10) * (block.size() - 1);
    fuzzsupport::check(expanded.size() <= std::max<qsizetype>(limit, 0),
        "a block expands to at most its length",
        QStringLiteral("%1 bytes for %2").arg(expanded.size()).arg(length));
    copyUncompressedStringWithNumberOfBytes(block, length);

    if (!block.isEmpty()) {
        const QByteArray compressed = copyCompressedData(block);
        fuzzsupport::check(!compressed.isNull(), "any bytes compress");
        fuzzsupport::check(
            copyUncompressedDataWithNumberOfBytes(compressed, std::uint32_t(block.size())) == block,
            "compressed bytes expand to themselves");
    }
    return 0;
}
