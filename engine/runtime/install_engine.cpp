/*
 * Fills the engine's tables: component types under their authored names, built-in systems in the
 * order frames visit them, and resets for state kept in statics. installEngine passes these three
 * steps to installLayer, which runs them once and then runs the resets they added. Further layers
 * can use installLayer with a flag of their own, and their resets join the same list behind the
 * engine's. A new component, system or static cache has to be entered in the matching function
 * here.
 */
#include "engine/runtime/install_engine.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/descriptor_file.h"
#include "engine/audio/audio_clip.h"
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
#include "engine/platform/app_folders.h"
#include "engine/platform/application.h"
#include "engine/platform/attribution_client.h"
#include "engine/platform/game_analytics_client.h"
#include "engine/platform/remote_config.h"
#include "engine/platform/review_client.h"
#include "engine/platform/screen.h"
#include "engine/platform/social_client.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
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
#include "engine/widgets/atlas.h"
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

namespace engine {

// `installed` belongs to the caller and must outlive the calls, with one flag for each layer;
// sharing a flag between two layers would skip the second one.
void installLayer(bool& installed, const std::function<void()>& body) {
  if (installed) return;
  // Set before `body` runs, so a nested call for the same layer returns at once instead of
  // registering everything again.
  installed = true;
  // Remembers where this layer's resets begin. If the list is empty, the engine starts at 0 and
  // adds 14 entries; a layer installed next starts at 14, so its install does not run the engine's
  // resets again and wipe state set up in between.
  size_t first = World::staticResetCount();
  body();
  World::runStaticResets(first);
}

namespace {

// The names authored data uses; they are the scene files' vocabulary, so their spelling never
// changes.
void registerComponentTypes() {
  // animation
  registerComponent<Animation>("Animation");
  // The string is independent of the C++ class name: renaming the class must leave the literal
  // alone, or existing scene files stop matching.
  registerComponent<Animator>("Animator");
  // audio
  registerComponent<AudioListener>("AudioListener");
  registerComponent<AudioSource>("AudioSource");
  // camera
  registerComponent<Camera>("Camera");
  // navigation
  registerComponent<NavMeshAgent>("NavMeshAgent");
  registerComponent<NavMeshSettings>("NavMeshSettings");
  // physics
  registerComponent<BoxCollider>("BoxCollider");
  registerComponent<CapsuleCollider>("CapsuleCollider");
  registerComponent<CharacterController>("CharacterController");
  registerComponent<MeshCollider>("MeshCollider");
  // PhysicsSettings and NavMeshSettings are components, so a scene can carry them as authored
  // data. RenderSettings is a namespace of functions and therefore appears only among the static
  // resets below.
  registerComponent<PhysicsSettings>("PhysicsSettings");
  registerComponent<Rigidbody>("Rigidbody");
  registerComponent<SphereCollider>("SphereCollider");
  // render
  registerComponent<Light>("Light");
  registerComponent<LineRenderer>("LineRenderer");
  // MeshFilter holds the geometry and Renderer the materials; they are separate entries, so
  // authored data names each one it needs.
  registerComponent<MeshFilter>("MeshFilter");
  registerComponent<ParticleSystem>("ParticleSystem");
  registerComponent<Renderer>("Renderer");
  // ui
  registerComponent<Canvas>("Canvas");
  registerComponent<RectTransform>("RectTransform");
  // UiButton and the Button registered further down are different types, as are UiSlider and
  // Slider. Swapping the names would attach the wrong component without a compile error.
  registerComponent<UiButton>("UiButton");
  registerComponent<UiEventTrigger>("UiEventTrigger");
  registerComponent<UiGridLayout>("UiGridLayout");
  registerComponent<UiImage>("UiImage");
  registerComponent<UiSlider>("UiSlider");
  registerComponent<UiText>("UiText");
  registerComponent<UiToggle>("UiToggle");
  // widgets
  registerComponent<Button>("Button");
  registerComponent<Grid>("Grid");
  registerComponent<HitBox>("HitBox");
  registerComponent<InputField>("InputField");
  registerComponent<Label>("Label");
  registerComponent<Panel>("Panel");
  registerComponent<ProgressBar>("ProgressBar");
  registerComponent<ScrollView>("ScrollView");
  registerComponent<Slider>("Slider");
  registerComponent<Sprite>("Sprite");
  registerComponent<TweenPosition>("TweenPosition");
  registerComponent<TweenScale>("TweenScale");
  registerComponent<TweenRotation>("TweenRotation");
  registerComponent<TweenAlpha>("TweenAlpha");
  registerComponent<TweenColor>("TweenColor");
  registerComponent<TweenValue>("TweenValue");
  registerComponent<Widget>("Widget");
  registerComponent<WidgetEvents>("WidgetEvents");
  registerComponent<WidgetRoot>("WidgetRoot");
}

// Each frame phase visits the systems in this order: the input phase runs Input, then UiInput,
// then WidgetInput; the animate phase runs AnimationSystem before NavigationWorld.
void registerBuiltInSystems() {
  // Position matters here: moving a line changes which system acts first in every phase that both
  // take part in. Place a new system by what it must run after, not alphabetically.
  World::registerBuiltInSystem<AnimationSystem>();
  World::registerBuiltInSystem<AudioSystem>();
  World::registerBuiltInSystem<GuiSystem>();
  // Input comes well before UiInput and WidgetInput at the end of the list; a system that must act
  // between raw input and the interface belongs between them.
  World::registerBuiltInSystem<Input>();
  World::registerBuiltInSystem<NavigationWorld>();
  World::registerBuiltInSystem<HttpClient>();
  World::registerBuiltInSystem<PhysicsWorld>();
  World::registerBuiltInSystem<AdNetworkClient>();
  World::registerBuiltInSystem<AnalyticsClient>();
  World::registerBuiltInSystem<AndroidBridge>();
  World::registerBuiltInSystem<GameAnalyticsClient>();
  World::registerBuiltInSystem<RemoteConfig>();
  World::registerBuiltInSystem<ReviewClient>();
  World::registerBuiltInSystem<SocialClient>();
  // RenderSystem overrides animate, so particles are stepped after AnimationSystem and
  // NavigationWorld have had their turn in that phase. ParticleSystem::awake looks this system up
  // through the world to add itself.
  World::registerBuiltInSystem<RenderSystem>();
  World::registerBuiltInSystem<UiInput>();
  World::registerBuiltInSystem<WidgetInput>();
}

// The loaders' caches are named after their files; state a class keeps of its own, after the
// class.
void registerStaticResets() {
  // Each entry pairs a label with a function that takes no arguments. It must cope with being run
  // when there is nothing to clear, because installation runs it once right after registering it.
  World::registerStaticReset("animation_clip", &AnimationClip::resetStatics);
  World::registerStaticReset("animator_controller", &AnimatorController::resetStatics);
  // Mesh::load and Texture::load read through readDescriptor but keep their finished objects in
  // caches of their own, so this reset does not replace the "mesh" and "texture" entries below.
  World::registerStaticReset("descriptor_file", &resetDescriptorFileStatics);
  World::registerStaticReset("audio_clip", &AudioClip::resetStatics);
  World::registerStaticReset("app_folders", &AppFolders::reset);
  World::registerStaticReset("application", &Application::reset);
  // AttributionClient is not in the system list above, unlike the other platform clients there;
  // its state is reset through this entry.
  World::registerStaticReset("attribution_client", &AttributionClient::reset);
  World::registerStaticReset("screen", &Screen::reset);
  World::registerStaticReset("material", &Material::resetStatics);
  // The cache key holds the content root and path but nothing about the file's contents. Without
  // this reset, a mesh file changed under the same root would keep returning the old object.
  World::registerStaticReset("mesh", &Mesh::resetStatics);
  // Also lets go of the skybox material, which RenderSettings holds itself and which clearing the
  // material cache would not release.
  World::registerStaticReset("render_settings", &RenderSettings::reset);
  World::registerStaticReset("texture", &Texture::resetStatics);
  World::registerStaticReset("atlas", &Atlas::resetStatics);
  World::registerStaticReset("ProgressBar", &ProgressBar::resetStatics);
}

} // namespace

void installEngine() {
  // This flag is not touched by the static resets, so the registrations happen once per process
  // and survive every reset.
  static bool installed = false;
  installLayer(installed, [] {
    registerComponentTypes();
    registerBuiltInSystems();
    // Only registers the resets; installLayer runs them after this body returns.
    registerStaticResets();
  });
}

} // namespace engine
