#include "engine/Prefab.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Properties.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// A node after `use` and `repeat` have been resolved.
struct Node {
  std::string name;
  bool active = true;
  json transform = json::object();  // position, rotation, scale
  json rect;                        // null when the node has no own rect entry
  std::vector<std::string> styles;
  std::vector<std::pair<std::string, json>> components;  // type name, properties
  std::vector<Node> children;
};

struct Document {
  json root;
  std::vector<std::string> errors;
};

struct Cache {
  std::map<std::string, std::shared_ptr<const Document>, std::less<>> documents;
  // Prefabs that expanded and validated cleanly, ready to build again (units spawn every frame).
  std::map<std::string, std::shared_ptr<const Node>, std::less<>> prepared;
  std::string styleSheet = "Layouts/Styles";
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

const std::set<std::string, std::less<>> kNodeKeys = {"name",     "active", "position", "rotation",
                                                      "scale",    "rect",   "style",    "components",
                                                      "children", "use",    "repeat"};
const std::set<std::string, std::less<>> kRectKeys = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                      "sizeDelta"};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parses JSON and reports keys that appear twice in one object (the library would keep the last).
std::shared_ptr<const Document> Parse(const std::string& text, const std::string& file) {
  auto document = std::make_shared<Document>();
  std::vector<std::set<std::string>> keys;
  auto callback = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    if (event == json::parse_event_t::key && !keys.empty()) {
      std::string key = parsed.get<std::string>();
      if (!keys.back().insert(key).second)
        document->errors.push_back(file + ": key \"" + key + "\" appears twice");
    }
    return true;
  };
  try {
    document->root = json::parse(text, callback);
  } catch (const json::parse_error& error) {
    document->errors.push_back(file + ": not valid JSON: " + error.what());
  }
  return document;
}

std::shared_ptr<const Document> LoadDocument(std::string_view path, std::string& file) {
  Cache& cache = TheCache();
  file = std::string(path) + ".json";
  auto it = cache.documents.find(path);
  if (it != cache.documents.end()) return it->second;
  std::shared_ptr<const Document> document;
  auto resolved = ResolveResource(path, {".json"});
  std::optional<std::string> text = resolved ? ReadWholeFile(*resolved) : std::nullopt;
  if (!resolved || !text) {
    auto missing = std::make_shared<Document>();
    missing->errors.push_back(file + ": no such layout file");
    document = missing;
  } else {
    document = Parse(*text, file);
  }
  cache.documents.emplace(std::string(path), document);
  return document;
}

class Expander {
 public:
  explicit Expander(std::vector<std::string>& errors) : errors_(errors) {}

  // The root node of a prefab file (the file itself, or its "root" entry when it has templates).
  bool ExpandPrefab(std::string_view path, Node& out) {
    if (std::find(stack_.begin(), stack_.end(), std::string(path)) != stack_.end()) {
      Error(std::string(path) + ".json", "", "uses itself");
      return false;
    }
    std::string file;
    auto document = LoadDocument(path, file);
    if (!document->errors.empty()) {
      errors_.insert(errors_.end(), document->errors.begin(), document->errors.end());
      return false;
    }
    const json& root = document->root;
    if (!root.is_object()) {
      Error(file, "", "must be a JSON object");
      return false;
    }
    stack_.emplace_back(path);
    std::vector<Node> nodes;
    ExpandNode(root, file, "", nodes);
    stack_.pop_back();
    if (nodes.size() != 1) {
      if (!nodes.empty()) Error(file, "", "the root of a prefab cannot repeat");
      return false;
    }
    out = std::move(nodes.front());
    return true;
  }

  // Appends the node (several when it repeats) to out.
  void ExpandNode(const json& source, const std::string& file, const std::string& parentPath,
                  std::vector<Node>& out) {
    std::string where = NodePath(parentPath, source);
    if (!source.is_object()) {
      Error(file, parentPath, "a node must be a JSON object");
      return;
    }
    for (auto it = source.begin(); it != source.end(); ++it) {
      if (!kNodeKeys.contains(it.key())) Error(file, where, "unknown key \"" + it.key() + "\"");
    }
    int count = 1;
    int start = 1;
    if (auto it = source.find("repeat"); it != source.end()) {
      if (!ReadRepeat(*it, count, start)) {
        Error(file, where, "\"repeat\" must be a count above 0 or {\"count\": N, \"start\": S}");
        return;
      }
    }
    for (int i = 0; i < count; ++i) {
      json copy = source;
      copy.erase("repeat");
      if (source.contains("repeat")) Substitute(copy, std::to_string(start + i));
      Node node;
      if (BuildNode(copy, file, parentPath, node)) out.push_back(std::move(node));
    }
  }

 private:
  static std::string NodePath(const std::string& parentPath, const json& source) {
    std::string name = source.is_object() && source.contains("name") && source["name"].is_string()
                           ? source["name"].get<std::string>()
                           : std::string("?");
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  static bool ReadRepeat(const json& value, int& count, int& start) {
    if (value.is_number_integer()) {
      count = value.get<int>();
    } else if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() != "count" && it.key() != "start") return false;
        if (!it->is_number_integer()) return false;
      }
      if (!value.contains("count")) return false;
      count = value["count"].get<int>();
      start = value.value("start", 1);
    } else {
      return false;
    }
    return count > 0;
  }

  // Replaces "{i}" in every text of the node, except inside nested nodes that repeat themselves.
  static void Substitute(json& value, const std::string& index) {
    if (value.is_string()) {
      std::string text = value.get<std::string>();
      for (size_t at = text.find("{i}"); at != std::string::npos; at = text.find("{i}", at + index.size())) {
        text.replace(at, 3, index);
      }
      value = text;
    } else if (value.is_array()) {
      for (auto& item : value) {
        if (!(item.is_object() && item.contains("repeat"))) Substitute(item, index);
      }
    } else if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) Substitute(*it, index);
    }
  }

  bool BuildNode(const json& source, const std::string& file, const std::string& parentPath, Node& node) {
    std::string where = NodePath(parentPath, source);
    if (auto it = source.find("use"); it != source.end()) {
      if (!it->is_string()) {
        Error(file, where, "\"use\" must name a prefab");
        return false;
      }
      if (!ExpandPrefab(it->get<std::string>(), node)) {
        Error(file, where, "cannot use \"" + it->get<std::string>() + "\"");
        return false;
      }
    } else if (!source.contains("name")) {
      Error(file, where, "a node needs a \"name\"");
      return false;
    }
    MergeInto(node, source, file, parentPath);
    return true;
  }

  // Applies the node's own keys over what a template gave (or over an empty node).
  void MergeInto(Node& node, const json& source, const std::string& file, const std::string& parentPath) {
    std::string where = NodePath(parentPath, source);
    if (auto it = source.find("name"); it != source.end()) {
      if (it->is_string() && !it->get<std::string>().empty()) {
        node.name = it->get<std::string>();
      } else {
        Error(file, where, "\"name\" must be a non-empty text");
      }
    }
    if (auto it = source.find("active"); it != source.end()) {
      if (it->is_boolean()) {
        node.active = it->get<bool>();
      } else {
        Error(file, where, "\"active\" must be true or false");
      }
    }
    for (const char* key : {"position", "rotation", "scale"}) {
      if (auto it = source.find(key); it != source.end()) node.transform[key] = *it;
    }
    if (auto it = source.find("rect"); it != source.end()) {
      if (!it->is_object()) {
        Error(file, where, "\"rect\" must be an object");
      } else {
        if (node.rect.is_null()) node.rect = json::object();
        for (auto r = it->begin(); r != it->end(); ++r) {
          if (!kRectKeys.contains(r.key())) Error(file, where, "unknown rect key \"" + r.key() + "\"");
          node.rect[r.key()] = *r;
        }
      }
    }
    if (auto it = source.find("style"); it != source.end()) {
      node.styles.clear();
      if (it->is_string()) {
        node.styles.push_back(it->get<std::string>());
      } else if (it->is_array() &&
                 std::all_of(it->begin(), it->end(), [](const json& s) { return s.is_string(); })) {
        for (const auto& s : *it) node.styles.push_back(s.get<std::string>());
      } else {
        Error(file, where, "\"style\" must be a style name or a list of them");
      }
    }
    if (auto it = source.find("components"); it != source.end()) MergeComponents(node, *it, file, where);
    if (auto it = source.find("children"); it != source.end()) MergeChildren(node, *it, file, where);
  }

  void MergeComponents(Node& node, const json& list, const std::string& file, const std::string& where) {
    if (!list.is_array()) {
      Error(file, where, "\"components\" must be a list");
      return;
    }
    for (const json& entry : list) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        Error(file, where, "each component needs a \"type\"");
        continue;
      }
      std::string type = entry["type"].get<std::string>();
      json properties = entry;
      properties.erase("type");
      auto existing = std::find_if(node.components.begin(), node.components.end(),
                                   [&](const auto& c) { return c.first == type; });
      if (existing != node.components.end()) {
        for (auto p = properties.begin(); p != properties.end(); ++p) existing->second[p.key()] = *p;
      } else {
        node.components.emplace_back(type, properties);
      }
    }
  }

  void MergeChildren(Node& node, const json& list, const std::string& file, const std::string& where) {
    if (!list.is_array()) {
      Error(file, where, "\"children\" must be a list");
      return;
    }
    size_t inherited = node.children.size();
    std::vector<Node> added;
    for (const json& child : list) {
      // A child named like one the template already has (and not itself a template use or a
      // repeat) changes that child instead of adding one.
      if (child.is_object() && child.contains("name") && child["name"].is_string() &&
          !child.contains("use") && !child.contains("repeat")) {
        std::string name = child["name"].get<std::string>();
        auto match = std::find_if(node.children.begin(), node.children.begin() + static_cast<long>(inherited),
                                  [&](const Node& n) { return n.name == name; });
        if (match != node.children.begin() + static_cast<long>(inherited)) {
          for (auto it = child.begin(); it != child.end(); ++it) {
            if (!kNodeKeys.contains(it.key()))
              Error(file, where + "/" + name, "unknown key \"" + it.key() + "\"");
          }
          MergeInto(*match, child, file, where);
          continue;
        }
      }
      ExpandNode(child, file, where, added);
    }
    for (Node& n : added) node.children.push_back(std::move(n));
    std::set<std::string> names;
    for (const Node& child : node.children) {
      if (!names.insert(child.name).second) Error(file, where, "two children named \"" + child.name + "\"");
    }
  }

  void Error(const std::string& file, const std::string& where, const std::string& message) {
    errors_.push_back(file + ": " + (where.empty() ? "" : where + ": ") + message);
  }

  std::vector<std::string>& errors_;
  std::vector<std::string> stack_;
};

// The shared style sheet: style name -> component type -> property defaults.
const json* StyleSheet(std::vector<std::string>& errors) {
  Cache& cache = TheCache();
  if (!ResolveResource(cache.styleSheet, {".json"})) return nullptr;
  std::string file;
  auto document = LoadDocument(cache.styleSheet, file);
  if (!document->errors.empty()) {
    errors.insert(errors.end(), document->errors.begin(), document->errors.end());
    return nullptr;
  }
  return &document->root;
}

// Checks every value of an expanded tree without creating objects: components are made on their
// own, configured and thrown away, so nothing in the world changes.
class Validator {
 public:
  Validator(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void Check(const Node& node, const std::string& parentPath) {
    std::string where = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    if (!node.rect.is_null()) {
      RectTransform rect;
      Configure(rect, node.rect, where + " (rect)");
    }
    Properties transform(node.transform, file_ + ": " + where);
    Vector3 v;
    float f;
    transform.Read("position", v);
    transform.Read("rotation", f);
    transform.Read("scale", v);
    Collect(transform);
    for (const auto& [type, own] : node.components) {
      std::unique_ptr<Component> component = ComponentRegistry::Instance().Create(type);
      if (!component) {
        errors_.push_back(file_ + ": " + where + ": unknown component \"" + type + "\"");
        continue;
      }
      Configure(*component, WithStyles(node, type, own, where), where + " (" + type + ")");
    }
    for (const Node& child : node.children) Check(child, where);
  }

  json WithStyles(const Node& node, const std::string& type, const json& own, const std::string& where) {
    if (node.styles.empty()) return own;
    const json* sheet = StyleSheet(errors_);
    json merged = json::object();
    for (const std::string& style : node.styles) {
      if (!sheet || !sheet->is_object() || !sheet->contains(style)) {
        errors_.push_back(file_ + ": " + where + ": unknown style \"" + style + "\"");
        continue;
      }
      const json& entry = (*sheet)[style];
      if (entry.is_object() && entry.contains(type) && entry[type].is_object()) {
        for (auto it = entry[type].begin(); it != entry[type].end(); ++it) merged[it.key()] = *it;
      }
    }
    for (auto it = own.begin(); it != own.end(); ++it) merged[it.key()] = *it;
    return merged;
  }

  void Configure(Component& component, const json& values, const std::string& where) {
    Properties properties(values, file_ + ": " + where);
    component.Configure(properties);
    Collect(properties);
  }

 private:
  void Collect(const Properties& properties) {
    errors_.insert(errors_.end(), properties.errors().begin(), properties.errors().end());
    for (const std::string& key : properties.UnreadKeys()) {
      errors_.push_back(properties.where() + ": unknown key \"" + key + "\"");
    }
  }

  std::string file_;
  std::vector<std::string>& errors_;
};

// Creates the objects of a tree that the Validator accepted.
class Builder {
 public:
  explicit Builder(std::string file) : file_(std::move(file)), ignored_(), validator_(file_, ignored_) {}

  Ref<GameObject> Build(const Node& node, Ref<GameObject> parent, const std::string& parentPath) {
    std::string where = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    Ref<GameObject> object = GameObject::Create(node.name, parent);
    bool underRect = parent && parent->rectTransform();
    bool hasCanvas = std::any_of(node.components.begin(), node.components.end(),
                                 [](const auto& c) { return c.first == "Canvas"; });
    if (!node.rect.is_null() || underRect || hasCanvas) {
      Ref<RectTransform> rect = object->AddComponent<RectTransform>();
      if (!node.rect.is_null()) validator_.Configure(*rect, node.rect, where);
    }
    ApplyTransform(*object, node.transform);
    for (const auto& [type, own] : node.components) {
      std::unique_ptr<Component> component = ComponentRegistry::Instance().Create(type);
      if (!component) continue;
      Ref<Component> added = object->AddComponent(std::move(component));
      validator_.Configure(*added, validator_.WithStyles(node, type, own, where), where);
    }
    for (const Node& child : node.children) Build(child, object, where);
    object->SetActive(node.active);
    return object;
  }

 private:
  static void ApplyTransform(GameObject& object, const json& transform) {
    Properties properties(transform, "");
    Vector3 position = object.localPosition();
    if (properties.Read("position", position)) object.SetLocalPosition(position);
    float rotation = 0;
    if (properties.Read("rotation", rotation)) object.SetLocalRotationZ(rotation);
    Vector3 scale{1, 1, 1};
    if (properties.Read("scale", scale)) {
      if (transform["scale"].size() < 3) scale.z = 1;
      object.SetLocalScale(scale);
    }
  }

  std::string file_;
  std::vector<std::string> ignored_;
  Validator validator_;
};

void Report(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) LogError(error);
}

// Expands and checks a prefab; false with errors when it cannot be built.
bool PreparePrefab(std::string_view path, Node& node, std::vector<std::string>& errors) {
  Expander expander(errors);
  if (!expander.ExpandPrefab(path, node) || !errors.empty()) return false;
  Validator validator(std::string(path) + ".json", errors);
  validator.Check(node, "");
  return errors.empty();
}

bool PrepareScene(std::string_view path, std::vector<Node>& roots, std::vector<std::string>& errors) {
  std::string file;
  auto document = LoadDocument(path, file);
  if (!document->errors.empty()) {
    errors.insert(errors.end(), document->errors.begin(), document->errors.end());
    return false;
  }
  const json& root = document->root;
  if (!root.is_object() || !root.contains("roots") || !root["roots"].is_array()) {
    errors.push_back(file + ": a scene is an object with a list \"roots\"");
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() != "roots") errors.push_back(file + ": unknown key \"" + it.key() + "\"");
  }
  Expander expander(errors);
  for (const json& node : root["roots"]) expander.ExpandNode(node, file, "", roots);
  std::set<std::string> names;
  for (const Node& node : roots) {
    if (!names.insert(node.name).second) errors.push_back(file + ": two roots named \"" + node.name + "\"");
  }
  if (!errors.empty()) return false;
  Validator validator(file, errors);
  for (const Node& node : roots) validator.Check(node, "");
  return errors.empty();
}

bool IsScene(std::string_view path) {
  std::string file;
  auto document = LoadDocument(path, file);
  return document->errors.empty() && document->root.is_object() && document->root.contains("roots");
}

}  // namespace

Ref<GameObject> Instantiate(std::string_view prefabPath, Ref<GameObject> parent) {
  Cache& cache = TheCache();
  auto it = cache.prepared.find(prefabPath);
  if (it == cache.prepared.end()) {
    std::vector<std::string> errors;
    auto node = std::make_shared<Node>();
    if (!PreparePrefab(prefabPath, *node, errors)) {
      Report(errors);
      return nullptr;
    }
    it = cache.prepared.emplace(std::string(prefabPath), std::move(node)).first;
  }
  std::shared_ptr<const Node> node = it->second;
  Engine& engine = Engine::Current();
  engine.BeginTreeBuild();
  Ref<GameObject> root = Builder(std::string(prefabPath) + ".json").Build(*node, parent, "");
  engine.EndTreeBuild({root});
  return root;
}

std::vector<std::string> CheckLayout(std::string_view path) {
  std::vector<std::string> errors;
  if (IsScene(path)) {
    std::vector<Node> roots;
    PrepareScene(path, roots, errors);
  } else {
    Node node;
    PreparePrefab(path, node, errors);
  }
  return errors;
}

void SetStyleSheet(std::string path) {
  TheCache().styleSheet = std::move(path);
  ClearLayoutCache();
}

void ClearLayoutCache() {
  TheCache().documents.clear();
  TheCache().prepared.clear();
}

bool SceneExists(std::string_view scenePath) {
  return ResolveResource(scenePath, {".json"}).has_value();
}

bool BuildScene(std::string_view scenePath, const std::function<void()>& beforeBuild) {
  std::vector<std::string> errors;
  std::vector<Node> roots;
  if (!PrepareScene(scenePath, roots, errors)) {
    Report(errors);
    return false;
  }
  if (beforeBuild) beforeBuild();
  Engine& engine = Engine::Current();
  engine.BeginTreeBuild();
  std::vector<Ref<GameObject>> built;
  Builder builder(std::string(scenePath) + ".json");
  for (const Node& node : roots) built.push_back(builder.Build(node, nullptr, ""));
  engine.EndTreeBuild(built);
  return true;
}

}  // namespace engine
