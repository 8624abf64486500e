#include "engine/scene/object_lookups.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

class Marker : public Component {};
class OtherMarker : public Marker {};

// The world's lookups, over objects made in the world.
class ObjectLookupsTest : public WorldTest {
protected:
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
  GameObject* hidden = make("Twin", "Enemy");
  hidden->setActive(false);
  GameObject* first = make("Twin", "Enemy");
  GameObject* second = make("Twin", "Enemy");
  GameObject* gone = make("Gone", "Enemy");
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
  EXPECT_EQ(lookups().findFirst<OtherMarker>()->gameObject(), b);

  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  GameObject* c = nullptr;
  for (auto& s : std::vector<Step>{
           {"deactivate a", [&] { a->setActive(false); }, {"b"}},
           {"reactivate a", [&] { a->setActive(true); }, {"a", "b"}},
           {"new object", [&] { (c = make("c"))->add<Marker>(); }, {"a", "b", "c"}},
           {"component destroyed", [&] { world().destroy(a->get<Marker>()); }, {"b", "c"}},
           {"object destroyed", [&] { world().destroy(b); }, {"c"}},
           {"component added", [&] { a->add<Marker>(); }, {"a", "c"}},
       }) {
    s.change();
    EXPECT_EQ(namesOf(lookups().findAll<Marker>()), s.expected) << s.what;
  }
}

} // namespace
} // namespace engine::testing
