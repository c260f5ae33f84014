#pragma once

#include "platform/ui/View.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

namespace platform {
class Control;
class Label;
} // namespace platform
class TSButton;
class TSMagazineThumbnailButton;
class TSMagazineView;
class TSPaperButton;
class TSSection;

// What the panel of a person's magazines tells the screen that shows it: all three are required.
class TSMagazineViewDelegate {
public:
    virtual ~TSMagazineViewDelegate() = default;
    virtual void magazineViewDidPickMagazine(TSMagazineView& view, const std::shared_ptr<TSSection>& magazine)
        = 0;
    virtual void magazineViewDidTapShowAllMagazines(TSMagazineView& view) = 0;
    virtual void magazineViewDidTapEditMagazines(TSMagazineView& view) = 0;
};

// The panel of a person's magazines: a title and up to six slots, two rows of three, with the covers
// and, in the slot after the last one, a button to edit them (all fit) or to see them all (there are
// more). Each magazine is shown once, and one without an identifier not at all. Without magazines it
// says so, with a button that opens the magazines help page. Main thread.
class TSMagazineView : public platform::View {
public:
    static constexpr std::int32_t kRowsMax = 2;
    static constexpr std::int32_t kColumnsMax = 3;
    static constexpr std::int32_t kMagazinesToDisplayCountMax = kRowsMax * kColumnsMax;

    explicit TSMagazineView(const platform::Rect& frame = platform::Rect());
    ~TSMagazineView() override;
    QString className() const override { return QStringLiteral("TSMagazineView"); }

    std::shared_ptr<TSMagazineViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSMagazineViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<std::shared_ptr<TSSection>>& magazines() const { return magazines_; }
    void setMagazines(std::vector<std::shared_ptr<TSSection>> magazines);

    std::vector<std::shared_ptr<TSSection>> magazinesToDisplay() const;
    bool hasMagazinesToDisplay() const { return !magazinesToDisplay().empty(); }
    bool hasMagazineOverflow() const
    {
        return magazinesToDisplay().size() >= std::size_t(kMagazinesToDisplayCountMax);
    }
    std::int32_t auxiliaryButtonIndex() const;
    std::int32_t magazineRowsToDisplay() const;
    static float marginMagazines();
    float magazineWidth() const;
    float magazineHeight() const { return magazineWidth() * 1.25f; }
    platform::Rect contentFrame() const;
    platform::Rect gridFrame();
    QString magazinesTitleLabelText() const;

    const std::shared_ptr<platform::Label>& magazinesTitleLabel();
    const std::shared_ptr<TSPaperButton>& magazinesHelpButton();
    const std::shared_ptr<TSButton>& auxiliaryButton() const { return auxiliaryButton_; }
    const std::map<QString, std::shared_ptr<TSMagazineThumbnailButton>>& buttonsForMagazines() const
    {
        return buttons_;
    }
    const std::shared_ptr<platform::View>& bottomLineView() const { return bottomLineView_; }

    void magazineButtonTapped(platform::Control* sender);
    void overflowButtonTapped();
    void editMagazinesButtonTapped();
    // Opens the configured help page in a lightbox through the application's own command; nothing
    // when none is configured.
    void magazinesHelpButtonTapped();

    platform::Size sizeThatFits(platform::Size size) const override;
    void setBackgroundColor(const platform::Color& color) override;
    void layoutSubviews() override;

private:
    std::weak_ptr<TSMagazineViewDelegate> delegate_;
    std::vector<std::shared_ptr<TSSection>> magazines_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSPaperButton> helpButton_;
    std::shared_ptr<TSButton> auxiliaryButton_;
    std::map<QString, std::shared_ptr<TSMagazineThumbnailButton>> buttons_;
    std::shared_ptr<platform::View> bottomLineView_;
};
