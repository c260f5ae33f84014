/*
 * Lays out a title, a column of category names and, beside each name, a row of tappable example
 * searches, taken from a loosely typed value. Setting the value just stores it and asks for
 * layout; layoutSubviews() then throws away the old category labels and buttons and builds new
 * ones from it. A tap goes through the shared action to the constructor's handler, which passes
 * the button's title to didPickPopularSearch. The background colour is kept the same on the
 * picker, its labels and its buttons.
 */
#include "guide/TSPopularSearchesPicker.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kPopularSearchExampleTapped { "didTapCategoryExample:" };

// Filled by position in popularSearchesSpacing(), so the order of the fields matters. headingGap
// and labelGap run downwards, examplesGap and exampleGap run across, and touchTopBottom widens the
// touch area without moving anything.
struct TSPopularSearchesSpacing {
    float leftMargin;
    float headingGap;
    float labelGap;
    float examplesGap;
    float exampleGap;
    float touchTopBottom;
};

TSPopularSearchesSpacing popularSearchesSpacing()
{
    if (TSIsPhoneIdiom())
        return { 10, 16, 12, 10, 10, 0 };
    return { 16, 22, 30, 36, 30, 10 };
}

std::shared_ptr<platform::Font> popularSearchesFont()
{
    return defaultFontOfSize(textFontSize(), 1);
}

// A missing or non-string value becomes an empty string, which leaves a label blank and drops an
// example.
QString popularSearchesText(const platform::Value& value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

TSPopularSearchesPicker::TSPopularSearchesPicker(const platform::Rect& frame)
    : platform::Control(frame)
{
    // The base setter is enough here, as there are no labels or buttons to colour yet.
    platform::Control::setBackgroundColor(TSColorPalette::addMoreBackgroundColor());
    handle(kPopularSearchExampleTapped, [this](platform::Control* control) {
        auto* button = dynamic_cast<TSButton*>(control);
        if (!button || !didPickPopularSearch)
            return;
        // The callback may release the picker; this reference keeps it alive until the call
        // returns.
        auto self = sharedFrom(this);
        didPickPopularSearch(button->titleForState(platform::ControlStateNormal));
    });
}

TSPopularSearchesPicker::~TSPopularSearchesPicker() = default;

void TSPopularSearchesPicker::setPopularSearches(const platform::Value& popularSearches)
{
    popularSearches_ = popularSearches;
    setNeedsLayout();
}

// Labels and buttons paint their own backgrounds, so the colour is passed on to those that exist.
// Ones made later take it from backgroundColor() during layout.
void TSPopularSearchesPicker::setBackgroundColor(const platform::Color& color)
{
    platform::Control::setBackgroundColor(color);
    if (titleLabel_)
        titleLabel_->setBackgroundColor(color);
    for (const auto& label : categoryLabels_)
        label->setBackgroundColor(color);
    for (const auto& button : exampleButtons_) {
        button->setBackgroundColor(color);
        button->titleLabel()->setBackgroundColor(color);
    }
}

void TSPopularSearchesPicker::layoutSubviews()
{
    platform::Control::layoutSubviews();
    const auto spacing = popularSearchesSpacing();
    const auto font = popularSearchesFont();
    const auto background = backgroundColor();
    const auto flexible
        = platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin;
    // Anything but a dictionary is replaced by an empty value, so the lookups by key below do not
    // run on an array or a string.
    const platform::Value data = popularSearches_.isDictionary() ? popularSearches_ : platform::Value();
    // The title label is made once and reused, unlike the labels and buttons below it.
    if (!titleLabel_) {
        titleLabel_ = platform::Label::create();
        titleLabel_->setAutoresizingMask(flexible);
        titleLabel_->setTextColor(platform::Color::white(0.2f));
        titleLabel_->setFont(font);
        addSubview(titleLabel_);
    }
    titleLabel_->setBackgroundColor(background);
    titleLabel_->setText(popularSearchesText(data[QStringLiteral("title")]));
    titleLabel_->sizeToFit();
    titleLabel_->setFrame(platform::Rect(platform::Point(spacing.leftMargin, 17), titleLabel_->frame().size));

    // The old views have to leave the picker before the vectors are cleared; otherwise they would
    // stay on screen beneath the new ones with nothing here pointing to them.
    for (const auto& label : categoryLabels_)
        label->removeFromSuperview();
    for (const auto& button : exampleButtons_)
        button->removeFromSuperview();
    categoryLabels_.clear();
    exampleButtons_.clear();

    const auto categoriesValue = data[QStringLiteral("categories")];
    std::vector<platform::Value> categories;
    if (categoriesValue.type() == platform::Value::Type::Array)
        for (const auto& category : categoriesValue.elements())
            if (category.isDictionary())
                categories.push_back(category);
    float y = titleLabel_->frame().maxY() + spacing.headingGap;
    float widest = 0;
    for (const auto& category : categories) {
        auto label = platform::Label::create();
        label->setAutoresizingMask(flexible);
        label->setBackgroundColor(background);
        label->setTextColor(platform::Color::white(0.5f));
        label->setFont(font);
        label->setText(popularSearchesText(category[QStringLiteral("title")]));
        label->sizeToFit();
        label->setFrame(platform::Rect(platform::Point(spacing.leftMargin, y), label->frame().size));
        addSubview(label);
        categoryLabels_.push_back(label);
        // The widest label decides where the examples begin, hence a first pass over the labels
        // alone. On a phone, labels 40 and 70 wide end at 50 and 80, so the buttons of both rows
        // start at 80 + 10 = 90.
        widest = std::max(widest, label->frame().maxX());
        y = label->frame().maxY() + spacing.labelGap;
    }
    const float column = widest + spacing.examplesGap;
    const float limit = frame().size.width - 10;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        float x = column;
        const auto examples = categories[i][QStringLiteral("examples")];
        // A category without an array of examples keeps its label and has an empty row.
        if (examples.type() != platform::Value::Type::Array)
            continue;
        for (const auto& example : examples.elements()) {
            const QString term = popularSearchesText(example);
            if (term.isEmpty())
                continue;
            auto button = std::make_shared<TSButton>();
            button->setAutoresizingMask(flexible);
            button->setBackgroundColor(background);
            button->titleLabel()->setBackgroundColor(background);
            button->titleLabel()->setFont(font);
            button->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
            button->setTitleColor(
                TSColorPalette::tessaryLinkBrightColor(), platform::ControlStateHighlighted);
            // Negative insets extend the touch area outwards. Neighbours grow by 4 towards each
            // other, 8 together, which still fits in the phone's gap of 10.
            button->setHitInsets(
                platform::EdgeInsets(-spacing.touchTopBottom, -4, -spacing.touchTopBottom, -4));
            button->addTarget(nullptr, kPopularSearchExampleTapped, platform::ControlEventTouchUpInside);
            button->setTitle(term, platform::ControlStateNormal);
            button->sizeToFit();
            const auto& label = categoryLabels_[i];
            const auto size = button->frame().size;
            // Centred on its category label and then lowered by 1: with the label's middle at 63
            // and a button 20 high, the top is at 63 - 10 + 1 = 54.
            button->setFrame(
                platform::Rect(x, label->frame().midY() - size.height / 2 + 1, size.width, size.height));
            // A button that does not fit is hidden, not wrapped, and x still moves on, so the ones
            // after it in the row are hidden too. At a width of 320 the limit is 310: a button
            // ending at 305 shows, and the next, starting at 315 on a phone, does not.
            button->setHidden(button->frame().maxX() > limit);
            addSubview(button);
            exampleButtons_.push_back(button);
            x = button->frame().maxX() + spacing.exampleGap;
        }
    }
}
