#pragma once

#include "platform/ui/View.h"

#include <memory>

class TSMagazineThumbnailButton;
class TSSection;

// One magazine shown large: its cover in the showcase style, with its reflection, centred on a dark
// radial backdrop that the view clips to. Main thread.
class TSMagazineShowcaseView : public platform::View {
public:
    explicit TSMagazineShowcaseView(const platform::Rect& frame = platform::Rect());
    QString className() const override { return QStringLiteral("TSMagazineShowcaseView"); }

    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(std::shared_ptr<TSSection> magazine);
    const std::shared_ptr<TSMagazineThumbnailButton>& magazineThumbnail() const { return thumbnail_; }

    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::shared_ptr<TSSection> magazine_;
    std::shared_ptr<TSMagazineThumbnailButton> thumbnail_;
};
