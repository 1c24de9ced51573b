#pragma once
// The one dictionary of scene labels: collision layers, object tags, sorting layers and floor
// numbers. Scenes assign them; behaviours compare them. Name a label here, never as a literal
// elsewhere, so that a typo is a compile error instead of a rule that silently never fires.
#include <cstdint>
#include <string>
#include <vector>

namespace pawhouse {

// Collision layers (the engine's layer indices; compared as plain integers).
namespace Layer {
inline constexpr int IgnoreRaycast = 2;  // never picked by a touch
inline constexpr int Tappable = 8;       // fixtures with a Tap_Controller
inline constexpr int PropSurface = 9;    // surfaces only props stand on
inline constexpr int FloorSurface = 10;  // floors and stairs for characters and props
inline constexpr int Character = 12;     // the root of every character
inline constexpr int Paw = 15;           // a character's arm collider
inline constexpr int Prop = 17;          // the root of every movable prop
inline constexpr int Backdrop = 21;      // the scenery behind the house; dragging it pans
// The touch pick's skip mask: the ray-cast-ignore layer and no other.
inline constexpr uint32_t PickSkipMask = 1u << IgnoreRaycast;
}  // namespace Layer

// Object tags, compared whole and case-sensitive.
namespace Tag {
inline constexpr const char* Untagged = "Untagged";      // the engine's default
inline constexpr const char* MainCamera = "MainCamera";  // what engine::Camera::main() looks for
inline constexpr const char* Doll = "Doll";
inline constexpr const char* PropMask = "PropMask";
inline constexpr const char* DollMask = "DollMask";
inline constexpr const char* DollArm = "DollArm";
inline constexpr const char* DollBody = "DollBody";
inline constexpr const char* DollHead = "DollHead";
inline constexpr const char* DollFace = "DollFace";
inline constexpr const char* Butt = "Butt";
inline constexpr const char* Chair = "Chair";
inline constexpr const char* Bed = "Bed";
inline constexpr const char* Staircase = "Staircase";
inline constexpr const char* CharacterDrawer = "CharacterDrawer";
inline constexpr const char* LeftEdge = "LeftEdge";
inline constexpr const char* RightEdge = "RightEdge";
inline constexpr const char* Bin = "Bin";
inline constexpr const char* Toilet = "Toilet";
inline constexpr const char* Plate = "Plate";
inline constexpr const char* Container = "Container";
inline constexpr const char* Machine = "Machine";
inline constexpr const char* CupboardDoor = "CupboardDoor";
inline constexpr const char* ClosetDoor = "ClosetDoor";
inline constexpr const char* Hob = "Hob";
inline constexpr const char* ShopCounter = "ShopCounter";
inline constexpr const char* Food = "Food";
inline constexpr const char* Drink = "Drink";
inline constexpr const char* Bottle = "Bottle";
inline constexpr const char* Costume = "Costume";
inline constexpr const char* Hat = "Hat";
inline constexpr const char* Accessory = "Accessory";
inline constexpr const char* Perfume = "Perfume";
inline constexpr const char* Trolley = "Trolley";
inline constexpr const char* ToiletPaper = "ToiletPaper";
inline constexpr const char* ToiletRoll = "ToiletRoll";
inline constexpr const char* KitchenRoll = "KitchenRoll";
inline constexpr const char* DeliveryBox = "DeliveryBox";
inline constexpr const char* PizzaBox = "PizzaBox";
inline constexpr const char* GroceryBag = "GroceryBag";
inline constexpr const char* Unpurchased = "Unpurchased";
}  // namespace Tag

// Sorting-layer names the code sets or compares (the floor bands come from the functions below).
namespace SortingLayer {
inline constexpr const char* Default = "Default";
inline constexpr const char* Selected = "Selected";  // whatever is being dragged
inline constexpr const char* Characters = "Characters";  // a prop held in a free character's paw
inline constexpr const char* CharacterDrawer = "CharacterDrawer";
inline constexpr const char* Furniture = "Furniture";  // a seated character
inline constexpr const char* HiddenDoll = "HiddenDoll";  // a character in bed
inline constexpr const char* Props = "Props";
inline constexpr const char* Shelves = "Shelves";
inline constexpr const char* Shelves00 = "Shelves00";
inline constexpr const char* HiddenShelves02 = "HiddenShelves02";
inline constexpr const char* HiddenShelves03 = "HiddenShelves03";
inline constexpr const char* Floor20 = "Floor20";  // a prop just released, or refused by a paw
// What the floor tables return for a floor number that has no layer.
inline constexpr const char* Invalid = "invalid";
}  // namespace SortingLayer

// Floor numbers (`FloorLayer` of a character or prop).
namespace Floor {
inline constexpr int First = 1;   // "Floor01"
inline constexpr int Last = 25;   // "Floor25"
inline constexpr int HiddenDoll = -2;  // a character in bed
inline constexpr int LowestShelf = -3;  // props only: "HiddenShelves03"
// Staircase numbers: 51..53 and 54..56 map to "Staircase01".."Staircase03".
inline constexpr int StaircaseFirst = 51;
inline constexpr int StaircaseLast = 56;
}  // namespace Floor

// The sorting layer of a character standing on a floor number, or SortingLayer::Invalid.
std::string DollSortingLayerForFloor(int floorNumber);
// The sorting layer of a prop standing on a floor number, or SortingLayer::Invalid.
std::string PropSortingLayerForFloor(int floorNumber);
// The depth band of a floor: -N - 10 plus the fraction (in (-1, 0]) of the old depth, which
// carries the order within the floor.
float FloorBandDepth(int floorNumber, float oldDepth);
// The top of a floor's depth band, -N - 10: what rests on floor N lies in (top - 1, top].
float FloorBandTop(int floorNumber);
// The depth of a character or prop resting in the band that starts at `bandTop`, for its order in
// layer: the fraction carries the order modulo 100 (order 120 gives top - 0.2, order 100 the top).
// Worked out from the integer order each time: hundredths added up in a float drift, and a few
// hundred steps later the object sits outside its band.
float OrderDepth(float bandTop, int orderInLayer);
// The depth after the object stepped back one order (its order already lowered). Resting in its
// band with a fraction, the depth follows the order again; at the top of its band (no fraction)
// it stays; below its band (held, worn, stored) it moves a hundredth back.
float SteppedBackDepth(float depth, float bandTop, int orderInLayer);

// Everything the content check compares scene data against.
const std::vector<std::string>& AllTags();        // every tag above, Untagged and MainCamera included
const std::vector<int>& AllCollisionLayers();     // 0 (the default) and every layer above
const std::vector<std::string>& AllSortingLayers();  // every sorting layer the code sets

}  // namespace pawhouse
