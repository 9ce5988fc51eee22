/*
 * Two switches turn window events and scripted steps into calls on the session, which picks the
 * game or a card as the receiver of touches and the back key. Neither keeps any state.
 */
#include "host/session/DeliverInput.h"

void deliverInput(const eng::InputEvent& e, GameSession& session) {
  using K = eng::InputEvent::Kind;
  switch (e.kind) {
    case K::TouchDown:
      session.touchDown(e.point);
      break;
    case K::TouchMove:
      session.touchMove(e.point);
      break;
    case K::TouchUp:
      session.touchUp(e.point);
      break;
    case K::Back:
      session.back();
      break;
    case K::Quit:
      // Only marks the run as stopped; the session's next step() returns false.
      session.close();
      break;
    case K::Background:
      session.setBackground(true);
      break;
    case K::Foreground:
      session.setBackground(false);
      break;
    case K::Resized:
      // Set on the view directly; the session has no call for it.
      session.engine().director().view().setFrameSize(e.size);
      break;
  }
}

void deliverFinger(const ScriptStep& s, GameSession& session) {
  switch (s.kind) {
    case ScriptStep::Kind::Down:
      session.touchDown(s.point);
      break;
    case ScriptStep::Kind::Move:
      session.touchMove(s.point);
      break;
    case ScriptStep::Kind::Up:
      session.touchUp(s.point);
      break;
    case ScriptStep::Kind::Back:
      session.back();
      break;
    default:
      break;
  }
}
