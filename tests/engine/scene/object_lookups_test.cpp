/*
 * Checks the world's searches by name, tag and component type after changes of structure, activity
 * and tag. Expected results are lists in creation order, and a change must show in the next query
 * without waiting for a frame. The step tables run on the same objects from top to bottom, so each
 * expected list builds on the steps before it and a step cannot be moved or dropped alone.
 */
#include "engine/scene/object_lookups.h"

#include <gtest/gtest.h>

#include "engine/content/template_ref.h"

#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

class Marker : public Component {};
// Derives from Marker so that a search for the base type has a subclass to find.
class OtherMarker : public Marker {};

// The world's lookups, over objects made in the world.
class ObjectLookupsTest : public WorldTest {
protected:
  // The tag is set after creation, so even an object's first tag passes through setTag.
  GameObject* make(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* o = world().createObject(name);
    o->setTag(tag);
    return o;
  }
  std::vector<std::string> namesOf(const std::vector<Marker*>& markers) {
    std::vector<std::string> out;
    for (auto* m : markers) out.push_back(m->gameObject()->name());
    return out;
  }
  ObjectLookups& lookups() { return world().lookups(); }
};

TEST_F(ObjectLookupsTest, NameAndTagFindsTakeActiveLiveObjectsInCreationOrder) {
  // Created first on purpose: a search that ignored activity would return this one instead of
  // first.
  GameObject* hidden = make("Twin", "Enemy");
  hidden->setActive(false);
  GameObject* first = make("Twin", "Enemy");
  GameObject* second = make("Twin", "Enemy");
  GameObject* gone = make("Gone", "Enemy");
  // No step follows, so the searches must leave out a destroyed object before it is swept.
  world().destroy(gone);
  EXPECT_EQ(lookups().findByName("Twin"), first);
  EXPECT_EQ(lookups().findWithTag("Enemy"), first);
  EXPECT_EQ(lookups().findAllWithTag("Enemy"), (std::vector<GameObject*>{first, second}));
  EXPECT_EQ(lookups().findByName("Gone"), nullptr);
  EXPECT_EQ(lookups().findWithTag("Nobody"), nullptr);
  EXPECT_TRUE(lookups().findAllWithTag("Nobody").empty());
}

TEST_F(ObjectLookupsTest, TypeLookupsFollowEveryChangeOfStructure) {
  EXPECT_EQ(lookups().findFirst<Marker>(), nullptr);
  GameObject* a = make("a");
  a->add<Marker>();
  GameObject* b = make("b");
  b->add<OtherMarker>(); // a derived type counts
  EXPECT_EQ(namesOf(lookups().findAll<Marker>()), (std::vector<std::string>{"a", "b"}));
  // The reverse does not hold: a is older, but its plain Marker is no OtherMarker, so the answer
  // is b.
  EXPECT_EQ(lookups().findFirst<OtherMarker>()->gameObject(), b);

  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  GameObject* c = nullptr;
  // The order is that of the objects, not of their components. In the last step a gets a new
  // Marker, younger than c's, and still comes first.
  for (auto& s : std::vector<Step>{
           {"deactivate a", [&] { a->setActive(false); }, {"b"}},
           {"reactivate a", [&] { a->setActive(true); }, {"a", "b"}},
           {"new object", [&] { (c = make("c"))->add<Marker>(); }, {"a", "b", "c"}},
           {"component destroyed", [&] { world().destroy(a->get<Marker>()); }, {"b", "c"}},
           {"object destroyed", [&] { world().destroy(b); }, {"c"}},
           {"component added", [&] { a->add<Marker>(); }, {"a", "c"}},
       }) {
    s.change();
    // Asked after each step, so an answer kept from the step before would show up as a mismatch.
    EXPECT_EQ(namesOf(lookups().findAll<Marker>()), s.expected) << s.what;
  }
}

TEST_F(ObjectLookupsTest, TagLookupsFollowEveryChangeOfTagMembershipAndActivity) {
  auto names = [&](const std::string& tag) {
    std::vector<std::string> out;
    for (GameObject* o : lookups().findAllWithTag(tag)) out.push_back(o->name());
    return out;
  };
  GameObject* a = make("a", "Enemy");
  GameObject* b = make("b", "Enemy");
  GameObject* parent = make("parent");
  GameObject* child = make("child", "Enemy");
  // The parent is untagged; it is there so that the child can become inactive without being
  // touched itself.
  child->setParent(parent, false);
  EXPECT_EQ(names("Enemy"), (std::vector<std::string>{"a", "b", "child"}));

  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> enemies;
    std::vector<std::string> friends;
  };
  // Deactivating the parent drops child from the enemies. When b gets its old tag back it returns
  // to its place between a and child, not to the end. The sweep must change neither list, since a
  // was already left out when it was destroyed.
  for (auto& s : std::vector<Step>{
           {"deactivate a", [&] { a->setActive(false); }, {"b", "child"}, {}},
           {"deactivate the parent", [&] { parent->setActive(false); }, {"b"}, {}},
           {"reactivate both",
            [&] {
              a->setActive(true);
              parent->setActive(true);
            },
            {"a", "b", "child"},
            {}},
           {"retag b", [&] { b->setTag("Friend"); }, {"a", "child"}, {"b"}},
           {"new tagged object", [&] { make("c", "Friend"); }, {"a", "child"}, {"b", "c"}},
           {"retag back", [&] { b->setTag("Enemy"); }, {"a", "b", "child"}, {"c"}},
           {"destroy a", [&] { world().destroy(a); }, {"b", "child"}, {"c"}},
           {"swept after the frame", [&] { world().step(1.0 / 60.0); }, {"b", "child"}, {"c"}},
           {"object made by a template",
            [&] {
              // Builds a template in memory with a single root. Its tag comes from the
              // description, not from a setTag call in the test, and the tag search must still see
              // it.
              auto file = std::make_shared<FileDesc>();
              file->roots.emplace_back();
              file->roots.back().name = "d";
              file->roots.back().tag = "Enemy";
              world().instantiate(TemplateRef(file));
            },
            {"b", "child", "d"},
            {"c"}},
       }) {
    s.change();
    EXPECT_EQ(names("Enemy"), s.enemies) << s.what;
    EXPECT_EQ(names("Friend"), s.friends) << s.what;
    // The single search must agree with the head of the full list, and must find nothing if that
    // list is empty.
    EXPECT_EQ(lookups().findWithTag("Enemy") ? lookups().findWithTag("Enemy")->name() : "",
              s.enemies.empty() ? "" : s.enemies.front())
        << s.what;
  }
}

} // namespace
} // namespace engine::testing
