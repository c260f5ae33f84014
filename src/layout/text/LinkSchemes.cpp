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
        // Besides a section, the program's own links that only show people: a section cover's
        // byline opens its contributors or its owner's popover, and the comments' line of likers
        // the lists of those who liked or flipped the item, whoever wrote the link.
        const QString rest = url.mid(colon + 1);
        return rest.startsWith(QLatin1String("//showSection/")) || rest == QLatin1String("//showContributors")
            || rest == QLatin1String("//showAuthorPopover") || rest == QLatin1String("//showLikes")
            || rest == QLatin1String("//showFlips");
    }
    return false;
}
