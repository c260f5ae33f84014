/*
 * Joins a text field and an optional segmented control in one view and turns their events into
 * delegate calls. Construction has two steps: create() makes the shared object, then attach()
 * registers it as the field's target, which needs a shared pointer to the bar and so cannot happen
 * in the constructor. Typing and setText meet in textChanged, which drops repeats by comparing
 * with lastText_.
 */
#include "settings/TSSettingsSearchBar.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"

namespace {

// These names link addTarget to the handlers registered in attach(), so both places must use the
// same constant.
constexpr platform::ControlAction kSearchBarTextChanged { "searchBarTextChanged:" };
constexpr platform::ControlAction kSearchBarScopeChanged { "searchBarScopeChanged:" };
constexpr float kSearchBarFieldHeight = 44;
constexpr float kSearchBarScopeHeight = 36;

} // namespace

std::shared_ptr<TSSettingsSearchBar> TSSettingsSearchBar::create(const platform::Rect& frame)
{
    auto bar = std::make_shared<TSSettingsSearchBar>(frame);
    bar->attach();
    return bar;
}

TSSettingsSearchBar::TSSettingsSearchBar(const platform::Rect& frame)
    : View(frame)
    , field_(platform::TextField::create())
{
    setBackgroundColor(platform::Color::rgb(201.0f / 255, 201.0f / 255, 206.0f / 255));
    field_->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    field_->setBackgroundColor(platform::Color::white(1));
    field_->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    field_->setFont(platform::Font::systemFont(14));
    field_->setPlaceholder(QStringLiteral("Search"));
    addSubview(field_);
}

TSSettingsSearchBar::~TSSettingsSearchBar() = default;

void TSSettingsSearchBar::attach()
{
    if (attached_)
        return;
    attached_ = true;
    auto self = sharedFrom(this);
    field_->addTarget(self, kSearchBarTextChanged, platform::ControlEventEditingChanged);
    handle(kSearchBarTextChanged, [this](platform::Control*) { textChanged(); });
    handle(kSearchBarScopeChanged, [this](platform::Control*) { scopeChanged(); });
}

QString TSSettingsSearchBar::text() const
{
    return field_->text();
}

void TSSettingsSearchBar::setText(const QString& text)
{
    // The handler is called directly, so a change made in code reaches the delegate too. Should
    // the field also send its own event, the comparison with lastText_ keeps it to one report.
    field_->setText(text);
    textChanged();
}

void TSSettingsSearchBar::setPlaceholder(const QString& placeholder)
{
    field_->setPlaceholder(placeholder);
}

void TSSettingsSearchBar::setScopeButtonTitles(const QStringList& titles)
{
    // The old control must leave the view before its pointer is dropped, or it would stay on
    // screen beside its replacement. An empty list ends here with no scope row, and a new row
    // starts at its first segment.
    if (scopes_) {
        scopes_->removeFromSuperview();
        scopes_.reset();
    }
    if (!titles.isEmpty()) {
        scopes_ = platform::SegmentedControl::create(titles);
        scopes_->setSelectedSegmentIndex(0);
        scopes_->addTarget(sharedFrom(this), kSearchBarScopeChanged, platform::ControlEventValueChanged);
        addSubview(scopes_);
    }
    setNeedsLayout();
}

std::int32_t TSSettingsSearchBar::selectedScopeButtonIndex() const
{
    // 0 stands both for the first scope and for having no scope buttons.
    return scopes_ ? scopes_->selectedSegmentIndex() : 0;
}

void TSSettingsSearchBar::setSelectedScopeButtonIndex(std::int32_t index)
{
    if (scopes_)
        scopes_->setSelectedSegmentIndex(index);
}

platform::Size TSSettingsSearchBar::sizeThatFits(platform::Size size) const
{
    // 44 high without scopes, 80 with them. Changing the titles does not resize the frame; the
    // holder has to ask for the size again.
    return platform::Size(size.width, kSearchBarFieldHeight + (scopes_ ? kSearchBarScopeHeight : 0));
}

void TSSettingsSearchBar::layoutSubviews()
{
    View::layoutSubviews();
    const float width = bounds().width();
    // At a width of 320 the field is 304 by 30, and the scope row starts at 44 with a height of
    // 28. The lower bound of 0 keeps widths under 16 from turning negative.
    field_->setFrame(platform::Rect(8, 7, std::max(0.0f, width - 16), kSearchBarFieldHeight - 14));
    if (scopes_)
        scopes_->setFrame(
            platform::Rect(8, kSearchBarFieldHeight, std::max(0.0f, width - 16), kSearchBarScopeHeight - 8));
}

void TSSettingsSearchBar::textChanged()
{
    const QString text = field_->text();
    if (text == lastText_)
        return;
    // Recorded before the delegate runs, so a delegate that sets the same text again returns early
    // instead of recursing.
    lastText_ = text;
    // Holds the bar alive through the call, in case the delegate lets go of it.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->searchBarTextDidChange(*this, text);
}

void TSSettingsSearchBar::scopeChanged()
{
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->searchBarSelectedScopeDidChange(*this, selectedScopeButtonIndex());
}
