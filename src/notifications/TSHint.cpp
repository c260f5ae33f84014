/*
 * Turns one dictionary of the hint rules into a TSHint and reads its fields back by key.
 * hintWithDictionary() is tolerant of optional fields, which fall back to defaults, but returns
 * null when the identifier or the tags are missing. valueForKey() serves key-value readers and
 * also feeds humanReadableDescription().
 */
#include "notifications/TSHint.h"

using platform::Value;

namespace {
std::optional<double> hintNumber(const Value& dictionary, const char* key)
{
    const Value value = dictionary.value(QString::fromLatin1(key));
    // A value of another type, such as a number written as a string, counts as absent, so callers
    // can tell it from a real 0.
    return value.isNumber() ? std::optional<double>(value.toDouble()) : std::nullopt;
}
} // namespace

TSHint::TSHint() = default;
TSHint::~TSHint() = default;

std::shared_ptr<TSHint> TSHint::hintWithDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    auto hint = std::make_shared<TSHint>();
    hint->identifier_ = dictionary.value(QStringLiteral("identifier")).toString();
    hint->type_ = dictionary.value(QStringLiteral("type")).toString();
    // A missing type means a bubble; other names are kept as they are.
    if (hint->type_.isEmpty())
        hint->type_ = QStringLiteral("bubble");
    hint->title_ = dictionary.value(QStringLiteral("title")).toString();
    hint->subtitle_ = dictionary.value(QStringLiteral("subtitle")).toString();
    // The member initialisers supply the defaults, 6 seconds on screen and 0.5 seconds of delay.
    // An explicit 0 is a number and is kept.
    hint->duration_ = hintNumber(dictionary, "duration").value_or(hint->duration_);
    hint->presentationDelay_ = hintNumber(dictionary, "presentationDelay").value_or(hint->presentationDelay_);
    for (const Value& tag : dictionary.value(QStringLiteral("tags")).elements())
        if (tag.isString() && !tag.stringRef().isEmpty())
            hint->tags_.append(tag.toString());
    hint->url_ = dictionary.value(QStringLiteral("url")).toString();
    if (hint->identifier_.isEmpty() || hint->tags_.isEmpty())
        return nullptr;
    const Value conditions = dictionary.value(QStringLiteral("conditions"));
    for (const Value& entry : conditions.elements()) {
        Condition condition;
        condition.event = entry.value(QStringLiteral("event")).toString();
        // A condition with no event has nothing to count, so it is dropped while the others stay.
        if (condition.event.isEmpty())
            continue;
        condition.min = hintNumber(entry, "min");
        condition.max = hintNumber(entry, "max");
        condition.minSecondsSince = hintNumber(entry, "minSecondsSince");
        condition.maxSecondsSince = hintNumber(entry, "maxSecondsSince");
        hint->conditions_.push_back(std::move(condition));
    }
    // The implied show-once condition depends on the array being absent, not on it being empty: an
    // empty "conditions" array leaves the hint with no conditions. For the identifier "intro" the
    // implied one is event "hint-intro" with max 0, which holds until the first counted showing.
    // It reads identifier_, so that must already be set.
    if (!conditions.isArray())
        hint->conditions_.push_back(Condition { hint->shownEventIdentifier(), std::nullopt, 0.0, {}, {} });
    return hint;
}

Value TSHint::valueForKey(const QString& key) const
{
    if (key == QLatin1String("identifier"))
        return Value(identifier_);
    if (key == QLatin1String("type"))
        return Value(type_);
    if (key == QLatin1String("title"))
        return Value(title_);
    if (key == QLatin1String("subtitle"))
        return Value(subtitle_);
    if (key == QLatin1String("duration"))
        return Value(duration_);
    if (key == QLatin1String("presentationDelay"))
        return Value(presentationDelay_);
    // An empty address reads as an invalid value, which makes the description leave its line out.
    if (key == QLatin1String("url"))
        return url_.isEmpty() ? Value() : Value(url_);
    if (key == QLatin1String("tags")) {
        Value::Array tags;
        for (const QString& tag : tags_)
            tags.append(Value(tag));
        return std::move(tags).build();
    }
    return Value();
}

QString TSHint::humanReadableDescription() const
{
    QStringList lines;
    // Tags are not in this list because their value is an array, which the string-or-number
    // formatting below cannot print; they are joined separately at the end.
    for (const char* key :
        { "identifier", "type", "title", "subtitle", "duration", "presentationDelay", "url" }) {
        const Value value = valueForKey(QString::fromLatin1(key));
        if (value.isValid())
            lines.append(QStringLiteral("%1: %2").arg(
                QString::fromLatin1(key), value.isString() ? value.toString() : value.numberString()));
    }
    lines.append(QStringLiteral("tags: %1").arg(tags_.join(QStringLiteral(", "))));
    return lines.join(QLatin1Char('\n'));
}
