#pragma once
// An interface text label in DejaVu Sans. `fontSize` is in reference units (scaled with the
// canvas); text wraps at word boundaries to the element's width unless horizontalOverflow is
// Overflow, and lines that do not fit the height are dropped unless verticalOverflow is
// Overflow. `alignment` places the block in the rectangle. With richText the markup of
// RichText.h applies (colour runs, bold, size).

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace peekaro::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Horizontal share (0 left .. 1 right) and vertical share from the top (0 top .. 1 bottom).
Vec2 AnchorShares(TextAnchor a);

class Text : public Graphic {
  public:
    const char* TypeName() const override { return "Text"; }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }

    // One laid-out line: runs with their pen offsets, in pixels at the given scale.
    struct Segment {
        std::string text;
        TextStyle style;
        float x = 0;  // pen start from the line's left edge
        float width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0;
        float ascent = 0;
        float height = 0;  // line advance, lineSpacing applied
    };
    // Lays the text out at `pixelsPerUnit` screen pixels per reference unit, wrapping at
    // `maxWidthPixels` (negative: no wrapping).
    std::vector<Line> Layout(float pixelsPerUnit, float maxWidthPixels) const;

    void Draw(RenderQueue& queue, const UiNode& node) override;
    // The unwrapped size of the text in reference units.
    Vec2 GetPreferredSize() override;
};

}  // namespace peekaro::ui
