/*
 * Builds the JavaScript text for a page and, in askSocialBarStyles(), also runs one script per
 * page index and gathers the answers. Numbers go into the scripts as digits, while strings pass
 * through stringLiteral() and stored values through objectLiteral(). The other functions only
 * return text for the caller to run; a null result from magnetData() means there is no script.
 */
#include "items/TSLeafbookPageCalls.h"

#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/ui/WebView.h"

#include <memory>
#include <vector>

QString TSLeafbookPageCalls::stringLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            // Controls, the line and paragraph separators and "<" (so "</script>" cannot close an
            // inline script) as escapes; the rest as it is.
            if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == u'<')
                out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString TSLeafbookPageCalls::objectLiteral(const platform::Value& value)
{
    const QByteArray json = platform::JSON::write(value);
    if (json.isEmpty())
        return QString();
    QString text = QString::fromUtf8(json);
    // Outside strings JSON has no such characters, so this only touches string contents.
    text.replace(QChar(0x2028), QLatin1String("\\u2028"));
    text.replace(QChar(0x2029), QLatin1String("\\u2029"));
    text.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    return text;
}

QString TSLeafbookPageCalls::willFlipToPageAtIndex(std::uint32_t index)
{
    return QStringLiteral("TSWillFlipToPageAtIndex(%1);").arg(index);
}

QString TSLeafbookPageCalls::didFlipToPageAtIndex(std::uint32_t index)
{
    return QStringLiteral("TSDidFlipToPageAtIndex(%1);").arg(index);
}

QString TSLeafbookPageCalls::willSnapshotAtPageIndex(std::uint32_t index)
{
    return QStringLiteral("TSWillSnapshotAtPageIndex(%1);").arg(index);
}

QString TSLeafbookPageCalls::didFinishSnapshotAtPageIndex(std::uint32_t index)
{
    return QStringLiteral("TSDidFinishSnapshotAtPageIndex(%1);").arg(index);
}

QString TSLeafbookPageCalls::preloadArticle(const QString& url, const QString& templatePath)
{
    // Both values go in through one arg() call, which replaces the markers in a single pass. With
    // chained calls, a "%2F" in the address would have its "%2" taken for the second marker.
    return QStringLiteral("TSPreloadArticle(%1, %2);").arg(stringLiteral(url), stringLiteral(templatePath));
}

QString TSLeafbookPageCalls::pageIndexToSelect(std::uint32_t index)
{
    // Index 4 is written as the number 4, but kLastPageIndex as the string 'last', so the page has
    // to accept both types.
    return QStringLiteral("window.tessaryPageIndexToSelect = %1;")
        .arg(index == kLastPageIndex ? QStringLiteral("'last'") : QString::number(index));
}

QString TSLeafbookPageCalls::magnetData(const platform::Value& data)
{
    const QString literal = objectLiteral(data);
    // Passes the null on, so that no assignment with an empty right-hand side is built.
    if (literal.isNull())
        return QString();
    return QStringLiteral("window.tessaryMagnetData = %1;").arg(literal);
}

QString TSLeafbookPageCalls::socialBarStyleForPageIndex(std::uint32_t index)
{
    return QStringLiteral("TSSocialBarStyleForPageIndex(%1);").arg(index);
}

void TSLeafbookPageCalls::askSocialBarStyles(
    platform::WebView& webView, std::uint32_t count, std::function<void(const SocialBarStyles&)> completion)
{
    if (count == 0) {
        if (completion)
            completion({});
        return;
    }
    struct Gathering {
        std::vector<QString> answers;
        std::uint32_t pending = 0;
        std::function<void(const SocialBarStyles&)> completion;
    };
    auto gathering = std::make_shared<Gathering>();
    gathering->answers.resize(count);
    // The full count is set before the first script is sent, so an answer that came back at once
    // could not complete the gathering early.
    gathering->pending = count;
    gathering->completion = std::move(completion);
    for (std::uint32_t index = 0; index < count; ++index) {
        webView.evaluateJavaScript(
            socialBarStyleForPageIndex(index), [gathering, index](const platform::Value& answer) {
                // Each answer is kept at its own index, so the order of arrival does not matter.
                // Anything but a string becomes an empty word, which matches no style below.
                gathering->answers[index] = answer.isString() ? answer.toString() : QString();
                if (--gathering->pending != 0 || !gathering->completion)
                    return;
                SocialBarStyles styles;
                int previous = 0;
                // Goes in page order, after the last answer, because an unknown word takes the
                // style before it: "buttons", "", "hidden" give 1, 1, 2.
                for (std::uint32_t i = 0; i < gathering->answers.size(); ++i) {
                    const QString& word = gathering->answers[i];
                    int style = previous;
                    if (word == QLatin1String("card"))
                        style = 0;
                    else if (word == QLatin1String("buttons"))
                        style = 1;
                    else if (word == QLatin1String("hidden"))
                        style = 2;
                    styles[i] = style;
                    previous = style;
                }
                gathering->completion(styles);
            });
    }
}
