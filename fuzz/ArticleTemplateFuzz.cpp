// Feed items into the article template: the template the reader downloads (an HTML page with
// placeholders) filled with an item's title, author, addresses and text. The fuzzer writes both the
// template and the values; every value but the article's own text lands escaped for where it stands,
// so the markup of a page is the template's, plus the article text's where the template puts it in
// element content.
#include "FuzzSupport.h"

#include "model/TSFeedTemplate.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto text = [&input] { return QString::fromStdString(input.ConsumeRandomLengthString(200)); };
    TSFeedTemplate::Values values;
    values.title = text();
    values.author = text();
    values.feedTitle = text();
    values.date = text();
    values.time = text();
    values.sourceURL = text();
    values.language = text();
    values.cssURL = text();
    values.custom = text();
    values.text = text();
    const QString templateHTML = QString::fromStdString(input.ConsumeRemainingBytesAsString());
    const QString page = TSFeedTemplate::pageFromTemplate(templateHTML, values);

    // Markup opens only where the template's own does, or inside the article text.
    const qsizetype textSlots = templateHTML.count(QStringLiteral("{text}"));
    fuzzsupport::check(page.count(QLatin1Char('<'))
            <= templateHTML.count(QLatin1Char('<')) + textSlots * values.text.count(QLatin1Char('<')),
        "a value adds no markup to the page", page.left(1500));
    return 0;
}
