#pragma once

#include "platform/base/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace platform {

// Reads a string table in the text form translators edit:
//
//     /* A comment for the translator. */
//     "JUST_NOW" = "just now";
//     "QUOTE" = "She said \"hi\"\n";   // line comments too
//     UNQUOTED_KEY = "unquoted keys and values are allowed when they are plain words";
//     "SAME";                            // a key alone stands for itself
//
// The text may be UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order mark, and
// may be wrapped in "{ … }". Escapes: \" \\ \' \n \t \r \a \b \f \v, \uXXXX and \UXXXX (UTF-16
// units; surrogate pairs combine), octal \NNN; any other escaped character stands for itself.
// A later entry for the same key replaces the earlier one.
//
// Malformed input never fails as a whole: the entries that could be read are kept, and each
// problem adds a warning ("line N: what was wrong"). A missing ";" at the end of an entry is
// tolerated (with a warning); any other bad entry is skipped up to the end of its line or the next
// ";". The result is always a dictionary of strings.
Value parseStringsTable(const QByteArray& data, QStringList* warnings = nullptr);

} // namespace platform
