/*
 * Ties the soap types, their authored fields and a few of their methods to the string names under
 * which the component and method registries hold them.
 */
#include "game/soap/soap_components.h"

#include "game/soap/grid.h"
#include "game/soap/soap.h"
#include "game/soap/soap_collision.h"
#include "game/soap/soap_piece.h"
#include "game/soap/soap_slicer.h"
#include "harvo_runtime/overlap_box.h"
#include "platform/content/component_registry.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/renderer.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

void RegisterSoapComponents() {
    // Counters such as matIdx and slicedCount are not registered here, so they begin from their
    // initialisers in the class.
    ComponentRegistry::Register<Soap>("Soap")
        .Field("bottom", &Soap::bottom)
        .Field("pieces", &Soap::pieces)
        .Field("materials", &Soap::materials)
        .Field("destroyDelay", &Soap::destroyDelay);
    // Soap::Start sets this link again for each piece its block lists, replacing an authored
    // value.
    ComponentRegistry::Register<SoapPiece>("SoapPiece").Field("soap", &SoapPiece::soap);
    ComponentRegistry::Register<SoapCollision>("SoapCollision")
        .Field("spreadRatio", &SoapCollision::spreadRatio)
        .Field("force", &SoapCollision::force);

    MethodRegistry::Register<Soap>("Next", &Soap::Next);

    // The pre-slicer.
    ComponentRegistry::Register<Grid>("Grid")
        .Field("lineTemplate", &Grid::lineTemplate)
        .Field("gap", &Grid::gap)
        .Field("count", &Grid::count, engine::FieldRange{0, 1000});
    ComponentRegistry::Register<SoapSlicer>("SoapSlicer")
        .Field("grid", &SoapSlicer::grid)
        .Field("overlapBox", &SoapSlicer::overlapBox);
    MethodRegistry::Register<Grid>("GridChanged", &Grid::GridChanged);
    // StartSlice is the slicer's named entry because it resets planeIdx first; TrySlice would
    // carry on from the current line.
    MethodRegistry::Register<SoapSlicer>("StartSlice", &SoapSlicer::StartSlice);
}
