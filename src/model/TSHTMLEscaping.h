#pragma once

#include <QtCore/QString>

#include <vector>

// Putting outside text into HTML. Feed texts, titles, addresses and identifiers come from the
// service and from third parties; each is escaped for the place it lands in, so that none can
// close its element, its attribute or its script string and add markup of its own.

// Where in a page a piece of text lands.
enum class TSHTMLContext {
    Text, // element content, also a title's or a text area's
    Attribute, // inside a quoted attribute value
    UnquotedAttribute, // anywhere else inside a tag: an unquoted value, a name
    Script, // inside a script element (meant for a string literal)
    Style, // inside a style element (meant for a string)
    Comment,
};

// The value made safe for the context: entities for text, comments and attributes (outside quotes
// also blanks, '=' and '`' as references, so the value stays one value), \uXXXX escapes in
// scripts and \XXXXXX escapes in style sheets for everything but letters, digits and a few
// harmless marks.
QString TSHTMLEscapedForContext(const QString& value, TSHTMLContext context);

// The context at each location of the page (locations in increasing order, UTF-16 units), found by
// reading the markup from its start: tags and their quoted values, comments, and the raw contents of
// script and style elements.
std::vector<TSHTMLContext> TSHTMLContextsAtLocations(
    const QString& html, const std::vector<qsizetype>& locations);

// A well-formed absolute http or https URL with a host: the only addresses a page may link to or
// load from when they come from outside.
bool TSIsWebURLString(const QString& urlString);
