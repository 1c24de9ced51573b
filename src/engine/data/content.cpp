/*
 * Loads a content folder into a world: build list, sorting layers, collision layers, sprites,
 * clips, fonts and animator controllers. loadContent calls the readers in order, and sprites must
 * come before controllers, whose sprite keys are looked up in the asset store. A reader parses its
 * file, checks it and throws DataError with the file's name at the first problem. Nothing is
 * rolled back then, so what earlier steps put into the world stays there.
 */
#include "engine/data/content.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/data/error.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Being noreturn, it lets a function end on a failing path, as parseJsonText does, and lets code
// after a check rely on what was checked.
[[noreturn]] void fail(const std::string& file, const std::string& reason) { throw DataError(file, "", "", "", reason); }

// Looks at the object's own keys only, not at nested ones. `where` goes straight in front of the
// message, so a caller that passes one must bring its own separator.
void onlyKeys(const Json& obj, std::initializer_list<const char*> keys, const std::string& file, const std::string& where) {
  for (auto& [k, _] : obj.items()) {
    bool ok = false;
    for (const char* key : keys) ok = ok || k == key;
    if (!ok) fail(file, where + "unknown key \"" + k + "\"");
  }
}

// Looks in the folder itself, not in subfolders, and compares the extension exactly, so ".WAV" is
// not found when ".wav" is asked for. A missing folder gives an empty list, not an error.
std::vector<fs::path> filesWithExtension(const std::string& dir, const std::string& ext) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  // Directory iteration has no set order; sorting makes the load order, and so the first error
  // reported, the same on each run.
  std::sort(out.begin(), out.end());
  return out;
}

int readLayerIndex(const std::string& text, const std::string& file, const std::string& where) {
  int v = -1;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end pointer must reach the end of the text: "3x" parses as 3 but stops at the x and is
  // refused. "-1" parses in full, so the range has to be checked too.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || v < 0 || v > 31)
    fail(file, where + "\"" + text + "\" is not a collision layer 0-31");
  return v;
}

int layerFromJson(const Json& v, const std::string& file, const std::string& where) {
  // The range is checked as long long, before narrowing: 4294967296 read as an int could turn into
  // 0 and pass for a layer.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
    fail(file, where + v.dump() + " is not a collision layer 0-31");
  return v.get<int>();
}

}  // namespace

std::string joinPath(const std::string& dir, const std::string& rel) {
  if (dir.empty()) return rel;
  // Normalising works on the text alone, without the disk: "art" and "../x.svg" give "x.svg".
  return (fs::path(dir) / rel).lexically_normal().string();
}

// Returns false with `out` untouched when the path is not a regular file or cannot be opened;
// callers turn that into their own error.
bool readTextFile(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // Binary mode keeps the bytes as they are, which wavLength needs for its offsets.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

Json parseJsonText(const std::string& text, const std::string& fileLabel) {
  try {
    return Json::parse(text);
  } catch (const Json::out_of_range& e) {
    // A number too big for a double, for one.
    std::string what = e.what();
    // Cuts off the library's bracketed exception id and keeps the readable part. This kind of
    // error carries no byte position, so no line or column is given.
    auto p = what.find("] ");
    fail(fileLabel, "bad JSON: " + (p == std::string::npos ? what : what.substr(p + 2)));
  } catch (const Json::parse_error& e) {
    // The library counts bytes from 1 and may report one past the end, so the position is made
    // zero-based and held within the text.
    size_t pos = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
    size_t lineStart = text.rfind('\n', pos == 0 ? 0 : pos - 1);
    size_t col = pos - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    std::string what = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line..., "
    auto p = what.find(": ");
    // The library's text is cut after its first ": ", which drops its own position, already given
    // here.
    fail(fileLabel, "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(col) +
                        (p == std::string::npos ? "" : ": " + what.substr(p + 2)));
  }
}

Json parseJsonFile(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) fail(path, "cannot read the file");
  return parseJsonText(text, path);
}

std::vector<std::string> readBuildList(const std::string& file) {
  Json doc = parseJsonFile(file);
  if (!doc.is_object()) fail(file, "expected an object with \"scenes\"");
  onlyKeys(doc, {"scenes", "comment"}, file, "");
  if (!doc.contains("scenes") || !doc["scenes"].is_array()) fail(file, "\"scenes\" must be an array of scene files");
  std::vector<std::string> out;
  for (auto& s : doc["scenes"]) {
    // Each earlier entry was added to `out`, so its size is the index of the entry being checked.
    if (!s.is_string()) fail(file, "scene " + std::to_string(out.size()) + ": expected a file name");
    out.push_back(s.get<std::string>());
  }
  return out;
}

std::vector<std::string> readSortingLayers(World& world, const std::string& file) {
  Json doc = parseJsonFile(file);
  if (!doc.is_object()) fail(file, "expected an object with \"layers\"");
  onlyKeys(doc, {"layers", "comment"}, file, "");
  if (!doc.contains("layers") || !doc["layers"].is_array()) fail(file, "\"layers\" must be an array of names");
  std::vector<std::string> names;
  for (auto& n : doc["layers"]) {
    if (!n.is_string() || n.get<std::string>().empty()) fail(file, "layer " + std::to_string(names.size()) + ": expected a name");
    // Compared exactly, so names that differ only in case count as two layers.
    if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end())
      fail(file, "layer \"" + n.get<std::string>() + "\" is listed twice");
    names.push_back(n.get<std::string>());
  }
  if (names.empty()) fail(file, "\"layers\" is empty: name the sorting layers, back to front");
  // Reached only when the whole list has passed, so a bad file leaves the world's layers as they
  // were.
  world.sortingLayers().setLayers(names);
  return world.sortingLayers().names();
}

std::map<int, std::string> readPhysicsSettings(World& world, const std::string& file) {
  Json doc = parseJsonFile(file);
  if (!doc.is_object()) fail(file, "expected an object");
  onlyKeys(doc, {"layers", "noContact", "comment"}, file, "");
  std::map<int, std::string> names;
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object()) fail(file, "\"layers\" must map layer numbers to names");
    for (auto& [k, v] : doc["layers"].items()) {
      int layer = readLayerIndex(k, file, "layers: ");
      if (!v.is_string()) fail(file, "layers: the name of layer " + k + " must be a string");
      names[layer] = v.get<std::string>();
    }
  }
  Physics2D& ph = world.physics();
  // Starts from every pair interacting, so a repeated load does not keep pairs that an earlier
  // file switched off. With b starting at a, each pair is visited once, a layer with itself
  // included: 32 * 33 / 2 = 528 calls.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) ph.setLayersInteract(a, b, true);
  if (doc.contains("noContact")) {
    if (!doc["noContact"].is_object()) fail(file, "\"noContact\" must map layers to \"all\" or arrays of layers");
    for (auto& [k, v] : doc["noContact"].items()) {
      int a = readLayerIndex(k, file, "noContact: ");
      if (v.is_string() && v.get<std::string>() == "all") {
        // The loop includes b == a, so objects on an "all" layer do not touch each other either.
        for (int b = 0; b < 32; ++b) ph.setLayersInteract(a, b, false);
      } else if (v.is_array()) {
        for (auto& b : v) ph.setLayersInteract(a, layerFromJson(b, file, "noContact: "), false);
      } else {
        fail(file, "noContact: layer " + k + " must map to \"all\" or an array of layers");
      }
    }
  }
  return names;
}

namespace {
// The attributes of the first <svg ...> tag, by name.
std::map<std::string, std::string> svgAttributes(const std::string& text) {
  std::map<std::string, std::string> attrs;
  size_t at = 0;
  while ((at = text.find("<svg", at)) != std::string::npos) {
    char next = at + 4 < text.size() ? text[at + 4] : '\0';
    // The tag name must end here, so a longer name such as "<svgfoo" is passed over and the search
    // goes on.
    if (next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next))) break;
    at += 4;
  }
  if (at == std::string::npos) return attrs;
  size_t i = at + 4;
  while (i < text.size() && text[i] != '>') {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '/')) ++i;
    size_t nameStart = i;
    while (i < text.size() && text[i] != '=' && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::string name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') {
      if (name.empty() && i < text.size() && text[i] != '>') ++i;
      // An attribute without a value is skipped and not stored.
      continue;
    }
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // An unquoted value is not stored either; the scan goes on from its first character as if a
    // name began there.
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
    char quote = text[i++];
    // Jumping to the matching quote means that a '>' or the other kind of quote inside a value
    // does not end anything.
    size_t close = text.find(quote, i);
    // With no closing quote the scan stops, and the attributes found so far are still returned.
    if (close == std::string::npos) break;
    attrs[name] = text.substr(i, close - i);
    i = close + 1;
  }
  return attrs;
}
}  // namespace

// Uses width and height when both are plain pixel sizes, else the viewBox. The outputs are written
// only on success, so a caller's values survive a false result.
bool svgPixelSize(const std::string& text, float& width, float& height) {
  auto attrs = svgAttributes(text);
  if (attrs.empty()) return false;
  auto pixels = [](const std::string& s, float& out) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // Written as !(d > 0) so that NaN is refused along with zero and negative numbers.
    if (end == s.c_str() || !(d > 0) || !std::isfinite(d)) return false;
    std::string unit(end);
    // "48" and "48px" both give 48, while "100%" is refused and sends the caller to the viewBox.
    if (!unit.empty() && unit != "px") return false;  // percentages and physical units say nothing
    out = static_cast<float>(d);
    return true;
  };
  float w = 0, h = 0;
  if (attrs.count("width") && attrs.count("height") && pixels(attrs["width"], w) && pixels(attrs["height"], h)) {
    width = w;
    height = h;
    return true;
  }
  if (attrs.count("viewBox")) {
    std::string vb = attrs["viewBox"];
    // The four numbers may be separated by commas or spaces: "0,0,64,32" becomes "0 0 64 32" and
    // gives 64 by 32.
    std::replace(vb.begin(), vb.end(), ',', ' ');
    std::istringstream ss(vb);
    float x, y, vw, vh;
    if (ss >> x >> y >> vw >> vh && vw > 0 && vh > 0 && std::isfinite(vw) && std::isfinite(vh)) {
      width = vw;
      height = vh;
      return true;
    }
  }
  return false;
}

// Walks the RIFF chunks for the byte rate and the size of the sound data, and divides the two.
// False means there is no RIFF WAVE header, no data chunk, or no usable byte rate ahead of the
// data.
bool wavLength(const std::string& b, float& seconds) {
  // Reads four bytes, lowest first. The step through unsigned char keeps bytes of 0x80 and up from
  // being sign-extended where char is signed. It does not check bounds, so each use first makes
  // sure that the four bytes exist.
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
  };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    uint32_t size = u32(at + 4);
    size_t body = at + 8;
    // The byte rate sits 8 bytes into the format chunk; the length tests make sure that it is
    // really there.
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) byteRate = u32(body + 8);
    if (id == "data") {
      if (byteRate == 0) return false;
      size_t avail = b.size() - body;
      // 88200 bytes of data at 176400 bytes per second last 0.5 seconds. The smaller of the stated
      // size and the bytes present counts, so a cut-off file gets the length that it really holds.
      seconds = static_cast<float>(std::min<size_t>(size, avail)) / static_cast<float>(byteRate);
      return true;
    }
    // Chunks are padded to an even length, so one of 5 bytes is stepped over as 6. Without the
    // extra byte each later chunk id would be read out of place.
    at = body + size + (size & 1u);
  }
  return false;
}

namespace {

// One entry of the sprite manifest, as the file writes it.
struct SpriteEntry {
  std::string file;        // the SVG, relative to the art folder
  Vec2 pivot{0.5f, 0.5f};
  float ppu = 100;
  Vec2 size{0, 0};         // pixels; left out, the drawing's own size
  void reflect(Reflector& r) {
    r("file", file);
    r("pivot", pivot);
    // Must stay above zero, since Sprite::sizeInUnits divides by it.
    r("ppu", ppu, Range::above(0));
    r("size", size, Range::above(0));
  }
};

}  // namespace

void readSpriteManifest(World& world, const std::string& file, const std::string& artDir) {
  Json doc = parseJsonFile(file);
  if (!doc.is_object()) fail(file, "expected an object of sprites by name");
  for (auto& [name, e] : doc.items()) {
    const std::string where = "sprite " + inQuotes(name) + ": ";
    if (!e.is_object()) fail(file, where + "expected an object");
    SpriteEntry entry;
    // The fields refer to the members of `entry`, so reading a value through them fills it in;
    // members whose keys are absent keep their defaults.
    const auto fields = structFields(FieldTraits<SpriteEntry>::make(entry));
    for (auto& [key, value] : e.items()) {
      const NamedField* f = findField(fields, key);
      if (!f) continue;  // notes for the art tools
      try {
        readField(f->value, value, {});
      } catch (const ValueError& err) {
        // Adds the sprite and key to the message, which the field reader does not know.
        fail(file, where + inQuotes(key) + ": " + err.what());
      }
    }
    if (entry.file.empty()) fail(file, where + "\"file\" must name the SVG");
    const std::string svgPath = joinPath(artDir, entry.file);
    std::string svg;
    // The drawing is read even when the manifest gives a size, so a missing SVG fails at load and
    // not when it is first drawn.
    if (!readTextFile(svgPath, svg)) fail(file, where + "no file " + svgPath);
    Sprite s;
    // Stored relative to the content folder, unlike svgPath, which already includes the folder and
    // serves only to read the file here.
    s.file = "art/" + entry.file;
    s.pivot = entry.pivot;
    s.pixelsPerUnit = entry.ppu;
    // Asks the JSON whether a size was given, since the entry's zero default only stands for a
    // missing one.
    if (e.contains("size")) {
      s.pixelWidth = entry.size.x;
      s.pixelHeight = entry.size.y;
    } else if (!svgPixelSize(svg, s.pixelWidth, s.pixelHeight)) {
      fail(file, where + svgPath + " has no width and height or viewBox");
    }
    Sprite& out = world.assets().add<Sprite>(name);
    // The assignment below replaces the whole stored sprite, so without this it would blank the
    // name that add() has just set.
    s.name = name;
    out = s;
  }
}

void readClips(World& world, const std::string& audioDir) {
  for (auto& p : filesWithExtension(audioDir, ".wav")) {
    std::string bytes;
    if (!readTextFile(p.string(), bytes)) fail(p.string(), "cannot read the file");
    float len = 0;
    if (!wavLength(bytes, len)) fail(p.string(), "not a RIFF WAV file");
    // The clip is named after its file without the extension: "jump.wav" becomes "jump". It is
    // added only once its length is known, so a bad file leaves no half-filled entry.
    AudioClip& c = world.assets().add<AudioClip>(p.stem().string());
    c.file = "audio/" + p.filename().string();
    c.length = len;
  }
}

void readFonts(World& world, const std::string& fontDir) {
  for (auto& p : filesWithExtension(fontDir, ".ttf")) {
    // Only the name and path are recorded; the font file is not opened here.
    Font& f = world.assets().add<Font>(p.stem().string());
    f.file = "fonts/" + p.filename().string();
  }
}

namespace {

// Reads a key written as [time, value]. The JSON type of the value picks the member it fills,
// number or sprite name; whether that suits the track is left to checkController, which can see
// the track's property.
void readKeyframe(void* p, const Json& v, const FieldReader& reader) {
  auto& k = *static_cast<Keyframe*>(p);
  if (!v.is_array() || v.size() != 2) throw ValueError("expected a key [time, value]");
  try {
    FieldValue time = FieldTraits<float>::make(k.time);
    time.range = Range::atLeast(0);
    readField(time, v[0], reader);
  } catch (const ValueError& e) {
    // Puts the part at fault in front of the message, as both halves of a key may be numbers.
    throw ValueError(std::string("the time: ") + e.what());
  }
  if (v[1].is_string()) {
    k.sprite = v[1].get<std::string>();
    if (k.sprite.empty()) throw ValueError("a sprite name must not be empty");
  } else if (v[1].is_number()) {
    readField(FieldTraits<float>::make(k.value), v[1], reader);
  } else {
    throw ValueError("a key's value is a number or a sprite name");
  }
}

// Writes the same two-element form that readKeyframe takes. An empty sprite marks a number key,
// which holds because readKeyframe refuses empty sprite names.
Json writeKeyframe(const void* p) {
  auto& k = *static_cast<const Keyframe*>(p);
  Json key = Json::array({tidyFloat(k.time)});
  if (k.sprite.empty()) key.push_back(tidyFloat(k.value));
  else key.push_back(k.sprite);
  return key;
}

void copyKeyframe(void* dst, const void* src) { *static_cast<Keyframe*>(dst) = *static_cast<const Keyframe*>(src); }

// The keys each part of a controller left out, by the part's address (stable once read).
using LeftOut = std::set<std::pair<const void*, std::string>>;

// The checks across a controller's parts, after the table has read them.
void checkController(World& world, AnimatorController& c, const LeftOut& leftOut, const std::string& file) {
  // Tells a key that the file wrote from one left at its default, which the value alone cannot
  // show.
  auto given = [&](const void* part, const char* key) { return !leftOut.count({part, key}); };
  // Throws when the condition is false, so the lines after a call may rely on it.
  auto need = [&](bool ok, const std::string& where, const std::string& reason) {
    if (!ok) fail(file, where + ": " + reason);
  };
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    const AnimatorParameter& p = c.parameters[i];
    need(!p.isTrigger || !given(&p, "default"), "parameters[" + std::to_string(i) + "].default",
         "only a bool parameter has a default");
  }
  for (auto& [name, clip] : c.clips) {
    // A clip's name comes from its key in the map, so the two agree.
    clip.name = name;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
      const Track& tr = clip.tracks[t];
      for (size_t k = 0; k < tr.keys.size(); ++k) {
        const Keyframe& key = tr.keys[k];
        const std::string where = "clips[" + inQuotes(name) + "].tracks[" + std::to_string(t) + "].keys[" + std::to_string(k) + "]";
        // Equal times are allowed; only a step backwards is refused.
        need(k == 0 || key.time >= tr.keys[k - 1].time, where, "keys must be in time order");
        if (tr.property == TrackProperty::Sprite) {
          need(!key.sprite.empty(), where, "a sprite key's value is a sprite name");
          need(world.assets().find<Sprite>(key.sprite) != nullptr, where, "no sprite named " + inQuotes(key.sprite));
        } else {
          need(key.sprite.empty(), where, "a key's value must be a number");
        }
      }
    }
  }
  for (size_t i = 0; i < c.states.size(); ++i) {
    const AnimatorState& st = c.states[i];
    const std::string where = "states[" + std::to_string(i) + "]";
    need(st.clip.empty() || c.clips.count(st.clip), where + ".clip", "no clip named " + inQuotes(st.clip));
    // Compares with earlier states only, so the error names the second of two equal states.
    for (size_t j = 0; j < i; ++j)
      need(c.states[j].name != st.name, where + ".name", "state " + inQuotes(st.name) + " is listed twice");
  }
  // Without a stated default the first state is taken. A controller with no states keeps an empty
  // default, which the next check lets through.
  if (c.defaultState.empty() && !c.states.empty()) c.defaultState = c.states.front().name;
  need(c.defaultState.empty() || c.findState(c.defaultState), "defaultState",
       "no state named " + inQuotes(c.defaultState));
  for (size_t i = 0; i < c.transitions.size(); ++i) {
    Transition& tr = c.transitions[i];
    const std::string where = "transitions[" + std::to_string(i) + "]";
    // An empty source and "Any" are accepted without a state of that name; the target below must
    // always exist.
    need(tr.from.empty() || tr.from == "Any" || c.findState(tr.from), where + ".from", "no state named " + inQuotes(tr.from));
    need(c.findState(tr.to) != nullptr, where + ".to", "no state named " + inQuotes(tr.to));
    for (size_t k = 0; k < tr.conditions.size(); ++k) {
      TransitionCondition& cond = tr.conditions[k];
      const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
      const AnimatorParameter* p = c.findParameter(cond.parameter);
      need(p != nullptr, cw + ".parameter", "no parameter named " + inQuotes(cond.parameter));
      // A condition without a mode follows its parameter's kind. This has to come before the check
      // below, which would otherwise judge the default mode.
      if (!given(&cond, "mode")) cond.mode = p->isTrigger ? ConditionMode::Trigger : ConditionMode::IfTrue;
      // Both sides must agree: IfTrue on a trigger gives false == true and fails, as does Trigger
      // on a bool.
      need((cond.mode == ConditionMode::Trigger) == p->isTrigger, cw + ".mode",
           "parameter " + inQuotes(cond.parameter) + " is a " + (p->isTrigger ? "trigger" : "bool") +
               ", not usable with " + *enumInfo(static_cast<ConditionMode*>(nullptr)).nameOf(static_cast<int>(cond.mode)));
    }
  }
}

}  // namespace

const CustomField& keyframeField() {
  // One static instance, so the returned reference stays valid for as long as the program runs.
  static const CustomField f{readKeyframe, writeKeyframe, copyKeyframe};
  return f;
}

void parseController(World& world, AnimatorController& out, const Json& doc, const std::string& file) {
  if (!doc.is_object()) fail(file, "expected an object");
  // Works on a copy, so the caller's document keeps its comment.
  Json body = doc;
  body.erase("comment");  // a note for people, anywhere at the top
  AnimatorController c;
  // The name is carried over from `out`, because the final move replaces the whole object.
  c.name = out.name;
  LeftOut leftOut;
  FieldReader reader;
  reader.assets = &world.assets();
  // Notes each absent key with the address of its part inside `c`. checkController must therefore
  // run on this same `c`, before it is moved.
  reader.leftOut = [&](const void* part, const std::string& key) { leftOut.insert({part, key}); };
  try {
    readField(FieldTraits<AnimatorController>::make(c), body, reader);
  } catch (const ValueError& e) {
    fail(file, (e.where.empty() ? "" : e.where + ": ") + e.what());
  }
  checkController(world, c, leftOut, file);
  // Reached only when all checks have passed, so on an error `out` keeps its old contents.
  out = std::move(c);
}

void readControllers(World& world, const std::string& animDir) {
  for (auto& p : filesWithExtension(animDir, ".json")) {
    Json doc = parseJsonFile(p.string());
    AnimatorController c;
    c.name = p.stem().string();
    parseController(world, c, doc, p.string());
    // std::move is only a cast, so c.name is still whole when add() copies it; the assignment then
    // moves in everything, the name included.
    world.assets().add<AnimatorController>(c.name) = std::move(c);
  }
}

ContentSettings loadContent(World& world, const std::string& dir) {
  ContentSettings s;
  s.dir = dir;
  std::error_code ec;
  // Checked first, so a wrong folder is reported as such and not as a missing build.json.
  if (!fs::is_directory(dir, ec)) fail(dir, "no content folder here");
  world.assets().contentDir = dir;
  s.scenes = readBuildList(joinPath(dir, "build.json"));
  s.sortingLayers = readSortingLayers(world, joinPath(dir, "sorting-layers.json"));
  s.layerNames = readPhysicsSettings(world, joinPath(dir, "physics.json"));
  readSpriteManifest(world, joinPath(dir, "art/sprites.json"), joinPath(dir, "art"));
  // The audio, fonts and anim folders may be missing and then add nothing, whereas the four JSON
  // files read above must exist.
  readClips(world, joinPath(dir, "audio"));
  readFonts(world, joinPath(dir, "fonts"));
  readControllers(world, joinPath(dir, "anim"));
  return s;
}

}  // namespace engine
