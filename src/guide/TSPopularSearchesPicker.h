#pragma once

#include "platform/base/Value.h"
#include "platform/ui/Control.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Label;
}
class TSButton;

// Under the search box before anything is typed: a heading and a few categories of popular
// searches, each a label followed by a row of tappable example terms lined up in one column. A
// tapped term goes to the owner, which puts it into the search box. Terms that do not fit on their
// line are left out, not wrapped. Main thread.
class TSPopularSearchesPicker : public platform::Control {
public:
    explicit TSPopularSearchesPicker(const platform::Rect& frame = platform::Rect());
    ~TSPopularSearchesPicker() override;
    QString className() const override { return QStringLiteral("TSPopularSearchesPicker"); }

    const platform::Value& popularSearches() const { return popularSearches_; }
    // "title" and "categories" (each "title" and "examples"); laid out on the next layout.
    void setPopularSearches(const platform::Value& popularSearches);
    std::function<void(const QString& term)> didPickPopularSearch;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<platform::Label>>& categoryTitleLabels() const
    {
        return categoryLabels_;
    }
    const std::vector<std::shared_ptr<TSButton>>& categoryExampleButtons() const { return exampleButtons_; }

    void setBackgroundColor(const platform::Color& color) override;
    void layoutSubviews() override;

private:
    platform::Value popularSearches_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::Label>> categoryLabels_;
    std::vector<std::shared_ptr<TSButton>> exampleButtons_;
};
