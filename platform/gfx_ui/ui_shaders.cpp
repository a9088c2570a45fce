/*
 * Holds the GLSL ES 3.00 sources for the whole UI: one program draws shapes and glyphs alike, so a
 * batch needs no state change between quads. The vertex stage projects a corner and passes its
 * data on. The fragment stage picks a distance by the kind in params.x, turns it into coverage for
 * body and outline, and cuts shapes by their fill. Kind and fill numbers are literals here, so
 * they must stay in step with UiQuadKind and FillMethodCode, just as the vertex inputs must with
 * UiVertex and the renderer's attribute table.
 */
#include "platform/gfx_ui/ui_shaders.h"

namespace engine::ui_shaders {

// The #version directive has to come first in the source, so the raw string opens with it and no
// line break. Only vLocal and vRectUv are interpolated, as they differ between the corners of a
// quad. The rest is flat: UiBatch writes the same values to all four corners, and flat takes them
// from one vertex, so codes such as the kind reach the fragment stage exact. Names and types must
// agree in both stages or the program won't link. Positions arrive in screen pixels or world
// units, and uProjection has to suit whichever was batched.
const char* const kVertex = R"(#version 300 es
uniform mat4 uProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aRectUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutlineColor;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aShape;
layout(location = 7) in vec4 aRadii;
layout(location = 8) in vec4 aFill;
out vec2 vLocal;
out vec2 vRectUv;
flat out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vParams;
flat out vec4 vShape;
flat out vec4 vRadii;
flat out vec4 vFill;
void main() {
    vLocal = aLocal;
    vRectUv = aRectUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vParams = aParams;
    vShape = aShape;
    vRadii = aRadii;
    vFill = aFill;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Distances are negative inside a shape. A soft width of 2 gives coverage 1 at -1, 0.5 at 0 and
// none at 1. A stroke of 4 remaps d to abs(d + 2) - 2, so -4 and 0 become edges, -2 the middle of
// the band, and -10 turns into 6, outside. The outline fills only the alpha the body leaves.
// Colours leave multiplied by alpha, as the blend state expects. Filled gets clamped coordinates,
// so the margin follows the rectangle's nearest point: a horizontal amount of 0.25 from the left
// shows 0.2 and hides 0.3.
const char* const kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
in vec2 vLocal;
in vec2 vRectUv;
flat in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vParams;
flat in vec4 vShape;
flat in vec4 vRadii;
flat in vec4 vFill;
out vec4 fragColor;

const float kTurn = 6.28318531;

// Rounded box of half size h; r holds the bottom-left, bottom-right, top-right, top-left radii.
float RoundedBox(vec2 p, vec2 h, vec4 r) {
    float radius = p.x > 0.0 ? (p.y > 0.0 ? r.z : r.y) : (p.y > 0.0 ? r.w : r.x);
    vec2 q = abs(p) - h + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Distance to a closed polygon of n corners (n <= 6), negative inside (even-odd rule).
float Polygon(vec2 p, vec2 corners[6], int n) {
    float best = 1e20;
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        vec2 a = corners[i];
        vec2 b = corners[(i + 1) % n];
        vec2 edge = b - a;
        float t = clamp(dot(p - a, edge) / dot(edge, edge), 0.0, 1.0);
        vec2 gap = p - a - edge * t;
        best = min(best, dot(gap, gap));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * edge.x / edge.y) inside = !inside;
    }
    return inside ? -sqrt(best) : sqrt(best);
}

// Star pointing up with `points` outer corners on a circle of radius `outer`; the corners in
// between sit at (1 - inset) of the plain polygon's edge midpoints.
float Star(vec2 p, float outer, float points, float inset, float rounding) {
    outer = max(outer - rounding, 0.0);
    float sector = 3.14159265 / points;
    float angle = atan(p.x, p.y);
    angle = mod(angle + sector, 2.0 * sector) - sector;
    vec2 q = length(p) * vec2(abs(sin(angle)), cos(angle));
    vec2 tip = vec2(0.0, outer);
    float inner = outer * cos(sector) * (1.0 - inset);
    vec2 edge = inner * vec2(sin(sector), cos(sector)) - tip;
    float t = clamp(dot(q - tip, edge) / dot(edge, edge), 0.0, 1.0);
    float d = length(q - tip - edge * t);
    float side = edge.x * (q.y - tip.y) - edge.y * (q.x - tip.x);
    return (side > 0.0 ? d : -d) - rounding;
}

float ShapeDistance(int kind, vec2 p) {
    vec2 h = vShape.xy;
    vec2 corners[6];
    if (kind == 1) return length(p) - vShape.z;
    if (kind == 2) {
        corners[0] = vec2(-h.x, -h.y);
        corners[1] = vec2(0.0, h.y);
        corners[2] = vec2(h.x, -h.y);
        return Polygon(p, corners, 3);
    }
    if (kind == 4) {
        float shoulder = h.y - vShape.z;
        corners[0] = vec2(-h.x, -h.y);
        corners[1] = vec2(h.x, -h.y);
        corners[2] = vec2(h.x, shoulder);
        corners[3] = vec2(0.0, h.y);
        corners[4] = vec2(-h.x, shoulder);
        return Polygon(p, corners, 5);
    }
    if (kind == 5) {
        corners[0] = vec2(-h.x, 0.0);
        corners[1] = vec2(-h.x + vShape.z, -h.y);
        corners[2] = vec2(h.x - vShape.w, -h.y);
        corners[3] = vec2(h.x, 0.0);
        corners[4] = vec2(h.x - vShape.w, h.y);
        corners[5] = vec2(-h.x + vShape.z, h.y);
        return Polygon(p, corners, 6);
    }
    if (kind == 6) return Star(p, min(h.x, h.y), vShape.z, vShape.w, vRadii.x);
    return RoundedBox(p, h, vRadii);
}

// Whether the fill shows this point of the rectangle (see Image::IsFilledAt).
bool Filled(vec2 uv) {
    int method = int(vFill.y + 0.5);
    float amount = vFill.x;
    if (method == 0 || amount >= 1.0) return true;
    if (amount <= 0.0) return false;
    int origin = int(vFill.z + 0.5);  // Bottom, Right, Top, Left
    float along;
    if (method == 1) {
        along = origin == 1 ? 1.0 - uv.x : uv.x;
    } else if (method == 2) {
        along = origin == 2 ? 1.0 - uv.y : uv.y;
    } else {
        vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0)
                   : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        vec2 d = uv - 0.5;
        float ccw = atan(start.x * d.y - start.y * d.x, start.x * d.x + start.y * d.y);
        float sweep = vFill.w > 0.5 ? -ccw : ccw;
        if (sweep < 0.0) sweep += kTurn;
        along = sweep / kTurn;
    }
    return along < amount;
}

void main() {
    int kind = int(vParams.x + 0.5);
    vec4 color;
    if (kind == 10) {
        float distance = texture(uAtlas, vLocal).r;
        float width = max(fwidth(distance) * 0.7, 1e-4);
        float coverage = smoothstep(0.5 - width, 0.5 + width, distance);
        color = vec4(vColor.rgb, 1.0) * (vColor.a * coverage);
        float outline = vParams.w;
        if (outline > 0.0) {
            float border = smoothstep(0.5 - outline - width, 0.5 - outline + width, distance);
            color += vec4(vOutlineColor.rgb, 1.0) * (vOutlineColor.a * border) * (1.0 - color.a);
        }
    } else {
        float d = ShapeDistance(kind, vLocal);
        float stroke = vParams.y;
        if (stroke > 0.0) d = abs(d + 0.5 * stroke) - 0.5 * stroke;
        float soft = max(vParams.z, length(vec2(dFdx(d), dFdy(d))));  // one screen pixel at least
        float inner = clamp(0.5 - d / soft, 0.0, 1.0);
        color = vec4(vColor.rgb, 1.0) * (vColor.a * inner);
        float outline = vParams.w;
        if (outline > 0.0) {
            float outer = clamp(0.5 - (d - outline) / soft, 0.0, 1.0);
            color += vec4(vOutlineColor.rgb, 1.0) * (vOutlineColor.a * outer) * (1.0 - color.a);
        }
        if (!Filled(clamp(vRectUv, 0.0, 1.0))) color = vec4(0.0);
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

}  // namespace engine::ui_shaders
