#pragma once
// The asset store: sprites, sound clips, animator controllers and fonts, by name.
#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct Sprite {
  static constexpr const char* kAssetKind = "sprite";
  std::string name;
  std::string file;         // path of the SVG, relative to the content folder
  Vec2 pivot{0.5f, 0.5f};   // fraction of width and height from the bottom-left
  float pixelsPerUnit = 100;
  float pixelWidth = 100, pixelHeight = 100;
  Vec2 sizeInUnits() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

struct AudioClip {
  static constexpr const char* kAssetKind = "clip";
  std::string name;
  std::string file;
  float length = 0;
};

struct Font {
  static constexpr const char* kAssetKind = "font";
  std::string name;
  std::string file;
};

struct AnimatorController;

class Assets {
 public:
  Assets();
  ~Assets();
  // Adding a name again reuses its entry, so handles to the old asset stay valid.
  template <class T> T& add(std::string name) {
    auto& slot = store<T>()[name];
    if (slot) *slot = T{};
    else slot = std::make_unique<T>();
    slot->name = std::move(name);
    return *slot;
  }
  template <class T> const T* find(const std::string& name) const {
    auto& s = const_cast<Assets*>(this)->store<T>();
    auto it = s.find(name);
    return it == s.end() ? nullptr : it->second.get();
  }
  template <class T> const std::map<std::string, std::unique_ptr<T>>& all() const {
    return const_cast<Assets*>(this)->store<T>();
  }
  // Folder the asset files are read from.
  std::string contentDir = "content";
  // The prefab templates loaded so far, by prefab name (the data layer's loader keeps it). It
  // lives and dies with the world that owns this store.
  std::map<std::string, Ref<GameObject>>& prefabs() { return prefabs_; }

 private:
  template <class T> std::map<std::string, std::unique_ptr<T>>& store();
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
  std::map<std::string, Ref<GameObject>> prefabs_;
};

template <> inline std::map<std::string, std::unique_ptr<Sprite>>& Assets::store<Sprite>() { return sprites_; }
template <> inline std::map<std::string, std::unique_ptr<AudioClip>>& Assets::store<AudioClip>() { return clips_; }
template <> inline std::map<std::string, std::unique_ptr<Font>>& Assets::store<Font>() { return fonts_; }
template <> inline std::map<std::string, std::unique_ptr<AnimatorController>>& Assets::store<AnimatorController>() {
  return controllers_;
}

}  // namespace engine
