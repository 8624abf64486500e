/*
 * Checks that Peer and PeerList give what get and getAll would give on the same object at that
 * moment. One instance of each lives through the whole test, so an answer left over from an
 * earlier step would be noticed.
 */
#include "engine/scene/peer.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

class Shape : public Component {};
class Box : public Shape {
public:
  using Base = Shape;
};
class Other : public Component {};

class PeerTest : public WorldTest {};

// The kept answer follows every change that moves what get<T>() and getAll<T>() give.
TEST_F(PeerTest, AnswersAsALookupWouldAfterEachChange) {
  GameObject* a = world().createObject("a");
  GameObject* b = world().createObject("b");
  Peer<Shape> peer;
  PeerList<Shape> list;
  // With no object the expected answers are null and an empty list.
  auto check = [&](GameObject* o, const char* when) {
    EXPECT_EQ(peer.on(o), o ? o->get<Shape>() : nullptr) << when;
    EXPECT_EQ(list.on(o), o ? o->getAll<Shape>() : std::vector<Shape*>{}) << when;
  };
  check(a, "empty object");
  // An unrelated component comes first, so the lookup has something to pass over.
  a->add<Other>();
  Box* first = a->add<Box>();
  check(a, "a derived component added");
  EXPECT_EQ(peer.on(a), first);
  Shape* second = a->add<Shape>();
  check(a, "a second one added");
  EXPECT_EQ(list.on(a).size(), 2u);
  world().destroy(first);
  check(a, "the first destroyed");
  EXPECT_EQ(peer.on(a), second);
  check(b, "another object asked");
  check(nullptr, "no object");
  // The plain pointer a must not be used after the destroyed object is swept, so the Ref stands in
  // for it and reads as no object.
  Ref<GameObject> gone(a);
  world().destroy(a);
  world().stepFrames(1);
  EXPECT_EQ(peer.on(gone), nullptr);
  EXPECT_TRUE(list.on(gone).empty());
}

} // namespace
} // namespace engine::testing
