/*
 * Plays clips through the browser's Web Audio, with C++ handing clip addresses and numbers to
 * JavaScript state held in Module.ggAudio. unlock() creates the context; one-shots before that are
 * dropped, whereas tracks are recorded and started once the context runs. Samples are converted
 * from the wasm heap when a clip first sounds, so they must stay in place, and clipsChanged() must
 * follow if they move.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Audio.h"

namespace {

// The page's JavaScript, laid out as JavaScript.
// clang-format off

// The page's side: the context, the clips (samples in the wasm heap, made into buffers once),
// and the tracks, each with its source while it sounds.
EM_JS(void, gg_audio_clip, (int id, const int16_t* samples, int count, int channels, int rate), {
    var a = Module.ggAudio || (Module.ggAudio = {ctx: null, clips: {}, tracks: {}, failed: false});
    var old = a.clips[id];
    if (old && old.samples == samples && old.count == count) return;
    a.clips[id] = {samples: samples, count: count, channels: channels, rate: rate, buffer: null};
});

// Returns 1 once a context exists, -1 when creating it fails and 0 on later calls after that
// failure.
EM_JS(int, gg_audio_unlock, (void), {
    var a = Module.ggAudio || (Module.ggAudio = {ctx: null, clips: {}, tracks: {}, failed: false});
    if (a.failed) return 0;
    if (!a.ctx) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        try {
            a.ctx = new Ctx();
        } catch (e) {
            a.failed = true;
            return -1;
        }
        a.buffer = function(id) {
            var c = a.clips[id];
            if (!c || c.count <= 0) return null;
            if (!c.buffer) {
                // The count covers all channels together: 88200 stereo samples are 44100 frames.
                var frames = Math.floor(c.count / c.channels);
                var b = a.ctx.createBuffer(c.channels, frames, c.rate);
                // The address is in bytes, but HEAP16 is indexed in 16-bit units, hence the
                // halving.
                var base = c.samples >> 1;
                for (var ch = 0; ch < c.channels; ch++) {
                    var data = b.getChannelData(ch);
                    // Channels are interleaved, so each one starts at its own offset and steps by
                    // the channel count. Dividing by 32768 maps -32768 to -1.
                    for (var i = 0, j = base + ch; i < frames; i++, j += c.channels) data[i] = HEAP16[j] / 32768;
                }
                c.buffer = b;
            }
            return c.buffer;
        };
        // Gives null while the context is not running: a one-shot is then lost, but a track stays
        // without a source until startHeld() tries again.
        a.sound = function(id, volume, loop) {
            var b = a.buffer(id);
            if (!b || a.ctx.state != "running") return null;
            var src = a.ctx.createBufferSource();
            var gain = a.ctx.createGain();
            src.buffer = b;
            src.loop = loop;
            gain.gain.value = volume;
            src.connect(gain);
            gain.connect(a.ctx.destination);
            src.start();
            return src;
        };
        a.startHeld = function() {
            for (var t in a.tracks) {
                var tr = a.tracks[t];
                if (!tr.src) tr.src = a.sound(tr.clip, tr.volume, true);
            }
        };
        // resume() takes effect later, so waiting tracks are started when the state changes.
        a.ctx.onstatechange = function() {
            if (a.ctx.state == "running") a.startHeld();
        };
    }
    if (a.ctx.state != "running" && !a.hidden) a.ctx.resume().catch(function() {});
    a.startHeld();
    return 1;
});

EM_JS(void, gg_audio_play, (int id, double volume), {
    var a = Module.ggAudio;
    if (a && a.ctx) a.sound(id, volume, false);
});

// The track is recorded even without a context, so that unlocking can start it. The state object
// exists by then, because startTrack() calls clipId() first, which registers the clip.
EM_JS(void, gg_audio_track, (int track, int id, double volume), {
    var a = Module.ggAudio;
    var old = a.tracks[track];
    if (old && old.src) old.src.stop();
    a.tracks[track] = {clip: id, volume: volume, src: a.ctx ? a.sound(id, volume, true) : null};
});

EM_JS(void, gg_audio_stop, (int track), {
    var a = Module.ggAudio;
    var old = a && a.tracks[track];
    if (old && old.src) old.src.stop();
    if (a) delete a.tracks[track];
});

EM_JS(void, gg_audio_refresh, (void), {
    var a = Module.ggAudio;
    if (a && a.ctx) a.startHeld();
});

// The flag is kept so that unlocking while hidden does not resume the sound.
EM_JS(void, gg_audio_hidden, (int hidden), {
    var a = Module.ggAudio;
    if (!a) return;
    a.hidden = hidden;
    if (!a.ctx) return;
    if (hidden) a.ctx.suspend().catch(function() {});
    else a.ctx.resume().catch(function() {});
});
// clang-format on

}  // namespace

namespace eng::web {

WebAudio::WebAudio(LogFn log) : log_(std::move(log)) {}

// A clip is known by its address and its id is its position plus one, so clips must outlive this
// object and the list must keep its order.
int WebAudio::clipId(const AudioClip& clip) {
    auto it = std::find(clips_.begin(), clips_.end(), &clip);
    int id = static_cast<int>(it - clips_.begin()) + 1;
    if (it == clips_.end()) clips_.push_back(&clip);
    handOver(id, clip);
    return id;
}

void WebAudio::handOver(int id, const AudioClip& clip) {
    gg_audio_clip(id, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.channels, clip.sampleRate);
}

void WebAudio::playOneShot(const AudioClip& clip, float volume) {
    if (!unlocked_ || clip.samples.empty()) return;  // a sound before the first touch is not heard
    gg_audio_play(clipId(clip), volume);
}

void WebAudio::startTrack(int trackId, const AudioClip& clip, float volume) {
    gg_audio_track(trackId, clipId(clip), volume);
}

void WebAudio::stopTrack(int trackId) { gg_audio_stop(trackId); }

void WebAudio::unlock() {
    if (unlocked_) return;
    int r = gg_audio_unlock();
    unlocked_ = r > 0;
    if (r < 0) log_("no audio in this browser; playing without sound");
}

// Hands over each known clip again; one with the same address and count keeps its buffer, another
// gets a new one when next played. The refresh then starts tracks that have no source yet.
void WebAudio::clipsChanged() {
    for (size_t i = 0; i < clips_.size(); ++i) handOver(static_cast<int>(i) + 1, *clips_[i]);
    gg_audio_refresh();
}

void WebAudio::setHidden(bool hidden) { gg_audio_hidden(hidden ? 1 : 0); }

}  // namespace eng::web
