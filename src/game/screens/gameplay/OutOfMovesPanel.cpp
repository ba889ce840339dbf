// The panel of a limited-moves level with no moves left: ten more for a video, or give up.

#include "game/screens/gameplay/LimitScreens.h"

namespace peekaro {

LimitFailurePanel BuildOutOfMovesPanel(Transform* canvas) {
    using namespace screens::gameplay;
    PanelCard p = MakePanel(canvas, "OutOfMovesPanel", {820, 860}, "Out of Moves!", "emoji:1F446");
    BodyText(p.card, {0, -40}, {740, 140}, "You used every move!\nWatch a video to play on.");
    LimitFailurePanel out;
    out.root = p.root;
    out.continueButton = PanelButton(p.card, "ContinueButton", {0, -200}, {560, 130},
                                     kGreenButtonSprite, "+10 Moves", "emoji:1F3AC");
    out.backButton =
        PanelButton(p.card, "BackButton", {0, -345}, {560, 120}, kGreyButtonSprite, "Give Up");
    return out;
}

}  // namespace peekaro
