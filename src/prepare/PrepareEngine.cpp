// The preparation engine's construction.
//
// Method: the engine only keeps the host and the options snapshot it is
// given; its stages live in their own files (the driver, the line and
// column finders, grid fitting, classification, stone learning and
// centring, each opening with its own method); its working state, which
// lasts from one run to the next, starts at the members' own values.
//
// Known failure modes: none here; an engine outlives neither its host nor
// the snapshot, which the caller owns.
#include "prepare/PrepareEngine.h"

namespace quon {

PrepareEngine::PrepareEngine(PrepareHost& h, const OptionsSnapshot& o) : host(h), options(o) {}

} // namespace quon
