// The kinds of scene objects: primitives, free-form meshes, lights, cameras
// and on-screen text.
#pragma once

#include "platform/media/mesh_data.h"
#include "platform/scene/scene_object.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <memory>

namespace platform::scene {

class Dummy : public SceneObject {
public:
    Dummy() : SceneObject(Kind::Dummy) {}
};

// A box centred on its position; width along X, height along Y, depth along Z.
class Box : public SceneObject {
public:
    enum Face : unsigned {
        PosX = 1, // right
        NegX = 2, // left
        PosY = 4, // top
        NegY = 8, // bottom
        PosZ = 16, // front (along the direction)
        NegZ = 32, // back
        AllFaces = 63
    };
    Box() : SceneObject(Kind::Box) {}
    Tracked<float> width{1.0f}, height{1.0f}, depth{1.0f};
    Tracked<unsigned> faces{AllFaces};
    Extent localExtent() const override {
        const float w = width, h = height, d = depth;
        return {{-w / 2, -h / 2, -d / 2}, {w / 2, h / 2, d / 2}};
    }
};

class Sphere : public SceneObject {
public:
    Sphere() : SceneObject(Kind::Sphere) {}
    Tracked<float> radius{0.5f};
    int slices = 16, stacks = 16;
    Extent localExtent() const override { return {glm::vec3(-radius.get()), glm::vec3(radius.get())}; }
};

// A cylinder (or cone) along Y, centred on its position.
class Cylinder : public SceneObject {
public:
    Cylinder() : SceneObject(Kind::Cylinder) {}
    Tracked<float> topRadius{0.5f}, bottomRadius{0.5f}, height{1.0f};
    int slices = 16, stacks = 4;
    Extent localExtent() const override {
        const float r = std::max(topRadius.get(), bottomRadius.get()), h = height;
        return {{-r, -h / 2, -r}, {r, h / 2, r}};
    }
};

// A mesh object.  Mesh data may be shared between objects; editing texture
// coordinates copies it first.
class FreeForm : public SceneObject {
public:
    FreeForm() : SceneObject(Kind::FreeForm) {}

    const media::MeshData* mesh() const { return mesh_.get(); }
    std::shared_ptr<const media::MeshData> sharedMesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const media::MeshData> mesh);
    void clearMesh() { setMesh(nullptr); }
    // Multiplies the texture coordinates of the first mesh object by factor.
    void scaleTexCoords(const glm::vec2& factor);
    // Bumped whenever the geometry or its texture coordinates change.
    unsigned meshVersion() const { return meshVersion_; }

    bool useMeshMaterials = false;
    bool autoCentering = false;
    bool objectSorting = false;

    Extent localExtent() const override;

private:
    std::shared_ptr<const media::MeshData> mesh_;
    unsigned meshVersion_ = 0;
};

class Light : public SceneObject {
public:
    enum class Style { Omni, Spot, Parallel };
    Light() : SceneObject(Kind::Light) {}
    Style style = Style::Omni;
    Tracked<bool> shining{true};
    Color ambient{0.0f, 0.0f, 0.0f, 1.0f};
    Color diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    Color specular{0.0f, 0.0f, 0.0f, 1.0f};
    float constantAttenuation = 1.0f, linearAttenuation = 0.0f, quadraticAttenuation = 0.0f;
    float spotCutOff = 180.0f; // degrees, half angle of the cone
    float spotExponent = 0.0f;
    glm::vec3 spotDirection{0.0f, 0.0f, -1.0f}; // in the light's own frame
};

// A camera looks along its absolute direction with its absolute up vector
// pointing to the top of the picture.
class Camera : public SceneObject {
public:
    enum class Style { Perspective, Orthogonal };
    Camera() : SceneObject(Kind::Camera) {}
    Style style = Style::Perspective;
    float focalLength = 50.0f;
    float sceneScale = 1.0f;
    float depthOfView = 100.0f;
    float nearPlaneBias = 1.0f;
};

class HudText : public SceneObject {
public:
    HudText() : SceneObject(Kind::HudText) {}
    QString text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int pixelSize = 11;
};

} // namespace platform::scene
