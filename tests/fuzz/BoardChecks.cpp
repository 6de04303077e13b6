/*
 * Reads cables and bulbs through the board's lists and reports the first broken rule as a
 * sentence, with an empty string for a sound board. countFault() needs only the present state,
 * while tapFault() compares it with strands() taken before the step. settledFault() describes a
 * board at rest, so settle() comes first: it runs frames until the counts, power and light stop
 * changing, or says that the board was replaced.
 */
#include "tests/fuzz/BoardChecks.h"

#include <algorithm>
#include <map>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"

namespace checks {

namespace {

// node() and cableOf() dereference the component untested, so the object must carry one.
const Bulb& node(eng::GameObject* o) { return *o->getComponent<Bulb>(); }
const Cable& cableOf(eng::GameObject* o) { return *o->getComponent<Cable>(); }
// A battery never counts as satisfied here, so the rules below name it separately wherever it may
// end a cable.
bool satisfiedBulb(const Bulb& b) { return !b.isBattery && b.isSatisfied(); }

// The state a frame can change: counts, power and light.
std::vector<int> snapshot(const LevelGenerator& board) {
    std::vector<int> s;
    // One number holds both facts: 2 strands with power give 5, without power 4, so a change in
    // either shows.
    for (eng::GameObject* c : board.cableList) s.push_back(cableOf(c).cableSize * 2 + cableOf(c).isPowerOn);
    for (eng::GameObject* n : board.bulbList) s.push_back(node(n).currentConnections * 2 + node(n).isLightOn);
    return s;
}

// The nodes reached from `start` over laid cables, entering only satisfied bulbs.
std::vector<const Bulb*> reachedOverSatisfied(const LevelGenerator& board, const Bulb* start) {
    // The list is both the result and the queue. The start goes in untested, which lets a walk
    // begin at the battery.
    std::vector<const Bulb*> seen{start};
    // Goes by index because push_back may move the elements while the loop runs.
    for (size_t i = 0; i < seen.size(); ++i)
        for (eng::GameObject* co : board.cableList) {
            const Cable& c = cableOf(co);
            if (c.cableSize == 0) continue;
            const Bulb* a = &node(c.side1);
            const Bulb* b = &node(c.side2);
            // The far end of the cable, or null when neither end is the node being expanded.
            const Bulb* other = a == seen[i] ? b : b == seen[i] ? a : nullptr;
            // A battery is not entered either, so two groups joined only through it stay apart.
            if (!other || !satisfiedBulb(*other)) continue;
            if (std::find(seen.begin(), seen.end(), other) == seen.end()) seen.push_back(other);
        }
    return seen;
}

std::string where(const Cable& c) { return "cable " + std::to_string(c.no); }
std::string where(const Bulb& b) { return "bulb at row " + std::to_string(b.row) + " col " + std::to_string(b.col); }

}  // namespace

// Relies on side1 having the lower column or row. A horizontal cable on row 2 from column 1 to 5
// crosses a vertical one on column 3 from row 0 to 4, since 1 < 3 < 5 and 0 < 2 < 4. On column 5
// it would only touch the end, and the strict comparisons say no.
bool crossing(const Cable& a, const Cable& b) {
    if (a.isVertival == b.isVertival) return false;
    const Cable& h = a.isVertival ? b : a;
    const Cable& v = a.isVertival ? a : b;
    const Bulb &h1 = node(h.side1), &h2 = node(h.side2), &v1 = node(v.side1), &v2 = node(v.side2);
    return h1.col < v1.col && v1.col < h2.col && v1.row < h1.row && h1.row < v2.row;
}

std::vector<int> strands(const LevelGenerator& board) {
    std::vector<int> out;
    for (eng::GameObject* c : board.cableList) out.push_back(cableOf(c).cableSize);
    return out;
}

std::string countFault(const LevelGenerator& board) {
    for (eng::GameObject* co : board.cableList) {
        const Cable& c = cableOf(co);
        if (c.cableSize < 0 || c.cableSize > 2) return where(c) + " holds " + std::to_string(c.cableSize) + " strands";
        for (eng::GameObject* other : board.cableList)
            if (other != co && c.cableSize > 0 && cableOf(other).cableSize > 0 && crossing(c, cableOf(other)))
                return where(c) + " and " + where(cableOf(other)) + " cross and are both laid";
    }
    for (eng::GameObject* n : board.bulbList)
        if (node(n).currentConnections < 0 || node(n).currentConnections > 8)
            return where(node(n)) + " counts " + std::to_string(node(n).currentConnections);
    return {};
}

// Cables are matched by index, so `before` must come from strands() on this same board.
std::string tapFault(const LevelGenerator& board, const std::vector<int>& before, size_t maxChanged) {
    std::vector<int> after = strands(board);
    if (after.size() != before.size()) return "the board changed under a tap";
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        ++changed;
        const Cable& c = cableOf(board.cableList[i]);
        // The step wraps: 2 may go to 0, but 0 to 2 is a fault.
        if (after[i] != (before[i] + 1) % 3)
            return where(c) + " went from " + std::to_string(before[i]) + " to " + std::to_string(after[i]);
        // Only a step from 0 lays a cable anew; the others are judged by their strands before the
        // step.
        if (before[i] == 0)
            for (size_t j = 0; j < after.size(); ++j)
                if (j != i && before[j] > 0 && crossing(c, cableOf(board.cableList[j])))
                    return "a tap laid " + where(c) + " across laid " + where(cableOf(board.cableList[j]));
    }
    if (changed > maxChanged)
        return std::to_string(changed) + " cables changed, at most " + std::to_string(maxChanged) + " may";
    return {};
}

// Null gives false, so a picked or focused object can be passed without a test.
bool isStrandButton(const eng::GameObject* o) {
    return o && (o->name == "UndoBtn" || o->name == "RedoBtn" || o->name == "ContinueBtn");
}

bool reachesStrandButton(const eng::Engine& engine, eng::Vec2 canvas) {
    return isStrandButton(engine.pick(canvas).object);
}

std::string settledFault(const LevelGenerator& board) {
    for (eng::GameObject* co : board.cableList) {
        const Cable& c = cableOf(co);
        const Bulb &a = node(c.side1), &b = node(c.side2);
        // A cable from the battery needs just its other end satisfied; otherwise both ends must
        // be.
        bool ends = (satisfiedBulb(a) && satisfiedBulb(b)) || (a.isBattery && satisfiedBulb(b)) ||
                    (b.isBattery && satisfiedBulb(a));
        if (c.isPowerOn && (c.cableSize == 0 || !ends))
            return "powered " + where(c) + " is not laid between satisfied ends";
    }
    // Bulbs absent from the map read as false, because operator[] inserts a false entry.
    std::map<const Bulb*, bool> touchesPower;
    for (eng::GameObject* co : board.cableList)
        if (cableOf(co).isPowerOn)
            touchesPower[&node(cableOf(co).side1)] = touchesPower[&node(cableOf(co).side2)] = true;
    const Bulb* battery = nullptr;
    for (eng::GameObject* n : board.bulbList) {
        const Bulb& b = node(n);
        if (b.isBattery) battery = &b;
        if (b.isLightOn && (!satisfiedBulb(b) || !touchesPower[&b]))
            return "lit " + where(b) + " is not satisfied or touches no powered cable";
    }
    if (battery)
        for (const Bulb* b : reachedOverSatisfied(board, battery))
            if (b != battery && !b->isLightOn) return where(*b) + " is joined to the battery yet dark";
    // Covers groups away from the battery too: they may be lit or dark, but not mixed.
    for (eng::GameObject* n : board.bulbList) {
        const Bulb& b = node(n);
        if (!satisfiedBulb(b)) continue;
        for (const Bulb* other : reachedOverSatisfied(board, &b))
            if (other->isLightOn != b.isLightOn && satisfiedBulb(*other))
                return where(b) + " and " + where(*other) + " are joined satisfied bulbs, one lit, one dark";
    }
    return {};
}

Settled settle(driver::Driver& drive, int maxFrames) {
    LevelGenerator* b = drive.board();
    // 0 stands for no board. The serial tells a new board from the old one even when their counts
    // agree.
    const uint64_t serial = b ? b->gameObject()->serial() : 0;
    std::vector<int> last = b ? snapshot(*b) : std::vector<int>{};
    int still = 0;
    for (int i = 0; i < maxFrames; ++i) {
        drive.runFrames(1);
        b = drive.board();
        if ((b ? b->gameObject()->serial() : 0) != serial) return Settled::Replaced;  // a scene change
        // With no board all along, the empty snapshots match and the result is Still.
        std::vector<int> now = b ? snapshot(*b) : std::vector<int>{};
        still = now == last ? still + 1 : 0;
        // Two unchanged frames in a row are needed, so a `maxFrames` below 2 can never give Still.
        if (still >= 2) return Settled::Still;
        last = std::move(now);
    }
    return Settled::Moving;
}

}  // namespace checks
