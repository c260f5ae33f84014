#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// A set of ASCII characters that percent-encoding leaves as they are. Everything outside it, every
// non-ASCII character included, is written as %XX escapes of its UTF-8 bytes. The named sets follow
// RFC 3986's grammar for each part of a URL.
class URLCharacterSet {
public:
    constexpr URLCharacterSet() = default;
    explicit URLCharacterSet(QStringView characters) { add(characters); }

    static URLCharacterSet unreserved(); // A–Z a–z 0–9 - . _ ~
    static URLCharacterSet pathSegment(); // unreserved, sub-delims, : @ (no /)
    static URLCharacterSet path(); // pathSegment and /
    static URLCharacterSet query(); // pathSegment, / and ?
    static URLCharacterSet queryItem(); // query without & = + (one name or value of a query)
    static URLCharacterSet fragment(); // pathSegment, / and ?
    static URLCharacterSet host(); // unreserved, sub-delims, and : [ ] for address literals
    static URLCharacterSet user(); // unreserved and sub-delims
    static URLCharacterSet password(); // user and :

    URLCharacterSet adding(QStringView characters) const;
    URLCharacterSet removing(QStringView characters) const;
    bool contains(char16_t c) const { return c < 128 && (bits_[c >> 6] >> (c & 63)) & 1; }

private:
    void add(QStringView characters);
    std::array<std::uint64_t, 2> bits_ {};
};

// Percent-encodes every character outside `allowed` (a percent sign too, unless the set holds it).
QString percentEncoded(const QString& text, const URLCharacterSet& allowed);
// Decodes every %XX escape and reads the bytes as UTF-8; "+" stays "+". A null string when an
// escape is malformed (a % without two hexadecimal digits) or the bytes are not valid UTF-8.
QString percentDecoded(const QString& text);

// A URL or relative reference. It keeps the text it was made from exactly (QUrl would rewrite it)
// and is split into its parts once, on first use; copies share the text and that parse, so a URL is
// cheap to copy and safe to read from any thread.
//
// Validity follows RFC 3986 strictly, like the platform's URL parser: a text holding a blank, a
// non-ASCII character, a malformed escape, a second '#', an '@' inside the user part, or a port
// above 65535 gives an invalid URL, whose parts are all null. The empty text is invalid too.
class URL {
public:
    URL(); // invalid
    explicit URL(const QString& text);
    // `reference` resolved against `base` (RFC 3986 §5). The result's absoluteString is the resolved
    // text and relativeString the reference. Without a valid, absolute base the reference stands
    // alone.
    URL(const QString& reference, const URL& base);

    // A file URL for a local path ("file:///tmp/a%20b.txt"); a relative path is taken from the
    // current directory. A directory URL ends in "/". Invalid for an empty path.
    static URL fileURL(const QString& localPath, bool isDirectory = false);
    static URL fromQUrl(const QUrl& url); // the fully encoded text of `url`

    bool isValid() const;
    // The resolved text (the text itself when there was no base); null when invalid.
    QString absoluteString() const;
    // The text the URL was made from.
    QString relativeString() const;
    // The base this URL was resolved against; invalid when there was none.
    URL baseURL() const;

    // Parts are null when absent and empty when present but empty ("http://h/?" has an empty query).
    QString scheme() const; // as written
    QString user() const; // percent-decoded
    QString password() const; // percent-decoded
    QString host() const; // as written; an address literal without its brackets ("::1")
    std::optional<int> port() const;
    QString
    path() const; // percent-decoded, without a trailing "/" (unless it is all of it); null when undecodable
    QString rawPath() const; // as written
    QString query() const; // as written
    QString fragment() const; // as written
    // The decoded path split at "/": a leading "/" is the first component, empty ones are dropped.
    QStringList pathComponents() const;
    QString lastPathComponent() const;
    // After the last "." of the last path component; empty when there is none or it is the first
    // character (".profile").
    QString pathExtension() const;
    // The scheme is "file", in any case.
    bool isFileURL() const;
    // The text after the scheme's ':' ("//host/path?q" or "mailto" address), as written.
    QString resourceSpecifier() const;

    // For Qt's network classes; invalid when this URL is.
    QUrl toQUrl() const;

    // Same absolute text, character for character.
    bool operator==(const URL& other) const { return absoluteString() == other.absoluteString(); }

    struct Parsed;

private:
    explicit URL(std::shared_ptr<const Parsed> parsed);
    std::shared_ptr<const Parsed> parsed_;
};

} // namespace platform

template <> struct std::hash<platform::URL> {
    std::size_t operator()(const platform::URL& url) const { return qHash(url.absoluteString()); }
};
