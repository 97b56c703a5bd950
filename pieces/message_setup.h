#pragma once
// One named message to send to one entity: how a fired switch (or a moving
// platform) starts other pieces. "RunSwitch" is the usual message; any
// argument-less public method a piece declares as a message will do.
#include <string>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/type_info.h"

struct MessageSetup {
  /// The entity that receives the message.
  bq::Ref<bq::Entity> go;
  /// The named message sent to every component of `go` that declares it.
  std::string methodName = "RunSwitch";

  static constexpr const char* string_RunSwitch = "RunSwitch";

  static void Describe(bq::RecordBuilder<MessageSetup>& b) {
    b.Field("go", &MessageSetup::go);
    b.Field("methodName", &MessageSetup::methodName);
  }

  /// Whether the entry can be sent: a target that still exists and a name.
  bool IsUsable() const { return go && !methodName.empty(); }
  /// Sends the message; a target without a receiver ignores it.
  void Send() const;

  /// Sends every usable entry, in list order.
  static void SendAll(const std::vector<MessageSetup>& entries);
};
