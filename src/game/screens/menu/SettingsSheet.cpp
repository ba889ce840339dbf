// The settings sheet: a row per switch with its icon, name and a sliding knob.

#include <string>
#include <vector>

#include "engine/render/Sprites.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/SettingsPanel.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

// Returns the component that runs the switches and gives the close control back through closeOut.
// Sheet has to run first, because it fills both panel and closeOut, which the lines after it use.
SettingsPanel* SettingsSheet(Scene& scene, Transform* root, MainMenuManager* manager,
                             ui::Button*& closeOut) {
    SceneObject* panel = nullptr;
    Transform* card = Sheet(scene, root, "Settings panel", "Settings", {900, 870}, panel, closeOut);
    auto* settings = scene.CreateObject("Settings")->AddComponent<SettingsPanel>();
    settings->panelObj = panel;
    // The knob's travel to either side of the track's centre, in this art's units.
    settings->toggleOffsetValue = 55;
    // Held as a Ref and tested at each press, so the close control does nothing when the manager
    // is null.
    Ref<MainMenuManager> m(manager);
    closeOut->onClick.AddPersistentListener([m] {
        if (m) m->CloseSettingsPanel();
    });
    // Pointers to members let one loop wire all the switches: a row names the method its press
    // calls and the SettingsPanel fields that receive its line, knob and track image.
    struct Row {
        const char* name;
        const char* emoji;
        void (SettingsPanel::*toggle)();
        Ref<SceneObject> SettingsPanel::*line;
        Ref<RectTransform> SettingsPanel::*knob;
        std::vector<Ref<ui::Image>> SettingsPanel::*images;
    };
    const Row rows[] = {
        {"Sound", "emoji:1F50A", &SettingsPanel::SetSoundToggle, &SettingsPanel::soundLineObj,
         &SettingsPanel::soundToggleImageTrans, &SettingsPanel::soundColorFadeImageList},
        {"Music", "emoji:1F3B5", &SettingsPanel::SetMusicToggle, &SettingsPanel::musicLineObj,
         &SettingsPanel::musicToggleImageTrans, &SettingsPanel::musicColorFadeImageList},
        {"Vibration", "emoji:1F4F3", &SettingsPanel::SetVibrationToggle,
         &SettingsPanel::vibrationLineObj, &SettingsPanel::vibrationToggleImageTrans,
         &SettingsPanel::vibrationColorFadeImageList},
    };
    Ref<SettingsPanel> sp(settings);
    // The bound is the row count written by hand, so a row added to the table needs it raised too.
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        // The offsets are -210, -430 and -650. A step of 220 with a height of 190 leaves 30 units
        // between rows.
        ui::Image* row = Panel(scene, std::string(r.name) + " row", card, kTopStretch,
                               {0, -210 - 220.0f * static_cast<float>(i)}, {-60, 190},
                               "shape:panel:44:#ffffff:#c5d3ee:5");
        Transform* t = row->transform();
        Picture(scene, "Icon", t, kLeftMiddle, {30, 0}, {120, 120}, r.emoji);
        // Made after the icon and a little wider: it runs from 24 to 156 while the icon runs from
        // 30 to 150, so it sticks out 6 units on both sides.
        SceneObject* line =
            Picture(scene, "Off line", t, kLeftMiddle, {24, 0}, {132, 14}, "", Hex("#ff4d4d"))
                ->sceneObject();
        Label(scene, "Name", t, kLeftMiddle, {180, 0}, {360, 80},
              std::string("<b>") + r.name + "</b>", 58, Hex("#22335a"), ui::TextAnchor::MiddleLeft);
        ui::Button* track = PanelButton(scene, "Switch", t, kRightMiddle, {-40, 0}, {220, 100},
                                        "shape:panel:50:#ffffff:#ffffff:0");
        track->pressedScale = 1.0f;
        // With a travel of 55, the knob's edge reaches 55 + 42 = 97 from the centre of a track
        // that ends at 110, which leaves 13 units free.
        RectTransform* knob = Element(scene, "Knob", track->transform(), kCentre, {0, 0}, {84, 84});
        auto* knobImage = knob->sceneObject()->AddComponent<ui::Image>();
        knobImage->sprite = Sprites::Get("shape:circle");
        // The knob lets presses through to the track beneath, which holds the listener.
        knobImage->raycastTarget = false;
        (settings->*r.line) = line;
        (settings->*r.knob) = knob;
        (settings->*r.images) = {Ref<ui::Image>(track->sceneObject()->GetComponent<ui::Image>())};
        // Copied out of the row because the table is local and gone by the time of a press.
        auto toggle = r.toggle;
        track->onClick.AddPersistentListener([sp, toggle] {
            if (SettingsPanel* p = sp.get()) (p->*toggle)();
        });
    }
    return settings;
}

}  // namespace peekaro::screens::menu
