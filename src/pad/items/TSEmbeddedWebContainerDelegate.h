#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>

class TSEmbeddedWebContainerView;

// What the embedded web container tells its owner, an item view: the page's loads, the links the
// reader taps, and the commands of a leafbook page that the bridge let through. Every method does
// nothing (or refuses) by default.
class TSEmbeddedWebContainerDelegate {
public:
    virtual ~TSEmbeddedWebContainerDelegate() = default;

    // Loads.
    virtual void webContainerViewDidStartLoad(TSEmbeddedWebContainerView&) { }
    virtual void webContainerViewDidLoadDocument(TSEmbeddedWebContainerView&) { }
    virtual void webContainerViewDidFinishLoad(TSEmbeddedWebContainerView&) { }
    virtual void webContainerViewDidFailLoad(TSEmbeddedWebContainerView&, const platform::ErrorPtr&) { }
    virtual void webContainerViewDidCompletelyFinishLoading(TSEmbeddedWebContainerView&, bool /*success*/) { }

    // Navigation. A tapped link the container does not follow itself (it hands them all over while
    // shouldDelegateTapNavigation is set).
    virtual void webContainerViewDidTapNavigateToURL(TSEmbeddedWebContainerView&, const platform::URL&) { }
    virtual void webContainerViewDidTapNavigateInlineToURL(TSEmbeddedWebContainerView&, const platform::URL&)
    {
    }
    virtual void webContainerViewDidNavigateBackForwardToURL(
        TSEmbeddedWebContainerView&, const platform::URL&, bool /*root*/)
    {
    }
    // Whether the page may hand an address of another application's scheme to the system.
    virtual bool allowUIAppURLRedirection(TSEmbeddedWebContainerView&) { return false; }

    // Leafbook page commands.
    virtual void updateLeafbookPageCount(std::uint32_t) { }
    virtual void updateLeafbookCurrentPageIndex(std::uint32_t) { }
    virtual void updateLeafbookSnapshotAtPageIndex(std::uint32_t) { }
    virtual void updateLeafbookCoverPageImageData(const platform::Value&) { }
    virtual void leafbookCoverPageImageDidLoad() { }
    virtual void leafbookPageReady() { }
    virtual void leafbookPaginationDidFinish() { }
    virtual void leafbookPreloadSnapshotReady() { }
    virtual void webContainerViewDidTapDisplayHTML(TSEmbeddedWebContainerView&, const QString&) { }
    virtual void leafbookUpdateUsageStatsWithDictionary(const platform::Value&) { }
    virtual void webContainerViewRequestsClose(TSEmbeddedWebContainerView&) { }

    // The page opened the program's add-section link (the container hands the link on up the
    // responder chain).
    virtual void webContainerViewTriggeredAddSection(TSEmbeddedWebContainerView&) { }
};
