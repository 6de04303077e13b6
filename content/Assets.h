#pragma once
// The game's sounds, made once per process.

#include "platform/Audio.h"

namespace content::assets {
const eng::AudioClip* cableClick();
const eng::AudioClip* undoClick();
const eng::AudioClip* bulbChime();
const eng::AudioClip* buttonTick();
const eng::AudioClip* blockedThud();  // a tap refused by a laid cable across it
const eng::AudioClip* menuMusic();
const eng::AudioClip* gameMusic();
}  // namespace content::assets
