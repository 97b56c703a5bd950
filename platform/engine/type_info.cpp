/*
 * Connects JSON values to C++ fields: it looks up type, field and message descriptions, reads and
 * checks values, and words the position of an error. Readers that take err set it and return false
 * on bad input, leaving the caller to add the location. They test the JSON type before get, which
 * throws on a type it cannot convert.
 */
#include "platform/engine/type_info.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"

namespace bq {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(std::string_view message) const {
  for (auto& m : messages)
    if (m.name == message) return &m;
  return nullptr;
}

// The registry is built on first use, so code that runs during static initialisation in other
// source files can already reach it.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Gives for example "Level.json: entity 'Saw/Blade': component 'SawController' field 'speed'".
// Empty parts are left out, so stale component or field names must be cleared before moving to
// another node.
std::string LoadContext::Location() const {
  std::string s = file + ": entity '" + entityPath + "'";
  if (!component.empty()) s += ": component '" + component + "'";
  if (!field.empty()) s += " field '" + field + "'";
  return s;
}

namespace json_value {

bool IsNull(const nlohmann::json& j) { return j.is_null(); }

bool IsNumber(const nlohmann::json& j) { return j.is_number(); }

bool ReadBool(const nlohmann::json& j, bool& out, std::string& err) {
  if (!j.is_boolean()) return err = "expected true or false", false;
  out = j.get<bool>();
  return true;
}

bool ReadInt(const nlohmann::json& j, int& out, std::string& err) {
  // 3.0 is refused as well, because the parser stores it as a floating-point number.
  if (!j.is_number_integer()) return err = "expected a whole number", false;
  out = j.get<int>();
  return true;
}

bool ReadNumber(const nlohmann::json& j, double& out, std::string& err) {
  if (!j.is_number()) return err = "expected a number", false;
  out = j.get<double>();
  if (!std::isfinite(out)) return err = "expected a finite number", false;
  return true;
}

bool ReadNumber(const nlohmann::json& j, float& out, std::string& err) {
  if (!j.is_number()) return err = "expected a number", false;
  out = j.get<float>();
  // Checked after the conversion to float: 1e300 is finite as a double but becomes infinite here.
  // out has already been written when this fails.
  if (!std::isfinite(out)) return err = "expected a finite number", false;
  return true;
}

bool ReadString(const nlohmann::json& j, std::string& out, std::string& err) {
  if (!j.is_string()) return err = "expected a string", false;
  out = j.get<std::string>();
  return true;
}

bool ListSize(const nlohmann::json& j, size_t& size) {
  if (!j.is_array()) return false;
  size = j.size();
  return true;
}

// The const index operator does not check bounds, so i must be below the size reported by
// ListSize.
const nlohmann::json& ListItem(const nlohmann::json& j, size_t i) { return j[i]; }

// Accepts a listed name, matched exactly including case, or a listed number. An unknown name is
// answered with the names allowed, and out changes only on a match.
bool ReadEnum(const nlohmann::json& j, const std::vector<std::pair<std::string_view, int>>& names, int& out,
              std::string& err) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    for (auto& [n, v] : names)
      if (n == s) return out = v, true;
    err = "unknown value '" + s + "' (expected one of:";
    for (auto& [n, v] : names) err += " " + std::string(n);
    err += ")";
    return false;
  }
  if (j.is_number_integer()) {
    int i = j.get<int>();
    for (auto& [n, v] : names)
      if (v == i) return out = v, true;
    return err = "unknown value " + std::to_string(i), false;
  }
  return err = "expected the name of a value", false;
}

}  // namespace json_value

// out needs room for maxCount values. Slots beyond the end of a shorter list are left alone, so
// callers fill in their defaults first. The count is checked before any write, but a bad element
// leaves the ones before it already stored.
bool ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, std::string& err) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
    err = minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                               : "expected a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return err = "expected numbers in the list", false;
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) return err = "expected finite numbers", false;
  }
  return true;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext&, std::string& err) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      // "#ff8000" gives three pairs: 255, 128 and 0 become 1, about 0.502 and 0, and alpha stays
      // 1. Nine characters add a fourth pair for alpha.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return err = "bad colour '" + s + "'", false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
      }
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    return err = "bad colour '" + s + "' (expected #rrggbb or #rrggbbaa)", false;
  }
  float c[4] = {1, 1, 1, 1};
  // List values are taken as they are, neither divided by 255 nor clamped.
  if (!ReadFloats(j, c, 3, 4, err)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Checks only the form; "#" alone is too short. Whether the id exists is found out later, when
// TemplateBuilder resolves the references.
bool ResolveReferenceSyntax(const nlohmann::json& j, std::string& ref, std::string& err) {
  if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '#') {
    err = "expected an entity reference \"#id\" or \"#id/child\"";
    return false;
  }
  ref = j.get<std::string>();
  return true;
}

std::string ComponentTypeName(const std::type_info& t) {
  if (auto* info = TypeRegistry::Get().Find(std::type_index(t))) return info->name;
  // An unregistered type falls back to the compiler's own name for it, which differs between
  // compilers.
  return t.name();
}

Component* FindComponentOfType(Entity* e, const std::type_info&, bool (*matches)(Component*)) {
  for (auto& c : e->components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

// object must point to the type that fields describes, as the readers get it untyped. Keys absent
// from the JSON leave their members unchanged, and fields read before a fault stay written.
// Messages nest from the outside in, such as "field 'a': field 'b': expected a number".
bool ReadRecordFields(void* object, const std::vector<FieldInfo>& fields, const nlohmann::json& j, LoadContext& ctx,
                      std::string& err) {
  if (!j.is_object()) return err = "expected an object of fields", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = nullptr;
    for (auto& candidate : fields)
      if (candidate.name == it.key()) f = &candidate;
    if (!f) {
      err = "unknown field '" + it.key() + "'";
      return false;
    }
    std::string inner;
    if (!f->read(object, it.value(), ctx, inner)) {
      err = "field '" + it.key() + "': " + inner;
      return false;
    }
  }
  return true;
}

}  // namespace bq
