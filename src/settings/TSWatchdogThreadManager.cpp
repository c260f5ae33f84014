#include "settings/TSWatchdogThreadManager.h"

#include <QtCore/QString>

#include <csignal>

TSWatchdogThreadManager::TSWatchdogThreadManager(pthread_t target, int signal, double threshold)
    : target_(target)
    , signal_(signal)
    , threshold_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(threshold)))
{
}

TSWatchdogThreadManager::~TSWatchdogThreadManager()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TSWatchdogThreadManager::start(const QString& name)
{
    thread_ = std::thread([this] { runWatchdogThread(); });
    // Linux keeps thread names to 15 bytes; the end of the name says what the thread is.
    QByteArray bytes = name.toUtf8();
    if (bytes.size() > 15)
        bytes = bytes.right(15);
    pthread_setname_np(thread_.native_handle(), bytes.constData());
}

void TSWatchdogThreadManager::runLoopDidStart()
{
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
        fireDate_ = Clock::now() + threshold_;
    }
    changed_.notify_one();
}

void TSWatchdogThreadManager::runLoopDidFinish()
{
    std::lock_guard lock(mutex_);
    // Paused, not stopped: the next wake arms it again. A sample already on its way may still land
    // and is reported with the next hang, if any.
    armed_ = false;
}

std::uint64_t TSWatchdogThreadManager::signalsSent() const
{
    std::lock_guard lock(mutex_);
    return signalsSent_;
}

void TSWatchdogThreadManager::runWatchdogThread()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!armed_) {
            changed_.wait(lock);
            continue;
        }
        if (changed_.wait_until(lock, fireDate_) == std::cv_status::timeout && armed_ && !stopping_
            && Clock::now() >= fireDate_) {
            fireDate_ += threshold_;
            ++signalsSent_;
            lock.unlock();
            watchdogTimerFired();
            lock.lock();
        }
    }
}

void TSWatchdogThreadManager::watchdogTimerFired()
{
    pthread_kill(target_, signal_);
}
