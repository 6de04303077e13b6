#include "progress/SavedBoard.h"

#include <algorithm>
#include <iterator>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "platform/Backend.h"
#include "levels/LevelCatalogue.h"
#include "platform/Services.h"

namespace {

constexpr int kPerValue = 19;  // 3^19 < 2^31: nineteen strand counts fit one stored value
// As many as the largest board can hold (11 by 13: 132 along rows, 130 along columns); a 7 by 9
// board's fill the first six values as they always have.
constexpr int kMaxCables = levels::kMaxRows * (levels::kMaxCols - 1) + levels::kMaxCols * (levels::kMaxRows - 1);
constexpr int kMaxValues = (kMaxCables + kPerValue - 1) / kPerValue;
// Every key of a kept board after "board.<id>.": its fields, then the strand counts' values.
// Then the marks: the cables marked as having no strands, 31 cables to a value, each value kept
// only when it marks something.
constexpr int kMarksPerValue = 31;
constexpr int kMarkValues = (kMaxCables + kMarksPerValue - 1) / kMarksPerValue;
constexpr const char* kFields[] = {"layout", "cables", "left",   "started", "played", "hints",  "relaxed",
                                   "check",  "s0",     "s1",     "s2",      "s3",     "s4",     "s5",
                                   "s6",     "s7",     "s8",     "s9",      "s10",    "s11",    "s12",
                                   "s13",    "marks",  "marks2", "marks3",  "marks4", "marks5", "marks6",
                                   "marks7", "marks8", "marks9"};
constexpr int kFirstValue = 8;  // where the strand counts' keys begin
constexpr int kFirstMark = kFirstValue + kMaxValues;
constexpr int kKeys = kFirstMark + kMarkValues;
static_assert(std::size(kFields) == kKeys);

std::string key(const std::string& id, int field) {
    std::string k = "board.";
    k.append(id).append(".").append(kFields[field]);
    return k;
}

// Every key, each set to its value or removed, added to `out`.
void addAll(const std::string& id, const std::optional<int> (&values)[kKeys], std::vector<eng::Storage::Change>& out) {
    out.reserve(out.size() + kKeys + 1);
    for (int i = 0; i < kKeys; ++i) out.emplace_back(key(id, i), values[i]);
}

// Every key at once, and any value that goes with them.
void setAll(const std::string& id, const std::optional<int> (&values)[kKeys], const SavedBoard::Alongside* also = nullptr) {
    std::vector<eng::Storage::Change> out;
    addAll(id, values, out);
    if (also) out.emplace_back(also->key, also->value);
    eng::Prefs::setAll(out);
}

// FNV-1a over 32-bit values: small, the same on every platform, and enough to tell saves apart.
class Fingerprint {
public:
    void add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h_ ^= (v >> (8 * i)) & 0xffu;
            h_ *= 16777619u;
        }
    }
    void add(const std::string& s) {
        for (unsigned char c : s) add(c);
    }
    int32_t value() const { return static_cast<int32_t>(h_ & 0x7fffffffu); }

private:
    uint32_t h_ = 2166136261u;
};

int valueCount(size_t cables) { return static_cast<int>((cables + kPerValue - 1) / kPerValue); }

// The marks of cables value * 31 .. value * 31 + 30, one bit each.
int32_t markBits(const std::vector<int32_t>& marks, int value) {
    int32_t v = 0;
    for (int j = 0; j < kMarksPerValue; ++j) {
        const size_t i = static_cast<size_t>(value * kMarksPerValue + j);
        if (i < marks.size() && marks[i]) v |= int32_t{1} << j;
    }
    return v;
}

int32_t packed(const std::vector<int32_t>& strands, int value) {
    int32_t v = 0;
    for (int j = kPerValue - 1; j >= 0; --j) {
        size_t i = static_cast<size_t>(value * kPerValue + j);
        v = v * 3 + (i < strands.size() ? strands[i] : 0);
    }
    return v;
}

}  // namespace

int32_t SavedBoard::check(const std::string& id) const {
    Fingerprint f;
    f.add(id);
    f.add(static_cast<uint32_t>(layout));
    f.add(static_cast<uint32_t>(strands.size()));
    for (int i = 0; i < valueCount(strands.size()); ++i) f.add(static_cast<uint32_t>(packed(strands, i)));
    for (int32_t v : {secondsLeft, static_cast<int32_t>(clockStarted), secondsPlayed, hintsUsed,
                      static_cast<int32_t>(relaxed)})
        f.add(static_cast<uint32_t>(v));
    // A board without marks checks as it always has.
    for (int i = 0; i < kMarkValues; ++i)
        if (const int32_t bits = markBits(marks, i)) {
            f.add(static_cast<uint32_t>(kFirstMark + i));
            f.add(static_cast<uint32_t>(bits));
        }
    return f.value();
}

void SavedBoard::write(const std::string& id, const Alongside* also) const {
    // In the order of kFields; the strand counts' values past the board's last are removed.
    std::optional<int> values[kKeys] = {layout,        static_cast<int32_t>(strands.size()), secondsLeft, clockStarted,
                                        secondsPlayed, hintsUsed,                            relaxed,     check(id)};
    for (int i = 0; i < valueCount(strands.size()); ++i) values[kFirstValue + i] = packed(strands, i);
    for (int i = 0; i < kMarkValues; ++i)
        if (const int32_t bits = markBits(marks, i)) values[kFirstMark + i] = bits;
    setAll(id, values, also);
}

void SavedBoard::forget(const std::string& id) { setAll(id, {}); }

void SavedBoard::addForget(const std::string& id, std::vector<eng::Storage::Change>& changes) {
    addAll(id, {}, changes);
}

std::optional<SavedBoard> SavedBoard::read(const std::string& id, const char*& problem) {
    problem = nullptr;
    // Every key read once, in the order of kFields.
    std::optional<int> kept[kKeys];
    bool anyKept = false;
    for (int i = 0; i < kKeys; ++i) {
        kept[i] = eng::Prefs::find(key(id, i));
        anyKept = anyKept || kept[i];
    }
    if (!anyKept) return std::nullopt;

    enum { Layout, Cables, Left, Started, Played, Hints, Relaxed, Check, FieldCount };
    int32_t v[FieldCount];
    for (int i = 0; i < FieldCount; ++i) {
        if (!kept[i]) {
            problem = "cut short";
            return std::nullopt;
        }
        v[i] = *kept[i];
    }
    const bool flags = (v[Started] == 0 || v[Started] == 1) && (v[Relaxed] == 0 || v[Relaxed] == 1);
    if (v[Cables] < 0 || v[Cables] > kMaxCables || v[Left] < 1 || v[Left] > kFullClock || !flags || v[Played] < 0 ||
        v[Hints] < 0 || (v[Started] == 0 && v[Left] != kFullClock)) {
        problem = "a value out of range";
        return std::nullopt;
    }
    SavedBoard b;
    b.layout = v[Layout];
    b.secondsLeft = v[Left];
    b.clockStarted = v[Started] == 1;
    b.secondsPlayed = v[Played];
    b.hintsUsed = v[Hints];
    b.relaxed = v[Relaxed] == 1;
    for (int i = 0; i < valueCount(static_cast<size_t>(v[Cables])); ++i) {
        const std::optional<int>& packedValue = kept[kFirstValue + i];
        if (!packedValue || *packedValue < 0) {
            problem = "strands missing";
            return std::nullopt;
        }
        int32_t rest = *packedValue;
        bool pastTheLast = false;  // strands past the last cable: not one of our saves
        for (int j = 0; j < kPerValue; ++j, rest /= 3) {
            if (static_cast<int>(b.strands.size()) < v[Cables]) b.strands.push_back(rest % 3);
            else pastTheLast = pastTheLast || rest % 3 != 0;
        }
        if (rest != 0 || pastTheLast) {
            problem = "strands out of range";
            return std::nullopt;
        }
    }
    // Marks only on the board's own cables, and only on empty ones.
    b.marks.assign(b.strands.size(), 0);
    for (int i = 0; i < kMarkValues; ++i) {
        const int32_t bits = kept[kFirstMark + i].value_or(0);
        for (int j = 0; j < kMarksPerValue; ++j) {
            if (!(bits >> j & 1)) continue;
            const size_t cable = static_cast<size_t>(i * kMarksPerValue + j);
            if (bits < 0 || cable >= b.strands.size() || b.strands[cable] != 0) {
                problem = "a mark out of range";
                return std::nullopt;
            }
            b.marks[cable] = 1;
        }
    }
    if (b.check(id) != v[Check]) {
        problem = "its check value does not match";
        return std::nullopt;
    }
    return b;
}

SavedBoard SavedBoard::of(const LevelGenerator& board) {
    SavedBoard b;
    b.layout = layoutOf(board);
    const model::BoardState& state = board.state();
    for (size_t i = 0; i < state.strands.size(); ++i) {
        b.strands.push_back(std::clamp(state.strands[i], 0, 2));
        b.marks.push_back(b.strands[i] == 0 && state.marks[i] ? 1 : 0);
    }
    return b;
}

int32_t SavedBoard::layoutOf(const LevelGenerator& board) {
    Fingerprint f;
    auto indexOf = [&board](const eng::GameObject* n) {
        return static_cast<uint32_t>(std::find(board.bulbList.begin(), board.bulbList.end(), n) - board.bulbList.begin());
    };
    for (eng::GameObject* n : board.bulbList) {
        const Bulb* b = n->getComponent<Bulb>();
        for (int32_t v : {b->row, b->col, b->maxConnections, static_cast<int32_t>(b->isBattery)})
            f.add(static_cast<uint32_t>(v));
    }
    for (eng::GameObject* o : board.cableList) {
        const Cable* c = o->getComponent<Cable>();
        f.add(indexOf(c->side1));
        f.add(indexOf(c->side2));
    }
    return f.value();
}

bool SavedBoard::fits(const LevelGenerator& board) const {
    if (layout != layoutOf(board) || strands.size() != board.cableList.size()) return false;
    // Two laid cables across each other: no play leads there.
    const model::Board& value = board.boardValue();
    if (value.links.size() != strands.size()) return false;
    for (size_t i = 0; i < strands.size(); ++i) {
        if (strands[i] == 0) continue;
        for (int other : value.links[i].crosses)
            if (strands[other] > 0) return false;
    }
    return true;
}
