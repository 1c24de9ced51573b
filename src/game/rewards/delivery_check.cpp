// The content check of the gift pools (the deliveries' and the Christmas tree's): a pool must hold
// at least seven templates (with the last never drawn and five barred by the history, seven is
// the shortest pool whose draw always finds a gift it has not just given), and each one must be a
// prop that falls when it is let out.
#include <string>
#include <vector>

#include "engine/data/content_check.h"
#include "engine/physics.h"
#include "game/props/Prop_Controller.h"
#include "game/rewards/GiftDraw.h"
#include "game/rewards/Prop_DeliveryBox.h"
#include "game/rewards/Prop_GroceryBag.h"
#include "game/rewards/Prop_PizzaBox_Closed.h"
#include "game/seasonal/XMAS_Controller.h"

namespace pawhouse {
namespace {

void checkTemplate(engine::CheckContext& ctx, const engine::GameObject& owner, const char* component,
                   const std::string& field, const engine::GameObject* tmpl) {
  if (!tmpl) {
    ctx.report(owner, component, field, "no template: nothing would come out");
    return;
  }
  if (!tmpl->getComponent<Prop_Controller>() || !tmpl->getComponent<engine::Rigidbody2D>())
    ctx.report(owner, component, field, "\"" + tmpl->name() + "\" is not a prop (it needs Prop_Controller and Rigidbody2D)");
}

void checkPool(engine::CheckContext& ctx, const engine::GameObject& owner, const char* component, const char* field,
               const std::vector<engine::Ref<engine::GameObject>>& pool) {
  if (pool.size() < static_cast<size_t>(kGiftPoolMinimum))
    ctx.report(owner, component, field,
               "holds " + std::to_string(pool.size()) + " templates; a pool needs at least " +
                   std::to_string(kGiftPoolMinimum) + " so that a draw never has to repeat a recent gift");
  for (size_t i = 0; i < pool.size(); ++i)
    checkTemplate(ctx, owner, component, std::string(field) + "[" + std::to_string(i) + "]", pool[i].get());
}

}  // namespace

ENGINE_CONTENT_CHECK(DeliveryPools) {
  for (engine::GameObject* o : ctx.allObjects()) {
    if (auto* box = o->getComponent<Prop_DeliveryBox>()) checkPool(ctx, *o, "Prop_DeliveryBox", "PresentList", box->PresentList);
    if (auto* bag = o->getComponent<Prop_GroceryBag>()) checkPool(ctx, *o, "Prop_GroceryBag", "GroceryList", bag->GroceryList);
    if (auto* tree = o->getComponent<XMAS_Controller>()) checkPool(ctx, *o, "XMAS_Controller", "PresentList", tree->PresentList);
    if (auto* pizza = o->getComponent<Prop_PizzaBox_Closed>())
      checkTemplate(ctx, *o, "Prop_PizzaBox_Closed", "openPizzaBox", pizza->openPizzaBox.get());
  }
}

}  // namespace pawhouse
