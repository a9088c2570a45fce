#include "app/soap_bake.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/built_in_components.h"
#include "app/piece_mesh.h"
#include "app/soap_shapes.h"
#include "game/soap/grid.h"
#include "game/soap/soap_slicer.h"
#include "harvo_runtime/overlap_box.h"
#include "platform/base/log.h"
#include "platform/host/headless_host.h"
#include "platform/mesh_slicer/sliceable.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_engine.h"

namespace {

// One placement of the grid over the soap: its rotation (Euler degrees, about the soap's middle)
// and its two sets of lines.
struct Walk {
    glm::vec3 euler{0.0f};
    glm::vec2 gap{0.0f};
    glm::ivec2 count{0};
};

struct Shape {
    const char* name;
    std::function<std::shared_ptr<engine::Mesh>()> make;
    std::vector<Walk> walks;
};

// Lines turned so that the grid's second set lies flat: layers of a tall stack.
constexpr glm::vec3 kLayers{-90.0f, 0.0f, 0.0f};

// The soap table. Slices along z (the knife's way) are thin, so a block gives many cuts.
const std::vector<Shape>& Table() {
    static const std::vector<Shape> table = {
        {"Bar",
         [] { return soap_shapes::RoundedBar(2.4f, 1.15f, 1.8f, 0.32f); },
         {{{}, {0.8f, 0.15f}, {2, 11}}}},
        {"Slab",
         [] { return soap_shapes::RoundedBar(2.8f, 0.7f, 2.1f, 0.22f); },
         {{{}, {0.7f, 0.15f}, {3, 13}}}},
        {"Tower",
         [] { return soap_shapes::RoundedBar(1.6f, 1.7f, 1.2f, 0.3f); },
         {{kLayers, {0.8f, 0.567f}, {1, 2}}, {{}, {0.8f, 0.15f}, {1, 7}}}},
        {"Log",
         [] { return soap_shapes::Log(0.75f, 1.95f); },
         {{kLayers, {0.8f, 0.8f}, {1, 1}}, {{}, {0.8f, 0.15f}, {1, 12}}}},
        // Halves only: no two slices of an oval are alike, so each is a mesh (and a draw) of its own.
        {"Oval", [] { return soap_shapes::Oval(1.3f, 1.0f, 1.0f, 0.3f); }, {{{}, {0.62f, 0.25f}, {1, 7}}}},
        // Few, fat pieces: the jelly block squashes as a whole when it is first cut.
        {"Jelly",
         [] { return soap_shapes::RoundedBar(2.2f, 1.1f, 1.5f, 0.4f); },
         {{{}, {0.8f, 0.3f}, {1, 4}}}},
    };
    return table;
}

constexpr int kSoapLayer = 9;
constexpr double kRound = 1000.0;  // millimetres

double Round(float v) {
    const double r = std::round(static_cast<double>(v) * kRound) / kRound;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

nlohmann::ordered_json Vec(glm::vec3 v) {
    return nlohmann::ordered_json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// The pieces left once every walk of `shape` has run.
std::vector<engine::GameObject*> Cut(const Shape& shape, engine::HeadlessHost& host) {
    engine::World& world = engine::World::Current();
    const std::shared_ptr<engine::Mesh> whole = shape.make();
    const engine::Bounds bounds = whole->bounds();

    engine::GameObject& soap = world.CreateGameObject("Soap");
    soap.SetLayer(kSoapLayer);
    soap.AddComponent<engine::MeshFilter>().sharedMesh = whole;
    auto& collider = soap.AddComponent<engine::BoxCollider>();
    collider.SetCenter(bounds.center);
    collider.SetSize(bounds.size());
    soap.AddComponent<engine::Sliceable>();

    engine::GameObject& line = world.CreateGameObject("Line");
    line.SetActive(false);
    engine::GameObject& gridObject = world.CreateGameObject("Grid");
    gridObject.transform().SetLocalPosition(bounds.center);  // the lines are laid out round its middle
    Grid& grid = gridObject.AddComponent<Grid>();
    grid.lineTemplate = &line;

    engine::GameObject& tool = world.CreateGameObject("Slicer");
    auto& box = tool.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({20.0f, 0.01f, 20.0f});  // thin across the line's plane (its local y), wide along it
    auto& overlap = tool.AddComponent<OverlapBox>();
    overlap.resultMax = 256;
    overlap.layerMask = engine::LayerMask::GetMask({"Soap"});
    auto& slicer = tool.AddComponent<SoapSlicer>();
    slicer.grid = &grid;
    slicer.overlapBox = &overlap;

    for (const Walk& walk : shape.walks) {
        gridObject.transform().SetLocalEulerAngles(walk.euler);
        grid.gap = walk.gap;
        grid.count = walk.count;
        grid.GridChanged();
        host.RunFrames(1);  // the box starts
        slicer.StartSlice();
        // Each line takes its turn 0.2 s after the last; the cut parts go at the end of a frame.
        for (int frame = 0; frame < 60 * 60 && slicer.planeIdx < grid.childCount(); ++frame)
            host.RunFrames(1);
        host.RunFrames(2);
    }
    std::vector<engine::GameObject*> pieces;
    for (engine::GameObject* root : world.RootObjects())
        if (auto* piece = root->GetComponent<engine::Sliceable>(); piece && !piece->replaced())
            pieces.push_back(root);
    return pieces;
}

// The piece's tidied mesh moved so that `centre` is its origin.
std::shared_ptr<engine::Mesh> Recentred(const engine::Mesh& mesh, glm::vec3 centre) {
    std::shared_ptr<engine::Mesh> tidy = TidyPieceMesh(mesh);
    std::vector<glm::vec3> vertices;
    for (const glm::vec3& v : tidy->vertices())
        vertices.push_back(glm::vec3(Round(v.x - centre.x), Round(v.y - centre.y), Round(v.z - centre.z)));
    const std::vector<uint32_t> triangles = tidy->triangles();
    tidy->SetVertices(std::move(vertices));
    tidy->SetTriangles(triangles);
    return tidy;
}

// Meshes alike to within a couple of millimetres, vertex for vertex, are one mesh.
bool Alike(const engine::Mesh& a, const engine::Mesh& b) {
    if (a.vertexCount() != b.vertexCount() || a.triangles() != b.triangles()) return false;
    for (int i = 0; i < a.vertexCount(); ++i)
        if (glm::any(glm::greaterThan(glm::abs(a.vertices()[i] - b.vertices()[i]), glm::vec3(0.0025f))))
            return false;
    return true;
}

nlohmann::ordered_json MeshJson(const engine::Mesh& mesh) {
    nlohmann::ordered_json vertices = nlohmann::ordered_json::array();
    for (const glm::vec3& v : mesh.vertices())
        vertices.push_back(Vec(v));
    nlohmann::ordered_json json = {{"vertices", vertices}, {"triangles", mesh.triangles()}};
    if (!mesh.uvs().empty()) {
        nlohmann::ordered_json uvs = nlohmann::ordered_json::array();
        for (const glm::vec2& uv : mesh.uvs())
            uvs.push_back({Round(uv.x), Round(uv.y)});
        json["uvs"] = uvs;
    }
    return json;
}

// The uncut shape, with uvs laid flat across its front (x along u, y along v): the surface a
// shine sweeps over.
std::shared_ptr<engine::Mesh> Whole(const engine::Mesh& shape) {
    const engine::Bounds box = shape.bounds();
    auto whole = std::make_shared<engine::Mesh>();
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    for (const glm::vec3& v : shape.vertices()) {
        vertices.push_back(glm::vec3(Round(v.x), Round(v.y), Round(v.z)));
        const glm::vec3 at = (v - (box.center - 0.5f * box.size())) / glm::max(box.size(), glm::vec3(1e-6f));
        uvs.emplace_back(at.x, at.y);
    }
    whole->SetVertices(std::move(vertices));
    whole->SetUVs(std::move(uvs));
    whole->SetTriangles(shape.triangles());
    return whole;
}

}  // namespace

nlohmann::ordered_json BakeSoap() {
    nlohmann::ordered_json shapes = nlohmann::ordered_json::object();
    nlohmann::ordered_json meshes = nlohmann::ordered_json::object();
    RegisterBuiltInComponents();  // the slicer copies what it cuts, components and all
    engine::Physics::SetLayerName(kSoapLayer, "Soap");
    for (const Shape& shape : Table()) {
        // A world of its own per shape, so nothing of one walk is left for the next.
        engine::HeadlessHost host;
        engine::TweenEngine::Reset();
        std::vector<engine::GameObject*> pieces = Cut(shape, host);
        struct Piece {
            glm::vec3 centre, size;
            const engine::Mesh* mesh;
        };
        std::vector<Piece> found;
        glm::vec3 low(1e9f), high(-1e9f);
        for (engine::GameObject* go : pieces) {
            const auto* box = go->GetComponent<engine::BoxCollider>();
            const auto* filter = go->GetComponent<engine::MeshFilter>();
            found.push_back({box->center(), box->size(), filter->sharedMesh.get()});
            low = glm::min(low, box->center() - 0.5f * box->size());
            high = glm::max(high, box->center() + 0.5f * box->size());
        }
        // In a fixed order (left to right, bottom to top, front to back), whatever order the cuts left.
        std::sort(found.begin(), found.end(), [](const Piece& a, const Piece& b) {
            const auto key = [](const Piece& p) {
                return std::make_tuple(Round(p.centre.x), Round(p.centre.y), Round(p.centre.z));
            };
            return key(a) < key(b);
        });
        std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>> kept;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (size_t i = 0; i < found.size(); ++i) {
            std::shared_ptr<engine::Mesh> mesh = Recentred(*found[i].mesh, found[i].centre);
            std::string name;
            for (const auto& [keptName, keptMesh] : kept)
                if (Alike(*keptMesh, *mesh)) name = keptName;
            if (name.empty()) {
                name = std::string("Soap ") + shape.name + " " + std::to_string(kept.size() + 1);
                kept.emplace_back(name, mesh);
                meshes[name] = MeshJson(*mesh);
            }
            list.push_back({{"name", "Piece " + std::to_string(i + 1)},
                            {"position", Vec(found[i].centre)},
                            {"size", Vec(found[i].size)},
                            {"mesh", name}});
        }
        const std::string whole = std::string("Soap ") + shape.name + " Whole";
        meshes[whole] = MeshJson(*Whole(*shape.make()));
        shapes[shape.name] = {{"size", Vec(high - low)}, {"whole", whole}, {"pieces", list}};
        engine::LogInfo(std::string("soap ") + shape.name + ": " + std::to_string(found.size()) +
                        " pieces, " + std::to_string(kept.size()) + " meshes");
    }
    return {{"shapes", shapes}, {"meshes", meshes}};
}

int RunSoapBake(const std::string& out) {
    const std::string text = BakeSoap().dump() + "\n";
    if (out == "-") {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    std::ofstream file(out, std::ios::binary);
    if (!(file << text)) {
        engine::LogError("soap --out " + out + ": the file cannot be written; check the folder exists");
        return 2;
    }
    return 0;
}
