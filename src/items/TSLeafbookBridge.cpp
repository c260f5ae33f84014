/*
 * Sorts each URL a page asks to load into a command to carry out, a load to let through or a load
 * to stop. examine() first settles the `tessary:` strings, which need no trusted document, then,
 * for active content alone, matches the `leafbook` scheme, checks the asking document and only
 * then calls parseCommand(). Query values are read leniently: a bad one becomes 0, empty or
 * invalid, and the command still stands. The caller acts on the returned verdict.
 */
#include "items/TSLeafbookBridge.h"

#include "foundation/DataUtility.h"
#include "foundation/LogText.h"
#include "foundation/URLUtility.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

namespace {

const QString kLeafbookScheme = QStringLiteral("leafbook");

// The usual leading-digits reading of a parameter: "12abc" is 12, "" and "x" are 0, and a number
// too large for the index wraps no further than the largest index.
std::uint32_t leadingNumber(const platform::Value::Dictionary& query, const QString& name)
{
    const QString text = query.value(name).toString();
    std::uint64_t number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // The check after each digit keeps the 64-bit sum from overflowing, since no round starts
        // above 0xFFFFFFFF. "4294967296" passes the limit at its last digit and comes back as
        // 4294967295.
        number = number * 10 + std::uint64_t(c.unicode() - u'0');
        if (number > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    return std::uint32_t(number);
}

// Page text reaches the log as one line of at most this many units, so a page can neither flood
// the log nor forge lines of its own.
constexpr std::uint32_t kLoggedPageTextLength = 256;

QString loggablePageText(const QString& text)
{
    return ts_loggableText(text, kLoggedPageTextLength);
}

// Gives the log the host alone, without path or query; an invalid address, as before the first
// committed document, reads "(none)".
QString safeHost(const platform::URL& url)
{
    return url.isValid() ? ts_loggingSafeURL(url).host() : QStringLiteral("(none)");
}

} // namespace

TSLeafbookBridge::TSLeafbookBridge(bool activeContent, platform::URL trustedDocumentURL)
    : activeContent_(activeContent)
    , trusted_(std::move(trustedDocumentURL))
{
}

bool TSLeafbookBridge::isTrustedDocument(const platform::URL& documentURL) const
{
    // Both addresses must be valid, so a bridge without a trusted address accepts no document, and
    // a request made before the first document committed is not accepted either.
    return trusted_.isValid() && documentURL.isValid()
        && ts_isEqualToURLIgnoringQueryString(documentURL, trusted_);
}

TSLeafbookBridge::Verdict TSLeafbookBridge::examine(
    const platform::URL& request, const platform::URL& documentURL) const
{
    Verdict verdict;
    const QString whole = request.absoluteString();
    // The document-ready signal only asks for a new snapshot: any page may send it.
    if (whole == QLatin1String("tessary:pageready")) {
        verdict.command = Command { CommandKind::DocumentReady };
        verdict.allowLoad = false;
        return verdict;
    }
    if (whole.startsWith(QLatin1String("tessary:")) && !whole.startsWith(QLatin1String("tessary://"))) {
        // The other whole-string commands of the scheme belong to screens above the item views.
        verdict.allowLoad = false;
        return verdict;
    }
    if (!activeContent_)
        return verdict;
    const bool leafbookScheme = request.scheme().compare(kLeafbookScheme, Qt::CaseInsensitive) == 0;
    if (!leafbookScheme)
        return verdict;
    // Set before the trust check, so that a refused or unknown command is not loaded either.
    verdict.allowLoad = false;
    if (!isTrustedDocument(documentURL)) {
        verdict.refused = true;
        // A whole-string command such as "leafbook:close-action" has no host, so its text up to
        // any "?" is logged instead, which leaves query values out.
        TS_LOG_WARNING(platform::format("Refused a leafbook command \"%@\" from a page we did not load (%@)",
            loggablePageText(
                request.host().isEmpty() ? whole.section(QLatin1Char('?'), 0, 0) : request.host()),
            safeHost(documentURL)));
        return verdict;
    }
    verdict.command = parseCommand(request);
    // An unknown command from the trusted document leaves `command` empty and `refused` false,
    // which sets it apart from a refusal.
    if (!verdict.command)
        TS_LOG_INFO(
            platform::format("Ignored an unknown leafbook command \"%@\"", loggablePageText(request.host())));
    return verdict;
}

std::optional<TSLeafbookBridge::Command> TSLeafbookBridge::parseCommand(const platform::URL& request) const
{
    const QString whole = request.absoluteString();
    static const std::pair<const char*, CommandKind> wholeCommands[] = {
        { "leafbook:close-action", CommandKind::CloseAction },
        { "leafbook:handling-tapclose", CommandKind::HandlingTapClose },
        { "leafbook:coverpage-image-didload", CommandKind::CoverPageImageDidLoad },
        { "leafbook:pageready", CommandKind::PageReady },
        { "leafbook:pagination-did-finish", CommandKind::PaginationDidFinish },
        { "leafbook:socialbarstyles-needs-update", CommandKind::SocialBarStylesNeedUpdate },
    };
    // These have no "//" and so no host. They must match to the last character:
    // "leafbook:pageready?x=1" matches none of them, nor any host below.
    for (const auto& [text, kind] : wholeCommands)
        if (whole == QLatin1String(text))
            return Command { kind };

    const QString host = request.host();
    const auto query = queryDictionary(request);
    if (host == QLatin1String("update-pagecount"))
        return Command { CommandKind::PageCount, leadingNumber(query, QStringLiteral("pageCount")) };
    if (host == QLatin1String("update-pageindex"))
        return Command { CommandKind::PageIndex, leadingNumber(query, QStringLiteral("pageIndex")) };
    if (host == QLatin1String("update-snapshot"))
        return Command { CommandKind::SnapshotUpdate, leadingNumber(query, QStringLiteral("pageIndex")) };
    if (host == QLatin1String("update-coverpage-imagedata"))
        return Command { CommandKind::CoverPageImageData, 0, {}, platform::Value(query) };
    if (host == QLatin1String("update-snapshot-preloaded"))
        return Command { CommandKind::PreloadSnapshotReady };
    if (host == QLatin1String("showHTML"))
        return Command { CommandKind::ShowHTML, 0, query.value(QStringLiteral("html")).toString() };
    if (host == QLatin1String("play-video"))
        return Command { CommandKind::PlayVideo, 0, query.value(QStringLiteral("url")).toString() };
    if (host == QLatin1String("update-stats")) {
        // Statistics that are missing or are JSON of another kind, such as "[1,2]", still yield a
        // UsageStats command, but with an invalid value, so the receiver has to test `values`
        // before reading it.
        const QString stats = query.value(QStringLiteral("stats")).toString();
        platform::Value parsed = stats.isEmpty() ? platform::Value() : ts_objectFromJSON(stats);
        if (!parsed.isDictionary())
            parsed = platform::Value();
        return Command { CommandKind::UsageStats, 0, {}, parsed };
    }
    if (host == QLatin1String("log"))
        return Command { CommandKind::Log, 0,
            loggablePageText(query.value(QStringLiteral("msg")).toString()) };
    return std::nullopt;
}
