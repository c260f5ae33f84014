/*
 * Escapes outside text for the place in a page where it lands, and finds out what that place is.
 * TSHTMLContextsAtLocations reads a page's markup once from the start and gives one context for
 * each insertion point. TSHTMLEscapedForContext then turns a value into the form for such a
 * context, through the private helper for scripts, style sheets or unquoted attributes, or through
 * plain entities. The functions share no state, so the caller carries the contexts from one to the
 * other. TSIsWebURLString stands apart and judges an address by its scheme and host.
 */
#include "model/TSHTMLEscaping.h"

#include "foundation/StringUtility.h"
#include "platform/base/URL.h"

namespace {

bool isASCIIAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool isASCIILetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Pads with zeros on the left, so '<' with a width of 4 gives "003C".
QString hex(char16_t unit, int width)
{
    return QString::number(unit, 16).rightJustified(width, QLatin1Char('0')).toUpper();
}

QString escapedForScript(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        if (isASCIIAlphanumeric(c) || c == u' ' || c == u',' || c == u'.' || c == u'_')
            result.append(c);
        else
            result.append(QStringLiteral("\\u") + hex(c.unicode(), 4));
    }
    return result;
}

// Six digits are the most a style sheet escape takes, so a letter or digit after it is not read as
// part of it: "<b" becomes "\00003Cb".
QString escapedForStyle(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        if (isASCIIAlphanumeric(c) || c == u' ' || c == u'_')
            result.append(c);
        else
            result.append(QStringLiteral("\\") + hex(c.unicode(), 6));
    }
    return result;
}

// Entities come first: the other way round, the '&' of the references made here would go through
// the entity step too.
QString escapedForUnquotedAttribute(const QString& value)
{
    QString result = stringByEscapingHTMLEntities(value);
    QString safe;
    safe.reserve(result.size());
    for (const QChar c : std::as_const(result)) {
        if (c == u'=' || c == u'`' || c.isSpace())
            safe.append(QStringLiteral("&#%1;").arg(c.unicode()));
        else
            safe.append(c);
    }
    return safe;
}

// mid() stops at the end of the page, so a word that would run past it compares as different.
bool startsWithAt(const QString& html, qsizetype at, QLatin1StringView word)
{
    return html.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The index tests come before each look back, so a location at 0 or 1 reads nothing before the
// page.
bool followsBareTagOpen(const QString& html, qsizetype at)
{
    if (at >= 1 && html.at(at - 1) == u'<')
        return true;
    return at >= 2 && html.at(at - 1) == u'/' && html.at(at - 2) == u'<';
}

} // namespace

QString TSHTMLEscapedForContext(const QString& value, TSHTMLContext context)
{
    if (value.isEmpty())
        return value;
    switch (context) {
    case TSHTMLContext::Text:
    case TSHTMLContext::Comment:
    case TSHTMLContext::Attribute:
        return stringByEscapingHTMLEntities(value);
    case TSHTMLContext::UnquotedAttribute:
        return escapedForUnquotedAttribute(value);
    case TSHTMLContext::Script:
        return escapedForScript(value);
    case TSHTMLContext::Style:
        return escapedForStyle(value);
    }
    // Reached for a value outside the enumerators; entities serve then.
    return stringByEscapingHTMLEntities(value);
}

std::vector<TSHTMLContext> TSHTMLContextsAtLocations(
    const QString& html, const std::vector<qsizetype>& locations)
{
    enum class State { Data, Tag, Comment, RawText };
    std::vector<TSHTMLContext> contexts;
    contexts.reserve(locations.size());

    State state = State::Data;
    QChar quote; // the open quote inside a tag, or null
    QString tagName; // of the tag being read
    bool endTag = false;
    QString rawEnd; // "</script" or "</style" while in raw text
    TSHTMLContext rawContext = TSHTMLContext::Script;

    std::size_t next = 0;
    const qsizetype size = html.size();
    // Runs up to and including size, so a location at the very end of the page gets its context
    // before the loop breaks.
    for (qsizetype i = 0; i <= size && next < locations.size(); ++i) {
        // The context is taken before the unit at i is read, so a location right on a '<' still
        // belongs to what precedes it. Equal locations each get an entry.
        while (next < locations.size() && locations[next] == i) {
            switch (state) {
            case State::Data:
                // Right after a '<' (or "</") that opens nothing yet, the value itself would name a
                // tag: it is read as the inside of one.
                contexts.push_back(
                    followsBareTagOpen(html, i) ? TSHTMLContext::UnquotedAttribute : TSHTMLContext::Text);
                break;
            case State::Tag:
                contexts.push_back(
                    quote.isNull() ? TSHTMLContext::UnquotedAttribute : TSHTMLContext::Attribute);
                break;
            case State::Comment:
                contexts.push_back(TSHTMLContext::Comment);
                break;
            case State::RawText:
                contexts.push_back(rawContext);
                break;
            }
            ++next;
        }
        if (i == size)
            break;
        const QChar c = html.at(i);
        switch (state) {
        case State::Data:
            if (startsWithAt(html, i, QLatin1StringView("<!--"))) {
                state = State::Comment;
                // With the loop's own step this passes all four units, so the dashes of "<!--"
                // cannot count towards a "-->".
                i += 3;
            } else if (c == u'<' && i + 1 < size
                && (isASCIILetter(html.at(i + 1))
                    || (html.at(i + 1) == u'/' && i + 2 < size && isASCIILetter(html.at(i + 2))))) {
                state = State::Tag;
                endTag = html.at(i + 1) == u'/';
                tagName.clear();
                // The name is read ahead with j while i stays; its letters then pass through the
                // Tag state without effect.
                qsizetype j = i + (endTag ? 2 : 1);
                while (j < size && (isASCIIAlphanumeric(html.at(j)) || html.at(j) == u'-'))
                    tagName.append(html.at(j++).toLower());
                quote = QChar();
            }
            break;
        case State::Tag:
            // Inside quotes a '>' is plain text, so title="a>b" does not end the tag.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                state = State::Data;
                if (!endTag && (tagName == u"script" || tagName == u"style")) {
                    state = State::RawText;
                    rawEnd = QStringLiteral("</") + tagName;
                    rawContext = tagName == u"script" ? TSHTMLContext::Script : TSHTMLContext::Style;
                }
            }
            break;
        case State::Comment:
            if (startsWithAt(html, i, QLatin1StringView("-->"))) {
                state = State::Data;
                i += 2;
            }
            break;
        case State::RawText:
            if (c == u'<' && html.mid(i, rawEnd.size()).compare(rawEnd, Qt::CaseInsensitive) == 0) {
                // The closing tag is entered with its name already known; endTag makes its '>'
                // lead back to Data and not into raw text again.
                state = State::Tag;
                endTag = true;
                tagName = rawEnd.mid(2);
                quote = QChar();
                i += rawEnd.size() - 1;
            }
            break;
        }
    }
    // Locations past the end (none should be) read as text.
    while (contexts.size() < locations.size())
        contexts.push_back(TSHTMLContext::Text);
    return contexts;
}

bool TSIsWebURLString(const QString& urlString)
{
    if (urlString.isEmpty())
        return false;
    const platform::URL url(urlString);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // Lower-cased first, so "HTTPS" passes as well.
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}
