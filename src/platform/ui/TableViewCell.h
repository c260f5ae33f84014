#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Button;
class ImageView;
class Label;
class TableView;

// The platform's numbering of each.
enum class TableViewCellStyle : std::uint8_t { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle : std::uint8_t { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class TableViewCellAccessoryType : std::uint8_t {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
};
enum class TableViewCellEditingStyle : std::uint8_t { None = 0, Delete = 1, Insert = 2 };

// One row of a table view. Its own subviews sit in contentView, which the cell lays out inside the
// bounds less the accessory (on the right) and, while editing, the editing control (on the left).
// The standard labels and image view are made on first use and laid out by the style: Default
// shows the image and textLabel; Subtitle puts detailTextLabel under textLabel; Value1 puts it on
// the right; Value2 shows a narrow right-aligned textLabel before it.
//
// States: highlighted (a finger is on the row) and selected both show selectedBackgroundView (a
// plain view in the selection style's colour unless one is set) over backgroundView, and put the
// labels and the image view in their highlighted look. A table that dequeues the cell for reuse
// calls prepareForReuse and clears both states.
//
// A line one pixel high across the bottom, inset by separatorInset, separates it from the next row;
// the table shows it, colours it, or hides it by its separator style.
class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> create(
        TableViewCellStyle style = TableViewCellStyle::Default, const QString& reuseIdentifier = QString());
    explicit TableViewCell(
        TableViewCellStyle style = TableViewCellStyle::Default, const QString& reuseIdentifier = QString());
    ~TableViewCell() override;

    static constexpr float kDefaultHeight = 44;
    static constexpr float kAccessoryWidth = 33;
    static constexpr float kEditingControlWidth = 38;
    static constexpr float kReorderControlWidth = 38;

    TableViewCellStyle style() const { return style_; }
    const QString& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Made on first use and added to the content view.
    const std::shared_ptr<Label>& textLabel();
    // Null for the Default style, which has none.
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();
    // Whether the standard subviews exist, without making them.
    bool hasTextLabel() const { return textLabel_ != nullptr; }
    bool hasImageView() const { return imageView_ != nullptr; }

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // The view shown behind the content while highlighted or selected; when none is set, a plain view
    // in the selection style's colour (none for the None style).
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    // Animated: the selected background fades in or out over kStateAnimationDuration.
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);
    static constexpr double kStateAnimationDuration = 0.25;

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A custom accessory takes the place of the type's.
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    // The line at the bottom is inset by left and right.
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);
    bool isSeparatorHidden() const;

    // Editing: the editing control (delete or insert) on the left, the reorder control on the right,
    // and the content moved right by indentation.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    virtual void setEditing(bool editing, bool animated);
    TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    bool showsReorderControl() const { return showsReorderControl_; }
    void setShowsReorderControl(bool on);
    bool shouldIndentWhileEditing() const { return shouldIndentWhileEditing_; }
    void setShouldIndentWhileEditing(bool on);
    std::int32_t indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(std::int32_t level);
    float indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(float width);
    // The delete confirmation button shown by a swipe, or by the delete control while editing.
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }

    // Called by the table before it hands out the cell again; subclasses clear their content here.
    virtual void prepareForReuse() { }

    // The rect of contentView for the current state: the bounds less the accessory, the editing
    // controls and the indentation.
    Rect contentRect() const;
    // Where the editing control (delete or insert) and the reorder control show while editing, in
    // the cell's coordinates; null rects when they do not show.
    Rect editingControlRect() const;
    Rect reorderControlRect() const;

    void layoutSubviews() override;

private:
    friend class TableView;
    class Accessory;
    class EditingControl;

    // Set by the table.
    void setEditingStyle(TableViewCellEditingStyle style);
    void setSeparatorLook(bool hidden, const Color& color);
    void showDeleteConfirmation(const QString& title, std::function<void()> onTap);
    void hideDeleteConfirmation();
    void updateStateLook(bool animated);
    void applyHighlight(bool on);
    void updateEditingControls();

    TableViewCellStyle style_;
    QString reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> defaultSelectedBackgroundView_;
    std::shared_ptr<View> separator_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<Accessory> standardAccessory_;
    std::shared_ptr<EditingControl> editingControl_;
    std::shared_ptr<EditingControl> reorderControl_;
    std::shared_ptr<Button> deleteButton_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::Delete;
    EdgeInsets separatorInset_ { 0, 15, 0, 0 };
    std::int32_t indentationLevel_ = 0;
    float indentationWidth_ = 10;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool showsReorderControl_ = false;
    bool shouldIndentWhileEditing_ = true;
};

} // namespace platform
