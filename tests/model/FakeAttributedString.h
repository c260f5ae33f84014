/*
 * Replaces the app's text engine in tests with strings that log what is done to them. While a
 * FakeTextEngine lives, the process-wide factory makes FakeAttributedString objects and notes on
 * each which of the three makers was used. A test passes a string it got from a record to
 * FakeTextEngine::fake() and reads the log from there. The engine has to be in place before the
 * code under test makes its strings.
 */
#pragma once

#include "model/TSAttributedString.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace modeltest {

// Records what records ask of the text engine: the text, how it was made, and every attribute set.
class FakeAttributedString : public TSAttributedString {
public:
    // One entry for each call, in call order. Setting the same attribute again adds an entry and
    // doesn't replace the earlier one.
    struct Attribute {
        QString name;
        AttributeValue value;
        platform::Range range;
    };

    explicit FakeAttributedString(QString text)
        : text_(std::move(text))
    {
    }

    QString text() const override { return text_; }
    // Begin and end calls are counted, so a balanced edit leaves the depth at zero and a positive
    // depth means an edit is still open.
    void beginEditing() override { ++editingDepth; }
    void endEditing() override { --editingDepth; }
    void setValue(const AttributeValue& value, const QString& attribute, platform::Range range) override
    {
        attributes.push_back({ attribute, value, range });
    }
    void setFont(const std::shared_ptr<const platform::Font>& font) override
    {
        // A font set without a range is logged over the whole text under the usual font name, so
        // fontsOver() finds it like a ranged one.
        attributes.push_back({ kTSFontAttributeName, font, platform::Range::of(text_) });
    }

    // The fonts set over exactly this range, in order.
    std::vector<std::shared_ptr<const platform::Font>> fontsOver(platform::Range range) const
    {
        std::vector<std::shared_ptr<const platform::Font>> fonts;
        // Ranges must match exactly: a font set over ten characters isn't found by asking for the
        // first five. The name is tested before std::get, which throws when the variant holds
        // another type.
        for (const auto& a : attributes)
            if (a.name == kTSFontAttributeName && a.range == range)
                fonts.push_back(std::get<std::shared_ptr<const platform::Font>>(a.value));
        return fonts;
    }

    QString madeFrom; // "text", "html" or "urls"
    TSURLsForRanges urls;
    std::vector<Attribute> attributes;
    int editingDepth = 0;

private:
    QString text_;
};

// Installs the fake as the text engine while it lives.
class FakeTextEngine {
public:
    FakeTextEngine()
    {
        TSAttributedString::Factory factory;
        factory.withText = [](const QString& text) {
            auto s = std::make_shared<FakeAttributedString>(text);
            s->madeFrom = QStringLiteral("text");
            return s;
        };
        // The markup is kept as it came, so text() answers the HTML source with its tags. The
        // colours are dropped.
        factory.withHTMLText = [](const QString& html, const platform::Color&, const platform::Color&) {
            auto s = std::make_shared<FakeAttributedString>(html);
            s->madeFrom = QStringLiteral("html");
            return s;
        };
        factory.withTextAndURLs = [](const QString& text, const TSURLsForRanges& urls, const platform::Color&,
                                      const platform::Color&) {
            auto s = std::make_shared<FakeAttributedString>(text);
            s->madeFrom = QStringLiteral("urls");
            s->urls = urls;
            return s;
        };
        TSAttributedString::setFactory(std::move(factory));
    }
    // Leaves an empty factory, not the one that was there before, so two engines must not overlap.
    ~FakeTextEngine() { TSAttributedString::setFactory({}); }
    FakeTextEngine(const FakeTextEngine&) = delete;
    FakeTextEngine& operator=(const FakeTextEngine&) = delete;

    static std::shared_ptr<FakeAttributedString> fake(const std::shared_ptr<TSAttributedString>& string)
    {
        // Answers null for a null string or one of another class. The result shares ownership with
        // the string passed in.
        return std::dynamic_pointer_cast<FakeAttributedString>(string);
    }
};

} // namespace modeltest
