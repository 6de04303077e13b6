#pragma once
// A solved generated puzzle as one line a player sends a friend: the game, the puzzle's title, the
// time, the hints and the code that opens the same board. The complete popup's Share puts it on the
// device's clipboard (or its share sheet), and a short "Copied" answers.

#include <cstdint>
#include <string>

#include "generator/PuzzleCode.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

class ShareLine : public eng::Behaviour<ShareLine> {
public:
    static constexpr double kCopiedSeconds = 2.0;  // how long "Copied" stays

    std::string line;  // empty until the board is solved
    eng::UIText* copiedLabel = nullptr;

    // "Glowgrid · Daily · Mon 4 Jan 2027 · 2:13 · no hints · daily-2027-01-04"; empty for a text
    // that is no puzzle code.
    static std::string of(const std::string& code, bool relaxed, int32_t seconds, int32_t hints);
    static std::string of(const generator::PuzzleCode& code, bool relaxed, int32_t seconds, int32_t hints);

    void share();
    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(copiedLabel); }

private:
    double copiedLeft_ = 0;
};
