#pragma once
// What a player keeps around the puzzle, authored into the screens: undo and redo beside the
// board, the offer to continue a kept board, the time and the record on the level-complete
// popup, the records on the level-select screen and the home screen's way back to the furthest
// level. Each screen calls its piece once its own objects stand.

#include "platform/Engine.h"

class GeneralFunctions;
class LevelGenerator;

namespace content {

// The furthest open level as the store holds it, read without writing anything: 1 to 50.
int furthestOpenLevel();
// The game scene: the keeper of the board and its history, the cables' tap recorders, "UndoBtn"
// and "RedoBtn" in the side panel, the resume popup ("ContinueBtn", "StartOverBtn"), the lines
// of the level-complete popup, and a restart that forgets the kept board.
void progressPieces(eng::Engine& e, LevelGenerator* board);
// The level-complete popup of a generated puzzle: "ShareBtn", which hands the solve on as a line,
// and "CopiedLbl", its answer. Made after the screen's upright places, which it extends.
void shareOnComplete(eng::Engine& e);
// The level-select screen: a star and the best time on each solved level's button.
void levelRecordMarks(eng::Engine& e);
// The home screen's way back into the levels, read from the store: the level after the furthest
// open one once that is solved (moving on as the complete popup's Next does), else the level of the
// board kept last, else the furthest open level not solved yet; nothing before any progress.
struct WayOn {
    enum class Kind { None, Next, Continue };
    Kind kind = Kind::None;
    int level = 0;  // the level it opens
};
WayOn wayOn();
// Takes it: Next raises the progress through nextLevel, Continue opens its level.
void takeWayOn(GeneralFunctions& gf);
// The home screen: "ContinueLevelBtn" beside "PlayBtn" while there is a way on; it is the bright one then.
void continueLevelButton(eng::Engine& e, const WayOn& way);

}  // namespace content
