#pragma once
// Kept for hand-placed scenes that carry it; it does nothing.

#include "platform/GameObject.h"

class textLabelUpdateScript : public eng::Behaviour<textLabelUpdateScript> {};
