#include "Services.h"

#include "Audio.h"
#include "Engine.h"

namespace eng {

namespace Prefs {
int getInt(const std::string& key) { return Engine::current().backend().storage().get(key).value_or(0); }
void setInt(const std::string& key, int value) { Engine::current().backend().storage().set(key, value); }
bool hasKey(const std::string& key) { return Engine::current().backend().storage().get(key).has_value(); }
}  // namespace Prefs

void log(const std::string& line) { Engine::current().backend().logLine(line); }

void openUrl(const std::string& url) { Engine::current().backend().openUrl(url); }

void playClipAtPoint(const AudioClip* clip, Vec3, float volume) {  // the board is flat: no panning
    if (clip) Engine::current().backend().playOneShot(*clip, volume);
}

}  // namespace eng
