// Scene graph -> SceneModel.
#include "platform/model_export/scene_model.h"

#include "platform/media/jpeg_codec.h"
#include "platform/scene/tessellation.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <map>
#include <tuple>

namespace platform::model_export {

using namespace platform::scene;

// The product translate × rotate × scale applies the scale first, then the rotation, then the
// translation; at() throws for an index outside nodes.
glm::mat4 SceneModel::localMatrix(int node) const {
    const ModelNode& n = nodes.at(static_cast<size_t>(node));
    return glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
           glm::scale(glm::mat4(1.0f), n.scale);
}

// Searches every node's children list and returns the first node that lists this one; the root,
// and any node that no node lists, gives -1, so each call costs a pass over the whole tree.
int SceneModel::parentOf(int node) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int c : nodes[i].children)
            if (c == node)
                return static_cast<int>(i);
    return -1;
}

// Premultiplies each ancestor's local matrix while walking up, so a node 2 below node 1 below node
// 0 gets L0 × L1 × L2.
glm::mat4 SceneModel::worldMatrix(int node) const {
    glm::mat4 m = localMatrix(node);
    for (int p = parentOf(node); p >= 0; p = parentOf(p))
        m = localMatrix(p) * m;
    return m;
}

namespace {

// Names for unnamed objects: a FreeForm is called "Mesh", and any kind not listed falls back to
// "Group".
QString kindName(Kind k) {
    switch (k) {
    case Kind::Box:
        return QStringLiteral("Box");
    case Kind::Sphere:
        return QStringLiteral("Sphere");
    case Kind::Cylinder:
        return QStringLiteral("Cylinder");
    case Kind::FreeForm:
        return QStringLiteral("Mesh");
    default:
        return QStringLiteral("Group");
    }
}

// A picture with its alpha from the intensity, as the renderer treats it.
QImage alphaFromIntensity(const QImage& image) {
    // Converting to ARGB32 makes each scanline a row of packed QRgb values that can be rewritten
    // in place; the alpha becomes the pixel's grey value, so black turns fully transparent and
    // white stays opaque.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qGray(line[x]));
    }
    return out;
}

// A picture without an alpha channel never counts as transparent; otherwise the scan stops at the
// first pixel whose alpha is below 255.
bool hasTransparency(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) < 255)
                return true;
    }
    return false;
}

class Builder {
public:
    // Keeps references to the options and to the model it appends to, so both must outlive the
    // builder.
    Builder(const ModelOptions& options, SceneModel& model) : options_(options), model_(model) {}

    // Adds the object's node (the caller links it to its parent) when it or
    // something below it is drawn; false (and nothing added) otherwise.
    bool visit(const SceneObject& o, const glm::mat4& parentWorld) {
        // A hidden or left-out object drops its whole subtree.
        if (!o.visible || (options_.leaveOut && options_.leaveOut(o)))
            return false;
        // The node is pushed before its children are visited, so its index is fixed and children
        // get higher indices.
        const int index = static_cast<int>(model_.nodes.size());
        ModelNode node;
        node.name = options_.nodeName ? options_.nodeName(o) : QString();
        if (node.name.isEmpty())
            node.name = o.name.isEmpty() ? kindName(o.kind()) : o.name;
        // Only the position is converted to metres; the scale is a factor and stays as it is.
        node.translation = o.position() * options_.metresPerUnit;
        node.scale = o.scale();
        // The right, up and direction vectors form the columns of the rotation matrix; normalising
        // removes drift in the quaternion.
        node.rotation = glm::normalize(glm::quat_cast(glm::mat3(o.rightVector(), o.up(), o.direction())));
        model_.nodes.push_back(node);
        const glm::mat4 world = parentWorld * model_.localMatrix(index);

        bool drawn = false;
        // A diffuse alpha of zero means the renderer shows nothing, so no mesh is made.
        if (hasGeometry(o) && o.material().effective().front.diffuse.a > 0.0f) {
            const int mesh = meshOf(o);
            if (mesh >= 0) {
                model_.nodes[static_cast<size_t>(index)].mesh = mesh;
                addBounds(model_.meshes[static_cast<size_t>(mesh)], world);
                drawn = true;
            }
        }
        std::vector<int> children;
        for (int i = 0; i < o.count(); ++i) {
            // The child's index is taken before the visit because visit pushes the child's node at
            // exactly this position.
            const int childIndex = static_cast<int>(model_.nodes.size());
            if (visit(*o.child(i), world))
                children.push_back(childIndex);
        }
        // Children that returned false have already truncated their own nodes, so resizing to
        // index removes only this node.
        if (!drawn && children.empty()) {
            model_.nodes.resize(static_cast<size_t>(index));
            return false;
        }
        model_.nodes[static_cast<size_t>(index)].children = std::move(children);
        return true;
    }

private:
    int pictureOf(const Texture& t) {
        // The alpha mode is mixed into the cache key, so one picture used both plainly and with
        // alpha from intensity gets two entries.
        const qint64 key = t.image.cacheKey() ^ (t.imageAlpha == ImageAlpha::AlphaFromIntensity ? 1 : 0);
        if (const auto it = byKey_.find(key); it != byKey_.end())
            return it.value();
        // The same picture decoded twice is still stored once.
        const QImage image = t.image.image();
        // The content key is the SHA-1 of the pixel bytes plus width x height, pixel format and an
        // "i" for alpha from intensity, so equal pictures decoded separately still match.
        QCryptographicHash digest(QCryptographicHash::Sha1);
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        const QByteArray content = digest.result() + QByteArray::number(image.width()) + "x" +
                                   QByteArray::number(image.height()) + "/" + QByteArray::number(image.format()) +
                                   (t.imageAlpha == ImageAlpha::AlphaFromIntensity ? "i" : "");
        // PNG keeps the alpha; any picture without transparency becomes JPEG, preferring the
        // catalog's original bytes when the callback supplies them.
        const bool png = t.imageAlpha == ImageAlpha::AlphaFromIntensity || hasTransparency(image);
        const QByteArray original = !png && options_.originalJpeg ? options_.originalJpeg(t.image) : QByteArray();
        if (const auto it = byContent_.find(content); it != byContent_.end()) {
            // A copy of a catalog picture met first was encoded: the
            // catalog's own JPEG replaces it.
            const auto index = static_cast<size_t>(it.value());
            // A PNG entry never has original bytes, so this swap only upgrades an entry that was
            // stored as an encoded JPEG.
            if (!original.isEmpty() && !original_[index])
                model_.pictures[index].bytes = original;
            original_[index] = original_[index] || !original.isEmpty();
            byKey_.insert(key, it.value());
            return it.value();
        }
        ModelPicture picture;
        // Names count from 1: the first picture is "texture1".
        picture.name = QStringLiteral("texture%1").arg(model_.pictures.size() + 1);
        if (png) {
            const QImage source = t.imageAlpha == ImageAlpha::AlphaFromIntensity ? alphaFromIntensity(image) : image;
            QBuffer buffer(&picture.bytes);
            buffer.open(QIODevice::WriteOnly);
            source.save(&buffer, "PNG");
            picture.mimeType = QStringLiteral("image/png");
        } else {
            // Without original bytes the picture is encoded at quality 90.
            picture.bytes = original.isEmpty() ? media::encodeJpeg(image, 90) : original;
            picture.mimeType = QStringLiteral("image/jpeg");
        }
        const int index = static_cast<int>(model_.pictures.size());
        model_.pictures.push_back(std::move(picture));
        original_.push_back(!original.isEmpty());
        byKey_.insert(key, index);
        byContent_.insert(content, index);
        return index;
    }

    static bool drawsPicture(const Texture& t) {
        // Sphere-mapped reflections depend on the eye; a model file has none.
        return t.enabled && !t.image.isNull() && t.mapping == TextureMapping::User && t.mode != TextureMode::Blend;
    }

    // Builds the material, then returns an existing index when one with the same look already
    // exists; only the first occurrence is stored and named.
    int materialOf(const Material& m) {
        ModelMaterial out;
        const Texture& t = m.texture;
        const bool textured = drawsPicture(t);
        out.picture = textured ? pictureOf(t) : -1;
        // Decal and replace show the picture as it is; modulate tints it with
        // the colour a lit face has in the 3D view, whose ambient light is
        // white: ambient and diffuse added (a window picture is all ambient).
        if (textured && t.mode != TextureMode::Modulate)
            out.color = glm::vec4(1.0f, 1.0f, 1.0f, m.front.diffuse.a);
        else
            out.color = glm::vec4(glm::min(glm::vec3(m.front.diffuse) + glm::vec3(m.front.ambient), glm::vec3(1.0f)),
                                  m.front.diffuse.a);
        // A sphere-mapped picture is a reflection: the surface is metal.
        out.reflective = t.enabled && !t.image.isNull() && t.mapping == TextureMapping::SphereMap;
        // Example of the modulate colour: diffuse 0.6 plus ambient 0.5 gives 1.1 per channel,
        // clamped to 1.0.
        out.emission = glm::vec3(m.front.emission);
        out.specular = m.front.specular.r > 0 || m.front.specular.g > 0 || m.front.specular.b > 0;
        // A material counts as blended when its blending mode is not opaque or its alpha is below
        // 1.
        out.blended = m.blending != BlendingMode::Opaque || out.color.a < 1.0f;
        // The name is not part of the key, so materials that look alike collapse into one entry.
        const auto key = std::make_tuple(out.color.r, out.color.g, out.color.b, out.color.a, out.emission.r,
                                         out.emission.g, out.emission.b, out.specular, out.blended, out.picture,
                                         out.reflective);
        if (const auto it = materials_.find(key); it != materials_.end())
            return it->second;
        out.name = QStringLiteral("material%1").arg(model_.materials.size() + 1);
        const int index = static_cast<int>(model_.materials.size());
        model_.materials.push_back(out);
        materials_.emplace(key, index);
        return index;
    }

    // Positions are scaled to metres; a missing or near-zero normal becomes +Z so that every
    // normal has unit length.
    ModelPrimitive primitiveOf(const media::MeshObject& m, int material, const Texture* t) const {
        ModelPrimitive out;
        out.material = material;
        const size_t n = m.positions.size();
        out.positions.reserve(n);
        out.normals.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            out.positions.push_back(m.positions[i] * options_.metresPerUnit);
            const glm::vec3 normal = i < m.normals.size() ? m.normals[i] : glm::vec3(0.0f);
            const float len = glm::length(normal);
            out.normals.push_back(len > 1e-6f ? normal / len : glm::vec3(0.0f, 0.0f, 1.0f));
        }
        if (t) {
            out.texCoords.reserve(n);
            // Texture scale and offset are applied to the coordinates here, e.g. uv (0.5, 0.5)
            // with scale (2, 2) and offset (0.1, 0) gives (1.1, 1.0); a vertex without coordinates
            // starts from (0, 0).
            const glm::vec2 scale(t->scale), offset(t->offset);
            for (size_t i = 0; i < n; ++i)
                out.texCoords.push_back((i < m.texCoords.size() ? m.texCoords[i] : glm::vec2(0.0f)) * scale + offset);
        }
        out.indices.reserve(m.indices.size());
        // A triangle with any index out of range is skipped, and an incomplete last triple is
        // ignored; all positions are kept even when no triangle uses them.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
            if (m.indices[i] < n && m.indices[i + 1] < n && m.indices[i + 2] < n)
                out.indices.insert(out.indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
        return out;
    }

    int meshOf(const SceneObject& o) {
        const Material& m = o.material().effective();
        const int material = materialOf(m);
        // The texture is passed on only when the material actually got a picture, so untextured
        // meshes carry no texture coordinates.
        const Texture* t = model_.materials[static_cast<size_t>(material)].picture >= 0 ? &m.texture : nullptr;
        ModelMesh mesh;
        mesh.name = o.name.isEmpty() ? kindName(o.kind()) : o.name;
        if (o.kind() == Kind::FreeForm) {
            const auto* data = static_cast<const FreeForm&>(o).mesh();
            // Objects sharing their mesh data and material share the mesh.
            const auto key = std::make_tuple(static_cast<const void*>(data), material, t ? t->scale.x : 1.0f,
                                             t ? t->scale.y : 1.0f, t ? t->offset.x : 0.0f, t ? t->offset.y : 0.0f);
            if (const auto it = sharedMeshes_.find(key); it != sharedMeshes_.end())
                return it->second;
            for (const auto& part : data->objects) {
                ModelPrimitive p = primitiveOf(part, material, t);
                if (!p.indices.empty())
                    mesh.primitives.push_back(std::move(p));
            }
            // An empty mesh is neither stored nor cached; the node stays undrawn unless it has
            // drawn children.
            if (mesh.primitives.empty())
                return -1;
            const int index = static_cast<int>(model_.meshes.size());
            model_.meshes.push_back(std::move(mesh));
            sharedMeshes_.emplace(key, index);
            return index;
        }
        // Kinds other than FreeForm are tessellated per object and never shared.
        ModelPrimitive p = primitiveOf(tessellate(o), material, t);
        if (p.indices.empty())
            return -1;
        mesh.primitives.push_back(std::move(p));
        model_.meshes.push_back(std::move(mesh));
        return static_cast<int>(model_.meshes.size()) - 1;
    }

    // Only vertices that some triangle references widen the bounds, and they are measured in world
    // space.
    void addBounds(const ModelMesh& mesh, const glm::mat4& world) {
        for (const ModelPrimitive& p : mesh.primitives)
            for (uint32_t i : p.indices) {
                const glm::vec3 w(world * glm::vec4(p.positions[i], 1.0f));
                model_.min = glm::min(model_.min, w);
                model_.max = glm::max(model_.max, w);
            }
    }

    const ModelOptions& options_;
    SceneModel& model_;
    // Maps a picture's cache key (with its alpha bit) to a picture index.
    QHash<qint64, int> byKey_;
    // Maps the content key to a picture index, catching equal pictures decoded more than once.
    QHash<QByteArray, int> byContent_;
    std::vector<bool> original_; // per picture: the catalog's JPEG
    // Material look (colour, emission, flags, picture, reflection) to material index.
    std::map<std::tuple<float, float, float, float, float, float, float, bool, bool, int, bool>, int> materials_;
    // FreeForm mesh data, material, texture scale and offset to mesh index.
    std::map<std::tuple<const void*, int, float, float, float, float>, int> sharedMeshes_;
};

} // namespace

// Index 0 is always the named root with no placement; the root object's own transform is not used,
// and its children start from the identity matrix.
SceneModel buildModel(const SceneObject& root, const ModelOptions& options) {
    SceneModel model;
    ModelNode top;
    top.name = options.rootName;
    model.nodes.push_back(top);
    Builder builder(options, model);
    // The root is the scene itself (unplaced): its children hang below the
    // named root node.
    if (root.visible && !(options.leaveOut && options.leaveOut(root))) {
        for (int i = 0; i < root.count(); ++i) {
            const int index = static_cast<int>(model.nodes.size());
            if (builder.visit(*root.child(i), glm::mat4(1.0f)))
                model.nodes[0].children.push_back(index);
        }
    }
    return model;
}

} // namespace platform::model_export
