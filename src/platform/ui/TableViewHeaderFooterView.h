#pragma once

#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>

namespace platform {

class Label;

// A section header or footer that a table can reuse: the view the table makes for a section title,
// and the base of custom ones dequeued by identifier. Its label sits inside the margins, at the
// bottom of a grouped header (above the rows it names) and in the middle of a plain one.
class TableViewHeaderFooterView : public View {
public:
    static std::shared_ptr<TableViewHeaderFooterView> create(const QString& reuseIdentifier = QString());
    explicit TableViewHeaderFooterView(const QString& reuseIdentifier = QString());
    ~TableViewHeaderFooterView() override;

    static constexpr float kMargin = 15;

    const QString& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Made on first use.
    const std::shared_ptr<Label>& textLabel();
    bool hasTextLabel() const { return textLabel_ != nullptr; }

    // The table's look: grouped headers are plain text on the table's background, plain ones a bar.
    bool isGroupedStyle() const { return grouped_; }
    void setGroupedStyle(bool grouped);

    virtual void prepareForReuse() { }
    void layoutSubviews() override;

private:
    QString reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    bool grouped_ = false;
};

} // namespace platform
