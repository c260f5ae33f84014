#pragma once

#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

// The one gate between a leafbook (or RSS) page and the program. Pages talk to us by asking their
// web view to load URLs of a fixed form; every such request passes examine(), which says whether the
// request is a command, whether it may be carried out, and whether the web view may load it.
//
// A command is carried out only when it comes from the document the container loaded itself (its
// magazine page, or the base address of the RSS text it displayed): a page the reader navigated to
// from there, a frame of another site or an advertisement must not upload data in the reader's
// name, open HTML full screen or feed the usage events. Those are refused and logged. Commands use
// the `leafbook` scheme (host commands carry their values in the query) or are one of the whole
// strings below; a `leafbook` URL is never loaded, whatever it says. Plain web pages have no
// commands but the two `tessary:` ones. Main thread only; keeps no state beyond its two settings.
class TSLeafbookBridge {
public:
    enum class CommandKind {
        DocumentReady, // "tessary:pageready"
        CloseAction, // "leafbook:close-action"
        HandlingTapClose, // "leafbook:handling-tapclose"
        PageCount, // leafbook://update-pagecount?pageCount=N
        PageIndex, // leafbook://update-pageindex?pageIndex=N
        SnapshotUpdate, // leafbook://update-snapshot?pageIndex=N
        CoverPageImageData, // leafbook://update-coverpage-imagedata?…
        CoverPageImageDidLoad, // "leafbook:coverpage-image-didload"
        PageReady, // "leafbook:pageready"
        PaginationDidFinish, // "leafbook:pagination-did-finish"
        PreloadSnapshotReady, // leafbook://update-snapshot-preloaded
        ShowHTML, // leafbook://showHTML?html=…
        PlayVideo, // leafbook://play-video?url=…
        SocialBarStylesNeedUpdate, // "leafbook:socialbarstyles-needs-update"
        UsageStats, // leafbook://update-stats?stats=JSON
        Log, // leafbook://log?msg=…
    };

    struct Command {
        CommandKind kind;
        // Page count or index (leading digits; 0 without any).
        std::uint32_t number = 0;
        // The HTML of ShowHTML, the address of PlayVideo, the message of Log (one line, at most 256
        // units and an ellipsis).
        QString text;
        // The whole query of CoverPageImageData; the parsed statistics of UsageStats (invalid when
        // they were not a JSON object).
        platform::Value values;
    };

    struct Verdict {
        // Set when the request is a command that may be carried out.
        std::optional<Command> command;
        // Whether the web view may go on and load the request.
        bool allowLoad = true;
        // The request was a command from a page we did not load: not carried out.
        bool refused = false;
    };

    // activeContent: the container shows a leafbook or RSS text. trustedDocumentURL: the address of
    // that document (the magazine URL, or the base URL of the HTML).
    TSLeafbookBridge(bool activeContent, platform::URL trustedDocumentURL);

    bool isActiveContent() const { return activeContent_; }
    const platform::URL& trustedDocumentURL() const { return trusted_; }

    // request: what the page asks to load. documentURL: the document that asks (the web view's
    // current address; invalid before the first document committed).
    Verdict examine(const platform::URL& request, const platform::URL& documentURL) const;

    // Whether the document is the one the container loaded: same scheme, host, port and path.
    bool isTrustedDocument(const platform::URL& documentURL) const;

private:
    std::optional<Command> parseCommand(const platform::URL& request) const;

    bool activeContent_;
    platform::URL trusted_;
};
