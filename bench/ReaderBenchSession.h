#pragma once

// What the reader's benchmarks share: one headless process with the demo service started in it, the
// application's service layers and settings as a start installs them, the virtual clock stepped a
// display frame at a time, and launches of the tablet reader on a window at scale 2, each opened on
// a section and waited for until its first page is drawn.

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <memory>
#include <vector>

class DemoService;
class QProcess;
class TSItemSource;
class TSPadRootViewController;
class TSSection;
class TSSectionManager;

namespace platform {
class UserDefaults;
class VirtualClock;
class Window;
} // namespace platform

namespace readerbench {

// Sets the allocator up as the reader's main does, the headless platform, a fresh application home
// and the screen scale; called first in main, before the application object exists.
void prepareProcess();

// The resident size of this process, in megabytes.
double residentMegabytes();

class ReaderEnvironment {
public:
    // Where the demo service runs: in this process, as the walkthrough runs it, or in a program of
    // its own, so that this process's memory is the reader's alone (the service keeps its
    // photographs decoded).
    enum class Service { InProcess, OwnProgram };

    explicit ReaderEnvironment(Service placement = Service::InProcess);
    ~ReaderEnvironment();

    // Before start(): the reader follows count sections, the first of the shipped ones when there are
    // enough, and else all of them and as many copies as it takes, which the service then serves too
    // (each copy's stories named apart). 0: every shipped one.
    void setFollowedSectionCount(int count) { followedSectionCount_ = count; }

    // Starts the demo service and downloads the settings from it; false with the reason otherwise.
    bool start(QString* error);
    // The demo service's sections, as the reader names them, followed by the user.
    const std::vector<std::shared_ptr<TSSection>>& sections() const { return sections_; }

    // Moves the clock on by seconds, a display frame at a time, with the events let in between.
    void step(double seconds);
    // One display frame: the clock moved 1/60 s and the run loop turned.
    void frame();
    // Forgets every stored story, picture and page snapshot, on disk and in memory.
    void clearCaches();

private:
    bool startService(QString* error);
    // The content folder the service reads: the shipped one, or one written with the copies.
    QString contentFolder(QString* error);

    Service placement_;
    int followedSectionCount_ = 0;
    std::unique_ptr<QTemporaryDir> generatedContent_;
    QString contentFolder_;
    std::unique_ptr<DemoService> service_;
    std::unique_ptr<QProcess> serviceProgram_;
    QString baseURL_;
    std::shared_ptr<platform::VirtualClock> clock_;
    std::shared_ptr<platform::UserDefaults> defaults_;
    std::vector<std::shared_ptr<TSSection>> sections_;
};

// One run of the reader: made and shown on a window (turned to landscape unless told otherwise), then
// left, its stories written. A launch given a section to restore opens on it at its first page, as
// the application does with the section it was left on, when its stories are at hand.
class ReaderLaunch {
public:
    explicit ReaderLaunch(ReaderEnvironment& environment, bool landscape = true,
        const std::shared_ptr<TSSection>& restoreSection = nullptr);
    ~ReaderLaunch();

    TSPadRootViewController& root() { return *root_; }
    platform::Window& window() { return *window_; }

    // Opens the section and steps frames until its first page shows its stories with their pictures
    // loaded, then draws the screen; false when that takes longer than the bound (wall seconds).
    bool openSectionAndDrawFirstPage(const std::shared_ptr<TSSection>& section, double boundSeconds = 20);
    // The display drawn at scale 2, upright, as the host window draws a frame; drawInto draws over
    // a kept frame, as the host does.
    QImage draw();
    void drawInto(QImage& frame);
    // Whether the selected page shows its stories with no picture still on the way.
    bool selectedPageIsComplete();
    // Leaves as the application does: the stories and the user's files written, requests ended.
    void quit();

private:
    ReaderEnvironment& environment_;
    std::shared_ptr<TSItemSource> itemSource_;
    std::shared_ptr<TSSectionManager> sectionManager_;
    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<TSPadRootViewController> root_;
};

} // namespace readerbench
