#pragma once
// SDL pointer, touch and key events into Input calls.
//
//   left mouse button          finger 0 (moves without a button only track the cursor)
//   right mouse button drag    a two-finger pinch about the press point
//   mouse wheel                a two-finger pinch about the cursor; up zooms in
//   touch fingers              fingers 0, 1, ... (the lowest free id; 0 stays with the mouse
//                              while its left button is down), normalised coordinates scaled
//                              to output pixels with y flipped to a bottom-left origin
//   Escape, AC Back, F11, Space, Enter (and keypad Enter)   Input keys
//
// Mouse events that SDL makes from touches (which == SDL_TOUCH_MOUSEID) and touches it makes
// from the mouse (touchId == SDL_MOUSE_TOUCHID) are dropped, so one press never counts twice.
// Mouse positions are window points; SdlVideo::WindowToScreen turns them into renderer output
// pixels, which differ on high-DPI displays.

union SDL_Event;

namespace peekaro {

// Returns true when the event was an input event (and was passed on or dropped on purpose).
bool SdlInputTranslate(const SDL_Event& e);
// Forgets the finger ids and buttons held (a new engine, tests).
void SdlInputReset();

}  // namespace peekaro
