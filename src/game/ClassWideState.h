#pragma once
// The game's class-wide state in one place: every class-wide `instance`, counter and event.
// The game itself never resets it (the counters count for the whole process); tests run many
// games in one process and reset it before each one. A new class-wide field is added here.

namespace pawhouse {

void ResetClassWideState();

}  // namespace pawhouse
