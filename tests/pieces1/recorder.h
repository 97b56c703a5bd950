#pragma once
// A test receiver of named messages: every call is appended, with the
// receiving entity's name, to one shared list.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/type_info.h"

namespace pieces1 {

class Recorder : public bq::Component {
 public:
  static inline std::vector<std::string> calls;
  static void Describe(bq::TypeBuilder<Recorder>& t) {
    t.Message("RunSwitch", &Recorder::RunSwitch);
    t.Message("Other", &Recorder::Other);
  }
  static void Register() { bq::TypeRegistry::Get().Add<Recorder>("Recorder"); }
  void RunSwitch() { calls.push_back(entity().name + ".RunSwitch"); }
  void Other() { calls.push_back(entity().name + ".Other"); }
};

}  // namespace pieces1
