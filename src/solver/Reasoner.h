#pragma once
// Solving as a person does: named rules in three tiers, the lower tiers applied until nothing
// moves before a higher one is tried, and every deduction kept as a step that can be told.
//   tier 1  counting: a bulb's number against what its cables can still carry; a laid cable keeps
//           the cables across it empty; two 1s (or two 2s) filled by one cable close themselves off
//   tier 2  connection: a count that would close a group of full bulbs off from the battery is
//           ruled out; a cable every way to the battery needs is laid
//   tier 3  look-ahead: one count of one cable tried, tiers 1 and 2 followed through, and ruled
//           out when they break a rule

#include <cstdint>
#include <vector>

#include "solver/Puzzle.h"

namespace solver {

enum class Rule : std::uint8_t { Counting, Crossing, Pair, Isolation, Reach, LookAhead };

// "counting", "crossing", "pair", "isolation", "reach", "look-ahead".
const char* nameOf(Rule rule);
// 1 for counting, crossing and pair; 2 for isolation and reach; 3 for look-ahead.
int tierOf(Rule rule);

// The counts a cable may still take: bit v for v strands.
using Allowed = std::uint8_t;
constexpr Allowed kAnyCount = 0b111;
constexpr Allowed countBit(int strands) { return static_cast<Allowed>(1u << strands); }

// One deduction: a cable's counts narrowed by a rule.
struct Step {
    int link = -1;
    Allowed before = 0;
    Allowed after = 0;
    Rule rule = Rule::Counting;
    int tried = -1;           // isolation and look-ahead: the count ruled out
    int across = -1;          // crossing: the laid cable across this one
    std::vector<int> pieces;  // the nodes it rests on, the one it speaks of first
    Rule broke = Rule::Counting;  // look-ahead: the rule the count tried broke (else the step's own)
};

// Hears every deduction of a run as it is made; true stops the run there.
class StepListener {
public:
    virtual bool heard(const Step& step) = 0;

protected:
    ~StepListener() = default;
};

// What a run of the tiers did.
struct Reasoning {
    int tier1 = 0;      // deductions of tier 1
    int tier2 = 0;      // deductions of tier 2
    int lookahead = 0;  // look-aheads that ruled a count out
    int crossings = 0;  // crossing pairs a deduction used, each once
    bool settled = false;  // every cable has one count left
    bool broken = false;   // a rule broke: no solution has the facts given
    bool stopped = false;  // the listener ended the run

    // The highest tier the run needed: 0 when nothing moved.
    int tier() const { return lookahead > 0 ? 3 : tier2 > 0 ? 2 : tier1 > 0 ? 1 : 0; }
};

class Reasoner {
public:
    // Throws std::invalid_argument for a link with an end out of range or both ends equal.
    explicit Reasoner(const Puzzle& puzzle);

    // Every cable open again to 0, 1 or 2 strands.
    void reset();
    // A fact from the board: the cable has at least `strands`.
    void atLeast(int link, int strands);
    // Applies tiers 1 to `topTier` until nothing moves, the board is settled or `listener` stops it.
    Reasoning run(int topTier, StepListener* listener = nullptr);

    Allowed allowed(int link) const { return allowed_[link]; }
    // The one count left, or -1.
    int settledCount(int link) const;

private:
    // Narrows a cable to `keep` of what it allows; false when nothing changed.
    bool narrow(int link, Allowed keep, Rule rule, int tried = -1, int across = -1);
    bool countingPass();
    bool connectionPass();
    bool lookAheadPass();
    bool countAt(int node);
    bool groupFrom(int start, int link, int more);
    bool reach();
    void touch(int link, Allowed before);
    void clearQueues();
    void queueAll();
    void reachDfs(int node, int fromLink);
    bool trialBreaks(int link, int strands);
    void fail(const std::vector<int>& nodes, Rule rule);
    bool settled() const;
    int other(int link, int node) const { return puzzle_.a[link] == node ? puzzle_.b[link] : puzzle_.a[link]; }
    int least(int link) const;

    // The puzzle, flat: needs, batteries, ends, the links at each node and across each link.
    int nodes_ = 0;
    int links_ = 0;
    Tables puzzle_;
    std::vector<int> pairs_;                 // links between two equal 1s or 2s

    // The state: what each cable may still take.
    std::vector<Allowed> allowed_;

    // The run.
    StepListener* listener_ = nullptr;
    bool trial_ = false;  // inside a look-ahead: nothing is told or counted
    bool broken_ = false;
    bool stopped_ = false;
    Reasoning done_;
    std::vector<int> usedCrossings_;  // link * links + across, for counting each pair once
    std::vector<int> failure_;        // the nodes where the last rule broke
    Rule failedBy_ = Rule::Counting;  // and that rule
    Rule brokeBy_ = Rule::Counting;   // what broke in the look-ahead being told
    std::vector<int> pieces_;         // the nodes the next step rests on
    int cursor_ = 0;                  // where the next look-ahead starts

    // What changed: bulbs to count again, cables newly laid.
    std::vector<int> nodeQueue_, laidQueue_;
    std::vector<std::uint8_t> queued_;
    bool pairsDone_ = false;
    bool cut_ = false;     // a cable lost its last way to be laid since the last search for ways
    bool raised_ = false;  // a cable's least count went up since the last look for closed groups

    // Scratch for the connection rules.
    std::vector<int> disc_, low_, lacking_, group_;
    std::vector<unsigned> seen_;  // a node is seen when it holds the current stamp
    unsigned stamp_ = 0;
    int time_ = 0;
    struct Bridge {
        int link, first, last;  // the discovery numbers of the nodes past it
    };
    std::vector<Bridge> bridges_;
};

}  // namespace solver
