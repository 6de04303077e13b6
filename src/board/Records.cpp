// Reference lists of the piece records, so that a cloned piece points at its own parts.

#include "Bulb.h"
#include "Cable.h"

void Bulb::visitRefs(eng::RefVisitor& v) {
    v(topSide);
    v(downSide);
    v(leftSide);
    v(rightSide);
    v(maxConnLbl);
    v(curConnLbl);
}

void Cable::visitRefs(eng::RefVisitor& v) {
    v(side1);
    v(side2);
    v(OverCables);
}
