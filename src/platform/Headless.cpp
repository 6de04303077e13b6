/*
 * Records what the game plays and logs, and drives the engine in fixed steps of game time. Sounds
 * are stamped with the current engine's frame number, or 0 when there is no engine. Taps on an
 * object or a position go through the engine, while sendTapRelease calls the components directly.
 */
#include "platform/Headless.h"

#include <cmath>
#include <iostream>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

namespace eng {

void HeadlessBackend::logLine(const std::string& line) {
    if (logLines.size() >= 2 * kLogKept) {  // dropped a thousand at a time, so a line costs the same
        logLines.erase(logLines.begin(), logLines.begin() + kLogKept);
        logLinesDropped += kLogKept;
    }
    logLines.push_back(line);
    if (echoLog) std::cerr << line << '\n';
}

void HeadlessBackend::playOneShot(const AudioClip& clip, float) {
    sounds.push_back({clip.name, Engine::hasCurrent() ? Engine::current().frameCount() : 0});
}

void HeadlessBackend::startTrack(int trackId, const AudioClip& clip, float) {
    playingTracks[trackId] = clip.name;
    trackStarts.push_back(clip.name);
}

size_t HeadlessBackend::soundCount(const std::string& clip) const {
    size_t n = 0;
    for (auto& s : sounds) n += s.clip == clip;
    return n;
}

void HeadlessGame::runFrames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
}

// The 1e-6 absorbs rounding in the division, which could otherwise add a frame: 0.5 s gives 30
// frames, 0.51 s (30.6) gives 31.
void HeadlessGame::runSeconds(double seconds) { runFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

std::optional<Vec2> HeadlessGame::tapPoint(GameObject* obj) const { return engine.tapPoint(obj); }

bool HeadlessGame::tap(GameObject* obj) { return engine.tap(obj); }

bool HeadlessGame::tap(const std::string& objectName) { return tap(engine.find(objectName)); }

bool HeadlessGame::tapAt(Vec2 world) {
    Vec2 p = engine.worldToCanvas(world);
    // Picked before the press, because handling the tap may change what lies there.
    Engine::TapTarget t = engine.pick(p);
    engine.pointerDown(p);
    engine.pointerUp(p);
    return t.object != nullptr;
}

void HeadlessGame::sendTapRelease(GameObject* obj) {
    for (size_t k = 0; k < obj->components().size(); ++k) obj->components()[k]->onTapRelease();
}

}  // namespace eng
