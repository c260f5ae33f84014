// TSRootViewController: the education both roots share: hints shown over the root, and the page a
// lightbox link opens, and the in-store information page.
#include "TSRootViewController.h"

#include "notifications/TSHintModalViewController.h"
#include "notifications/TSHintPresentationController.h"
#include "notifications/TSLinkAllowList.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"

void TSRootViewController::presentHintsOverRoot()
{
    // Balloons go into the root's view, above every page; modal hints are presented by the root.
    TSHintPresentationController::sharedPresentationController()->setViewControllerForPresentingHints(
        std::static_pointer_cast<platform::ViewController>(sharedFrom(this)));
}

void TSRootViewController::presentLightbox(const QString& urlString, const QString& title)
{
    TS_ASSERT_MAIN_THREAD();
    if (isPresentingModal())
        return;
    const platform::URL url(urlString);
    if (!TSLinkAllowList::isWebURL(url))
        return;
    auto page = TSHintModalViewController::create(url);
    page->setTitle(title);
    presentViewController(page, true);
}

void TSRootViewController::showInStoreInfoViewController()
{
    TS_ASSERT_MAIN_THREAD();
    const QString url = platform::UserDefaults::standard()->stringForKey(kInStoreLightboxURLKey);
    if (url.isEmpty()) {
        TS_LOG_INFO(QStringLiteral("No in-store information page is configured"));
        return;
    }
    presentLightbox(url, QString());
}
