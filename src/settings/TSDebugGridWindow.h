#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Window.h"

// A layout grid over the whole screen at the status bar's level, letting every touch through: solid
// major lines every "DebugMajorGridSize" points and dashed minor lines dividing them
// "DebugMinorGridDivisions" times, shown while "DebugShowGrid" is on. Main thread.
class TSDebugGridWindow : public platform::Window {
public:
    static std::shared_ptr<TSDebugGridWindow> sharedGridWindow();
    TSDebugGridWindow();
    ~TSDebugGridWindow() override;
    QString className() const override { return QStringLiteral("TSDebugGridWindow"); }

    static platform::Color gridColor() { return platform::Color::rgb(1, 0, 0); }
    static platform::Color majorColor() { return gridColor().withAlpha(0.5f); }
    static platform::Color minorColor() { return gridColor().withAlpha(0.3f); }

    float minorGridDivisions() const { return minorGridDivisions_; }
    void setMinorGridDivisions(float divisions);
    float majorGridSpacing() const { return majorGridSpacing_; }
    void setMajorGridSpacing(float spacing);

    // Where the lines go along one side of the given length: the offsets, and which are major.
    struct GridLine {
        float offset;
        bool major;
    };
    std::vector<GridLine> gridLinesForLength(float length) const;

    void settingDidChange(const platform::Value& userInfo);
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    platform::View* hitTest(platform::Point point, const platform::Event* event) override;

private:
    float minorGridDivisions_ = 5;
    float majorGridSpacing_ = 40;
    platform::ObservationToken settingObservation_;
};
