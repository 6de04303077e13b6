/*
 * Holds what changes in play, kept in lists beside a Board that it only points to and that must
 * outlive it. tap and mark merely propose a Move; apply checks it against the present strands and
 * writes it. step then carries the result on, nodes first and cables after, so light advances over
 * repeated steps and solved may turn true only some steps after the last move.
 */
#include "model/BoardState.h"


namespace model {

namespace {
// A default state points here, so the methods can follow board_ without a null test.
const Board kEmpty;
}  // namespace

BoardState::BoardState() : board_(&kEmpty) {}

// Every list made at its size, all zeros: nothing laid, marked, counted, lit or powered.
BoardState::BoardState(const Board& board)
    : strands(board.links.size()), marks(board.links.size()), counts(board.nodes.size()), lit(board.nodes.size()),
      powered(board.links.size()), board_(&board) {}

// ---- moves ----

bool BoardState::refused(int cable) const {
    if (!hasCable(cable)) return true;
    // Cable numbers start at 1 and links at 0, so cable 3 is link 2; crosses already holds link
    // indices.
    return rules::tapRefused(board_->links[cable - 1].crosses, [this](int link) { return strands[link]; });
}

std::optional<Move> BoardState::tap(int cable) const {
    if (refused(cable)) return std::nullopt;
    const int now = strands[cable - 1];
    return Move{cable, now, rules::nextStrands(now), 0, marks[cable - 1]};
}

std::optional<Move> BoardState::mark(int cable) const {
    if (!hasCable(cable) || rules::isLaid(strands[cable - 1])) return std::nullopt;
    const int now = marks[cable - 1];
    return Move{cable, 0, 0, now ? 0 : 1, now};
}

bool BoardState::apply(const Move& m) {
    if (!hasCable(m.cable) || m.after < 0 || m.after > rules::kMaxStrands) return false;
    int& s = strands[m.cable - 1];
    // A move fits only the count it was made from: one from 1 to 2 is refused once the cable holds
    // 0.
    if (s != m.before) return false;
    // Only laying an empty cable can create a crossing, so other changes skip the test.
    if (rules::isLaid(m.after) && !rules::isLaid(m.before) && refused(m.cable)) return false;
    s = m.after;
    marks[m.cable - 1] = rules::isLaid(m.after) ? 0 : m.mark;  // only an empty cable wears a mark
    return true;
}

// ---- the frame ----

void BoardState::countNode(int node) {
    if (board_->nodes[node].battery || board_->sides.empty()) return;
    int sum = 0;
    for (int side = 0; side < kSides; ++side)
        if (const int link = board_->linkOn(node, static_cast<Side>(side)); link != kNoLink) sum += strands[link];
    counts[node] = sum;
}

void BoardState::lightNode(int node) {
    // Without a sides table a node's cables cannot be looked up, so its light stays as it was set.
    if (board_->nodes[node].battery || board_->sides.empty()) return;
    bool on = false;
    for (int side = 0; side < kSides && !on; ++side)
        if (const int link = board_->linkOn(node, static_cast<Side>(side)); link != kNoLink) on = powered[link];
    lit[node] = on;
}

bool BoardState::satisfied(int node) const {
    // A battery is never satisfied; the power test knows it by its own flag instead.
    return !board_->nodes[node].battery && counts[node] == board_->nodes[node].required;
}

rules::End BoardState::endOf(int node) const {
    return {board_->nodes[node].battery, lit[node] != 0, satisfied(node)};
}

void BoardState::powerCable(int link) {
    const Link& l = board_->links[link];
    powered[link] = rules::carriesPower(strands[link], endOf(l.a), endOf(l.b));
}

// Nodes read the power left by the step before, and cables then read the fresh counts and lights.
// With one strand from the battery to a bulb needing 1, the first step counts 1 and powers the
// cable, and the second lights the bulb.
void BoardState::step() {
    for (int n = 0; n < static_cast<int>(counts.size()); ++n) {
        countNode(n);
        lightNode(n);
    }
    for (int l = 0; l < cableCount(); ++l) powerCable(l);
}

bool BoardState::solved() const {
    bool anyBulb = false;
    for (int n = 0; n < static_cast<int>(lit.size()); ++n) {
        if (board_->nodes[n].battery) continue;
        anyBulb = true;
        if (!lit[n]) return false;
    }
    // A board without bulbs does not count as solved.
    return anyBulb;
}

}  // namespace model
