/*
 * Spreads named pieces edge to edge along one axis: make stores the settings on a new component,
 * and onCreate finds the pieces by name and writes each one's upright place.
 */
#include "content/UprightLine.h"

#include "content/Widgets.h"

namespace content {

UprightLine* UprightLine::make(eng::Engine& e, bool across, eng::Vec2 centre, float slot, float scale,
                               std::initializer_list<Piece> pieces) {
    auto* line = e.createObject(across ? "UprightRow" : "UprightColumn")->addComponent<UprightLine>();
    line->across = across;
    line->centre = centre;
    line->slot = slot;
    line->scale = scale;
    size_t n = 0;
    // Pieces past kMostPieces are dropped; unused entries keep a null name, which onCreate skips.
    for (const Piece& p : pieces)
        if (n < kMostPieces) line->pieces[n++] = p;
    return line;
}

void UprightLine::onCreate() {
    eng::Engine& e = eng::Engine::current();
    float total = 0;
    for (const Piece& p : pieces)
        if (p.name && e.find(p.name)) total += p.slots;
    // Three one-slot pieces with slot 2 start at -3, so their middles fall at -2, 0 and 2.
    float at = -total * slot * 0.5f;  // from the left, or from the top downwards
    for (const Piece& p : pieces) {
        eng::GameObject* o = p.name ? e.find(p.name) : nullptr;
        if (!o) continue;
        float mid = at + p.slots * slot * 0.5f, s = scale * p.scale;
        eng::Vec2 pos = across ? eng::Vec2{centre.x + mid, centre.y - p.dy * s} : eng::Vec2{centre.x, centre.y - mid - p.dy * s};
        upright(o, pos, s);
        at += p.slots * slot;
    }
}

}  // namespace content
