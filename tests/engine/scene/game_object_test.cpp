/*
 * Tests how game objects and components are destroyed, arranged in a hierarchy and looked up in a
 * scene world. The destroy tests read a log of hook events, filled by recorder components, and
 * step the world to reach the end of a frame, where memory is released. The hierarchy tests cover
 * parenting, activity, sibling order and placement, with world transforms checked against values
 * recomputed from the locals. The lookup tests compare the typed component queries with a plain
 * scan by dynamic_cast. Raw pointers to destroyed objects are read only until the next step.
 */
#include "engine/scene/game_object.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Counts live instances, so tests can tell when memory is released.
class Counted : public Component {
public:
  // One counter for the whole process, not one per test. Tests therefore note its value first and
  // compare against that instead of assuming zero.
  static int& live() {
    static int n = 0;
    return n;
  }
  Counted() { ++live(); }
  ~Counted() override { --live(); }
};
class Marker : public Component {};

// Accepts a distance of up to 1e-4 between the two points. Euler angles go through it as plain
// vectors, so 0 and 360 degrees count as far apart and expected angles must be written in the
// range that is read back.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
      << ", " << b.z << ")";
}

class DestroyTest : public WorldTest {};

// Separates the two halves of a destroy. Hooks, references and lookups react inside the call,
// while the memory of the objects and their components goes only when the frame ends.
TEST_F(DestroyTest, ActsAtOnceAndFreesAtFrameEnd) {
  int liveBefore = Counted::live();
  auto* parent = makeRecorder("Parent", "P");
  auto* child = makeRecorder("Child", "C", parent->gameObject());
  auto* grandchild = makeRecorder("Grand", "G", child->gameObject());
  parent->gameObject()->add<Counted>();
  grandchild->gameObject()->add<Counted>();
  parent->gameObject()->setTag("Enemy");
  // These references must turn false on destroy although the raw pointers beside them can still be
  // read until the frame ends.
  Ref<GameObject> parentRef(parent->gameObject());
  Ref<Recorder> grandRef(grandchild);
  // Runs one frame so that the start-up hooks are over, then empties the log; the exact comparison
  // below would otherwise see them too.
  world().step(0.02);
  events().clear();

  world().destroy(parent->gameObject());
  // Disable hooks, then destroy hooks, deepest first.
  EXPECT_EQ(events(), (Events{"G:onDisable", "C:onDisable", "P:onDisable", "G:onDestroy",
                              "C:onDestroy", "P:onDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(grandRef);
  EXPECT_EQ(world().findByName("Parent"), nullptr);
  EXPECT_EQ(world().findByName("Grand"), nullptr);
  EXPECT_EQ(world().findWithTag("Enemy"), nullptr);
  EXPECT_EQ(world().findFirst<Recorder>(), nullptr);
  EXPECT_EQ(world().objectCount(), 0u);
  EXPECT_EQ(Counted::live(), liveBefore + 2); // memory stays until the frame ends
  // Reading through the raw pointer is valid only because the frame has not ended. After the step
  // below, parent dangles and must not be used.
  EXPECT_TRUE(parent->gameObject()->isDestroyed());
  events().clear();
  world().step(0.02);
  // The hooks all ran inside destroy, so the end of the frame frees the objects without calling
  // any of them again.
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(Counted::live(), liveBefore);
  // The cast selects the object form of destroy, which also accepts components.
  world().destroy(static_cast<GameObject*>(nullptr)); // harmless
}

// Destroying a single component runs its disable and destroy hooks and hides it from lookups, but
// the object, its name and its other component stay.
TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  auto* r = makeRecorder("A", "A");
  auto* second = r->gameObject()->add<Marker>();
  Ref<Recorder> ref(r);
  world().step(0.02);
  events().clear();
  world().destroy(r);
  EXPECT_EQ(events(), (Events{"A:onDisable", "A:onDestroy"}));
  EXPECT_FALSE(ref);
  // Goes through the surviving component to reach the object, as r is a destroyed component whose
  // memory lasts only until the next step.
  EXPECT_EQ(second->gameObject()->get<Recorder>(), nullptr);
  EXPECT_EQ(second->gameObject()->get<Marker>(), second);
  EXPECT_EQ(world().findByName("A"), second->gameObject());
  world().step(0.02);
  // Once the frame has ended the list holds just the Marker; the destroyed Recorder is gone from
  // it.
  EXPECT_EQ(second->gameObject()->components().size(), 1u);
  EXPECT_TRUE(eventsStartingWith("A:update").empty());
}

TEST_F(DestroyTest, DestroyDuringAPassIsSafeAndSkipsTheVictim) {
  // The killer has to update before the victim for this test to mean anything. If the victim came
  // first, its update would already be in the log when it is destroyed.
  auto* killer = makeRecorder<OrderedRecorder<-10>>("Killer", "K");
  auto* victim = makeRecorder("Victim", "V");
  auto* bystander = makeRecorder("Bystander", "B");
  world().step(0.02);
  // The callback goes on after destroying the object it belongs to. That works because memory
  // stays until the frame ends, and the captured locals outlive the step that calls it.
  killer->on("update", [&] {
    world().destroy(victim->gameObject());
    world().destroy(killer->gameObject()); // its own object, mid-hook
    record("K:after");
  });
  events().clear();
  world().step(0.02);
  auto updates = eventsEndingWith(":update");
  // The victim is dropped from the pass already under way, while the bystander behind it still
  // gets its turn. The killer's own entry is there because the event is logged before its callback
  // runs.
  EXPECT_EQ(updates, (Events{"K:update", "B:update"}));
  // Destroy hooks run inside the destroy call and are not queued, so the killer's comes before the
  // line recorded after that call.
  EXPECT_LT(indexOf("K:onDestroy"), indexOf("K:after"));
  EXPECT_EQ(world().objects(), (std::vector<GameObject*>{bystander->gameObject()}));
}

// Changes the tree from inside its own teardown. The kid's disable hook adds a component and
// destroys the root a second time; its destroy hook adds to the root, destroys an unrelated object
// and tries to leave the parent. The teardown must still finish, with each object's hooks run
// once.
TEST_F(DestroyTest, HooksThatDestroyAddOrReparentDuringADestroyAreSafe) {
  auto* root = makeRecorder("Root", "R");
  auto* kid = makeRecorder("Kid", "K", root->gameObject());
  auto* other = makeRecorder("Other", "O");
  world().step(0.02);
  // Destroying the dying parent again, adding components and destroying a bystander, from the
  // hooks of the subtree being destroyed.
  kid->on("onDisable", [&] {
    kid->gameObject()->add<Counted>();
    world().destroy(root->gameObject());
  });
  kid->on("onDestroy", [&] {
    root->gameObject()->add<Marker>();
    world().destroy(other->gameObject());
    kid->gameObject()->setParent(nullptr);
  });
  int liveBefore = Counted::live();
  events().clear();
  // Must exist before the destroy, since the refused additions log their errors during that call.
  LogCapture log;
  world().destroy(root->gameObject());
  // Nothing can be added to an object being destroyed.
  EXPECT_EQ(log.errors().size(), 2u);
  // The other object comes between kid and root because it is destroyed from within the kid's
  // hook, before the root's own destroy hook has its turn.
  EXPECT_EQ(eventsEndingWith(":onDestroy"), (Events{"K:onDestroy", "O:onDestroy", "R:onDestroy"}));
  // One each for kid, root and other. A fourth would mean that destroying the root again had
  // restarted its teardown.
  EXPECT_EQ(eventsEndingWith(":onDisable").size(), 3u);
  EXPECT_EQ(world().objectCount(), 0u);
  world().stepFrames(2);
  EXPECT_LE(Counted::live(), liveBefore);
  // Passing true counts inactive objects as well, so this also shows that the kid did not survive
  // as a root by detaching itself halfway.
  EXPECT_TRUE(world().objects(true).empty());
}

// Destroy hooks pair with waking: a component that never woke has nothing to undo, so none of its
// hooks may run.
TEST_F(DestroyTest, ComponentNeverAwokenGetsNoDestroyHook) {
  GameObject* o = world().createObject("Hidden");
  // Has to come before the component is added. On an active object the Recorder would wake and the
  // log would not be empty.
  o->setActive(false);
  // Set before the add, because the label is meant for the next Recorder to be created.
  nextRecorderLabel() = "H";
  o->add<Recorder>();
  world().destroy(o);
  EXPECT_TRUE(events().empty());
}

// ---------------------------------------------------------------- hierarchy and placement

class HierarchyTest : public WorldTest {};

// Compares the two ways to reparent. By default the world placement stays and the locals are
// recomputed; with false the locals stay and the object moves with its new parent.
TEST_F(HierarchyTest, SetParentKeepsWorldOrLocalPlacement) {
  GameObject* parent = world().createObject("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(mathf::euler(0, 90, 0));
  parent->transform().setLocalScale({2, 2, 2});

  GameObject* kept = world().createObject("Kept");
  kept->transform().setPosition({1, 2, 3});
  kept->transform().setRotation(mathf::euler(0, 30, 0));
  kept->setParent(parent); // keeps its world placement by default
  expectNear(kept->transform().position(), {1, 2, 3}, "world position kept");
  expectNear(kept->transform().eulerAngles(), {0, 30, 0}, "world rotation kept");
  expectNear(kept->transform().lossyScale(), {1, 1, 1}, "world scale kept");
  // By hand: (1, 2, 3) lies (-9, 2, 3) from the parent. Undoing the 90 degree yaw gives (-3, 2,
  // -9), and halving for the scale gives (-1.5, 1, -4.5).
  expectNear(kept->transform().localPosition(),
             parent->transform().inverseTransformPoint({1, 2, 3}), "local position");
  // The local yaw is 30 - 90 = -60 degrees, which reads back as 300.
  expectNear(kept->transform().localEulerAngles(), {0, 300, 0}, "local rotation");

  GameObject* local = world().createObject("Local");
  local->transform().setLocalPosition({1, 0, 0});
  local->setParent(parent, false);
  expectNear(local->transform().localPosition(), {1, 0, 0}, "local position kept");
  // +90 yaw turns +X toward -Z; the parent doubles it and sits at x = 10.
  expectNear(local->transform().position(), {10, 0, -2}, "moved with the parent");

  // Detaching also keeps the world placement by default, so the position is the one set before any
  // parenting.
  kept->setParent(nullptr);
  expectNear(kept->transform().position(), {1, 2, 3}, "back to a root");
  EXPECT_EQ(kept->parent(), nullptr);
  // With the first child gone, the second one moves up to index 0.
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(parent->child(0), local);
}

// Either call would close a loop in the parent chain, and walks up to the root would then never
// end. Both are refused with an error, and the existing link from B to A stays.
TEST_F(HierarchyTest, CannotParentUnderOwnSubtree) {
  LogCapture log;
  GameObject* a = world().createObject("A");
  GameObject* b = world().createObject("B");
  b->setParent(a);
  a->setParent(b);
  a->setParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(log.errors().size(), 2u);
}

// Covers path lookup, subtree listing and activity. An object counts as active in the hierarchy
// only if its own flag and those of all its ancestors are set, and changing an ancestor must not
// touch the flags below it.
TEST_F(HierarchyTest, FindChildDescendantsAndActiveInHierarchy) {
  GameObject* root = world().createObject("rightbottom");
  GameObject* btn = world().createObject("WpBtn");
  btn->setParent(root);
  GameObject* gun = world().createObject("AK47");
  gun->setParent(btn);
  GameObject* other = world().createObject("Other");
  other->setParent(root);
  GameObject* deep = world().createObject("Deep");
  deep->setParent(other);
  btn->setActive(false);

  EXPECT_EQ(root->findChild("WpBtn/AK47"), gun); // inactive children are found
  EXPECT_EQ(root->findChild("WpBtn"), btn);
  EXPECT_EQ(root->findChild("AK47"), nullptr); // direct children only
  EXPECT_EQ(root->findChild("WpBtn/Nope"), nullptr);
  EXPECT_EQ(root->findChild(""), root);
  EXPECT_EQ(gun->path(), "rightbottom/WpBtn/AK47");

  // The button above is off, so the gun is inactive in the hierarchy while its own flag is still
  // on.
  EXPECT_FALSE(gun->activeInHierarchy());
  EXPECT_TRUE(gun->activeSelf());
  // The first argument limits the list to active objects and cuts off the whole branch below an
  // inactive one. The second leaves out the starting object. Both lists are in pre-order, each
  // parent before its children.
  EXPECT_EQ(root->descendants(true), (std::vector<GameObject*>{root, other, deep}));
  EXPECT_EQ(root->descendants(false, true), (std::vector<GameObject*>{btn, gun, other, deep}));
  // The starting object is inactive itself, so an active-only listing is empty.
  EXPECT_TRUE(btn->descendants(true).empty());

  btn->setActive(true);
  EXPECT_TRUE(gun->activeInHierarchy());
  root->setActive(false);
  for (auto* o : {root, btn, gun, other, deep}) EXPECT_FALSE(o->activeInHierarchy()) << o->name();
  // Switched off while the root is inactive, so nothing visible changes yet; the flag shows once
  // the root comes back.
  gun->setActive(false);
  root->setActive(true);
  EXPECT_TRUE(deep->activeInHierarchy());
  EXPECT_FALSE(gun->activeInHierarchy()); // its own flag still holds it
  // Moving under an inactive parent deactivates; out again reactivates.
  deep->setParent(gun, false);
  EXPECT_FALSE(deep->activeInHierarchy());
  deep->setParent(nullptr, false);
  EXPECT_TRUE(deep->activeInHierarchy());
  EXPECT_TRUE(gun->isChildOf(*root));
  EXPECT_FALSE(root->isChildOf(*gun));
}

// The list goes from A, B, C to C, A, B and then to C, B, A. Each move removes the child from its
// old place and shifts the rest.
TEST_F(HierarchyTest, SiblingOrderDecidesPreOrder) {
  GameObject* root = world().createObject("Root");
  std::vector<GameObject*> kids;
  for (const char* n : {"A", "B", "C"}) {
    kids.push_back(world().createObject(n));
    kids.back()->setParent(root);
  }
  kids[2]->setSiblingIndex(0);
  kids[0]->setAsLastSibling();
  EXPECT_EQ(root->children(), (std::vector<GameObject*>{kids[2], kids[1], kids[0]}));
  EXPECT_EQ(kids[0]->siblingIndex(), 2);
}

// When several objects match, the one created first wins, and switching it off hands the answer to
// the next. Inactive objects are skipped whether their own flag or an ancestor's is off.
TEST_F(HierarchyTest, LookupsSeeActiveObjectsOnlyInCreationOrder) {
  auto* first = world().createObject("Enemy");
  first->setTag("Foe");
  first->add<Marker>();
  auto* second = world().createObject("Enemy");
  second->setTag("Foe");
  auto* secondMarker = second->add<Marker>();
  auto* third = world().createObject("Third");
  third->setTag("Foe");
  third->setParent(second);

  EXPECT_EQ(world().findByName("Enemy"), first);
  EXPECT_EQ(world().findWithTag("Foe"), first);
  EXPECT_EQ(world().findAllWithTag("Foe"), (std::vector<GameObject*>{first, second, third}));
  EXPECT_EQ(world().findFirst<Marker>(), first->get<Marker>());
  first->setActive(false);
  EXPECT_EQ(world().findByName("Enemy"), second);
  EXPECT_EQ(world().findWithTag("Foe"), second);
  EXPECT_EQ(world().findFirst<Marker>(), secondMarker);
  second->setActive(false); // hides its child too
  EXPECT_TRUE(world().findAllWithTag("Foe").empty());
  EXPECT_EQ(world().findFirst<Marker>(), nullptr);
  EXPECT_EQ(world().findAll<Marker>().size(), 0u);
  // With true the listing includes inactive objects, which shows that they were hidden and not
  // removed.
  EXPECT_EQ(world().objects(true).size(), 3u);
  EXPECT_EQ(world().objects().size(), 0u);
  EXPECT_TRUE(third->compareTag("Foe"));
}

// Searches downwards and upwards both begin with the object itself, and among several matches on
// one object the first attached is returned.
TEST_F(HierarchyTest, ComponentLookupsInChildrenAndParents) {
  GameObject* root = world().createObject("Root");
  GameObject* mid = world().createObject("Mid");
  mid->setParent(root);
  GameObject* leaf = world().createObject("Leaf");
  leaf->setParent(mid);
  auto* leafMarker = leaf->add<Marker>();
  auto* rootMarker = root->add<Marker>();
  auto* extra = root->add<Marker>();

  EXPECT_EQ(root->getInChildren<Marker>(), rootMarker);
  EXPECT_EQ(mid->getInChildren<Marker>(), leafMarker);
  EXPECT_EQ(leaf->getInParent<Marker>(), leafMarker);
  // The middle object has no Marker, so the search climbs to the root and returns the first of its
  // two.
  EXPECT_EQ(mid->getInParent<Marker>(), rootMarker);
  EXPECT_EQ(root->getAll<Marker>(), (std::vector<Marker*>{rootMarker, extra}));
  EXPECT_EQ(root->getAllInChildren<Marker>(),
            (std::vector<Marker*>{rootMarker, extra, leafMarker}));
  mid->setActive(false);
  // Inactive objects are left out even when the search starts on one; passing true includes them.
  EXPECT_EQ(mid->getInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid->getInChildren<Marker>(true), leafMarker);
  // Only the root's own two remain, as the leaf sits below the inactive middle object.
  EXPECT_EQ(root->getAllInChildren<Marker>().size(), 2u);
}

// Angles read back between 0 and 360: -90 becomes 270, 450 becomes 90 and -10 becomes 350. Local
// and world angles agree because the object has no parent.
TEST_F(HierarchyTest, EulerAnglesReadBackInRange) {
  GameObject* o = world().createObject("O");
  struct Case {
    glm::vec3 in, out;
  };
  for (auto c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{10, 20, 30}, {10, 20, 30}},
                 Case{{0, 450, 0}, {0, 90, 0}}, Case{{-10, 0, 0}, {350, 0, 0}}}) {
    o->transform().setEulerAngles(c.in);
    expectNear(o->transform().eulerAngles(), c.out, "euler");
    expectNear(o->transform().localEulerAngles(), c.out, "local euler");
  }
  o->transform().setRotation(mathf::euler(0, 90, 0));
  // Forward is +Z when nothing is rotated, so a quarter turn of yaw brings it to +X.
  expectNear(o->transform().forward(), {1, 0, 0}, "positive yaw turns forward toward right");
  o->transform().setRotation(mathf::euler(90, 0, 0));
  expectNear(o->transform().forward(), {0, -1, 0}, "positive pitch turns it down");
}

// The world matrix of `o` composed afresh from the locals up its chain.
glm::mat4 composedWorld(const GameObject* o) {
  glm::mat4 m(1.0f);
  for (; o; o = o->parent()) {
    const Transform& t = o->transform();
    // Each ancestor is multiplied on from the left, so the root ends up outermost. Within one
    // object the scale applies first, then the rotation, then the translation. Only locals are
    // read, which keeps the result independent of any kept world value.
    m = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
        glm::scale(glm::mat4(1.0f), t.localScale()) * m;
  }
  return m;
}

// World values are kept between reads; every change above a transform (a move of any ancestor,
// a new parent, a destroyed parent letting go) must reach the kept values of all below it.
TEST_F(HierarchyTest, KeptWorldValuesFollowEveryChangeAbove) {
  GameObject* root = world().createObject("Root");
  GameObject* mid = world().createObject("Mid");
  GameObject* leaf = world().createObject("Leaf");
  GameObject* other = world().createObject("Other");
  mid->setParent(root, false);
  leaf->setParent(mid, false);
  root->transform().setPosition({1, 2, 3});
  mid->transform().setLocalPosition({0, 1, 0});
  mid->transform().setLocalRotation(mathf::euler(0, 45, 0));
  leaf->transform().setLocalPosition({2, 0, 0});
  other->transform().setPosition({-5, 0, 0});
  other->transform().setRotation(mathf::euler(30, 0, 0));

  // Compares the leaf's world values with ones recomputed from the locals, and the middle object's
  // position too, since an update could reach one and miss the other.
  auto expectFresh = [&](const std::string& when) {
    glm::mat4 m = composedWorld(leaf);
    const Transform& t = leaf->transform();
    expectNear(t.position(), glm::vec3(m[3]), when.c_str());
    // glm's quaternion constructor takes w first, so this is the identity.
    glm::quat rotation(1, 0, 0, 0);
    // The rotation is gathered separately from the matrix. Once the root has the scale (2, 1, 3),
    // the matrix axes are stretched and skewed and no longer give the forward direction.
    for (const GameObject* o = leaf; o; o = o->parent())
      rotation = o->transform().localRotation() * rotation;
    expectNear(t.forward(), rotation * glm::vec3(0, 0, 1), when.c_str());
    expectNear(t.transformPoint({0, 0, 1}), glm::vec3(m * glm::vec4(0, 0, 1, 1)), when.c_str());
    // Sends a point out with the recomputed matrix and back with the transform's own inverse, so a
    // stale inverse shows up as a wrong local point.
    expectNear(t.inverseTransformPoint(glm::vec3(m * glm::vec4(1, 2, 3, 1))), {1, 2, 3},
               when.c_str());
    expectNear(mid->transform().position(), glm::vec3(composedWorld(mid)[3]), when.c_str());
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another and their order matters. Moving the old parent, for example,
  // tests something only after the middle object has left it.
  const Change changes[] = {
      {"root moved",
       [&] {
         root->transform().setPosition({4, 0, -1});
       }},
      {"root turned",
       [&] {
         root->transform().rotate({0, 1, 0}, 30);
       }},
      {"root scaled",
       [&] {
         root->transform().setLocalScale({2, 1, 3});
       }},
      {"middle moved",
       [&] {
         mid->transform().translate({0, 0, 1});
       }},
      {"middle reparented", [&] { mid->setParent(other, false); }},
      {"new parent moved",
       [&] {
         other->transform().setLocalPosition({0, 7, 0});
       }},
      {"old parent moved, no effect",
       [&] {
         root->transform().setPosition({9, 9, 9});
       }},
      {"leaf moved to a root", [&] { leaf->setParent(nullptr, false); }},
      {"leaf under the root again", [&] { leaf->setParent(root, false); }},
  };
  expectFresh("at first");
  for (const Change& c : changes) {
    c.apply();
    expectFresh(c.what);
    // The first check may have refreshed the kept values; this one shows that a repeated read with
    // no change between gives the same answers.
    expectFresh(std::string(c.what) + ", read again");
  }
  // A destroyed object leaves its parent at once (its memory stays to the frame's end): read
  // then, its world values are its locals.
  mid->setParent(root, false);
  leaf->setParent(mid, false);
  expectFresh("back in the chain");
  // Makes sure that world and local position differ before the destroy. If they were equal, the
  // last check would pass even with a stale world value.
  EXPECT_GT(glm::distance(leaf->transform().position(), leaf->transform().localPosition()), 0.1f);
  world().destroy(leaf);
  expectNear(leaf->transform().position(), leaf->transform().localPosition(), "destroyed");
}

// A small family of component classes: a base with two derived classes, a grandchild that
// also carries a second, non-component base (so its cast moves the pointer), and an unrelated
// class.
class Shape : public Component {};
class Box : public Shape {};
class Ball : public Shape {};
// Not a Component, so a lookup by this type cannot use a plain downcast. It is virtual so that
// dynamic_cast can cross over to it from a Component pointer.
class Hittable {
public:
  virtual ~Hittable() = default;
  int hits = 0;
};
class Crate : public Box, public Hittable {};
class Plain : public Component {};

// What a lookup must answer: the first live component, in attachment order, that is a T.
template <class T> T* castScan(const GameObject& o) {
  // Destroyed components can still be in the list until the frame ends, so they must be skipped.
  // Disabled ones are kept, since being enabled plays no part in a lookup.
  for (auto& c : o.components())
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
// The same rule as castScan, but it collects each match in attachment order and gives an empty
// list if there is none.
template <class T> std::vector<T*> castScanAll(const GameObject& o) {
  std::vector<T*> out;
  for (auto& c : o.components())
    if (!c->isDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

class ComponentLookupTest : public WorldTest {
protected:
  // Checks the single and the full lookup together, so that they cannot disagree about which
  // component comes first.
  template <class T> void expectAsCast(const GameObject& o, const std::string& when) {
    EXPECT_EQ(o.get<T>(), castScan<T>(o)) << when;
    EXPECT_EQ(o.getAll<T>(), castScanAll<T>(o)) << when;
  }
  // Asks for all seven types in each state, including types the object lacks, because a wrong
  // remembered answer may show for one type only.
  void expectAllAsCast(const GameObject& o, const std::string& when) {
    expectAsCast<Component>(o, "Component " + when);
    expectAsCast<Shape>(o, "Shape " + when);
    expectAsCast<Box>(o, "Box " + when);
    expectAsCast<Ball>(o, "Ball " + when);
    expectAsCast<Crate>(o, "Crate " + when);
    expectAsCast<Hittable>(o, "Hittable " + when);
    expectAsCast<Plain>(o, "Plain " + when);
  }
};

// Takes each mix of components through its whole life: added, asked again, first one disabled,
// object inactive, removed one by one, freed and filled anew. After each stage the lookups must
// match the plain scan.
TEST_F(ComponentLookupTest, BaseAndDerivedTypesAnswerAsDynamicCast) {
  using Add = std::function<Component*(GameObject&)>;
  struct Case {
    std::string name;
    std::vector<Add> adds;
  };
  const Add box = [](GameObject& o) { return o.add<Box>(); };
  const Add ball = [](GameObject& o) { return o.add<Ball>(); };
  const Add crate = [](GameObject& o) { return o.add<Crate>(); };
  const Add plain = [](GameObject& o) { return o.add<Plain>(); };
  const Add shape = [](GameObject& o) { return o.add<Shape>(); };
  // The order within a case decides the expected answer. With a crate ahead of a box, asking for
  // Box returns the crate, as it is the first that is a Box.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"derived before base", {box, shape}},
      {"base before derived", {shape, ball, box}},
      {"grandchild first", {crate, box, plain}},
      {"unrelated only", {plain, plain}},
      {"two of each", {ball, crate, ball, crate, plain, box}},
  };
  for (const auto& c : cases) {
    GameObject* o = world().createObject(c.name);
    std::vector<Component*> added;
    // Kept in attachment order, which the removal loop below depends on.
    for (auto& add : c.adds) added.push_back(add(*o));
    expectAllAsCast(*o, c.name + ", added");
    // The same answers a second time, when the remembered casts are used.
    expectAllAsCast(*o, c.name + ", asked again");
    if (auto* crateHere = o->get<Crate>()) {
      // The pointer moves to the second base and reads the same object.
      crateHere->hits = 7;
      ASSERT_NE(o->get<Hittable>(), nullptr);
      // The value 7 was written through the Crate pointer. Reading it through both lookups shows
      // that each reached the Hittable part of an object and not an unadjusted address.
      EXPECT_EQ(o->get<Hittable>()->hits, castScan<Hittable>(*o)->hits) << c.name;
    }
    if (!added.empty()) {
      // Disabling must not change any answer, unlike destroying.
      added.front()->setEnabled(false);
      expectAllAsCast(*o, c.name + ", first disabled");
    }
    o->setActive(false);
    expectAllAsCast(*o, c.name + ", object inactive");
    o->setActive(true);
    // Remove from the front: each later component takes over, then nothing is left.
    for (auto* a : added) {
      // The pointers in added stay readable through this loop because no step runs inside it.
      world().destroy(a);
      expectAllAsCast(*o, c.name + ", one removed");
    }
    world().step(0.02); // frees the removed components
    expectAllAsCast(*o, c.name + ", all freed");
    // A new component might take the address of a freed one, so answers remembered for the old
    // component must not be used for it.
    o->add<Crate>();
    expectAllAsCast(*o, c.name + ", added after freeing");
  }
}

// Searches across objects must treat base classes as the lookups on one object do. The root holds
// only a Plain, so a Shape has to come from a child, and the first child is asked first.
TEST_F(ComponentLookupTest, InChildrenAndInParentFollowTheCastAnswers) {
  GameObject* root = world().createObject("Root");
  GameObject* a = world().createObject("A");
  GameObject* b = world().createObject("B");
  a->setParent(root, false);
  b->setParent(root, false);
  root->add<Plain>();
  auto* ball = a->add<Ball>();
  auto* crate = b->add<Crate>();
  EXPECT_EQ(root->getInChildren<Shape>(), ball);
  // The cast adjusts the pointer to the second base, which is the address the lookup must return.
  EXPECT_EQ(root->getInChildren<Hittable>(), static_cast<Hittable*>(crate));
  EXPECT_EQ(root->getAllInChildren<Shape>(), (std::vector<Shape*>{ball, crate}));
  a->setActive(false);
  EXPECT_EQ(root->getInChildren<Shape>(), crate);
  EXPECT_EQ(root->getInChildren<Shape>(true), ball);
  EXPECT_EQ(b->getInParent<Plain>(), root->get<Plain>());
  // The ball sits on a sibling, and the upward search visits only the object and its ancestors.
  EXPECT_EQ(b->getInParent<Ball>(), nullptr);
}

} // namespace
} // namespace engine::testing
