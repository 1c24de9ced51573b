/*
 * Moves values between component fields, JSON and other fields, using FieldValue as a typed handle
 * on the storage. Reflection gathers the handles by name; readField fills one from JSON,
 * writeField turns one into JSON, and copyField copies one to another. Each works recursively
 * through lists, maps and structs by switching on the field's kind. Storing a value and committing
 * it are separate steps, and the commit has to follow the store. Bad input throws ValueError,
 * which gathers the position of the value as it passes up through the nested reads.
 */
#include "engine/data/fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <limits>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/data/error.h"

namespace engine {

namespace {

// Receives the fields that a reflect call announces and keeps them in that order, which copying a
// struct depends on.
struct Collector final : Reflector {
  std::vector<NamedField> fields;
  void visit(const char* name, const FieldValue& value) override { fields.push_back({name, value}); }
};

std::string describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

// Marked noreturn because callers such as readInt and the reference case of readValue end on this
// call with no return after it.
[[noreturn]] void expected(const std::string& what, const Json& v) {
  throw ValueError("expected " + what + ", found " + describe(v));
}

float readFloat(const Json& v, const char* what = "a number") {
  if (!v.is_number()) expected(what, v);
  double d = v.get<double>();
  // The check is made on the double, before narrowing. A value like 1e39 fits a double but not a
  // float, whose largest value is about 3.4e38, and is refused instead of being cast.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) throw ValueError("number out of range");
  return static_cast<float>(d);
}

int readInt(const Json& v) {
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned, since a very large one would turn negative as a
    // long long. 3000000000 is refused here because the largest int is 2147483647.
    if (v.is_number_unsigned()) {
      auto u = v.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) throw ValueError("integer out of range");
      return static_cast<int>(u);
    }
    auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      throw ValueError("integer out of range");
    return static_cast<int>(i);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // A number written with a fraction part is accepted when it is whole: 3.0 reads as 3, while
    // 3.5 is refused. The range tests come before the cast because converting an out-of-range
    // double to int is undefined.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
    throw ValueError("expected an integer, found " + v.dump());
  }
  expected("an integer", v);
}

std::vector<float> readNumbers(const Json& v, size_t minN, size_t maxN, const char* what) {
  // A wrong length and a wrong element are both reported with the same `what`, so the message
  // shows the full shape that was wanted.
  if (!v.is_array() || v.size() < minN || v.size() > maxN) expected(what, v);
  std::vector<float> out;
  for (auto& e : v) out.push_back(readFloat(e, what));
  return out;
}

// The shortest text that reads back as the same value (a float as a float).
template <class T>
std::string numberText(T x) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

template <class T>
void checkRange(const Range& r, T x) {
  if (!r.contains(x)) throw ValueError("expected a value " + r.text() + ", found " + numberText(x));
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color readColor(const Json& v) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Channels start at 1 so that "#rrggbb", which never reaches the fourth entry, comes out
      // opaque.
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      // Steps over the '#' and takes two digits per channel. "#ff8000" gives 255, 128 and 0, which
      // become 1, about 0.502 and 0.
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {ch[0], ch[1], ch[2], ch[3]};
    }
    throw ValueError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + inQuotes(s));
  }
  auto n = readNumbers(v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  for (float ch : n)
    if (!(ch >= 0 && ch <= 1)) throw ValueError("a colour's channels are 0-1, found " + numberText(ch));
  return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

// The result is untyped, so the caller has to keep it together with the kind it asked for. An
// unknown kind gives null, just as an unknown name does.
const void* findAsset(const Assets& a, const std::string& kind, const std::string& name) {
  if (kind == Sprite::kAssetKind) return a.find<Sprite>(name);
  if (kind == AudioClip::kAssetKind) return a.find<AudioClip>(name);
  if (kind == AnimatorController::kAssetKind) return a.find<AnimatorController>(name);
  if (kind == Font::kAssetKind) return a.find<Font>(name);
  return nullptr;
}

// The switch looks at the source's kind only and casts both pointers to it, so dst has to be a
// field of the same kind and, for containers and structs, the same shape.
void copyValue(const FieldValue& dst, const FieldValue& src, const RefRemap& remap) {
  switch (src.kind) {
    case FieldKind::Bool: *static_cast<bool*>(dst.ptr) = *static_cast<bool*>(src.ptr); return;
    case FieldKind::Int:
    case FieldKind::Enum: *static_cast<int*>(dst.ptr) = *static_cast<int*>(src.ptr); return;
    case FieldKind::Float: *static_cast<float*>(dst.ptr) = *static_cast<float*>(src.ptr); return;
    case FieldKind::String: *static_cast<std::string*>(dst.ptr) = *static_cast<std::string*>(src.ptr); return;
    case FieldKind::Vec2: *static_cast<Vec2*>(dst.ptr) = *static_cast<Vec2*>(src.ptr); return;
    case FieldKind::Vec3: *static_cast<Vec3*>(dst.ptr) = *static_cast<Vec3*>(src.ptr); return;
    case FieldKind::Quat: *static_cast<Quat*>(dst.ptr) = *static_cast<Quat*>(src.ptr); return;
    case FieldKind::Color: *static_cast<Color*>(dst.ptr) = *static_cast<Color*>(src.ptr); return;
    case FieldKind::Ref: {
      auto* from = static_cast<RefBase*>(src.ptr);
      auto* to = static_cast<RefBase*>(dst.ptr);
      Object* target = from->object();
      if (!target) {
        to->reset();
        return;
      }
      // The remap redirects references while fields are copied. A target listed in it is replaced
      // by its counterpart; one that is not listed stays shared by source and copy.
      auto it = remap.find(target);
      to->setObject(it == remap.end() ? target : it->second);
      return;
    }
    case FieldKind::Asset: {
      auto* from = static_cast<AssetRefBase*>(src.ptr);
      static_cast<AssetRefBase*>(dst.ptr)->setRaw(from->name(), from->raw());
      return;
    }
    case FieldKind::List: {
      size_t n = src.list->size(src.ptr);
      dst.list->resize(dst.ptr, n);
      // The size is read back after resizing, so a destination that does not take n elements is
      // filled only as far as it reaches.
      n = std::min(n, dst.list->size(dst.ptr));
      for (size_t i = 0; i < n; ++i) copyValue(dst.list->at(dst.ptr, i), src.list->at(src.ptr, i), remap);
      return;
    }
    case FieldKind::IntMap: {
      // Clearing first keeps keys that only the destination had from surviving the copy.
      dst.map->clear(dst.ptr);
      for (int k : src.map->keys(src.ptr)) copyValue(dst.map->at(dst.ptr, k), src.map->at(src.ptr, k), remap);
      return;
    }
    case FieldKind::TextMap: {
      dst.textMap->clear(dst.ptr);
      for (const std::string& k : src.textMap->keys(src.ptr))
        copyValue(dst.textMap->at(dst.ptr, k), src.textMap->at(src.ptr, k), remap);
      return;
    }
    case FieldKind::Custom: src.custom->copy(dst.ptr, src.ptr); return;
    case FieldKind::Struct: {
      // Members are paired by position, not by name, which works because both sides reflect the
      // same struct in the same order.
      auto a = structFields(dst), b = structFields(src);
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        copyValue(a[i].value, b[i].value, remap);
        // Each member is committed right after its own copy. The struct as a whole is committed by
        // copyField, not here.
        if (a[i].value.commit) a[i].value.commit(a[i].value.holder.get());
      }
      return;
    }
  }
}

// Declared ahead because readField calls it and its struct case calls readField in turn.
void readValue(const FieldValue& f, const Json& v, const FieldReader& reader);

void setRef(const FieldValue& f, GameObject* go, const std::string& shown) {
  auto* ref = static_cast<RefBase*>(f.ptr);
  // Converts the object into what the field refers to, for instance one of its components, and
  // gives null when it has none. `go` is dereferenced here, so a resolver has to return an object
  // or throw.
  Object* target = f.refTarget->fromObject(*go);
  if (!target || !f.refTarget->accepts(target))
    throw ValueError(shown + " has no " + f.refTarget->typeName);
  ref->setObject(target);
}

// Joins one step of a position to the rest: "[2]" and "target" make "[2].target", and "points" and
// "[2]" make "points[2]" with no dot.
std::string prefixed(const std::string& step, const std::string& where) {
  if (where.empty()) return step;
  return step + (where[0] == '[' ? "" : ".") + where;
}

}  // namespace

std::vector<NamedField> reflectFields(Component& c) {
  Collector col;
  Component* p = &c;
  // The enabled flag is no part of a component's own reflect, so it is added here, ahead of the
  // component's fields. Its getter and setter hold a raw pointer, so the returned list must not
  // outlive the component.
  col.property(kEnabledField, [p] { return p->enabled(); }, [p](bool on) { p->setEnabled(on); });
  c.reflect(col);
  return std::move(col.fields);
}

std::vector<NamedField> structFields(const FieldValue& f) {
  Collector col;
  if (f.kind == FieldKind::Struct && f.reflectStruct) f.reflectStruct(f.ptr, col);
  return std::move(col.fields);
}

const NamedField* findField(const std::vector<NamedField>& fields, const std::string& name) {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// Widening 0.1f directly gives 0.10000000149011612. Going through the shortest text that names the
// float gives the double 0.1, which prints cleanly and still reads back as the same float.
double tidyFloat(float f) {
  char buf[32];
  // to_chars writes no terminator, and strtod needs one.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

const char* fieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Quat: return "rotation";
    case FieldKind::Color: return "colour";
    case FieldKind::Enum: return "enum";
    case FieldKind::Ref: return "reference";
    case FieldKind::Asset: return "asset";
    case FieldKind::List: return "list";
    case FieldKind::IntMap: return "map";
    case FieldKind::TextMap: return "map by name";
    case FieldKind::Struct: return "struct";
    case FieldKind::Custom: return "value";
  }
  return "value";
}

// Reading and copying only write through `ptr`. The commit then receives the holder, which is how
// a property such as the enabled flag reaches its setter.
void commitField(const FieldValue& f) {
  if (f.commit) f.commit(f.holder.get());
}

void copyField(const FieldValue& dst, const FieldValue& src, const RefRemap& remap) {
  copyValue(dst, src, remap);
  commitField(dst);
}

void readField(const FieldValue& f, const Json& v, const FieldReader& reader) {
  // When reading throws, the commit is skipped, so a field with a setter is not handed a half-read
  // value.
  readValue(f, v, reader);
  commitField(f);
}

namespace {

// Single values are checked before they are stored, so a bad one leaves the field as it was.
// Containers are filled as they are read, so the entries before a bad one have already changed.
void readValue(const FieldValue& f, const Json& v, const FieldReader& reader) {
  const Range& range = f.range;
  switch (f.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) expected("true or false", v);
      *static_cast<bool*>(f.ptr) = v.get<bool>();
      return;
    case FieldKind::Int: {
      int x = readInt(v);
      checkRange(range, x);
      *static_cast<int*>(f.ptr) = x;
      return;
    }
    case FieldKind::Float: {
      float x = readFloat(v);
      checkRange(range, x);
      *static_cast<float*>(f.ptr) = x;
      return;
    }
    case FieldKind::String:
      if (!v.is_string()) expected("a string", v);
      *static_cast<std::string*>(f.ptr) = v.get<std::string>();
      return;
    case FieldKind::Vec2: {
      auto n = readNumbers(v, 2, 2, "[x, y]");
      for (float x : n) checkRange(range, x);
      *static_cast<Vec2*>(f.ptr) = {n[0], n[1]};
      return;
    }
    case FieldKind::Vec3: {
      // Two numbers are enough for a Vec3; z is then 0, not the value the field had before.
      auto n = readNumbers(v, 2, 3, "[x, y, z] or [x, y]");
      for (float x : n) checkRange(range, x);
      *static_cast<Vec3*>(f.ptr) = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
      return;
    }
    case FieldKind::Quat:
      *static_cast<Quat*>(f.ptr) = Quat::fromDegrees(readFloat(v, "degrees (a number)"));
      return;
    case FieldKind::Color: *static_cast<Color*>(f.ptr) = readColor(v); return;
    case FieldKind::Enum: {
      int* out = static_cast<int*>(f.ptr);
      // An enum can be given by name or by number, but a number has to belong to a named value. A
      // bad name is answered with the list of valid ones.
      if (v.is_string()) {
        const int* x = f.enumInfo->valueOf(v.get<std::string>());
        if (!x) {
          std::string names;
          for (auto& [n, _] : f.enumInfo->values) names += (names.empty() ? "" : ", ") + n;
          throw ValueError("no value named " + inQuotes(v.get<std::string>()) + " (one of " + names + ")");
        }
        *out = *x;
        return;
      }
      if (!v.is_number()) expected("an enum name or number", v);
      int x = readInt(v);
      if (!f.enumInfo->nameOf(x)) throw ValueError("no value numbered " + std::to_string(x));
      *out = x;
      return;
    }
    case FieldKind::Ref: {
      auto* ref = static_cast<RefBase*>(f.ptr);
      if (v.is_null()) {
        ref->reset();
        return;
      }
      if (v.is_string()) {
        const std::string path = v.get<std::string>();
        // An empty resolver means that the reader's caller allows no references of this form. The
        // same goes for resolvePrefab below.
        if (!reader.resolvePath) throw ValueError("references are not allowed here");
        setRef(f, reader.resolvePath(path), "object " + inQuotes(path));
        return;
      }
      if (v.is_object() && v.contains("prefab")) {
        // Extra keys are refused so that a misspelt "path" is reported instead of quietly pointing
        // at another object.
        for (auto& [k, _] : v.items())
          if (k != "prefab" && k != "path") throw ValueError("unknown key " + inQuotes(k) + " in a template reference");
        if (!v["prefab"].is_string()) throw ValueError("\"prefab\" must be a prefab name");
        // Stays empty when no path is given, and the message then names the prefab alone.
        std::string sub;
        if (v.contains("path")) {
          if (!v["path"].is_string()) throw ValueError("\"path\" must be a string");
          sub = v["path"].get<std::string>();
        }
        if (!reader.resolvePrefab) throw ValueError("template references are not allowed here");
        const std::string name = v["prefab"].get<std::string>();
        setRef(f, reader.resolvePrefab(name, sub), "prefab " + inQuotes(name) + (sub.empty() ? "" : " at " + inQuotes(sub)));
        return;
      }
      // This throws, so control does not run on into the asset case.
      expected("an object path, {\"prefab\": name} or null", v);
    }
    case FieldKind::Asset: {
      auto* a = static_cast<AssetRefBase*>(f.ptr);
      if (v.is_null()) {
        a->setRaw({}, nullptr);
        return;
      }
      if (!v.is_string()) expected(std::string("a ") + f.assetKind + " name or null", v);
      const std::string name = v.get<std::string>();
      // A reader without assets finds nothing, so a name given to it is reported as missing. Only
      // null can be read then.
      const void* p = reader.assets ? findAsset(*reader.assets, f.assetKind, name) : nullptr;
      if (!p) throw ValueError(std::string("no ") + f.assetKind + " named " + inQuotes(name));
      a->setRaw(name, p);
      return;
    }
    case FieldKind::List: {
      if (!v.is_array()) expected("an array", v);
      // A fixed-size list needs exactly its own number of values; other lists are resized to fit
      // the array.
      if (f.list->fixedSize && v.size() != f.list->size(f.ptr))
        throw ValueError("expected an array of " + std::to_string(f.list->size(f.ptr)) + " values, found " +
                         std::to_string(v.size()));
      f.list->resize(f.ptr, v.size());
      for (size_t i = 0; i < v.size(); ++i) {
        try {
          FieldValue e = f.list->at(f.ptr, i);
          // A range declared on a list applies to its elements, and nested containers pass it
          // further down.
          e.range = range;
          readValue(e, v[i], reader);
        } catch (const ValueError& e) {
          // Each level adds its own step in front while the error travels out. If the third
          // element is a struct with a bad "target", the struct reports "target" and this line
          // makes it "[2].target".
          throw ValueError(e.what(), prefixed("[" + std::to_string(i) + "]", e.where));
        }
      }
      return;
    }
    case FieldKind::IntMap: {
      if (!v.is_object()) expected("an object with integer keys", v);
      f.map->clear(f.ptr);
      for (auto& [k, e] : v.items()) {
        int key = 0;
        auto res = std::from_chars(k.data(), k.data() + k.size(), key);
        // The whole key has to be used up: "12" is accepted, while "12a" stops at the letter and
        // is refused. Keys that are empty or too large for an int fail as well.
        if (k.empty() || res.ec != std::errc() || res.ptr != k.data() + k.size())
          throw ValueError("map key " + inQuotes(k) + " is not an integer");
        try {
          FieldValue x = f.map->at(f.ptr, key);
          x.range = range;
          readValue(x, e, reader);
        } catch (const ValueError& err) {
          throw ValueError(err.what(), prefixed("[" + k + "]", err.where));
        }
      }
      return;
    }
    case FieldKind::TextMap: {
      if (!v.is_object()) expected("an object", v);
      // The JSON replaces the map instead of merging into it, so entries that are not listed
      // disappear.
      f.textMap->clear(f.ptr);
      for (auto& [k, e] : v.items()) {
        try {
          FieldValue x = f.textMap->at(f.ptr, k);
          x.range = range;
          readValue(x, e, reader);
        } catch (const ValueError& err) {
          throw ValueError(err.what(), prefixed("[" + inQuotes(k) + "]", err.where));
        }
      }
      return;
    }
    case FieldKind::Custom: f.custom->read(f.ptr, v, reader); return;
    case FieldKind::Struct: {
      if (!v.is_object()) expected("an object", v);
      auto fields = structFields(f);
      // Unlike a map, a struct is not cleared first: members the JSON does not name keep the value
      // they had.
      for (auto& [k, e] : v.items()) {
        const NamedField* nf = findField(fields, k);
        if (!nf) throw ValueError("unknown field", shown(k));
        try {
          // Goes through readField, not readValue, so that each member is committed before the
          // next one is read.
          readField(nf->value, e, reader);
        } catch (const ValueError& err) {
          throw ValueError(err.what(), prefixed(shown(k), err.where));
        }
      }
      // Runs after the given members have been read, so a bad value is reported ahead of a missing
      // one. Members left out that are not required are passed to the reader's leftOut callback,
      // if it has one.
      for (const NamedField& nf : fields) {
        if (v.contains(nf.name)) continue;
        if (nf.value.required) throw ValueError("is required", shown(nf.name));
        if (reader.leftOut) reader.leftOut(f.ptr, nf.name);
      }
      return;
    }
  }
}

}  // namespace

Json writeField(const FieldValue& f, const FieldWriter& writer) {
  auto vec = [](std::initializer_list<float> xs) {
    Json a = Json::array();
    for (float x : xs) a.push_back(tidyFloat(x));
    return a;
  };
  switch (f.kind) {
    case FieldKind::Bool: return *static_cast<bool*>(f.ptr);
    case FieldKind::Int: return *static_cast<int*>(f.ptr);
    case FieldKind::Float: return tidyFloat(*static_cast<float*>(f.ptr));
    case FieldKind::String: return *static_cast<std::string*>(f.ptr);
    case FieldKind::Vec2: {
      auto v = *static_cast<Vec2*>(f.ptr);
      return vec({v.x, v.y});
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<Vec3*>(f.ptr);
      return vec({v.x, v.y, v.z});
    }
    // Only the rotation about z is written, in the single-number form that the reader accepts.
    case FieldKind::Quat: return tidyFloat(static_cast<Quat*>(f.ptr)->eulerZ());
    case FieldKind::Color: {
      auto c = *static_cast<Color*>(f.ptr);
      return vec({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Enum: {
      int x = *static_cast<int*>(f.ptr);
      // A value without a name is written as its number, so nothing is lost in a dump, though the
      // reader would refuse that number.
      if (const std::string* n = f.enumInfo->nameOf(x)) return *n;
      return x;
    }
    case FieldKind::Ref: {
      Object* o = static_cast<RefBase*>(f.ptr)->object();
      if (!o) return nullptr;
      const GameObject* go = dynamic_cast<const GameObject*>(o);
      // A reference to a component is written as its owning object. Reading finds the component
      // again from the type the field declares.
      if (!go)
        if (auto* c = dynamic_cast<const Component*>(o)) go = &c->gameObject();
      if (!go || !writer.refToJson) return nullptr;
      return writer.refToJson(*go);
    }
    case FieldKind::Asset: {
      auto* a = static_cast<AssetRefBase*>(f.ptr);
      if (!*a) return nullptr;
      return a->name();
    }
    case FieldKind::List: {
      Json arr = Json::array();
      size_t n = f.list->size(f.ptr);
      for (size_t i = 0; i < n; ++i) arr.push_back(writeField(f.list->at(f.ptr, i), writer));
      return arr;
    }
    case FieldKind::IntMap: {
      Json obj = Json::object();
      // JSON object keys are text, so the integer is spelled out here and parsed again when read.
      for (int k : f.map->keys(f.ptr)) obj[std::to_string(k)] = writeField(f.map->at(f.ptr, k), writer);
      return obj;
    }
    case FieldKind::TextMap: {
      Json obj = Json::object();
      for (const std::string& k : f.textMap->keys(f.ptr)) obj[k] = writeField(f.textMap->at(f.ptr, k), writer);
      return obj;
    }
    case FieldKind::Custom: return f.custom->write(f.ptr);
    case FieldKind::Struct: {
      Json obj = Json::object();
      for (auto& nf : structFields(f)) obj[nf.name] = writeField(nf.value, writer);
      return obj;
    }
  }
  return nullptr;
}

}  // namespace engine
