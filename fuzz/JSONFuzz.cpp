// JSON values as the reader reads them from the service, its files and pages: whatever it reads it
// writes back, and what it wrote reads as the same value.
#include "FuzzSupport.h"

#include "platform/base/JSON.h"

using platform::Value;
namespace JSON = platform::JSON;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text = fuzzsupport::bytes(data, size);
    // A text that parses under both settings goes through all the checks twice. A bare number such
    // as 7 gets past the parse only in the second pass.
    for (const auto fragments : { JSON::Fragments::Refused, JSON::Fragments::Allowed }) {
        QString error;
        const Value value = JSON::parse(text, fragments, &error);
        // Refusal is a fair outcome if the error text is filled. It must continue, not return, or
        // a fragment refused in the first pass would never be tried in the second.
        if (!value.isValid()) {
            fuzzsupport::check(!error.isEmpty(), "a text that is refused says why");
            continue;
        }
        fuzzsupport::check(fragments == JSON::Fragments::Allowed || value.isArray() || value.isDictionary(),
            "a fragment is refused where fragments are", fuzzsupport::describe(value));

        JSON::WriteOptions options;
        options.allowFragments = true;
        QString writeError;
        // Empty output can only mean failure, since even an empty JSON string is written as two
        // quotes.
        const QByteArray written = JSON::write(value, options, &writeError);
        fuzzsupport::check(!written.isEmpty(), "what was read can be written",
            writeError + QLatin1Char('\n') + fuzzsupport::describe(value));
        const Value again = JSON::parse(written, JSON::Fragments::Allowed);
        fuzzsupport::check(again == value, "what was written reads as the same value",
            fuzzsupport::difference(value, again) + QLatin1Char('\n')
                + QString::fromUtf8(written.left(1000)));
        // Comparing bytes is stricter than comparing values: it also catches text that changes
        // between writes of equal values.
        fuzzsupport::check(JSON::write(again, options) == written,
            "writing a value again gives the same text", QString::fromUtf8(written.left(1000)));
        // Set only now, because the byte comparison above needs the same options that produced the
        // first text.
        options.prettyPrinted = true;
        fuzzsupport::check(JSON::parse(JSON::write(value, options), JSON::Fragments::Allowed) == value,
            "pretty-printed text reads as the same value");
    }
    return 0;
}
