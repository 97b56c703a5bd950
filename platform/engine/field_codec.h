/*
 * Turns JSON values into typed C++ fields, choosing the reader at compile time from the field's
 * type. Each Read returns true on success, or false with a reason in err; lists and records hand
 * their parts on to further readers, so the types nest. Entity references are the exception to
 * reading in one pass: their syntax is checked at once, but the target is filled in later by a
 * callback queued on the LoadContext. The object being read must therefore stay at the same
 * address until those callbacks have run.
 */
#pragma once
// How each field type is read from a data file's JSON value.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

// Enable exists so that whole families of types (floating point, enumerations, records) can be
// matched by a condition. The conditions must not overlap, or the choice is ambiguous; a type that
// matches none fails to compile.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, LoadContext&, std::string& err) {
    // The comma operator sets err and then yields false as the return value; the other readers use
    // the same idiom.
    if (!j.is_boolean()) return err = "expected true or false", false;
    out = j.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<int> {
  static bool Read(const nlohmann::json& j, int& out, LoadContext&, std::string& err) {
    // Goes by how the number is written: 3 is accepted, but 3.0 is stored as floating point and
    // refused.
    if (!j.is_number_integer()) return err = "expected a whole number", false;
    out = j.get<int>();
    return true;
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static bool Read(const nlohmann::json& j, F& out, LoadContext&, std::string& err) {
    if (!j.is_number()) return err = "expected a number", false;
    out = j.get<F>();
    // Checked after the conversion because narrowing can create an infinity: 1e39 is finite as a
    // double but not as a float.
    if (!std::isfinite(out)) return err = "expected a finite number", false;
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err) {
    if (!j.is_string()) return err = "expected a string", false;
    out = j.get<std::string>();
    return true;
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const nlohmann::json& j, E& out, LoadContext&, std::string& err) {
    const auto& names = EnumNames<E>::Get();
    if (j.is_string()) {
      auto s = j.get<std::string>();
      // The match is exact, including case. Several names may map to one value, since each entry
      // is compared on its own.
      for (auto& [n, v] : names)
        if (n == s) return out = v, true;
      err = "unknown value '" + s + "' (expected one of:";
      for (auto& [n, v] : names) err += " " + std::string(n);
      err += ")";
      return false;
    }
    // A number is accepted only if it equals a listed value. With values 0 and 1 listed, 1 is read
    // and 7 gives "unknown value 7".
    if (j.is_number_integer()) {
      int i = j.get<int>();
      for (auto& [n, v] : names)
        if (static_cast<int>(v) == i) return out = v, true;
      return err = "unknown value " + std::to_string(i), false;
    }
    return err = "expected the name of a value", false;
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
    if (!j.is_array()) return err = "expected a list", false;
    // Clearing before resizing makes each element start from its default, so nothing from the old
    // contents shows through where a record leaves a field out.
    out.clear();
    out.resize(j.size());  // sized first: deferred references point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      std::string inner;
      // Each level puts its index in front, so a bad number in a nested list reads "[1]: [2]:
      // expected a number".
      if (!FieldCodec<T>::Read(j[i], out[i], ctx, inner)) return err = "[" + std::to_string(i) + "]: " + inner, false;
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
    // Reset first, so null in the file clears the reference and it stays empty until the callback
    // runs.
    out.reset();
    if (j.is_null()) return true;
    std::string ref;
    if (!ResolveReferenceSyntax(j, ref, err)) return false;
    // The callback holds out by reference. True from Read means only that the syntax was good; a
    // target without the wanted component is reported when the callback runs.
    ctx.DeferReference(ref, [&out](Entity* target, std::string& e) {
      if constexpr (std::is_same_v<T, Entity>) {
        out = target;
        return true;
      } else {
        // The lambda captures nothing, so it converts to the plain function pointer that lets the
        // search itself be an ordinary, non-template function.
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
    if (j.is_null()) return true;
    if (!j.is_string()) return err = "expected a resource path", false;
    bool refused = false;
    out = LoadResourceForField<T>(j.get<std::string>(), err, refused);
    // Success depends on refused, not on the pointer: a null resource that was not refused still
    // counts as read.
    return !refused;
  }
};

}  // namespace bq
