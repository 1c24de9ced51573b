#pragma once
// The content folder: settings files and assets (docs/DATA.md). Each reader throws DataError.
#include <map>
#include <string>
#include <vector>

#include "engine/data/fields.h"

namespace engine {

class World;
struct AnimatorController;

struct ContentSettings {
  std::string dir;                        // the content folder
  std::vector<std::string> scenes;        // build index -> scene file, relative to dir
  std::vector<std::string> sortingLayers; // back to front
  std::map<int, std::string> layerNames;  // collision layer names
};

// Reads the settings files and every asset into the world: sorting layers, the layer matrix,
// sprites, clips, fonts and animator controllers. Sets world.assets().contentDir.
ContentSettings loadContent(World& world, const std::string& contentDir);

// The single readers, for tests and tools.
std::vector<std::string> readBuildList(const std::string& file);
std::vector<std::string> readSortingLayers(World& world, const std::string& file);
std::map<int, std::string> readPhysicsSettings(World& world, const std::string& file);
void readSpriteManifest(World& world, const std::string& file, const std::string& artDir);
void readClips(World& world, const std::string& audioDir);
void readFonts(World& world, const std::string& fontDir);
void readControllers(World& world, const std::string& animDir);
// One controller document; sprites it names must already be in the world's assets.
void parseController(World& world, AnimatorController& out, const Json& doc, const std::string& file);

// Pixel size of an SVG from its width and height (or its viewBox); false when it has none.
bool svgPixelSize(const std::string& svgText, float& width, float& height);
// Length in seconds of a RIFF WAV file's data; false when it is not one.
bool wavLength(const std::string& bytes, float& seconds);

// File helpers shared by the data layer.
bool readTextFile(const std::string& path, std::string& out);
Json parseJsonFile(const std::string& path);  // DataError naming the file and the place
Json parseJsonText(const std::string& text, const std::string& fileLabel);
std::string joinPath(const std::string& dir, const std::string& rel);

}  // namespace engine
