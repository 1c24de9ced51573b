/*
 * Builds objects in a World from JSON scenes and prefabs. A load runs in two passes inside one
 * batch: the first makes objects and components, sets object keys at once and queues the component
 * fields; the second reads the queued fields, when their reference targets exist, and may build
 * further templates whose fields join the same queue. One Builder holds the state of one load:
 * parsed prefab files, the queue, the prefabs being placed and the roots to undo. transaction()
 * drives the passes, takes everything back if either fails, and lets the objects wake when the
 * batch closes. Given a problem list, guard() records faults and goes on.
 */
#include "engine/data/loader.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <map>

#include "engine/assets.h"
#include "engine/data/content.h"
#include "engine/data/object_fields.h"
#include "engine/world.h"

namespace engine {

namespace {

// Objects nest at most this deep in a world made from files: deeper trees are a broken or
// hostile file, and every walk over the hierarchy would pay for them.
constexpr int kMaxDepth = 100;

// The prefab library lives in the world's asset store, so it goes with its world.
std::map<std::string, Ref<GameObject>>& libraryOf(World& w) {
  // Pruned at each call, so a name whose template is gone counts as not loaded and templateFor()
  // builds it again.
  auto& lib = w.assets().prefabs();
  std::erase_if(lib, [](auto& kv) { return !kv.second; });  // templates dropped since
  return lib;
}

// Callers of applyObjectKey() test this first, since it uses the key's entry without a null check.
bool isObjectKey(const std::string& k) { return findObjectFileKey(k) != nullptr; }

// "ui/Button" gives "Button", the name a prefab's root object has until its file or an instance
// sets another.
std::string stemOf(const std::string& prefabName) {
  auto slash = prefabName.rfind('/');
  return slash == std::string::npos ? prefabName : prefabName.substr(slash + 1);
}

// Keeps empty parts, so that callers can refuse them: "a//b" gives "a", "", "b", and "a/" gives
// "a", "". The result has at least one part, even for an empty string, which is why resolve() may
// look at parts[0].
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (true) {
    size_t slash = path.find('/', pos);
    parts.push_back(path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return parts;
}

// ---- the builder: pass 1 makes objects and components, pass 2 sets the fields.

class Builder {
 public:
  Builder(World& w, const LoadOptions& opts, std::string file) : w_(w), opts_(opts), file_(std::move(file)) {}

  // How a file was reached: the prefab instance or the template reference that brought it in.
  struct Via {
    // Null at the file the load began with. The chain runs from the innermost prefab outwards, the
    // order in which describe() prints it.
    const Via* outer = nullptr;
    std::string prefab;
    std::string file;              // the file that names the prefab
    GameObject* at = nullptr;      // the instance root, or the object whose field refers to it
    Transform* pathRoot = nullptr; // as in that file's Ctx
    std::string component, field;  // for a template reference
  };

  struct Ctx {
    std::string file;              // where the entry is written
    Transform* base = nullptr;     // relative paths start here (null: the entry being built)
    Transform* pathRoot = nullptr; // error paths are written from here (null in scenes: absolute)
    bool scene = false;            // "/" paths allowed
    bool tmpl = false;             // build templates
    Via* via = nullptr;
  };

  // Two levels of guard: a fault in the document's own shape ends the scene, while a fault in one
  // root entry costs only that entry when problems are collected. A document without "objects" is
  // an empty scene, not an error.
  std::vector<GameObject*> buildScene(const Json& doc) {
    const std::string& file = file_;
    Ctx ctx{file, nullptr, nullptr, true, opts_.asTemplates};
    std::vector<GameObject*> roots;
    guard([&] {
      if (!doc.is_object()) throw DataError(file, "", "", "", "a scene is an object with \"objects\"");
      for (auto& [k, _] : doc.items())
        if (k != "objects" && k != "comment") throw DataError(file, "", "", "", "unknown key " + inQuotes(k));
      if (!doc.contains("objects")) return;
      const Json& objs = doc["objects"];
      if (!objs.is_array()) throw DataError(file, "", "", "", "\"objects\" must be an array");
      for (const Json& e : objs)
        guard([&] {
          // Paths starting with "/" are looked up among these roots in pass 2, when the list is
          // complete, so an entry may refer to a root written after it.
          if (GameObject* o = build(e, nullptr, ctx, "GameObject", 1)) {
            roots.push_back(o);
            sceneRoots_.push_back(o);
          }
        });
    });
    return roots;
  }

  // The prefab's own template; a problem with its file is the caller's to place.
  GameObject* loadTemplate(const std::string& name) {
    if (!validPrefabName(name)) throw DataError(file_, "", "", "", inQuotes(name) + " is not a prefab name");
    // Parsed here first so that a fault in the file leaves as its own DataError. templateFor()
    // would wrap it in a ValueError; it now finds the document already in docs_.
    prefabDoc(name);
    return templateFor(name, nullptr);
  }

  // Throws ValueError for a bad name or an unreadable file, so that a field naming the prefab gets
  // the blame with its own place. Faults inside the prefab's entries leave as DataError, already
  // placed. Fields of a newly built template are only queued here: setFields() has to run before
  // they hold their values.
  GameObject* templateFor(const std::string& name, Via* via) {
    if (!validPrefabName(name)) throw ValueError(inQuotes(name) + " is not a prefab name");
    auto& lib = libraryOf(w_);
    if (auto it = lib.find(name); it != lib.end()) return it->second.get();
    const Json* doc = nullptr;
    try {
      doc = &prefabDoc(name);
    } catch (const DataError& e) {
      throw ValueError("prefab " + inQuotes(name) + ": " + e.what());
    }
    // A template is a tree of its own, so the check for a prefab containing itself starts afresh
    // with this name alone. Both ways out put the old stack back.
    auto savedStack = std::move(instanceStack_);
    instanceStack_ = {name};
    Ctx ctx{prefabFile(w_, name), nullptr, nullptr, false, true, via};
    GameObject* root = nullptr;
    try {
      root = build(*doc, nullptr, ctx, stemOf(name), 1);
    } catch (...) {
      instanceStack_ = std::move(savedStack);
      throw;
    }
    instanceStack_ = std::move(savedStack);
    if (!root) throw ValueError("prefab " + inQuotes(name) + " did not load");
    lib[name] = root;  // before its fields, so that it may refer to itself
    addedPrefabs_.push_back(name);
    return root;
  }

  // Pass 2. Template loads on the way add more entries, taken in the same loop.
  void setFields() {
    for (size_t i = 0; i < pending_.size(); ++i) {
      // A copy, not a reference: reading the field may load a template, which pushes to pending_
      // and can move its elements.
      Pending p = pending_[i];
      if (p.replaced) continue;
      guard([&] {
        auto fields = reflectFields(*p.comp);
        // Found without a null check because takeFields() refused unknown names before queueing
        // them.
        const NamedField* f = findField(fields, p.field);
        FieldReader reader;
        reader.assets = &w_.assets();
        reader.resolvePath = [&](const std::string& path) { return resolve(path, p.ctx); };
        reader.resolvePrefab = [&](const std::string& name, const std::string& sub) {
          // Recorded before the template is built, so that faults inside it can tell which field
          // asked for it. The address stays good because push_back on a deque does not move its
          // elements.
          vias_.push_back({p.ctx.via, name, p.ctx.file, p.obj, p.ctx.pathRoot, p.compLabel, p.field});
          GameObject* t = templateFor(name, &vias_.back());
          // Without a sub-path the reference means the template's root; otherwise the object below
          // it.
          if (sub.empty() || sub == ".") return t;
          return &findBelow(t->transform(), splitPath(sub), sub).gameObject();
        };
        try {
          readField(f->value, *p.value, reader);
        } catch (const ValueError& e) {
          std::string field = p.field;
          // Joins the place inside the value to the field's name: for field "points", a place of
          // "[2]" gives "points[2]" and "x" gives "points.x".
          if (!e.where.empty()) field += (e.where[0] == '[' ? "" : ".") + e.where;
          throw error(p.ctx, where(*p.obj, p.ctx), p.compLabel, field, e.what());
        }
      });
    }
  }

  // Everything the load made goes at once: one destroy for all roots, not one per root.
  void rollback() {
    // Live objects and templates are destroyed through different calls, so each kind gets a holder
    // of its own, made only when the first such root turns up.
    GameObject* liveHolder = nullptr;
    GameObject* templateHolder = nullptr;
    for (auto& ref : roots_) {
      GameObject* o = ref.get();
      if (!o) continue;
      GameObject*& holder = o->isTemplate() ? templateHolder : liveHolder;
      if (!holder) holder = o->isTemplate() ? &w_.createTemplate("(rolled back)") : &w_.createObject("(rolled back)");
      o->transform().setParent(&holder->transform(), false);
    }
    if (liveHolder) w_.destroyImmediate(*liveHolder);
    if (templateHolder) w_.destroyTemplate(*templateHolder);
    auto& lib = libraryOf(w_);
    // Only names added by this load go; templates that were in the library before it stay.
    for (auto& n : addedPrefabs_) lib.erase(n);
  }

  // Collecting: past the limit, problems are only counted, and one line says how many.
  void closeProblems() {
    if (opts_.problems && unreported_ > 0)
      opts_.problems->emplace_back(file_, "", "", "", "and " + std::to_string(unreported_) + " more problems");
  }

 private:
  // One component field waiting for pass 2. `value` points into the parsed document, either the
  // caller's or one in docs_, so that document must stay alive and unchanged until setFields() is
  // done.
  struct Pending {
    Component* comp;
    std::string field;
    const Json* value;
    Ctx ctx;
    GameObject* obj;
    std::string compLabel;
    bool replaced = false;
  };

  // Without a problem list an error goes straight through and ends the load. With one, a DataError
  // stops here, so the guard's extent decides how much is skipped: one field, one component, one
  // child. Other exceptions pass in both cases. With maxProblems at 2 and five faults, two are
  // listed and closeProblems() adds "and 3 more problems".
  template <class F>
  void guard(F&& f) {
    if (!opts_.problems) {
      f();
      return;
    }
    try {
      f();
    } catch (const DataError& e) {
      if (reported_ < opts_.maxProblems) {
        opts_.problems->push_back(e);
        ++reported_;
      } else {
        ++unreported_;
      }
    }
  }

  // An object's path as a file's reader sees it: from the scene root, or from the prefab's.
  // Built once per message, in one pass.
  std::string where(const GameObject& obj, const Ctx& ctx) const { return pathOf(obj, ctx.pathRoot); }
  // Collects names from the object upwards and joins them in reverse. The walk stops at the parent
  // of `pathRoot`, so the root's own name is included: Hand under Arm under the root Robot reads
  // "Robot/Arm/Hand". With no root it goes to the top and starts with a slash, as in
  // "/Room/Robot/Arm/Hand".
  static std::string pathOf(const GameObject& obj, const Transform* pathRoot) {
    std::vector<const std::string*> names;
    const Transform* stop = pathRoot ? pathRoot->parent() : nullptr;
    for (const Transform* t = &obj.transform(); t && t != stop; t = t->parent()) names.push_back(&t->gameObject().name());
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) p += (p.empty() && pathRoot ? "" : "/") + shown(**it);
    return p;
  }

  static std::string describe(const Via* via) {
    std::string text;
    for (; via; via = via->outer) {
      if (!text.empty()) text += "; ";
      const std::string at = via->at ? pathOf(*via->at, via->pathRoot) : "";
      // Only a template reference carries a field name, so an empty one marks a placed instance.
      if (via->field.empty())
        text += "in prefab " + inQuotes(via->prefab) + " placed at " + inQuotes(at) + " in " + via->file;
      else
        text += "in prefab " + inQuotes(via->prefab) + " named by " + via->file + " object " + inQuotes(at) + ", component " +
                via->component + ", field " + inQuotes(via->field);
    }
    return text;
  }

  DataError error(const Ctx& ctx, const std::string& objectPath, const std::string& component, const std::string& field,
                  const std::string& reason) const {
    return DataError(ctx.file, objectPath, component, field, reason, describe(ctx.via));
  }

  const Json& prefabDoc(const std::string& name) {
    auto it = docs_.find(name);
    if (it != docs_.end()) return it->second;
    // The right side runs first, so a file that fails to parse leaves no entry behind. References
    // handed out stay good as more files are added, since map nodes do not move; queued fields
    // point into these documents.
    return docs_[name] = parseJsonFile(prefabFile(w_, name));
  }

  // The object at parts below `from`; messages name the path as written.
  static Transform& findBelow(Transform& from, const std::vector<std::string>& parts, const std::string& written) {
    // Siblings may share a name, so all children are counted at each step, and a name that fits
    // two is refused instead of taking the first. With no parts the result is `from` itself.
    Transform* cur = &from;
    for (const std::string& part : parts) {
      if (part.empty()) throw ValueError("bad path " + inQuotes(written) + ": an empty name between slashes");
      Transform* next = nullptr;
      int found = 0;
      for (Transform* c : cur->children())
        if (c->gameObject().name() == part) {
          next = c;
          ++found;
        }
      if (found == 0) throw ValueError("no object at " + inQuotes(written));
      if (found > 1) throw ValueError("more than one object at " + inQuotes(written));
      cur = next;
    }
    return *cur;
  }

  // Three forms: "." is the base object, "/Room/Lamp" starts at a root of the scene being loaded,
  // and "Lamp" or "./Lamp" starts below the base. Objects that were in the world before this load
  // are not found by a "/" path, because only sceneRoots_ is searched.
  GameObject* resolve(const std::string& path, const Ctx& ctx) {
    if (path.empty()) throw ValueError("empty path (use null for no reference)");
    if (path == ".") return &ctx.base->gameObject();
    if (path[0] == '/') {
      if (!ctx.scene)
        throw ValueError(inQuotes(path) + ": paths from the scene root are for scenes; in a prefab paths start at its root");
      std::vector<std::string> parts = splitPath(path.substr(1));
      if (parts[0].empty()) throw ValueError("bad path " + inQuotes(path) + ": an empty name between slashes");
      GameObject* root = nullptr;
      int found = 0;
      for (GameObject* r : sceneRoots_)
        if (r->name() == parts[0]) {
          root = r;
          ++found;
        }
      if (found == 0) throw ValueError("no object at " + inQuotes(path));
      if (found > 1) throw ValueError("more than one object at " + inQuotes(path));
      // The root has used up the first name: "/Room/Lamp" goes on with "Lamp", and "/Room" goes on
      // with nothing and gives the root.
      parts.erase(parts.begin());
      return &findBelow(root->transform(), parts, path).gameObject();
    }
    return &findBelow(*ctx.base, splitPath(path.rfind("./", 0) == 0 ? path.substr(2) : path), path).gameObject();
  }

  // The last value queued for a field wins. A prefab's own fields are queued before an instance's
  // overrides, so when "speed" sits at position 3 and an override arrives at 9, entry 3 is marked
  // and index_ moves to 9. The entry is marked, not erased, because index_ holds positions. A
  // replaced value is never read, so it cannot raise an error either.
  void setPending(Component& comp, const std::string& field, const Json& value, const Ctx& ctx, GameObject& obj) {
    auto key = std::make_pair(&comp, field);
    if (auto it = index_.find(key); it != index_.end()) pending_[it->second].replaced = true;
    index_[key] = pending_.size();
    pending_.push_back({&comp, field, &value, ctx, &obj, comp.typeName()});
  }

  // Takes effect at once, unlike component fields, and with an empty reader, which has nothing to
  // resolve references with.
  void applyObjectKey(GameObject& obj, const std::string& k, const Json& v, const Ctx& ctx) {
    const ObjectField* f = findObjectFileKey(k);
    try {
      FieldValue value = f->value(obj);
      // Two numbers are enough for a Vec3 here: [4, 7] is read as [4, 7, z], where z is the key's
      // own zLeftOut. The number is added to a copy, as the document is shared by all instances of
      // a prefab.
      if (value.kind == FieldKind::Vec3 && v.is_array() && v.size() == 2) {
        Json full = v;
        full.push_back(f->zLeftOut);
        readField(value, full, {});
      } else {
        readField(value, v, {});
      }
    } catch (const ValueError& e) {
      throw error(ctx, where(obj, ctx), "", k, e.what());
    }
  }

  // The fields of one component entry (which also holds its "type"), or of one component's
  // overrides: set in pass 2.
  void takeFields(Component& comp, const std::string& label, const Json& entry, bool typed, GameObject& obj,
                  const Ctx& ctx) {
    // Names are checked now and values read later. Each key has its own guard, so one unknown
    // field does not hide faults in the others. `typed` skips "type" only in component entries; in
    // overrides it is looked up like any other key.
    auto fields = reflectFields(comp);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& k = it.key();
      if (typed && k == "type") continue;
      guard([&] {
        if (!findField(fields, k)) throw error(ctx, where(obj, ctx), label, k, "unknown field");
        setPending(comp, k, *it, ctx, obj);
      });
    }
  }

  void addComponent(GameObject& obj, const Json& entry, const Ctx& ctx) {
    // Always throws, so the code after each call may rely on the condition just checked.
    auto bad = [&](const std::string& comp, const std::string& reason) {
      throw error(ctx, where(obj, ctx), comp, "", reason);
    };
    if (!entry.is_object()) bad("", "a component entry is an object with \"type\"");
    if (!entry.contains("type") || !entry["type"].is_string()) bad("", "a component entry needs \"type\"");
    const std::string type = entry["type"].get<std::string>();
    if (type == "Transform") bad(type, "the transform is set with \"position\", \"rotation\" and \"scale\"");
    auto made = TypeRegistry::instance().create(type);
    if (!made) bad(shown(type), "unknown component type");
    Component& comp = obj.addComponent(std::move(made));
    takeFields(comp, type, entry, true, obj, ctx);
  }

  // Keys are object paths below the instance root, "." being the root itself. Under each, a key is
  // either an object key, set at once, or "Type" or "Type#N", whose fields are queued over the
  // prefab's own.
  void applyOverrides(GameObject& root, const Json& overrides, const Ctx& ctx) {
    if (!overrides.is_object()) throw error(ctx, where(root, ctx), "", "overrides", "expected an object of object paths");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      guard([&] {
        const std::string& path = it.key();
        GameObject* target = &root;
        if (path != ".") {
          try {
            target = &findBelow(root.transform(), splitPath(path.rfind("./", 0) == 0 ? path.substr(2) : path), path)
                          .gameObject();
          } catch (const ValueError& e) {
            throw error(ctx, where(root, ctx), "", "overrides", e.what());
          }
        }
        GameObject& obj = *target;
        if (!it->is_object()) throw error(ctx, where(obj, ctx), "", "overrides", "expected an object of changes");
        for (auto ch = it->begin(); ch != it->end(); ++ch) {
          guard([&] {
            const std::string& k = ch.key();
            if (isObjectKey(k)) {
              applyObjectKey(obj, k, *ch, ctx);
              return;
            }
            std::string type = k;
            // Counts from 0 among components of the same type: "Mover" and "Mover#0" are the
            // first, "Mover#1" the second.
            int nth = 0;
            if (auto hash = k.find('#'); hash != std::string::npos) {
              type = k.substr(0, hash);
              try {
                size_t used = 0;
                nth = std::stoi(k.substr(hash + 1), &used);
                // The whole text after '#' must be a number. In "Mover#1x" there are two
                // characters but stoi uses one, so it is refused. An empty or too large number
                // makes stoi throw, and the catch below gives the same message.
                if (used != k.size() - hash - 1 || nth < 0) throw std::invalid_argument(k);
              } catch (const std::exception&) {
                throw error(ctx, where(obj, ctx), shown(k), "", "expected Type or Type#N");
              }
            }
            Component* comp = nullptr;
            // Goes up only for components of the wanted type, because && stops at the first false
            // test.
            int seen = 0;
            for (auto& c : obj.components())
              if (type == c->typeName() && type != "Transform" && seen++ == nth) comp = c.get();
            if (!comp) throw error(ctx, where(obj, ctx), shown(k), "", "the object has no such component");
            if (!ch->is_object()) throw error(ctx, where(obj, ctx), k, "", "expected an object of fields");
            takeFields(*comp, k, *ch, false, obj, ctx);
          });
        }
      });
    }
  }

  // Used for plain entries and for what an instance adds to its prefab. Each component and child
  // is guarded by itself, so one bad entry does not stop its siblings.
  void addParts(GameObject& obj, const Json& entry, const Ctx& ctx, int depth) {
    if (entry.contains("components")) {
      const Json& cs = entry["components"];
      if (!cs.is_array()) throw error(ctx, where(obj, ctx), "", "components", "expected an array");
      for (const Json& c : cs) guard([&] { addComponent(obj, c, ctx); });
    }
    if (entry.contains("children")) {
      const Json& ch = entry["children"];
      if (!ch.is_array()) throw error(ctx, where(obj, ctx), "", "children", "expected an array");
      // The level is that in the world, carried on through prefab instances, so nesting prefabs
      // cannot get past the limit. An object at level 100 may still have an empty "children"
      // array.
      if (!ch.empty() && depth >= kMaxDepth)
        throw error(ctx, where(obj, ctx), "", "children",
                    "objects nest more than " + std::to_string(kMaxDepth) + " levels deep");
      for (const Json& c : ch) guard([&] { build(c, &obj.transform(), ctx, "GameObject", depth + 1); });
    }
  }

  GameObject& make(const std::string& name, Transform* parent, bool tmpl) {
    GameObject& o = tmpl ? w_.createTemplate(name, parent) : w_.createObject(name, parent);
    // Only parentless objects are kept for rollback(); the rest go with their root.
    if (!parent) roots_.push_back(&o);
    return o;
  }

  // `depth` counts the entry's level in the world: 1 for a root.
  GameObject* build(const Json& entry, Transform* parent, const Ctx& ctx, const std::string& defaultName, int depth) {
    // Read only when a message needs it, since working out a path walks up the hierarchy.
    auto parentPath = [&] { return parent ? where(parent->gameObject(), ctx) : std::string(); };
    if (!entry.is_object()) throw error(ctx, parentPath(), "", "", "an object entry must be a JSON object");
    if (entry.contains("prefab")) return buildInstance(entry, parent, ctx, depth);
    for (auto& [k, _] : entry.items())
      if (!isObjectKey(k) && k != "components" && k != "children" && k != "comment") {
        std::string shownName =
            shown(entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : defaultName);
        // Unknown keys are refused before the object is made, so nothing is left in the world. The
        // message must therefore put the path together from the parent's and the name the entry
        // would have had.
        std::string at = parentPath();
        throw error(ctx, at.empty() ? shownName : at + "/" + shownName, "", "", "unknown key " + inQuotes(k));
      }
    GameObject& obj = make(defaultName, parent, ctx.tmpl);
    // A prefab's root entry: the instance it makes is where later messages say it stands.
    if (!ctx.pathRoot && !ctx.scene && ctx.via && !ctx.via->at) ctx.via->at = &obj;
    // The outermost entry of a file sets the null places, and its children get this copy. A
    // relative path in a nested child thus starts at that outermost object, not at the child. An
    // instance entry sets its own base in buildInstance().
    Ctx my = ctx;
    if (!my.base) my.base = &obj.transform();
    if (!my.pathRoot && !my.scene) my.pathRoot = &obj.transform();
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (isObjectKey(it.key())) guard([&] { applyObjectKey(obj, it.key(), *it, my); });
    addParts(obj, entry, my, depth);
    return &obj;
  }

  // Builds the prefab's document under `parent`, then lays the entry's own changes over the
  // result. Messages about the prefab's content use the prefab's context; those about the changes
  // use the context of the file that places it.
  GameObject* buildInstance(const Json& entry, Transform* parent, const Ctx& ctx, int depth) {
    auto bad = [&](const std::string& reason) {
      throw error(ctx, parent ? where(parent->gameObject(), ctx) : "", "", "prefab", reason);
    };
    for (auto& [k, _] : entry.items())
      if (!isObjectKey(k) && k != "prefab" && k != "overrides" && k != "components" && k != "children" &&
          k != "comment")
        bad("unknown key " + inQuotes(k) + " in a prefab instance");
    if (!entry["prefab"].is_string()) bad("expected a prefab name");
    const std::string name = entry["prefab"].get<std::string>();
    if (!validPrefabName(name)) bad(inQuotes(name) + " is not a prefab name");
    // The stack holds the prefabs now being built, one inside the other. With A placing B and B
    // placing A, the second A is found here; without the check the recursion would not end.
    // Placing A twice side by side is fine, since its name is popped after each build.
    if (std::find(instanceStack_.begin(), instanceStack_.end(), name) != instanceStack_.end())
      bad("prefab " + inQuotes(name) + " contains itself");
    const Json* doc = nullptr;
    try {
      doc = &prefabDoc(name);
    } catch (const DataError& e) {
      bad("prefab " + inQuotes(name) + ": " + e.reason);
    }
    // The instance root is made in build(); its path is read when a message needs it.
    vias_.push_back({ctx.via, name, ctx.file, nullptr, ctx.pathRoot, {}, {}});
    Via& via = vias_.back();
    instanceStack_.push_back(name);
    // Base and path root are left null so that the prefab's own root entry fills them in.
    // Template-ness is handed on, so an instance inside a template is part of that template.
    Ctx pctx{prefabFile(w_, name), nullptr, nullptr, false, ctx.tmpl, &via};
    GameObject* root = nullptr;
    try {
      root = build(*doc, parent, pctx, stemOf(name), depth);
    } catch (...) {
      instanceStack_.pop_back();
      throw;
    }
    instanceStack_.pop_back();
    if (!root) return nullptr;
    Ctx ictx = ctx;
    // Paths written in this entry, overrides included, start at the instance's root, whatever base
    // the surrounding entry has.
    ictx.base = &root->transform();
    if (!ictx.pathRoot && !ictx.scene) ictx.pathRoot = &root->transform();
    // The order matters: object keys replace those the prefab set on its root, overrides then see
    // only the prefab's own objects and components, and additions come last. An added Mover
    // therefore cannot shift what "Mover#1" means.
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (isObjectKey(it.key())) guard([&] { applyObjectKey(*root, it.key(), *it, ictx); });
    if (entry.contains("overrides")) guard([&] { applyOverrides(*root, entry["overrides"], ictx); });
    addParts(*root, entry, ictx, depth);
    return root;
  }

  World& w_;
  LoadOptions opts_;
  std::string file_;
  std::map<std::string, Json> docs_;
  std::vector<Pending> pending_;
  // Position in pending_ of the newest value for each component and field.
  std::map<std::pair<Component*, std::string>, size_t> index_;
  // Refs, not plain pointers, so rollback() can skip an object that is already gone.
  std::vector<Ref<GameObject>> roots_;
  std::vector<GameObject*> sceneRoots_;
  std::vector<std::string> instanceStack_;
  std::vector<std::string> addedPrefabs_;
  std::deque<Via> vias_;  // stable: contexts point into it
  size_t reported_ = 0, unreported_ = 0;
};

// Runs a load in one batch; on failure everything it made goes before the error leaves.
template <class F>
auto transaction(World& w, const LoadOptions& opts, const std::string& file, F&& body) {
  // The builder keeps pointers into the documents, so `body` must not hand it one that dies before
  // setFields() has run.
  Builder b(w, opts, file);
  w.beginBatch();
  bool built = false;
  try {
    auto result = body(b);
    b.setFields();
    b.closeProblems();
    // Set before endBatch(), so that an exception while objects wake neither undoes the load nor
    // closes the batch a second time.
    built = true;
    w.endBatch();  // the objects wake here; an error out of an awake is not the file's fault
    return result;
  } catch (...) {
    if (!built) {
      // Before the batch closes, so that half-made objects are destroyed without ever waking.
      b.rollback();
      w.endBatch();
    }
    throw;
  }
}

}  // namespace

// Accepts parts of letters, digits, '_' and '-' joined by single slashes: "enemies/Bat-2" passes,
// while "/Bat", "a//b", "../Bat" and "Bat.json" do not. The name becomes part of a file path, and
// these rules keep it below the prefabs folder.
bool validPrefabName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (const std::string& part : splitPath(name)) {
    if (part.empty() || part == "." || part == "..") return false;
    // The cast is needed because isalnum is undefined for a negative char, which bytes outside
    // ASCII can be.
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  }
  return true;
}

std::string prefabFile(const World& world, const std::string& name) {
  // "enemies/Bat" becomes "prefabs/enemies/Bat.json" under the content folder. The name is not
  // checked here; code that opens the file calls validPrefabName() first. The cast is only to
  // reach assets(), and nothing is changed.
  return joinPath(const_cast<World&>(world).assets().contentDir, "prefabs/" + name + ".json");
}

// `doc` is read during the call only, so the caller may drop it afterwards.
std::vector<GameObject*> loadSceneJson(World& world, const Json& doc, const std::string& fileLabel,
                                       const LoadOptions& opts) {
  return transaction(world, opts, fileLabel, [&](Builder& b) { return b.buildScene(doc); });
}

std::vector<GameObject*> loadSceneText(World& world, const std::string& text, const std::string& fileLabel,
                                       const LoadOptions& opts) {
  Json doc;
  try {
    // Parsed before any builder exists, so a syntax error is thrown or listed here, and the world
    // is left untouched.
    doc = parseJsonText(text, fileLabel);
  } catch (const DataError& e) {
    if (!opts.problems) throw;
    opts.problems->push_back(e);
    return {};
  }
  return loadSceneJson(world, doc, fileLabel, opts);
}

std::vector<GameObject*> loadSceneFile(World& world, const std::string& file, const LoadOptions& opts) {
  std::string text;
  if (!readTextFile(file, text)) {
    DataError e(file, "", "", "", "cannot read the file");
    if (!opts.problems) throw e;
    opts.problems->push_back(e);
    return {};
  }
  return loadSceneText(world, text, file, opts);
}

// There must be a template to return, so a bad name, an unreadable file or a fault in the root
// entry's own shape throws even when problems are collected. Faults in single keys, components and
// children are listed.
GameObject& loadPrefab(World& world, const std::string& name, const LoadOptions& opts) {
  const std::string file = prefabFile(world, name);
  return *transaction(world, opts, file, [&](Builder& b) -> GameObject* {
    try {
      return b.loadTemplate(name);
    } catch (const ValueError& e) {
      throw DataError(file, "", "", "", e.what());
    }
  });
}

// Empty for live objects, and for templates that are not a library entry themselves, such as a
// child inside a prefab.
std::string prefabNameOf(const GameObject& obj) {
  if (!obj.isTemplate()) return {};
  for (auto& [name, ref] : libraryOf(obj.world()))
    if (ref.get() == &obj) return name;
  return {};
}

// Folder and scene list are copied into the loader, so `content` need not outlive this call. The
// world is given the number of scenes, and the index it passes back must be below that, as it is
// used unchecked.
void installSceneLoader(World& world, const ContentSettings& content, std::function<void(const DataError&)> onError) {
  const std::string dir = content.dir;
  const std::vector<std::string> scenes = content.scenes;
  world.setSceneLoader(
      [dir, scenes, onError](World& w, int index) {
        const std::string file = joinPath(dir, scenes[static_cast<size_t>(index)]);
        try {
          loadSceneFile(w, file);
        } catch (const DataError& e) {
          w.log().debug(std::string("Scene load failed: ") + e.what());
          if (onError) onError(e);
        } catch (const std::exception& e) {
          // Never out of the world's own load: its batch must close.
          DataError err(file, "", "", "", e.what());
          w.log().debug(std::string("Scene load failed: ") + err.what());
          if (onError) onError(err);
        }
      },
      static_cast<int>(scenes.size()));
}

}  // namespace engine
