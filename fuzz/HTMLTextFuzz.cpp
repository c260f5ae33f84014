// The HTML of server texts (status updates, comments, descriptions: line breaks, anchors, entities)
// as the text engine turns it into attributed text and lays it out: a link is kept only when it may
// be followed, every link covers characters of the text, and the text lays out in a label.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "layout/text/LinkSchemes.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Color.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::installReaderLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto text = TSAttributedText::attributedStringWithHTMLText(
        html, platform::Color(), platform::Color::rgb(0, 0, 1), data[0] & 1);
    if (!text)
        return 0;
    const qsizetype length = text->text().size();
    for (const auto& [range, url] : text->urlsForRanges()) {
        fuzzsupport::check(ts_isAllowedLinkURL(url), "a link is kept only when it may be followed", url);
        fuzzsupport::check(range.first >= 0 && range.second >= 0 && range.first + range.second <= length,
            "a link covers characters of the text",
            QStringLiteral("%1+%2 of %3").arg(range.first).arg(range.second).arg(length));
    }
    TSLabel label;
    label.setAttributedString(text);
    label.sizeThatFits(platform::Size(float(40 + data[0]), 10000));
    return 0;
}
