#pragma once
// The screen-space UI: canvases, rect layout with anchors, images, text and buttons.
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/reflect.h"

namespace engine {

struct Touch;
class World;

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom-left
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Marks the root of a screen-space UI tree. Layout scales from the reference resolution by
// screen height, so the UI keeps its proportions on every screen.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1280, 720};
  int sortingOrder = 0;
  float scaleFactor() const;
  void reflect(Reflector& r) override;
};

// Rect layout relative to the parent rect (or the screen under a canvas).
class UIRect final : public Component {
  ENGINE_COMPONENT(UIRect)
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  ScreenRect screenRect() const;
  void reflect(Reflector& r) override;
};

enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
ENGINE_ENUM_NAMES(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})

class Image final : public Component {
  ENGINE_COMPONENT(Image)
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::white();
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;
  void reflect(Reflector& r) override;
};

class Text final : public Component {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  AssetRef<Font> font;
  int fontSize = 32;
  Color color{0.2f, 0.15f, 0.1f, 1};
  void reflect(Reflector& r) override;
};

// A persistent press call wired in data: a published method on an object's behaviours.
struct ButtonCall {
  Ref<GameObject> target;
  std::string method;
  void reflect(Reflector& r);
};

class Button final : public Behaviour {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<ButtonCall> onClickCalls;
  Event<> onClick;  // code subscribers
  void press();     // what a completed press does
  bool pressed() const { return pressed_; }
  void reflect(Reflector& r) override;

 private:
  friend bool uiHandleTouch(World&, const Touch&);
  bool pressed_ = false;
  int pressFinger_ = -1;
};

// The UI's share of one touch: presses and releases on buttons. Returns whether the touch is
// over a UI element that takes pointers.
bool uiHandleTouch(World& world, const Touch& touch);

}  // namespace engine
