/*
 * Fills the text screen once, at load, with the sync status above the pretty-printed state;
 * without a sync manager no text is set.
 */
#include "settings/TSDebugUserSyncViewController.h"

#include "foundation/DataUtility.h"
#include "user/TSUserSyncManager.h"

void TSDebugUserSyncViewController::viewDidLoad()
{
    TSDebugTextViewController::viewDidLoad();
    const auto sync = TSUserSyncManager::syncManager();
    if (!sync)
        return;
    // The two-argument arg() substitutes in one pass, so a "%2" inside the status text stays as it
    // is.
    setText(
        QStringLiteral("%1\n\n%2")
            .arg(sync->debugStatusString(), ts_jsonStringPrettyPrinted(sync->currentUserStateDictionary())));
}
