/*
 * Builds sprites over textures, works out their local rectangle and texture coordinates, and
 * registers the loaders that make both kinds of resource from image files.
 */
#include "platform/render/sprite.h"

#include "platform/engine/resources.h"

namespace bq {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // worldSize() divides by this, so zero, negative and NaN values fall back to 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), whole, {0.5f, 0.5f}, 100.f);
}

Rect Sprite::localBounds() const {
  Vec2 size = worldSize();
  // A 200x100 rect at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::uvRect() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // In a texture 128 wide, x 32 and width 64 give 0.25 and 0.5.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

void RegisterSpriteLoaders() {
  Resources::RegisterLoader<Texture>({".svg", ".png"}, [](const std::filesystem::path& file, std::string_view path) {
    auto t = Texture::FromFile(file);
    if (t) t->name = std::string(path);
    return t;
  });
  // A sprite shares the texture resource of the same path.
  Resources::RegisterLoader<Sprite>({".svg", ".png"}, [](const std::filesystem::path&, std::string_view path) {
    auto s = Sprite::FromTexture(Resources::TryLoad<Texture>(path));
    // Replaces the name taken from the texture, which is the whole resource path, with its last
    // part.
    if (s) s->name = std::filesystem::path(std::string(path)).filename().string();
    return s;
  });
}

}  // namespace bq
