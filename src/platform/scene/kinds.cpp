// Free-form mesh handling: shared mesh data, copy-on-write texture edits.
#include "platform/scene/kinds.h"

namespace platform::scene {

void FreeForm::setMesh(std::shared_ptr<const media::MeshData> mesh) {
    // meshVersion_ rises on every replacement, including a null mesh, so consumers that key on it
    // rebuild even when the same pointer is set again.
    mesh_ = std::move(mesh);
    ++meshVersion_;
    noteChange();
}

void FreeForm::scaleTexCoords(const glm::vec2& factor) {
    if (!mesh_ || mesh_->objects.empty())
        return;
    // Other FreeForms may share this mesh through sharedMesh, so the edit goes into a fresh copy;
    // they keep the old coordinates.
    auto copy = std::make_shared<media::MeshData>(*mesh_);
    for (auto& uv : copy->objects.front().texCoords)
        uv *= factor;
    mesh_ = std::move(copy);
    ++meshVersion_;
    noteChange();
}

SceneObject::Extent FreeForm::localExtent() const {
    // No mesh, or a mesh without objects, gives the default extent.
    if (!mesh_ || mesh_->objects.empty())
        return {};
    return {mesh_->min, mesh_->max};
}

} // namespace platform::scene
