#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

// The internal testers' keyboard shortcuts: a key pressed with Control anywhere in the application
// is handed over as its lower-case character and the modifiers that came with it (1 Shift, 2 Option,
// 4 Control) before the platform layer sees it. Plain typing is never taken. Main thread.
class TSDebugKeyCommands : public QObject {
public:
    static constexpr std::uint32_t kShift = 1;
    static constexpr std::uint32_t kAlternate = 2;
    static constexpr std::uint32_t kControl = 4;
    using Handler = std::function<bool(const QString& key, std::uint32_t modifiers)>;

    // Listens to the application's key presses from now on (once per process; a later call replaces
    // the handler).
    static void install(Handler handler);
    static void uninstallForTesting();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TSDebugKeyCommands(Handler handler);

    Handler handler_;
    quint64 lastTimestamp_ = 0;
    int lastKey_ = 0;
};
