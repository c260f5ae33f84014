#pragma once

#include "pad/root/TSPadQuickSearchPresenting.h"

#include "platform/ui/View.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Label;
class TextField;
} // namespace platform
class TSSection;

// The quick search the tablet root uses until the search screens of its own exist: over the page
// area, a field at the search bar's place that takes the text, the sections whose titles hold it
// listed below, and a close button. A found section is handed on; closing, Escape and the back
// gesture leave the search (the root's escape closes its quick search). Main thread.
class TSPadSearchAndGuideQuickSearch : public platform::View, public TSPadQuickSearchPresenting {
public:
    using Sections = std::vector<std::shared_ptr<TSSection>>;
    struct Hooks {
        // The sections to look through, asked as the text changes.
        std::function<Sections()> sections;
        // A section was picked for the term.
        std::function<void(const std::shared_ptr<TSSection>& section, const QString& term)> didSelectSection;
        // The person closed the search.
        std::function<void()> didFinish;
    };
    static std::shared_ptr<TSPadSearchAndGuideQuickSearch> create(Hooks hooks);
    explicit TSPadSearchAndGuideQuickSearch(Hooks hooks);
    QString className() const override { return QStringLiteral("TSPadSearchAndGuideQuickSearch"); }

    static constexpr float kRowHeight = 44;
    static constexpr float kMinimumListWidth = 360;
    static constexpr std::size_t kMaximumResults = 8;
    inline static const QString kNoResultsText = QStringLiteral("No sections found");

    // TSPadQuickSearchPresenting.
    bool isPresented() const override { return superview() != nullptr; }
    void setTranslucent(bool translucent) override;
    void presentQuickSearch(platform::Rect fromFrame, platform::Rect toFrame,
        const std::shared_ptr<platform::View>& parentView, bool keepOldSearchText, bool animated) override;
    void updateParentSearchBarFrame(platform::Rect frame) override;
    void dismissQuickSearchAnimated(bool animated) override;
    void setSearchTerm(const QString& term) override;

    // What is shown: the field, the close button and the titles found.
    const std::shared_ptr<platform::TextField>& searchField() const { return field_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return close_; }
    QStringList resultTitles() const;
    // Picks the result at an index, as a tap on it does.
    void selectResultAtIndex(std::size_t index);

    void layoutSubviews() override;

private:
    void setUp();
    void searchTextChanged();

    Hooks hooks_;
    platform::Rect barFrame_;
    std::shared_ptr<platform::View> bar_;
    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::Button> close_;
    std::shared_ptr<platform::View> list_;
    std::shared_ptr<platform::Label> noResults_;
    std::vector<std::shared_ptr<platform::Button>> rows_;
    Sections results_;
};
