// What the program must save when it ends. Any window registers its save
// here, whichever part of the program it belongs to; the program's end runs
// the saves in reverse order of registration, so that a window is saved
// while the windows it reads still exist.
#pragma once

#include <functional>

namespace quon {

// Registers a save to run when the program ends.
void atProgramEnd(std::function<void()> save);

// Runs the saves registered so far, last first, and forgets them; a save
// that fails does not keep the others from running.
void runProgramEndSaves();

} // namespace quon
