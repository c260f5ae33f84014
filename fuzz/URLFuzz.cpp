// URLs as the reader takes them from feeds, pages and the service: a URL keeps the text it was made
// from, a valid one reads the same parts when made again from its text, a reference resolved against
// a valid base is a valid URL, and percent-encoding any text decodes back to it.
#include "FuzzSupport.h"

#include "platform/base/URL.h"

#include <fuzzer/FuzzedDataProvider.h>

using platform::URL;

namespace {

// Joins the parts into one string, so that checkURL can compare two URLs at once and print both
// when they differ.
QString parts(const URL& url)
{
    QStringList all { url.scheme(), url.user(), url.password(), url.host(),
        url.port() ? QString::number(*url.port()) : QStringLiteral("(none)"), url.path(), url.rawPath(),
        url.query(), url.fragment(), url.pathComponents().join(QLatin1Char('/')), url.pathExtension() };
    // QString treats null and empty as equal, and both would join to nothing. The marker keeps an
    // absent query apart from an empty one.
    for (QString& part : all)
        if (part.isNull())
            part = QStringLiteral("(null)");
    return all.join(QStringLiteral(" | "));
}

void checkURL(const URL& url, const QString& text)
{
    if (!url.isValid()) {
        fuzzsupport::check(url.scheme().isNull() && url.host().isNull() && url.path().isNull()
                && url.absoluteString().isNull(),
            "an invalid URL has no parts", text);
        return;
    }
    // Made without a base, so for a resolved URL this also checks that its absolute text stands
    // alone.
    const URL again(url.absoluteString());
    fuzzsupport::check(again.isValid(), "a valid URL's text makes a valid URL", url.absoluteString());
    fuzzsupport::check(parts(again) == parts(url), "a URL made again from its text has the same parts",
        url.absoluteString() + QLatin1Char('\n') + parts(url) + QLatin1Char('\n') + parts(again));
    // The results are dropped: these calls only have to return for any valid URL.
    url.toQUrl();
    url.lastPathComponent();
    url.resourceSpecifier();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // At most 2000 bytes, ended early by a backslash followed by another character; what remains
    // becomes the base. Bytes that are not UTF-8 turn into replacement characters here, so later
    // checks compare with this string, not the raw input.
    const QString reference = QString::fromStdString(input.ConsumeRandomLengthString(2000));
    const QString baseText = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    const URL url(reference);
    if (url.isValid())
        fuzzsupport::check(url.relativeString() == reference && url.absoluteString() == reference,
            "a URL keeps the text it was made from", reference);
    checkURL(url, reference);

    const URL base(baseText);
    const URL resolved(reference, base);
    // A base without a scheme is itself relative, so nothing is promised about resolving against
    // it.
    if (base.isValid() && !base.scheme().isEmpty() && url.isValid()) {
        fuzzsupport::check(resolved.isValid(), "a valid reference resolved against a valid base is valid",
            reference + QStringLiteral(" against ") + baseText);
        fuzzsupport::check(resolved.relativeString() == reference, "a resolved URL keeps its reference");
    }
    // Runs even when the condition above fails, since an invalid result must still have no parts.
    checkURL(resolved, reference + QStringLiteral(" against ") + baseText);

    // The percent sign must be escaped under each set: "%41" has to become "%2541", or decoding
    // would give "A".
    for (const auto& allowed : { platform::URLCharacterSet::queryItem(), platform::URLCharacterSet::path(),
             platform::URLCharacterSet::unreserved() }) {
        const QString encoded = platform::percentEncoded(reference, allowed);
        fuzzsupport::check(platform::percentDecoded(encoded) == reference,
            "percent-encoded text decodes to itself", reference);
    }
    // Decodes text that was never encoded, where an escape may be cut short, as in "%4".
    platform::percentDecoded(reference);
    return 0;
}
