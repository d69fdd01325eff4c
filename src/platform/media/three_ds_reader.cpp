// 3DS reader: chunk check and mesh-only copy, Assimp import, then our own node
// walk that skips the importer's root transform (axis turn and master scale).
#include "platform/media/three_ds_reader.h"

#include "platform/media/media_error.h"
#include "platform/media/three_ds_scan.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <exception>

namespace platform::media {

namespace {

// Catalog meshes are well below this; anything bigger is not ours.
constexpr qsizetype kMaxBlobSize = 64 * 1024 * 1024;

// Runs before the chunk scan, so empty or oversized blobs never reach the scanner or Assimp.
void checkSize(const QByteArray& blob) {
    if (blob.isEmpty())
        throw MediaError(QStringLiteral("Empty 3DS data"));
    if (blob.size() > kMaxBlobSize)
        throw MediaError(QStringLiteral("3DS data too large (%1 bytes)").arg(blob.size()));
}

// Assimp names each mesh after the index of the 3DS object it came from.
QString meshName(const aiMesh& mesh, const aiNode& node, const ThreeDsLayout& layout) {
    // Assimp's mesh name is read as an index into layout.meshNames, the scan's kept object names
    // in file order; "2" with three names gives the third object's name, while any name that is
    // not a usable index falls back to Assimp's own name, or to the node's name when that is
    // empty.
    const QString assimpName = QString::fromUtf8(mesh.mName.C_Str());
    bool isIndex = false;
    const int index = assimpName.toInt(&isIndex);
    if (isIndex && index >= 0 && index < static_cast<int>(layout.meshNames.size()) &&
        !layout.meshNames[static_cast<size_t>(index)].isEmpty())
        return layout.meshNames[static_cast<size_t>(index)];
    return assimpName.isEmpty() ? QString::fromUtf8(node.mName.C_Str()) : assimpName;
}

glm::mat4 toGlm(const aiMatrix4x4& m) {
    // aiMatrix4x4 is row-major, glm column-major.
    return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4,
                     m.d4);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

MeshObject convertMesh(const aiMesh& mesh, const glm::mat4& transform, const QString& name) {
    MeshObject out;
    out.name = name;

    // The inverse-transpose of the upper 3×3 keeps normals perpendicular to the surface under
    // non-uniform scale; a singular transform yields non-finite values, which the length test
    // below turns into a zero normal.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    out.positions.reserve(mesh.mNumVertices);
    out.normals.reserve(mesh.mNumVertices);
    const bool hasUv = mesh.HasTextureCoords(0);
    if (hasUv)
        out.texCoords.reserve(mesh.mNumVertices);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D& p = mesh.mVertices[i];
        const glm::vec3 position = glm::vec3(transform * glm::vec4(p.x, p.y, p.z, 1.0f));
        // One non-finite position rejects the whole file rather than leaving a hole in the mesh.
        if (!finite(position))
            throw MediaError(QStringLiteral("3DS mesh \"%1\" has invalid coordinates").arg(out.name));
        out.positions.push_back(position);

        glm::vec3 normal(0.0f);
        if (mesh.HasNormals()) {
            const aiVector3D& n = mesh.mNormals[i];
            normal = normalMatrix * glm::vec3(n.x, n.y, n.z);
            const float length = glm::length(normal);
            // A zero or non-finite length gives a zero normal instead of dividing into NaN.
            normal = (std::isfinite(length) && length > 0.0f) ? normal / length : glm::vec3(0.0f);
        }
        out.normals.push_back(normal);

        if (hasUv) {
            const aiVector3D& t = mesh.mTextureCoords[0][i];
            // Non-finite texture coordinates are replaced by 0 rather than failing the file.
            out.texCoords.emplace_back(std::isfinite(t.x) ? t.x : 0.0f, std::isfinite(t.y) ? t.y : 0.0f);
        }
    }
    out.indices.reserve(static_cast<size_t>(mesh.mNumFaces) * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3)
            continue; // stray points or lines carry no surface
        for (unsigned k = 0; k < 3; ++k) {
            // Checked per corner, so the indices kept in the output are always below
            // positions.size().
            if (face.mIndices[k] >= mesh.mNumVertices)
                throw MediaError(QStringLiteral("3DS mesh \"%1\" has a bad face").arg(out.name));
            out.indices.push_back(face.mIndices[k]);
        }
    }
    return out;
}

void collect(const aiScene& scene, const aiNode& node, const glm::mat4& parent, const ThreeDsLayout& layout,
             MeshData& data, int depth) {
    // Bounds the recursion on a hostile or cyclic-looking hierarchy.
    if (depth > 256)
        throw MediaError(QStringLiteral("3DS node hierarchy too deep"));
    // The root carries the importer's Z-up→Y-up turn and the master scale;
    // leaving it out keeps the file's own coordinates.
    const glm::mat4 transform = depth == 0 ? glm::mat4(1.0f) : parent * toGlm(node.mTransformation);
    // The node's accumulated transform applies to every mesh it holds; children inherit it as
    // their parent.
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const unsigned index = node.mMeshes[i];
        if (index >= scene.mNumMeshes || !scene.mMeshes[index])
            throw MediaError(QStringLiteral("3DS scene refers to a missing mesh"));
        const aiMesh& mesh = *scene.mMeshes[index];
        MeshObject object = convertMesh(mesh, transform, meshName(mesh, node, layout));
        // Meshes whose faces were all points or lines are left out, so only surfaces count towards
        // the "no triangles" check.
        if (!object.indices.empty())
            data.objects.push_back(std::move(object));
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        if (node.mChildren[i])
            collect(scene, *node.mChildren[i], transform, layout, data, depth + 1);
    }
}

} // namespace

MeshData read3ds(const QByteArray& blob) {
    checkSize(blob);
    // The scan throws on damaged chunks before Assimp runs, and only its rebuilt meshOnly blob is
    // handed to the importer.
    const ThreeDsLayout layout = scan3ds(blob);

    Assimp::Importer importer;
    // ValidateDataStructure makes Assimp reject an inconsistent scene; JoinIdenticalVertices
    // merges duplicate corners after triangulation.
    unsigned flags =
        aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;
    if (!layout.anySmoothing) {
        // Without smoothing groups every face is flat, but Assimp would average
        // the normals of all faces meeting at a corner: drop and regenerate them.
        importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, aiComponent_NORMALS);
        // RemoveComponent strips the imported normals so GenNormals has none to keep and computes
        // them afresh.
        flags |= aiProcess_RemoveComponent | aiProcess_GenNormals;
    }
    const aiScene* scene = nullptr;
    // Assimp may throw as well as return null; both paths end in MediaError.
    try {
        scene = importer.ReadFileFromMemory(layout.meshOnly.constData(),
                                            static_cast<size_t>(layout.meshOnly.size()), flags, "3ds");
    } catch (const std::exception& e) {
        throw MediaError(QStringLiteral("3DS data not readable: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!scene || !scene->mRootNode)
        throw MediaError(
            QStringLiteral("3DS data not readable: %1").arg(QString::fromUtf8(importer.GetErrorString())));

    MeshData data;
    // Depth 0 makes collect ignore the root's own transformation, so the identity passed here is
    // what the top-level children start from.
    collect(*scene, *scene->mRootNode, glm::mat4(1.0f), layout, data, 0);
    if (data.objects.empty())
        throw MediaError(QStringLiteral("3DS data holds no triangles"));

    // objects is non-empty here and each kept object has indices, which are all below its vertex
    // count, so front().positions is never empty.
    data.min = data.max = data.objects.front().positions.front();
    for (const MeshObject& object : data.objects) {
        for (const glm::vec3& p : object.positions) {
            data.min = glm::min(data.min, p);
            data.max = glm::max(data.max, p);
        }
    }
    return data;
}

} // namespace platform::media
