/*
 * Places, paints and clicks a tree of UI objects in screen pixels. Canvases join a process-wide
 * list on waking; layoutUI takes a world's root canvases from it, centres and scales each, then
 * writes rect positions down the tree. Painting and hit testing walk one back-to-front object
 * list, so the last hit is the front-most. Both read rects from transforms: buildUIDrawList lays
 * out first, while uiElementAt relies on an earlier layout. UIPointers ties a finger to a button
 * when it goes down and presses that button when it lifts there.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/world.h"

namespace engine {

// ---- Canvas

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(world().screenWidth()), h = static_cast<float>(world().screenHeight());
  // Written as a negated test so that NaN sizes fall back to 1 too; past it, both ratios are
  // positive and the logs are defined.
  if (!(w > 0 && h > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  // Blended in log space, so that matching halfway on a screen twice as wide keeps sizes fair.
  const float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  // On a 2560x360 screen against 1280x720 the logs are 1 and -1, so a match of 0.5 gives exp2(0) =
  // 1; averaging the ratios 2 and 0.5 would give 1.25.
  return std::exp2(lw + (lh - lw) * clamp01(matchWidthOrHeight));
}

Vec2 Canvas::size() const {
  // Matching height at 1280x720, a 2400x1080 screen has scale 1.5 and size 1600x720: a wider
  // screen gains units across.
  const float s = scaleFactor();
  return {std::max(0, world().screenWidth()) / s, std::max(0, world().screenHeight()) / s};
}

void Canvas::reflect(Reflector& r) {
  r("referenceResolution", referenceResolution);
  r("matchWidthOrHeight", matchWidthOrHeight);
  r("sortingOrder", sortingOrder);
}

namespace {
// Shared by all worlds, so readers must filter by world. The raw pointers hold because a canvas
// that woke removes itself in onDestroy.
std::vector<Canvas*>& wokenCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

void Canvas::awake() {
  // Must come before the layout, which finds canvases only through this list.
  wokenCanvases().push_back(this);
  layoutUI(world());
}
void Canvas::onDestroy() { std::erase(wokenCanvases(), this); }

std::vector<Canvas*> canvasesOf(World& world, bool includeInactive) {
  std::vector<Canvas*> out;
  for (Canvas* c : wokenCanvases()) {
    if (&c->world() != &world || c->gameObject().destroyPending()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    out.push_back(c);
  }
  // Waking order can differ from creation order, as when an older object is activated late.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->gameObject().creationOrder() < b->gameObject().creationOrder();
  });
  return out;
}

// ---- layout

struct UILayout {
  struct Frame {
    Vec2 size, pivot;
  };

  static const Canvas* rootCanvas(const GameObject& go) {
    const Canvas* found = nullptr;
    // Climbs to the top without stopping, so the outermost canvas wins over nested ones.
    for (const Transform* t = &go.transform(); t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
  }
  static bool isRootCanvas(const GameObject& go) {
    const Canvas* c = go.getComponent<Canvas>();
    return c && rootCanvas(go) == c;
  }

  // The rect children lay out in: a UIRect's, a root canvas's, else a point (an object without
  // a UIRect under a canvas has no size of its own).
  static Frame frameOf(const GameObject& go) {
    // UIRect::size asks for its parent's frame, so this recurses upwards until an object without a
    // UIRect ends the chain.
    if (auto* r = go.getComponent<UIRect>()) return {r->size(), r->pivot};
    if (isRootCanvas(go)) return {go.getComponent<Canvas>()->size(), {0.5f, 0.5f}};
    return {{0, 0}, {0.5f, 0.5f}};
  }
  static Frame parentFrame(const Transform& t) {
    if (const Transform* p = t.parent()) return frameOf(p->gameObject());
    const World& w = t.gameObject().world();
    return {{static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight())}, {0.5f, 0.5f}};
  }
  // The anchor point for the pivot, in the parent's local space (origin at the parent's pivot).
  static Vec2 anchorPoint(const UIRect& r, const Frame& parent) {
    // Parent size 200 with pivot 0.5, anchors 0 to 1 and own pivot 0.25 give -100 + 200 * 0.25 =
    // -50. With equal anchors the own pivot drops out.
    auto axis = [](float size, float ppivot, float amin, float amax, float pivot) {
      return -ppivot * size + size * (amin + (amax - amin) * pivot);
    };
    return {axis(parent.size.x, parent.pivot.x, r.anchorMin.x, r.anchorMax.x, r.pivot.x),
            axis(parent.size.y, parent.pivot.y, r.anchorMin.y, r.anchorMax.y, r.pivot.y)};
  }

  // The first layout trusts anchoredPosition. Later, with an anchor of 10, a local x set to 30 by
  // other code turns anchoredPosition into 20, so the rect stays at 30. If only the parent's size
  // changed, the position still equals written_ and the rect follows its anchor.
  static void place(UIRect& r) {
    Transform& t = r.transform();
    const Vec2 anchor = anchorPoint(r, parentFrame(t));
    const Vec3 lp = t.localPosition();
    // Code or a copy moved the transform since the last layout: that is the new position.
    if (r.laidOut_ && (lp.x != r.written_.x || lp.y != r.written_.y)) r.anchoredPosition = lp.xy() - anchor;
    const Vec2 want = anchor + r.anchoredPosition;
    t.setLocalPosition({want, lp.z});
    r.written_ = want;
    r.laidOut_ = true;
  }

  // Inactive objects and those without a UIRect are walked too, so rects below them are placed
  // before they show.
  static void placeTree(Transform& t) {
    if (auto* r = t.gameObject().getComponent<UIRect>()) place(*r);
    for (Transform* c : t.children()) placeTree(*c);
  }

  static void placeCanvas(Canvas& c) {
    Transform& t = c.transform();
    const World& w = c.gameObject().world();
    const float s = c.scaleFactor();
    t.setPosition({w.screenWidth() * 0.5f, w.screenHeight() * 0.5f, t.position().z});
    // Divides out the parent's scale so the canvas ends up at s on screen: s of 1.5 under a parent
    // scale of 2 gives 0.75. A zero parent scale would divide by zero, so s is used as it is.
    const Vec3 ps = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    t.setLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, t.localScale().z});
    // Starts below the canvas, so a UIRect on the canvas object itself can't pull it off the
    // screen centre.
    for (Transform* ch : t.children()) placeTree(*ch);
  }

  // Active UI objects under enabled canvases, back to front.
  static std::vector<GameObject*> drawOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : canvasesOf(world, false))
      if (c->enabled() && isRootCanvas(c->gameObject())) canvases.push_back(c);
    // Stable, so canvases with equal sortingOrder stay in creation order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<GameObject*> out;
    for (Canvas* c : canvases) collect(c->gameObject(), out);
    return out;
  }
  static void collect(GameObject& go, std::vector<GameObject*>& out) {
    // Checking activeSelf is enough, because the canvas is active in the hierarchy and an inactive
    // object cuts off its whole subtree.
    if (!go.activeSelf() || go.destroyPending()) return;
    out.push_back(&go);
    for (Transform* c : go.transform().children()) collect(c->gameObject(), out);
  }

  static ScreenRect rectOf(const GameObject& go) {
    if (auto* r = go.getComponent<UIRect>()) return r->screenRect();
    if (isRootCanvas(go)) {
      const World& w = go.world();
      return {0, 0, static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight())};
    }
    const Vec3 p = go.transform().position();
    return {p.x, p.y, 0, 0};
  }

  static bool takesPointers(const GameObject& go) {
    if (auto* im = go.getComponent<Image>(); im && im->enabled() && im->raycastTarget) return true;
    if (auto* tx = go.getComponent<Text>(); tx && tx->enabled() && tx->raycastTarget) return true;
    // Interactable isn't asked for, so a greyed-out button still keeps touches from what lies
    // behind it.
    if (auto* b = go.getComponent<Button>(); b && b->enabled()) return true;
    return false;
  }
};

void layoutUI(World& world) {
  for (Canvas* c : canvasesOf(world, true))
    if (UILayout::isRootCanvas(c->gameObject())) UILayout::placeCanvas(*c);
}

// ---- UIRect

Vec2 UIRect::size() const {
  // A parent 800 wide with anchors 0 to 1 and a sizeDelta of -40 gives 760; with equal anchors
  // sizeDelta is the whole size.
  const UILayout::Frame parent = UILayout::parentFrame(transform());
  return {parent.size.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.size.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

ScreenRect UIRect::screenRect() const {
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  const Vec2 sz = size();
  const float w = sz.x * s.x, h = sz.y * s.y;
  float x0 = p.x - pivot.x * w, y0 = p.y - pivot.y * h;
  // A negative scale flips the rect: with p.x 100, pivot 0.5 and w -40, x0 is 120 and the other
  // edge 80, so x is 80 and the width 40.
  ScreenRect r{std::min(x0, x0 + w), std::min(y0, y0 + h), std::abs(w), std::abs(h)};
  return r;
}

void UIRect::reflect(Reflector& r) {
  r("anchorMin", anchorMin);
  r("anchorMax", anchorMax);
  r("pivot", pivot);
  r("anchoredPosition", anchoredPosition);
  r("sizeDelta", sizeDelta);
}

void UIRect::awake() {
  if (UILayout::rootCanvas(gameObject())) layoutUI(world());
}

// ---- Image, Text, Button

void Image::reflect(Reflector& r) {
  r("sprite", sprite);
  r("color", color);
  r("fillAmount", fillAmount);
  r("fillMethod", fillMethod);
  r("fillOrigin", fillOrigin);
  r("fillClockwise", fillClockwise);
  r("raycastTarget", raycastTarget);
}

void Text::reflect(Reflector& r) {
  r("text", text);
  r("font", font);
  r("fontSize", fontSize);
  r("color", color);
  r("alignment", alignment);
  r("raycastTarget", raycastTarget);
}

void ButtonCall::reflect(Reflector& r) {
  r("target", target);
  r("method", method);
  r("argument", argument);
}

void Button::reflect(Reflector& r) {
  r("interactable", interactable);
  r("onClickCalls", onClickCalls);
}

void Button::press() {
  if (!interactable) return;
  // A wired call may destroy this button, so the world and the name are fetched first and self is
  // tested before onClick. The remaining wired calls still run from the copy.
  Ref<Button> self(this);
  World& w = world();
  const std::string who = "Button on '" + gameObject().path() + "'";
  const auto calls = onClickCalls;  // a call may change the list or destroy the button
  for (const ButtonCall& c : calls) {
    if (GameObject* t = c.target.get()) {
      if (!sendMessage(*t, c.method, c.argument))
        w.log().debug(who + ": no behaviour on '" + t->path() + "' has a method '" + c.method + "'");
    } else {
      w.log().debug(who + ": the call to '" + c.method + "' has no target");
    }
  }
  if (self) onClick.invoke();
}

// ---- drawing and pointers

std::vector<UIDrawItem> buildUIDrawList(World& world) {
  layoutUI(world);
  std::vector<UIDrawItem> items;
  for (GameObject* go : UILayout::drawOrder(world)) {
    const Canvas* canvas = UILayout::rootCanvas(*go);
    Color tint = Color::white();
    // Only a button on the same object tints, so a label on a child object keeps its own colour.
    if (auto* b = go->getComponent<Button>(); b && b->enabled()) {
      // The usual button look: darker while held, faded while not interactable.
      if (!b->interactable) tint = {0.78f, 0.78f, 0.78f, 0.5f};
      else if (b->pressed()) tint = {0.78f, 0.78f, 0.78f, 1};
    }
    auto tinted = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
    const ScreenRect rect = UILayout::rectOf(*go);
    const float rot = go->transform().rotation().degrees();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // Pushed before the text, so text on the same object paints over its image.
    if (auto* im = go->getComponent<Image>(); im && im->enabled())
      items.push_back({go, im, nullptr, rect, rot, scale, tinted(im->color)});
    if (auto* tx = go->getComponent<Text>(); tx && tx->enabled())
      items.push_back({go, nullptr, tx, rect, rot, scale, tinted(tx->color)});
  }
  return items;
}

GameObject* uiElementAt(World& world, Vec2 screen) {
  GameObject* top = nullptr;
  for (GameObject* go : UILayout::drawOrder(world))
    if (UILayout::takesPointers(*go) && UILayout::rectOf(*go).contains(screen)) top = go;
  return top;
}

bool UIPointers::handleTouch(World& world, const Touch& touch) {
  GameObject* top = uiElementAt(world, touch.position);
  // The click goes to the nearest enabled button at or above the element.
  Button* button = nullptr;
  // Lets a touch on a button's label reach the button. Disabled buttons are passed over, but a
  // non-interactable one ends the search.
  for (Transform* t = top ? &top->transform() : nullptr; t && !button; t = t->parent())
    if (auto* b = t->gameObject().getComponent<Button>(); b && b->enabled()) button = b;

  // The finger id is the slot index, so it must be 0 to 9.
  Ref<Button>& slot = pressed_[static_cast<size_t>(touch.fingerId)];
  // held_ counts fingers: with two on one button, the first to lift takes it from 2 to 1 and it
  // still looks pressed.
  auto release = [&]() -> Button* {
    Button* b = slot.get();
    slot = nullptr;
    if (!b || b->held_ <= 0) return nullptr;  // gone, or switched off while held
    --b->held_;
    return b;
  };
  switch (touch.phase) {
    case TouchPhase::Began:
      // Frees a press whose end never arrived, or its button would stay held.
      release();
      if (button && button->interactable) {
        slot = button;
        ++button->held_;
      }
      break;
    case TouchPhase::Ended:
      // Released before the press, so the calls no longer see this finger as holding the button.
      if (Button* b = release(); b && b == button && b->isActiveAndEnabled()) b->press();
      break;
    case TouchPhase::Canceled:
      release();
      break;
    case TouchPhase::Moved:
    // The slot is kept while the finger moves, so sliding off and back before lifting still
    // clicks.
    case TouchPhase::Stationary:
      break;
  }
  // The press may have destroyed the element, so the pointer is only compared with null here.
  return top != nullptr;
}

}  // namespace engine
