/*
 * Creates an object and finds that same object by name.
 */
#include <gtest/gtest.h>

#include "engine/world.h"

TEST(World, CreatesObjects) {
  engine::World w;
  auto& o = w.createObject("a");
  EXPECT_EQ(w.find("a"), &o);
}
