#include "engine/ui.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/world.h"

namespace engine {

float Canvas::scaleFactor() const {
  float h = static_cast<float>(world().screenHeight());
  return referenceResolution.y > 0 ? h / referenceResolution.y : 1.0f;
}

void Canvas::reflect(Reflector& r) {
  r("referenceResolution", referenceResolution);
  r("sortingOrder", sortingOrder);
}

void UIRect::reflect(Reflector& r) {
  r("anchorMin", anchorMin);
  r("anchorMax", anchorMax);
  r("pivot", pivot);
  r("anchoredPosition", anchoredPosition);
  r("sizeDelta", sizeDelta);
}

ScreenRect UIRect::screenRect() const {
  ScreenRect parent{0, 0, static_cast<float>(world().screenWidth()), static_cast<float>(world().screenHeight())};
  float scale = 1;
  if (const Canvas* c = gameObject().getComponentInParent<Canvas>()) scale = c->scaleFactor();
  if (Transform* p = transform().parent())
    if (auto* pr = p->gameObject().getComponent<UIRect>()) parent = pr->screenRect();
  float ax0 = parent.x + parent.w * anchorMin.x, ay0 = parent.y + parent.h * anchorMin.y;
  float ax1 = parent.x + parent.w * anchorMax.x, ay1 = parent.y + parent.h * anchorMax.y;
  float w = (ax1 - ax0) + sizeDelta.x * scale, h = (ay1 - ay0) + sizeDelta.y * scale;
  // The pivot sits at the anchor point (or the anchor box's pivot point) plus the offset.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void Image::reflect(Reflector& r) {
  r("sprite", sprite);
  r("color", color);
  r("fillAmount", fillAmount);
  r("fillMethod", fillMethod);
  r("raycastTarget", raycastTarget);
}

void Text::reflect(Reflector& r) {
  r("text", text);
  r("font", font);
  r("fontSize", fontSize);
  r("color", color);
}

void ButtonCall::reflect(Reflector& r) {
  r("target", target);
  r("method", method);
}

void Button::reflect(Reflector& r) {
  r("interactable", interactable);
  r("onClickCalls", onClickCalls);
}

void Button::press() {
  if (!interactable) return;
  Ref<Button> self(this);
  onClick.invoke();
  if (!self) return;
  auto calls = onClickCalls;
  for (auto& c : calls)
    if (GameObject* t = c.target.get()) sendMessage(*t, c.method);
}

namespace {
// UI elements under a point, front-most first (later canvases and later siblings on top).
bool takesPointer(const GameObject& go) {
  if (auto* im = go.getComponent<Image>(); im && im->enabled() && im->raycastTarget) return true;
  if (auto* b = go.getComponent<Button>(); b && b->enabled()) return true;
  return false;
}
}  // namespace

bool uiHandleTouch(World& world, const Touch& touch) {
  std::vector<UIRect*> hits;
  for (UIRect* r : world.findObjectsOfType<UIRect>())
    if (takesPointer(r->gameObject()) && r->gameObject().getComponentInParent<Canvas>() &&
        r->screenRect().contains(touch.position))
      hits.push_back(r);
  if (hits.empty()) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      for (Button* b : world.findObjectsOfType<Button>())
        if (b->pressFinger_ == touch.fingerId) { b->pressed_ = false; b->pressFinger_ = -1; }
    return false;
  }
  // Front-most: the highest canvas order, then the latest in creation order.
  auto frontOf = [](UIRect* r) {
    const Canvas* c = r->gameObject().getComponentInParent<Canvas>();
    return c ? c->sortingOrder : 0;
  };
  std::stable_sort(hits.begin(), hits.end(), [&](UIRect* a, UIRect* b) { return frontOf(a) < frontOf(b); });
  GameObject& top = hits.back()->gameObject();
  Button* button = top.getComponentInParent<Button>();
  if (touch.phase == TouchPhase::Began) {
    if (button && button->interactable && button->isActiveAndEnabled()) {
      button->pressed_ = true;
      button->pressFinger_ = touch.fingerId;
    }
  } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    for (Button* b : world.findObjectsOfType<Button>()) {
      if (b->pressFinger_ != touch.fingerId) continue;
      bool fire = b == button && b->pressed_ && touch.phase == TouchPhase::Ended;
      b->pressed_ = false;
      b->pressFinger_ = -1;
      if (fire) b->press();
    }
  }
  return true;
}

}  // namespace engine
