#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <vector>

// A partner's article meter: the articles read for free, each counted once and for a while (the
// partner's expiration time); when as many as the partner allows are counted, no other article is
// counted, and what is not counted stays behind the roadblock until the oldest read expires. Kept in
// the user defaults under its key, so the count outlives the program. Main thread.
class TSArticleMeter {
public:
    struct Settings {
        std::uint32_t maxArticleCount = 0;
        double expirationSeconds = 0;
    };

    explicit TSArticleMeter(QString defaultsKey);

    const Settings& settings() const { return settings_; }
    void setSettings(const Settings& settings) { settings_ = settings; }

    // Counts the article unless it is counted already or the meter is full; true when it is counted
    // now (newly or from before).
    bool tryCount(const QString& articleIdentifier, double now);
    bool hasCounted(const QString& articleIdentifier, double now) const;
    // As many articles counted as the partner allows.
    bool isFull(double now) const;
    std::uint32_t count(double now) const;
    // When the oldest counted article expires; 0 when none is counted.
    double nextExpiry(double now) const;
    // Drops the reads that have expired.
    void removeExpired(double now);
    void reset();

private:
    struct Read {
        QString identifier;
        double date = 0;
    };
    bool isLive(const Read& read, double now) const;
    void load();
    void save() const;

    QString defaultsKey_;
    Settings settings_;
    std::vector<Read> reads_;
};
