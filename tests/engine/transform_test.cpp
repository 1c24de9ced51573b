/*
 * Checks how a child's local placement and its world placement convert into each other through a
 * parent's scale, rotation and position. Each Transform test builds a small hierarchy in its own
 * World and compares vectors within a tolerance, because rotations go through floats. The later
 * tests cover what must survive a change of parent, the refusal of cycles, sibling order and path
 * lookup. The last one pins the angle range that Quat reports.
 */
#include <gtest/gtest.h>

#include "engine/world.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ChildUnderRotatedScaledParent) {
  World w;
  auto& parent = w.createObject("p");
  parent.transform().setLocalPosition({10, 5, -1});
  parent.transform().setLocalRotation(Quat::fromDegrees(90));
  parent.transform().setLocalScale({2, 3, 1});
  auto& child = w.createObject("c", &parent.transform());
  child.transform().setLocalPosition({1, 1, -2});
  child.transform().setLocalRotation(Quat::fromDegrees(30));
  // Scale first (2, 3), then rotate 90°: (x, y) -> (-y, x).
  expectNear(child.transform().position(), {10 - 3, 5 + 2, -3});
  EXPECT_NEAR(child.transform().rotation().degrees(), 120, 1e-3);
  // And back.
  expectNear(parent.transform().inverseTransformPoint(child.transform().position()), {1, 1, -2});
  // Setting a world position has to undo the parent's offset, rotation and uneven scale to find
  // the local one.
  child.transform().setPosition({0, 0, 0});
  expectNear(child.transform().position(), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementUnlessAsked) {
  World w;
  auto& a = w.createObject("a");
  a.transform().setLocalPosition({3, 4, 0});
  a.transform().setLocalScale({2, 2, 1});
  auto& b = w.createObject("b");
  b.transform().setLocalPosition({1, 1, -5});
  b.transform().setParent(&a.transform());
  expectNear(b.transform().position(), {1, 1, -5});
  // The local position is solved from the kept world one: (1 - 3) / 2 = -1 and (1 - 4) / 2 = -1.5.
  expectNear(b.transform().localPosition(), {-1, -1.5f, -5});
  expectNear(b.transform().lossyScale(), {1, 1, 1});
  // With false the local values stay, so the old local position becomes the world position.
  b.transform().setParent(nullptr, false);
  expectNear(b.transform().position(), {-1, -1.5f, -5});
  EXPECT_EQ(a.transform().childCount(), 0);
}

TEST(Transform, ReparentingUnderItsOwnDescendantIsRefused) {
  World w;
  auto& a = w.createObject("a");
  auto& b = w.createObject("b", &a.transform());
  // Accepting this would close a loop, a under b under a, with no root.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Transform, ChildrenKeepTheirOrderAndFindByPath) {
  World w;
  auto& root = w.createObject("root");
  auto& x = w.createObject("x", &root.transform());
  auto& y = w.createObject("y", &root.transform());
  auto& z = w.createObject("z", &y.transform());
  EXPECT_EQ(root.transform().child(0), &x.transform());
  EXPECT_EQ(y.transform().siblingIndex(), 1);
  EXPECT_EQ(root.transform().find("y/z"), &z.transform());
  EXPECT_EQ(root.transform().find("y/nope"), nullptr);
}

TEST(Quat, DegreesRoundTrip) {
  for (float d : {0.f, 45.f, 90.f, -30.f, 180.f}) {
    Quat q = Quat::fromDegrees(d);
    // Compares cosines rather than angles, since eulerZ may return an equivalent angle: -30 comes
    // back as 330.
    EXPECT_NEAR(Quat::fromDegrees(q.eulerZ()).rotate({1, 0}).x, std::cos(d * kDegToRad), 1e-5);
  }
  EXPECT_NEAR(Quat::fromDegrees(-30).eulerZ(), 330, 1e-3);
}

}  // namespace
