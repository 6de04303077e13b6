#include "shell/musicPlayerScript.h"

#include <cassert>
#include <string>

#include "platform/Engine.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

namespace {
constexpr size_t kMenuTrack = 0;
constexpr size_t kGameTrack = 1;
}  // namespace

void musicPlayerScript::onCreate() {
    // A copy in a scene opened again gives way, so the first object's track plays on uninterrupted.
    if (GameManager::isMusicObjectCreated) {
        eng::destroy(gameObject());
        return;
    }
    assert(musicList.size() > kGameTrack && "the music object holds a menu and a game track");
    GameManager::isMusicObjectCreated = true;
    eng::dontDestroyOnLoad(gameObject());
    deactivateAll();
    if (PlayerSettings::isMusicHeard()) activeMusicOnIndex(static_cast<int32_t>(kMenuTrack));
}

void musicPlayerScript::update() {
    if (!PlayerSettings::isMusicHeard()) {
        deactivateAll();
        return;
    }
    if (musicList.size() <= kGameTrack) return;
    const std::string& scene = eng::activeSceneName();
    if (scene == "HomeScene" || scene == "LevelSelectScene") {
        // Already playing between the two menu screens: leave it, so it does not start over.
        if (!musicList[kMenuTrack]->activeSelf()) activeMusicOnIndex(static_cast<int32_t>(kMenuTrack));
    } else if (scene == "GameScene") {
        if (!musicList[kGameTrack]->activeSelf()) activeMusicOnIndex(static_cast<int32_t>(kGameTrack));
    }
}

void musicPlayerScript::activeMusicOnIndex(int32_t index) {
    deactivateAll();
    if (index >= 0 && static_cast<size_t>(index) < musicList.size() && musicList[index])
        musicList[index]->setActive(true);
}

void musicPlayerScript::deactivateAll() {
    for (eng::GameObject* track : musicList)
        if (track) track->setActive(false);
}
