// Sections: the constants of the look (sky, fog, key light, shadow square); the shaders (sky, lit and
// unlit meshes, the shadow pass, shader effects); batching (instances grouped by mesh, material and
// shader); Impl (the GPU state kept from frame to frame); Load; Render, in two halves: Build (collect
// what is visible, fill the instance buffer) and Draw (the shadow pass, the sky, the batches, the
// effects over them).
#include "platform/gfx/scene_renderer.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/camera.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/gpu_meshes.h"
#include "platform/gfx/mesh_pack.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/shader_program.h"
#include "platform/gfx/textures.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/render/assets.h"
#include "platform/render/key_light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/shapes/shapes.h"
#include "platform/trails/line_renderer.h"
#include "platform/trails/trail_renderer.h"

namespace engine::gfx {

namespace {

// The horizon colour of a frame with no camera (a camera brings its own sky: Camera::skyColor).
constexpr glm::vec3 kSkyHorizon(1.0f, 0.86f, 0.9f);
// Fog in world units from the camera: none up to 35, full from 90, with a smoothstep between, so a
// surface 62.5 away shows half its own colour and half the horizon's.
constexpr float kFogStart = 35.0f;
constexpr float kFogEnd = 90.0f;
const glm::vec3 kLightDirection = kKeyLightDirection;
// The key light's shadows cover a square this many units across, centred this far ahead of the
// camera along the ground: the part of the track a player looks at.
constexpr int kShadowMapSize = 2048;
constexpr float kShadowExtent = 36.0f;
constexpr float kShadowAhead = 12.0f;

// No vertex buffer is read: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that contains the whole screen. vPos carries the screen position, -1 to 1, to the
// gradient.
const char* kSkyVertex = R"(
out vec2 vPos;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vPos = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// uHorizonY is in the same -1 to 1 screen units as vPos. With a horizon at 0 the blend starts at
// -0.02 and reaches uTop at 0.3; below it the picture is plain uHorizon, the colour that fog fades
// meshes into.
const char* kSkyFragment = R"(
in vec2 vPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uHorizonY;
out vec4 fragColor;
void main() {
    // Horizon colour at the horizon, the sky's top colour towards the top of the picture.
    float t = smoothstep(uHorizonY - 0.02, uHorizonY + 0.3, vPos.y);
    fragColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

// With PULLED defined, each corner comes from the mesh pack (mesh_pack.h) by gl_VertexID instead of
// from the mesh's own buffers, and the corners past the instance's own count fall outside the view.
const char* kPulledCorner = R"(
uniform highp sampler2D uPack;
layout(location = 12) in vec4 iPull;
#define PULL_CORNER                                                      \
    if (float(gl_VertexID) >= iPull.y) {                                 \
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);                          \
        return;                                                          \
    }                                                                    \
    int texel = 2 * (int(iPull.x) + gl_VertexID);                        \
    ivec2 at = ivec2(texel % PACK_WIDTH, texel / PACK_WIDTH);            \
    vec4 front = texelFetch(uPack, at, 0);                               \
    vec4 back = texelFetch(uPack, at + ivec2(1, 0), 0);                  \
    vec3 aPosition = front.xyz;                                          \
    vec3 aNormal = back.xyz;                                             \
    vec2 aUv = vec2(front.w, back.w);
)";

// Locations 3 to 11 take the first nine columns of Instance in order, and the pulled prefix adds
// the tenth at 12. PULL_CORNER must stay first in main: in the pulled build it declares aPosition,
// aNormal and aUv as locals. Normals go through the inverse transpose so that uneven scale keeps
// them square to the surface. vSurfaceUv skips the material's tiling, so the highlight band
// follows the mesh's own uvs.
const char* kMeshVertex = R"(
#ifndef PULLED
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#define PULL_CORNER
#endif
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUvTransform;
layout(location = 10) in vec4 iBand;
layout(location = 11) in vec4 iBandColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec2 vSurfaceUv;
out vec4 vBand;
out vec4 vBandColor;
void main() {
    PULL_CORNER
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    vEmission = iEmission;
    vSurfaceUv = aUv;
    vBand = iBand;
    vBandColor = iBandColor;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";
// Unlit surfaces skip the lighting block but still get the band and the fog. Points outside the
// shadow square count as fully lit, and inside it lightness stays at 0.35 or more: with two of the
// four taps lit it is mix(0.35, 1.0, 0.5) = 0.675. Back faces flip their normal, since culling is
// off. The band's edges may come in either order. Fog changes the colour and leaves alpha alone.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadow;
in vec2 vSurfaceUv;
in vec4 vBand;
in vec4 vBandColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uLit;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    vec3 toCamera = uCameraPosition - vWorld;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(toCamera);
        vec3 l = -uLightDirection;
        // How much of the key light reaches here: four taps of the light's depth picture.
        vec3 s = vShadow.xyz / vShadow.w * 0.5 + 0.5;
        float lightness = 1.0;
        if (s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0) {
            float bias = 0.0015;
            float d = uShadowTexel;
            lightness = 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-d, -d), s.z - bias))
                              + texture(uShadowMap, vec3(s.xy + vec2(d, -d), s.z - bias))
                              + texture(uShadowMap, vec3(s.xy + vec2(-d, d), s.z - bias))
                              + texture(uShadowMap, vec3(s.xy + vec2(d, d), s.z - bias)));
            lightness = mix(0.35, 1.0, lightness);
        }
        // Light wraps round the edges, as it does through soap.
        float wrap = 0.45;
        float diffuse = max((dot(n, l) + wrap) / (1.0 + wrap), 0.0) * lightness;
        vec3 ambient = mix(vec3(0.62, 0.56, 0.70), vec3(1.0, 0.97, 1.0), n.y * 0.5 + 0.5);
        float smoothness = vEmission.a;
        vec3 h = normalize(l + v);
        float gloss = mix(8.0, 90.0, smoothness);
        float highlight = pow(max(dot(n, h), 0.0), gloss) * (0.15 + 0.6 * smoothness) * lightness;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.3;
        // Glossy surfaces mirror a little of the sky (a steel blade most, soap a touch).
        vec3 mirrored = reflect(-v, n);
        vec3 sky = mix(uFogColor, uSkyColor, smoothstep(-0.1, 0.6, mirrored.y));
        sky = mix(vec3(0.66, 0.66, 0.82), sky, smoothstep(-0.4, 0.0, mirrored.y));
        float mirror = pow(smoothness, 4.0) * 0.55;
        color = base.rgb * (ambient * 0.58 + vec3(1.0, 0.96, 0.9) * diffuse * 0.55) * (1.0 - mirror)
              + sky * mirror + vec3(highlight) + rim * mix(base.rgb, vec3(1.0), 0.6) + vEmission.rgb;
    }
    // The highlight band: lit where the surface's position across the band's direction lies
    // between the two edges, shifted by the band's offset.
    if (vBand.x != vBand.y) {
        float turn = radians(vBand.w);
        float across = dot(vSurfaceUv - 0.5, vec2(cos(turn), sin(turn))) + 0.5 - vBand.z;
        float soft = max(fwidth(across), 1e-4);
        float inside = smoothstep(min(vBand.x, vBand.y) - soft, min(vBand.x, vBand.y) + soft, across)
                     * (1.0 - smoothstep(max(vBand.x, vBand.y) - soft, max(vBand.x, vBand.y) + soft, across));
        color += vBandColor.rgb * vBandColor.a * inside;
    }
    float fog = smoothstep(uFog.x, uFog.y, length(toCamera));
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

const char* kShadowVertex = R"(
#ifndef PULLED
layout(location = 0) in vec3 aPosition;
#define PULL_CORNER
#endif
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    PULL_CORNER
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";
const char* kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
// Samples no texture: softness is computed from the uvs. At uv (0.1, 0.5) the across factor is 1
// and the along factor 0.4, so alpha falls to 40%. Nearly invisible fragments are discarded before
// blending.
const char* kEffectFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform float uSoft;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (uSoft > 0.5) {
        // Fades across the band and towards both of its ends.
        float across = 1.0 - abs(vUv.y * 2.0 - 1.0);
        float along = min(vUv.x, 1.0 - vUv.x) * 4.0;
        alpha *= smoothstep(0.0, 0.8, across) * clamp(along, 0.0, 1.0);
    }
    if (alpha <= 0.002) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Copied byte for byte into the instance buffer: ten vec4 columns, 160 bytes, read at shader
// locations 3 to 12. Field order is the layout, so a field added or moved needs the same change in
// the shaders and in bindInstances.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;  // rgb emission, a smoothness
    glm::vec4 uvTransform;
    glm::vec4 band;       // highlight edges (EDGE_1, EDGE_2), TEXTURE_OFFSET, TEXTURE_ROTATION in degrees
    glm::vec4 bandColor;  // MAIN_COLOR
    glm::vec4 pull;       // packed meshes: first corner, corners
};

// The texture is a view of the name its batch keeps, so looking a batch up copies no string.
struct BatchKey {
    const Mesh* mesh;        // null for packed meshes, which draw by size class
    uint32_t pulledCorners;  // the class's corners per instance; 0 for a mesh drawn from its own buffers
    // Compared by characters, not by address, so a key viewing a material's string finds the batch
    // that holds its own copy.
    std::string_view texture;
    bool lit;
    bool transparent;
    bool castsShadows;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<const void*>()(k.mesh) ^ (static_cast<size_t>(k.pulledCorners) << 8);
        h ^= std::hash<std::string_view>()(k.texture) + 0x9e3779b9 + (h << 6) + (h >> 2);
        return h ^ (static_cast<size_t>(k.lit) << 1) ^ (static_cast<size_t>(k.transparent) << 2) ^
               (static_cast<size_t>(k.castsShadows) << 3);
    }
};

// Held by pointer so that its key's view of `texture` stays put.
struct Batch {
    std::string texture;
    BatchKey key;
    // Owning it also keeps the raw address in key from being reused by another mesh while the
    // batch exists.
    std::shared_ptr<Mesh> mesh;  // none for a packed class
    std::vector<Instance> instances;
};

// Perspective looking along +z, with fieldOfView as the vertical angle in degrees. w takes the
// view depth, and depth maps near to -1 and far to +1. At 90 degrees f is 1, so a point as high as
// it is far lies on the top edge. The two planes must differ and aspect must not be zero.
glm::mat4 Projection(const Camera& camera, float aspect) {
    const float f = 1.0f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float n = camera.nearClipPlane, d = camera.farClipPlane;
    glm::mat4 m(0.0f);
    m[0][0] = f / aspect;
    m[1][1] = f;
    m[2][2] = (d + n) / (d - n);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * d * n / (d - n);
    return m;
}

bool IsUnlitShader(const std::string& shader) {
    return shader == "Unlit" || shader == "Sprite" || shader == "Particle";
}

}  // namespace

// What survives between frames, and the steps that fill it. Collect walks the world and hands
// meshes to Add, which resolves the material through LookOf and files an Instance in a Batch;
// particles, trails, lines and flat shapes become triangles in solid and soft. Render then uploads
// and draws both. The GL names declared here stay 0 until Load creates them.
struct SceneRenderer::Impl {
    ShaderProgram sky, mesh, effect, shadow;
    ShaderProgram pulledMesh, pulledShadow;  // the same, reading corners from the pack
    MeshPack pack;
    bool packing = true;
    unsigned pulledArray = 0;  // instance attributes only
    unsigned shadowMap = 0, shadowFramebuffer = 0;
    GpuMeshes meshes;
    Textures textures;
    unsigned emptyArray = 0;
    unsigned instanceBuffer = 0;
    size_t instanceCapacity = 0;
    unsigned effectArray = 0, effectBuffer = 0;
    size_t effectCapacity = 0;

    // Reused every frame so that a steady frame allocates nothing.
    std::vector<Renderer*> renderers;
    std::vector<Shape*> shapes;
    std::vector<ParticleSystemRenderer*> particleRenderers;
    std::vector<TrailRenderer*> trails;
    std::vector<LineRenderer*> lines;
    // Raw pointers into batches, with keys that view the batches' strings, so Collect empties it
    // before erasing batches and fills it again after.
    std::unordered_map<BatchKey, Batch*, BatchKeyHash> batchIndex;
    // The order here is the drawing order within a pass and also the order of the ranges in the
    // instance buffer. New batches join at the end.
    std::vector<std::unique_ptr<Batch>> batches;
    std::vector<EffectVertex> solid, soft;
    std::vector<glm::vec3> points;

    int idBase = Material::PropertyToId(kBaseColor);
    int idEmission = Material::PropertyToId(kEmissionColor);
    int idMap = Material::PropertyToId(kBaseMap);
    int idSmoothness = Material::PropertyToId("_Smoothness");
    int idEdgeStart = Material::PropertyToId("EDGE_1");
    int idEdgeEnd = Material::PropertyToId("EDGE_2");
    int idBandOffset = Material::PropertyToId("TEXTURE_OFFSET");
    int idBandRotation = Material::PropertyToId("TEXTURE_ROTATION");
    int idBandColor = Material::PropertyToId("MAIN_COLOR");

    // What an instance takes from its material, read once per material per frame (many pieces share
    // one); a material does not change while a frame is built.
    struct MaterialLook {
        const std::string* texture;
        glm::vec4 color{1.0f};
        glm::vec4 emission{0.0f, 0.0f, 0.0f, 0.5f};  // rgb emission, a smoothness
        glm::vec4 uv{1.0f, 1.0f, 0.0f, 0.0f};
        glm::vec4 band{0.0f}, bandColor{0.0f};
        bool unlitShader = false;
    };
    std::unordered_map<const Material*, MaterialLook> looks;  // this frame's

    // Null is a valid key and gives the defaults: white, no emission, smoothness 0.5. try_emplace
    // tells whether the entry is new, so a material shared by 200 pieces is read once and the
    // other 199 calls return early. The returned reference stays good while more materials are
    // added, as unordered_map does not move its elements.
    const MaterialLook& LookOf(const Material* material) {
        static const std::string none;
        auto [it, made] = looks.try_emplace(material);
        MaterialLook& look = it->second;
        if (!made) return look;
        look.texture = &none;
        if (material == nullptr) return look;
        look.texture = &material->GetTexture(idMap);
        if (material->HasProperty(idBase)) look.color = material->GetColor(idBase);
        look.unlitShader = IsUnlitShader(material->shader());
        if (material->HasProperty(idEmission))
            look.emission = glm::vec4(glm::vec3(material->GetColor(idEmission)), 0.0f);
        look.emission.a = material->HasProperty(idSmoothness) ? material->GetFloat(idSmoothness) : 0.5f;
        look.uv = glm::vec4(material->GetTextureScale(idMap), material->GetTextureOffset(idMap));
        // Only a highlight material has edges; equal edges draw no band.
        if (material->HasProperty(idEdgeStart) && material->HasProperty(idEdgeEnd)) {
            look.band = {material->GetFloat(idEdgeStart), material->GetFloat(idEdgeEnd),
                         material->GetFloat(idBandOffset), material->GetFloat(idBandRotation)};
            look.bandColor =
                material->HasProperty(idBandColor) ? material->GetColor(idBandColor) : glm::vec4(1.0f);
        }
        return look;
    }

    // World matrices of this frame: a parent's is found once for all its children (a block's pieces,
    // which mostly come one after another).
    std::unordered_map<const Transform*, glm::mat4> parentWorlds;
    const Transform* lastParent = nullptr;
    glm::mat4 lastParentWorld{1.0f};

    glm::mat4 WorldOf(const Transform& t) {
        // Transform::localToWorldMatrix's translate × rotate × scale product, written out: its other
        // terms are products with 0 and 1, so the numbers are the same.
        glm::mat4 local = glm::mat4_cast(t.localRotation());
        // Scaling the three rotation columns gives rotation times scale: a scale of (2, 1, 1)
        // doubles local[0] alone. The position then fills the fourth column.
        const glm::vec3 scale = t.localScale();
        local[0] *= scale.x;
        local[1] *= scale.y;
        local[2] *= scale.z;
        local[3] = glm::vec4(t.localPosition(), 1.0f);
        const Transform* parent = t.parent();
        if (parent == nullptr) return local;
        if (parent != lastParent) {
            auto found = parentWorlds.find(parent);
            // The recursion climbs to the root, storing ancestors on the way, and may rehash the
            // map or change lastParent. So found is taken from emplace's result, and lastParent is
            // set after the call, not before.
            if (found == parentWorlds.end()) found = parentWorlds.emplace(parent, WorldOf(*parent)).first;
            lastParent = parent;
            lastParentWorld = found->second;
        }
        return lastParentWorld * local;
    }

    // The mesh filter each mesh renderer drew with, by the renderer's slot in the object table: a
    // renderer's object is searched for its filter once, not every frame. The slot's generation
    // tells a renderer from a later one in the same slot.
    struct FilterHint {
        uint32_t generation = 0;
        Ref<MeshFilter> filter;
    };
    std::vector<FilterHint> filterHints;

    // The object's first MeshFilter, as GameObject::GetComponent finds it. A remembered filter still
    // alive on the same object is still the first: components only ever join at the end.
    const MeshFilter* FilterOf(const MeshRenderer& r) {
        const ObjectId id = r.Id();
        // Slots index the table directly: index 9 needs ten entries. The reference to the hint is
        // taken after the resize, which can move the elements.
        if (id.index >= filterHints.size()) filterHints.resize(id.index + 1);
        FilterHint& hint = filterHints[id.index];
        // Generation, liveness and owner must all match; otherwise the object is searched again
        // and the hint replaced. A null filter fails the same test, so an object without one is
        // searched again next time.
        if (hint.generation == id.generation)
            if (const MeshFilter* kept = hint.filter.Get();
                kept != nullptr && &kept->gameObject() == &r.gameObject())
                return kept;
        MeshFilter* found = r.gameObject().GetComponent<MeshFilter>();
        hint = FilterHint{id.generation, Ref<MeshFilter>(found)};
        return found;
    }

    // The batch the previous instance went to: a level's pieces mostly follow one another.
    Batch* lastBatch = nullptr;

    void Collect(const ViewBasis& view);

    // Files one instance under the batch it can share a draw call with. The colour is tint times
    // the material's base colour, and its alpha decides the route: 0 or less is dropped, below
    // 0.999 is transparent, the rest opaque. A tint alpha of 0.5 on an opaque material gives 0.5,
    // so that instance goes to a batch of its mesh's own, casts no shadow and is blended in the
    // second pass.
    void Add(const std::shared_ptr<Mesh>& m, const Material* material, const glm::mat4& model, glm::vec4 tint,
             bool forceUnlit, bool castsShadows = true) {
        const MaterialLook& look = LookOf(material);
        const std::string& texture = *look.texture;
        glm::vec4 color = tint;
        if (material) color *= look.color;
        const glm::vec4& emission = look.emission;
        const glm::vec4& uv = look.uv;
        const glm::vec4& band = look.band;
        const glm::vec4& bandColor = look.bandColor;
        const bool lit = !forceUnlit && !(material && look.unlitShader);
        // Returns before Place, so an invisible mesh takes no room in the pack.
        if (color.a <= 0.0f) return;
        const bool transparent = color.a < 0.999f;
        // Opaque small meshes draw from the pack, one call per size class; transparent ones keep
        // their own batches, whose order the blending depends on.
        const std::optional<PackedMesh> packed = packing && !transparent ? pack.Place(m) : std::nullopt;
        const Mesh* own = packed ? nullptr : m.get();
        // Place gives nothing for meshes above 4096 corners, which fall back to their own buffers.
        // A 36-corner mesh lands in class 64 and a 100-corner one in class 128; with the mesh left
        // null in the key, different meshes of a class can meet in one batch.
        const uint32_t pulled = packed ? MeshPack::ClassOf(packed->corners) : 0;
        const BatchKey key{own, pulled, texture, lit, transparent, castsShadows && lit && !transparent};
        Batch* batch = lastBatch != nullptr && lastBatch->key == key ? lastBatch : nullptr;
        if (batch == nullptr) {
            auto found = batchIndex.find(key);
            if (found != batchIndex.end()) batch = found->second;
        }
        if (batch == nullptr) {
            auto made = std::make_unique<Batch>();
            made->texture = texture;
            // The key is built again over the batch's own copy of the name; the lookup key views
            // the material's string, which may change or go before the batch does.
            made->key = BatchKey{own, pulled, made->texture, key.lit, key.transparent, key.castsShadows};
            if (!packed) made->mesh = m;
            batch = made.get();
            batchIndex.emplace(batch->key, batch);
            batches.push_back(std::move(made));
        }
        lastBatch = batch;
        // The shader turns these floats back into integers; whole numbers are exact in a float up
        // to 16,777,216.
        const glm::vec4 pull = packed ? glm::vec4(static_cast<float>(packed->first),
                                                  static_cast<float>(packed->corners), 0.0f, 0.0f)
                                      : glm::vec4(0.0f);
        batch->instances.push_back(Instance{model, color, emission, uv, band, bandColor, pull});
    }
};

SceneRenderer::SceneRenderer() : impl(std::make_unique<Impl>()) {}

// Takes effect at the next Render. Meshes already in the pack keep their entries until they die.
void SceneRenderer::SetMeshPacking(bool on) {
    impl->packing = on;
}

// Needs the context still current. Names that Load did not create are 0 and skipped; the pack and
// the mesh buffers are freed afterwards by their own destructors.
SceneRenderer::~SceneRenderer() {
    if (impl->instanceBuffer != 0) glDeleteBuffers(1, &impl->instanceBuffer);
    if (impl->effectBuffer != 0) glDeleteBuffers(1, &impl->effectBuffer);
    if (impl->effectArray != 0) glDeleteVertexArrays(1, &impl->effectArray);
    if (impl->emptyArray != 0) glDeleteVertexArrays(1, &impl->emptyArray);
    if (impl->pulledArray != 0) glDeleteVertexArrays(1, &impl->pulledArray);
    if (impl->shadowFramebuffer != 0) glDeleteFramebuffers(1, &impl->shadowFramebuffer);
    if (impl->shadowMap != 0) glDeleteTextures(1, &impl->shadowMap);
}

// Must succeed, with a context current, before Render draws a camera's view. It stops at the first
// shader that fails to build, before the textures, buffers and arrays below are made. On success
// it leaves framebuffer 0 bound, so a caller drawing into another target binds that afterwards.
bool SceneRenderer::Load(std::string* error) {
    if (!impl->sky.Build(kSkyVertex, kSkyFragment, error)) return false;
    if (!impl->mesh.Build(kMeshVertex, kMeshFragment, error)) return false;
    if (!impl->effect.Build(kEffectVertex, kEffectFragment, error)) return false;
    if (!impl->shadow.Build(kShadowVertex, kShadowFragment, error)) return false;
    // These lines must come before the shader body, whose #ifndef PULLED tests them. PACK_WIDTH is
    // taken from kWidth so the texel arithmetic in the shader agrees with the texture: with 1024,
    // corner 600 starts at texel 1200, which is column 176 of row 1.
    const std::string pulled =
        "#define PULLED\n#define PACK_WIDTH " + std::to_string(MeshPack::kWidth) + "\n" + kPulledCorner;
    if (!impl->pulledMesh.Build(pulled + kMeshVertex, kMeshFragment, error)) return false;
    if (!impl->pulledShadow.Build(pulled + kShadowVertex, kShadowFragment, error)) return false;
    glGenTextures(1, &impl->shadowMap);
    glBindTexture(GL_TEXTURE_2D, impl->shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &impl->shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, impl->shadowMap, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenVertexArrays(1, &impl->emptyArray);
    glGenVertexArrays(1, &impl->pulledArray);
    glGenBuffers(1, &impl->instanceBuffer);
    glGenVertexArrays(1, &impl->effectArray);
    glGenBuffers(1, &impl->effectBuffer);
    // The vertex array remembers the buffer and offsets set here. Render may later give the same
    // buffer new storage without setting them again.
    glBindVertexArray(impl->effectArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl->effectBuffer);
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glBindVertexArray(0);
    return true;
}

// Collects what is visible into the batches and effect vertices.
void SceneRenderer::Impl::Collect(const ViewBasis& view) {
    World& world = World::Current();
    // Two passes over the world: everything that draws is a renderer or a shape.
    renderers.clear();
    shapes.clear();
    particleRenderers.clear();
    trails.clear();
    lines.clear();
    solid.clear();
    soft.clear();
    world.FindObjectsOfType(renderers);
    world.FindObjectsOfType(shapes);

    // These caches are keyed by address and hold last frame's values, so they must not carry over.
    // lastBatch and batchIndex are emptied before the erase below, which frees batches they may
    // point at.
    looks.clear();
    parentWorlds.clear();
    lastParent = nullptr;
    lastBatch = nullptr;
    batchIndex.clear();
    // A batch that drew nothing last frame goes, so it stops holding its mesh; the others keep
    // their storage.
    std::erase_if(batches, [](const std::unique_ptr<Batch>& b) { return b->instances.empty(); });
    // Surviving batches register again with empty instance lists. A batch not used this frame
    // stays in place with no instances, is skipped by the drawing loops, and is erased when the
    // next Collect starts.
    for (auto& b : batches) {
        b->instances.clear();
        batchIndex.emplace(b->key, b.get());
    }

    std::shared_ptr<Mesh> quad, ball;
    for (Renderer* any : renderers) {
        if (!any->isVisible()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(any)) {
            const MeshFilter* filter = FilterOf(*r);
            if (filter == nullptr || filter->sharedMesh == nullptr ||
                filter->sharedMesh->triangleCount() == 0)
                continue;
            const Material* material =
                r->sharedMaterials.empty() ? nullptr : r->sharedMaterials.front().get();
            if (material == nullptr) material = Assets::DefaultMaterial().get();
            Add(filter->sharedMesh, material, WorldOf(r->transform()), glm::vec4(1.0f), false,
                r->shadowCasting != ShadowCasting::Off);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(any)) {
            if (sprite->sprite.empty()) continue;
            if (quad == nullptr) quad = Assets::BuiltinMesh(PrimitiveType::Quad);
            // A flip is a negative scale: size (2, 1) with flipX scales by (-2, 1, 1). That
            // reverses the winding, and the sprite still shows because the colour passes run with
            // culling off.
            const glm::mat4 model =
                glm::scale(sprite->transform().localToWorldMatrix(),
                           glm::vec3(sprite->size.x * (sprite->flipX ? -1.0f : 1.0f),
                                     sprite->size.y * (sprite->flipY ? -1.0f : 1.0f), 1.0f));
            Add(quad, sprite->sharedMaterial().get(), model, sprite->color, true);
        } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(any)) {
            particleRenderers.push_back(particles);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(any)) {
            trails.push_back(trail);
        } else if (auto* line = dynamic_cast<LineRenderer*>(any)) {
            lines.push_back(line);
        }
    }

    for (ParticleSystemRenderer* r : particleRenderers) {
        const ParticleSystem* system = r->gameObject().GetComponent<ParticleSystem>();
        if (system == nullptr || system->particleCount() == 0) continue;
        const Material* material = r->sharedMaterial().get();
        const glm::vec4 tint = material ? material->GetColor(idBase) : glm::vec4(1.0f);
        // The map's name is used as a switch, not sampled: "soft" sends the triangles to the list
        // with faded edges.
        const bool isSoft = material && material->GetTexture(idMap) == "soft";
        AppendParticles(*system, *r, tint, view, isSoft ? soft : solid);
    }
    for (TrailRenderer* r : trails) {
        if (r->points().empty()) continue;
        points.clear();
        // The style runs from the newest point (at the object) to the oldest.
        if (r->emitting) points.push_back(r->transform().position());
        // Stored points run oldest to newest, so they are walked backwards: an emitting object at
        // P with points A, B, C gives P, C, B, A.
        for (auto it = r->points().rbegin(); it != r->points().rend(); ++it)
            points.push_back(it->position);
        const Material* material = r->sharedMaterial().get();
        const glm::vec4 tint = material ? material->GetColor(idBase) : glm::vec4(1.0f);
        AppendRibbon(points, r->style, tint, view,
                     material && material->GetTexture(idMap) == "soft" ? soft : solid);
    }
    for (LineRenderer* r : lines) {
        if (r->positions.size() < 2) continue;
        points = r->WorldPositions();
        if (r->loop) points.push_back(points.front());
        const Material* material = r->sharedMaterial().get();
        const glm::vec4 tint = material ? material->GetColor(idBase) : glm::vec4(1.0f);
        AppendRibbon(points, r->style, tint, view, solid);
    }
    for (Shape* shape : shapes) {
        if (!shape->isActiveAndEnabled() || shape->color.a <= 0.0f) continue;
        const glm::mat4 toWorld = shape->transform().localToWorldMatrix();
        if (auto* disc = dynamic_cast<Disc*>(shape)) {
            AppendDisc(*disc, toWorld, solid);
        } else if (auto* line = dynamic_cast<Line*>(shape)) {
            AppendLineShape(*line, toWorld, view, solid);
        } else if (auto* rectangle = dynamic_cast<Rectangle*>(shape)) {
            AppendRectangle(*rectangle, toWorld, solid);
        } else if (auto* sphere = dynamic_cast<Sphere*>(shape)) {
            if (ball == nullptr) ball = Assets::BuiltinMesh(PrimitiveType::Sphere);
            // The scale is the diameter, so radius 1.5 scales the ball by 3. With no material the
            // look is the default and sphere->color is the whole colour.
            Add(ball, nullptr, glm::scale(toWorld, glm::vec3(sphere->radius * 2.0f)), sphere->color, false);
        }
    }
}

// Draws into whichever framebuffer is bound on entry. The order matters: Collect settles the
// batches, the instance buffer and the pack are uploaded from them, the shadow map is drawn before
// the meshes that sample it, then come the sky, opaque batches, transparent ones, effects and the
// overlay. The counts gather in a local stats and reach last when the frame is done.
void SceneRenderer::Render(int width, int height) {
    Impl& d = *impl;
    FrameStats stats;
    const auto buildStart = std::chrono::steady_clock::now();

    GLint drawnInto = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawnInto);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kSkyHorizon.r, kSkyHorizon.g, kSkyHorizon.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Camera* camera = World::Exists() ? Camera::main() : nullptr;
    if (camera == nullptr) {
        // Nothing to look through: the sky alone, then whatever the overlay shows.
        stats.buildSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
        if (overlay != nullptr) {
            overlay->DrawScreen(width, height);
            stats.drawCalls += overlay->drawCalls();
        }
        last = stats;
        return;
    }

    // ---- Build: collect what is visible and fill the buffers ----
    const Transform& eye = camera->transform();
    const glm::quat rotation = eye.rotation();
    ViewBasis view{eye.position(), rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
                   rotation * glm::vec3(0, 0, 1)};
    // The world moves by minus the eye's position and then turns by the inverse rotation, which
    // puts the eye at the origin looking along +z, as Projection expects.
    const glm::mat4 viewMatrix =
        glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1.0f), -view.position);
    viewProj =
        Projection(*camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1))) * viewMatrix;

    d.Collect(view);
    // Covers the clear and Collect; the buffer uploads that follow are not in this time.
    stats.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();

    // ---- Draw ----
    // One instance buffer for the whole frame; each batch draws its own range of it, in batch order.
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
    size_t instanceBytes = 0;
    for (const auto& b : d.batches)
        instanceBytes += b->instances.size() * sizeof(Instance);
    // Doubling keeps a slowly growing scene from reallocating each frame: room for 100 instances
    // is 16,000 bytes, and needing 120 (19,200) makes it 32,000. The old contents are lost, but
    // the range in use is written in full next.
    if (instanceBytes > d.instanceCapacity) {
        d.instanceCapacity = std::max(instanceBytes, d.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    {
        size_t at = 0;
        for (const auto& b : d.batches) {
            const size_t bytes = b->instances.size() * sizeof(Instance);
            if (bytes == 0) continue;
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                            b->instances.data());
            at += bytes;
        }
    }

    // A batch's vertex array (its mesh's, or for a packed class one without vertex buffers) with the
    // batch's range of the instance buffer; returns the corners to draw per instance for a packed class.
    const auto bindInstances = [&](const Batch& batch, size_t first) {
        // Get may upload the mesh, which changes the bound vertex array and array buffer. It runs
        // before the vertex array is bound here, and the instance buffer is bound after it, so the
        // pointers below read the instance buffer.
        glBindVertexArray(batch.mesh ? d.meshes.Get(batch.mesh).vertexArray : d.pulledArray);
        glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
        // ES 3.0 draw calls take no first instance, so the attribute pointers are moved instead: a
        // batch starting at instance 100 reads from byte 16,000.
        const size_t base = first * sizeof(Instance);
        // Column 0 goes to location 3 and column 9, pull, to location 12, 144 bytes into the
        // instance. The count must match the vec4s in Instance.
        for (int column = 0; column < 10; ++column) {
            const GLuint location = 3 + column;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
            glVertexAttribDivisor(location, 1);
        }
    };

    // The key light's depth picture, square on the ground ahead of the camera.
    glm::vec3 ahead(view.forward.x, 0.0f, view.forward.z);
    // Looking straight down leaves no ground direction to normalise, so +z stands in.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 focus(view.position.x + ahead.x * kShadowAhead, 0.0f,
                          view.position.z + ahead.z * kShadowAhead);
    // The key light has a direction but no position, so its eye is set 60 units back from the
    // focus; planes at 1 and 140 leave depth on both sides of the focus. The up vector needs a
    // light direction that is not along z.
    const glm::mat4 lightView = glm::lookAt(focus - kLightDirection * 60.0f, focus, glm::vec3(0, 0, 1));
    const float half = kShadowExtent * 0.5f;
    const glm::mat4 lightViewProj = glm::ortho(-half, half, -half, half, 1.0f, 140.0f) * lightView;
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // The pack on unit 2 for both pulled programs.
    glActiveTexture(GL_TEXTURE2);
    // Must follow Collect, whose Place calls append the texels, and come before the first packed
    // draw. Upload binds its texture to the active unit and leaves it there, hence the switch to
    // unit 2 and back.
    d.pack.Upload();
    glActiveTexture(GL_TEXTURE0);
    for (const ShaderProgram* program : {&d.shadow, &d.pulledShadow}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uLightViewProjection"), 1, GL_FALSE, &lightViewProj[0][0]);
        glUniform1i(program->Uniform("uPack"), 2);  // only the pulled one has it
    }
    // Draws a batch's instances, from its mesh's buffers or its class's corners in the pack.
    const ShaderProgram* inUse = nullptr;
    // Used by the shadow and the colour passes with their own pair of programs. A class draw runs
    // the class's full corner count per instance: a 36-corner mesh in class 64 runs 64, and the
    // shader moves the last 28 out of view. inUse skips repeated program switches, so code that
    // changes the program elsewhere must update it.
    const auto drawBatch = [&](const Batch& batch, size_t first, const ShaderProgram& own,
                               const ShaderProgram& pulled) {
        const ShaderProgram& program = batch.mesh ? own : pulled;
        if (inUse != &program) {
            program.Use();
            inUse = &program;
        }
        bindInstances(batch, first);
        const auto count = static_cast<GLsizei>(batch.instances.size());
        if (batch.mesh)
            glDrawElementsInstanced(GL_TRIANGLES, d.meshes.Get(batch.mesh).indexCount, GL_UNSIGNED_INT,
                                    nullptr, count);
        else
            glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.key.pulledCorners), count);
        ++stats.drawCalls;
    };
    {
        size_t offset = 0;
        for (const auto& batch : d.batches) {
            const size_t first = offset;
            // Advances before the skip, since skipped batches hold a range in the buffer too.
            offset += batch->instances.size();
            if (batch->instances.empty() || !batch->key.castsShadows) continue;
            drawBatch(*batch, first, d.shadow, d.pulledShadow);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawnInto));
    glViewport(0, 0, width, height);

    // With the depth test off the sky writes no depth either, so whatever comes next draws over
    // it. Culling stays off for the meshes, whose shader lights back faces too.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    d.sky.Use();
    glUniform3fv(d.sky.Uniform("uTop"), 1, &camera->skyColor.x);
    glUniform3fv(d.sky.Uniform("uHorizon"), 1, &camera->horizonColor.x);
    {
        // Where a point far ahead at eye level lands on the picture.
        glm::vec3 ahead(view.forward.x, 0.0f, view.forward.z);
        ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
        // A level camera puts this at 0, the middle of the picture; tilting down raises it.
        // Looking straight down, w may not be positive, and -1 then places the horizon at the
        // bottom edge.
        const glm::vec4 clip = viewProj * glm::vec4(view.position + ahead * 500.0f, 1.0f);
        glUniform1f(d.sky.Uniform("uHorizonY"), clip.w > 0.0f ? clip.y / clip.w : -1.0f);
    }
    glBindVertexArray(d.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The order counts: d.mesh comes last and so is the program left in use, which is what inUse
    // is set to below.
    for (const ShaderProgram* program : {&d.pulledMesh, &d.mesh}) {
        const ShaderProgram& p = *program;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(p.Uniform("uCameraPosition"), 1, &view.position.x);
        glUniform3fv(p.Uniform("uLightDirection"), 1, &kLightDirection.x);
        glUniform3fv(p.Uniform("uFogColor"), 1, &camera->horizonColor.x);
        glUniform3fv(p.Uniform("uSkyColor"), 1, &camera->skyColor.x);
        glUniform2f(p.Uniform("uFog"), kFogStart, kFogEnd);
        glUniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE, &lightViewProj[0][0]);
        glUniform1f(p.Uniform("uShadowTexel"), 1.0f / kShadowMapSize);
        glUniform1i(p.Uniform("uTexture"), 0);
        glUniform1i(p.Uniform("uShadowMap"), 1);
        glUniform1i(p.Uniform("uPack"), 2);  // only the pulled one has it
    }
    inUse = &d.mesh;
    const int litOwn = d.mesh.Uniform("uLit"), litPulled = d.pulledMesh.Uniform("uLit");
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, d.shadowMap);
    glActiveTexture(GL_TEXTURE0);
    // Opaque batches go first and write depth. Transparent ones then blend in batch order, testing
    // that depth without writing, so one transparent surface does not hide another drawn after it.
    for (int pass = 0; pass < 2; ++pass) {
        const bool transparent = pass == 1;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        size_t offset = 0;
        for (const auto& batch : d.batches) {
            const Batch& b = *batch;
            const size_t count = b.instances.size();
            const size_t first = offset;
            offset += count;
            if (count == 0 || b.key.transparent != transparent) continue;
            glBindTexture(GL_TEXTURE_2D, d.textures.Get(b.texture));
            const ShaderProgram& program = b.mesh ? d.mesh : d.pulledMesh;
            // glUniform1f writes to the program in use, so the switch has to come before uLit is
            // set and cannot wait for drawBatch.
            if (inUse != &program) program.Use();
            inUse = &program;
            glUniform1f(b.mesh ? litOwn : litPulled, b.key.lit ? 1.0f : 0.0f);
            drawBatch(b, first, d.mesh, d.pulledMesh);
            // Batches and instances are counted here and not in the shadow pass, while drawCalls
            // counts both: three shadow-casting batches give 3 batches and, with the sky, 7 calls.
            ++stats.batches;
            stats.instances += static_cast<int>(count);
        }
    }

    // Effects blend over the scene and test its depth without writing their own.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // One buffer holds the solid vertices and then the soft ones: 300 solid and 60 soft draw as 0
    // to 299 and 300 to 359, 120 triangles in two calls.
    const size_t effectBytes = (d.solid.size() + d.soft.size()) * sizeof(EffectVertex);
    if (effectBytes > 0) {
        d.effect.Use();
        glUniformMatrix4fv(d.effect.Uniform("uViewProjection"), 1, GL_FALSE, &viewProj[0][0]);
        glBindVertexArray(d.effectArray);
        glBindBuffer(GL_ARRAY_BUFFER, d.effectBuffer);
        if (effectBytes > d.effectCapacity) {
            d.effectCapacity = std::max(effectBytes, d.effectCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.effectCapacity), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        // Empty halves are skipped: WebGL reads a zero length as "to the end of the source".
        if (!d.solid.empty())
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(d.solid.size() * sizeof(EffectVertex)), d.solid.data());
        if (!d.soft.empty())
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(d.solid.size() * sizeof(EffectVertex)),
                            static_cast<GLsizeiptr>(d.soft.size() * sizeof(EffectVertex)), d.soft.data());
        const int softLocation = d.effect.Uniform("uSoft");
        if (!d.solid.empty()) {
            glUniform1f(softLocation, 0.0f);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.solid.size()));
            ++stats.drawCalls;
        }
        if (!d.soft.empty()) {
            glUniform1f(softLocation, 1.0f);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.solid.size()),
                         static_cast<GLsizei>(d.soft.size()));
            ++stats.drawCalls;
        }
        stats.effectTriangles = static_cast<int>((d.solid.size() + d.soft.size()) / 3);
    }
    glBindVertexArray(0);

    if (overlay != nullptr) {
        // Labels are drawn with the scene's depth test on and depth writes off; the canvases come
        // after with the test off, so the scene cannot cover them.
        glDepthMask(GL_FALSE);
        overlay->DrawWorld(viewProj);
        glDisable(GL_DEPTH_TEST);
        overlay->DrawScreen(width, height);
        stats.drawCalls += overlay->drawCalls();
    }
    // Leaves depth writes on and blending off for whoever draws next. Unbinding the shadow map
    // means the next shadow pass does not render into a texture still bound here for sampling.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // Comes after the last draw: the pack may be laid out anew here, which moves the first corners
    // already written into this frame's instances.
    d.meshes.DropUnused();
    d.pack.DropUnused();
    last = stats;
}

}  // namespace engine::gfx
