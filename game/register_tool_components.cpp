// Registration of the authoring tools and effects: the soap pre-slicer with its sensors, and the
// shader effects, with their authored fields and the commands designers may run.
#include "game/soap/grid.h"
#include "game/soap/soap_slicer.h"
#include "harvo_runtime/moving_texture.h"
#include "harvo_runtime/overlap_box.h"
#include "harvo_runtime/shiny_shader.h"
#include "harvo_runtime/shiny_shader_base.h"
#include "harvo_runtime/shiny_shell.h"
#include "platform/content/asset_codecs.h"
#include "platform/content/component_registry.h"
#include "platform/physics/layer_mask_codec.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

void RegisterToolComponents() {
    // The soap pre-slicer.
    ComponentRegistry::Register<OverlapBox>("OverlapBox")
        .Field("resultMax", &OverlapBox::resultMax)
        .Field("layerMask", &OverlapBox::layerMask);
    // Repeats resultMax and layerMask instead of inheriting them from OverlapBox, so a change to
    // the shared keys has to be made in both places. Only the sphere has a size key, its radius.
    ComponentRegistry::Register<OverlapSphere>("OverlapSphere")
        .Field("resultMax", &OverlapSphere::resultMax)
        .Field("radius", &OverlapSphere::radius)
        .Field("layerMask", &OverlapSphere::layerMask);
    // Setting gap or count does not move any lines by itself; GridChanged, registered below, has
    // to run afterwards.
    ComponentRegistry::Register<Grid>("Grid")
        .Field("lineTemplate", &Grid::lineTemplate)
        .Field("gap", &Grid::gap)
        .Field("count", &Grid::count);
    ComponentRegistry::Register<SoapSlicer>("SoapSlicer")
        .Field("grid", &SoapSlicer::grid)
        .Field("overlapBox", &SoapSlicer::overlapBox);
    // The command that applies edited values. With either count at 0 it leaves the existing lines
    // as they are.
    MethodRegistry::Register<Grid>("GridChanged", &Grid::GridChanged);
    MethodRegistry::Register<SoapSlicer>("StartSlice", &SoapSlicer::StartSlice);

    // The shader effects.
    ComponentRegistry::Register<ShinyShaderBase>("ShinyShaderBase")
        .Field("timeScale", &ShinyShaderBase::timeScale)
        .Field("advance", &ShinyShaderBase::advance)
        .Field("shinyDuration", &ShinyShaderBase::shinyDuration)
        .Field("blinkDuration", &ShinyShaderBase::blinkDuration)
        .Field("contrastDelay", &ShinyShaderBase::contrastDelay);
    // Adds no fields of its own, but still needs Inherit to take over the five keys of
    // ShinyShaderBase.
    ComponentRegistry::Register<ShinyShader>("ShinyShader").Inherit<ShinyShaderBase>();
    // duration is a third length next to the inherited shinyDuration and blinkDuration, so the
    // three must not be confused in content.
    ComponentRegistry::Register<ShinyShell>("ShinyShell")
        .Inherit<ShinyShaderBase>()
        .Field("offsetStart", &ShinyShell::offsetStart)
        .Field("offsetEnd", &ShinyShell::offsetEnd)
        .Field("duration", &ShinyShell::duration)
        .Field("autoShine", &ShinyShell::autoShine)
        .Field("shineDelay", &ShinyShell::shineDelay);
    ComponentRegistry::Register<MovingTexture>("MovingTexture")
        .Field("mainRenderer", &MovingTexture::mainRenderer)
        .Field("textureName", &MovingTexture::textureName)
        .Field("offset", &MovingTexture::offset);
    // Hide is registered once on the base, whereas Shine is registered separately for ShinyShader
    // and ShinyShell, each with its own class's method. Blink and ShinyAndBlink exist as commands
    // for ShinyShader only.
    MethodRegistry::Register<ShinyShaderBase>("Hide", &ShinyShaderBase::Hide);
    MethodRegistry::Register<ShinyShader>("Shine", &ShinyShader::Shine);
    MethodRegistry::Register<ShinyShader>("Blink", &ShinyShader::Blink);
    MethodRegistry::Register<ShinyShader>("ShinyAndBlink", &ShinyShader::ShinyAndBlink);
    MethodRegistry::Register<ShinyShell>("Shine", &ShinyShell::Shine);
}
