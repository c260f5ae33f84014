#include "settings/TSDebugSectionViewController.h"

#include "foundation/DataUtility.h"
#include "model/TSSection.h"
#include "platform/ui/SegmentedControl.h"

namespace {

constexpr platform::ControlAction kDebugSectionSegmentChanged { "segmentedControlValueChanged:" };

} // namespace

TSDebugSectionViewController::TSDebugSectionViewController()
{
    handle(kDebugSectionSegmentChanged, [this](platform::Control*) { segmentedControlValueChanged(); });
}

void TSDebugSectionViewController::viewDidLoad()
{
    TSDebugTextViewController::viewDidLoad();
    segments_ = platform::SegmentedControl::create(
        { QStringLiteral("dictRepresentation"), QStringLiteral("JSON") });
    segments_->setSelectedSegmentIndex(0);
    segments_->sizeToFit();
    segments_->addTarget(sharedFrom(static_cast<platform::Object*>(this)), kDebugSectionSegmentChanged,
        platform::ControlEventValueChanged);
    // The program's bar has no room for a title view: the choice sits above the text.
    setAccessoryView(segments_);
    segmentedControlValueChanged();
}

void TSDebugSectionViewController::segmentedControlValueChanged()
{
    const std::int32_t index = segments_ ? segments_->selectedSegmentIndex() : 0;
    if (!section_ || index < 0 || index > 1) {
        setText(QString());
        return;
    }
    // The second segment: what the service sent for the section, kept as it came.
    setText(index == 0 ? ts_jsonStringPrettyPrinted(section_->dictionaryValue())
                       : ts_jsonStringPrettyPrinted(platform::Value(section_->sectionInfo())));
}
