// zlib streams as the reader reads compressed request bodies and cached files: a damaged, cut or
// empty stream is a failure, never a shorter success, and what it compresses expands back whole.
#include "FuzzSupport.h"

#include "foundation/ZlibCompression.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzzsupport::bytes(data, size);
    const QByteArray expanded = dataWithCompressedData(bytes);
    if (!expanded.isNull()) {
        // What it expands to compresses into a stream that expands to the same bytes, and fails when
        // cut short by any byte.
        const QByteArray again = compressedDataWithData(expanded);
        fuzzsupport::check(dataWithCompressedData(again) == expanded,
            "what a stream expands to compresses and expands again to the same bytes");
        fuzzsupport::check(dataWithCompressedBytes(again.constData(), std::size_t(again.size() - 1)).isNull(),
            "a stream cut short fails");
        fuzzsupport::check(dataWithCompressedBytes(again.constData(), std::size_t(again.size() / 2)).isNull(),
            "a stream cut in half fails");
    }
    const QByteArray compressed = compressedDataWithData(bytes);
    fuzzsupport::check(!compressed.isNull(), "any bytes compress");
    fuzzsupport::check(dataWithCompressedData(compressed) == bytes, "compressed bytes expand to themselves");
    return 0;
}
