#pragma once
// The audio module in one include: clips, sources and the system that plays them.
//   bq::RegisterAudioTypes();
//   bq::AudioSystem::Install(engine);  // default sound device, silent without one
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
