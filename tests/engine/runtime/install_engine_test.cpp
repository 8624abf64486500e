/*
 * Checks what the engine's install leaves in the shared registries: component type names, built-in
 * systems and static resets. Hand-written lists hold the expected entries in order, and the tests
 * compare the registries, or the names read from the install source, against them. The registries
 * are already filled when these tests start, so they read rather than build them; one test repeats
 * the install to see that nothing grows. The last test drives the run-once layer mechanism
 * directly, with a flag and resets of its own.
 */
#include "engine/runtime/install_engine.h"

#include <typeindex>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/net/http_client.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/ad_network_client.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/game_analytics_client.h"
#include "engine/platform/remote_config.h"
#include "engine/platform/review_client.h"
#include "engine/platform/social_client.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/hit_box.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween_kinds.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_events.h"
#include "engine/widgets/widget_input.h"
#include "engine/widgets/widget_root.h"
#include "tests/engine/runtime/install_checks.h"

namespace engine {
namespace {

// Pairs a type's spelling with the address of its class info. The address serves as the identity
// of the class, so two entries are the same type exactly when their pointers match.
struct TypeEntry {
  const char* name;
  const ClassInfo* info;
};
// Ties the spelling to the C++ type at compile time. Renaming a class breaks the build here, while
// the string stays as written and still guards the name.
template <class T> TypeEntry type(const char* name) {
  return {name, &classInfoOf<T>()};
}

// Authored scenes name these types, so a changed spelling would break every scene using it.
const std::vector<TypeEntry>& engineTypes() {
  // Built on the first call and shared after that. The order of the entries matters as well as
  // their spelling, because the test below compares the names as a sequence with the ones the
  // install source lists.
  static const std::vector<TypeEntry> k{
      type<Animation>("Animation"),
      type<Animator>("Animator"),
      type<AudioListener>("AudioListener"),
      type<AudioSource>("AudioSource"),
      type<Camera>("Camera"),
      type<NavMeshAgent>("NavMeshAgent"),
      type<NavMeshSettings>("NavMeshSettings"),
      type<BoxCollider>("BoxCollider"),
      type<CapsuleCollider>("CapsuleCollider"),
      type<CharacterController>("CharacterController"),
      type<MeshCollider>("MeshCollider"),
      type<PhysicsSettings>("PhysicsSettings"),
      type<Rigidbody>("Rigidbody"),
      type<SphereCollider>("SphereCollider"),
      type<Light>("Light"),
      type<LineRenderer>("LineRenderer"),
      type<MeshFilter>("MeshFilter"),
      type<ParticleSystem>("ParticleSystem"),
      type<Renderer>("Renderer"),
      type<Canvas>("Canvas"),
      type<RectTransform>("RectTransform"),
      type<UiButton>("UiButton"),
      type<UiEventTrigger>("UiEventTrigger"),
      type<UiGridLayout>("UiGridLayout"),
      type<UiImage>("UiImage"),
      type<UiSlider>("UiSlider"),
      type<UiText>("UiText"),
      type<UiToggle>("UiToggle"),
      type<Button>("Button"),
      type<Grid>("Grid"),
      type<HitBox>("HitBox"),
      type<InputField>("InputField"),
      type<Label>("Label"),
      type<Panel>("Panel"),
      type<ProgressBar>("ProgressBar"),
      type<ScrollView>("ScrollView"),
      type<Slider>("Slider"),
      type<Sprite>("Sprite"),
      type<TweenPosition>("TweenPosition"),
      type<TweenScale>("TweenScale"),
      type<TweenRotation>("TweenRotation"),
      type<TweenAlpha>("TweenAlpha"),
      type<TweenColor>("TweenColor"),
      type<TweenValue>("TweenValue"),
      type<Widget>("Widget"),
      type<WidgetEvents>("WidgetEvents"),
      type<WidgetRoot>("WidgetRoot"),
  };
  return k;
}

// Checks two things with one table: that each name resolves to the right class, and that the
// install source lists these names in this order with none missing or added. A new component type
// therefore needs an entry here at the same position as in the install.
TEST(InstallEngine, NamesEachComponentTypeForItsClass) {
  std::vector<std::string> expected;
  for (const TypeEntry& e : engineTypes()) {
    expected.push_back(e.name);
    // Compares pointers, so a name bound to a different class fails even if the two classes look
    // alike. The name is streamed because the pointers alone would not tell which entry failed.
    EXPECT_EQ(componentType(e.name), e.info) << e.name;
  }
  // The install lists exactly these; the registry also holds the kit's, the game's and the
  // test binary's own types.
  EXPECT_EQ(installChecks::listedComponentNames("engine/runtime/install_engine.cpp"), expected);
}

// Produces the expected name the same way the test gets the registered one, from typeid through
// demangledName. Both sides then carry the same text whatever mangling the compiler uses.
template <class T> std::string systemName() {
  return demangledName(typeid(T).name());
}

TEST(InstallEngine, ListsBuiltInSystemsInFrameOrder) {
  // Within each frame phase the systems run in this order: Input, then UiInput, then
  // WidgetInput take the touches; AnimationSystem moves the rigs before NavigationWorld steers.
  const std::vector<std::string> expected{
      systemName<AnimationSystem>(),     systemName<AudioSystem>(),
      systemName<GuiSystem>(),           systemName<Input>(),
      systemName<NavigationWorld>(),     systemName<HttpClient>(),
      systemName<PhysicsWorld>(),        systemName<AdNetworkClient>(),
      systemName<AnalyticsClient>(),     systemName<AndroidBridge>(),
      systemName<GameAnalyticsClient>(), systemName<RemoteConfig>(),
      systemName<ReviewClient>(),        systemName<SocialClient>(),
      systemName<RenderSystem>(),        systemName<UiInput>(),
      systemName<WidgetInput>(),
  };
  // Only the type key of each entry is read; the factory beside it is not called, so no system is
  // created here.
  std::vector<std::string> registered;
  for (const auto& [type, make] : builtInSystems())
    registered.push_back(demangledName(type.name()));
  installChecks::expectEachOnce(registered, expected);
  // The comparison is element by element, so two systems that trade places fail even though both
  // are still registered. Order is behaviour here, since it decides who sees the touches first.
  EXPECT_EQ(installChecks::runOf(registered, expected), expected);
}

// The engine's resets, in the order the install runs them.
const std::vector<std::string> kEngineResets{
    "animation_clip",
    "animator_controller",
    "descriptor_file",
    "audio_clip",
    "app_folders",
    "application",
    "attribution_client",
    "screen",
    "material",
    "mesh",
    "render_settings",
    "texture",
    "atlas",
    "ProgressBar",
};

// Works like the system test, but on reset names, which are plain strings given at registration. A
// reset that is added, renamed or moved in the install needs the same change in kEngineResets.
TEST(InstallEngine, RegistersEachStaticResetOnceInFileOrder) {
  std::vector<std::string> names = World::staticResetNames();
  installChecks::expectEachOnce(names, kEngineResets);
  EXPECT_EQ(installChecks::runOf(names, kEngineResets), kEngineResets);
}

// Takes the three registries' state, installs again and expects no difference. It relies on the
// install having run earlier in the process; on a first run the call would add entries and the
// comparisons would fail.
TEST(InstallEngine, RunsOnlyOnce) {
  size_t resets = World::staticResetCount();
  size_t systems = builtInSystems().size();
  // A copy of the names rather than a count, so a reordered or replaced entry would show too.
  std::vector<std::string> types = componentTypeNames();
  installEngine();
  EXPECT_EQ(World::staticResetCount(), resets);
  EXPECT_EQ(builtInSystems().size(), systems);
  EXPECT_EQ(componentTypeNames(), types);
}

TEST(InstallEngine, NoOtherEngineSourceRegisters) {
  // The world defines the registries; everything else is listed by the install, so a reader
  // sees the whole wiring, and its order, in one place.
  EXPECT_EQ(installChecks::registeringSources(
                "engine", {"engine/scene/", "engine/runtime/install_engine.cpp"}),
            std::vector<std::string>{});
}

// Outlives the test: the resets it registers stay in the list for the rest of the process.
std::vector<std::string>& layerRuns() {
  // A function-local static can be reached from lambdas without captures, which is what the
  // registered resets are.
  static std::vector<std::string> ran;
  return ran;
}

// Follows one layer through its first install and a repeated one. The first must set the flag, run
// the body and then run just the resets that the body added; the repeat must do nothing.
TEST(InstallLayer, RunsTheResetsItsBodyRegisteredOnceInOrder) {
  // The registered lambdas append whenever resets run, so entries from an earlier run must go
  // before the exact comparison.
  layerRuns().clear();
  // Registered ahead of the layer, so it must not run with it: an entry "before" in the list would
  // mean that older resets were run as well.
  World::registerStaticReset("LayerTestBefore", [] { layerRuns().push_back("before"); });
  bool installed = false;
  auto body = [] {
    World::registerStaticReset("LayerTestFirst", [] { layerRuns().push_back("first"); });
    World::registerStaticReset("LayerTestSecond", [] { layerRuns().push_back("second"); });
  };
  installLayer(installed, body);
  EXPECT_TRUE(installed);
  EXPECT_EQ(layerRuns(), (std::vector<std::string>{"first", "second"}));
  // Taken after the first install, so it already includes the body's two resets. The second call
  // sees the flag set and must leave the count as it is.
  size_t count = World::staticResetCount();
  installLayer(installed, body);
  EXPECT_EQ(World::staticResetCount(), count);
  // Still two entries; running the body's resets again would make it four.
  EXPECT_EQ(layerRuns(), (std::vector<std::string>{"first", "second"}));
}

} // namespace
} // namespace engine
