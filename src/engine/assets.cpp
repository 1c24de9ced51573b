/*
 * Defines the constructor and destructor where AnimatorController, only forward-declared in the
 * header, is complete.
 */
#include "engine/assets.h"

#include "engine/animation.h"

namespace engine {
Assets::Assets() = default;
Assets::~Assets() = default;
}  // namespace engine
