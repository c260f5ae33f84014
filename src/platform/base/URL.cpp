/*
 * Parses, checks, resolves and percent-codes URLs by the RFC 3986 grammar. A URL is a pointer to a
 * shared record holding its text; the first accessor that needs a part triggers one parse, which
 * stores positions into that text, and the accessors cut their strings from those positions.
 * Parsing first splits the text at its delimiters, then checks each part against a character set,
 * and one bad part makes the whole URL invalid. A relative reference is resolved in the
 * constructor, so its record holds the finished absolute text. Accessors on an invalid URL return
 * null or empty values.
 */
#include "platform/base/URL.h"

#include <QtCore/QDir>
#include <QtCore/QStringDecoder>
#include <QtNetwork/QHostAddress>
#include <mutex>

namespace platform {

// --- character sets ------------------------------------------------------------------------------

namespace {

constexpr char16_t kUnreserved[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
constexpr char16_t kSubDelims[] = u"!$&'()*+,;=";

} // namespace

// The set is a bitmap of the 128 ASCII codes in 64-bit words: the upper bits of the code choose
// the word and the low six the bit, so "A" (65) is bit 1 of word 1. Characters from 128 up are
// ignored, which keeps the index at 0 or 1.
void URLCharacterSet::add(QStringView characters)
{
    for (const QChar c : characters) {
        const char16_t u = c.unicode();
        if (u < 128)
            bits_[u >> 6] |= std::uint64_t(1) << (u & 63);
    }
}

URLCharacterSet URLCharacterSet::adding(QStringView characters) const
{
    URLCharacterSet copy = *this;
    copy.add(characters);
    return copy;
}

// Works on a copy, so the shared static sets that callers start from are not changed.
URLCharacterSet URLCharacterSet::removing(QStringView characters) const
{
    URLCharacterSet copy = *this;
    for (const QChar c : characters) {
        const char16_t u = c.unicode();
        if (u < 128)
            copy.bits_[u >> 6] &= ~(std::uint64_t(1) << (u & 63));
    }
    return copy;
}

// Like the sets below, built on first use and returned by value. A function-local static is
// initialized once even when threads race, and can be used during the start-up of other files,
// which a global could not promise.
URLCharacterSet URLCharacterSet::unreserved()
{
    static const URLCharacterSet set { QStringView(kUnreserved) };
    return set;
}

// Leaves out "/", so a slash inside a single segment is escaped and does not split it in two.
URLCharacterSet URLCharacterSet::pathSegment()
{
    static const URLCharacterSet set = unreserved().adding(kSubDelims).adding(u":@");
    return set;
}

URLCharacterSet URLCharacterSet::path()
{
    static const URLCharacterSet set = pathSegment().adding(u"/");
    return set;
}

URLCharacterSet URLCharacterSet::query()
{
    static const URLCharacterSet set = pathSegment().adding(u"/?");
    return set;
}

// For one name or value inside a query. "&" and "=" separate items there, and "+" is often read as
// a space by form decoders, so all three have to be escaped when they are data.
URLCharacterSet URLCharacterSet::queryItem()
{
    static const URLCharacterSet set = query().removing(u"&=+");
    return set;
}

URLCharacterSet URLCharacterSet::fragment()
{
    static const URLCharacterSet set = pathSegment().adding(u"/?");
    return set;
}

// Includes the colon and brackets that an IP literal needs. The parser does not use this set for a
// plain host, where those characters are delimiters.
URLCharacterSet URLCharacterSet::host()
{
    static const URLCharacterSet set = unreserved().adding(kSubDelims).adding(u":[]");
    return set;
}

// Has no ":", because the first colon ends the user name. The password set adds it back, since
// later colons belong to the password.
URLCharacterSet URLCharacterSet::user()
{
    static const URLCharacterSet set = unreserved().adding(kSubDelims);
    return set;
}

URLCharacterSet URLCharacterSet::password()
{
    static const URLCharacterSet set = user().adding(u":");
    return set;
}

// --- percent-coding ------------------------------------------------------------------------------

namespace {

// Gives -1 for anything but a hex digit, which callers use as the test for a malformed escape.
int urlHexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// Works on UTF-8 bytes, so one character may give several escapes: "é" becomes "%C3%A9". None of
// the sets defined above contains "%", so with them text that is already encoded is encoded again,
// and "%20" becomes "%2520".
QString percentEncoded(const QString& text, const URLCharacterSet& allowed)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    const QByteArray utf8 = text.toUtf8(); // a lone surrogate becomes U+FFFD's bytes
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 128 && allowed.contains(byte)) {
            out.append(QChar(byte));
        } else {
            out.append(u'%');
            out.append(QChar(kHex[byte >> 4]));
            out.append(QChar(kHex[byte & 15]));
        }
    }
    return out;
}

// Gathers bytes first and decodes them together at the end, because a character may be spread over
// several escapes, as in "%C3%A9". A null string reports failure: a cut-off escape such as "%4", a
// non-hex digit, or bytes that are not UTF-8, such as "%FF".
QString percentDecoded(const QString& text)
{
    if (text.isEmpty())
        return QString(QLatin1String(""));
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == u'%') {
            if (i + 2 >= n)
                return QString();
            const int high = urlHexValue(text.at(i + 1));
            const int low = urlHexValue(text.at(i + 2));
            if (high < 0 || low < 0)
                return QString();
            bytes.append(static_cast<char>(high * 16 + low));
            i += 3;
        } else if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            // Both halves must be converted in one call, since neither half has a UTF-8 form of
            // its own.
            bytes.append(QStringView(text).mid(i, 2).toUtf8());
            i += 2;
        } else if (c.isSurrogate()) {
            return QString(); // half a character cannot be read as text
        } else {
            bytes.append(QStringView(text).mid(i, 1).toUtf8());
            ++i;
        }
    }
    // Stateless makes an unfinished sequence at the end count as an error; otherwise the decoder
    // would hold it back and wait for more input. The error flag is read only after the conversion
    // to QString, which is when the decoding takes place.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return QString();
    if (decoded.isNull())
        decoded = QString(QLatin1String(""));
    return decoded;
}

// --- parsing -------------------------------------------------------------------------------------

namespace urlparsing {

// A part of the text: absent, or [start, start + length).
struct Span {
    // Absent and empty are different: "h?" has a query of length 0, "h" has none. An absent span
    // has start and end both at -1, so loops over it do nothing.
    qsizetype start = -1;
    qsizetype length = 0;
    bool present() const { return start >= 0; }
    qsizetype end() const { return start + length; }
    QString of(const QString& text) const { return present() ? text.mid(start, length) : QString(); }
};

// The five parts of a reference (RFC 3986 §3), as positions in its text, before any checking.
struct Components {
    Span scheme, authority, path, query, fragment;
};

bool isAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool urlIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

Components split(const QString& t)
{
    Components c;
    const qsizetype n = t.size();
    qsizetype i = 0;
    // A scheme is letters, digits, + - . after a first letter, ended by ':'.
    if (n > 0 && isAlpha(t.at(0).unicode())) {
        qsizetype j = 1;
        while (j < n) {
            const char16_t ch = t.at(j).unicode();
            if (isAlpha(ch) || urlIsDigit(ch) || ch == u'+' || ch == u'-' || ch == u'.')
                ++j;
            else
                break;
        }
        // Without the colon the scanned letters were not a scheme, and i stays at 0 so that they
        // are read again as the path. By the same rule "localhost:80" has the scheme "localhost"
        // and the path "80".
        if (j < n && t.at(j) == u':') {
            c.scheme = { 0, j };
            i = j + 1;
        }
    }
    if (i + 1 < n && t.at(i) == u'/' && t.at(i + 1) == u'/') {
        qsizetype j = i + 2;
        while (j < n && t.at(j) != u'/' && t.at(j) != u'?' && t.at(j) != u'#')
            ++j;
        c.authority = { i + 2, j - (i + 2) };
        i = j;
    }
    qsizetype j = i;
    while (j < n && t.at(j) != u'?' && t.at(j) != u'#')
        ++j;
    c.path = { i, j - i };
    i = j;
    if (i < n && t.at(i) == u'?') {
        // Only "#" ends the query, so further question marks are part of it.
        j = i + 1;
        while (j < n && t.at(j) != u'#')
            ++j;
        c.query = { i + 1, j - (i + 1) };
        i = j;
    }
    if (i < n && t.at(i) == u'#')
        c.fragment = { i + 1, n - (i + 1) };
    return c;
}

// Every character of the span is in `allowed` or starts a well-formed %XX escape.
bool onlyAllowed(const QString& t, Span s, const URLCharacterSet& allowed)
{
    for (qsizetype i = s.start; i < s.end(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c == u'%') {
            // The bound is the end of the span and not of the text, so an escape cannot borrow its
            // digits from the next part.
            if (i + 2 >= s.end())
                return false;
            if (urlHexValue(t.at(i + 1)) < 0 || urlHexValue(t.at(i + 2)) < 0)
                return false;
            i += 2;
        } else if (!allowed.contains(c)) {
            return false;
        }
    }
    return true;
}

bool isValidIPLiteral(QStringView inside)
{
    if (inside.startsWith(u'v') || inside.startsWith(u'V')) {
        // IPvFuture: "v" hex+ "." ( unreserved / sub-delims / ":" )+
        const qsizetype dot = inside.indexOf(u'.');
        // Needs at least one hex digit between the "v" and the dot, and something after the dot.
        // "v1.x" passes with the dot at index 2, while "v.x" and "v1." do not.
        if (dot < 2 || dot == inside.size() - 1)
            return false;
        for (qsizetype i = 1; i < dot; ++i)
            if (urlHexValue(inside.at(i)) < 0)
                return false;
        const URLCharacterSet rest = URLCharacterSet::user().adding(u":");
        for (qsizetype i = dot + 1; i < inside.size(); ++i)
            if (!rest.contains(inside.at(i).unicode()))
                return false;
        return true;
    }
    if (!inside.contains(u':'))
        return false;
    // Checked before QHostAddress sees the text, because that class also accepts a zone suffix
    // such as "%eth0", which is not allowed here.
    for (const QChar c : inside)
        if (!(urlHexValue(c) >= 0 || c == u':' || c == u'.'))
            return false;
    QHostAddress address;
    return address.setAddress(inside.toString()) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

// Where each part of a valid URL's text lies; every part absent when the text is not valid.
struct Fields {
    bool valid = false;
    Span scheme, user, password, host, port, path, query, fragment, authority;
    std::optional<int> portNumber;
};

Fields parse(const QString& t);

} // namespace urlparsing

// Shared by every copy of a URL. The text is split into its parts on first use, once, whichever
// thread asks first: most URLs read from a feed are stored and compared, never taken apart.
struct URL::Parsed {
    // The positions in fields() index this string and not `relative`. It must be final before the
    // record is shared, since the parse is not repeated.
    QString text; // the absolute (resolved) text
    QString relative; // the text as given
    // Holding the record itself keeps the base alive without copying its text or parsing it again.
    std::shared_ptr<const Parsed> base;

    // Const for callers although it fills in the cache. call_once makes other threads wait until
    // the first parse is finished, so the reference is to complete data and stays good as long as
    // the record lives.
    const urlparsing::Fields& fields() const
    {
        std::call_once(once_, [this] { fields_ = urlparsing::parse(text); });
        return fields_;
    }

private:
    mutable std::once_flag once_;
    mutable urlparsing::Fields fields_;
};

namespace urlparsing {

// Returns a default Fields, with valid false, at the first broken rule, so no half-filled result
// gets out. The scheme needs no check of its own because split() accepts only legal characters for
// it.
Fields parse(const QString& t)
{
    Fields p;
    if (t.isEmpty())
        return {};
    const Components c = split(t);

    // The authority: [user[:password]@]host[:port].
    if (c.authority.present()) {
        Span hostPort = c.authority;
        // The search runs backwards from the end of the authority, so an "@" in the path or query
        // is not taken for the end of the user part.
        const qsizetype at = t.lastIndexOf(u'@', c.authority.end() - 1);
        if (at >= c.authority.start) {
            const Span userinfo { c.authority.start, at - c.authority.start };
            if (QStringView(t).mid(userinfo.start, userinfo.length).contains(u'@'))
                return {}; // an '@' must be escaped inside the user part
            const qsizetype colon = t.indexOf(u':', userinfo.start);
            // The search may run past the user part and find the port's colon, as in "u@h:80", so
            // the position has to be compared with its end. Only the first colon splits: "u:a:b@h"
            // has the password "a:b".
            if (colon >= 0 && colon < userinfo.end()) {
                p.user = { userinfo.start, colon - userinfo.start };
                p.password = { colon + 1, userinfo.end() - colon - 1 };
            } else {
                p.user = userinfo;
            }
            if (!onlyAllowed(t, p.user, URLCharacterSet::user())
                || !onlyAllowed(t, p.password, URLCharacterSet::password()))
                return {};
            hostPort = { at + 1, c.authority.end() - at - 1 };
        }
        qsizetype portColon = -1;
        if (hostPort.length > 0 && t.at(hostPort.start) == u'[') {
            const qsizetype close = t.indexOf(u']', hostPort.start);
            if (close < 0 || close >= hostPort.end())
                return {};
            if (!isValidIPLiteral(QStringView(t).mid(hostPort.start + 1, close - hostPort.start - 1)))
                return {};
            // The host is stored without its brackets, so "[::1]:80" gives "::1". After the
            // closing bracket only a colon may follow.
            p.host = { hostPort.start + 1, close - hostPort.start - 1 };
            if (close + 1 < hostPort.end()) {
                if (t.at(close + 1) != u':')
                    return {};
                portColon = close + 1;
            }
        } else {
            const qsizetype colon = t.indexOf(u':', hostPort.start);
            const qsizetype hostEnd = (colon >= 0 && colon < hostPort.end()) ? colon : hostPort.end();
            p.host = { hostPort.start, hostEnd - hostPort.start };
            if (!onlyAllowed(t, p.host, URLCharacterSet::unreserved().adding(kSubDelims)))
                return {};
            if (hostEnd < hostPort.end())
                portColon = hostEnd;
        }
        if (portColon >= 0) {
            p.port = { portColon + 1, hostPort.end() - portColon - 1 };
            long long number = 0;
            for (qsizetype i = p.port.start; i < p.port.end(); ++i) {
                const char16_t ch = t.at(i).unicode();
                if (!urlIsDigit(ch))
                    return {};
                number = number * 10 + (ch - u'0');
                // Tested after each digit, so a long run of digits is refused before the number
                // can overflow. Leading zeros are harmless: "0080" gives 80.
                if (number > 65535)
                    return {};
            }
            if (p.port.length > 0)
                p.portNumber = static_cast<int>(number);
        }
    }

    if (!onlyAllowed(t, c.path, URLCharacterSet::path()) || !onlyAllowed(t, c.query, URLCharacterSet::query())
        || !onlyAllowed(t, c.fragment, URLCharacterSet::fragment()))
        return {};
    // Without a scheme or authority, a ':' in the first segment would read as a scheme.
    if (!c.scheme.present() && !c.authority.present()) {
        // Such text gets here when what precedes the colon is no legal scheme, as in "1a:b", which
        // starts with a digit. "./1a:b" is accepted because its first segment is ".".
        const qsizetype slash = t.indexOf(u'/', c.path.start);
        const qsizetype firstEnd = (slash >= 0 && slash < c.path.end()) ? slash : c.path.end();
        if (QStringView(t).mid(c.path.start, firstEnd - c.path.start).contains(u':'))
            return {};
    }
    p.scheme = c.scheme;
    p.authority = c.authority;
    p.path = c.path;
    p.query = c.query;
    p.fragment = c.fragment;
    p.valid = true;
    return p;
}

// RFC 3986 §5.2.4.
QString removeDotSegments(QStringView input)
{
    QString in = input.toString();
    QString out;
    // Moves segments from `in` to `out` and shortens `in` on each pass, so the loop ends. For
    // "/a/b/../c", `out` grows to "/a/b", then "/.." cuts it back to "/a" and "/c" is added,
    // giving "/a/c". A ".." with nothing left to remove is dropped, so the path cannot climb above
    // the root.
    while (!in.isEmpty()) {
        if (in.startsWith(u"../")) {
            in.remove(0, 3);
        } else if (in.startsWith(u"./")) {
            in.remove(0, 2);
        } else if (in.startsWith(u"/./")) {
            in.remove(0, 2);
        } else if (in == u"/.") {
            in = QStringLiteral("/");
        } else if (in.startsWith(u"/../") || in == u"/..") {
            in = in.size() == 3 ? QStringLiteral("/") : in.mid(3);
            const qsizetype last = out.lastIndexOf(u'/');
            out.truncate(last < 0 ? 0 : last);
        } else if (in == u"." || in == u"..") {
            in.clear();
        } else {
            // Takes one segment together with its leading slash; the search starts at 1 in that
            // case so as not to find that same slash.
            const qsizetype next = in.indexOf(u'/', in.startsWith(u'/') ? 1 : 0);
            const qsizetype take = next < 0 ? in.size() : next;
            out.append(QStringView(in).left(take));
            in.remove(0, take);
        }
    }
    return out;
}

// RFC 3986 §5.2.2 and §5.3.
QString resolve(const QString& b, const Fields& base, const QString& ref)
{
    // Takes the parts from the reference as far as it states them and the rest from the base. The
    // caller must pass a valid base that has a scheme, because the output starts with one in every
    // case. The first part the reference has decides: a scheme, then an authority, then a path.
    const Components r = split(ref);
    QString scheme, authority, path, query, fragment;
    bool hasAuthority = false, hasQuery = false;
    if (r.scheme.present()) {
        scheme = r.scheme.of(ref);
        hasAuthority = r.authority.present();
        authority = r.authority.of(ref);
        path = removeDotSegments(QStringView(ref).mid(r.path.start, r.path.length));
        hasQuery = r.query.present();
        query = r.query.of(ref);
    } else {
        if (r.authority.present()) {
            hasAuthority = true;
            authority = r.authority.of(ref);
            path = removeDotSegments(QStringView(ref).mid(r.path.start, r.path.length));
            hasQuery = r.query.present();
            query = r.query.of(ref);
        } else {
            if (r.path.length == 0) {
                path = base.path.of(b);
                hasQuery = r.query.present() || base.query.present();
                query = r.query.present() ? r.query.of(ref) : base.query.of(b);
            } else {
                const QString refPath = r.path.of(ref);
                if (refPath.startsWith(u'/')) {
                    path = removeDotSegments(refPath);
                } else {
                    QString merged;
                    if (base.authority.present() && base.path.length == 0) {
                        merged = u'/' + refPath;
                    } else {
                        const QString basePath = base.path.of(b);
                        // Replaces what follows the last slash of the base path: "/a/b" with "c"
                        // gives "/a/c", but "/a/b/" gives "/a/b/c". Without a slash, lastIndexOf
                        // is -1 and nothing of the base path is kept.
                        merged = basePath.left(basePath.lastIndexOf(u'/') + 1) + refPath;
                    }
                    path = removeDotSegments(merged);
                }
                hasQuery = r.query.present();
                query = r.query.of(ref);
            }
            hasAuthority = base.authority.present();
            authority = base.authority.of(b);
        }
        scheme = base.scheme.of(b);
    }
    // The fragment comes from the reference alone; that of the base is not carried over.
    fragment = r.fragment.of(ref);

    QString out = scheme + u':';
    if (hasAuthority)
        out += QStringLiteral("//") + authority;
    out += path;
    // Presence is tested and not length, so an empty query keeps its "?".
    if (hasQuery)
        out += u'?' + query;
    if (r.fragment.present())
        out += u'#' + fragment;
    return out;
}

} // namespace urlparsing

// --- URL -----------------------------------------------------------------------------------------

URL::URL() = default;

URL::URL(std::shared_ptr<const Parsed> parsed)
    : parsed_(std::move(parsed))
{
}

URL::URL(const QString& text)
{
    auto p = std::make_shared<Parsed>();
    p->text = text;
    p->relative = text;
    parsed_ = std::move(p);
}

URL::URL(const QString& reference, const URL& base)
{
    auto p = std::make_shared<Parsed>();
    p->relative = reference;
    p->text = reference;
    // The reference must be well formed on its own before it is resolved; "" is the base itself.
    const bool wellFormed = reference.isEmpty() || urlparsing::parse(reference).valid;
    // When the base is invalid or has no scheme, the reference stands as it was given and no base
    // is recorded. A malformed reference takes the same path and then makes the URL invalid, as
    // its text is parsed again later; resolving it first could hide the fault inside a longer
    // text.
    if (wellFormed && base.isValid() && base.parsed_->fields().scheme.present()) {
        p->text = urlparsing::resolve(base.parsed_->text, base.parsed_->fields(), reference);
        p->base = base.parsed_;
    }
    parsed_ = std::move(p);
}

URL URL::fileURL(const QString& localPath, bool isDirectory)
{
    if (localPath.isEmpty())
        return URL();
    QString absolute = QDir::isAbsolutePath(localPath) ? localPath : QDir::currentPath() + u'/' + localPath;
    if (isDirectory && !absolute.endsWith(u'/'))
        absolute += u'/';
    return URL(QStringLiteral("file://") + percentEncoded(absolute, URLCharacterSet::path()));
}

URL URL::fromQUrl(const QUrl& url)
{
    if (!url.isValid())
        return URL();
    // The fully encoded form is plain ASCII, so Latin-1 reads it without loss. The text is still
    // checked by this parser's own rules on first use.
    return URL(QString::fromLatin1(url.toEncoded(QUrl::FullyEncoded)));
}

bool URL::isValid() const
{
    // Triggers the parse. The accessors below call it first, which also protects them from the
    // null record of a default-constructed URL.
    return parsed_ && parsed_->fields().valid;
}

QString URL::absoluteString() const
{
    return isValid() ? parsed_->text : QString();
}

QString URL::relativeString() const
{
    return isValid() ? parsed_->relative : QString();
}

URL URL::baseURL() const
{
    // Wraps the existing record, so a base that has already been parsed is not parsed again.
    return isValid() && parsed_->base ? URL(parsed_->base) : URL();
}

QString URL::scheme() const
{
    return isValid() ? parsed_->fields().scheme.of(parsed_->text) : QString();
}

QString URL::user() const
{
    return isValid() && parsed_->fields().user.present()
        ? percentDecoded(parsed_->fields().user.of(parsed_->text))
        : QString();
}

QString URL::password() const
{
    return isValid() && parsed_->fields().password.present()
        ? percentDecoded(parsed_->fields().password.of(parsed_->text))
        : QString();
}

// Given as written, with escapes left in place, unlike the user and password, which are decoded.
QString URL::host() const
{
    return isValid() ? parsed_->fields().host.of(parsed_->text) : QString();
}

std::optional<int> URL::port() const
{
    return isValid() ? parsed_->fields().portNumber : std::nullopt;
}

QString URL::rawPath() const
{
    return isValid() ? parsed_->fields().path.of(parsed_->text) : QString();
}

QString URL::path() const
{
    if (!isValid())
        return QString();
    QString raw = rawPath();
    // The slash is removed before decoding, so an escaped "%2F" at the end is kept. The size check
    // leaves the root path "/" alone.
    if (raw.size() > 1 && raw.endsWith(u'/'))
        raw.chop(1);
    return percentDecoded(raw);
}

QString URL::query() const
{
    return isValid() ? parsed_->fields().query.of(parsed_->text) : QString();
}

QString URL::fragment() const
{
    return isValid() ? parsed_->fields().fragment.of(parsed_->text) : QString();
}

// An absolute path starts with a "/" entry of its own, so "/a//b" gives "/", "a" and "b", while
// "a/b" gives only "a" and "b". Empty parts from doubled slashes are skipped.
QStringList URL::pathComponents() const
{
    QStringList components;
    const QString decoded = path();
    if (decoded.isEmpty())
        return components;
    if (decoded.startsWith(u'/'))
        components << QStringLiteral("/");
    for (const auto& part : decoded.split(u'/', Qt::SkipEmptyParts))
        components << part;
    return components;
}

QString URL::lastPathComponent() const
{
    const QStringList components = pathComponents();
    return components.isEmpty() ? QString(QLatin1String("")) : components.last();
}

QString URL::pathExtension() const
{
    const QString last = lastPathComponent();
    const qsizetype dot = last.lastIndexOf(u'.');
    // A dot at index 0 marks a hidden name and not an extension, so ".profile" has none, while
    // "a.tar.gz" gives "gz".
    if (dot <= 0 || last == u"/")
        return QString(QLatin1String(""));
    return last.mid(dot + 1);
}

bool URL::isFileURL() const
{
    // scheme() keeps the case of the text, and schemes compare without case, so "FILE:" counts
    // too.
    return scheme().compare(u"file", Qt::CaseInsensitive) == 0;
}

QString URL::resourceSpecifier() const
{
    if (!isValid())
        return QString();
    const urlparsing::Span s = parsed_->fields().scheme;
    return s.present() ? parsed_->text.mid(s.end() + 1) : parsed_->text;
}

QUrl URL::toQUrl() const
{
    // Strict mode makes QUrl reject text it disagrees with and not repair it, so the result may be
    // invalid even when this URL is valid.
    return isValid() ? QUrl(parsed_->text, QUrl::StrictMode) : QUrl();
}

} // namespace platform
