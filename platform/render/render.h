#pragma once
// Set-up of the drawing module: its component types and resource loaders.
// The systems are installed with RenderSystem::Install (render_system.h).
namespace bq {

/// Registers Camera, SpriteRenderer and LineRenderer for data files, and the
/// sprite and texture loaders for ".svg" and ".png" resources.
void RegisterRenderTypes();

}  // namespace bq
