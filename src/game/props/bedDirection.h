#pragma once
// The direction in which a character lies in bed; wearables turn with it.
#include "engine/reflect.h"

namespace pawhouse {

enum class bedDirection : int { left = 0, right = 1 };
ENGINE_ENUM_NAMES(bedDirection, {"left", 0}, {"right", 1})

}  // namespace pawhouse
