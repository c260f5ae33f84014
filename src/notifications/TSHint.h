#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// One first-run hint of the hint rules (hints.json): what it says, on which tags it may appear, how
// long it stays, and when it is due. Kinds: "bubble" (a small balloon pointing at the tagged view)
// and "modal" (a page at `url` shown over the screen).
//
// A hint is due when every condition holds: each names an event (a usage count the condition
// provider keeps, "hint-<identifier>" counts the hint's own showings) and bounds its count ("min",
// "max") or the seconds since it last happened ("minSecondsSince", "maxSecondsSince"). Without
// conditions of its own a hint is shown once (the implied condition "hint-<identifier>" max 0).
class TSHint : public platform::Object {
public:
    TSHint();
    ~TSHint() override;
    // Null without an identifier or a tag.
    static std::shared_ptr<TSHint> hintWithDictionary(const platform::Value& dictionary);

    QString className() const override { return QStringLiteral("TSHint"); }

    struct Condition {
        QString event;
        std::optional<double> min;
        std::optional<double> max;
        std::optional<double> minSecondsSince;
        std::optional<double> maxSecondsSince;
    };

    const QString& identifier() const { return identifier_; }
    const QString& type() const { return type_; }
    bool isModal() const { return type_ == QLatin1String("modal"); }
    const QString& title() const { return title_; }
    const QString& subtitle() const { return subtitle_; }
    // Seconds on screen (a bubble); 0 stays until tapped.
    double duration() const { return duration_; }
    // Seconds between the tag's view asking and the hint coming up.
    double presentationDelay() const { return presentationDelay_; }
    const QStringList& tags() const { return tags_; }
    const QString& url() const { return url_; }
    const std::vector<Condition>& conditions() const { return conditions_; }

    // "hint-<identifier>": the event counted each time the hint is shown.
    QString shownEventIdentifier() const { return QStringLiteral("hint-") + identifier_; }
    // Key-value reading of "identifier", "type", "title", "subtitle", "duration",
    // "presentationDelay", "tags" and "url".
    platform::Value valueForKey(const QString& key) const;
    // Several lines, one per field, for the internal tools.
    QString humanReadableDescription() const;

private:
    QString identifier_;
    QString type_;
    QString title_;
    QString subtitle_;
    double duration_ = 6;
    double presentationDelay_ = 0.5;
    QStringList tags_;
    QString url_;
    std::vector<Condition> conditions_;
};
