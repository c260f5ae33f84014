#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/ui/WebViewDelegate.h"

#include <QtCore/QString>

#include <cstdint>

class TSWebContainerView;

// What the web container tells its owner (a web screen, a root's full-screen page) and asks of it.
// Every method is optional: the defaults do nothing, allow error alerts, refuse handing pages to
// other applications and keep flipping, sharing and the toolbar buttons on. The first argument is
// always the container.
class TSWebContainerViewDelegate {
public:
    virtual ~TSWebContainerViewDelegate() = default;

    // Loads.
    virtual void webContainerViewDidStartLoad(TSWebContainerView&) { }
    virtual void webContainerViewDidFinishLoad(TSWebContainerView&) { }
    virtual void webContainerViewDidFailLoad(TSWebContainerView&, const platform::ErrorPtr&) { }
    // No load is in flight any more; false when every load since the last quiet moment failed.
    virtual void webContainerViewDidCompletelyFinishLoading(TSWebContainerView&, bool /*success*/) { }
    virtual bool webContainerViewShouldDisplayLoadingErrorMessages(TSWebContainerView&) { return true; }

    // Navigation. Asked first of every navigation of the page: false refuses it (the owner took the
    // address itself), true leaves the decision to the container.
    virtual bool webContainerViewShouldStartLoad(
        TSWebContainerView&, const platform::URL&, platform::WebViewNavigationType)
    {
        return true;
    }
    virtual void webContainerViewDidTapNavigateToURL(TSWebContainerView&, const platform::URL&) { }
    // Whether a tapped link may leave for another application (after the person confirms).
    virtual bool allowUIAppURLRedirection(TSWebContainerView&) { return false; }
    virtual void webContainerViewDidTapNavigateInlineToURL(TSWebContainerView&, const platform::URL&) { }
    virtual void webContainerViewDidNavigateBackForwardToURL(
        TSWebContainerView&, const platform::URL&, bool /*root*/)
    {
    }
    virtual void webContainerViewTriggeredAddSection(TSWebContainerView&) { }

    // The toolbars.
    virtual bool webContainerViewShouldDisableFlipping(TSWebContainerView&) { return false; }
    virtual bool webContainerViewShouldDisableShowingActionSheet(TSWebContainerView&) { return false; }
    virtual bool webContainerViewShouldDisableToolbarButtons(TSWebContainerView&) { return false; }
    virtual void webContainerViewDidTapDisabledToolbarButton(TSWebContainerView&) { }

    // The page's commands (only the document the container loaded itself sends them).
    virtual void webContainerViewDidLoadDocument(TSWebContainerView&) { }
    virtual void webContainerViewDidRequestAppSignOut(TSWebContainerView&) { }
    virtual void updateLeafbookPageCount(TSWebContainerView&, std::uint32_t) { }
    virtual void updateLeafbookCurrentPageIndex(TSWebContainerView&, std::uint32_t) { }
    virtual void updateLeafbookSnapshotAtPageIndex(TSWebContainerView&, std::uint32_t) { }
    virtual void updateLeafbookCoverPageImageData(TSWebContainerView&, const platform::Value&) { }
    virtual void leafbookCoverPageImageDidLoad(TSWebContainerView&) { }
    virtual void leafbookPageReady(TSWebContainerView&) { }
    virtual void leafbookPaginationDidFinish(TSWebContainerView&) { }
    virtual void leafbookPreloadSnapshotReady(TSWebContainerView&) { }
    virtual void webContainerViewDidTapDisplayHTML(TSWebContainerView&, const QString&) { }
    virtual void webContainerViewDidTapPlayVideoWithURL(TSWebContainerView&, const platform::URL&) { }
    virtual void leafbookSocialBarStylesNeedsUpdate(TSWebContainerView&) { }
    virtual void leafbookUpdateUsageStatsWithDictionary(TSWebContainerView&, const platform::Value&) { }
};
