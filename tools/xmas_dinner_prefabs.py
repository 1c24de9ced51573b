import json, os
"""Writes the Christmas dinner prefabs (dishes, pies, plate, oven, sideboard). Run from the repository root."""
R = "content/prefabs"
def dump(path, obj):
    with open(os.path.join(R, path), "w") as f:
        json.dump(obj, f, indent=2); f.write("\n")

def foot(y, w):
    return {"name": "Foot", "layer": 2, "position": [0, y, 0],
            "components": [{"type": "BoxCollider2D", "size": [w, 0.08], "isTrigger": True}, {"type": "Prop_Foot"}]}

def prop_controller(renderer, body, floor_offset, **flags):
    pc = {"type": "Prop_Controller", "propIsOnLevel": 1, "floorOffset": floor_offset, "xPosInPaw": -0.33,
          "yPosInPaw": -0.08, "mySpriteRenderer": renderer, "myRigidbody2D": body, "pickUpClip": "pickup",
          "letGoClip": "let_go", "landingClip": "drop", "pawClip": "paw_take"}
    pc.update(flags)
    return pc

def portion(sprite, in_oven):
    return {
        "name": "Portion", "tag": "Food", "layer": 17,
        "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Floor01", "sortingOrder": 2, "enabled": False},
            {"type": "SortingGroup", "sortingLayerName": "Floor01", "sortingOrder": 1},
            {"type": "BoxCollider2D", "size": [0.8, 0.3], "offset": [0, 0.08], "isTrigger": True, "enabled": False},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1},
            {"type": "AudioSource", "clip": "xmas_portion"},
            dict(prop_controller("Portion", "Portion", 0.14, isportion=True), pickUpClip="xmas_portion"),
            {"type": "XMAS_Dinner_Serving", "ServingDish": ".", "myBoxCollider2D": "Portion"}],
        "children": [foot(-0.14, 0.3), {"name": "Food", "layer": 2, "children": [
            {"name": "Eat", "layer": 2, "components": [{"type": "Prop_Food"}]}]}]}

def dish(name, sprites, portion_sprite, source, comment, touch, floor_offset):
    in_oven = source == "oven"
    comps = [
        {"type": "SpriteRenderer", "sprite": sprites[3], "sortingLayerName": "Floor01", "sortingOrder": 1},
        {"type": "SortingGroup", "sortingLayerName": "Floor01"},
        {"type": "BoxCollider2D", "size": touch[0], "offset": touch[1], "isTrigger": True}]
    if in_oven:
        comps.append({"type": "BoxCollider2D", "size": [0.96, 0.52], "offset": [0, 0.06], "isTrigger": True})
    comps += [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1},
        {"type": "AudioSource", "clip": "pickup"},
        prop_controller(".", ".", floor_offset, isDish=True),
        {"type": "XMAS_Dinner_Dish", "foodSource": source, "PortionCollider2d": "Portion", "inOven": in_oven,
         "mySpriteRenderer": ".", "numberOfServings": 3, "portions03": sprites[3], "portions02": sprites[2],
         "portions01": sprites[1]}]
    return {"name": name, "comment": comment, "tag": "Untagged", "layer": 17, "components": comps,
            "children": [foot(-floor_offset, 0.6), portion(portion_sprite, in_oven)]}

FOODS = ["turkey", "fish", "ham", "potatoes", "carrots", "greens", "sauce", "cake", "pudding"]
for food in FOODS:
    sprites = {k: f"xmas_dish_{food}_{k}" for k in (1, 2, 3)}
    title = food.capitalize()
    dump(f"props/xmas_dinner/oven/dish_{food}.json", dish(
        f"Dish{title}", sprites, f"xmas_portion_{food}", "oven",
        "A Christmas dish made in the oven: while it waits there the whole dish is one touch area (the root's second box) and its portion cannot be taken; picked up, it shuts the oven. Out of the oven a finger on the food takes a portion (three in all) and a finger on the platter moves the dish.",
        ([0.92, 0.2], [0, -0.09]), 0.19))
    dump(f"props/xmas_dinner/table/dish_{food}.json", dish(
        f"TableDish{title}", sprites, f"xmas_portion_{food}", "table",
        "A Christmas dish left on the table when its cover is lifted: a finger on the food takes a portion (three in all), a finger on the platter moves the dish.",
        ([0.92, 0.2], [0, -0.09]), 0.19))
for i in range(6):
    sprites = {k: f"xmas_pie_{i}_{k}" for k in (1, 2, 3)}
    d = dish(f"Pie{i}", sprites, f"xmas_pie_{i}_slice", "table",
             "A Christmas pie of three slices, brought by a reward: a finger on the top takes a slice, a finger on the tin moves the pie.",
             ([0.84, 0.16], [0, -0.12]), 0.2)
    d["children"][1]["components"][2].update({"size": [0.8, 0.3], "offset": [0, 0.06]})
    dump(f"props/xmas_dinner/pies/pie_{i}.json", d)

dump("props/xmas_dinner/plate.json", {
    "name": "ChristmasPlate", "comment": "A Christmas plate: up to three foods let go over it stack on it (two side by side, the third on both); only the top one can be taken off.",
    "tag": "Plate", "layer": 17,
    "components": [
        {"type": "SpriteRenderer", "sprite": "xmas_plate", "sortingLayerName": "Floor01", "sortingOrder": 1},
        {"type": "SortingGroup", "sortingLayerName": "Floor01"},
        {"type": "BoxCollider2D", "size": [0.86, 0.26], "isTrigger": True},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1},
        {"type": "AudioSource", "clip": "pickup"},
        prop_controller(".", ".", 0.14),
        {"type": "XMAS_Plate"}],
    "children": [foot(-0.14, 0.5)]})

dump("fixtures/xmas_oven.json", {
    "name": "ChristmasOven",
    "comment": "The Christmas range, 1.5 wide, pivot where it stands. Its door opens by itself, with the bell, when the timer button's ring is full, on the next of its nine dishes (made 0.42 above its foot, inside); taking the dish out shuts the door. The scene names its timer button.",
    "components": [
        {"type": "SpriteRenderer", "sprite": "xmas_oven", "sortingLayerName": "Furniture", "sortingOrder": 1},
        {"type": "AudioSource"},
        {"type": "XMAS_Oven", "FoodOffset": [0, 0.42], "openClip": "xmas_oven_bell", "closeClip": "oven_close",
         "closedDoor": "xmas_oven_door_closed", "openDoor": "xmas_oven_door_open", "mySpriteRenderer": "Door",
         "myAudioSource": ".",
         "DishList": [{"prefab": f"props/xmas_dinner/oven/dish_{f}"} for f in FOODS]}],
    "children": [{"name": "Door", "components": [
        {"type": "SpriteRenderer", "sprite": "xmas_oven_door_closed", "sortingLayerName": "Furniture", "sortingOrder": 3}]}]})

dump("room/xmas_sideboard.json", {
    "name": "Sideboard",
    "comment": "The Christmas sideboard, 3.4 wide, pivot where it stands: its top (y 0.95, floor 3) carries the covered dinner and the bell, its shelf (y 0.44, floor 2) the plates; both are floors for props only.",
    "components": [{"type": "SpriteRenderer", "sprite": "xmas_sideboard", "sortingLayerName": "Furniture", "sortingOrder": 0}],
    "children": [
        {"name": "Top", "layer": 10, "position": [0, 0.95, 0], "components": [
            {"type": "BoxCollider2D", "size": [3.36, 0.2], "offset": [0, 0], "isTrigger": True},
            {"type": "ENV_FloorCollider", "collidesWith": "Prop", "floorColliderLevel": 3}]},
        {"name": "Shelf", "layer": 10, "position": [0, 0.44, 0], "components": [
            {"type": "BoxCollider2D", "size": [3.04, 0.16], "offset": [0, -0.04], "isTrigger": True},
            {"type": "ENV_FloorCollider", "collidesWith": "Prop", "floorColliderLevel": 2}]}]})
