#pragma once

#include <QtCore/QString>

// Whether a link in text may be followed: web pages (http, https), mail (mailto), and the
// program's own label commands that only show something in place (a section, a cover byline's
// contributors and owner, an item's likers, flippers or commentary, the sign-in form's help).
// Everything else (scripts, local files, inline data, the program's other commands, addresses
// without a scheme) is refused. Texts come from the service and from other people's posts, so a
// link must not be able to run or open anything else.
bool ts_isAllowedLinkURL(const QString& url);
