#include "layout/text/LinkSchemes.h"

bool ts_isAllowedLinkURL(const QString& url)
{
    // The scheme is read as browsers would not be fooled into reading it: no leading blanks or
    // control characters are skipped, so " javascript:" and "java\tscript:" have no scheme at all.
    const qsizetype colon = url.indexOf(u':');
    if (colon <= 0)
        return false;
    const QString scheme = url.first(colon);
    for (qsizetype i = 0; i < scheme.size(); ++i) {
        const char16_t c = scheme[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    const QString lower = scheme.toLower();
    if (lower == QLatin1String("http") || lower == QLatin1String("https"))
        return url.mid(colon + 1).startsWith(QLatin1String("//"));
    if (lower == QLatin1String("mailto"))
        return true;
    if (lower == QLatin1String("tessary")) {
        // Only the program's own label commands, each of which just shows something in place: a
        // section, a cover byline's contributors or owner, an item's likes, flips or commentary, and
        // the sign-in form's help.
        const QString command = url.mid(colon + 1);
        if (command.startsWith(QLatin1String("//showSection/")))
            return true;
        const QLatin1String commentary("//showCommentary/");
        if (command.startsWith(commentary)) {
            const QString id = command.mid(commentary.size());
            return !id.isEmpty() && !id.contains(u'/') && !id.contains(u'?');
        }
        return command == QLatin1String("//showContributors")
            || command == QLatin1String("//showAuthorPopover") || command == QLatin1String("//showLikes")
            || command == QLatin1String("//showFlips") || command == QLatin1String("//showHelp");
    }
    return false;
}
