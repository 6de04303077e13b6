/*
 * Builds the one-line summary of a solved puzzle and hands it to the device. When the platform
 * reports a copy, share() shows a short answer on the label and starts a countdown; update() runs
 * it down and clears the label.
 */
#include "progress/ShareLine.h"

#include <optional>

#include "generator/PuzzleCode.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "state/CountText.h"
#include "state/Timer.h"

std::string ShareLine::of(const std::string& text, bool relaxed, int32_t seconds, int32_t hints) {
    const std::optional<generator::PuzzleCode> code = generator::PuzzleCode::parse(text);
    return code ? of(*code, relaxed, seconds, hints) : std::string();
}

std::string ShareLine::of(const generator::PuzzleCode& solved, bool relaxed, int32_t seconds, int32_t hints) {
    const generator::PuzzleCode* code = &solved;
    std::string out = "Glowgrid · ";
    out.append(code->title(true)).append(" · ");
    if (relaxed) out.append("relaxed");
    else out.append(Timer::format(seconds));
    out.append(" · ");
    // Zero and below both read "no hints", so a negative count is never printed.
    if (hints <= 0) out.append("no hints");
    else appendCount(out, hints, " hint", " hints");
    out.append(" · ").append(code->text());
    return out;
}

void ShareLine::share() {
    if (line.empty()) return;
    // A share sheet says for itself what happened; the clipboard says nothing, so the game does.
    const bool copied = eng::shareText(line);
    if (!copied || !copiedLabel) return;
    copiedLabel->text = "Copied";
    // Sharing again while the label still shows starts the full time anew.
    copiedLeft_ = kCopiedSeconds;
}

void ShareLine::update() {
    // Zero or below means no countdown is running, so the label is cleared once, in the frame that
    // reaches zero.
    if (copiedLeft_ <= 0) return;
    copiedLeft_ -= eng::Engine::current().deltaTime();
    if (copiedLeft_ <= 0 && copiedLabel) copiedLabel->text.clear();
}
