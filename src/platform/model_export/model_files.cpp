// glTF binary through tinygltf, OBJ and MTL as text, safe writing.
#include "platform/model_export/model_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

namespace platform::model_export {

namespace {

// glTF colour factors are linear; the renderer's colours are sRGB values.
double linear(float c) {
    // The sRGB decoding curve on a clamped channel: 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4 ≈
    // 0.214, while 0.04 stays linear at 0.04 / 12.92.
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Builds a glTF model whose pictures, materials, meshes and nodes are added in model order, so the
// indices stored in the model (material picture, primitive material, node mesh and children) can
// be used unchanged as glTF indices.
class GlbBuilder {
public:
    // Buffer 0 is created up front because every view refers to it.
    explicit GlbBuilder(const SceneModel& model) : model_(model) { out_.buffers.emplace_back(); }

    tinygltf::Model build() {
        out_.asset.version = "2.0";
        out_.asset.generator = "MIRU Kuechenplaner";
        // Pictures go first so each picture's texture index equals its picture index, which
        // addMaterials uses directly.
        addPictures();
        addMaterials();
        for (const ModelMesh& mesh : model_.meshes)
            addMesh(mesh);
        for (const ModelNode& node : model_.nodes)
            addNode(node);
        tinygltf::Scene scene;
        scene.name = model_.nodes.empty() ? std::string() : model_.nodes.front().name.toStdString();
        // Node 0 is the scene's only root; other nodes are reached through children.
        if (!model_.nodes.empty())
            scene.nodes.push_back(0);
        out_.scenes.push_back(scene);
        out_.defaultScene = 0;
        // A model with no data would otherwise carry an empty buffer.
        if (out_.buffers.front().data.empty())
            out_.buffers.clear();
        return std::move(out_);
    }

private:
    std::vector<unsigned char>& bytes() { return out_.buffers.front().data; }

    int addView(const void* data, size_t size, int target) {
        auto& b = bytes();
        // Pads to a multiple of four so each view starts aligned; a buffer of 7 bytes grows to 8.
        while (b.size() % 4 != 0)
            b.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = b.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        b.insert(b.end(), p, p + size);
        out_.bufferViews.push_back(view);
        return static_cast<int>(out_.bufferViews.size()) - 1;
    }

    template <class V> int addVectors(const std::vector<V>& values, int type, bool bounds) {
        // Components are written as floats, which assumes V holds floats such as glm::vec2 or
        // vec3.
        const int view = addView(values.data(), values.size() * sizeof(V), TINYGLTF_TARGET_ARRAY_BUFFER);
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.count = values.size();
        a.type = type;
        // Only POSITION asks for bounds, which glTF requires for that attribute.
        if (bounds) {
            V lo = values.front(), hi = values.front();
            for (const V& v : values) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            for (int i = 0; i < V::length(); ++i) {
                a.minValues.push_back(lo[i]);
                a.maxValues.push_back(hi[i]);
            }
        }
        out_.accessors.push_back(a);
        return static_cast<int>(out_.accessors.size()) - 1;
    }

    int addIndices(const std::vector<uint32_t>& indices, size_t vertices) {
        tinygltf::Accessor a;
        // With at most 65535 vertices every valid index fits in uint16, halving the index data.
        if (vertices <= 0xFFFF) {
            std::vector<uint16_t> small(indices.begin(), indices.end());
            a.bufferView = addView(small.data(), small.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        } else {
            a.bufferView = addView(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        }
        a.count = indices.size();
        a.type = TINYGLTF_TYPE_SCALAR;
        out_.accessors.push_back(a);
        return static_cast<int>(out_.accessors.size()) - 1;
    }

    void addPictures() {
        if (model_.pictures.empty())
            return;
        tinygltf::Sampler sampler;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        // Trilinear minification; the wrap mode repeats the picture beyond 0..1.
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        sampler.wrapS = sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
        out_.samplers.push_back(sampler);
        for (const ModelPicture& picture : model_.pictures) {
            tinygltf::Image image;
            image.name = picture.name.toStdString();
            image.mimeType = picture.mimeType.toStdString();
            // Pictures have no vertex target.
            image.bufferView = addView(picture.bytes.constData(), static_cast<size_t>(picture.bytes.size()), 0);
            out_.images.push_back(image);
            tinygltf::Texture texture;
            // All textures share the single sampler added above.
            texture.sampler = 0;
            texture.source = static_cast<int>(out_.images.size()) - 1;
            out_.textures.push_back(texture);
        }
    }

    void addMaterials() {
        for (const ModelMaterial& m : model_.materials) {
            tinygltf::Material out;
            out.name = m.name.toStdString();
            out.pbrMetallicRoughness.baseColorFactor = {linear(m.color.r), linear(m.color.g), linear(m.color.b),
                                                        std::clamp(static_cast<double>(m.color.a), 0.0, 1.0)};
            // Reflective surfaces are exported as fully metallic with low roughness; specular ones
            // get middle roughness and the rest stay rough.
            out.pbrMetallicRoughness.metallicFactor = m.reflective ? 1.0 : 0.0;
            out.pbrMetallicRoughness.roughnessFactor = m.reflective ? 0.2 : m.specular ? 0.35 : 0.8;
            if (m.picture >= 0)
                out.pbrMetallicRoughness.baseColorTexture.index = m.picture;
            out.emissiveFactor = {linear(m.emission.r), linear(m.emission.g), linear(m.emission.b)};
            out.alphaMode = m.blended ? "BLEND" : "OPAQUE";
            // Faces are written one-sided, so back faces may be culled by viewers.
            out.doubleSided = false;
            out_.materials.push_back(out);
        }
    }

    void addMesh(const ModelMesh& mesh) {
        tinygltf::Mesh out;
        out.name = mesh.name.toStdString();
        for (const ModelPrimitive& p : mesh.primitives) {
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.material = p.material;
            prim.attributes["POSITION"] = addVectors(p.positions, TINYGLTF_TYPE_VEC3, true);
            prim.attributes["NORMAL"] = addVectors(p.normals, TINYGLTF_TYPE_VEC3, false);
            if (!p.texCoords.empty()) {
                // glTF counts texture rows from the top of the picture.
                std::vector<glm::vec2> uv(p.texCoords);
                // Each V becomes 1 − V on a copy, so the model's own coordinates stay unchanged.
                for (glm::vec2& t : uv)
                    t.y = 1.0f - t.y;
                prim.attributes["TEXCOORD_0"] = addVectors(uv, TINYGLTF_TYPE_VEC2, false);
            }
            // The index type depends on this primitive's position count, not on the whole mesh.
            prim.indices = addIndices(p.indices, p.positions.size());
            out.primitives.push_back(prim);
        }
        out_.meshes.push_back(out);
    }

    void addNode(const ModelNode& node) {
        tinygltf::Node out;
        out.name = node.name.toStdString();
        // Identity parts are omitted so the file keeps glTF's defaults.
        if (node.translation != glm::vec3(0.0f))
            out.translation = {node.translation.x, node.translation.y, node.translation.z};
        // glm::quat's constructor takes w first, so this is the identity rotation; glTF stores x,
        // y, z, w.
        if (node.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
            out.rotation = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        if (node.scale != glm::vec3(1.0f))
            out.scale = {node.scale.x, node.scale.y, node.scale.z};
        out.mesh = node.mesh;
        out.children = node.children;
        out_.nodes.push_back(out);
    }

    const SceneModel& model_;
    tinygltf::Model out_;
};

// OBJ names end at white space for some readers.
QString objName(QString name) {
    // Each white-space character becomes an underscore, and an empty name becomes "_", so every o
    // and usemtl line carries a name.
    for (QChar& c : name)
        if (c.isSpace())
            c = '_';
    return name.isEmpty() ? QStringLiteral("_") : name;
}

// Seven significant digits in %g style keep float precision without trailing zeros.
QByteArray number(float v) { return QByteArray::number(static_cast<double>(v), 'g', 7); }

} // namespace

QByteArray glbBytes(const SceneModel& model) {
    const tinygltf::Model gltf = GlbBuilder(model).build();
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The last two flags ask for compact output in binary form, giving a GLB container.
    if (!writer.WriteGltfSceneToStream(&gltf, stream, false, true))
        throw ModelWriteError(QString(), QStringLiteral("glTF could not be written"));
    const std::string s = stream.str();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

ObjFiles objFiles(const SceneModel& model, const QString& baseName) {
    ObjFiles files;
    const QString mtlName = baseName + ".mtl";
    std::vector<QString> pictureFiles;
    for (const ModelPicture& p : model.pictures) {
        // Picture files are named base_name.extension and listed in picture order, so a material's
        // picture index also indexes pictureFiles.
        pictureFiles.push_back(baseName + "_" + p.name + "." + p.extension());
        files.pictures.emplace_back(pictureFiles.back(), p.bytes);
    }

    QByteArray& mtl = files.mtl;
    mtl += "# Materials of " + baseName.toUtf8() + ".obj\n";
    for (const ModelMaterial& m : model.materials) {
        mtl += "\nnewmtl " + objName(m.name).toUtf8() + "\n";
        mtl += "Ka " + number(m.color.r) + " " + number(m.color.g) + " " + number(m.color.b) + "\n";
        // Ambient and diffuse both take the material colour.
        mtl += "Kd " + number(m.color.r) + " " + number(m.color.g) + " " + number(m.color.b) + "\n";
        // Specular strength follows the same tiers as the glTF roughness: 0.9 reflective, 0.5
        // specular, otherwise 0.
        const float ks = m.reflective ? 0.9f : m.specular ? 0.5f : 0.0f;
        mtl += "Ks " + number(ks) + " " + number(ks) + " " + number(ks) + "\n";
        mtl += "Ke " + number(m.emission.r) + " " + number(m.emission.g) + " " + number(m.emission.b) + "\n";
        mtl += "d " + number(m.color.a) + "\n";
        // Illumination model 3 adds reflection, 2 specular highlights, 1 diffuse only.
        mtl += m.reflective ? "illum 3\n" : m.specular ? "illum 2\n" : "illum 1\n";
        if (m.picture >= 0) {
            const QByteArray file = pictureFiles[static_cast<size_t>(m.picture)].toUtf8();
            mtl += "map_Kd " + file + "\n";
            // A picture with transparency also gives the surface's alpha.
            if (model.pictures[static_cast<size_t>(m.picture)].mimeType == QLatin1String("image/png"))
                mtl += "map_d " + file + "\n";
        }
    }

    QByteArray& obj = files.obj;
    obj += "# " + baseName.toUtf8() + ".obj: metres, Y up\n";
    obj += "mtllib " + mtlName.toUtf8() + "\n";
    size_t base = 1; // OBJ counts vertices from 1 over the whole file
    // Node paths name the objects: OBJ has no tree.
    std::vector<QString> paths(model.nodes.size());
    std::vector<glm::mat4> worlds(model.nodes.size(), glm::mat4(1.0f));
    // Breadth-first walk from node 0: order grows while it is read, and each child's path and
    // world matrix come from its parent, which was visited earlier.
    std::vector<int> order{0};
    if (!model.nodes.empty()) {
        paths[0] = model.nodes[0].name;
        worlds[0] = model.localMatrix(0);
    }
    for (size_t k = 0; k < order.size() && !model.nodes.empty(); ++k) {
        const int n = order[k];
        for (int c : model.nodes[static_cast<size_t>(n)].children) {
            paths[static_cast<size_t>(c)] = paths[static_cast<size_t>(n)] + "/" + model.nodes[static_cast<size_t>(c)].name;
            worlds[static_cast<size_t>(c)] = worlds[static_cast<size_t>(n)] * model.localMatrix(c);
            order.push_back(c);
        }
    }
    for (int n : order) {
        const ModelNode& node = model.nodes[static_cast<size_t>(n)];
        if (node.mesh < 0)
            continue;
        const glm::mat4& world = worlds[static_cast<size_t>(n)];
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // A negative determinant means the placement mirrors the geometry, which reverses triangle
        // winding.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
        obj += "o " + objName(paths[static_cast<size_t>(n)]).toUtf8() + "\n";
        for (const ModelPrimitive& p : model.meshes[static_cast<size_t>(node.mesh)].primitives) {
            for (const glm::vec3& v : p.positions) {
                const glm::vec3 w(world * glm::vec4(v, 1.0f));
                obj += "v " + number(w.x) + " " + number(w.y) + " " + number(w.z) + "\n";
            }
            // Texture coordinates are written unchanged, unlike the V flip done for glTF.
            for (const glm::vec2& t : p.texCoords)
                obj += "vt " + number(t.x) + " " + number(t.y) + "\n";
            for (const glm::vec3& nrm : p.normals) {
                glm::vec3 w = normalMatrix * nrm;
                const float len = glm::length(w);
                // A degenerate normal falls back to +Z so every vn line is a unit vector.
                w = len > 1e-9f ? w / len : glm::vec3(0.0f, 0.0f, 1.0f);
                obj += "vn " + number(w.x) + " " + number(w.y) + " " + number(w.z) + "\n";
            }
            // p.material is used directly as an index into the model's materials.
            obj += "usemtl " + objName(model.materials[static_cast<size_t>(p.material)].name).toUtf8() + "\n";
            const bool uv = !p.texCoords.empty();
            // The same file-wide number is used for position, texture coordinate and normal; with
            // base 1 and i = 0 the corner reads "1/1/1", or "1//1" without texture coordinates.
            auto corner = [&](uint32_t i) {
                const QByteArray k = QByteArray::number(static_cast<qulonglong>(base + i));
                return uv ? k + "/" + k + "/" + k : k + "//" + k;
            };
            // A trailing group of fewer than three indices is not written.
            for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
                // A mirroring placement turns the winding round.
                const uint32_t a = p.indices[i], b = mirrored ? p.indices[i + 2] : p.indices[i + 1],
                               c = mirrored ? p.indices[i + 1] : p.indices[i + 2];
                obj += "f " + corner(a) + " " + corner(b) + " " + corner(c) + "\n";
            }
            // The next primitive's indices start after this one's positions.
            base += p.positions.size();
        }
    }
    return files;
}

std::optional<ModelFormat> formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("glb"))
        return ModelFormat::Glb;
    if (suffix == QLatin1String("obj"))
        return ModelFormat::Obj;
    return std::nullopt;
}

QStringList writeModel(const SceneModel& model, const QString& path, ModelFormat format) {
    std::vector<std::pair<QString, QByteArray>> outputs;
    const QFileInfo info(path);
    if (format == ModelFormat::Glb) {
        outputs.emplace_back(path, glbBytes(model));
    } else {
        // completeBaseName keeps inner dots, so "kitchen.v2.obj" gives "kitchen.v2" for the mtl
        // and picture names.
        const QString base = info.completeBaseName();
        ObjFiles files = objFiles(model, base);
        for (auto& [name, bytes] : files.pictures)
            outputs.emplace_back(info.dir().filePath(name), std::move(bytes));
        // The mtl file gets the same name that objFiles wrote into the mtllib line.
        outputs.emplace_back(info.dir().filePath(base + ".mtl"), std::move(files.mtl));
        outputs.emplace_back(path, std::move(files.obj));
    }
    // Everything is written to temporary files first; only when all of them
    // are complete do they take their names.
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& [file, bytes] : outputs) {
        auto out = std::make_unique<QSaveFile>(file);
        // A failed open or a short write aborts every file so far; none has replaced anything on
        // disk yet.
        if (!out->open(QIODevice::WriteOnly) || out->write(bytes) != bytes.size()) {
            const QString reason = out->errorString();
            out->cancelWriting();
            for (auto& p : pending)
                p->cancelWriting();
            throw ModelWriteError(file, reason);
        }
        pending.push_back(std::move(out));
    }
    QStringList written;
    for (auto& p : pending) {
        // commit moves each file into place; if one fails, the files already committed are deleted
        // and the ones left uncommitted are discarded when pending is destroyed.
        if (!p->commit()) {
            const QString reason = p->errorString(), file = p->fileName();
            for (const QString& done : written)
                QFile::remove(done);
            throw ModelWriteError(file, reason);
        }
        written.push_back(p->fileName());
    }
    // The returned paths are in commit order: pictures, mtl, then obj, or the single GLB file.
    return written;
}

} // namespace platform::model_export
