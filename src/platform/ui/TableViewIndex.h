#pragma once

#include "platform/ui/View.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The section index along the right edge of a table: its titles, one under the other in small
// type, centred in the height. A finger down on it, or moving along it, picks the title under the
// finger, and the table scrolls to the section that title leads to.
class TableViewIndex : public View {
public:
    static constexpr float kWidth = 16;
    static constexpr float kLineHeight = 14;

    TableViewIndex();
    ~TableViewIndex() override;

    const QStringList& titles() const { return titles_; }
    void setTitles(const QStringList& titles);
    // Told the index of the title picked.
    void setOnPick(std::function<void(std::int32_t)> onPick) { onPick_ = std::move(onPick); }
    // The title at a height in the index's bounds, or -1 when there are none; heights above and below
    // the titles pick the first and the last.
    std::int32_t titleIndexAt(float y) const;

    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    void pick(const TouchSet& touches);

    QStringList titles_;
    std::function<void(std::int32_t)> onPick_;
    std::int32_t lastPicked_ = -1;
};

} // namespace platform
