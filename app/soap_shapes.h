// The soap shapes the designers start from, before any cut: whole meshes standing on y = 0,
// centred on x and z, in world units.
//
// Each is a closed mesh with smooth normals on its rounded sides and flat faces where it is flat
// (hard edges keep vertices of their own), so the pieces cut from it read as real soap: rounded
// outside, flat where the knife of the pre-slicer went through.
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace soap_shapes {

/// A bar: a rounded rectangle `width` (x) by `height` (y), its corners rounded to `radius`,
/// running `length` along z with flat ends.
std::shared_ptr<engine::Mesh> RoundedBar(float width, float height, float length, float radius);
/// A log: a circle of `radius` lying along z for `length`, with flat ends.
std::shared_ptr<engine::Mesh> Log(float radius, float length);
/// An oval cake of soap: an ellipse of half-widths `halfX` and `halfZ`, `height` tall, its top
/// and bottom edges rounded to `edgeRadius`, flat on top and bottom.
std::shared_ptr<engine::Mesh> Oval(float halfX, float halfZ, float height, float edgeRadius);

}  // namespace soap_shapes
