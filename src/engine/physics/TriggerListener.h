#pragma once
// Components that want trigger contacts of their object's colliders implement this next to
// Component:
//
//   class Trigger : public Component, public TriggerListener {
//       void OnTriggerEnter2D(Collider2D* other) override { onEnterEvent.Invoke(other); }
//       void OnTriggerExit2D(Collider2D* other) override { onExitEvent.Invoke(other); }
//   };
//
// A contact is a trigger contact when either collider is a trigger. Both objects hear of it,
// each with the other's collider. Calls arrive at the start of a frame (FramePhase::Input)
// for what moved or was disabled during the previous one; a collider that has been destroyed
// by then is never handed over, and objects that are inactive hear nothing.

namespace peekaro {

class Collider2D;

class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace peekaro
