// The content folder: settings files, the sprite manifest, clips, controllers, and the check.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_fixture.h"
#include "engine/animation.h"
#include "engine/data/content.h"
#include "engine/data/content_check.h"
#include "engine/data/error.h"
#include "engine/physics.h"

using namespace engine;
using namespace datatest;

namespace {

// Drives the content readers in three ways. Small format helpers are called on strings in memory;
// the readers of settings, sprites, clips and controllers run on little files written into a
// scratch content folder; and the shipped folder, whose path is held here, is loaded whole into a
// World and compared with its own JSON. Tests of bad input share one pattern: a table pairs a text
// with a fragment of the expected message, and a DataError must carry both the file's name and
// that fragment. The last tests run the whole-folder check, which collects problems in a list
// instead of stopping at the first.
const std::string kContent = std::string(PAWHOUSE_SOURCE_DIR) + "/content";

// Builds a mono 16-bit PCM file in memory: a 44-byte header, then dataBytes of silence. The length
// in seconds is dataBytes / byteRate, so wav(88200, 44100) lasts half a second. The RIFF size is
// 36 + dataBytes because it leaves out its own eight leading bytes.
std::string wav(uint32_t byteRate, uint32_t dataBytes) {
  // WAV numbers are little-endian, so the lowest byte goes first whatever machine runs the test:
  // 88200 is 0x00015888 and becomes 88 58 01 00.
  auto u32 = [](uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // The explicit length of 4 is needed because these literals contain zero bytes; without it the
  // string would end at the first one and the later fields would shift. The sample rate is
  // byteRate / 2 since a mono 16-bit sample takes two bytes.
  std::string fmt = std::string("\x01\x00\x01\x00", 4) + u32(byteRate / 2) + u32(byteRate) + std::string("\x02\x00\x10\x00", 4);
  return "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + fmt + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

// The rows fix which numbers count as the size. Plain or px width and height win over the viewBox;
// percentages fall back to it, so "100%" with "0 0 64 32" gives 64 by 32. Names that merely
// contain the word, such as stroke-width, data-width or the tag svgx, must not match. A unit like
// cm with no viewBox to fall back on is a failure.
TEST(ContentFormats, SvgPixelSize) {
  struct Case {
    const char* svg;
    bool ok;
    float w, h;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="116" height="136" viewBox="0 0 10 10">)", true, 116, 136},
      {R"(<?xml version="1.0"?><svg width='20px' height='24px'>)", true, 20, 24},
      {R"(<svg viewBox="0, 0, 300, 150">)", true, 300, 150},
      {R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", true, 64, 32},
      {R"(<svg stroke-width="3" viewBox="0 0 8 9">)", true, 8, 9},
      {R"(<svgx width="1" height="1"/><svg data-width="9" data-height="9" viewBox="0 0 3 4">)", true, 3, 4},
      {R"(<svg width="5cm" height="5cm">)", false, 0, 0},
      {R"(<html></html>)", false, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.svg);
    float w = 0, h = 0;
    EXPECT_EQ(svgPixelSize(c.svg, w, h), c.ok);
    if (c.ok) {
      // The sizes are compared only after a success, so the test leaves open what a failed call
      // does to w and h.
      EXPECT_FLOAT_EQ(w, c.w);
      EXPECT_FLOAT_EQ(h, c.h);
    }
  }
}

// The data size divided by the byte rate gives the length: 44100 / 88200 = 0.5. The file cut to
// 1000 bytes still announces 44100 data bytes but holds only 956 after its header, and must be
// accepted. Chunk names without a format chunk, an empty text and a byte rate of zero, which would
// mean dividing by zero, must be refused.
TEST(ContentFormats, WavLength) {
  float s = 0;
  EXPECT_TRUE(wavLength(wav(88200, 44100), s));
  EXPECT_FLOAT_EQ(s, 0.5f);
  EXPECT_TRUE(wavLength(wav(88200, 44100).substr(0, 1000), s)) << "a cut file counts what is there";
  EXPECT_FALSE(wavLength("RIFF....WAVEdata", s));
  EXPECT_FALSE(wavLength("", s));
  EXPECT_FALSE(wavLength(wav(0, 10), s)) << "no rate, no length";
}

// Adds nothing to DataTest; it gives the tests that write their own files a suite name apart from
// RealContent, whose tests each load the shipped folder into a World of their own.
struct ContentTest : DataTest {};

TEST_F(ContentTest, PhysicsSettingsNameLayersAndSwitchPairsOff) {
  write("physics.json", R"({ "layers": { "17": "Prop" }, "noContact": { "21": "all", "9": [10, 12] } })");
  auto names = readPhysicsSettings(w, file("physics.json"));
  EXPECT_EQ(names.at(17), "Prop");
  // "all" covers the 32 layers 0 to 31, layer 21 against itself included.
  for (int b = 0; b < 32; ++b) EXPECT_FALSE(w.physics().layersInteract(21, b));
  // The file lists 10 under 9, and the question is asked the other way round: one entry has to
  // switch the pair off in both directions. The pairs tested after it, 9 with 17 and 17 with
  // itself, are not listed and so must still touch.
  EXPECT_FALSE(w.physics().layersInteract(10, 9)) << "symmetric";
  EXPECT_FALSE(w.physics().layersInteract(9, 12));
  EXPECT_TRUE(w.physics().layersInteract(9, 17));
  EXPECT_TRUE(w.physics().layersInteract(17, 17));
}

// One bad settings file. The file name does double duty: it is where the text is written and it
// selects the reader to call. The message is a fragment to be found in the error, not its full
// wording.
struct SettingsCase {
  const char* file;
  const char* text;
  const char* message;
};

TEST_F(ContentTest, SettingsFilesAreStrict) {
  const SettingsCase cases[] = {
      {"physics.json", R"({ "noContact": { "32": "all" } })", "not a collision layer 0-31"},
      {"physics.json", R"({ "noContact": { "3": "some" } })", "\"all\" or an array"},
      {"physics.json", R"({ "layer": {} })", "unknown key \"layer\""},
      {"sorting-layers.json", R"({ "layers": ["Default", "UI", "UI"] })", "listed twice"},
      {"sorting-layers.json", R"({ "layers": "UI" })", "array of names"},
      {"sorting-layers.json", R"({ "layers": [] })", "\"layers\" is empty"},
      {"build.json", R"({ "scenes": [ 3 ] })", "expected a file name"},
      {"build.json", R"({ "scenes": [ "a.json" ], )", "bad JSON at line 1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.file, c.text);
    try {
      std::string f = file(c.file);
      // A name other than the first two goes to readBuildList, so a row for a further kind of
      // settings file needs its own branch here, or the wrong reader would judge it.
      if (std::string(c.file) == "physics.json") readPhysicsSettings(w, f);
      else if (std::string(c.file) == "sorting-layers.json") readSortingLayers(w, f);
      else readBuildList(f);
      // Reached only when the reader accepted the bad text. Only DataError is caught below, so an
      // exception of another type ends the test as a failure instead of passing for the expected
      // one.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      // The file name and the reason are looked for separately, which leaves the wording between
      // them free to change.
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A sprite without a "size" takes its pixels from the SVG, and units are pixels over "ppu": 50 by
// 40 at 50 per unit is 1 by 0.8. Sprite b uses the same drawing but gives its own size, so its
// height is 20 and not 40. The stored file is relative to the content folder, "art/a.svg", though
// the manifest says only "a.svg".
TEST_F(ContentTest, SpriteManifestReadsSizesFromTheDrawing) {
  write("art/a.svg", R"(<svg width="50" height="40"></svg>)");
  write("art/sprites.json", R"({ "a": { "file": "a.svg", "pivot": [0.5, 0], "ppu": 50, "mirror_for_right": true },
                                 "b": { "file": "a.svg", "size": [10, 20] } })");
  readSpriteManifest(w, file("art/sprites.json"), file("art"));
  const Sprite* a = w.assets().find<Sprite>("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->file, "art/a.svg");
  EXPECT_EQ(a->sizeInUnits(), (Vec2{1, 0.8f}));
  EXPECT_EQ(a->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(w.assets().find<Sprite>("b")->pixelHeight, 20);

  // The manifest is replaced by one that names a drawing never written. The error has to name the
  // sprite as well, since the manifest may hold many.
  write("art/sprites.json", R"({ "c": { "file": "missing.svg" } })");
  try {
    readSpriteManifest(w, file("art/sprites.json"), file("art"));
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("sprite \"c\": no file"), std::string::npos) << e.what();
  }
}

// The drawing itself is good, so each row can fail only through its manifest entry. Zero is
// refused for "ppu" and "size" just as negative numbers are, and a wrong shape, such as one number
// where two are due, has a message of its own.
TEST_F(ContentTest, SpriteManifestMistakesAreNamed) {
  write("art/a.svg", R"(<svg width="50" height="40"></svg>)");
  const std::pair<const char*, const char*> cases[] = {
      {R"({ "s": { "file": "a.svg", "ppu": 0 } })", "sprite \"s\": \"ppu\": expected a value > 0, found 0"},
      {R"({ "s": { "file": "a.svg", "ppu": -100 } })", "\"ppu\": expected a value > 0"},
      {R"({ "s": { "file": "a.svg", "size": [0, 10] } })", "\"size\": expected a value > 0, found 0"},
      {R"({ "s": { "file": "a.svg", "size": [10] } })", "\"size\": expected [x, y]"},
      {R"({ "s": { "file": "a.svg", "pivot": "middle" } })", "\"pivot\": expected [x, y]"},
      {R"({ "s": { "file": 3 } })", "\"file\": expected a string"},
      {R"({ "s": { "pivot": [0, 0] } })", "\"file\" must name the SVG"},
      {R"({ "s": [] })", "sprite \"s\": expected an object"},
  };
  for (auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    write("art/sprites.json", text);
    try {
      readSpriteManifest(w, file("art/sprites.json"), file("art"));
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("sprites.json"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// Assets are looked up by file name without folder or extension: audio/pop.wav is "pop" and
// anim/door.json is "door". The clip lasts 8820 / 88200 = 0.1 seconds, compared with a tolerance
// because 0.1 has no exact binary form.
TEST_F(ContentTest, ClipsAndControllersByFileStem) {
  write("audio/pop.wav", wav(88200, 8820));
  readClips(w, file("audio"));
  ASSERT_NE(w.assets().find<AudioClip>("pop"), nullptr);
  EXPECT_NEAR(w.assets().find<AudioClip>("pop")->length, 0.1, 1e-6);

  // Sprite keys are checked against the loaded sprites, so "ball" and "paw" must be in the world
  // before the controllers are read. The first transition leaves out its mode and the second
  // spells its fields out, which covers both the defaults and the explicit values.
  write("anim/door.json", R"({
    "parameters": [ { "name": "Open", "type": "trigger" }, { "name": "isOn", "type": "bool", "default": true } ],
    "defaultState": "Closed",
    "states": [ { "name": "Closed", "clip": "closed" }, { "name": "Opening", "clip": "opening" } ],
    "transitions": [ { "from": "Closed", "to": "Opening", "conditions": [ { "parameter": "Open" } ] },
                     { "from": "Any", "to": "Closed", "hasExitTime": true, "exitTime": 0.5, "canTransitionToSelf": false, "conditions": [ { "parameter": "isOn", "mode": "IfFalse" } ] } ],
    "clips": { "closed": {}, "opening": { "length": 0.5, "tracks": [
        { "path": "Door", "property": "RotationZ", "keys": [[0, 0], [0.5, 90]] },
        { "property": "Sprite", "keys": [[0, "ball"], [0.25, "paw"]] } ],
      "events": [ { "time": 0.5, "method": "Opened" } ] } } })");
  readControllers(w, file("anim"));
  const AnimatorController* c = w.assets().find<AnimatorController>("door");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->defaultState, "Closed");
  ASSERT_EQ(c->transitions.size(), 2u);
  EXPECT_EQ(c->transitions[0].conditions[0].mode, ConditionMode::Trigger) << "a trigger's mode goes without saying";
  EXPECT_EQ(c->transitions[1].conditions[0].mode, ConditionMode::IfFalse);
  EXPECT_FLOAT_EQ(c->transitions[1].exitTime, 0.5f);
  EXPECT_FALSE(c->transitions[1].canTransitionToSelf);
  EXPECT_TRUE(c->parameters[1].defaultBool);
  // Clips are found by the name that a state's "clip" refers to. The second track mixes time and
  // sprite name, so its key [0.25, "paw"] must end up in the key's sprite field.
  const AnimationClip& opening = c->clips.at("opening");
  EXPECT_EQ(opening.tracks[0].property, TrackProperty::RotationZ);
  EXPECT_EQ(opening.tracks[1].keys[1].sprite, "paw");
  EXPECT_EQ(opening.events[0].method, "Opened");
}

TEST_F(ContentTest, ControllerMistakesAreNamed) {
  // Each message names the path to the bad entry and its field, then the reason.
  const std::pair<const char*, const char*> cases[] = {
      {R"({ "states": [ { "name": "A", "clip": "x" } ] })", "states[0].clip: no clip named \"x\""},
      {R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "defaultState: no state named \"B\""},
      {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "states[1].name: state \"A\" is listed twice"},
      {R"({ "states": [ { "clip": "x" } ] })", "states[0].name: is required"},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "A", "conditions": [ { "parameter": "P" } ] } ] })",
       "transitions[0].conditions[0].parameter: no parameter named \"P\""},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "B", "to": "A" } ] })",
       "transitions[0].from: no state named \"B\""},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A" } ] })", "transitions[0].to: is required"},
      {R"({ "parameters": [ { "name": "P", "type": "bool" } ], "states": [ { "name": "A" } ],
           "transitions": [ { "to": "A", "conditions": [ { "parameter": "P", "mode": "Trigger" } ] } ] })",
       "transitions[0].conditions[0].mode: parameter \"P\" is a bool, not usable with Trigger"},
      {R"({ "parameters": [ { "name": "P", "type": "trigger" } ], "states": [ { "name": "A" } ],
           "transitions": [ { "to": "A", "conditions": [ { "parameter": "P", "mode": "IfTrue" } ] } ] })",
       "transitions[0].conditions[0].mode: parameter \"P\" is a trigger, not usable with IfTrue"},
      {R"({ "parameters": [ { "name": "P", "type": "bool" } ], "states": [ { "name": "A" } ],
           "transitions": [ { "to": "A", "conditions": [ { "parameter": "P", "mode": "IfMaybe" } ] } ] })",
       "transitions[0].conditions[0].mode: no value named \"IfMaybe\" (one of Trigger, IfTrue, IfFalse)"},
      {R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "A", "exitTime": -0.5 } ] })",
       "transitions[0].exitTime: expected a value >= 0, found -0.5"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "Wobble", "keys": [] } ] } } })",
       "clips[\"c\"].tracks[0].property: no value named \"Wobble\" (one of PositionX"},
      {R"({ "clips": { "c": { "tracks": [ { "keys": [] } ] } } })", "clips[\"c\"].tracks[0].property: is required"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX" } ] } } })", "clips[\"c\"].tracks[0].keys: is required"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX", "keys": [[1, 1], [0, 1]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[1]: keys must be in time order"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX", "keys": [[-0.5, 1]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: the time: expected a value >= 0, found -0.5"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX", "keys": [[0, 1, 2]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: expected a key [time, value]"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX", "keys": [[0, "ball"]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: a key's value must be a number"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX", "keys": [[0, ""]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: a sprite name must not be empty"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "ScaleX", "keys": [[0, true]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: a key's value is a number or a sprite name"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "Sprite", "keys": [[0, 1]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: a sprite key's value is a sprite name"},
      {R"({ "clips": { "c": { "tracks": [ { "property": "Sprite", "keys": [[0, "nope"]] } ] } } })",
       "clips[\"c\"].tracks[0].keys[0]: no sprite named \"nope\""},
      {R"({ "clips": { "c": { "length": -1 } } })", "clips[\"c\"].length: expected a value >= 0, found -1"},
      {R"({ "clips": { "c": { "loop": 1 } } })", "clips[\"c\"].loop: expected true or false, found an integer"},
      {R"({ "clips": { "c": { "name": "d" } } })", "clips[\"c\"].name: unknown field"},
      {R"({ "clips": { "c": { "events": [ { "method": "Opened" } ] } } })", "clips[\"c\"].events[0].time: is required"},
      {R"({ "clips": { "c": { "events": [ { "time": -1, "method": "Opened" } ] } } })",
       "clips[\"c\"].events[0].time: expected a value >= 0, found -1"},
      {R"({ "clips": [] })", "clips: expected an object, found an array"},
      {R"({ "parameters": [ { "name": "P", "type": "float" } ] })", "parameters[0].type: no value named \"float\" (one of trigger, bool)"},
      {R"({ "parameters": [ { "name": "P" } ] })", "parameters[0].type: is required"},
      {R"({ "parameters": [ { "name": "P", "type": "trigger", "default": false } ] })",
       "parameters[0].default: only a bool parameter has a default"},
      {R"({ "parameters": [ { "name": "P", "type": "bool", "default": "yes" } ] })",
       "parameters[0].default: expected true or false, found a string"},
      {R"({ "state": [] })", "anim/x.json: state: unknown field"},
      {R"([])", "anim/x.json: expected an object"},
  };
  for (auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    // Each row gets a new controller, so that states, parameters or clips left by a row that
    // failed half way cannot satisfy a name lookup in the next one.
    AnimatorController c;
    try {
      // The text is parsed straight from the table and no file is written; "anim/x.json" serves
      // only as the label that the messages must start from.
      parseController(w, c, Json::parse(text), "anim/x.json");
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("anim/x.json"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// Sorting layers are referred to by name, so a name dropped from the settings would be noticed
// only where something is drawn. The list is 16 fixed names plus Floor01 to Floor25, 41 in all.
TEST(RealContent, LoadsWithEverySortingLayerTheGameNames) {
  World w;
  ContentSettings s = loadContent(w, kContent);
  ASSERT_FALSE(s.scenes.empty());
  std::vector<std::string> named = {"Default", "Backdrop", "Furniture", "Shelves", "Shelves00", "HiddenShelves02",
                                    "HiddenShelves03", "HiddenDoll", "Staircase01", "Staircase02", "Staircase03",
                                    "Characters", "CharacterDrawer", "Props", "Selected", "UI"};
  // Numbers below ten are padded to two digits: 9 gives "Floor09" and 10 gives "Floor10".
  for (int i = 1; i <= 25; ++i) named.push_back((i < 10 ? "Floor0" : "Floor") + std::to_string(i));
  for (auto& n : named) EXPECT_TRUE(w.sortingLayers().has(n)) << n;
  // Only the relative order is tested, so layers may be added in between. Floors have to rise in
  // rank from 01 to 25, with a held object's layer in front of the last of them.
  EXPECT_LT(w.sortingLayers().rank("Floor01"), w.sortingLayers().rank("Floor25"));
  EXPECT_LT(w.sortingLayers().rank("Floor25"), w.sortingLayers().rank("Selected"));
  EXPECT_LT(w.sortingLayers().rank("Backdrop"), w.sortingLayers().rank("Furniture"));
  EXPECT_FALSE(w.physics().layersInteract(21, 17)) << "the backdrop makes no contacts";
  EXPECT_NE(w.assets().find<Sprite>("cat_body_stand"), nullptr);
  EXPECT_NE(w.assets().find<AudioClip>("pickup"), nullptr);
}

// Reads each shipped controller file the plain way and compares it, field by field, with what
// the loader made of it: defaults where a key is left out, a trigger's mode, the clips' names.
TEST(RealContent, EveryControllerLoadsAsItsFileReads) {
  World w;
  loadContent(w, kContent);
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(kContent + "/anim")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    const Json doc = parseJsonFile(entry.path().string());
    const AnimatorController* c = w.assets().find<AnimatorController>(entry.path().stem().string());
    ASSERT_NE(c, nullptr);
    // Takes the place of a list the file leaves out, so the size checks then expect zero entries
    // and the loops do not run.
    const Json none = Json::array();
    // These three read a key or yield the given fallback. The fallbacks passed below are thus the
    // loader's expected defaults: exit time 1, transition to self allowed, no exit time used, no
    // looping, length 0. Changing a default in the loader means changing it here too.
    auto text = [](const Json& o, const char* key) { return o.contains(key) ? o[key].get<std::string>() : std::string(); };
    auto number = [](const Json& o, const char* key, float dflt) { return o.contains(key) ? o[key].get<float>() : dflt; };
    auto flag = [](const Json& o, const char* key, bool dflt) { return o.contains(key) ? o[key].get<bool>() : dflt; };
    const Json& params = doc.value("parameters", none);
    // The sizes are asserted before the loop so that both sides can be indexed safely by i. A
    // failed assert leaves the whole test, so the remaining controller files go unread in that
    // run.
    ASSERT_EQ(c->parameters.size(), params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      EXPECT_EQ(c->parameters[i].name, text(params[i], "name"));
      EXPECT_EQ(c->parameters[i].isTrigger, text(params[i], "type") == "trigger");
      EXPECT_EQ(c->parameters[i].defaultBool, flag(params[i], "default", false));
    }
    const Json& states = doc.value("states", none);
    ASSERT_EQ(c->states.size(), states.size());
    for (size_t i = 0; i < states.size(); ++i) {
      EXPECT_EQ(c->states[i].name, text(states[i], "name"));
      EXPECT_EQ(c->states[i].clip, text(states[i], "clip"));
    }
    // Without a "defaultState" the first state listed is the default. Taking states[0] requires
    // that a file which leaves the key out has at least one state.
    EXPECT_EQ(c->defaultState, doc.contains("defaultState") ? text(doc, "defaultState") : text(states[0], "name"));
    const Json& transitions = doc.value("transitions", none);
    ASSERT_EQ(c->transitions.size(), transitions.size());
    for (size_t i = 0; i < transitions.size(); ++i) {
      const Json& t = transitions[i];
      const Transition& tr = c->transitions[i];
      // The text is compared as written: "Any" must stay "Any", and a transition with no "from"
      // must load with an empty one.
      EXPECT_EQ(tr.from, text(t, "from"));
      EXPECT_EQ(tr.to, text(t, "to"));
      EXPECT_EQ(tr.hasExitTime, flag(t, "hasExitTime", false));
      EXPECT_EQ(tr.exitTime, number(t, "exitTime", 1));
      EXPECT_EQ(tr.canTransitionToSelf, flag(t, "canTransitionToSelf", true));
      const Json& conds = t.value("conditions", none);
      ASSERT_EQ(tr.conditions.size(), conds.size());
      for (size_t k = 0; k < conds.size(); ++k) {
        const std::string name = text(conds[k], "parameter");
        EXPECT_EQ(tr.conditions[k].parameter, name);
        std::string mode = text(conds[k], "mode");
        // A left-out mode depends on the parameter's type: Trigger for a trigger, IfTrue for a
        // bool. The lookup result is used without a null check, which relies on the loader having
        // refused conditions whose parameter is not declared.
        if (mode.empty()) mode = c->findParameter(name)->isTrigger ? "Trigger" : "IfTrue";
        const ConditionMode want = mode == "Trigger"  ? ConditionMode::Trigger
                                   : mode == "IfTrue" ? ConditionMode::IfTrue
                                                      : ConditionMode::IfFalse;
        EXPECT_EQ(tr.conditions[k].mode, want);
      }
    }
    // Kept in a named variable because items() refers to the object it is called on. Looping over
    // doc.value(...).items() directly would leave the loop reading a temporary that is already
    // gone.
    const Json clips = doc.value("clips", Json::object());
    ASSERT_EQ(c->clips.size(), clips.size());
    for (auto& [name, cl] : clips.items()) {
      // Together with the equal sizes asserted above, finding each name from the file proves that
      // the loader added no clip of its own.
      ASSERT_TRUE(c->clips.count(name)) << name;
      const AnimationClip& clip = c->clips.at(name);
      EXPECT_EQ(clip.name, name);
      EXPECT_EQ(clip.length, number(cl, "length", 0));
      EXPECT_EQ(clip.loop, flag(cl, "loop", false));
      const Json& tracks = cl.value("tracks", none);
      ASSERT_EQ(clip.tracks.size(), tracks.size());
      for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& tr = clip.tracks[i];
        EXPECT_EQ(tr.path, text(tracks[i], "path"));
        // Indexed by the numeric value of TrackProperty, so the order must be the enum's:
        // RotationZ, for instance, has to be value 5. A property added to or moved in the enum
        // needs the same change here, or the lookup gives a wrong name or reads past the end.
        static const char* const kProperties[] = {"PositionX", "PositionY", "PositionZ", "ScaleX",  "ScaleY",
                                                  "RotationZ", "ColorR",    "ColorG",    "ColorB",  "ColorA",
                                                  "Active",    "Fill",      "Sprite"};
        EXPECT_EQ(kProperties[static_cast<int>(tr.property)], text(tracks[i], "property"));
        // Read without a fallback because "keys" is required: the loader refuses a track that
        // lacks it, so a file that loaded has it.
        const Json& keys = tracks[i]["keys"];
        ASSERT_EQ(tr.keys.size(), keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
          EXPECT_EQ(tr.keys[k].time, keys[k][0].get<float>());
          // A key fills one of two fields and leaves the other at rest. [0.25, "paw"] gives sprite
          // "paw" and value 0; [0.5, 90] gives an empty sprite and value 90.
          EXPECT_EQ(tr.keys[k].sprite, keys[k][1].is_string() ? keys[k][1].get<std::string>() : "");
          EXPECT_EQ(tr.keys[k].value, keys[k][1].is_string() ? 0.0f : keys[k][1].get<float>());
        }
      }
      const Json& events = cl.value("events", none);
      ASSERT_EQ(clip.events.size(), events.size());
      for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(clip.events[i].time, events[i]["time"].get<float>());
        EXPECT_EQ(clip.events[i].method, text(events[i], "method"));
      }
    }
  }
  // Guards against an empty pass: with no JSON file in the folder the loop would compare nothing
  // and the test would still succeed.
  EXPECT_GE(files, 2);
}

// The table that reads a controller also copies and writes it: clips by name, keys as [time, value].
TEST(RealContent, AControllerCopiesAndWritesThroughItsTable) {
  World w;
  loadContent(w, kContent);
  const AnimatorController* cat = w.assets().find<AnimatorController>("cat_head");
  ASSERT_NE(cat, nullptr);
  AnimatorController copy;
  auto& source = const_cast<AnimatorController&>(*cat);  // read only: copying reads the source
  // The destination comes first, the source second. Both sides go through the same field table, so
  // a field missing from the table would be lost in the copy and in the written JSON alike; the
  // spot checks on known values below do not depend on that comparison.
  copyField(FieldTraits<AnimatorController>::make(copy), FieldTraits<AnimatorController>::make(source));
  const Json written = writeField(FieldTraits<AnimatorController>::make(source), {});
  EXPECT_EQ(writeField(FieldTraits<AnimatorController>::make(copy), {}), written);
  EXPECT_EQ(copy.clips.at("blink").tracks[0].keys[1].sprite, "cat_eye_open");
  // The expected side is parsed from text, so the time must be written as the decimal 0.12. A
  // float simply widened to double, about 0.1199999973, would not be equal.
  EXPECT_EQ(written["clips"]["blink"]["tracks"][0]["keys"][1], Json::parse(R"([0.12, "cat_eye_open"])"));
  EXPECT_EQ(written["clips"]["yummy"]["tracks"][1]["keys"][1], Json::parse("[0.12, 0.22]"));
  EXPECT_EQ(written["transitions"][0]["conditions"][0]["mode"], "Trigger");
  EXPECT_EQ(written["parameters"][0]["type"], "trigger");
}

TEST(RealContent, ContentCheckFindsNoProblem) {
  // The problems come back as a list, and their texts are joined so that one failed run shows them
  // all.
  auto problems = checkContent(kContent);
  std::string all;
  for (auto& p : problems) all += std::string(p.what()) + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

// Counts runs over the whole test program, since the check below is registered for every
// checkContent call and not for one test. A test that reads it has to reset it first.
int gHookRuns = 0;
ENGINE_CONTENT_CHECK(TestOnlyNoGrumpyNames) {
  ++gHookRuns;
  // The object and field given here return in the problem's text as: a.json: object "/Grumpy",
  // field "name": no grumpy things.
  for (GameObject* o : ctx.allObjects())
    if (o->name() == "Grumpy") ctx.report(*o, "", "name", "no grumpy things in the house");
}

// Builds a small content folder with one mistake for each expected line, so that a check which
// stopped early, or reported through two routes, would show up as a missing or a doubled line.
TEST_F(ContentTest, ContentCheckListsEveryProblemAndRunsTheRegisteredChecks) {
  // Scenes are numbered from zero in the messages, which makes gone.json "scene 1".
  write("build.json", R"({ "scenes": [ "scenes/a.json", "scenes/gone.json" ] })");
  write("sorting-layers.json", R"({ "layers": [ "Default", "Floor01" ] })");
  write("physics.json", R"({})");
  write("art/a.svg", R"(<svg width="10" height="10"/>)");
  write("art/sprites.json", R"({ "a": { "file": "a.svg" } })");
  write("scenes/a.json", R"({ "objects": [
    { "name": "Grumpy", "components": [ { "type": "SpriteRenderer", "sprite": "a", "sortingLayerName": "Floor99" } ] },
    { "name": "Bad", "layer": 99 } ] })");
  write("prefabs/props/p.json", R"({ "components": [ { "type": "SpriteRenderer", "sprite": "zz" } ] })");
  // The content is a valid empty prefab; only the space and capitals in its file name are there to
  // be reported.
  write("prefabs/Bad Name.json", R"({})");
  gHookRuns = 0;
  auto problems = checkContent(dir.string());
  std::string all;
  for (auto& p : problems) all += std::string(p.what()) + "\n";
  const char* expected[] = {"scene 1 \"scenes/gone.json\" does not exist",
                            "a.json: object \"/Bad\", field \"layer\"",
                            "a.json: object \"/Grumpy\", component SpriteRenderer, field \"sortingLayerName\": no sorting layer \"Floor99\"",
                            "a.json: object \"/Grumpy\", field \"name\": no grumpy things",
                            "p.json: object \"p\", component SpriteRenderer, field \"sprite\": no sprite named \"zz\"",
                            "\"Bad Name\" is not a prefab name"};
  // Each once; the game's own checks may add theirs.
  for (const char* e : expected) {
    // The second search starts one character after the first hit, so it finds only a further
    // report of the same problem. A missing line is an EXPECT, not an ASSERT, so the loop goes on
    // and names the others too.
    auto at = all.find(e);
    EXPECT_NE(at, std::string::npos) << "missing: " << e << "\nin:\n" << all;
    if (at != std::string::npos) {
      EXPECT_EQ(all.find(e, at + 1), std::string::npos) << "twice: " << e;
    }
  }
  // One run for scenes/a.json, which is still checked despite its bad layer, and one for a prefab.
  // The scene that does not exist adds none, and only one of the two prefab files counts.
  EXPECT_EQ(gHookRuns, 2) << "once per loaded scene and prefab";
}

}  // namespace
