// sudsy soap: soap blocks made the way a designer makes them, as the content's block prefabs need.
//
// For each shape of the soap table (rounded bars, an oval, tall stacks, logs, slabs) it shapes
// the soap (soap_shapes.h), lays the pre-slicer's Grid over it, one walk per grid placement, and
// lets the SoapSlicer cut it with the mesh slicer line by line, in a headless world of its own.
// What is left are the real slices: each becomes a piece with its place, its collider's size and
// its mesh, recentred on the piece; pieces of the same shape share one mesh (the slices of a bar
// are alike). The result is one JSON document that scripts/make_content turns into the soap-block
// prefabs and the asset library's meshes:
//
//   {"shapes": {"Bar": {"size": [x, y, z], "whole": "Soap Bar Whole",
//                       "pieces": [{"name": "Piece 1", "position": [x, y, z], "size": [x, y, z],
//                                   "mesh": "Soap Bar 1"}, ...]}},
//    "meshes": {"Soap Bar 1": {"vertices": [[x, y, z], ...], "triangles": [...]}, ...}}
//
// The whole, uncut shape comes along too, with uvs flat across its front (what a shine sweeps
// over). Normals are left to the loader (smooth within each face, hard at the cuts); vertices
// are kept to the millimetre.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

/// Bakes every shape of the soap table.
nlohmann::ordered_json BakeSoap();

/// `sudsy soap --out FILE`: writes BakeSoap() to FILE ("-": standard output). 0 when written,
/// 2 when the file cannot be written.
int RunSoapBake(const std::string& out);
