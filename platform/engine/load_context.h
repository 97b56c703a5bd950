#pragma once
// What a data file being loaded knows while its fields are read: where we
// are (for error messages) and the entity references still to resolve.
#include <functional>
#include <string>
#include <vector>

namespace bq {

class Entity;

class LoadContext {
 public:
  using Resolver = std::function<bool(Entity* target, std::string& err)>;

  struct Deferred {
    std::string reference;  // "#id" or "#id/child/path"
    std::string location;   // for the error message
    Resolver resolve;
  };

  std::string file;
  std::string entityPath;
  std::string component;
  std::string field;

  /// "file: entity 'a/b': component 'C' field 'f'"
  std::string Location() const;

  void DeferReference(std::string reference, Resolver resolve) {
    deferred.push_back({std::move(reference), Location(), std::move(resolve)});
  }
  std::vector<Deferred> deferred;
};

}  // namespace bq
