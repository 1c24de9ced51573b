#include "engine/data/loader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "engine/assets.h"
#include "engine/data/content.h"
#include "engine/world.h"

namespace engine {

namespace {

// ---- the per-world prefab library

struct Library {
  std::map<std::string, Ref<GameObject>> prefabs;
};
std::map<const World*, Library>& libraries() {
  static std::map<const World*, Library> libs;
  return libs;
}
Library& libraryOf(const World& w) {
  Library& lib = libraries()[&w];
  // A world made at the address of a dead one finds only null handles here.
  std::erase_if(lib.prefabs, [](auto& kv) { return !kv.second; });
  return lib;
}

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

bool isObjectKey(const std::string& k) {
  for (const char* key : kObjectKeys)
    if (k == key) return true;
  return false;
}

std::string stemOf(const std::string& prefabName) {
  auto slash = prefabName.rfind('/');
  return slash == std::string::npos ? prefabName : prefabName.substr(slash + 1);
}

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
  Builder(World& w, const LoadOptions& opts) : w_(w), opts_(opts) {}

  struct Ctx {
    std::string file;              // where the entry is written
    Transform* base = nullptr;     // relative paths start here (null: the entry being built)
    Transform* pathRoot = nullptr; // error paths are written from here (null in scenes: absolute)
    bool scene = false;            // "/" paths allowed
    bool tmpl = false;             // build templates
  };

  std::vector<GameObject*> buildScene(const Json& doc, const std::string& file) {
    Ctx ctx{file, nullptr, nullptr, true, opts_.asTemplates};
    std::vector<GameObject*> roots;
    guard([&] {
      if (!doc.is_object()) throw DataError(file, "", "", "", "a scene is an object with \"objects\"");
      for (auto& [k, _] : doc.items())
        if (k != "objects" && k != "comment") throw DataError(file, "", "", "", "unknown key \"" + k + "\"");
      if (!doc.contains("objects")) return;
      const Json& objs = doc["objects"];
      if (!objs.is_array()) throw DataError(file, "", "", "", "\"objects\" must be an array");
      for (const Json& e : objs)
        guard([&] {
          if (GameObject* o = build(e, nullptr, ctx, "GameObject")) {
            roots.push_back(o);
            sceneRoots_.push_back(o);
          }
        });
    });
    return roots;
  }

  GameObject* templateFor(const std::string& name) {
    if (!validPrefabName(name)) throw ValueError("\"" + name + "\" is not a prefab name");
    Library& lib = libraryOf(w_);
    if (auto it = lib.prefabs.find(name); it != lib.prefabs.end()) return it->second.get();
    const Json& doc = prefabDoc(name);
    auto savedStack = std::move(instanceStack_);
    instanceStack_ = {name};
    Ctx ctx{prefabFile(w_, name), nullptr, nullptr, false, true};
    GameObject* root = build(doc, nullptr, ctx, stemOf(name));
    instanceStack_ = std::move(savedStack);
    if (!root) throw ValueError("prefab \"" + name + "\" did not load");
    lib.prefabs[name] = root;  // before its fields, so that it may refer to itself
    addedPrefabs_.push_back(name);
    return root;
  }

  // Pass 2. Template loads on the way add more entries, taken in the same loop.
  void setFields() {
    for (size_t i = 0; i < pending_.size(); ++i) {
      Pending p = pending_[i];
      if (p.replaced) continue;
      guard([&] {
        auto fields = reflectFields(*p.comp);
        const NamedField* f = findField(fields, p.field);
        FieldReader reader;
        reader.assets = &w_.assets();
        reader.resolvePath = [&](const std::string& path) { return resolve(path, p.ctx); };
        reader.resolvePrefab = [&](const std::string& name, const std::string& sub) {
          GameObject* t = templateFor(name);
          if (sub.empty() || sub == ".") return t;
          return &findBelow(t->transform(), sub).gameObject();
        };
        try {
          readField(f->value, *p.value, reader);
        } catch (const ValueError& e) {
          std::string field = p.field;
          if (!e.where.empty()) field += (e.where[0] == '[' ? "" : ".") + e.where;
          throw DataError(p.ctx.file, where(*p.obj, p.ctx), p.compLabel, field, e.what());
        }
      });
    }
  }

  void rollback() {
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
      GameObject* o = it->get();
      if (!o) continue;
      if (o->isTemplate()) w_.destroyTemplate(*o);
      else w_.destroyImmediate(*o);
    }
    Library& lib = libraryOf(w_);
    for (auto& n : addedPrefabs_) lib.prefabs.erase(n);
  }

 private:
  struct Pending {
    Component* comp;
    std::string field;
    const Json* value;
    Ctx ctx;
    GameObject* obj;
    std::string compLabel;
    bool replaced = false;
  };

  template <class F>
  void guard(F&& f) {
    if (!opts_.problems) {
      f();
      return;
    }
    try {
      f();
    } catch (const DataError& e) {
      opts_.problems->push_back(e);
    }
  }

  std::string where(const GameObject& obj, const Ctx& ctx) const {
    if (!ctx.pathRoot) return "/" + obj.path();
    std::string p = obj.name();
    for (const Transform* t = obj.transform().parent(); t; t = t->parent()) {
      if (t == ctx.pathRoot->parent()) break;
      p = t->gameObject().name() + "/" + p;
    }
    return p;
  }

  const Json& prefabDoc(const std::string& name) {
    auto it = docs_.find(name);
    if (it != docs_.end()) return it->second;
    return docs_[name] = parseJsonFile(prefabFile(w_, name));
  }

  static Transform& findBelow(Transform& from, const std::string& path) {
    Transform* cur = &from;
    for (const std::string& part : splitPath(path)) {
      if (part.empty()) throw ValueError("bad path \"" + path + "\"");
      Transform* next = nullptr;
      int found = 0;
      for (Transform* c : cur->children())
        if (c->gameObject().name() == part) {
          next = c;
          ++found;
        }
      if (found == 0) throw ValueError("no object at \"" + path + "\"");
      if (found > 1) throw ValueError("more than one object at \"" + path + "\"");
      cur = next;
    }
    return *cur;
  }

  GameObject* resolve(const std::string& rawPath, const Ctx& ctx) {
    try {
      return resolveInner(rawPath, ctx);
    } catch (const ValueError& e) {
      // Name the path as written, not the part that failed.
      std::string m = e.what();
      if (m.rfind("no object at", 0) == 0) throw ValueError("no object at \"" + rawPath + "\"");
      if (m.rfind("more than one", 0) == 0) throw ValueError("more than one object at \"" + rawPath + "\"");
      throw;
    }
  }

  GameObject* resolveInner(const std::string& rawPath, const Ctx& ctx) {
    std::string path = rawPath;
    if (path.empty()) throw ValueError("empty path (use null for no reference)");
    if (path == ".") return &ctx.base->gameObject();
    if (path[0] == '/') {
      if (!ctx.scene) throw ValueError("\"" + path + "\": paths from the scene root are for scenes; in a prefab paths start at its root");
      auto parts = splitPath(path.substr(1));
      GameObject* root = nullptr;
      int found = 0;
      for (GameObject* r : sceneRoots_)
        if (r->name() == parts[0]) {
          root = r;
          ++found;
        }
      if (found == 0) throw ValueError("no object at \"" + path + "\"");
      if (found > 1) throw ValueError("more than one object at \"" + path + "\"");
      if (parts.size() == 1) return root;
      return &findBelow(root->transform(), path.substr(parts[0].size() + 2)).gameObject();
    }
    if (path.rfind("./", 0) == 0) path = path.substr(2);
    return &findBelow(*ctx.base, path).gameObject();
  }

  void setPending(Component& comp, const std::string& field, const Json& value, const Ctx& ctx, GameObject& obj) {
    auto key = std::make_pair(&comp, field);
    if (auto it = index_.find(key); it != index_.end()) pending_[it->second].replaced = true;
    index_[key] = pending_.size();
    pending_.push_back({&comp, field, &value, ctx, &obj, comp.typeName()});
  }

  void applyObjectKey(GameObject& obj, const std::string& k, const Json& v, const Ctx& ctx) {
    auto bad = [&](const std::string& reason) { throw DataError(ctx.file, where(obj, ctx), "", k, reason); };
    Transform& t = obj.transform();
    try {
      if (k == "name") {
        if (!v.is_string()) bad("expected a string");
        obj.setName(v.get<std::string>());
      } else if (k == "tag") {
        if (!v.is_string()) bad("expected a string");
        obj.setTag(v.get<std::string>());
      } else if (k == "layer") {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
          bad("expected a collision layer 0-31, found " + v.dump());
        obj.setLayer(v.get<int>());
      } else if (k == "active") {
        if (!v.is_boolean()) bad("expected true or false");
        obj.setActive(v.get<bool>());
      } else if (k == "position") {
        Vec3 p;
        readField(FieldTraits<Vec3>::make(p), v, {});
        t.setLocalPosition(p);
      } else if (k == "rotation") {
        Quat q;
        readField(FieldTraits<Quat>::make(q), v, {});
        t.setLocalRotation(q);
      } else if (k == "scale") {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) bad("expected [x, y, z] or [x, y]");
        Vec3 s{1, 1, 1};
        Vec2 xy;
        Json two = Json::array({v[0], v[1]});
        readField(FieldTraits<Vec2>::make(xy), two, {});
        s.x = xy.x;
        s.y = xy.y;
        if (v.size() == 3) readField(FieldTraits<float>::make(s.z), v[2], {});
        t.setLocalScale(s);
      }
    } catch (const ValueError& e) {
      bad(e.what());
    }
  }

  void addComponent(GameObject& obj, const Json& entry, const Ctx& ctx) {
    auto bad = [&](const std::string& comp, const std::string& field, const std::string& reason) {
      throw DataError(ctx.file, where(obj, ctx), comp, field, reason);
    };
    if (!entry.is_object()) bad("", "", "a component entry is an object with \"type\"");
    if (!entry.contains("type") || !entry["type"].is_string()) bad("", "", "a component entry needs \"type\"");
    const std::string type = entry["type"].get<std::string>();
    if (type == "Transform") bad(type, "", "the transform is set with \"position\", \"rotation\" and \"scale\"");
    auto made = TypeRegistry::instance().create(type);
    if (!made) bad(type, "", "unknown component type");
    Component& comp = obj.addComponent(std::move(made));
    auto fields = reflectFields(comp);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& k = it.key();
      if (k == "type") continue;
      guard([&] {
        if (k == "enabled") {
          if (!it->is_boolean()) bad(type, k, "expected true or false");
          comp.setEnabled(it->get<bool>());
          return;
        }
        if (!findField(fields, k)) bad(type, k, "unknown field");
        setPending(comp, k, *it, ctx, obj);
      });
    }
  }

  void applyOverrides(GameObject& root, const Json& overrides, const Ctx& ctx) {
    if (!overrides.is_object())
      throw DataError(ctx.file, where(root, ctx), "", "overrides", "expected an object of object paths");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      guard([&] {
        const std::string& path = it.key();
        GameObject* target = &root;
        if (path != ".") {
          try {
            target = &findBelow(root.transform(), path.rfind("./", 0) == 0 ? path.substr(2) : path).gameObject();
          } catch (const ValueError& e) {
            throw DataError(ctx.file, where(root, ctx), "", "overrides", e.what());
          }
        }
        GameObject& obj = *target;
        if (!it->is_object())
          throw DataError(ctx.file, where(obj, ctx), "", "overrides", "expected an object of changes");
        for (auto ch = it->begin(); ch != it->end(); ++ch) {
          guard([&] {
            const std::string& k = ch.key();
            if (isObjectKey(k)) {
              applyObjectKey(obj, k, *ch, ctx);
              return;
            }
            std::string type = k;
            int nth = 0;
            if (auto hash = k.find('#'); hash != std::string::npos) {
              type = k.substr(0, hash);
              try {
                size_t used = 0;
                nth = std::stoi(k.substr(hash + 1), &used);
                if (used != k.size() - hash - 1 || nth < 0) throw std::invalid_argument(k);
              } catch (const std::exception&) {
                throw DataError(ctx.file, where(obj, ctx), k, "", "expected Type or Type#N");
              }
            }
            Component* comp = nullptr;
            int seen = 0;
            for (auto& c : obj.components())
              if (type == c->typeName() && type != "Transform" && seen++ == nth) comp = c.get();
            if (!comp) throw DataError(ctx.file, where(obj, ctx), k, "", "the object has no such component");
            if (!ch->is_object())
              throw DataError(ctx.file, where(obj, ctx), k, "", "expected an object of fields");
            auto fields = reflectFields(*comp);
            for (auto f = ch->begin(); f != ch->end(); ++f) {
              guard([&] {
                if (f.key() == "enabled") {
                  if (!f->is_boolean()) throw DataError(ctx.file, where(obj, ctx), k, "enabled", "expected true or false");
                  comp->setEnabled(f->get<bool>());
                  return;
                }
                if (!findField(fields, f.key()))
                  throw DataError(ctx.file, where(obj, ctx), k, f.key(), "unknown field");
                setPending(*comp, f.key(), *f, ctx, obj);
              });
            }
          });
        }
      });
    }
  }

  void addParts(GameObject& obj, const Json& entry, const Ctx& ctx) {
    if (entry.contains("components")) {
      const Json& cs = entry["components"];
      if (!cs.is_array()) throw DataError(ctx.file, where(obj, ctx), "", "components", "expected an array");
      for (const Json& c : cs) guard([&] { addComponent(obj, c, ctx); });
    }
    if (entry.contains("children")) {
      const Json& ch = entry["children"];
      if (!ch.is_array()) throw DataError(ctx.file, where(obj, ctx), "", "children", "expected an array");
      for (const Json& c : ch) guard([&] { build(c, &obj.transform(), ctx, "GameObject"); });
    }
  }

  GameObject& make(const std::string& name, Transform* parent, bool tmpl) {
    GameObject& o = tmpl ? w_.createTemplate(name, parent) : w_.createObject(name, parent);
    if (!parent) roots_.push_back(&o);
    return o;
  }

  GameObject* build(const Json& entry, Transform* parent, const Ctx& ctx, const std::string& defaultName) {
    std::string parentPath;
    if (parent) parentPath = where(parent->gameObject(), ctx);
    if (!entry.is_object()) throw DataError(ctx.file, parentPath, "", "", "an object entry must be a JSON object");
    if (entry.contains("prefab")) return buildInstance(entry, parent, ctx);
    for (auto& [k, _] : entry.items())
      if (!isObjectKey(k) && k != "components" && k != "children" && k != "comment") {
        std::string shown = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : defaultName;
        throw DataError(ctx.file, parentPath.empty() ? shown : parentPath + "/" + shown, "", "",
                        "unknown key \"" + k + "\"");
      }
    GameObject& obj = make(defaultName, parent, ctx.tmpl);
    Ctx my = ctx;
    if (!my.base) my.base = &obj.transform();
    if (!my.pathRoot && !my.scene) my.pathRoot = &obj.transform();
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (isObjectKey(it.key())) guard([&] { applyObjectKey(obj, it.key(), *it, my); });
    addParts(obj, entry, my);
    return &obj;
  }

  GameObject* buildInstance(const Json& entry, Transform* parent, const Ctx& ctx) {
    std::string parentPath = parent ? where(parent->gameObject(), ctx) : "";
    auto bad = [&](const std::string& reason) { throw DataError(ctx.file, parentPath, "", "prefab", reason); };
    for (auto& [k, _] : entry.items())
      if (!isObjectKey(k) && k != "prefab" && k != "overrides" && k != "components" && k != "children" &&
          k != "comment")
        bad("unknown key \"" + k + "\" in a prefab instance");
    if (!entry["prefab"].is_string()) bad("expected a prefab name");
    const std::string name = entry["prefab"].get<std::string>();
    if (!validPrefabName(name)) bad("\"" + name + "\" is not a prefab name");
    if (std::find(instanceStack_.begin(), instanceStack_.end(), name) != instanceStack_.end())
      bad("prefab \"" + name + "\" contains itself");
    const Json* doc = nullptr;
    try {
      doc = &prefabDoc(name);
    } catch (const DataError& e) {
      bad("prefab \"" + name + "\": " + e.reason);
    }
    instanceStack_.push_back(name);
    Ctx pctx{prefabFile(w_, name), nullptr, nullptr, false, ctx.tmpl};
    GameObject* root = nullptr;
    try {
      root = build(*doc, parent, pctx, stemOf(name));
    } catch (...) {
      instanceStack_.pop_back();
      throw;
    }
    instanceStack_.pop_back();
    if (!root) return nullptr;
    Ctx ictx = ctx;
    ictx.base = &root->transform();
    if (!ictx.pathRoot && !ictx.scene) ictx.pathRoot = &root->transform();
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (isObjectKey(it.key())) guard([&] { applyObjectKey(*root, it.key(), *it, ictx); });
    if (entry.contains("overrides")) guard([&] { applyOverrides(*root, entry["overrides"], ictx); });
    addParts(*root, entry, ictx);
    return root;
  }

  World& w_;
  LoadOptions opts_;
  std::map<std::string, Json> docs_;
  std::vector<Pending> pending_;
  std::map<std::pair<Component*, std::string>, size_t> index_;
  std::vector<Ref<GameObject>> roots_;
  std::vector<GameObject*> sceneRoots_;
  std::vector<std::string> instanceStack_;
  std::vector<std::string> addedPrefabs_;
};

// Runs a load in one batch; on failure everything it made goes before the error leaves.
template <class F>
auto transaction(World& w, const LoadOptions& opts, F&& body) {
  Builder b(w, opts);
  w.beginBatch();
  bool built = false;
  try {
    auto result = body(b);
    b.setFields();
    built = true;
    w.endBatch();  // the objects wake here; an error out of an awake is not the file's fault
    return result;
  } catch (...) {
    if (!built) {
      b.rollback();
      w.endBatch();
    }
    throw;
  }
}

}  // namespace

bool validPrefabName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (const std::string& part : splitPath(name)) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  }
  return true;
}

std::string prefabFile(const World& world, const std::string& name) {
  return joinPath(const_cast<World&>(world).assets().contentDir, "prefabs/" + name + ".json");
}

std::vector<GameObject*> loadSceneJson(World& world, const Json& doc, const std::string& fileLabel,
                                       const LoadOptions& opts) {
  return transaction(world, opts, [&](Builder& b) { return b.buildScene(doc, fileLabel); });
}

std::vector<GameObject*> loadSceneText(World& world, const std::string& text, const std::string& fileLabel,
                                       const LoadOptions& opts) {
  Json doc;
  try {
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

GameObject& loadPrefab(World& world, const std::string& name, const LoadOptions& opts) {
  return *transaction(world, opts, [&](Builder& b) -> GameObject* {
    try {
      return b.templateFor(name);
    } catch (const ValueError& e) {
      throw DataError(prefabFile(world, name), "", "", "", e.what());
    }
  });
}

std::string prefabNameOf(const GameObject& obj) {
  if (!obj.isTemplate()) return {};
  for (auto& [name, ref] : libraryOf(obj.world()).prefabs)
    if (ref.get() == &obj) return name;
  return {};
}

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
