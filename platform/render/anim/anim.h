#pragma once
// Set-up of the animation runtimes: particle systems, sprite animators and
// skeleton animations. They update through their own hooks; no system to install.
namespace bq {

/// Registers ParticleSystem, SpriteAnimator and SkeletonAnimation for data
/// files, and the SkeletonData loader for ".skel.json" resources.
void RegisterAnimTypes();

}  // namespace bq
