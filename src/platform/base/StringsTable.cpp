/*
 * Turns the raw bytes of a text table of keys and string values into a dictionary Value.
 * parseStringsTable() decodes the bytes first, then a Parser made for that one text walks it with
 * a single cursor, pos_ and line_, which its helpers share. run() loops over the entries; entry()
 * reads a key and its value through token() and hands them to set(), and run() builds the
 * dictionary at the end. Bad syntax does not fail the call: the parser warns, skips ahead to a
 * point where it can go on, and keeps the entries it has read.
 */
#include "platform/base/StringsTable.h"

#include <QtCore/QHash>
#include <QtCore/QStringDecoder>

#include <utility>
#include <vector>

namespace platform {

namespace {

// A garbage file must not turn into megabytes of warnings.
constexpr qsizetype kMaxWarnings = 50;

QString decode(const QByteArray& data, QStringList* warnings)
{
    auto run = [&](QStringConverter::Encoding encoding, QByteArrayView bytes, const char* name) {
        // Stateless makes a sequence cut short by the end of the data, such as an odd last byte in
        // UTF-16, count as an error instead of being held back for a further call.
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (decoder.hasError() && warnings)
            warnings->append(
                QStringLiteral("the text is not valid %1; bad bytes were replaced").arg(QLatin1String(name)));
        return text;
    };
    const auto bytes = QByteArrayView(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return run(QStringConverter::Utf8, bytes.sliced(3), "UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return run(QStringConverter::Utf16LE, bytes.sliced(2), "UTF-16");
    if (bytes.startsWith("\xFE\xFF"))
        return run(QStringConverter::Utf16BE, bytes.sliced(2), "UTF-16");
    // UTF-16 without a mark still shows itself by the zero byte of every ASCII character.
    if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)
        return run(QStringConverter::Utf16LE, bytes, "UTF-16");
    // The bytes 7B 00 are a little-endian "{", and 00 7B a big-endian one. Only the first two
    // bytes are looked at; unmarked text that starts in another way falls through to UTF-8.
    if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)
        return run(QStringConverter::Utf16BE, bytes, "UTF-16");
    return run(QStringConverter::Utf8, bytes, "UTF-8");
}

// Decides what may stand in a token without quotes. Slashes and colons count, so a//b is one
// token: a comment is recognised only where skipSpaceAndComments() runs, between tokens.
// Surrogates are neither letters nor numbers, so characters beyond the 16-bit range need quotes.
bool isWordCharacter(QChar c)
{
    if (c.unicode() < 128)
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringView(u"_$+/:.-").contains(c);
    return c.isLetterOrNumber();
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

class Parser {
public:
    Parser(const QString& text, QStringList* warnings)
        : s_(text)
        , warnings_(warnings)
    {
    }

    // Works once per Parser, since the strings are moved out of entries_ at the end. The braces
    // around the table are optional. The loop ends because entry() consumes at least one character
    // on each call, even when it finds nothing usable.
    Value run()
    {
        skipSpaceAndComments();
        bool braced = false;
        if (peek() == QLatin1Char('{')) {
            braced = true;
            advance();
        }
        while (true) {
            skipSpaceAndComments();
            if (atEnd()) {
                if (braced)
                    warn(line_, QStringLiteral("missing closing brace"));
                break;
            }
            if (braced && peek() == QLatin1Char('}')) {
                advance();
                skipSpaceAndComments();
                if (!atEnd())
                    warn(line_, QStringLiteral("text after the closing brace was ignored"));
                break;
            }
            if (peek() == QLatin1Char(';')) {
                advance();
                continue;
            }
            entry();
        }
        Value::Dictionary table;
        table.reserve(entries_.size());
        // Keys are unique here because set() overwrites repeats, and they come in the order in
        // which each first appeared.
        for (auto& [key, value] : entries_)
            table.appendUnchecked(std::move(key), std::move(value));
        return table.build();
    }

private:
    bool atEnd() const { return pos_ >= s_.size(); }
    // Gives the null character at the end, which matches no delimiter, so callers can compare
    // without checking first. A null character can also occur in the text itself; atEnd() is what
    // tells the two apart.
    QChar peek() const { return atEnd() ? QChar() : s_.at(pos_); }
    void advance()
    {
        // Must not be called at the end of the text. Cursor moves go through here so that line_
        // stays right; quoted() alone sets the cursor back, and restores both fields together.
        if (s_.at(pos_) == QLatin1Char('\n'))
            ++line_;
        ++pos_;
    }

    void warn(int line, const QString& what)
    {
        if (!warnings_)
            return;
        // The limit is on the size of the caller's list, so what it already held and the decoding
        // warning count too. The closing note makes the size 51, after which neither branch
        // applies.
        if (warnings_->size() < kMaxWarnings)
            warnings_->append(QStringLiteral("line %1: %2").arg(line).arg(what));
        else if (warnings_->size() == kMaxWarnings)
            warnings_->append(QStringLiteral("further problems were not listed"));
    }

    void skipSpaceAndComments()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                advance();
            } else if (c == QLatin1Char('/') && pos_ + 1 < s_.size() && s_.at(pos_ + 1) == QLatin1Char('*')) {
                const int startLine = line_;
                advance();
                advance();
                while (!atEnd()
                    && !(peek() == QLatin1Char('*') && pos_ + 1 < s_.size()
                        && s_.at(pos_ + 1) == QLatin1Char('/')))
                    advance();
                if (atEnd()) {
                    warn(startLine, QStringLiteral("unterminated comment"));
                    return;
                }
                advance();
                advance();
            } else if (c == QLatin1Char('/') && pos_ + 1 < s_.size() && s_.at(pos_ + 1) == QLatin1Char('/')) {
                while (!atEnd() && peek() != QLatin1Char('\n'))
                    advance();
            } else {
                return;
            }
        }
    }

    // Skips the rest of a bad entry: up to and including the next ";" or line feed. Always moves.
    void recover()
    {
        while (!atEnd()) {
            const QChar c = peek();
            advance();
            if (c == QLatin1Char(';') || c == QLatin1Char('\n'))
                return;
        }
    }

    // A quoted or unquoted string; false with a warning when there is none here.
    bool token(QString* out)
    {
        const QChar c = peek();
        if (c == QLatin1Char('"'))
            return quoted(out);
        if (!atEnd() && isWordCharacter(c)) {
            const qsizetype start = pos_;
            while (!atEnd() && isWordCharacter(peek()))
                advance();
            *out = s_.mid(start, pos_ - start);
            return true;
        }
        warn(line_,
            atEnd() ? QStringLiteral("unexpected end of the text")
                    : QStringLiteral("unexpected character '%1'").arg(c));
        return false;
    }

    // Reads from the opening quote to the closing one; line feeds in between are part of the
    // string. On failure the cursor rests on the line feed ending the line of the opening quote,
    // and recover() in entry() then consumes it.
    bool quoted(QString* out)
    {
        const qsizetype startPos = pos_;
        const int startLine = line_;
        advance(); // the opening quote
        QString text;
        while (!atEnd()) {
            const QChar c = peek();
            advance();
            if (c == QLatin1Char('"')) {
                *out = repairSurrogates(text, startLine);
                return true;
            }
            if (c != QLatin1Char('\\')) {
                text += c;
                continue;
            }
            if (atEnd())
                break;
            const QChar e = peek();
            advance();
            switch (e.unicode()) {
            case 'n':
                text += QLatin1Char('\n');
                break;
            case 't':
                text += QLatin1Char('\t');
                break;
            case 'r':
                text += QLatin1Char('\r');
                break;
            case 'a':
                text += QChar(7);
                break;
            case 'b':
                text += QChar(8);
                break;
            case 'f':
                text += QChar(12);
                break;
            case 'v':
                text += QChar(11);
                break;
            case 'u':
            case 'U': {
                int value = 0;
                int digits = 0;
                while (digits < 4 && !atEnd() && hexValue(peek()) >= 0) {
                    value = value * 16 + hexValue(peek());
                    advance();
                    ++digits;
                }
                if (digits == 0) {
                    warn(line_, QStringLiteral("\\%1 without hexadecimal digits").arg(e));
                    text += e;
                } else {
                    text += QChar(static_cast<char16_t>(value));
                }
                break;
            }
            default:
                // Up to three octal digits: \101 is 1*64 + 0*8 + 1 = 65, "A". The result is a
                // UTF-16 unit, not a byte, so \777 gives 511.
                if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                    int value = e.unicode() - '0';
                    for (int i = 0;
                         i < 2 && !atEnd() && peek() >= QLatin1Char('0') && peek() <= QLatin1Char('7'); ++i) {
                        value = value * 8 + (peek().unicode() - '0');
                        advance();
                    }
                    text += QChar(static_cast<char16_t>(value));
                } else {
                    text += e; // \" \\ \' and anything else stand for themselves
                }
            }
        }
        // Unterminated: the rest of the text would be swallowed, so give up only this line and
        // read on from the next one.
        warn(startLine, QStringLiteral("unterminated quoted string"));
        pos_ = startPos;
        line_ = startLine;
        while (!atEnd() && peek() != QLatin1Char('\n'))
            advance();
        return false;
    }

    QString repairSurrogates(QString text, int line)
    {
        bool repaired = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A proper pair is stepped over as a whole, so its low half is not taken for a stray
            // one on the next turn.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
            } else if (c.isSurrogate()) {
                text[i] = QChar::ReplacementCharacter;
                repaired = true;
            }
        }
        if (repaired)
            warn(line, QStringLiteral("unpaired surrogate replaced"));
        return text;
    }

    void entry()
    {
        const int entryLine = line_;
        QString key;
        if (!token(&key)) {
            recover();
            return;
        }
        skipSpaceAndComments();
        // A key on its own stands for itself: "Cancel"; stores Cancel under Cancel.
        if (peek() == QLatin1Char(';')) {
            advance();
            set(key, key);
            return;
        }
        if (peek() != QLatin1Char('=')) {
            warn(line_,
                atEnd() ? QStringLiteral("\"%1\" has no value").arg(key)
                        : QStringLiteral("expected '=' after \"%1\"").arg(key));
            recover();
            return;
        }
        advance();
        skipSpaceAndComments();
        QString value;
        if (!token(&value)) {
            recover();
            return;
        }
        skipSpaceAndComments();
        // A missing semicolon costs only a warning, and the cursor stays put: a = b c = d; stores
        // b under a, then reads c as the next key. This also lets a closing brace directly after
        // the last value reach run(). The warning names the entry's first line, as the skipping
        // may have gone on to a later one.
        if (peek() == QLatin1Char(';'))
            advance();
        else
            warn(entryLine, QStringLiteral("missing ';' after the entry \"%1\"").arg(key));
        set(key, value);
    }

    // Tables can hold thousands of keys: an index keeps replacing a repeated key cheap.
    void set(const QString& key, const QString& value)
    {
        // A repeated key keeps its first place and takes the last value: a = 1; b = 2; a = 3;
        // gives a = 3, then b = 2. The index holds positions rather than pointers, so it stays
        // valid when entries_ grows.
        const auto it = index_.constFind(key);
        if (it != index_.cend()) {
            entries_[static_cast<std::size_t>(*it)].second = value;
            return;
        }
        index_.insert(key, static_cast<qsizetype>(entries_.size()));
        entries_.emplace_back(key, value);
    }

    // Held by reference, so the text must outlive the parser.
    const QString& s_;
    QStringList* warnings_;
    qsizetype pos_ = 0;
    int line_ = 1;
    std::vector<std::pair<QString, QString>> entries_;
    QHash<QString, qsizetype> index_;
};

} // namespace

// The warnings list may be null; problems are then repaired or skipped silently. Existing items in
// the list are kept.
Value parseStringsTable(const QByteArray& data, QStringList* warnings)
{
    const QString text = decode(data, warnings);
    return Parser(text, warnings).run();
}

} // namespace platform
