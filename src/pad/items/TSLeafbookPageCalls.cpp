/*
 * Turns values into JavaScript statements for a leafbook page: calls of the page's functions and
 * assignments to properties of its window. It only builds text; running it is left to the caller.
 * Strings pass through stringLiteral and structured values through objectLiteral, so their
 * contents cannot end the literal they stand in, while page indexes are inserted as plain decimal
 * digits.
 */
#include "pad/items/TSLeafbookPageCalls.h"

#include "platform/base/Format.h"
#include "platform/base/JSON.h"

// The result includes the surrounding quotes, so callers must not add their own.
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
    // The replacements below run on the finished JSON, so the backslashes they add are not escaped
    // a second time. A value that cannot be written gives a null string, which magnetData tests
    // for.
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
    // Both texts go into one arg call, which fills the two places in a single pass. With chained
    // calls a "%2F" in the address could be taken for the second placeholder.
    return QStringLiteral("TSPreloadArticle(%1, %2);").arg(stringLiteral(url), stringLiteral(templatePath));
}

// The last page is passed as the quoted word 'last', any other as a number: index 3 gives
// "window.tessaryPageIndexToSelect = 3;".
QString TSLeafbookPageCalls::pageIndexToSelect(std::uint32_t index)
{
    return QStringLiteral("window.tessaryPageIndexToSelect = %1;")
        .arg(index == kLastPageIndex ? QStringLiteral("'last'") : QString::number(index));
}

QString TSLeafbookPageCalls::magnetData(const platform::Value& data)
{
    // Without a literal there is no statement at all, rather than an assignment with nothing on
    // its right side.
    const QString literal = objectLiteral(data);
    if (literal.isNull())
        return QString();
    return QStringLiteral("window.tessaryMagnetData = %1;").arg(literal);
}

QString TSLeafbookPageCalls::socialBarStyleForPageIndex(std::uint32_t index)
{
    return QStringLiteral("TSSocialBarStyleForPageIndex(%1);").arg(index);
}
