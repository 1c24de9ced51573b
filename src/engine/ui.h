#pragma once
// The screen-space UI: canvases, rect layout with anchors, images, text and buttons.
//
// A canvas covers the screen. Its object is placed at the screen centre and scaled by the
// canvas scale factor, so the world position of anything below it is its screen position in
// pixels (origin bottom-left) and local units below it are reference pixels. Each UIRect keeps
// its anchoredPosition and size in those units; the layout writes its transform's local
// position from them, and takes over a position that code (or a copy) set on the transform.
// Layout runs when a canvas or rect wakes, before input each frame and before the UI draw list.
//
// Drawing order is canvas sorting order, then hierarchy order (parents before children, later
// siblings on top). The front-most element under a finger that takes pointers gets the touch.
#include <array>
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

// The root of a screen-space UI tree. It scales from its reference resolution to the screen,
// matching the width (0), the height (1) or a blend of both.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 1;
  int sortingOrder = 0;  // higher draws on top
  float scaleFactor() const;
  Vec2 size() const;  // the screen in reference pixels
  void reflect(Reflector& r) override;

 protected:
  void awake() override;
  void onDestroy() override;
};

// Every canvas of a world that has woken, in creation order (the UI walks these each frame
// instead of the whole world).
std::vector<Canvas*> canvasesOf(World& world, bool includeInactive);

// Rect layout relative to the parent rect (or the canvas).
class UIRect final : public Component {
  ENGINE_COMPONENT(UIRect)
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pivot offset from the anchor point
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span
  // Size in reference pixels.
  Vec2 size() const;
  // Where it is on the screen, from its transform (as of the last layout; ignores rotation).
  ScreenRect screenRect() const;
  void reflect(Reflector& r) override;

 protected:
  void awake() override;

 private:
  friend struct UILayout;
  Vec2 written_{};  // the local position the layout wrote last
  bool laidOut_ = false;
};

enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };
ENGINE_ENUM_NAMES(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})

class Image final : public Component {
  ENGINE_COMPONENT(Image)
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::white();
  float fillAmount = 1;  // below 1 the image shows only that part
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts: left/right, bottom/top, or for radial bottom, right, top, left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool raycastTarget = true;  // takes pointers (and so counts for "is over UI")
  void reflect(Reflector& r) override;
};

enum class TextAnchor : int {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                  {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

class Text final : public Component {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  AssetRef<Font> font;
  int fontSize = 32;  // reference pixels
  Color color{0.2f, 0.15f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool raycastTarget = true;
  void reflect(Reflector& r) override;
};

// A press call wired in data: a published method on an object's behaviours.
struct ButtonCall {
  Ref<GameObject> target;
  std::string method;
  int argument = 0;  // handed to a method that takes one (a scene number, say)
  void reflect(Reflector& r);
};

// Clicks when a finger that went down on it comes up on it, while interactable. A click runs
// the data-wired calls, then the code subscribers.
class Button final : public Behaviour {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<ButtonCall> onClickCalls;
  Event<> onClick;
  void press();  // what a click does; nothing while not interactable
  bool pressed() const { return held_ > 0; }  // a finger is down on it
  void reflect(Reflector& r) override;

 protected:
  void onDisable() override { held_ = 0; }

 private:
  friend class UIPointers;
  int held_ = 0;
};

// Lays out every canvas of the world now.
void layoutUI(World& world);

// One thing the front end paints on the UI layer, back to front.
struct UIDrawItem {
  const GameObject* object = nullptr;
  const Image* image = nullptr;  // one of image and text is set
  const Text* text = nullptr;
  ScreenRect rect;
  float rotation = 0;  // degrees about the rect's pivot
  float scale = 1;     // canvas scale factor: multiplies font sizes
  Color color;         // after the button's pressed or disabled tint
};
std::vector<UIDrawItem> buildUIDrawList(World& world);

// The front-most UI element under a screen point that takes pointers, or null.
GameObject* uiElementAt(World& world, Vec2 screen);

// The UI's share of the touches: which button each finger pressed. The input step owns one.
class UIPointers {
 public:
  // Handles one touch of this frame; returns whether it is over a UI element that takes pointers.
  bool handleTouch(World& world, const Touch& touch);

 private:
  std::array<Ref<Button>, 10> pressed_;
};

}  // namespace engine
