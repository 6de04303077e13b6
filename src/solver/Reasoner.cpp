#include "solver/Reasoner.h"

#include <algorithm>

#include "solver/Misuse.h"

namespace solver {

namespace {

// The sums a set of cables can make, one bit per sum, with one more cable that allows `counts`.
std::uint32_t addCable(std::uint32_t sums, Allowed counts) {
    std::uint32_t out = 0;
    for (int v = 0; v <= 2; ++v)
        if (counts & countBit(v)) out |= sums << v;
    return out;
}

bool single(Allowed a) { return a != 0 && (a & (a - 1)) == 0; }

// A short list of nodes set to one or two, through the push the lists already have.
void setNodes(std::vector<int>& v, int a, int b = -1) {
    v.clear();
    v.push_back(a);
    if (b >= 0) v.push_back(b);
}

}  // namespace

const char* nameOf(Rule rule) {
    switch (rule) {
        case Rule::Counting: return "counting";
        case Rule::Crossing: return "crossing";
        case Rule::Pair: return "pair";
        case Rule::Isolation: return "isolation";
        case Rule::Reach: return "reach";
        case Rule::LookAhead: return "look-ahead";
    }
    return "counting";
}

int tierOf(Rule rule) {
    switch (rule) {
        case Rule::Counting:
        case Rule::Crossing:
        case Rule::Pair: return 1;
        case Rule::Isolation:
        case Rule::Reach: return 2;
        case Rule::LookAhead: return 3;
    }
    return 1;
}

// ---- Set-up -----------------------------------------------------------------------------

Reasoner::Reasoner(const Puzzle& puzzle)
    : nodes_(static_cast<int>(puzzle.nodes.size())), links_(static_cast<int>(puzzle.links.size())),
      puzzle_(tablesOf(puzzle)), queued_(nodes_), disc_(nodes_ + 1), low_(nodes_ + 1), lacking_(nodes_), seen_(nodes_) {
    const std::vector<int>& need = puzzle_.required;
    for (int l = 0; l < links_; ++l) {
        const int a = puzzle_.a[l], b = puzzle_.b[l];
        if (!puzzle_.battery[a] && !puzzle_.battery[b] && need[a] == need[b] && (need[a] == 1 || need[a] == 2))
            pairs_.push_back(l);
    }
    reset();
}

void Reasoner::reset() { allowed_.assign(links_, kAnyCount); }

void Reasoner::atLeast(int link, int strands) {
    for (int v = 0; v < strands && v <= 2; ++v) allowed_[link] &= static_cast<Allowed>(~countBit(v));
}

int Reasoner::settledCount(int link) const {
    const Allowed a = allowed_[link];
    return a == countBit(0) ? 0 : a == countBit(1) ? 1 : a == countBit(2) ? 2 : -1;
}

int Reasoner::least(int link) const {
    const Allowed a = allowed_[link];
    return a & 1 ? 0 : a & 2 ? 1 : 2;
}

bool Reasoner::settled() const {
    return std::all_of(allowed_.begin(), allowed_.end(), single);
}

// ---- The run ----------------------------------------------------------------------------

Reasoning Reasoner::run(int topTier, StepListener* listener) {
    listener_ = listener;
    broken_ = stopped_ = false;
    done_ = {};
    usedCrossings_.clear();
    cursor_ = 0;
    queueAll();
    for (;;) {
        if (broken_ || stopped_) break;
        if (countingPass()) continue;
        if (topTier >= 2 && connectionPass()) continue;
        if (settled()) break;
        if (topTier >= 3 && lookAheadPass()) continue;
        break;
    }
    done_.settled = !broken_ && settled();
    done_.broken = broken_;
    done_.stopped = stopped_;
    done_.crossings = static_cast<int>(usedCrossings_.size());
    listener_ = nullptr;
    clearQueues();
    return done_;
}

bool Reasoner::narrow(int link, Allowed keep, Rule rule, int tried, int across) {
    const Allowed before = allowed_[link];
    const Allowed after = before & keep;
    if (after == before) return false;
    allowed_[link] = after;
    touch(link, before);
    cut_ |= after == countBit(0);
    raised_ |= (before & -before) != (after & -after);  // its least count went up
    if (!trial_) {
        const int tier = tierOf(rule);
        ++(tier == 1 ? done_.tier1 : tier == 2 ? done_.tier2 : done_.lookahead);
        if (rule == Rule::Crossing) {
            const int key = std::min(link, across) * links_ + std::max(link, across);
            if (std::find(usedCrossings_.begin(), usedCrossings_.end(), key) == usedCrossings_.end())
                usedCrossings_.push_back(key);
        }
        if (listener_) {
            Step step{link, before, after, rule, tried, across, pieces_, rule == Rule::LookAhead ? brokeBy_ : rule};
            if (listener_->heard(step)) stopped_ = true;
        }
    }
    if (after == 0) fail(pieces_, rule);
    return true;
}

void Reasoner::fail(const std::vector<int>& nodes, Rule rule) {
    broken_ = true;
    failure_ = nodes;
    failedBy_ = rule;
}

void Reasoner::touch(int link, Allowed before) {
    for (int n : {puzzle_.a[link], puzzle_.b[link]})
        if (!queued_[n]) {
            queued_[n] = 1;
            nodeQueue_.push_back(n);
        }
    if ((before & countBit(0)) && !(allowed_[link] & countBit(0)) && !puzzle_.crossing[link].empty())
        laidQueue_.push_back(link);
}

void Reasoner::clearQueues() {
    for (int n : nodeQueue_) queued_[n] = 0;
    nodeQueue_.clear();
    laidQueue_.clear();
}

// Everything is looked at once when a run starts: in reading order, as a person scans a board.
void Reasoner::queueAll() {
    clearQueues();
    for (int n = nodes_ - 1; n >= 0; --n) {
        queued_[n] = 1;
        nodeQueue_.push_back(n);
    }
    for (int l = links_ - 1; l >= 0; --l)
        if (!(allowed_[l] & countBit(0)) && !puzzle_.crossing[l].empty()) laidQueue_.push_back(l);
    pairsDone_ = false;
    cut_ = raised_ = true;
}

// ---- Tier 1: counting -------------------------------------------------------------------

bool Reasoner::countingPass() {
    bool moved = false;
    // Two equal 1s or 2s filled by their one cable would be a closed pair.
    if (!pairsDone_) {
        pairsDone_ = true;
        for (int l : pairs_) {
            const Allowed keep = static_cast<Allowed>(~countBit(puzzle_.required[puzzle_.a[l]]));
            if ((allowed_[l] & keep) == allowed_[l]) continue;
            setNodes(pieces_, puzzle_.a[l], puzzle_.b[l]);
            moved |= narrow(l, keep, Rule::Pair, puzzle_.required[puzzle_.a[l]]);
            if (broken_ || stopped_) return true;
        }
    }
    // Newly laid cables first, each keeping the cables across it empty; then the bulbs whose
    // cables changed.
    while (!laidQueue_.empty() || !nodeQueue_.empty()) {
        if (!laidQueue_.empty()) {
            const int l = laidQueue_.back();
            laidQueue_.pop_back();
            for (int x : puzzle_.crossing[l]) {
                if (allowed_[x] == countBit(0)) continue;
                setNodes(pieces_, puzzle_.a[l], puzzle_.b[l]);
                moved |= narrow(x, countBit(0), Rule::Crossing, -1, l);
                if (broken_ || stopped_) return true;
            }
            continue;
        }
        const int n = nodeQueue_.back();
        nodeQueue_.pop_back();
        queued_[n] = 0;
        if (puzzle_.battery[n]) continue;
        moved |= countAt(n);
        if (broken_ || stopped_) return true;
    }
    return moved;
}

// Each cable of a bulb keeps the counts with which the other cables can still make up its number.
bool Reasoner::countAt(int node) {
    const std::vector<int>& links = puzzle_.byNode[node];
    const int need = puzzle_.required[node];
    if (links.empty()) {
        if (need != 0) {
            setNodes(pieces_, node);
            fail(pieces_, Rule::Counting);
        }
        return need != 0;
    }
    bool moved = false;
    for (size_t i = 0; i < links.size(); ++i) {
        std::uint32_t others = 1;
        for (size_t j = 0; j < links.size(); ++j)
            if (j != i) others = addCable(others, allowed_[links[j]]);
        Allowed keep = 0;
        for (int v = 0; v <= 2; ++v)
            if (need - v >= 0 && (others >> (need - v) & 1u)) keep |= countBit(v);
        if ((allowed_[links[i]] & keep) == allowed_[links[i]]) continue;
        setNodes(pieces_, node);
        moved |= narrow(links[i], keep, Rule::Counting);
        if (broken_ || stopped_) return true;
    }
    return moved;
}

// ---- Tier 2: connection -----------------------------------------------------------------

bool Reasoner::connectionPass() {
    bool moved = false;
    // What each bulb still lacks when every cable takes its least count.
    for (int n = 0; n < nodes_; ++n) {
        lacking_[n] = puzzle_.required[n];
        for (int l : puzzle_.byNode[n]) lacking_[n] -= least(l);
    }

    // A group of full bulbs without the battery, joined by laid cables, can never be lit. Groups
    // only close when some cable's least count goes up.
    if (raised_) {
        raised_ = false;
        ++stamp_;
        for (int start = 0; start < nodes_; ++start)
            if (seen_[start] != stamp_ && lacking_[start] == 0 && groupFrom(start, -1, 0)) {
                fail(group_, Rule::Isolation);
                return true;
            }
    }
    if (cut_) moved = reach();
    if (broken_ || stopped_) return true;
    if (moved) return true;  // the lacks above are out of date

    // A count that would fill both ends and close their group off from the battery is ruled out.
    for (int l = 0; l < links_; ++l) {
        const int a = puzzle_.a[l], b = puzzle_.b[l];
        if (puzzle_.battery[a] || puzzle_.battery[b]) continue;
        for (int v = 1; v <= 2; ++v) {
            const int more = v - least(l);
            if (!(allowed_[l] & countBit(v)) || more <= 0 || lacking_[a] != more || lacking_[b] != more) continue;
            ++stamp_;
            if (!groupFrom(a, l, more)) continue;
            pieces_ = group_;
            moved |= narrow(l, static_cast<Allowed>(~countBit(v)), Rule::Isolation, v);
            if (broken_ || stopped_) return true;
        }
    }
    return moved;
}

// Every bulb must reach the battery over cables that can still be laid; a cable that is the only
// way for some bulbs is laid. The ways only change when a cable is cut.
bool Reasoner::reach() {
    cut_ = false;
    bool moved = false;
    std::fill(disc_.begin(), disc_.end(), 0);
    bridges_.clear();
    time_ = 1;  // the root every battery hangs from
    disc_[nodes_] = 1;
    for (int n = 0; n < nodes_; ++n)
        if (puzzle_.battery[n] && !disc_[n]) reachDfs(n, -1);
    group_.clear();
    for (int n = 0; n < nodes_; ++n)
        if (!disc_[n]) group_.push_back(n);
    if (!group_.empty()) {
        fail(group_, Rule::Reach);
        return true;
    }
    for (const Bridge& bridge : bridges_) {
        const int link = bridge.link;
        if (!(allowed_[link] & countBit(0))) continue;
        // The far side: the nodes numbered while the search was past the bridge, its far end first.
        const int far = disc_[puzzle_.a[link]] == bridge.first ? puzzle_.a[link] : puzzle_.b[link];
        setNodes(pieces_, far);
        for (int n = 0; n < nodes_; ++n)
            if (n != far && disc_[n] > bridge.first && disc_[n] <= bridge.last) pieces_.push_back(n);
        moved |= narrow(link, static_cast<Allowed>(~countBit(0)), Rule::Reach);
        if (broken_ || stopped_) return true;
    }
    return moved;
}

// The group joined to `start` by laid cables, `link` counted as laid with `more` strands added at
// both its ends (or none: -1); true when each of its nodes is a full bulb.
bool Reasoner::groupFrom(int start, int link, int more) {
    setNodes(group_, start);
    seen_[start] = stamp_;
    bool closed = true;
    for (size_t k = 0; k < group_.size(); ++k) {
        const int n = group_[k];
        const int lack = lacking_[n] - (link >= 0 && (n == puzzle_.a[link] || n == puzzle_.b[link]) ? more : 0);
        // Looking for any closed group, the whole group is marked as seen before the next.
        if (puzzle_.battery[n] || lack != 0) {
            closed = false;
            if (link >= 0) return false;
        }
        for (int l : puzzle_.byNode[n]) {
            const int w = other(l, n);
            if ((least(l) > 0 || l == link) && seen_[w] != stamp_) {
                seen_[w] = stamp_;
                group_.push_back(w);
            }
        }
    }
    return closed;
}

// Bridges by discovery numbers: a tree cable is a bridge when nothing found below it climbs back
// above it. Batteries hang from the root, numbered 1.
void Reasoner::reachDfs(int node, int fromLink) {
    disc_[node] = low_[node] = ++time_;
    if (puzzle_.battery[node]) low_[node] = 1;
    for (int l : puzzle_.byNode[node]) {
        if (l == fromLink || allowed_[l] == countBit(0)) continue;
        const int w = other(l, node);
        if (!disc_[w]) {
            reachDfs(w, l);
            low_[node] = std::min(low_[node], low_[w]);
            if (low_[w] > disc_[node]) bridges_.push_back({l, disc_[w], time_});
        } else {
            low_[node] = std::min(low_[node], disc_[w]);
        }
    }
}

// ---- Tier 3: look-ahead -----------------------------------------------------------------

bool Reasoner::lookAheadPass() {
    for (int k = 0; k < links_; ++k) {
        const int l = (cursor_ + k) % links_;
        if (single(allowed_[l])) continue;
        for (int v = 0; v <= 2; ++v) {
            if (!(allowed_[l] & countBit(v)) || !trialBreaks(l, v)) continue;
            pieces_ = failure_;
            brokeBy_ = failedBy_;
            narrow(l, static_cast<Allowed>(~countBit(v)), Rule::LookAhead, v);
            cursor_ = l;
            return true;
        }
    }
    return false;
}

bool Reasoner::trialBreaks(int link, int strands) {
    const std::vector<Allowed> saved = allowed_;
    const bool cut = cut_, raised = raised_;
    trial_ = true;
    broken_ = false;
    const Allowed before = allowed_[link];
    allowed_[link] = countBit(strands);
    touch(link, before);
    cut_ |= strands == 0;
    raised_ |= strands > 0;
    for (;;) {
        if (broken_) break;
        if (countingPass()) continue;
        if (connectionPass()) continue;
        break;
    }
    const bool breaks = broken_;
    clearQueues();
    allowed_ = saved;
    cut_ = cut;
    raised_ = raised;
    trial_ = false;
    broken_ = false;
    return breaks;
}

}  // namespace solver
