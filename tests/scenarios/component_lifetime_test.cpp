// Every component type that starts timers, tweens with callbacks or bus listeners, destroyed alone
// (its scene object lives on) while they are pending: nothing may call back into it afterwards.
// A callback that did would read freed memory, which the address sanitizer reports (scripts/sanitize,
// and CI runs this table under it).
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/cool_down.h"
#include "core/event_bus.h"
#include "core/input_buffer.h"
#include "core/tween_ext.h"
#include "game/feedback/blip.h"
#include "game/feedback/end_view.h"
#include "game/feedback/fever_bar.h"
#include "game/feedback/fever_bar_flicker.h"
#include "game/feedback/moment_toasts.h"
#include "game/feedback/object_erupt.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/wall_hit_feedback.h"
#include "game/flow/best_score.h"
#include "game/flow/score_manager.h"
#include "game/gui/panel_reveal.h"
#include "game/gui/pointer_gui.h"
#include "game/gui/star_ui.h"
#include "game/gui/ui_controller.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "game/soap/grid.h"
#include "game/soap/soap.h"
#include "game/soap/soap_slicer.h"
#include "game/sound/cut_sound.h"
#include "game/sound/sound_cues.h"
#include "harvo_runtime/approacher.h"
#include "harvo_runtime/canvas_flicker.h"
#include "harvo_runtime/color_flicker.h"
#include "harvo_runtime/count_down_label.h"
#include "harvo_runtime/flicker.h"
#include "harvo_runtime/line_path.h"
#include "harvo_runtime/model_flicker.h"
#include "harvo_runtime/overlap_box.h"
#include "harvo_runtime/path_follower.h"
#include "harvo_runtime/progress_bar.h"
#include "harvo_runtime/rising_pitch.h"
#include "harvo_runtime/scale_flicker.h"
#include "harvo_runtime/shiny_shader.h"
#include "harvo_runtime/shiny_shell.h"
#include "harvo_runtime/toast.h"
#include "harvo_runtime/vibrator.h"
#include "platform/audio/audio_clip.h"
#include "platform/particles/particle_system.h"
#include "platform/paths/bezier_path.h"
#include "platform/paths/path_creator.h"
#include "platform/physics/box_collider.h"
#include "platform/pool/object_pool.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/shapes/shapes.h"
#include "platform/trails/trail_renderer.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

/// Builds one component and what it needs around it, then sets its timers or listeners going.
class Rig {
  public:
    // Keeps a reference only, so the world has to outlive the rig. What the rig creates belongs to
    // the world and is still there after a start function returns.
    explicit Rig(engine::TestWorld& world) : world(world) {}

    GameObject& Object(const std::string& name) { return world.Create(name); }
    /// An object whose components wake only when Wake is called, so fields can be set first.
    GameObject& Asleep(const std::string& name) {
        GameObject& go = world.Create(name);
        go.SetActive(false);
        return go;
    }
    static void Wake(GameObject& go) { go.SetActive(true); }
    void Step(int frames = 1) { world.Step(frames); }
    // The frame between down and up lets components see the button held before they see it
    // released. A press costs two frames.
    void Press() {
        world.Down({100.0f, 100.0f});
        world.Step();
        world.Up();
        world.Step();
    }
    // Puts a renderer with a material of its own on the object. The returned reference is good for
    // as long as the renderer keeps its share of the material, since the local pointer ends here.
    engine::Material& Lit(GameObject& go) {
        auto material = std::make_shared<engine::Material>();
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        return *material;
    }

  private:
    engine::TestWorld& world;
};

/// True when the component has something pending that will call back: by default a running tween
/// or a bus listener (each case starts in a fresh world).
using PendingTest = std::function<bool(engine::Component&)>;

// Looks at engine-wide totals and not at the component passed in. A component that waits on
// something else, such as an event of a path, needs a test of its own in its case.
bool TweenOrListenerPending(engine::Component&) {
    return engine::TweenEngine::RunningCount() > 0 || LeanEventBus::SearchBound() > 0;
}

struct LifetimeCase {
    // Googletest finds this by argument lookup and prints the type name in its messages instead of
    // the bytes of the struct.
    friend void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.type; }
    // Also becomes the name of the test, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* type;
    /// Makes the component, sets its timers or listeners going and returns it.
    std::function<engine::Component&(Rig&)> start;
    PendingTest pending = TweenOrListenerPending;
};

// Takes the lambda as it is written and lets it convert to the std::function member, which keeps
// the entries of the table short.
template <class F>
LifetimeCase Case(const char* type, F start, PendingTest pending = TweenOrListenerPending) {
    return {type, start, std::move(pending)};
}

// Starts a blink on a flicker that is already awake and has its targets set. The 0.2 seconds are
// well above the 0.04 that pass before the test looks for something pending.
template <class T>
T& BlinkOn(T& flicker, Rig& rig) {
    flicker.duration = 0.2f;
    flicker.times = 5;
    rig.Step();  // it stores its state when it starts
    flicker.Blink();
    return flicker;
}

// Builds the case for a sound cue that reacts to one event. The lambda keeps the type pointer, so
// pass a string literal, which lives as long as the table does.
template <class Cue>
LifetimeCase CueCase(const char* type, LeanEvent heard) {
    return Case(type, [type, heard](Rig& rig) -> engine::Component& {
        Cue& cue = rig.Object(type).template AddComponent<Cue>();
        cue.clip = engine::AudioClips::Find("Plip");
        // One second is 50 frames of 0.02: still waiting when the cue is destroyed, and due well
        // within the 150 frames that follow.
        cue.delay = 1.0f;  // what it hears starts a timer too
        TweenExt::dispatch(nullptr, heard);
        return cue;
    });
}

// The entries only store their lambdas. Each one runs later, inside its own test and with that
// test's world, so nothing here may count on what another case has built.
const LifetimeCase kCases[] = {
    Case("CoolDown",
         [](Rig& rig) -> engine::Component& {
             CoolDown& c = rig.Object("Cool").AddComponent<CoolDown>();
             // The length stays at its default, and the call comes straight after the component is
             // added, with no frame in between.
             c.ResetCD();
             return c;
         }),
    Case("InputBuffer",
         [](Rig& rig) -> engine::Component& {
             InputBuffer& b = rig.Object("Buffer").AddComponent<InputBuffer>();
             b.StartBuffer();
             return b;
         }),
    Case("Blip",
         [](Rig& rig) -> engine::Component& {
             GameObject& go = rig.Object("Blip");
             // The disc goes on first, so it is already on the object when the Blip is added.
             go.AddComponent<engine::Disc>();
             Blip& blip = go.AddComponent<Blip>();
             // Gives the Blip a frame to start before it is played.
             rig.Step();
             blip.Play();
             return blip;
         }),
    Case("FeverBar",
         [](Rig& rig) -> engine::Component& {
             engine::ProceduralImage& fill = rig.Object("Fill").AddComponent<engine::ProceduralImage>();
             FeverBarFlicker& flicker = rig.Object("Flicker").AddComponent<FeverBarFlicker>();
             // The flicker and the bar share one fill image, so both have to be given it before
             // the frame below.
             flicker.mPImage = &fill;
             FeverBar& bar = rig.Object("Bar").AddComponent<FeverBar>();
             bar.fillBar = &fill;
             bar.feverBarFlicker = &flicker;
             bar.releaseText = &rig.Object("Release");
             // Two seconds is 100 frames: too long to end before the destroy, and short enough to
             // fall due in the frames after it.
             bar.cdTime = 2.0f;
             rig.Step();
             TweenExt::dispatch(nullptr, EnterFever);  // the drain, whose end calls back
             return bar;
         }),
    Case("ObjectErupt",
         [](Rig& rig) -> engine::Component& {
             GameObject& poolObject = rig.Object("Pool");
             engine::ObjectPool& pool = poolObject.AddComponent<engine::ObjectPool>();
             GameObject& coin = rig.Object("Coin");
             // The coin serves as the pool's prefab, so it sits inactive under the pool and is not
             // one of the coins in play.
             coin.transform().SetParent(&poolObject.transform());
             coin.SetActive(false);
             pool.prefab = &coin;
             ObjectErupt& erupt = rig.Object("Erupt").AddComponent<ObjectErupt>();
             erupt.objectPool = &pool;
             erupt.target = &rig.Object("Target").transform();
             // Both calls are made, so one case covers the callbacks that either of them leaves
             // waiting.
             erupt.Erupt(10, 0.2f);
             erupt.Spread(5, 0.1f);
             return erupt;
         }),
    Case("PositiveFeedback",
         [](Rig& rig) -> engine::Component& {
             PositiveFeedback& feedback = rig.Object("Feedback").AddComponent<PositiveFeedback>();
             rig.Step();  // it listens once it starts
             return feedback;
         }),
    Case("BestScore",
         [](Rig& rig) -> engine::Component& { return rig.Object("Best").AddComponent<BestScore>(); }),
    Case("EndView",
         [](Rig& rig) -> engine::Component& { return rig.Object("View").AddComponent<EndView>(); }),
    Case("MomentToasts",
         [](Rig& rig) -> engine::Component& { return rig.Object("Moments").AddComponent<MomentToasts>(); }),
    Case("WallHitFeedback",
         [](Rig& rig) -> engine::Component& { return rig.Object("Hit").AddComponent<WallHitFeedback>(); }),
    Case("PanelReveal",
         [](Rig& rig) -> engine::Component& {
             OrvikGUI::PanelReveal& reveal = rig.Asleep("Panel").AddComponent<OrvikGUI::PanelReveal>();
             // Set while the panel sleeps, because waking starts the reveal and a later change
             // would come after it had begun.
             reveal.duration = 2.0f;
             Rig::Wake(reveal.gameObject());  // it reveals itself whenever it is shown
             return reveal;
         }),
    Case("ScoreManager",
         [](Rig& rig) -> engine::Component& { return rig.Object("Score").AddComponent<ScoreManager>(); }),
    Case("PointerGUI",
         [](Rig& rig) -> engine::Component& {
             GameObject& grow = rig.Object("Grow");
             // Asleep until all four references are filled in, so it does not wake with any of
             // them null.
             PointerGUI& pointer = rig.Asleep("Pointer").AddComponent<PointerGUI>();
             pointer.clickGrow = &grow;
             pointer.clickGrowImage = &grow.AddComponent<engine::ProceduralImage>();
             pointer.fingerFace = &rig.Object("Face");
             pointer.fingerShadow = &rig.Object("Shadow");
             Rig::Wake(pointer.gameObject());
             // Only works after the wake above, since the pointer has to be active to see the
             // button go down and come up.
             rig.Press();  // the lift, whose end schedules the hide
             return pointer;
         }),
    Case("StarUI",
         [](Rig& rig) -> engine::Component& {
             OrvikGUI::StarUI& star = rig.Object("Star").AddComponent<OrvikGUI::StarUI>();
             // Set before DelayShow, so the core is there for whatever the delay leads to.
             star.starCore = &rig.Object("Core").transform();
             star.DelayShow();
             return star;
         }),
    Case("UIController",
         [](Rig& rig) -> engine::Component& {
             OrvikGUI::UIController& ui = rig.Asleep("UI").AddComponent<OrvikGUI::UIController>();
             // Has to be true before the wake, because the event is sent right after it with no
             // frame in between.
             ui.listenToLeanEvent = true;
             Rig::Wake(ui.gameObject());
             TweenExt::dispatch(nullptr, LevelComplete);  // the wait for the win panel
             return ui;
         }),
    Case("PlayerController",
         [](Rig& rig) -> engine::Component& {
             GameObject& player = rig.Object("Player");
             PlayerController& controller = player.AddComponent<PlayerController>();
             // The movement sits on the same object as the controller, which is handed it before
             // the first frame.
             controller.movement = &player.AddComponent<PlayerMovement>();
             controller.speedLine = &rig.Object("Lines").AddComponent<engine::ParticleSystem>();
             // The controller gets a frame to start before the press, so it sees the whole of it.
             rig.Step();
             FeverBar::hasFever = true;  // so the release starts a fever
             rig.Press();
             // The flag is static and outlives this world, so it is put back before the case
             // returns. Left true, it would carry over into the cases that run after this one in
             // the same process.
             FeverBar::hasFever = false;
             return controller;
         }),
    Case("PlayerMovement",
         [](Rig& rig) -> engine::Component& { return rig.Object("Player").AddComponent<PlayerMovement>(); }),
    Case("ShockWave",
         [](Rig& rig) -> engine::Component& {
             GameObject& knife = rig.Object("Knife");
             // The collider goes on before the SliceCollider that shares its object, and is made a
             // trigger.
             knife.AddComponent<engine::BoxCollider>().SetTrigger(true);
             SliceCollider& volume = knife.AddComponent<SliceCollider>();
             ShockWave& wave = rig.Object("Wave").AddComponent<ShockWave>();
             wave.collider = &volume;
             wave.trailRenderer = &wave.gameObject().AddComponent<engine::TrailRenderer>();
             // A frame with the collider and the trail both set, so the wave has started before it
             // pulses.
             rig.Step();
             wave.Pulse();
             return wave;
         }),
    Case("Soap",
         [](Rig& rig) -> engine::Component& {
             Soap& soap = rig.Object("Soap").AddComponent<Soap>();
             // The soap gets a frame to start before it is sliced.
             rig.Step();
             soap.Sliced();  // the removal timer
             return soap;
         }),
    Case("SoapSlicer",
         [](Rig& rig) -> engine::Component& {
             GameObject& line = rig.Object("Line");
             // Only a template for the lines that the grid builds, so it is switched off itself.
             line.SetActive(false);
             Grid& grid = rig.Object("Grid").AddComponent<Grid>();
             grid.lineTemplate = &line;
             grid.gap = {1.0f, 1.0f};
             grid.count = {2, 2};  // both sets, or it builds no lines
             // Called last, once the template, gap and count are all set, since this is the call
             // that builds from them.
             grid.GridChanged();
             GameObject& tool = rig.Object("Slicer");
             tool.AddComponent<engine::BoxCollider>().SetTrigger(true);
             SoapSlicer& slicer = tool.AddComponent<SoapSlicer>();
             slicer.grid = &grid;
             slicer.overlapBox = &tool.AddComponent<OverlapBox>();
             // Lets the grid, the overlap box and the slicer start before the slicing does.
             rig.Step();
             slicer.StartSlice();  // nothing to cut: the walk waits between lines
             return slicer;
         }),
    Case("CutSound",
         [](Rig& rig) -> engine::Component& { return rig.Object("Cut").AddComponent<CutSound>(); }),
    CueCase<WallThud>("WallThud", LevelFail),
    CueCase<FeverSwell>("FeverSwell", EnterFever),
    CueCase<WinChime>("WinChime", LevelComplete),
    Case("Approacher",
         [](Rig& rig) -> engine::Component& {
             Approacher& approacher = rig.Object("Homing").AddComponent<Approacher>();
             GameObject& goal = rig.Object("Goal");
             // Far enough away that the approach is still under way when the component is
             // destroyed.
             goal.transform().SetPosition({0.0f, 0.0f, 50.0f});
             // The callback does nothing; it is there so that the end of the move has something to
             // call.
             approacher.MoveTo(goal.transform(), 1.0f, 0.01f).SetOnComplete([] {});
             return approacher;
         }),
    Case("CountDownLabel",
         [](Rig& rig) -> engine::Component& {
             // Asleep while the label, the strings and the UID are set, so that waking finds them
             // all in place.
             CountDownLabel& count = rig.Asleep("Count").AddComponent<CountDownLabel>();
             count.label = &count.gameObject().AddComponent<engine::Text>();
             count.stringList = {"3", "2", "1", "GO"};
             count.UID = "start";  // so it listens for the start too
             Rig::Wake(count.gameObject());
             // Started by hand as well, so a running count and a listener are both there when it
             // is destroyed.
             count.StartCountDown();
             return count;
         }),
    Case("Flicker",
         [](Rig& rig) -> engine::Component& {
             // Needs no target, so unlike the other flickers it can be created awake.
             return BlinkOn(rig.Object("Flicker").AddComponent<Flicker>(), rig);
         }),
    Case("CanvasFlicker",
         [](Rig& rig) -> engine::Component& {
             GameObject& go = rig.Asleep("Canvas");
             CanvasFlicker& flicker = go.AddComponent<CanvasFlicker>();
             // The image has to be set before the wake, since BlinkOn then steps the frame in
             // which the flicker stores its state.
             flicker.mainRenderer = &go.AddComponent<engine::Image>();
             Rig::Wake(go);
             return BlinkOn(flicker, rig);
         }),
    Case("ColorFlicker",
         [](Rig& rig) -> engine::Component& {
             GameObject& go = rig.Asleep("Colour");
             // Adds the renderer that the GetComponent call below finds through its base class, so
             // it has to come first.
             rig.Lit(go);
             ColorFlicker& flicker = go.AddComponent<ColorFlicker>();
             flicker.mainRenderer = go.GetComponent<engine::Renderer>();
             Rig::Wake(go);
             return BlinkOn(flicker, rig);
         }),
    Case("ModelFlicker",
         [](Rig& rig) -> engine::Component& {
             ModelFlicker& flicker = rig.Asleep("Model").AddComponent<ModelFlicker>();
             // Works on an object other than its own, and has to be given it before it wakes.
             flicker.go = &rig.Object("Shown");
             Rig::Wake(flicker.gameObject());
             return BlinkOn(flicker, rig);
         }),
    Case("ScaleFlicker",
         [](Rig& rig) -> engine::Component& {
             ScaleFlicker& flicker = rig.Asleep("Scale").AddComponent<ScaleFlicker>();
             // Takes a transform here, in spite of the field's name.
             flicker.mainRenderer = &rig.Object("Grown").transform();
             Rig::Wake(flicker.gameObject());
             return BlinkOn(flicker, rig);
         }),
    Case("FeverBarFlicker",
         [](Rig& rig) -> engine::Component& {
             FeverBarFlicker& flicker = rig.Asleep("Fever").AddComponent<FeverBarFlicker>();
             flicker.mPImage = &rig.Object("Fill").AddComponent<engine::ProceduralImage>();
             Rig::Wake(flicker.gameObject());
             return BlinkOn(flicker, rig);
         }),
    Case("LinePath",
         [](Rig& rig) -> engine::Component& {
             LinePath& line = rig.Object("Line").AddComponent<LinePath>();
             // The call returns the running tween, which is stretched to 100 frames so that it
             // outlasts the two before the destroy.
             line.MoveAlongPath().setTime(2.0f);
             return line;
         }),
    Case(
        "PathFollower",
        [](Rig& rig) -> engine::Component& {
            engine::PathCreator& path = rig.Object("Path").AddComponent<engine::PathCreator>();
            PathFollower& follower = rig.Asleep("Follower").AddComponent<PathFollower>();
            // Set before the wake, because enabling is what subscribes the follower to this path.
            follower.pathCreator = &path;
            Rig::Wake(follower.gameObject());  // it listens to the path while enabled
            return follower;
        },
        [](engine::Component& component) {
            // The follower listens to the path and not to the bus, so the default check would not
            // see it. This one probes instead: it writes -1, which is no distance along a path,
            // fires the update and looks for a value of zero or more. The cast holds because this
            // test is used for this case alone.
            auto& follower = static_cast<PathFollower&>(component);
            follower.distanceTravelled = -1.0f;
            follower.pathCreator->TriggerPathUpdate();  // heard: it finds its place on the path
            return follower.distanceTravelled >= 0.0f;
        }),
    Case("ProgressBar",
         [](Rig& rig) -> engine::Component& {
             ProgressBar& bar = rig.Object("Progress").AddComponent<ProgressBar>();
             // Stretched to two seconds, so the animation is still running at the destroy and
             // would end within the frames after it.
             bar.AnimateProgress(0.9f).setTime(2.0f);
             return bar;
         }),
    Case("RisingPitch",
         [](Rig& rig) -> engine::Component& {
             RisingPitch& pitch = rig.Object("Pitch").AddComponent<RisingPitch>();
             // The component gets a frame to start before its pitch is raised.
             rig.Step();
             pitch.newPitch();  // the return to the lowest pitch
             return pitch;
         }),
    Case("ShinyShader",
         [](Rig& rig) -> engine::Component& {
             GameObject& go = rig.Object("Shine");
             // The material goes on before the shiny component, so it is there when that wakes.
             rig.Lit(go);
             ShinyShader& shiny = go.AddComponent<ShinyShader>();
             shiny.ShinyAndBlink();
             rig.Step();
             return shiny;
         }),
    Case("ShinyShaderBase",
         [](Rig& rig) -> engine::Component& {
             GameObject& go = rig.Object("Shine");
             rig.Lit(go);
             ShinyShaderBase& shiny = go.AddComponent<ShinyShaderBase>();
             // The tween runs for two seconds, or 100 frames, so it is cut off in the middle.
             shiny.EdgeStart(0.0f, 1.0f).setTime(2.0f);
             return shiny;
         }),
    Case("ShinyShell",
         [](Rig& rig) -> engine::Component& {
             GameObject& go = rig.Asleep("Shell");
             rig.Lit(go);
             ShinyShell& shell = go.AddComponent<ShinyShell>();
             shell.autoShine = true;
             // Half a second is 25 frames, so the automatic shine is still waiting when the shell
             // is destroyed. Shine is also called by hand below, which puts both kinds in play.
             shell.shineDelay = 0.5f;
             Rig::Wake(go);
             rig.Step();
             shell.Shine();
             return shell;
         }),
    Case("Toast",
         [](Rig& rig) -> engine::Component& {
             GameObject& strip = rig.Object("Panel");
             Toast& toast = rig.Asleep("Toast").AddComponent<Toast>();
             // Panel and label belong to other objects, so they live on when the toast is
             // destroyed and must be set before it wakes.
             toast.panel = &strip.AddComponent<engine::RectTransform>();
             toast.label = &rig.Object("Label").AddComponent<engine::Text>();
             Rig::Wake(toast.gameObject());
             rig.Step();
             // Show is static and is not told which toast to use, so the one above has to be awake
             // and started first. Two messages in a row leave the second asked for while the first
             // is only just begun.
             Toast::Show("one");
             Toast::Show("two");
             return toast;
         }),
    Case("Vibrator",
         [](Rig& rig) -> engine::Component& {
             Vibrator& vibrator = rig.Object("Shaken").AddComponent<Vibrator>();
             vibrator._x = true;
             // Enough repeats to keep it shaking past the two frames before the destroy.
             vibrator.repeatTimes = 20;
             vibrator.Shake();
             return vibrator;
         }),
};

class ComponentLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {
  protected:
    // A fixed 0.02 seconds a frame, or 50 frames a second. The times set in the table are chosen
    // against this: 2 seconds is 100 frames.
    engine::TestWorld world{0.02f};
};

// Sends each event once with no sender, so a listener left behind is called whichever event it was
// bound to.
void DispatchEverything() {
    for (int e = 0; e < LeanEventBus::kEventCount; ++e)
        TweenExt::dispatch(nullptr, static_cast<LeanEvent>(e));
}

TEST_P(ComponentLifetimeTest, NothingCallsBackIntoItOnceItIsDestroyedAlone) {
    Rig rig(world);
    engine::Component& component = GetParam().start(rig);
    world.Step(2);  // its timers have begun and it has heard its first frame
    // Without this a case that set nothing going would pass while proving nothing.
    ASSERT_TRUE(GetParam().pending(component)) << "the set-up started no timer, tween or listener";

    // Both are taken while the component is still alive. They turn false once their target is
    // gone, so they can be tested afterwards, when the plain reference may no longer be used.
    const engine::Ref<GameObject> object(&component.gameObject());
    const engine::Ref<engine::Component> gone(&component);
    engine::Destroy(component);
    for (int frame = 0; frame < 150; ++frame) {  // three seconds: every timer above is due by then
        world.Step();
        DispatchEverything();
        // Only the PathFollower case has a path in its world; in the others this finds null and is
        // skipped. The path lives on its own object, so it outlasts the follower and can still
        // call its listeners.
        if (engine::PathCreator* path = world.world().FindObjectOfType<engine::PathCreator>())
            path->TriggerPathUpdate();
    }
    EXPECT_FALSE(gone);
    // The object must survive, because a callback that is dropped only when the whole object goes
    // would not be caught otherwise.
    EXPECT_TRUE(object) << "only the component was to go";
}

// Makes one test for each entry of the table and names it after the type, so a failure shows at
// once which component was called back.
INSTANTIATE_TEST_SUITE_P(Types, ComponentLifetimeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifetimeCase>& info) {
                             return std::string(info.param.type);
                         });

}  // namespace
