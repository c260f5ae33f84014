#pragma once

#include "platform/base/Action.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>

// The messages the flip engine sends itself later on the run loop, and the pan's action. Shared
// by the files the engine is split over.
namespace tsflip {
inline constexpr platform::Action<void()> kTryReloadData { "tryReloadData" };
inline constexpr platform::Action<void()> kPreloadViewsAndSnapshots { "preloadViewsAndSnapshots" };
inline constexpr platform::Action<void()> kTryPerformPendingFlip { "tryPerformPendingFlip" };
inline constexpr platform::Action<void(std::int32_t)> kFinishMultiFlip {
    "finishMultiFlipFromView:toView:withDirection:"
};
inline constexpr platform::Action<void()> kDidEndDragging { "flipViewControllerDidEndDragging:" };
inline constexpr platform::GestureAction kHandlePan { "handlePan:" };

// Angles of the fold model, in radians.
inline constexpr float kRestTopAngle = -0.0000872665f; // −0.005°
inline constexpr float kRestBottomAngle = -3.1415055f; // −179.995°
inline constexpr float kFlipForwardAngle = -0.000174533f; // −0.01°
inline constexpr float kFlipBackwardAngle = -3.1414182f; // −179.99°
inline constexpr double kFlatBand = 0.0017453292519943296; // 0.1°
inline constexpr double kFlatAtPiLow = -3.1433379828417873;
inline constexpr double kFlatAtPiHigh = -3.139847324337799;

inline bool isFlatAtZero(double angle)
{
    return angle >= -kFlatBand && angle <= kFlatBand;
}
inline bool isFlatAtPi(double angle)
{
    return angle >= kFlatAtPiLow && angle <= kFlatAtPiHigh;
}

inline const QString kFlipRotationKey = QStringLiteral("kTSFlipRotationKey");
inline const QString kFlipLayerIndexKey = QStringLiteral("kTSFlipLayerIndexKey");
inline const QString kFlipShadowsKey = QStringLiteral("kTSFlipShadowsKey");
inline const QString kFlipHintKey = QStringLiteral("flipHint");
inline const QString kRotationX = QStringLiteral("transform.rotation.x");
} // namespace tsflip
