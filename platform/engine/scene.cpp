/*
 * Keeps a scene's settings behind a shared pointer to const JSON, read as an empty object until
 * set.
 */
#include "platform/engine/scene.h"

#include <nlohmann/json.hpp>

namespace bq {

const nlohmann::json& Scene::settings() const {
  static const nlohmann::json kNone = nlohmann::json::object();
  return settings_ ? *settings_ : kNone;
}

void Scene::SetSettings(nlohmann::json settings) {
  settings_ = std::make_shared<const nlohmann::json>(std::move(settings));
}

}  // namespace bq
