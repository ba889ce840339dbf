// The panel of a timed level whose time ran out: a minute more for a video, or give up.

#include "game/screens/gameplay/LimitScreens.h"

namespace peekaro {

LimitFailurePanel BuildTimeOutPanel(Transform* canvas) {
    using namespace screens::gameplay;
    PanelCard p = MakePanel(canvas, "OutOfTimePanel", {820, 860}, "Time's Up!", "emoji:23F0");
    BodyText(p.card, {0, -40}, {740, 140}, "The clock ran out!\nWatch a video to play on.");
    LimitFailurePanel out;
    out.root = p.root;
    out.continueButton = PanelButton(p.card, "ContinueButton", {0, -200}, {560, 130},
                                     kGreenButtonSprite, "+1 Minute", "emoji:1F3AC");
    out.backButton =
        PanelButton(p.card, "BackButton", {0, -345}, {560, 120}, kGreyButtonSprite, "Give Up");
    return out;
}

}  // namespace peekaro
