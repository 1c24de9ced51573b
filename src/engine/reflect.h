#pragma once
// Reflection: each component lists its fields once, in reflect(Reflector&). A Reflector sees
// every field as a type-erased FieldValue; loading, copying, dumping and saving are Reflectors.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Enum, Ref, Asset, List, IntMap, TextMap, Struct, Custom };

struct EnumInfo {
  std::vector<std::pair<std::string, int>> values;
  const std::string* nameOf(int v) const {
    for (auto& [n, x] : values)
      if (x == v) return &n;
    return nullptr;
  }
  const int* valueOf(const std::string& name) const {
    for (auto& [n, x] : values)
      if (n == name) return &x;
    return nullptr;
  }
};

struct FieldValue;

// The numbers a field accepts, checked when data is loaded (every number of a vector or a list).
struct Range {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool lowOpen = false;  // low itself is refused

  static constexpr Range atLeast(double v) { Range r; r.low = v; return r; }
  static constexpr Range above(double v) { Range r; r.low = v; r.lowOpen = true; return r; }
  static constexpr Range between(double lo, double hi) { Range r; r.low = lo; r.high = hi; return r; }
  constexpr Range atMost(double v) const { Range r = *this; r.high = v; return r; }

  bool contains(double x) const { return (lowOpen ? x > low : x >= low) && x <= high; }
  bool limits() const { return low > -std::numeric_limits<double>::infinity() || high < std::numeric_limits<double>::infinity(); }
  // "0-31", ">= 0", "> 0 and <= 10000"
  std::string text() const;
};

struct ListOps {
  size_t (*size)(void*);
  void (*resize)(void*, size_t);  // fixed-size arrays ignore it
  FieldValue (*at)(void*, size_t);
  bool fixedSize;
};
struct MapOps {
  std::vector<int> (*keys)(void*);
  FieldValue (*at)(void*, int);  // inserts a default value for a new key
  void (*clear)(void*);
};
struct TextMapOps {
  std::vector<std::string> (*keys)(void*);
  FieldValue (*at)(void*, const std::string&);  // inserts a default value for a new key
  void (*clear)(void*);
};
// A value with a written form of its own, which no standard kind says (a clip key's
// [time, value]). Defined by the data layer (engine/data/fields.h), so reflection never sees JSON.
struct CustomField;

// What a handle field may point at.
struct RefTarget {
  const char* typeName;               // "GameObject", "Transform" or a component type name
  Object* (*fromObject)(GameObject&);  // the target on an object, or null if it has none
  bool (*accepts)(const Object*);
};

// Asset handle: a name and a pointer into the world's asset store.
class AssetRefBase {
 public:
  const std::string& name() const { return name_; }
  const void* raw() const { return ptr_; }
  void setRaw(std::string name, const void* p) { name_ = std::move(name); ptr_ = p; }
  explicit operator bool() const { return ptr_ != nullptr; }

 private:
  std::string name_;
  const void* ptr_ = nullptr;
};

template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  AssetRef(const T* t) { if (t) setRaw(t->name, t); }
  const T* get() const { return static_cast<const T*>(raw()); }
  const T* operator->() const { return get(); }
  operator const T*() const { return get(); }
  bool operator==(const AssetRef& o) const { return raw() == o.raw(); }
};

struct FieldValue {
  FieldKind kind;
  void* ptr;
  const EnumInfo* enumInfo = nullptr;
  const RefTarget* refTarget = nullptr;
  const char* assetKind = nullptr;  // "sprite", "clip", "controller", "font"
  const ListOps* list = nullptr;
  const MapOps* map = nullptr;
  const TextMapOps* textMap = nullptr;
  const CustomField* custom = nullptr;
  void (*reflectStruct)(void*, Reflector&) = nullptr;  // plain structs with reflect(Reflector&)
  Range range{};
  // In a struct, a field every entry must give: reading an object without it is an error.
  bool required = false;
  // A field behind accessors: ptr points at a copy taken from the getter, and whoever writes
  // the copy calls commit(holder) to hand it to the setter.
  std::shared_ptr<void> holder{};
  void (*commit)(void* holder) = nullptr;
};

// The trait that turns a member into a FieldValue. Enums need an `enumInfo(E*)` found by ADL.
template <class T, class = void>
struct FieldTraits;

template <> struct FieldTraits<bool> { static FieldValue make(bool& v) { return {FieldKind::Bool, &v}; } };
template <> struct FieldTraits<int> { static FieldValue make(int& v) { return {FieldKind::Int, &v}; } };
template <> struct FieldTraits<float> { static FieldValue make(float& v) { return {FieldKind::Float, &v}; } };
template <> struct FieldTraits<std::string> { static FieldValue make(std::string& v) { return {FieldKind::String, &v}; } };
template <> struct FieldTraits<Vec2> { static FieldValue make(Vec2& v) { return {FieldKind::Vec2, &v}; } };
template <> struct FieldTraits<Vec3> { static FieldValue make(Vec3& v) { return {FieldKind::Vec3, &v}; } };
template <> struct FieldTraits<Quat> { static FieldValue make(Quat& v) { return {FieldKind::Quat, &v}; } };
template <> struct FieldTraits<Color> { static FieldValue make(Color& v) { return {FieldKind::Color, &v}; } };

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(sizeof(E) == sizeof(int), "reflected enums are int-sized");
  static FieldValue make(E& v) {
    FieldValue f{FieldKind::Enum, &v};
    f.enumInfo = &enumInfo(static_cast<E*>(nullptr));
    return f;
  }
};

// Plain data structs list their fields with a member `void reflect(Reflector&)`.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T>,
                                       std::void_t<decltype(std::declval<T&>().reflect(std::declval<Reflector&>()))>>> {
  static FieldValue make(T& v) {
    FieldValue f{FieldKind::Struct, &v};
    f.reflectStruct = [](void* p, Reflector& r) { static_cast<T*>(p)->reflect(r); };
    return f;
  }
};

template <class T>
const char* refTypeName() {
  if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
  else return T::kTypeName;
}

template <class T>
struct FieldTraits<Ref<T>> {
  static const RefTarget& target() {
    static const RefTarget t{
        refTypeName<T>(),
        [](GameObject& go) -> Object* {
          if constexpr (std::is_same_v<T, GameObject>) return &go;
          else if constexpr (std::is_same_v<T, Transform>) return &go.transform();
          else return go.getComponent<T>();
        },
        [](const Object* o) -> bool { return o == nullptr || dynamic_cast<const T*>(o) != nullptr; }};
    return t;
  }
  static FieldValue make(Ref<T>& v) {
    FieldValue f{FieldKind::Ref, static_cast<RefBase*>(&v)};
    f.refTarget = &target();
    return f;
  }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static FieldValue make(AssetRef<T>& v) {
    FieldValue f{FieldKind::Asset, static_cast<AssetRefBase*>(&v)};
    f.assetKind = T::kAssetKind;
    return f;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const ListOps& ops() {
    static const ListOps o{
        [](void* p) { return static_cast<std::vector<T>*>(p)->size(); },
        [](void* p, size_t n) { static_cast<std::vector<T>*>(p)->resize(n); },
        [](void* p, size_t i) { return FieldTraits<T>::make((*static_cast<std::vector<T>*>(p))[i]); },
        false};
    return o;
  }
  static FieldValue make(std::vector<T>& v) {
    FieldValue f{FieldKind::List, &v};
    f.list = &ops();
    return f;
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static const ListOps& ops() {
    static const ListOps o{
        [](void*) { return N; },
        [](void*, size_t) {},
        [](void* p, size_t i) { return FieldTraits<T>::make((*static_cast<std::array<T, N>*>(p))[i]); },
        true};
    return o;
  }
  static FieldValue make(std::array<T, N>& v) {
    FieldValue f{FieldKind::List, &v};
    f.list = &ops();
    return f;
  }
};

template <class T>
struct FieldTraits<std::map<int, T>> {
  static const MapOps& ops() {
    static const MapOps o{
        [](void* p) {
          std::vector<int> k;
          for (auto& [key, _] : *static_cast<std::map<int, T>*>(p)) k.push_back(key);
          return k;
        },
        [](void* p, int key) { return FieldTraits<T>::make((*static_cast<std::map<int, T>*>(p))[key]); },
        [](void* p) { static_cast<std::map<int, T>*>(p)->clear(); }};
    return o;
  }
  static FieldValue make(std::map<int, T>& v) {
    FieldValue f{FieldKind::IntMap, &v};
    f.map = &ops();
    return f;
  }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
  static const TextMapOps& ops() {
    static const TextMapOps o{
        [](void* p) {
          std::vector<std::string> k;
          for (auto& [key, _] : *static_cast<std::map<std::string, T>*>(p)) k.push_back(key);
          return k;
        },
        [](void* p, const std::string& key) { return FieldTraits<T>::make((*static_cast<std::map<std::string, T>*>(p))[key]); },
        [](void* p) { static_cast<std::map<std::string, T>*>(p)->clear(); }};
    return o;
  }
  static FieldValue make(std::map<std::string, T>& v) {
    FieldValue f{FieldKind::TextMap, &v};
    f.textMap = &ops();
    return f;
  }
};

inline FieldValue requiredField(FieldValue f) {
  f.required = true;
  return f;
}

class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void visit(const char* name, const FieldValue& value) = 0;
  template <class T>
  void operator()(const char* name, T& member, Range range = {}) {
    FieldValue f = FieldTraits<T>::make(member);
    f.range = range;
    visit(name, f);
  }
  template <class T>
  void required(const char* name, T& member, Range range = {}) {
    FieldValue f = FieldTraits<T>::make(member);
    f.range = range;
    visit(name, requiredField(f));
  }
  // A field its owner must hear about when it changes: read through `get`, written through
  // `set` (a collider that recomputes its shape, the enabled flag that runs enable calls).
  template <class Get, class Set>
  void property(const char* name, Get get, Set set, Range range = {});
};

template <class Get, class Set>
FieldValue propertyField(Get get, Set set, Range range = {}) {
  using T = std::decay_t<decltype(get())>;
  struct Held {
    T value;
    Set set;
  };
  auto held = std::make_shared<Held>(Held{get(), std::move(set)});
  FieldValue f = FieldTraits<T>::make(held->value);
  f.range = range;
  f.commit = [](void* h) {
    auto* p = static_cast<Held*>(h);
    p->set(p->value);
  };
  f.holder = std::move(held);
  return f;
}

// A value derived from others, for dumps and checks; nothing writes it.
template <class Get>
FieldValue readOnlyField(Get get) {
  using T = std::decay_t<decltype(get())>;
  auto held = std::make_shared<T>(get());
  FieldValue f = FieldTraits<T>::make(*held);
  f.holder = std::move(held);
  return f;
}

template <class Get, class Set>
void Reflector::property(const char* name, Get get, Set set, Range range) {
  visit(name, propertyField(std::move(get), std::move(set), range));
}

// Type name -> factory, for every component type the data may name.
class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static TypeRegistry& instance();
  template <class T> void add() { factories_[T::kTypeName] = [] { return std::make_unique<T>(); }; }
  std::unique_ptr<Component> create(const std::string& typeName) const;
  bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

// Registers the engine's own component types (idempotent).
void registerEngineTypes();

}  // namespace engine

// Declares the names of an int-sized enum for reflection; use at namespace scope of the enum.
#define ENGINE_ENUM_NAMES(Enum, ...)                                  \
  inline const ::engine::EnumInfo& enumInfo(Enum*) {                  \
    static const ::engine::EnumInfo info{{__VA_ARGS__}};              \
    return info;                                                      \
  }

// Registers a component type with the data layer from its own source file.
#define ENGINE_REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool kRegistered##Type = (::engine::TypeRegistry::instance().add<Type>(), true);
