/*
 * Packs a solve's time and hints into one integer, so that comparing two solves is comparing two
 * numbers, and unpacks it on reading.
 */
#include "progress/Records.h"

#include <algorithm>

#include "platform/Services.h"

namespace {
constexpr int32_t kHintSlots = 1000;

int32_t encode(int32_t seconds, int32_t hints) {
    // 75 seconds with 2 hints becomes 75002. The clamps keep hints from spilling into the seconds
    // and the largest value, 2000000999, within 32 bits.
    return std::clamp(seconds, 0, Records::kMaxSeconds) * kHintSlots + std::clamp(hints, 0, Records::kMaxHints);
}
}  // namespace

std::string Records::key(const std::string& recordId, bool relaxed) {
    std::string key = relaxed ? "relaxedBest." : "best.";
    key.append(recordId);
    return key;
}

std::optional<Records::Best> Records::best(const std::string& recordId, bool relaxed) {
    std::optional<int> v = eng::Prefs::find(key(recordId, relaxed));
    // A negative value was never written by the game: no record, and the next solve replaces it.
    if (!v || *v < 0) return std::nullopt;
    return Best{*v / kHintSlots, *v % kHintSlots};
}

bool Records::isSolved(const std::string& recordId) { return best(recordId, false) || best(recordId, true); }

bool Records::submit(const std::string& recordId, bool relaxed, int32_t seconds, int32_t hints,
                     std::vector<eng::Storage::Change>& changes) {
    const int32_t value = encode(seconds, hints);
    // An equal result keeps the old record and adds no change. The old one is encoded again so
    // that both sides are clamped alike.
    if (std::optional<Best> old = best(recordId, relaxed); old && encode(old->seconds, old->hints) <= value)
        return false;
    changes.emplace_back(key(recordId, relaxed), value);
    return true;
}
