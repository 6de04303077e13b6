/*
 * Turns a board into index tables, passing bad link ends or crossings to misuse before they serve
 * as an index.
 */
#include "solver/Puzzle.h"

#include "numbers/SortRising.h"
#include "solver/Misuse.h"

namespace solver {

Tables tablesOf(const Puzzle& puzzle) {
    const int nodes = static_cast<int>(puzzle.nodes.size());
    const int links = static_cast<int>(puzzle.links.size());
    Tables t(nodes, links);
    for (const Node& n : puzzle.nodes) {
        t.required.push_back(n.required);
        t.battery.push_back(n.battery ? 1 : 0);
    }
    for (int l = 0; l < links; ++l) {
        const Link& k = puzzle.links[l];
        if (k.a < 0 || k.a >= nodes || k.b < 0 || k.b >= nodes || k.a == k.b) misuse("solver: link ", l, " has bad ends");
        t.a.push_back(k.a);
        t.b.push_back(k.b);
        t.byNode[k.a].push_back(l);
        t.byNode[k.b].push_back(l);
        // A crossing listed on either cable blocks both ways.
        for (int x : k.crosses) {
            // x may be a later link than l: crossing already has a list for every link, so both
            // directions can be written now.
            if (x < 0 || x >= links || x == l) misuse("solver: link ", l, " has a bad crossing");
            t.crossing[l].push_back(x);
            t.crossing[x].push_back(l);
        }
    }
    // When links 2 and 5 each list the other, crossing[2] receives 5 twice; this pass leaves it
    // once.
    for (auto& c : t.crossing) numbers::sortRising(c, true);
    return t;
}

}  // namespace solver
