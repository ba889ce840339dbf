// Scene-file registration of the interface components and their value types.

#include "engine/ui/Register.h"

#include "engine/core/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"
#include "engine/render/SpriteCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace peekaro::serialize {

// {"left": 10, "right": 10, "top": 5, "bottom": 5} (missing sides are 0) or [left, right, top,
// bottom].
template <>
struct FieldCodec<ui::RectOffset> {
    // Fills v in the order left, right, top, bottom from either form. The expected text is set
    // before any check, so it is there for the caller whichever test fails.
    static bool Read(const Json& j, ui::RectOffset& out, LoadContext&, std::string& expected) {
        expected = R"(padding like {"left": 0, "right": 0, "top": 0, "bottom": 0} or [l, r, t, b])";
        double v[4] = {0, 0, 0, 0};
        if (j.is_array()) {
            // The short form has no names to tell the sides apart, so it must hold exactly four
            // numbers.
            if (j.size() != 4) return false;
            for (size_t i = 0; i < 4; ++i)
                if (!ReadNumber(j[i], v[i])) return false;
        } else if (j.is_object()) {
            const char* keys[4] = {"left", "right", "top", "bottom"};
            // Walks the keys of the file, not the four known ones, so a misspelt key such as "lef"
            // fails the read instead of silently leaving that side at 0. An empty object is
            // accepted and gives no padding.
            for (auto it = j.begin(); it != j.end(); ++it) {
                // Index of the key in keys, which is also its slot in v; -1 means the key is
                // unknown.
                int k = -1;
                for (int i = 0; i < 4; ++i)
                    if (it.key() == keys[i]) k = i;
                if (k < 0 || !ReadNumber(*it, v[k])) return false;
            }
        } else {
            return false;
        }
        // The result is assigned only after everything has parsed, so a failed read leaves out as
        // it was. The order here must match the members of RectOffset: {"left": 10, "top": 5}
        // arrives as 10, 0, 5, 0.
        out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
               static_cast<float>(v[3])};
        return true;
    }
    // Writes the object form with all four sides, zeros included, which Read takes back.
    static Json Write(const ui::RectOffset& p, SaveContext&) {
        return {{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
    }
};

}  // namespace peekaro::serialize

namespace peekaro::ui {

namespace {
// Ties each enum value to the name that stands for it in scene files. Renaming a string breaks
// files that use the old one, and a new enumerator needs its own entry here before a file can name
// it.
void RegisterEnums() {
    using serialize::RegisterEnum;
    RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                          {"Sliced", ImageType::Sliced},
                                          {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}});
    // Shared by the alignment of Text and the childAlignment of the layout groups, so a change to
    // these names affects both.
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
    // Names belong to one enum type each, so "Overflow" can appear both here and in
    // VerticalWrapMode below.
    RegisterEnum<HorizontalWrapMode>(
        "HorizontalWrapMode",
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                        {"Overflow", VerticalWrapMode::Overflow}});
    RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                          {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<MovementType>("MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                {"Elastic", MovementType::Elastic},
                                                {"Clamped", MovementType::Clamped}});
    RegisterEnum<GridConstraint>("GridConstraint",
                                 {{"Flexible", GridConstraint::Flexible},
                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
    RegisterEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                      {"MinSize", FitMode::MinSize},
                                      {"PreferredSize", FitMode::PreferredSize}});
}

// Adds the fields that Image and Text have in common. A pointer such as &G::color has the type of
// the class that declares the member, not of G, hence the casts; converting a base member pointer
// to a derived one is implicit and changes nothing in the member it refers to.
template <class G>
void GraphicFields(serialize::ComponentTypeBuilder<G>& t) {
    // Members of the base class, seen as members of G.
    t.Field("color", static_cast<Color G::*>(&G::color))
        .Field("raycastTarget", static_cast<bool G::*>(&G::raycastTarget));
}

// Adds the fields shared by row and column groups, cast for the same reason as in GraphicFields.
// It does not fit GridLayoutGroup: spacing is a Vec2 there, so the cast to a float member would
// not compile, and the grid lacks the childControl and childForceExpand members.
template <class L>
void LayoutGroupFields(serialize::ComponentTypeBuilder<L>& t) {
    t.Field("padding", static_cast<RectOffset L::*>(&L::padding))
        .Field("childAlignment", static_cast<TextAnchor L::*>(&L::childAlignment))
        .Field("spacing", static_cast<float L::*>(&L::spacing))
        .Field("childControlWidth", static_cast<bool L::*>(&L::childControlWidth))
        .Field("childControlHeight", static_cast<bool L::*>(&L::childControlHeight))
        .Field("childForceExpandWidth", static_cast<bool L::*>(&L::childForceExpandWidth))
        .Field("childForceExpandHeight", static_cast<bool L::*>(&L::childForceExpandHeight))
        .Field("reverseArrangement", static_cast<bool L::*>(&L::reverseArrangement));
}
}  // namespace

// The type name given to the macro returns in the matching Register...Component call in
// RegisterEngineUi, so a component added here needs its call there too.
PEEKARO_COMPONENT_TYPE(Canvas, [](auto& t) { t.Field("sortingOrder", &Canvas::sortingOrder); });

PEEKARO_COMPONENT_TYPE(CanvasScaler, [](auto& t) {
    // uiScaleMode is a ScaleMode, whose two names come from RegisterEnums.
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
});

PEEKARO_COMPONENT_TYPE(CanvasGroup, [](auto& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

// It has no fields to load, but still has to be registered so that a scene file can name it.
PEEKARO_COMPONENT_TYPE(RectMask2D, [](auto&) {});

PEEKARO_COMPONENT_TYPE(Image, [](auto& t) {
    // Contributes color and raycastTarget; the fields below are added to the same builder.
    GraphicFields(t);
    // Field takes a data member and Operation a method, so fillAmount is registered as a value and
    // SetFillAmount as something to call. The strings are the names used outside the code and need
    // not equal the member names, as imageType shows.
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in a file
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Operation("SetFillAmount", &Image::SetFillAmount)
        .Operation("SetNativeSize", &Image::SetNativeSize);
});

PEEKARO_COMPONENT_TYPE(Text, [](auto& t) {
    GraphicFields(t);
    // The string is reachable in two ways, as the field "text" and through the operation
    // "SetText".
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Operation("SetText", &Text::SetText);
});

PEEKARO_COMPONENT_TYPE(Button, [](auto& t) {
    // This interactable belongs to the single button and is separate from the field of the same
    // name on CanvasGroup.
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedScale", &Button::pressedScale)
        .Operation("Press", &Button::Press);
});

PEEKARO_COMPONENT_TYPE(ScrollRect, [](auto& t) {
    // movementType is read through the MovementType names. The two normalized positions are
    // offered only as operations here, with no field of that name to store them in a file.
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("clipViewport", &ScrollRect::clipViewport)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Operation("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Operation("StopMovement", &ScrollRect::StopMovement);
});

// The builder's type tells LayoutGroupFields which class L is, so rows and columns get the same
// field names and a file can switch between them by changing the component type alone.
PEEKARO_COMPONENT_TYPE(HorizontalLayoutGroup, [](auto& t) { LayoutGroupFields(t); });
PEEKARO_COMPONENT_TYPE(VerticalLayoutGroup, [](auto& t) { LayoutGroupFields(t); });

PEEKARO_COMPONENT_TYPE(GridLayoutGroup, [](auto& t) {
    // padding and childAlignment are inherited from LayoutGroup and need the cast; cellSize,
    // spacing and the constraint fields are declared in GridLayoutGroup itself and do not. Here
    // spacing holds two values, one for each axis, unlike the single number of rows and columns.
    t.Field("padding", static_cast<RectOffset GridLayoutGroup::*>(&GridLayoutGroup::padding))
        .Field("childAlignment",
               static_cast<TextAnchor GridLayoutGroup::*>(&GridLayoutGroup::childAlignment))
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
});

PEEKARO_COMPONENT_TYPE(LayoutElement, [](auto& t) {
    // For the minimum and preferred sizes, LayoutUtility takes 0 as a real size and a negative
    // number as unset, so a file that writes 0 overrides the size from a group or graphic.
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
});

PEEKARO_COMPONENT_TYPE(ContentSizeFitter, [](auto& t) {
    // The axes are independent: a file can fit the height to PreferredSize and leave the width
    // Unconstrained, in which case ApplyFitter does not touch sizeDelta.x.
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
});

}  // namespace peekaro::ui

namespace peekaro {

void RegisterEngineUi() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call that came back here during registration would return
    // at once.
    registered = true;
    RegisterEngineCore();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEngineRender();
    RegisterEngineSerialize();
    // The enums go before the components whose fields use them, for instance ImageType before
    // Image and FitMode before ContentSizeFitter.
    ui::RegisterEnums();
    ui::RegisterCanvasComponent();
    ui::RegisterCanvasScalerComponent();
    ui::RegisterCanvasGroupComponent();
    ui::RegisterRectMask2DComponent();
    ui::RegisterImageComponent();
    ui::RegisterTextComponent();
    ui::RegisterButtonComponent();
    ui::RegisterScrollRectComponent();
    ui::RegisterHorizontalLayoutGroupComponent();
    ui::RegisterVerticalLayoutGroupComponent();
    ui::RegisterGridLayoutGroupComponent();
    ui::RegisterLayoutElementComponent();
    ui::RegisterContentSizeFitterComponent();
}

}  // namespace peekaro
