#pragma once
// How each field type is read from a data file's JSON value. Only the JSON
// library's forward declaration is needed here: the codecs read values
// through the small readers below (type_info.cpp), so a file that describes
// its fields does not compile the whole JSON library.
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/load_context.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace bq {

class Entity;
class Component;
template <class R> class RecordBuilder;
struct FieldInfo;

/// Names of an enumeration's values; specialize with BQ_ENUM_NAMES.
template <class E>
struct EnumNames;

// The list is variadic because the commas inside its braces would otherwise split it into several
// macro arguments. It names bq::EnumNames in full, so use it at global scope, and end it with a
// semicolon, which the macro leaves out.
#define BQ_ENUM_NAMES(E, ...)                                                   \
  template <>                                                                   \
  struct bq::EnumNames<E> {                                                     \
    static const std::vector<std::pair<std::string_view, E>>& Get() {           \
      static const std::vector<std::pair<std::string_view, E>> v = __VA_ARGS__; \
      return v;                                                                 \
    }                                                                           \
  }

// A type qualifies by having a static Describe that accepts its RecordBuilder; no base class or
// registration is needed.
template <class T>
concept Record = requires(RecordBuilder<T>& b) { T::Describe(b); };

/// Resources loaded by path from a field; specializations of ResourceLoad
/// come from the Resources facility.
template <class T>
std::shared_ptr<T> LoadResourceForField(std::string_view path, std::string& err, bool& refused);

/// Reads and describes entity references.
bool ResolveReferenceSyntax(const nlohmann::json& j, std::string& ref, std::string& err);
std::string ComponentTypeName(const std::type_info& t);
Component* FindComponentOfType(Entity* e, const std::type_info& t, bool (*matches)(Component*));
/// Reads a record's fields from a JSON object, by its field list.
bool ReadRecordFields(void* object, const std::vector<FieldInfo>& fields, const nlohmann::json& j, LoadContext& ctx,
                      std::string& err);

/// Readers of one JSON value: false (with a reason in err) when the value
/// has another kind.
namespace json_value {
bool IsNull(const nlohmann::json& j);
bool IsNumber(const nlohmann::json& j);
bool ReadBool(const nlohmann::json& j, bool& out, std::string& err);
bool ReadInt(const nlohmann::json& j, int& out, std::string& err);
/// A number, finite.
bool ReadNumber(const nlohmann::json& j, double& out, std::string& err);
bool ReadNumber(const nlohmann::json& j, float& out, std::string& err);
bool ReadString(const nlohmann::json& j, std::string& out, std::string& err);
/// A list's length; false when the value is not a list.
bool ListSize(const nlohmann::json& j, size_t& size);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t i);
/// An enumeration value given by name or by number (names: its names and numbers).
bool ReadEnum(const nlohmann::json& j, const std::vector<std::pair<std::string_view, int>>& names, int& out,
              std::string& err);
}  // namespace json_value

// Enable exists so that whole families of types (floating point, enumerations, records) can be
// matched by a condition. The conditions must not overlap, or the choice is ambiguous; a type that
// matches none fails to compile.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, LoadContext&, std::string& err) {
    return json_value::ReadBool(j, out, err);
  }
};

template <>
struct FieldCodec<int> {
  static bool Read(const nlohmann::json& j, int& out, LoadContext&, std::string& err) {
    return json_value::ReadInt(j, out, err);
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static bool Read(const nlohmann::json& j, F& out, LoadContext&, std::string& err) {
    return json_value::ReadNumber(j, out, err);
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err) {
    return json_value::ReadString(j, out, err);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const nlohmann::json& j, E& out, LoadContext&, std::string& err) {
    static const std::vector<std::pair<std::string_view, int>> names = [] {
      std::vector<std::pair<std::string_view, int>> v;
      for (auto& [n, e] : EnumNames<E>::Get()) v.emplace_back(n, static_cast<int>(e));
      return v;
    }();
    int value = 0;
    if (!json_value::ReadEnum(j, names, value, err)) return false;
    out = static_cast<E>(value);
    return true;
  }
};

bool ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, std::string& err);

template <>
struct FieldCodec<Vec2> {
  static bool Read(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& err) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, err)) return false;
    out = {v[0], v[1]};
    return true;
  }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& err) {
    // Two numbers are enough. The zeros here supply z when only x and y are given, so [4, 5]
    // becomes (4, 5, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 2, 3, err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& out, LoadContext& ctx, std::string& err);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
    size_t n = 0;
    if (!json_value::ListSize(j, n)) return err = "expected a list", false;
    out.clear();
    out.resize(n);  // sized first: deferred references point into the elements
    for (size_t i = 0; i < n; ++i) {
      std::string inner;
      if (!FieldCodec<T>::Read(json_value::ListItem(j, i), out[i], ctx, inner))
        return err = "[" + std::to_string(i) + "]: " + inner, false;
    }
    return true;
  }
};

template <class R>
struct FieldCodec<R, std::enable_if_t<Record<R>>> {
  static const std::vector<FieldInfo>& Fields();
  static bool Read(const nlohmann::json& j, R& out, LoadContext& ctx, std::string& err) {
    // The record's type is lost in the void pointer, so the field list must be the one made for R.
    return ReadRecordFields(&out, Fields(), j, ctx, err);
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, std::string& err) {
    out.reset();
    if (json_value::IsNull(j)) return true;
    std::string ref;
    if (!ResolveReferenceSyntax(j, ref, err)) return false;
    ctx.DeferReference(ref, [&out](Entity* target, std::string& e) {
      if constexpr (std::is_same_v<T, Entity>) {
        out = target;
        return true;
      } else {
        Component* c = FindComponentOfType(target, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (!c) return e = "the entity has no " + ComponentTypeName(typeid(T)), false;
        out = static_cast<T*>(c);
        return true;
      }
    });
    return true;
  }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext&, std::string& err) {
    out.reset();
    if (json_value::IsNull(j)) return true;
    std::string path;
    if (!json_value::ReadString(j, path, err)) return err = "expected a resource path", false;
    bool refused = false;
    out = LoadResourceForField<T>(path, err, refused);
    return !refused;
  }
};

}  // namespace bq
