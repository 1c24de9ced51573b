/*
 * Turns floor numbers and orders in layer into sorting-layer names and depths, and builds the
 * lists that scene data is compared against. The name functions and the list of sorting layers go
 * through the same formatter, so a band name returned for a floor is spelled exactly as in the
 * list. The depth functions share one scale, on which a higher floor number lies at a lower depth.
 * The only lasting state is the three lists, each built on its first call and then returned by
 * reference.
 */
#include "game/interaction/SceneLabels.h"

#include <cmath>
#include <cstdio>

namespace pawhouse {

namespace {

// Pads to at least two digits: 5 gives "Floor05", 25 gives "Floor25". Text beyond 31 characters
// would be cut, not written past the buffer.
std::string twoDigits(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}

std::string floorLayer(int n) { return twoDigits("Floor", n); }

}  // namespace

// Worked staircase case: 54 gives (54 - 51) % 3 + 1 = 1, the same layer as 51.
std::string DollSortingLayerForFloor(int n) {
  // The same number -2 means a hidden shelf in the prop function, so the two mappings cannot be
  // merged.
  if (n == Floor::HiddenDoll) return SortingLayer::HiddenDoll;
  if (n >= Floor::First && n <= Floor::Last) return floorLayer(n);
  // 51..53 and 54..56 share the three staircase layers; the triples differ only in how the
  // character snaps onto the stairs.
  if (n >= Floor::StaircaseFirst && n <= Floor::StaircaseLast)
    return twoDigits("Staircase", (n - Floor::StaircaseFirst) % 3 + 1);
  // Reached by 0, -1 and 26 to 50, for example.
  return SortingLayer::Invalid;
}

std::string PropSortingLayerForFloor(int n) {
  switch (n) {
    case -3: return SortingLayer::HiddenShelves03;
    case -2: return SortingLayer::HiddenShelves02;
    case -1: return SortingLayer::Shelves00;
    case 0: return SortingLayer::Shelves;
    default: break;
  }
  if (n >= Floor::First && n <= Floor::Last) return floorLayer(n);
  return SortingLayer::Invalid;
}

float FloorBandDepth(int floorNumber, float oldDepth) {
  // Rounding up keeps the fraction at or below zero: -12.3 + 12 leaves -0.3, so floor 5 yields
  // -15.3. A whole depth lands on the band top.
  const float fraction = oldDepth - std::ceil(oldDepth);
  return static_cast<float>(-floorNumber - 10) + fraction;
}

float FloorBandTop(int floorNumber) { return static_cast<float>(-floorNumber - 10); }

float OrderDepth(float bandTop, int orderInLayer) {
  // The remainder keeps the sign of a negative order, hence the second step: -5 becomes 95, and
  // the depth stays inside the band.
  const int hundredths = ((orderInLayer % 100) + 100) % 100;
  return bandTop - static_cast<float>(hundredths) / 100.0f;
}

float SteppedBackDepth(float depth, float bandTop, int orderInLayer) {
  // The negated test also returns NaN unchanged.
  if (!(depth < bandTop)) return depth;
  // With top -15 and the order lowered to 19, -15.2 becomes -15.19. Exactly top - 1 already counts
  // as below the band.
  if (depth > bandTop - 1.0f) return OrderDepth(bandTop, orderInLayer);
  return depth + 0.01f;
}

// Kept by hand: a tag added to the header must be added here too.
const std::vector<std::string>& AllTags() {
  static const std::vector<std::string> tags = {
      Tag::Untagged,  Tag::MainCamera,   Tag::Doll,        Tag::PropMask,        Tag::DollMask,
      Tag::DollArm,   Tag::DollBody,     Tag::DollHead,    Tag::DollFace,        Tag::Butt,
      Tag::Chair,     Tag::Bed,          Tag::Staircase,   Tag::CharacterDrawer, Tag::LeftEdge,
      Tag::RightEdge, Tag::Bin,          Tag::Toilet,      Tag::Plate,           Tag::Container,
      Tag::Machine,   Tag::CupboardDoor, Tag::ClosetDoor,  Tag::Hob,             Tag::ShopCounter,
      Tag::Food,      Tag::Drink,        Tag::Bottle,      Tag::Costume,         Tag::Hat,
      Tag::Accessory, Tag::Perfume,      Tag::Trolley,     Tag::ToiletPaper,     Tag::ToiletRoll,
      Tag::KitchenRoll, Tag::DeliveryBox, Tag::PizzaBox,   Tag::GroceryBag,      Tag::Unpurchased};
  return tags;
}

const std::vector<int>& AllCollisionLayers() {
  static const std::vector<int> layers = {0,
                                          Layer::IgnoreRaycast,
                                          Layer::Tappable,
                                          Layer::PropSurface,
                                          Layer::FloorSurface,
                                          Layer::Character,
                                          Layer::Paw,
                                          Layer::Prop,
                                          Layer::Backdrop};
  return layers;
}

const std::vector<std::string>& AllSortingLayers() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v = {SortingLayer::Default,         SortingLayer::Selected,
                                  SortingLayer::Characters,      SortingLayer::CharacterDrawer,
                                  SortingLayer::Furniture,       SortingLayer::HiddenDoll,
                                  SortingLayer::Props,           SortingLayer::Shelves,
                                  SortingLayer::Shelves00,       SortingLayer::HiddenShelves02,
                                  SortingLayer::HiddenShelves03};
    // Floor20 enters through this loop, so it is not listed above.
    for (int n = Floor::First; n <= Floor::Last; ++n) v.push_back(floorLayer(n));
    for (int n = 1; n <= 3; ++n) v.push_back(twoDigits("Staircase", n));
    return v;
  }();
  return names;
}

}  // namespace pawhouse
