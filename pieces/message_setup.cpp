#include "pieces/message_setup.h"

void MessageSetup::Send() const {
  if (!IsUsable()) return;
  go->SendMessage(methodName, bq::SendMessageOptions::DontRequireReceiver);
}

void MessageSetup::SendAll(const std::vector<MessageSetup>& entries) {
  // Copied first: a receiver may change the list it was sent from.
  const std::vector<MessageSetup> copy = entries;
  for (const MessageSetup& entry : copy) entry.Send();
}
