// Selector thumbnails: a small shaded drawing of an article's parts (as the
// planner would show them with its start colours), of a handle, of a front,
// or a swatch of a colour's texture.
#pragma once

#include "catalog_rows.h"
#include "mesh.h"

#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace catalog_builder {

constexpr int kThumbWidth = 68;
constexpr int kThumbHeight = 80;

// One part to draw: its mesh, where it sits in the article, and its look.
struct DrawPart {
    const Mesh* mesh = nullptr;
    const std::vector<glm::vec3>* normals = nullptr; // vertexNormals(*mesh), computed when missing
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
    QColor colour;                   // used when there is no texture
    const QImage* texture = nullptr; // Format_RGB32, sampled with the mesh's texture coordinates
    float opacity = 1.0f;
};

// Normals per vertex, averaged over the triangles of the same smoothing
// surface that meet at its position.
std::vector<glm::vec3> vertexNormals(const Mesh& mesh);

// Renders the parts seen from the front right and above, fitted into the
// thumbnail with a thin outline where depth or surface changes.
QImage renderParts(const std::vector<DrawPart>& parts, int width = kThumbWidth, int height = kThumbHeight);

// A swatch of a texture: a softly lit tile with a border.
QImage renderSwatch(const QImage& texture, int width = kThumbWidth, int height = kThumbHeight);

} // namespace catalog_builder
