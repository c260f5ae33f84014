#pragma once

#include "pad/items/TSItemView.h"

#include <memory>

class TSProfile;
class TSProfileView;

// A person's profile at the head of their section's first page: the profiles' head (picture, name,
// bio and a follow button) over the whole content frame. Main thread.
class TSProfileItemView : public TSItemView {
public:
    explicit TSProfileItemView(const platform::Rect& frame = platform::Rect());
    ~TSProfileItemView() override;
    QString className() const override { return QStringLiteral("TSProfileItemView"); }

    // Makes the factory build this view for profiles.
    static void registerItemViewClass();

    std::shared_ptr<TSProfile> profile() const;
    // Made on the first layout with a feed.
    const std::shared_ptr<TSProfileView>& profileView() const { return profileView_; }

    // The page places a profile first and draws no grid line under it.
    TSGridItemViewKinds gridItemViewKinds() const override { return TSGridItemViewKind::Profile; }
    bool shouldShowTitle() const override { return false; }
    bool shouldShowSocialCardView() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }
    void layoutContentViews() override;

private:
    std::shared_ptr<TSProfileView> profileView_;
};
