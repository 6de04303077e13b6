/*
 * Prepares a run of the game and builds objects for its scenes. start() resets state that outlives
 * a scene, fills the sound clips if asked, then registers the scene builders; it loads no scene,
 * so the caller does that afterwards. The other functions each add one object to the engine they
 * are given and return it or its component, wired to the shared clips.
 */
#include "content/Content.h"

#include "shell/EndlessMenu.h"

#include "content/Assets.h"
#include "content/Looks.h"
#include "content/Palette.h"
#include "content/Scenes.h"
#include "endless/PlayedBoard.h"
#include "platform/Camera.h"
#include "shell/GeneralFunctions.h"
#include "shell/musicPlayerScript.h"
#include "state/PlayerSettings.h"
#include "state/ProgramStart.h"

namespace content {

namespace {
// A scene's builder with the settings it is built with: one small type for the three scenes.
struct SceneBuilder {
    void (*build)(eng::Engine&, const Settings&);
    // A copy, so a scene can be built after the caller's settings are gone.
    Settings settings;
    void operator()(eng::Engine& e) const { build(e, settings); }
};

void registerScenes(eng::Engine& engine, const Settings& settings) {
    engine.registerScene("HomeScene", SceneBuilder{buildHomeScene, settings});
    engine.registerScene("LevelSelectScene", SceneBuilder{buildLevelSelectScene, settings});
    engine.registerScene("GameScene", SceneBuilder{buildGameScene, settings});
}
}  // namespace

void start(eng::Engine& engine, const Settings& settings, MakeClips clips) {
    state::resetAtProgramStart();
    PlayedBoard::playLevel();
    EndlessMenu::openOnArrival = false;
    GeneralFunctions::cameFrom.clear();
    // Does nothing if loadAssetsLater() ran first, since both share one loaded flag.
    if (clips == MakeClips::Now) loadAssets(settings);
    registerScenes(engine, settings);
}

GeneralFunctions* generalFunctions(eng::Engine& e, const Settings& settings) {
    auto* gf = e.createObject("GeneralFunctions")->addComponent<GeneralFunctions>();
    // The clip's address is fixed for the whole process, so it can be taken before its samples are
    // made.
    gf->btnSound = assets::buttonTick();
    gf->socialUrl = settings.socialUrl;
    PlayerSettings::apply();
    return gf;
}

eng::GameObject* mainCamera(eng::Engine& e) {
    eng::GameObject* cam = e.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->addComponent<eng::Camera>()->background = palette::kBackground;
    cam->addComponent<CameraFit>();
    return cam;
}

eng::GameObject* musicPlayer(eng::Engine& e) {
    eng::GameObject* m = e.createObject("MusicPlayer");
    auto* player = m->addComponent<musicPlayerScript>();
    struct Track {
        const char* name;
        const eng::AudioClip* clip;
    };
    // The order here sets the list's: menu music at index 0, game music at 1.
    for (Track t : {Track{"MenuTrack", assets::menuMusic()}, Track{"GameTrack", assets::gameMusic()}}) {
        eng::GameObject* track = e.createObject(t.name, m);
        auto* mt = track->addComponent<eng::MusicTrack>();
        mt->clip = t.clip;
        mt->volume = 0.8f;
        player->musicList.push_back(track);
    }
    return m;
}

}  // namespace content
