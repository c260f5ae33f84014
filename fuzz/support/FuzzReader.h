#pragma once

#include "app/TSAppDelegate.h"
#include "app/TSAppRootHooks.h"
#include "platform/ui/ViewController.h"

#include <memory>

// The layers of the running reader, for the fuzz targets whose readers reach the user, the request
// and usage layers or the application: everything the application's start installs, with a network
// that is always there and a service on a closed loopback port, so that nothing a target does leaves
// the machine.
namespace fuzzsupport {

// Once per process, after startApplication.
void installReaderLayers();

// Where what the root is asked came from, which decides what it may be asked.
enum class Origin {
    Inside, // the reader's own pages and screens
    Outside, // a URL the desktop or another program handed over
    Push, // a push's address, opened as a link from outside
};

// The root the launched reader talks to: it fails the run when a command from outside (or a push)
// asks it for what only the reader's own screens may (a lightbox, sound, mail, a question), or when
// the flip sheet is handed a callback of the reader's own schemes.
class CheckingRoot : public platform::ViewController, public TSAppRootHooks {
public:
    QString className() const override { return QStringLiteral("CheckingRoot"); }
    bool canShowQuickPickUI() const override { return true; }
    void presentLightbox(const QString& url, const QString& title) override;
    void showQuickPick(const QString& url, const QString& success, const QString& cancel) override;
    void playAudio(const platform::Value& item, bool pause) override;
    void presentMailComposer(const platform::Value& item, std::int32_t composerType,
        const platform::Value& addresses, const QString& body, const QString& from) override;
    bool showAlert(const QString& title, const QString& message, const QStringList& buttons,
        std::function<void(const QString&)> done) override;

    Origin origin = Origin::Outside;
};

// Whether the desktop may be handed a URL that came from outside: another program's, never one of
// the reader's own schemes (it would run the reader's commands as from inside), a local file, a
// script or inline data.
bool mayHandToDesktop(const platform::URL& url);

// The reader launched as the process entry launches it, with the checking root; the desktop's
// URL opener checks what it is handed against the root's origin. Once per process.
struct LaunchedReader {
    std::shared_ptr<TSAppDelegate> delegate;
    std::shared_ptr<CheckingRoot> root;
};
const LaunchedReader& launchReader();

} // namespace fuzzsupport
