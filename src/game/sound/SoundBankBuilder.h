#pragma once
// The two sound banks as the scenes place them: one audio source per field, each with its
// synthesised clip, under one "Sounds" object. Music sources play through the "Music" group,
// everything else through "Sound".

#include "engine/core/Scene.h"

namespace peekaro {

class AudioManager;
class SoundManager;

AudioManager* AddMenuSoundBank(Scene& scene);
SoundManager* AddGameplaySoundBank(Scene& scene);

}  // namespace peekaro
