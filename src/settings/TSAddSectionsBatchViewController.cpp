/*
 * An internal tool that adds randomly picked sections to the current user's favourites, up to a
 * chosen total. Two buttons fill to fixed page sizes and a third takes its amount from a slider.
 * All three end in fillTOCSectionsToCount, which changes the user, and then call updateUI, which
 * works out again what is left to add and which controls may be used. The controls are made in
 * viewDidLoad, and laying them out or updating them before that would use null pointers.
 */
#include "settings/TSAddSectionsBatchViewController.h"

#include "settings/TSInternalToolsHost.h"
#include "settings/TSSettingsSlider.h"

#include "foundation/CollectionUtility.h"
#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "platform/base/Format.h"
#include "platform/graphics/Color.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "user/TSUser.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kBatchFillFirst { "fillFirstTOCPage:" };
constexpr platform::ControlAction kBatchFillSecond { "fillSecondTOCPage:" };
constexpr platform::ControlAction kBatchAddMore { "addMoreFavorites:" };
constexpr platform::ControlAction kBatchAmountChanged { "addMoreFavoritesAmountChanged:" };

std::vector<std::shared_ptr<TSSection>> batchCandidates()
{
    // Without a section manager the list is empty, which the callers treat as nothing to add.
    const auto manager = TSSectionManager::defaultManager();
    return manager ? manager->allAvailableNonsocialSections() : std::vector<std::shared_ptr<TSSection>>();
}

std::size_t batchTOCCount()
{
    const auto user = TSUser::currentUserIfLoaded();
    return user ? user->tocSections().size() : 0;
}

// The control is dimmed as well as disabled, so both states must be changed together through this
// helper.
void batchSetEnabled(platform::Control& control, bool enabled)
{
    control.setEnabled(enabled);
    control.setAlpha(enabled ? 1.0f : 0.5f);
}

// Halves to even, as the platform's rounding of a slider's value does.
std::int32_t batchRoundHalfEven(float value)
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

} // namespace

TSAddSectionsBatchViewController::TSAddSectionsBatchViewController()
{
    setTitle(QStringLiteral("Add Sections Batch"));
    handle(kBatchFillFirst, [this](platform::Control*) { fillFirstTOCPage(); });
    handle(kBatchFillSecond, [this](platform::Control*) { fillSecondTOCPage(); });
    handle(kBatchAddMore, [this](platform::Control*) { addMoreFavorites(); });
    handle(kBatchAmountChanged, [this](platform::Control*) { addMoreFavoritesAmountChanged(); });
}

void TSAddSectionsBatchViewController::viewDidLoad()
{
    view()->setBackgroundColor(platform::TableView::groupedBackgroundColor());
    const auto self = sharedFrom(static_cast<platform::Object*>(this));
    // Makes a button, wires it to its action and adds it to the view; size and place are left to
    // layoutControls.
    const auto button = [&self, this](const QString& title, const platform::ControlAction& action) {
        auto made = platform::Button::create(platform::ButtonType::System);
        made->setTitle(title, platform::ControlStateNormal);
        made->setBackgroundColor(platform::Color::white(1));
        made->layer()->setCornerRadius(8);
        made->addTarget(self, action, platform::ControlEventTouchUpInside);
        view()->addSubview(made);
        return made;
    };
    fillFirst_ = button(QStringLiteral("Fill First TOC Page"), kBatchFillFirst);
    fillSecond_ = button(QStringLiteral("Fill Second TOC Page"), kBatchFillSecond);
    // Starts without a title, because the text contains the slider's amount and is written by
    // addMoreFavoritesAmountChanged.
    addMore_ = button(QString(), kBatchAddMore);
    slider_ = std::make_shared<TSSettingsSlider>();
    slider_->addTarget(self, kBatchAmountChanged, platform::ControlEventValueChanged);
    view()->addSubview(slider_);
    TSViewController::viewDidLoad();
}

void TSAddSectionsBatchViewController::viewWillAppear(bool animated)
{
    TSViewController::viewWillAppear(animated);
    // The width is read on each appearance, by which time the buttons and the slider exist.
    layoutControls();
    updateUI();
}

void TSAddSectionsBatchViewController::layoutControls()
{
    const float width = std::max(0.0f, view()->bounds().width() - 40);
    float y = 20;
    // The three buttons are 44 high with gaps of 20, so their tops are 20, 84 and 148 and the
    // slider starts at 212. A view 320 wide gives controls 280 wide.
    for (const auto& control : { fillFirst_, fillSecond_, addMore_ }) {
        control->setFrame(platform::Rect(20, y, width, 44));
        y += 44 + 20;
    }
    const float sliderHeight = slider_->sizeThatFits(platform::Size(width, 44)).height;
    slider_->setFrame(platform::Rect(20, y, width, sliderHeight));
}

bool TSAddSectionsBatchViewController::isTOCPageFull(std::uint32_t page)
{
    // Pages are counted from 0 and the total is cumulative: page 0 is full at kFirstPageCount,
    // page 1 at kFirstPageCount + kLaterPageCount. These are the same totals the two fill buttons
    // aim for.
    return batchTOCCount() >= std::size_t(kLaterPageCount * page + kFirstPageCount);
}

bool TSAddSectionsBatchViewController::sectionAlreadyAdded(const std::shared_ptr<TSSection>& section)
{
    const auto user = TSUser::currentUserIfLoaded();
    if (!user || !section)
        return false;
    // Sections are matched by display name, so a different object with the same name counts as
    // already added.
    for (const auto& held : user->tocSections())
        if (held && held->displayName() == section->displayName())
            return true;
    return false;
}

std::uint32_t TSAddSectionsBatchViewController::newSectionsCount()
{
    std::uint32_t count = 0;
    for (const auto& section : batchCandidates())
        if (!sectionAlreadyAdded(section))
            ++count;
    return count;
}

std::int32_t TSAddSectionsBatchViewController::addMoreCount() const
{
    // The slider moves continuously, so its value is rounded to a whole number; before viewDidLoad
    // there is no slider and the amount is 0.
    return slider_ ? batchRoundHalfEven(slider_->value()) : 0;
}

void TSAddSectionsBatchViewController::updateUI()
{
    // Counted afresh on each call, since a fill changes the user's sections. All the controls set
    // here need at least two new sections to be enabled.
    const std::uint32_t available = newSectionsCount();
    batchSetEnabled(*fillFirst_, !isTOCPageFull(0) && available >= 2);
    batchSetEnabled(*fillSecond_, !isTOCPageFull(1) && available >= 2);
    slider_->setMinimumValue(1);
    slider_->setMaximumValue(float(available));
    // Starts the slider near the middle, on a whole number: 10 available gives 4.5, rounded to 4,
    // and 12 gives 5.5, rounded to 6. The range is set first so that the value falls into the new
    // limits, not the old ones.
    slider_->setValue(float(batchRoundHalfEven((float(available) - 1) / 2)));
    batchSetEnabled(*slider_, available >= 2);
    // Called directly so that the third button's title and state match the value just set, without
    // relying on a change event from the slider.
    addMoreFavoritesAmountChanged();
}

void TSAddSectionsBatchViewController::addMoreFavoritesAmountChanged()
{
    const std::int32_t count = addMoreCount();
    addMore_->setTitle(platform::format("Add %d More Favorites", count), platform::ControlStateNormal);
    batchSetEnabled(*addMore_, count != 0);
}

void TSAddSectionsBatchViewController::fillFirstTOCPage()
{
    // The argument is a total to reach, not a number to add, so pressing again on a full page adds
    // nothing.
    fillTOCSectionsToCount(kFirstPageCount);
    updateUI();
}

void TSAddSectionsBatchViewController::fillSecondTOCPage()
{
    fillTOCSectionsToCount(kFirstPageCount + kLaterPageCount);
    updateUI();
}

void TSAddSectionsBatchViewController::addMoreFavorites()
{
    fillTOCSectionsToCount(kFirstPageCount + kLaterPageCount + std::uint32_t(std::max(0, addMoreCount())));
    updateUI();
}

void TSAddSectionsBatchViewController::fillTOCSectionsToCount(std::uint32_t target)
{
    const auto user = TSUser::currentUserIfLoaded();
    if (user) {
        const std::size_t current = user->tocSections().size();
        // The comparison guards an unsigned subtraction: a target of 20 with 15 held needs 5,
        // while with 25 held it needs 0 instead of wrapping to a huge number.
        const std::size_t needed = target > current ? target - current : 0;
        std::vector<std::shared_ptr<TSSection>> kept;
        // Shuffling first makes the pick random. If too few candidates qualify, the loop just runs
        // out and fewer are added.
        for (const auto& candidate : shuffledArray(batchCandidates())) {
            if (kept.size() >= needed)
                break;
            // The user does not yet hold what is in kept, so canAddTOCSection cannot notice a
            // candidate listed twice; the search through kept does, by pointer.
            if (user->canAddTOCSection(candidate)
                && std::find(kept.begin(), kept.end(), candidate) == kept.end())
                kept.push_back(candidate);
        }
        // The picks are added in one call, and the user is left untouched when there are none.
        if (!kept.empty())
            user->addTOCSections(kept);
    }
    // The host is asked to reload even when no section was added or no user is loaded.
    if (auto host = TSInternalToolsHost::shared())
        host->reloadAllSectionsFromInternalTools();
}
