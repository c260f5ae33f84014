#pragma once

#include "ui/TSView.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace platform {
class Label;
}

// A plain page standing in for the cover and the table-of-contents pages until their own views
// exist: a title over a column of lines (the section titles of the page). It draws on the page's
// colour and keeps its labels across layouts. Main thread.
class TSPadPlaceholderPageView : public TSView {
public:
    static std::shared_ptr<TSPadPlaceholderPageView> create(const platform::Rect& frame);
    explicit TSPadPlaceholderPageView(const platform::Rect& frame);
    QString className() const override { return QStringLiteral("TSPadPlaceholderPageView"); }

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);
    // The relative table-of-contents page it shows; none for the cover.
    std::uint32_t tocPageIndex() const { return tocPageIndex_; }
    void setTocPageIndex(std::uint32_t index) { tocPageIndex_ = index; }

    void layoutSubviews() override;

private:
    QString title_;
    QStringList lines_;
    std::uint32_t tocPageIndex_ = 0;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::Label>> lineLabels_;
};
