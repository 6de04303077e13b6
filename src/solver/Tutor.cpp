/*
 * Turns a board position into one piece of advice: the solver decides whether the board can still
 * be finished, then the reasoner, primed with the strands already laid, supplies a deduction that
 * contradicts a cable's present count. That step gives the cable, rule, pieces and sentence, while
 * the strand count comes from a concrete solution. With no such step, the solver's own tap is
 * offered instead. The wording reads the reasoner's state as the run left it, so nothing may reset
 * it between the run and the description.
 */
#include "solver/Tutor.h"

#include "levels/MoveRules.h"
#include "solver/Misuse.h"

namespace solver {

namespace {

// Indexed by the count itself, so callers must stay within 0 to 4.
const char* kNumbers[] = {"none", "one", "two", "three", "four"};

// "none", "one strand", "two strands", after what `out` holds.
std::string& strandsText(std::string& out, int strands) {
    if (strands == 0) return out.append("none");
    return out.append(kNumbers[strands]).append(strands == 1 ? " strand" : " strands");
}

// Waits for the first deduction that rules out the count a cable has now: that cable must change.
struct FirstMove : StepListener {
    const Counts& current;
    int onlyLink;  // -1 for any cable
    Step found;
    bool seen = false;

    FirstMove(const Counts& c, int link) : current(c), onlyLink(link) {}
    bool heard(const Step& step) override {
        // Passes over a step that still allows the present count: at one strand, a step leaving
        // one or two is no move, but one leaving only two is.
        if ((onlyLink >= 0 && step.link != onlyLink) || (step.after & countBit(current[step.link]))) return false;
        found = step;
        seen = true;
        return true;
    }
};

}  // namespace

// The reasoner is built from the solver's puzzle, so solver_ must stay declared before reasoner_.
Tutor::Tutor(const Puzzle& puzzle) : solver_(puzzle), reasoner_(solver_.puzzle()) {}

Advice Tutor::advise(const Counts& current, bool nearestCable) {
    Advice a;
    const Hint h = solver_.hint(current);  // checks `current`
    const Puzzle& p = puzzle();
    // Cable numbers in the advice start at 1, with 0 for none, while links are indexed from 0.
    auto ends = [&p](int cable) { return std::vector<int>{p.links[cable - 1].a, p.links[cable - 1].b}; };
    if (h.solved) return a;
    if (!h.solvable || !h.completable) {
        a.kind = Advice::Kind::Wrong;
        a.cable = h.blocker > 0 ? h.blocker : h.tap;
        a.tap = h.tap;
        if (a.cable > 0) a.pieces = ends(a.cable);
        a.text = h.solvable ? "No solution keeps these strands: the hint takes them back" : "This board has no solution";
        return a;
    }

    // The solution the hint works toward: the nearest one when its cable is kept, else one that
    // keeps every strand laid. Deductions from what is laid hold for every solution that keeps it.
    Counts target = h.nearest;
    // One cable that must lose a strand, say from 2 to 1, makes the laid counts false as lower
    // bounds, so the reasoner is skipped.
    bool keepsTheBoard = true;
    for (size_t l = 0; l < current.size(); ++l) keepsTheBoard &= target[l] >= current[l];
    if (!nearestCable) {
        if (std::optional<Counts> kept = solver_.completion(current)) target = std::move(*kept);
        keepsTheBoard = true;
    }
    a.kind = Advice::Kind::Move;
    if (keepsTheBoard) {
        // The reasoner outlives each call, so bounds from the previous board must go first.
        reasoner_.reset();
        for (size_t l = 0; l < current.size(); ++l) reasoner_.atLeast(static_cast<int>(l), current[l]);
        FirstMove first(current, nearestCable ? h.tap - 1 : -1);
        reasoner_.run(3, &first);
        if (first.seen) {
            a.cable = first.found.link + 1;
            // A step may leave two values open, such as one or two, so the count is taken from the
            // target solution.
            a.strands = target[first.found.link];
            a.tap = nearestCable ? h.tap : a.cable;
            a.rule = first.found.rule;
            a.tier = tierOf(a.rule);
            a.pieces = first.found.pieces;
            a.text = describe(first.found);
            return a;
        }
    }
    // The tap belongs to the nearest solution, so its count is read there even when the target is
    // another completion.
    a.bySolution = true;
    a.cable = a.tap = h.tap;
    a.strands = h.nearest[h.tap - 1];
    a.pieces = ends(h.tap);
    a.text.assign("One way on: this cable ");
    if (a.strands == 0) a.text.append("stays empty");
    else strandsText(a.text.append("takes "), a.strands);
    return a;
}

// ---- Words ------------------------------------------------------------------------------

std::string& Tutor::pieceWord(std::string& out, int node) const {
    const Node& n = puzzle().nodes[node];
    return n.battery ? out.append("battery") : out.append(std::to_string(n.required));
}

// Where a piece stands from the middle of a cable, as the player looks at the board.
const char* Tutor::whereFrom(int node, int link) const {
    const Puzzle& p = puzzle();
    const Link& k = p.links[link];
    // Offsets are doubled to keep the midpoint whole: for a cable over columns 0 to 3 in one row,
    // the right end gives 6 - 3 = 3 and the left end -3. Ties go to above or below.
    const int dr = 2 * p.nodes[node].row - p.nodes[k.a].row - p.nodes[k.b].row;
    const int dc = 2 * p.nodes[node].col - p.nodes[k.a].col - p.nodes[k.b].col;
    if ((dr < 0 ? -dr : dr) >= (dc < 0 ? -dc : dc)) return dr < 0 ? "above" : "below";
    return dc < 0 ? "to the left" : "to the right";
}

// Each line is appended in place, one string from its first word to its last.
std::string Tutor::describe(const Step& s) const {
    const Puzzle& p = puzzle();
    // A step without pieces is worded around the cable's first end.
    const int first = s.pieces.empty() ? p.links[s.link].a : s.pieces[0];
    const bool many = s.pieces.size() > 1;
    std::string line;
    const auto these = [&]() -> std::string& { return many ? line.append("these bulbs") : pieceWord(line.append("this "), first); };
    bool capital = false;  // the line starts with a word written in lower case
    switch (s.rule) {
        case Rule::Counting: {
            pieceWord(line.assign("This "), first);
            // Counts the cables at this piece that may still carry a strand.
            int open = 0;
            for (size_t l = 0; l < p.links.size(); ++l)
                if ((p.links[l].a == first || p.links[l].b == first) && reasoner_.allowed(static_cast<int>(l)) != countBit(0))
                    ++open;
            // Masks holding a single value are tested first, because "only two" also lacks zero
            // and would otherwise read as "lay one". A 4 with two open cables needs 2 * 2, so each
            // takes two; a 3 whose other cable gives at most one gets the next wording. The limit
            // of 4 keeps the word lookup in range.
            if (s.after == countBit(0)) line.append(" is full from its other cables: none here");
            else if (s.after == countBit(2) && p.nodes[first].required == 2 * open && open <= 4)
                line.append(" has ").append(kNumbers[open]).append(open == 1 ? " cable left: it needs two strands"
                                                                             : " cables left: each needs two strands");
            else if (s.after == countBit(2)) line.append(" needs two here: its other cables cannot give more");
            else if (s.after == countBit(1)) line.append(" needs exactly one strand here");
            else if (!(s.after & countBit(0))) line.append(" needs more than its other cables give: lay one here");
            else if (!(s.after & countBit(2))) line.append(" has room for one strand here at most");
            else line.append(" cannot take exactly one strand here");
            break;
        }
        case Rule::Crossing: line.assign("A laid cable crosses this one: it stays empty"); break;
        case Rule::Pair:
            line.assign(s.tried == 1 ? "Two 1s joined by one strand would close themselves off"
                                     : "Two 2s joined by two strands would close themselves off");
            break;
        case Rule::Isolation:
            strandsText(line, s.tried).append(" here would close these bulbs off from the battery");
            capital = true;
            break;
        case Rule::Reach:
            these().append(many ? " reach" : " reaches").append(" the battery only through this cable");
            capital = true;
            break;
        case Rule::LookAhead:
            // The assumed count comes first, then the contradiction it led to, chosen by the rule
            // that broke.
            strandsText(line.assign("If this had "), s.tried).append(", ");
            switch (s.broke) {
                case Rule::Counting:
                    pieceWord(line.append("the "), first).append(" ").append(whereFrom(first, s.link)).append(" could not be filled");
                    break;
                case Rule::Reach:
                case Rule::Isolation: these().append(" would be cut off"); break;
                default: line.append("a cable it needs would be crossed");
            }
            break;
    }
    // Works only on a letter a to z, which holds because the flag is set just for lines opening
    // with a number word, "this" or "these".
    if (capital) line[0] = static_cast<char>(line[0] - 'a' + 'A');
    return line;
}

}  // namespace solver
