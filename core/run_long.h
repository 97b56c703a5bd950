#pragma once
// Registration of the run-long controllers (profile, sound, social): keep the
// entity across scene loads when it has no parent; a newcomer whose hub field
// already holds a live controller destroys its own entity.
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"

template <class T>
bool RegisterRunLong(T& self, bq::Ref<T>& hubField) {
  bq::Entity& e = self.entity();
  if (!e.parent()) e.DontDestroyOnLoad();
  if (hubField && hubField.get() != &self) {
    e.engine().Destroy(&e);
    return false;
  }
  hubField = &self;
  return true;
}
