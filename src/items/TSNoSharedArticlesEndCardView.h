#pragma once

#include "ui/TSView.h"

#include <memory>

class TSLabel;

namespace platform {
class ImageView;
}

// What an empty shared-articles section shows in place of an empty page: a centred block of a title
// in capitals, a short divider, a description and an illustration. The tablet end card and the phone
// timeline both use it. Main thread.
class TSNoSharedArticlesEndCardView : public TSView {
public:
    explicit TSNoSharedArticlesEndCardView(const platform::Rect& frame = platform::Rect());
    ~TSNoSharedArticlesEndCardView() override;

    static constexpr float kHorizontalInset = 48;
    static constexpr float kSpacing = 20;

    const std::shared_ptr<TSLabel>& noSharedArticlesLabel() const { return noSharedArticlesLabel_; }
    const std::shared_ptr<platform::View>& dividerLineView() const { return dividerLineView_; }
    const std::shared_ptr<TSLabel>& noSharedArticlesDescriptionLabel() const
    {
        return noSharedArticlesDescriptionLabel_;
    }
    const std::shared_ptr<platform::ImageView>& noSharedArticlesImageView() const
    {
        return noSharedArticlesImageView_;
    }

    void layoutSubviews() override;

private:
    std::shared_ptr<TSLabel> noSharedArticlesLabel_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSLabel> noSharedArticlesDescriptionLabel_;
    std::shared_ptr<platform::ImageView> noSharedArticlesImageView_;
};
