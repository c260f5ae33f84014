/*
 * Passes each request for an attributed string to the maker installed in a process-wide slot, so
 * the model can create such strings without knowing the text engine. Each call reads the slot
 * afresh, so a newly set factory serves the next request.
 */
#include "model/TSAttributedString.h"

#include "platform/base/InstalledSlot.h"

namespace {
// A copy, so that a maker runs without the lock held.
TSAttributedString::Factory currentFactory()
{
    return platform::installedSlot<TSAttributedString::Factory>().get();
}
} // namespace

TSAttributedString::~TSAttributedString() = default;

void TSAttributedString::setFactory(Factory factory)
{
    platform::installedSlot<TSAttributedString::Factory>().set(std::move(factory));
}

std::shared_ptr<TSAttributedString> TSAttributedString::attributedStringWithText(const QString& text)
{
    const Factory factory = currentFactory();
    // Each maker is checked by itself, since a factory may fill in only some of them; calling an
    // empty std::function would throw, so the answer is null instead.
    return factory.withText ? factory.withText(text) : nullptr;
}

std::shared_ptr<TSAttributedString> TSAttributedString::attributedStringWithHTMLText(
    const QString& htmlText, const platform::Color& textColor, const platform::Color& linkColor)
{
    const Factory factory = currentFactory();
    return factory.withHTMLText ? factory.withHTMLText(htmlText, textColor, linkColor) : nullptr;
}

std::shared_ptr<TSAttributedString> TSAttributedString::attributedStringWithText(const QString& text,
    const TSURLsForRanges& urlsForRanges, const platform::Color& textColor, const platform::Color& linkColor)
{
    const Factory factory = currentFactory();
    return factory.withTextAndURLs ? factory.withTextAndURLs(text, urlsForRanges, textColor, linkColor)
                                   : nullptr;
}
