// Template part of tessellation.h.
#pragma once

namespace platform::scene {

namespace detail {
template <class F> void trianglesOf(const media::MeshObject& m, F& f) {
    // The index count is rounded down to whole triangles, so 7 indices give 6 and the last one is
    // ignored. A triangle with any index past the end of the positions is skipped.
    const size_t n = m.indices.size() / 3 * 3;
    for (size_t i = 0; i < n; i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (a < m.positions.size() && b < m.positions.size() && c < m.positions.size())
            f(m.positions[a], m.positions[b], m.positions[c]);
    }
}
} // namespace detail

// A free form's mesh objects are walked directly. Other kinds are tessellated again on every call,
// so a caller that needs the triangles often pays for each new mesh.
template <class F> void forEachTriangle(const SceneObject& object, F&& f) {
    if (object.kind() == Kind::FreeForm) {
        const auto* mesh = static_cast<const FreeForm&>(object).mesh();
        if (mesh)
            for (const auto& m : mesh->objects)
                detail::trianglesOf(m, f);
        return;
    }
    if (!hasGeometry(object))
        return;
    const media::MeshObject m = tessellate(object);
    detail::trianglesOf(m, f);
}

} // namespace platform::scene
