#pragma once

#include "platform/ui/View.h"

#include <QtCore/QStringList>

class TSSettingsSearchBar;
namespace platform {
class SegmentedControl;
class TextField;
} // namespace platform

// What the search bar of the internal tools tells the screen that holds it.
class TSSettingsSearchBarDelegate {
public:
    virtual ~TSSettingsSearchBarDelegate() = default;
    // Every edit of the text, and every setText that changes it.
    virtual void searchBarTextDidChange(TSSettingsSearchBar& bar, const QString& text) = 0;
    virtual void searchBarSelectedScopeDidChange(TSSettingsSearchBar& /*bar*/, std::int32_t /*scope*/) { }
};

// A search field across the top of a screen, with an optional row of scope buttons under it. The
// platform has no search bar of its own; this is the one the internal tools share. Main thread.
class TSSettingsSearchBar : public platform::View {
public:
    static std::shared_ptr<TSSettingsSearchBar> create(const platform::Rect& frame = platform::Rect());
    explicit TSSettingsSearchBar(const platform::Rect& frame = platform::Rect());
    ~TSSettingsSearchBar() override;
    QString className() const override { return QStringLiteral("TSSettingsSearchBar"); }

    void setDelegate(std::weak_ptr<TSSettingsSearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
    QString text() const;
    void setText(const QString& text);
    void setPlaceholder(const QString& placeholder);
    const std::shared_ptr<platform::TextField>& textField() const { return field_; }

    // Scope buttons; none by default.
    void setScopeButtonTitles(const QStringList& titles);
    std::int32_t selectedScopeButtonIndex() const;
    void setSelectedScopeButtonIndex(std::int32_t index);
    const std::shared_ptr<platform::SegmentedControl>& scopeBar() const { return scopes_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    void attach();
    void textChanged();
    void scopeChanged();

    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::SegmentedControl> scopes_;
    std::weak_ptr<TSSettingsSearchBarDelegate> delegate_;
    QString lastText_;
    bool attached_ = false;
};
