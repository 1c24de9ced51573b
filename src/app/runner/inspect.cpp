/*
 * Looks up a value in the running world by a text such as "/Room/Door:BoxCollider2D#1.offset.x"
 * and compares it with an expected one. parseTarget splits the text and throws ScriptError for bad
 * syntax, without needing a world. inspect then follows the resulting steps through the reflected
 * fields of the object or component and throws CommandFailed when something on the way is absent.
 * parseExpected reads the other side as JSON, and matches compares the two, guided by the kind,
 * enum value and angle flag that inspect put beside the JSON.
 */
#include "app/runner/inspect.h"

#include <charconv>
#include <cmath>

#include "app/runner/runner.h"
#include "engine/data/dump.h"
#include "engine/data/object_fields.h"
#include "engine/world.h"

namespace app {

using engine::FieldKind;
using engine::Json;

namespace {

// isalnum is undefined for negative char values, hence the cast.
bool isName(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits a path such as "items[2].size" into field items, index 2 and field size. A name after
// another step needs a dot, and a dot at the start is refused; "a[1]b", "a..b" and a trailing dot
// are errors.
std::vector<FieldStep> parseSteps(const std::string& s, const std::string& whole) {
  std::vector<FieldStep> steps;
  size_t i = 0;
  // Always throws, so the code after each call may rely on the check having held.
  auto bad = [&](const std::string& why) { throw ScriptError("bad target \"" + whole + "\": " + why); };
  while (i < s.size()) {
    if (s[i] == '[') {
      size_t close = s.find(']', i);
      if (close == std::string::npos || close == i + 1) bad("an index needs [number]");
      FieldStep st;
      st.isIndex = true;
      st.name = s.substr(i + 1, close - i - 1);
      auto res = std::from_chars(st.name.data(), st.name.data() + st.name.size(), st.index);
      if (res.ec != std::errc() || res.ptr != st.name.data() + st.name.size()) bad("\"" + st.name + "\" is not a number");
      steps.push_back(st);
      i = close + 1;
      continue;
    }
    if (s[i] == '.') {
      if (steps.empty()) bad("a field name is missing");
      ++i;
    } else if (!steps.empty()) {
      bad("expected '.' or '[' after a field");
    }
    size_t start = i;
    while (i < s.size() && isName(s[i])) ++i;
    if (i == start) bad("a field name is missing");
    steps.push_back({false, s.substr(start, i - start), 0});
  }
  if (steps.empty()) bad("a field name is missing");
  return steps;
}

// Whether the object is there at all; every other built-in is one of the object's fields.
constexpr const char* kExists = "exists";

// Distance in degrees round the circle, from 0 to 180: 359 and 1 differ by 358, which becomes 2,
// while -10 and 350 differ by 360, which fmod makes 0.
double circularGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

Target parseTarget(const std::string& text) {
  Target t;
  t.text = text;
  if (text.empty()) throw ScriptError("a target is missing");
  std::string path, fields;
  // The last colon is taken because an object name may contain colons itself, whereas field steps
  // cannot.
  if (auto colon = text.rfind(':'); colon != std::string::npos) {
    path = text.substr(0, colon);
    std::string rest = text.substr(colon + 1);
    size_t dot = rest.find('.');
    if (dot == std::string::npos) throw ScriptError("bad target \"" + text + "\": expected PATH:Component.field");
    std::string comp = rest.substr(0, dot);
    if (auto hash = comp.find('#'); hash != std::string::npos) {
      std::string n = comp.substr(hash + 1);
      auto res = std::from_chars(n.data(), n.data() + n.size(), t.nth);
      if (n.empty() || res.ec != std::errc() || res.ptr != n.data() + n.size() || t.nth < 0)
        throw ScriptError("bad target \"" + text + "\": expected Component#N");
      comp = comp.substr(0, hash);
    }
    if (comp.empty()) throw ScriptError("bad target \"" + text + "\": the component is missing");
    t.component = comp;
    t.steps = parseSteps(rest.substr(dot + 1), text);
  } else {
    // The last dot is taken so that dots in object names stay in the path: "/Lamp 1.5.exists" asks
    // about the object "Lamp 1.5".
    size_t dot = text.rfind('.');
    if (dot == std::string::npos) throw ScriptError("bad target \"" + text + "\": expected PATH.field or PATH:Component.field");
    path = text.substr(0, dot);
    std::string builtin = text.substr(dot + 1);
    if (builtin != kExists && !engine::findObjectField(builtin)) throw ScriptError("bad target \"" + text + "\": \"" + builtin + "\" is no object field (a component field needs PATH:Component.field)");
    t.steps = {{false, builtin, 0}};
  }
  // The path is kept without its leading slash; inspect puts it back for its messages.
  if (!path.empty() && path[0] == '/') path = path.substr(1);
  if (path.empty()) throw ScriptError("bad target \"" + text + "\": the object path is missing");
  t.objectPath = path;
  return t;
}

Inspected inspect(engine::World& world, const Target& t) {
  Inspected out;
  out.where = "/" + t.objectPath;
  engine::GameObject* obj = world.findByPath(t.objectPath);
  if (t.component.empty()) {
    const std::string& b = t.steps[0].name;
    // The only target that gives an answer for a missing object instead of failing.
    if (b == kExists) {
      out.json = obj != nullptr;
      return out;
    }
    if (!obj) throw CommandFailed("no object at /" + t.objectPath);
    const engine::ObjectField* f = engine::findObjectField(b);
    if (!f) throw CommandFailed("\"" + b + "\" is no object field");
    const engine::FieldValue v = f->value(*obj);
    out.json = engine::writeField(v, engine::dumpWriter());
    out.angle = v.kind == FieldKind::Quat;
    return out;
  }
  if (!obj) throw CommandFailed("no object at /" + t.objectPath);
  engine::Component* comp = nullptr;
  int seen = 0;
  for (engine::Component* c : obj->getComponents<engine::Component>())
    if (t.component == c->typeName() && seen++ == t.nth) comp = c;
  if (!comp)
    throw CommandFailed("/" + t.objectPath + " has no " + t.component + (t.nth ? "#" + std::to_string(t.nth) : ""));
  auto fields = engine::reflectFields(*comp);
  const engine::NamedField* f = engine::findField(fields, t.steps[0].name);
  if (!f) throw CommandFailed(t.component + " has no field \"" + t.steps[0].name + "\"");
  engine::FieldValue v = f->value;
  std::vector<engine::NamedField> inner;  // keeps struct fields alive while walking
  for (size_t i = 1; i < t.steps.size(); ++i) {
    const FieldStep& s = t.steps[i];
    if (s.isIndex && v.kind == FieldKind::List) {
      size_t n = v.list->size(v.ptr);
      if (s.index < 0 || static_cast<size_t>(s.index) >= n)
        throw CommandFailed("index " + s.name + " is past the end of " + std::to_string(n) + " values");
      v = v.list->at(v.ptr, static_cast<size_t>(s.index));
    } else if (s.isIndex && v.kind == FieldKind::IntMap) {
      bool has = false;
      // The key is compared before it is narrowed to int, and the map is asked only for a key that
      // it has.
      for (int k : v.map->keys(v.ptr)) has = has || k == s.index;
      if (!has) throw CommandFailed("the map has no key " + s.name);
      v = v.map->at(v.ptr, static_cast<int>(s.index));
    } else if (!s.isIndex && v.kind == FieldKind::Struct) {
      inner = engine::structFields(v);
      const engine::NamedField* nf = engine::findField(inner, s.name);
      if (!nf) throw CommandFailed("no field \"" + s.name + "\" there");
      // Copied out, because nf points into inner, which the next struct step replaces.
      v = nf->value;
    } else {
      throw CommandFailed(std::string("cannot take ") + (s.isIndex ? "[" + s.name + "]" : "." + s.name) + " of a " +
                          engine::fieldKindName(v.kind));
    }
  }
  out.kind = v.kind;
  out.angle = v.kind == FieldKind::Quat;
  // Kept beside the JSON so that matches can also accept the enum's number.
  if (v.kind == FieldKind::Enum) out.enumValue = *static_cast<int*>(v.ptr);
  out.json = engine::writeField(v, engine::dumpWriter());
  return out;
}

// Trims spaces and tabs, then tries JSON: 12 is a number, true a boolean, and "12" in quotes a
// string. Text that does not parse, such as Door, is itself taken as the string, so simple names
// need no quotes; blank text gives an empty string.
Json parseExpected(const std::string& raw) {
  size_t a = raw.find_first_not_of(" \t"), b = raw.find_last_not_of(" \t");
  std::string s = a == std::string::npos ? std::string() : raw.substr(a, b - a + 1);
  Json j = Json::parse(s, nullptr, false);
  if (!j.is_discarded()) return j;
  return s;
}

namespace {

bool same(const Json& a, const Json& e, double tol, bool angle) {
  if (a.is_number() && e.is_number()) {
    double x = a.get<double>(), y = e.get<double>();
    if (tol < 0) {
      // A negative tol means equality after narrowing to float, so a float field holding 0.1
      // equals the script's 0.1 even where the two doubles differ. For an angle, 360 also equals
      // 0.
      if (static_cast<float>(x) == static_cast<float>(y)) return true;
      return angle && static_cast<float>(circularGap(x, y)) == 0.0f;
    }
    return (angle ? circularGap(x, y) : std::fabs(x - y)) <= tol;
  }
  if (a.is_array() && e.is_array()) {
    // Two expected numbers may stand for three actual ones: [1, 2] matches [1, 2, 0.5], leaving
    // the third unchecked. Other differences in length fail.
    if (e.size() > a.size() || e.empty() || (e.size() < a.size() && !(a.size() == 3 && e.size() == 2))) return false;
    for (size_t i = 0; i < e.size(); ++i)
      if (!same(a[i], e[i], tol, false)) return false;
    return true;
  }
  // Under a tolerance only numbers and arrays can match; even equal strings or booleans fail.
  if (tol >= 0 && !(a.is_number() || a.is_array())) return false;
  return a == e;
}

}  // namespace

bool matches(const Inspected& actual, const Json& expectedIn, double tolerance) {
  Json expected = expectedIn;
  if (actual.kind == FieldKind::Color && expected.is_string()) {
    engine::Color c;
    try {
      // A colour given as text is read into c and becomes an array of four numbers, so that same
      // compares it channel by channel. Text that cannot be read as a colour counts as a mismatch,
      // not as an error.
      engine::readField(engine::FieldTraits<engine::Color>::make(c), expected, {});
    } catch (const std::exception&) {
      return false;
    }
    expected = Json::array({engine::tidyFloat(c.r), engine::tidyFloat(c.g), engine::tidyFloat(c.b), engine::tidyFloat(c.a)});
  }
  if (actual.kind == FieldKind::Enum && expected.is_number_integer()) return expected.get<long long>() == actual.enumValue;
  if (actual.kind == FieldKind::Ref && expected.is_string() && actual.json.is_string()) {
    std::string e = expected.get<std::string>();
    // The leading slash is optional in the script: Room/Door and /Room/Door name the same object.
    if (e.empty() || e[0] != '/') e = "/" + e;
    return actual.json.get<std::string>() == e;
  }
  return same(actual.json, expected, tolerance, actual.angle);
}

}  // namespace app
