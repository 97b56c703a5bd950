#pragma once
// The one declaration of a component type: its name, its author-set fields
// and its named messages. Loading from data files, defaults and error
// messages all come from it.
//
//   void Describe(bq::TypeBuilder<Spinner>& t) {
//     t.Field("speed", &Spinner::speed);           // default: the member's initial value
//     t.Message("RunSwitch", &Spinner::RunSwitch);
//   }
//   registry.Add<Spinner>("Spinner");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bq {

class Component;
class LoadContext;

struct FieldInfo {
  std::string name;
  /// Reads the value into the object; on failure returns false and fills err.
  std::function<bool(void* object, const nlohmann::json& value, LoadContext& ctx, std::string& err)> read;
};

struct MessageInfo {
  std::string name;
  std::function<void(Component*)> call;
};

class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MessageInfo> messages;
  /// Checks the fields together after a data file has set them; on failure
  /// names the field at fault (or leaves it empty) and says what is wrong.
  std::function<bool(Component*, std::string& field, std::string& err)> validate;

  const FieldInfo* FindField(std::string_view field) const;
  const MessageInfo* FindMessage(std::string_view message) const;
};

/// Fields of a plain record (a struct nested in a component's fields).
template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
  template <class M>
  void Field(std::string name, M R::*member);

 private:
  std::vector<FieldInfo>& fields_;
};

template <class T>
class TypeBuilder : public RecordBuilder<T> {
 public:
  explicit TypeBuilder(TypeInfo& info) : RecordBuilder<T>(info.fields), info_(info) {}
  void Message(std::string name, void (T::*handler)()) {
    info_.messages.push_back({std::move(name), [handler](Component* c) { (static_cast<T*>(c)->*handler)(); }});
  }
  /// A check run after a data file has set the fields (see TypeInfo::validate).
  void Validate(std::function<bool(T&, std::string& field, std::string& err)> check) {
    info_.validate = [check = std::move(check)](Component* c, std::string& f, std::string& e) {
      return check(*static_cast<T*>(c), f, e);
    };
  }

 private:
  TypeInfo& info_;
};

/// Maps type names to component types. One place, easy to grep.
class TypeRegistry {
 public:
  static TypeRegistry& Get();

  /// Registers T (which has `static void Describe(TypeBuilder<T>&)`); a
  /// second registration of the same type is ignored.
  template <class T>
  void Add(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
void TypeRegistry::Add(std::string name) {
  if (byType_.count(typeid(T))) return;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  info->create = [] { return std::unique_ptr<Component>(new T()); };
  TypeBuilder<T> builder(*info);
  T::Describe(builder);
  byType_[typeid(T)] = info.get();
  byName_[std::move(name)] = std::move(info);
}

}  // namespace bq

#include "platform/engine/field_codec.h"

namespace bq {
template <class R>
template <class M>
void RecordBuilder<R>::Field(std::string name, M R::*member) {
  fields_.push_back({std::move(name), [member](void* obj, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
                       return FieldCodec<M>::Read(j, static_cast<R*>(obj)->*member, ctx, err);
                     }});
}

template <class R>
const std::vector<FieldInfo>& FieldCodec<R, std::enable_if_t<Record<R>>>::Fields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> v;
    RecordBuilder<R> b(v);
    R::Describe(b);
    return v;
  }();
  return fields;
}
}  // namespace bq

#include "platform/engine/resources.h"
