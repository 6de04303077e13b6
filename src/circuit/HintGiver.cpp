#include "circuit/HintGiver.h"

#include <algorithm>
#include <string>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "levels/MoveRules.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Expected.h"
#include "solver/Solver.h"
#include "state/CountText.h"

HintGiver::HintGiver(const HintGiver& o) : Behaviour(o), countLbl(o.countLbl) {}

HintGiver::HintGiver() = default;
HintGiver::~HintGiver() = default;

void HintGiver::onCreate() { showCount(); }

solver::Puzzle HintGiver::puzzleOf(const LevelGenerator& board) {
    solver::Puzzle p;
    auto nodeIndex = [&board](const eng::GameObject* n) {
        return static_cast<int>(std::find(board.bulbList.begin(), board.bulbList.end(), n) - board.bulbList.begin());
    };
    for (eng::GameObject* n : board.bulbList) {
        const Bulb* b = n->getComponent<Bulb>();
        p.nodes.push_back({b->row, b->col, b->maxConnections, b->isBattery});
    }
    for (eng::GameObject* co : board.cableList) {
        const Cable* c = co->getComponent<Cable>();
        solver::Link link{nodeIndex(c->side1), nodeIndex(c->side2), c->isVertival, {}};
        for (eng::GameObject* x : c->OverCables)
            if (x)
                if (const Cable* other = x->getComponent<Cable>()) link.crosses.push_back(other->no - 1);
        solver::sortAscending(link.crosses);
        p.links.push_back(std::move(link));
    }
    return p;
}

void HintGiver::giveHint() {
    LevelGenerator* board = eng::findExpected<LevelGenerator>("Board");
    if (!board || board->cableList.empty()) return;
    if (!solver_) solver_ = std::make_unique<solver::Solver>(puzzleOf(*board));
    solver::Counts counts;
    for (eng::GameObject* c : board->cableList) counts.push_back(std::clamp(c->getComponent<Cable>()->cableSize, 0, rules::kMaxStrands));
    solver::Hint h = solver_->hint(counts);
    if (h.tap <= 0 || h.tap > static_cast<int>(board->cableList.size())) return;  // solved, or nothing to say
    eng::GameObject* cable = board->cableList[h.tap - 1];
    Cable* rec = cable->getComponent<Cable>();
    int before = rec->cableSize;
    rec->onTapRelease();
    if (rec->cableSize == before) return;  // the tap was not taken (a paused game)
    // The cable's look flashes when this number changes.
    if (auto* anim = cable->getComponent<eng::Animator>()) anim->setInteger("hint", anim->getInteger("hint") + 1);
    ++hintsUsed_;
    showCount();
}

void HintGiver::showCount() {
    if (!countLbl) return;
    countLbl->text.clear();
    appendCount(countLbl->text, hintsUsed_, " hint", " hints");
}
