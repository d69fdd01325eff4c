// The scene as a model file holds it: a tree of named nodes with their local
// placement in metres, meshes with positions, normals and texture
// coordinates, materials and the pictures they use, each picture once.
// Built from the scene graph by the same rules the renderer draws by, so
// that a model file shows what the 3D view shows.
#pragma once

#include "platform/scene/kinds.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::model_export {

struct ModelPicture {
    QString name;
    QByteArray bytes; // a complete JPEG or PNG file
    QString mimeType; // "image/jpeg" or "image/png"
    QString extension() const { return mimeType == QLatin1String("image/png") ? "png" : "jpg"; }
};

struct ModelMaterial {
    QString name;
    glm::vec4 color{1.0f};    // the colour as the renderer uses it (not linear), alpha
    glm::vec3 emission{0.0f}; // not linear
    bool specular = false;
    bool reflective = false; // shown with a reflection (chrome handles)
    bool blended = false;
    int picture = -1; // index into pictures; the colour multiplies it
};

struct ModelPrimitive {
    std::vector<glm::vec3> positions; // metres, in the node's frame
    std::vector<glm::vec3> normals;   // unit length
    std::vector<glm::vec2> texCoords; // t = 0 at the bottom of the picture; empty without a picture
    std::vector<uint32_t> indices;    // three per triangle, counter-clockwise from the front
    int material = 0;
};

struct ModelMesh {
    QString name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
    QString name;
    glm::vec3 translation{0.0f}; // metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    std::vector<int> children;
};

struct SceneModel {
    std::vector<ModelNode> nodes; // nodes[0] is the single root
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelPicture> pictures;
    // World bounds of every drawn vertex in metres (min > max when empty).
    glm::vec3 min{1e30f}, max{-1e30f};
    // The node's placement in the world (parents' placements applied).
    glm::mat4 worldMatrix(int node) const;
    glm::mat4 localMatrix(int node) const;
    int parentOf(int node) const;
};

struct ModelOptions {
    QString rootName = QStringLiteral("Scene");
    // The scene's unit in metres (the planner works in centimetres).
    float metresPerUnit = 0.01f;
    // Objects left out with everything below them (helpers of the editor).
    std::function<bool(const scene::SceneObject&)> leaveOut;
    // The node name of an object; its own name when empty or not set.
    std::function<QString(const scene::SceneObject&)> nodeName;
    // The JPEG file a picture was decoded from, when known (then stored as
    // it is instead of encoded again); empty otherwise.
    std::function<QByteArray(const scene::Picture&)> originalJpeg;
};

// The drawn part of the scene below root: objects visible with all their
// parents, with geometry and a colour that is not fully transparent, and
// the objects above them.  Lights, cameras and on-screen texts are left out.
SceneModel buildModel(const scene::SceneObject& root, const ModelOptions& options = {});

} // namespace platform::model_export
