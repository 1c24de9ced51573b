// The monkey's actions of the Christmas dinner: random touches hardly ever land on the oven's
// timer button, the dinner bell or a cover, so now and then a finger taps them where they are on
// screen, now and then the view goes to the kitchen as a child dragging the wall would, and now
// and then a pie arrives as a reward would bring it.
#include "app/runner/monkey.h"
#include "app/runner/runner.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"
#include <random>

#include "game/seasonal/MEADOW_PieController.h"
#include "game/seasonal/XMAS_DinnerController.h"
#include "game/seasonal/XMAS_Dinner_CoveredDish.h"
#include "game/seasonal/XMAS_OvenButton_Free.h"

namespace app {

namespace {

void tapWorld(Monkey& m, engine::Vec3 at) {
  if (const engine::Camera* cam = engine::Camera::main(m.world())) monkeyTap(m, cam->worldToScreenPoint(at).xy());
}

}  // namespace

std::vector<MonkeyAction> dinnerMonkeyActions() {
  return {
      {"oven-timer", 0.01,
       [](Monkey& m) {
         for (pawhouse::XMAS_OvenButton_Free* b : m.world().findObjectsOfType<pawhouse::XMAS_OvenButton_Free>()) {
           const engine::GameObject* face = b->UnclickedButton.get();
           const engine::UIRect* rect = face ? face->getComponent<engine::UIRect>() : nullptr;
           if (!rect || !face->activeInHierarchy()) continue;
           const engine::ScreenRect r = rect->screenRect();
           monkeyTap(m, {r.x + r.w / 2, r.y + r.h / 2});
         }
       }},
      {"dinner-bell", 0.004,
       [](Monkey& m) {
         for (pawhouse::XMAS_DinnerController* bell : m.world().findObjectsOfType<pawhouse::XMAS_DinnerController>()) {
           engine::Vec3 at = bell->transform().position();
           tapWorld(m, {at.x, at.y + 0.35f, at.z});
         }
       }},
      {"cover-tap", 0.004,
       [](Monkey& m) {
         for (pawhouse::XMAS_Dinner_CoveredDish* c : m.world().findObjectsOfType<pawhouse::XMAS_Dinner_CoveredDish>()) {
           const engine::BoxCollider2D* box = c->myBoxCollider2D.get();
           if (!box || !box->enabled()) continue;
           engine::Vec3 at = c->transform().position();
           return tapWorld(m, {at.x, at.y + 0.25f, at.z});
         }
       }},
      {"kitchen-visit", 0.002,
       [](Monkey& m) {
         if (m.world().findObjectsOfType<pawhouse::XMAS_DinnerController>().empty()) return;
         std::uniform_real_distribution<float> x(14, 27);
         lookAt(x(m.random()));
       }},
      {"pie", 0.0008,
       [](Monkey& m) {
         for (pawhouse::MEADOW_PieController* pies : m.world().findObjectsOfType<pawhouse::MEADOW_PieController>())
           pies->ServeDinner();
       }},
  };
}

}  // namespace app
