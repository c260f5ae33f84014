/*
 * Turns a usage event into one line of English for logs and breadcrumbs. The public entry point
 * finds out which generation the event belongs to and hands it to that generation's formatter,
 * which picks a text by debug identifier and fills in values from the event. Missing values print
 * as "(null)", and with Redaction::Identifiers the values that identify something print as a
 * placeholder instead. The breadcrumb test is separate: the formatting methods don't consult it,
 * so a caller that wants the filter must ask first.
 */
#include "usage/TSUsageFormatter.h"

#include "platform/base/Format.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

using platform::Value;

namespace {

// Replaces the whole value, so neither its length nor its form shows in the text.
const QString kRedacted = QStringLiteral("<redacted>");

// A value as the format's %@ prints it: text, a number's text, or "(null)".
QString describe(const Value& value)
{
    // Tested before the types, so a key with no value and a key holding an explicit null both read
    // as "(null)".
    if (!value.isValid() || value.isNull())
        return QStringLiteral("(null)");
    if (value.isString())
        return value.toString();
    // Bools share the number path, so a flag prints in whatever form numberString() gives it.
    if (value.isNumber() || value.isBool())
        return value.numberString();
    // Catches the remaining kinds, so each value yields some text.
    return value.debugDescription();
}

// Reads one first-generation event with the redaction choice already applied. It holds a
// reference, so it must not outlive the event; here it lives only for one formatting call. The
// braces that create it rely on the field order: event, then redact.
struct V1Reader {
    const TSUsageEventV1& event;
    bool redact;

    // Prints the value even when redaction is on. Use it for words such as a service or item type,
    // and identifying() for anything that must be hidden.
    QString data(const char* key) const
    {
        return describe(event.interactionDataValueForKey(QString::fromUtf8(key)));
    }
    // A value that identifies content, a person or what the user typed.
    QString identifying(const char* key) const { return redact ? kRedacted : data(key); }
    QString contentIdentifier() const
    {
        // Comes before the null test, so a redacted text doesn't reveal whether an identifier was
        // set at all.
        if (redact)
            return kRedacted;
        // The identifier comes from the event itself and not from its interaction data, so it
        // bypasses describe() and needs its own "(null)" case.
        return event.contentIdentifier().isNull() ? QStringLiteral("(null)") : event.contentIdentifier();
    }
    double duration() const { return event.duration(); }
};

// Builds the text from the way the search ended. For exit path "CS", query "cats" and section "s1"
// it gives: Selected content search result section (query="cats", section id=s1).
QString searchText(const V1Reader& r)
{
    const QString exitPath = r.data("exitPath");
    // A cancelled search returns here, so its text leaves out the query and section.
    if (exitPath == QStringLiteral("cancel"))
        return QStringLiteral("Cancelled search");
    // Built on the first call and reused afterwards. Keys match exactly, so "cs" would count as
    // unknown.
    static const QHash<QString, QString> texts {
        { QStringLiteral("CS"), QStringLiteral("Selected content search result section") },
        { QStringLiteral("QS"), QStringLiteral("Selected locally filtered search result section") },
        { QStringLiteral("MS"), QStringLiteral("Selected server medium search result section") },
        { QStringLiteral("FS"), QStringLiteral("Selected server full search result section") },
    };
    // A missing key gives a null QString, and no entry in the table is null, so isNull() reliably
    // means an unknown exit path. An absent path arrives as "(null)" and is reported as such.
    QString text = texts.value(exitPath);
    if (text.isNull())
        text = platform::format("Unknown search event with exit path=%@", exitPath);
    // Appended by plain concatenation, so the query is never part of a format string. This tail
    // follows known and unknown exit paths alike.
    return text + QStringLiteral(" (query=\"") + r.identifying("query") + QStringLiteral("\", section id=")
        + r.identifying("exitSectionIdentifier") + QStringLiteral(")");
}

} // namespace

// Works as an exclusion list: an identifier that is not listed gets a breadcrumb, including a
// newly introduced one. Whole strings are compared, so "stat" does not exclude "stats".
bool TSUsageFormatter::shouldLogBreadcrumbForUsageEvent(const TSUsageEvent& event)
{
    static const QStringList excluded { QStringLiteral("stat"), QStringLiteral("standaloneStat"),
        QStringLiteral("error"), QStringLiteral("tocSections"), QStringLiteral("performance") };
    return !excluded.contains(event.debugIdentifier());
}

// Chooses the formatter by the event's runtime type. The pointer form of dynamic_cast gives null
// on a mismatch, so a failed test simply moves on to the next one.
QString TSUsageFormatter::humanReadableStringForUsageEvent(const TSUsageEvent& event, Redaction redaction)
{
    if (const auto* v1 = dynamic_cast<const TSUsageEventV1*>(&event))
        return humanReadableStringForUsageEventV1(*v1, redaction);
    if (const auto* v2 = dynamic_cast<const TSUsageEventV2*>(&event))
        return humanReadableStringForUsageEventV2(*v2, redaction);
    return QString(QLatin1String(""));
}

// Tests run from top to bottom and the first match returns, so their order is part of the result.
// Specific identifiers come first, then the broad interaction types, then a few more identifiers,
// then a catch-all.
QString TSUsageFormatter::humanReadableStringForUsageEventV1(const TSUsageEventV1& event, Redaction redaction)
{
    // Only Redaction::Identifiers hides values; any other setting prints them as they are.
    const V1Reader r { event, redaction == Redaction::Identifiers };
    const QString& id = event.debugIdentifier();
    const double d = r.duration();
    using platform::format;
    if (id == QStringLiteral("appLaunch"))
        return QStringLiteral("App launched");
    if (id == QStringLiteral("appClose"))
        return format("App closed after running for %.2f seconds", d);
    if (id == QStringLiteral("appLock"))
        return format("App locked for %.2f seconds", d);
    if (id == QStringLiteral("appSwitch"))
        return format("App resumed from background after %.2f seconds", d);
    // The description counts as identifying, so the redacted form still shows that an error
    // happened but not its text.
    if (id == QStringLiteral("error"))
        return QStringLiteral("Error \"") + r.identifying("description") + QStringLiteral("\"");
    if (id == QStringLiteral("crash"))
        return QStringLiteral("Resuming app after a crash");
    // Full-screen web views get their own wording; any other content type, or none, takes the
    // general one. Item type "post", identifier "x1" and 12.5 seconds give: Finished viewing post
    // item with id x1 for 12.50 seconds.
    if (id == QStringLiteral("itemView")) {
        if (r.data("contentType") == QStringLiteral("fullscreenWebview"))
            return format("Finished viewing web view for %@ item with id %@ for %.2f seconds",
                r.data("itemType"), r.contentIdentifier(), d);
        return format("Finished viewing %@ item with id %@ for %.2f seconds", r.data("itemType"),
            r.contentIdentifier(), d);
    }
    if (id == QStringLiteral("socialCardItemView"))
        return format(
            "Finished viewing social card for item with id %@ for %.2f seconds", r.contentIdentifier(), d);
    if (id == QStringLiteral("listen"))
        return format("Finished listening to audio with id %@ for %.2f seconds", r.contentIdentifier(), d);
    if (id == QStringLiteral("sectionAdd"))
        return format("Added section with id %@", r.identifying("sectionIdentifier"));
    if (id == QStringLiteral("sectionRemove"))
        return format("Removed section with id %@", r.identifying("sectionIdentifier"));
    if (id == QStringLiteral("sectionLoad")) {
        // Kept as a Value, because the flag may be stored either as text or as another type and
        // the two are read differently.
        const Value more = event.interactionDataValueForKey(QStringLiteral("isLoadMore"));
        // Text counts as true only for "true", "yes" or "1" in any letter case, so "YES" is true
        // while "no" and "on" are false. Anything that isn't text goes through toBool().
        const bool isMore = more.isString()
            ? QStringList { QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("1") }.contains(
                more.toString().toLower())
            : more.toBool();
        // Read as an unsigned 32-bit number to fit the %u in both format strings below.
        const std::uint32_t count
            = event.interactionDataValueForKey(QStringLiteral("itemReceivedCount")).toUInt32();
        // The flag changes only the first half; the section and time are added the same way in
        // both cases. With the flag set, 20 items, section "s1" and 1.5 seconds give: Loaded 20
        // more in section with id s1 in 1.50 seconds.
        return format(isMore ? "Loaded %u more in section" : "Loaded %u in section", count)
            + format(" with id %@ in %.2f seconds", r.identifying("sectionIdentifier"), d);
    }
    if (id == QStringLiteral("sectionView"))
        return format(
            "Finished viewing section with id %@ for %.2f seconds", r.identifying("sectionIdentifier"), d);
    if (id == QStringLiteral("tocLoad"))
        return format("Finished loading TOC in %.2f seconds", d);
    if (id == QStringLiteral("tocEdit"))
        return QStringLiteral("Edited the TOC");
    if (id == QStringLiteral("tocSections"))
        return QStringLiteral("Logging current TOC sections");
    if (id == QStringLiteral("search"))
        return searchText(r);
    if (id == QStringLiteral("like"))
        return format("Liked item with id %@", r.contentIdentifier());
    if (id == QStringLiteral("unlike"))
        return format("Unliked item with id %@", r.contentIdentifier());
    if (id == QStringLiteral("reply"))
        return format("Commented on item with id %@", r.contentIdentifier());
    if (id == QStringLiteral("saveToReadLater"))
        return format("Saved item with id %@ to read later on %@", r.contentIdentifier(), r.data("service"));
    if (id == QStringLiteral("share"))
        return format("Shared item with id %@ to %@", r.contentIdentifier(), r.data("service"));
    if (id == QStringLiteral("email"))
        return format("Emailed item with id %@", r.contentIdentifier());
    // The service stays readable under redaction, while the identifier of the muted author is
    // hidden. The follow text below splits them the same way.
    if (id == QStringLiteral("mute"))
        return format("Mute author on %@ with id %@", r.data("targetService"), r.identifying("targetId"));
    if (id == QStringLiteral("follow"))
        return format("Follow author on %@ with id %@", r.data("targetService"), r.identifying("targetId"));
    if (id == QStringLiteral("compose"))
        return format("Composed message on %@", r.data("targetService"));
    if (id == QStringLiteral("tessaryAccountCreated"))
        return QStringLiteral("Created tessary account");
    if (id == QStringLiteral("tessaryAccountEdited"))
        return QStringLiteral("Edited tessary account");
    if (id == QStringLiteral("tessaryAccountLogin"))
        return QStringLiteral("Logged in to tessary account");
    // Each path in this block returns, so a configure event never reaches the interaction type
    // tests further down. An unfamiliar action is printed together with its service.
    if (id == QStringLiteral("configure")) {
        const QString action = r.data("serviceAction");
        const QString service = r.data("service");
        if (action == QStringLiteral("login"))
            return format("Logged in to %@", service);
        if (action == QStringLiteral("relogin"))
            return format("Prompted to relogin to %@", service);
        if (action == QStringLiteral("logout"))
            return format("Logged out of %@", service);
        if (action == QStringLiteral("cancelAuthentication"))
            return format("Canceled out of account setup for %@", service);
        return format("Unknown configure event with serviceAction=%@ on %@", action, service);
    }
    if (id == QStringLiteral("navigation")) {
        const QString type = r.data("type");
        // The values are format strings, not finished texts. Each must contain exactly one
        // floating-point placeholder, because the duration is the only argument passed to it.
        static const QHash<QString, const char*> texts {
            { QStringLiteral("toc"), "Finished viewing TOC page for %.2f seconds" },
            { QStringLiteral("fssSelected"), "Finished viewing FSS for %.2f seconds" },
            { QStringLiteral("drawerSelected"), "Finished viewing content guide for %.2f seconds" },
            { QStringLiteral("getStarted"),
                "Finished viewing first launch getting started screen for %.2f seconds" },
            { QStringLiteral("welcome"), "Finished viewing first launch welcome screen for %.2f seconds" },
        };
        // Uses find() so that an unlisted type can be told from a listed one and reported below
        // with its name and duration.
        if (const auto it = texts.find(type); it != texts.end())
            return format(QString::fromUtf8(it.value()), d);
        return format("Unknown navigation event with action=%@, duration=%.2f seconds", type, d);
    }
    // From here the interaction type decides, ahead of the identifiers that follow. An event of
    // type "event" with identifier "clearCache" is therefore described as generic and never
    // reaches the cache text.
    if (event.interactionType() == QStringLiteral("event"))
        return format("Generic event with identifier=%@", id);
    if (event.interactionType() == QStringLiteral("stats"))
        return QStringLiteral("Logging current stat event");
    if (event.interactionType() == QStringLiteral("settings"))
        return QStringLiteral("Logging current stand-alone stat event");
    // This identifier and "Audio ControlsUsed" contain a space and mixed case, and must match
    // character for character.
    if (id == QStringLiteral("contentGuide selectedRoot"))
        return format(
            "Selected master row %@ in the %@ content guide", r.data("groupIdentifier"), r.data("cgEdition"));
    if (id == QStringLiteral("clearCache"))
        return QStringLiteral("Cleared the image cache");
    if (id == QStringLiteral("Audio ControlsUsed"))
        return QStringLiteral("Tapped to show audio controls popover");
    if (id == QStringLiteral("Signin"))
        return format("Navigated to %@ login screen", r.data("service"));
    // Names the unmatched identifier, so an event kind without its own text can still be
    // recognised in the log.
    return format("No human-readable description for event with id %@", id);
}

// Only the itemDisplayed text draws on event data; the rest are fixed sentences looked up by
// identifier. Redaction therefore matters in that one branch alone.
QString TSUsageFormatter::humanReadableStringForUsageEventV2(const TSUsageEventV2& event, Redaction redaction)
{
    const QString& id = event.debugIdentifier();
    if (id == QStringLiteral("itemDisplayed")) {
        // Second-generation data is keyed by number and not by name, so V1Reader doesn't fit;
        // describe() still supplies the "(null)" for missing values.
        const auto text = [&](std::uint32_t key) { return describe(event.eventDataValueForKey(key)); };
        // Only the section is hidden; the item type stays readable. Type "post" in section "s1"
        // gives: Displayed post item section=s1.
        const QString section = redaction == Redaction::Identifiers ? kRedacted : text(TSUsageV2::SectionId);
        return platform::format("Displayed %@ item section=%@", text(TSUsageV2::ItemType), section);
    }
    // Keys must equal the event's debug identifier exactly. Exit texts don't mention success or
    // sign-in method, so a completed and an abandoned sign-in read the same.
    static const QHash<QString, QString> texts {
        { QStringLiteral("displayThirdPartyDownloadOrOpenButton"),
            QStringLiteral("Displayed 3rd party download/open button") },
        { QStringLiteral("tapThirdPartyDownloadOrOpenButton"),
            QStringLiteral("Tapped 3rd party download/open button") },
        { QStringLiteral("firstLaunchCoverEnter"), QStringLiteral("Entered first launch cover") },
        { QStringLiteral("firstLaunchCoverExit"), QStringLiteral("Exited first launch cover") },
        { QStringLiteral("firstLaunchSigninEnter"), QStringLiteral("Entered first launch sign in") },
        { QStringLiteral("firstLaunchSigninExit"), QStringLiteral("Exited first launch sign in") },
        { QStringLiteral("firstLaunchCategorySelectorEnter"),
            QStringLiteral("Entered first launch category picker") },
        { QStringLiteral("firstLaunchCategorySelectorExit"),
            QStringLiteral("Exited first launch category picker") },
        { QStringLiteral("firstLaunchTermsOfUseEnter"), QStringLiteral("Entered first launch terms of use") },
        { QStringLiteral("firstLaunchTermsOfUseExit"), QStringLiteral("Exited first launch terms of use") },
        { QStringLiteral("firstLaunchPrivacyPolicyEnter"),
            QStringLiteral("Entered first launch privacy policy") },
        { QStringLiteral("firstLaunchPrivacyPolicyExit"),
            QStringLiteral("Exited first launch privacy policy") },
        { QStringLiteral("firstLaunchForgotUsernamePasswordEnter"),
            QStringLiteral("Entered first launch forgot username or password") },
        { QStringLiteral("firstLaunchForgotUsernamePasswordExit"),
            QStringLiteral("Exited first launch forgot username or password") },
        { QStringLiteral("firstLaunchSignUpEnter"), QStringLiteral("Entered first launch sign up") },
        { QStringLiteral("firstLaunchSignUpExit"), QStringLiteral("Exited first launch sign up") },
        { QStringLiteral("firstLaunchActivated"), QStringLiteral("Activated first launch user") },
        { QStringLiteral("appSigninEnter"), QStringLiteral("Entered app sign in") },
        { QStringLiteral("appSigninExit"), QStringLiteral("Exited app sign in") },
        { QStringLiteral("appSignUpEnter"), QStringLiteral("Entered app sign up") },
        { QStringLiteral("appSignUpExit"), QStringLiteral("Exited app sign up") },
    };
    // An identifier outside the table gets the fallback given here, without the notice that the
    // first-generation formatter prints for unknown ones.
    return texts.value(id, QString(QLatin1String("")));
}
