/*
 * Turns JSON files into Template objects, and template JSON into live entity trees. The engine's
 * Instantiate calls and InstantiateScene each run a TemplateBuilder, which creates an entity,
 * applies its node fields and components, then recurses into its children and, for nested
 * templates, into further files. Each file being built gets its own Scope of ids and its own
 * LoadContext, where entity references wait until that file's tree is complete. The engine wakes
 * the new roots only after the build has succeeded; on failure it discards the entities the
 * builder created and logs the first error.
 */
#include "platform/engine/template.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/file_read.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/type_info.h"

namespace bq {

using nlohmann::json;

namespace {
// Our largest level is under 100 KB; a file of many megabytes is not a level.
constexpr size_t kMaxFileBytes = size_t(64) << 20;
}  // namespace

std::shared_ptr<Template> Template::FromFile(const std::filesystem::path& file, std::string displayPath) {
  std::string text;
  if (FileReadResult read = ReadWholeFile(file, text, kMaxFileBytes); !read.ok()) {
    Log::Error(displayPath + ": cannot open the file (" + read.reason + ")");
    return nullptr;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw.
  // That value says nothing about where the fault is.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    // Parse again with exceptions for the position of the fault.
    try {
      json again = json::parse(text);
      (void)again;
    } catch (const json::exception& e) {
      Log::Error(displayPath + ": not valid JSON: " + e.what());
    }
    return nullptr;
  }
  return FromJson(std::move(root), std::move(displayPath));
}

std::shared_ptr<Template> Template::FromJson(json root, std::string displayPath) {
  auto t = std::make_shared<Template>();
  // The tree is shared as const and building only reads it, so one cached template can be
  // instantiated many times. root() dereferences this pointer, and only FromJson sets it.
  t->root_ = std::make_shared<const json>(std::move(root));
  t->path = std::move(displayPath);
  return t;
}

void Template::RegisterResourceLoader() {
  Resources::RegisterLoader<Template>({".json"}, [](const std::filesystem::path& file, std::string_view path) {
    // Error messages show the resource path with its extension, such as "Prefabs/Pieces/Box.json",
    // rather than the location on disk.
    return FromFile(file, std::string(path) + ".json");
  });
}

/// Builds entity trees from template JSON. Nothing it builds runs a hook
/// until the whole tree is built and every reference is resolved.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(Engine& engine) : engine_(engine) {}

  // References are resolved after the last child exists, so a node may point at one that comes
  // later in the file. When this returns null, the partly built entities are still listed in
  // created() for the caller to discard.
  Entity* Build(const Template& t, const json& node, Entity* parent) {
    Scope scope;
    LoadContext ctx;
    ctx.file = t.path;
    Entity* root = BuildNode(node, parent, scope, ctx, "", 0, 0);
    if (root && !Resolve(scope, ctx)) root = nullptr;
    return root;
  }

  bool BuildScene(const Template& t) {
    if (!t.root().is_object()) return Fail(t.path + ": a scene must be an object with \"entities\"");
    // A scene without "entities" is valid and builds nothing. The static list gives the reference
    // below something that outlives the expression.
    static const json kNoEntities = json::array();
    const json& roots = t.root().contains("entities") ? t.root()["entities"] : kNoEntities;
    if (!roots.is_array()) return Fail(t.path + ": 'entities' must be a list");
    for (auto it = t.root().begin(); it != t.root().end(); ++it)
      if (it.key() != "entities" && it.key() != "settings" && it.key() != "name")
        return Fail(t.path + ": unknown key '" + it.key() + "'");
    // One Scope and one context serve all roots, so an entity can refer to an id that sits under
    // another root of the scene.
    Scope scope;
    LoadContext ctx;
    ctx.file = t.path;
    for (auto& node : roots) {
      roots_.push_back(BuildNode(node, nullptr, scope, ctx, "", 0, 0));
      if (!roots_.back()) return false;
    }
    return Resolve(scope, ctx);
  }

  const std::string& error() const { return error_; }
  std::vector<Entity*>& created() { return created_; }
  std::vector<Entity*>& roots() { return roots_; }

 private:
  struct Scope {
    std::map<std::string, Entity*> ids;
  };

  bool Fail(std::string message) {
    // The first message wins: it names the innermost fault, and callers further out only pass the
    // failure on.
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Children deeper than this are refused: the builder recurses per level,
  // and no level or menu comes near it.
  static constexpr int kMaxNesting = 64;

  // `depth` counts nested templates (a cycle guard), `nesting` the levels of
  // children in all files together.
  Entity* BuildNode(const json& node, Entity* parent, Scope& scope, LoadContext& ctx, const std::string& parentPath,
                    int depth, int nesting) {
    if (!node.is_object()) return Fail(ctx.file + ": entity under '" + parentPath + "' must be an object"), nullptr;
    // value() throws when the key exists with another type, so the type has to be checked before
    // the name is read.
    if (node.contains("name") && !node["name"].is_string())
      return Fail(ctx.file + ": entity under '" + parentPath + "': field 'name': expected a string"), nullptr;
    std::string name = node.value("name", std::string());
    // The top node has nesting 0, so 64 levels of children below it are accepted and the 65th is
    // refused.
    if (nesting > kMaxNesting)
      return Fail(ctx.file + ": entity under '" + parentPath + "': children nested more than " +
                  std::to_string(kMaxNesting) + " deep"),
             nullptr;
    Entity* e = nullptr;
    if (node.contains("template")) {
      e = BuildNested(node, parent, ctx, parentPath, depth, nesting);
      if (!e) return nullptr;
      // The new name is set only after the nested file is built, so errors inside that file show
      // the template's own root name. Without a "name" here, that name stays.
      if (!name.empty()) e->name = name;
    } else {
      e = engine_.CreateEntity(name.empty() ? "Entity" : name, parent);
      created_.push_back(e);
    }
    ctx.entityPath = parentPath.empty() ? e->name : parentPath + "/" + e->name;
    ctx.component.clear();
    ctx.field.clear();
    if (!ApplyNodeFields(node, e, scope, ctx)) return nullptr;
    // The children overwrite ctx.entityPath as they are built, so this node's path is copied for
    // use as their parent path.
    std::string myPath = ctx.entityPath;
    if (node.contains("components") && !ApplyComponents(node["components"], e, ctx)) return nullptr;
    if (node.contains("children")) {
      if (!node["children"].is_array()) return FailAt(ctx, "children", "expected a list"), nullptr;
      for (auto& child : node["children"])
        if (!BuildNode(child, e, scope, ctx, myPath, depth, nesting + 1)) return nullptr;
    }
    return e;
  }

  bool FailAt(LoadContext& ctx, const std::string& field, const std::string& what) {
    ctx.field = field;
    return Fail(ctx.Location() + ": " + what);
  }

  // Builds the template a node starts from and returns its root, which BuildNode then adjusts with
  // the node's own fields, components and children. The nested root takes the node's place in the
  // tree, so nesting is passed on unchanged and only depth grows.
  Entity* BuildNested(const json& node, Entity* parent, LoadContext& ctx, const std::string& parentPath, int depth,
                      int nesting) {
    // The entity has no name until its template is built, so errors up to then show "?" in its
    // place.
    ctx.entityPath = parentPath.empty() ? "?" : parentPath + "/?";
    if (!node["template"].is_string()) return FailAt(ctx, "template", "expected a template path"), nullptr;
    std::string path = node["template"].get<std::string>();
    // A template whose root names itself would never add a level of children, so the nesting limit
    // could not stop it; this count does. The file being built first has depth 0, so 17 templates
    // may nest inside it and the 18th is refused.
    if (depth > 16) return FailAt(ctx, "template", "templates nested too deeply (a cycle?) at '" + path + "'"), nullptr;
    if (!Resources::IsSafePath(path))
      return FailAt(ctx, "template", "refused path '" + path + "': it must stay inside the Resources folder"), nullptr;
    auto nested = Resources::Load<Template>(path);
    if (!nested) return FailAt(ctx, "template", "template '" + path + "' not found or unreadable"), nullptr;
    // With a fresh Scope per copy, two uses of one template can hold the same ids without a clash,
    // and references inside the copy cannot reach the outer file. They are resolved before the
    // outer node makes its changes.
    Scope scope;
    LoadContext inner;
    inner.file = nested->path;
    Entity* root = BuildNode(nested->root(), parent, scope, inner, parentPath, depth + 1, nesting);
    if (!root || !Resolve(scope, inner)) return nullptr;
    return root;
  }

  bool ApplyNodeFields(const json& node, Entity* e, Scope& scope, LoadContext& ctx) {
    static const char* known[] = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "template"};
    // Unknown keys are refused before anything is applied, so a misspelt field is reported instead
    // of being silently ignored.
    for (auto it = node.begin(); it != node.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) return FailAt(ctx, it.key(), "unknown field");
    }
    std::string err;
    if (node.contains("id")) {
      if (!node["id"].is_string() || node["id"].get<std::string>().empty()) return FailAt(ctx, "id", "expected a name");
      auto id = node["id"].get<std::string>();
      if (scope.ids.count(id)) return FailAt(ctx, "id", "id '" + id + "' is used twice");
      scope.ids[id] = e;
    }
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) return FailAt(ctx, "tag", "expected a string");
      e->tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
      const json& l = node["layer"];
      // A value that is neither a whole number nor a string becomes -1, which the range check
      // below then refuses.
      int layer = l.is_number_integer() ? l.get<int>() : (l.is_string() ? layers::NameToLayer(l.get<std::string>()) : -1);
      if (layer < 0 || layer > 31) return FailAt(ctx, "layer", "expected a layer number 0-31 or a layer name");
      e->layer = layer;
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) return FailAt(ctx, "active", "expected true or false");
      e->activeSelf_ = node["active"].get<bool>();
    }
    if (node.contains("position")) {
      // Starting from the current position lets a two-number list keep z: a template root at z 5
      // given [1, 0] ends at (1, 0, 5).
      Vec3 p = e->localPosition();
      float v[3] = {p.x, p.y, p.z};
      if (!ReadFloats(node["position"], v, 2, 3, err)) return FailAt(ctx, "position", err);
      e->SetLocalPosition({v[0], v[1], node["position"].size() == 3 ? v[2] : p.z});
    }
    if (node.contains("rotation")) {
      const json& r = node["rotation"];
      if (r.is_number()) {
        e->SetLocalEulerAngles({0, 0, r.get<float>()});
      } else {
        float v[3] = {0, 0, 0};
        if (!ReadFloats(r, v, 3, 3, err)) return FailAt(ctx, "rotation", "expected degrees about z or [x, y, z] degrees");
        e->SetLocalEulerAngles({v[0], v[1], v[2]});
      }
    }
    if (node.contains("scale")) {
      const json& s = node["scale"];
      // A single number scales x and y and sets z to 1. A two-number list also sets z to 1, so
      // unlike position it does not keep the template's z.
      if (s.is_number()) {
        float k = s.get<float>();
        e->SetLocalScale({k, k, 1});
      } else {
        float v[3] = {1, 1, 1};
        if (!ReadFloats(s, v, 2, 3, err)) return FailAt(ctx, "scale", err);
        e->SetLocalScale({v[0], v[1], v[2]});
      }
    }
    return true;
  }

  bool ApplyComponents(const json& list, Entity* e, LoadContext& ctx) {
    if (!list.is_array()) return FailAt(ctx, "components", "expected a list");
    std::map<const TypeInfo*, int> seen;
    for (auto& cj : list) {
      ctx.component.clear();
      ctx.field.clear();
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        return FailAt(ctx, "components", "each component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Get().Find(type);
      if (!info) return FailAt(ctx, "type", "unknown component type '" + type + "'");
      ctx.component = type;
      // The n-th entry of a type adjusts the n-th component of that type the
      // entity already has (from its template); further entries add one.
      int occurrence = seen[info]++;
      Component* c = nullptr;
      // The count drops only on components of this exact type. If the template brought one and the
      // list has two entries of the type, the first entry has occurrence 0 and adjusts it; the
      // second has 1, runs out of matches and adds a component.
      for (auto& existing : e->components())
        if (existing->type() == info && occurrence-- == 0) {
          c = existing.get();
          break;
        }
      if (!c) c = e->AddComponent(info->create());
      // The default nlohmann object keeps its keys sorted, so fields are read in alphabetical
      // order, not in the order of the file. A field's reader must not depend on another field
      // having been read.
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        if (it.key() == "type") continue;
        ctx.field = it.key();
        if (it.key() == "enabled") {
          if (!it.value().is_boolean()) return Fail(ctx.Location() + ": expected true or false");
          c->enabled_ = it.value().get<bool>();
          continue;
        }
        const FieldInfo* f = info->FindField(it.key());
        if (!f) return Fail(ctx.Location() + ": unknown field");
        std::string err;
        if (!f->read(c, it.value(), ctx, err)) return Fail(ctx.Location() + ": " + err);
      }
      // Runs once the entry's fields are all read, so it can compare them with each other.
      // References deferred in ctx are still unbound at this point.
      if (info->validate) {
        std::string field, err;
        if (!info->validate(c, field, err)) {
          ctx.field = field;
          return Fail(ctx.Location() + ": " + err);
        }
      }
    }
    ctx.component.clear();
    ctx.field.clear();
    return true;
  }

  bool Resolve(Scope& scope, LoadContext& ctx) {
    // For "#saw/blade/tip" the id is "saw" and Find gets "blade/tip"; for "#saw" the id is the
    // whole text and Find is skipped. Each entry carries its own location because ctx has moved on
    // to later nodes by now.
    for (auto& d : ctx.deferred) {
      std::string ref = d.reference.substr(1);
      std::string id = ref.substr(0, ref.find('/'));
      auto it = scope.ids.find(id);
      Entity* target = it == scope.ids.end() ? nullptr : it->second;
      if (target && id.size() < ref.size()) target = target->Find(ref.substr(id.size() + 1));
      if (!target) return Fail(d.location + ": reference '" + d.reference + "' does not resolve");
      std::string err;
      if (!d.resolve(target, err)) return Fail(d.location + ": reference '" + d.reference + "': " + err);
    }
    ctx.deferred.clear();
    return true;
  }

  Engine& engine_;
  std::vector<Entity*> created_;
  std::vector<Entity*> roots_;
  std::string error_;
};

// Removes the entities of a failed build, which have not been woken. Only links from a parent that
// existed before need cutting, since links between new entities go away with them. The engine's
// component list holds plain pointers, so these are erased while the entities still own the
// components; dropping the entities comes last.
void Engine::DiscardUnbuilt(const std::vector<Entity*>& created) {
  std::vector<Entity*> sorted(created);
  std::sort(sorted.begin(), sorted.end());
  auto isNew = [&](const Entity* e) { return std::binary_search(sorted.begin(), sorted.end(), e); };
  for (Entity* e : created) {
    if (e->parent_ && !isNew(e->parent_)) std::erase(e->parent_->children_, e);
    for (auto& c : e->components_) std::erase(components_, c.get());
  }
  std::erase_if(entities_, [&](auto& e) { return isNew(e.get()); });
}

Entity* Engine::Instantiate(const Template& tmpl, Entity* parent) { return InstantiatePlaced(tmpl, parent, nullptr, nullptr); }

Entity* Engine::Instantiate(const Template& tmpl, Entity* parent, Vec3 position, Quat rotation) {
  return InstantiatePlaced(tmpl, parent, &position, &rotation);
}

Entity* Engine::InstantiateInactive(const Template& tmpl, Entity* parent) {
  return InstantiatePlaced(tmpl, parent, nullptr, nullptr, false);
}

Entity* Engine::InstantiatePlaced(const Template& tmpl, Entity* parent, const Vec3* position, const Quat* rotation,
                                  bool active) {
  TemplateBuilder builder(*this);
  // A counter rather than a flag, so that builds can nest. An instantiation made while another
  // build is running sees a count above zero below and does not wake its root.
  ++building_;
  Entity* root = builder.Build(tmpl, tmpl.root(), parent);
  --building_;
  if (!root) {
    DiscardUnbuilt(builder.created());
    Log::Error(builder.error());
    return nullptr;
  }
  // Placement and the inactive flag override what the template says, and they come before Awaken
  // so that it already sees the final state.
  if (position) root->SetPosition(*position);
  if (rotation) root->SetRotation(*rotation);
  if (!active) root->activeSelf_ = false;
  if (building_ == 0) Awaken(root);
  return root;
}

bool Engine::InstantiateScene(const Template& sceneTemplate) {
  TemplateBuilder builder(*this);
  ++building_;
  bool ok = builder.BuildScene(sceneTemplate);
  --building_;
  if (!ok) {
    DiscardUnbuilt(builder.created());
    Log::Error(builder.error());
    return false;
  }
  // Roots are woken in file order, and only when all of them exist, so the first root's hooks can
  // already find entities of the last.
  for (Entity* root : builder.roots()) Awaken(root);
  return true;
}

}  // namespace bq
