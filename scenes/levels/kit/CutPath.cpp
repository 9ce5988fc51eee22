/*
 * Builds the whole cutting run as one action sequence on the tool and starts it at once. For each
 * cut point paired with a piece, the sequence moves the tool, calls snip, waits and drops the
 * piece. snip starts two further actions on the same tool, so strokes and slide run beside the
 * sequence.
 */
#include "scenes/levels/kit/CutPath.h"

#include "effects/Animations.h"
#include "effects/playSoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace eng;

void CutPath::run(const Settings& settings) {
  std::vector<ActionPtr> steps;
  // Points and pieces pair up by index; three points with two pieces give two cuts.
  for (std::size_t i = 0; i < settings.cutPoints.size() && i < settings.pieces.size(); ++i) {
    Node* piece = settings.pieces[i];
    steps.push_back(MoveTo::create(settings.moveTime, settings.cutPoints[i]));
    // The callback holds copies, since settings is a reference that may be gone when this step
    // runs.
    steps.push_back(CallFunc::create([tool = settings.tool, s = settings.snip] { snip(tool, s); }));
    steps.push_back(DelayTime::create(settings.cutTime));
    steps.push_back(CallFunc::create([piece, f = settings.fall] {
      piece->runAction(Spawn::create({MoveBy::create(f.seconds, f.by), RotateBy::create(f.seconds, f.spin)}));
    }));
  }
  steps.push_back(MoveTo::create(settings.moveTime, settings.home));
  if (settings.onFinish) steps.push_back(CallFunc::create(settings.onFinish));
  settings.tool->runAction(Sequence::create(std::move(steps)));
}

void CutPath::snip(Sprite* tool, const Snip& s) {
  auto opening = CallFunc::create([tool, s] {
    playSoundEffect(s.sound);
    Animations::changetexture(tool, s.open);
  });
  auto closing = CallFunc::create([tool, s] { Animations::changetexture(tool, s.closed); });
  tool->runAction(Repeat::create(
      Sequence::create({opening, DelayTime::create(s.half), closing, DelayTime::create(s.half)}), s.times));
  tool->runAction(Sequence::create({MoveBy::create(s.strokeTime, s.stroke), opening}));
}
