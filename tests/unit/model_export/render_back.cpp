// Developer check, not a test: plans the demo kitchen, draws the 3D view
// off-screen, exports it as .glb and .obj, reads both back with Assimp into a
// scene of their own and draws them through the same camera, so that the
// pictures can be laid side by side.  Usage: model_export_render_back OUTDIR
#include "plan_fixture.h"

#include "materials/start_textures.h"
#include "output/model_export.h"
#include "platform/render/offscreen_renderer.h"
#include "views/view_modes.h"

#include <QDir>
#include <QGuiApplication>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/GltfMaterial.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>

namespace scene = platform::scene;

namespace {

// Linear to sRGB with the standard curve: a straight 12.92 slope below 0.0031308, a 1/2.4 power
// above; linear 0.5 becomes about 0.735.
float srgb(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Multiplies each ancestor's transform on the left while climbing, giving root times every parent
// times the node, the node's full placement.
aiMatrix4x4 worldOf(const aiNode& n) {
    aiMatrix4x4 m = n.mTransformation;
    for (const aiNode* p = n.mParent; p; p = p->mParent)
        m = p->mTransformation * m;
    return m;
}

// One free form per mesh of every node, its vertices placed in the world (so
// that nothing of our own placement code stands between file and picture),
// the colour texture decoded from the embedded picture or the file beside
// the model.  The renderer lights ambient + diffuse; a file has one colour.
void addNode(const aiScene& s, const aiNode& n, scene::SceneObject& parent, const QString& folder, bool gltf) {
    const aiMatrix4x4 world = worldOf(n);
    // The inverse transpose of the upper 3 by 3 keeps normals perpendicular to their surfaces
    // under non-uniform scale.
    aiMatrix3x3 normalMatrix(world);
    normalMatrix.Inverse().Transpose();
    // A negative determinant means the placement mirrors and so flips the winding; swapping the
    // last two indices below turns the triangles outward again.
    const bool mirrored = world.Determinant() < 0.0f;
    for (unsigned i = 0; i < n.mNumMeshes; ++i) {
        const aiMesh& m = *s.mMeshes[n.mMeshes[i]];
        // Each Assimp mesh becomes its own MeshData with a single object, already in world
        // coordinates.
        auto data = std::make_shared<platform::media::MeshData>();
        platform::media::MeshObject part;
        for (unsigned v = 0; v < m.mNumVertices; ++v) {
            const aiVector3D w = world * m.mVertices[v];
            part.positions.emplace_back(w.x, w.y, w.z);
            // Meshes without normals get the up vector, so every position still has a normal.
            aiVector3D normal = m.mNormals ? normalMatrix * m.mNormals[v] : aiVector3D(0, 1, 0);
            normal.Normalize();
            part.normals.emplace_back(normal.x, normal.y, normal.z);
            // Only the first UV channel is used; a mesh without it leaves texCoords empty.
            if (m.mTextureCoords[0])
                // Assimp gives glTF's rows from the bottom already.
                part.texCoords.emplace_back(m.mTextureCoords[0][v].x, m.mTextureCoords[0][v].y);
        }
        // The file is read without post-processing, so faces with other than three indices are
        // dropped here rather than triangulated.
        for (unsigned f = 0; f < m.mNumFaces; ++f)
            if (m.mFaces[f].mNumIndices == 3) {
                const unsigned* k = m.mFaces[f].mIndices;
                part.indices.insert(part.indices.end(), {k[0], mirrored ? k[2] : k[1], mirrored ? k[1] : k[2]});
            }
        data->objects.push_back(std::move(part));
        auto* mesh = parent.add<scene::FreeForm>();
        mesh->name = QString::fromUtf8(n.mName.C_Str());
        mesh->setMesh(data);
        const aiMaterial& mat = *s.mMaterials[m.mMaterialIndex];
        // White unless the material says otherwise; the base colour is tried first and the diffuse
        // colour only when it is missing.
        aiColor4D c(1, 1, 1, 1);
        if (mat.Get(AI_MATKEY_BASE_COLOR, c) != AI_SUCCESS)
            mat.Get(AI_MATKEY_COLOR_DIFFUSE, c);
        // Opacity starts from the colour's alpha; for OBJ the material's own opacity value
        // replaces it when present.
        float opacity = c.a;
        if (!gltf)
            mat.Get(AI_MATKEY_OPACITY, opacity);
        auto& own = mesh->material().own();
        // glTF colour factors are linear and are encoded to sRGB here; OBJ colours are taken as
        // stored.
        const glm::vec3 colour = gltf ? glm::vec3(srgb(c.r), srgb(c.g), srgb(c.b)) : glm::vec3(c.r, c.g, c.b);
        // The colour is split 0.8 diffuse and 0.2 ambient, the two terms the renderer lights.
        own.front.diffuse = glm::vec4(colour * 0.8f, opacity);
        own.front.ambient = glm::vec4(colour * 0.2f, 1.0f);
        aiString alphaMode;
        aiString opacityMap;
        // A glTF material blends when its alpha mode is BLEND, an OBJ material when it names an
        // opacity map.
        const bool blend = gltf ? mat.Get(AI_MATKEY_GLTF_ALPHAMODE, alphaMode) == AI_SUCCESS &&
                                      std::string(alphaMode.C_Str()) == "BLEND"
                                : mat.GetTexture(aiTextureType_OPACITY, 0, &opacityMap) == AI_SUCCESS;
        if (opacity < 1.0f || blend)
            own.blending = scene::BlendingMode::Transparency;
        aiString file;
        // The diffuse slot is tried before the base colour slot.
        if (mat.GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS ||
            mat.GetTexture(aiTextureType_BASE_COLOR, 0, &file) == AI_SUCCESS) {
            QImage picture;
            // An embedded compressed texture keeps its byte count in mWidth; a texture that is not
            // embedded is a file path relative to the model's folder.
            if (const aiTexture* t = s.GetEmbeddedTexture(file.C_Str()))
                picture.loadFromData(reinterpret_cast<const uchar*>(t->pcData), static_cast<int>(t->mWidth));
            else
                picture.load(QDir(folder).filePath(QString::fromUtf8(file.C_Str())));
            own.texture.setImage(picture);
            own.texture.mode = scene::TextureMode::Modulate;
        }
    }
    // Children land under the same parent, since every vertex already carries its full world
    // transform.
    for (unsigned i = 0; i < n.mNumChildren; ++i)
        addNode(s, *n.mChildren[i], parent, folder, gltf);
}

// The scene's shining lights, placed where they shine in the world.
void copyLights(const scene::SceneObject& o, scene::SceneObject& root) {
    // Only shining lights are copied, with their world pose so they need no parent; the walk still
    // descends into every object, light or not.
    if (o.kind() == scene::Kind::Light && static_cast<const scene::Light&>(o).shining) {
        const auto& from = static_cast<const scene::Light&>(o);
        auto* l = root.add<scene::Light>();
        l->style = from.style;
        l->ambient = from.ambient;
        l->diffuse = from.diffuse;
        l->specular = from.specular;
        l->constantAttenuation = from.constantAttenuation;
        l->linearAttenuation = from.linearAttenuation;
        l->quadraticAttenuation = from.quadraticAttenuation;
        l->spotCutOff = from.spotCutOff;
        l->spotExponent = from.spotExponent;
        l->spotDirection = from.spotDirection;
        l->setPosition(from.absolutePosition());
        l->setDirection(from.absoluteDirection());
        l->setUp(from.absoluteUp());
    }
    for (int i = 0; i < o.count(); ++i)
        copyLights(*o.child(i), root);
}

} // namespace

int main(int argc, char** argv) {
    // The application object is made first, before the renderer or any Qt GUI class is used.
    QGuiApplication app(argc, argv);
    // Exit code 2 for wrong usage, 1 for any failure below, 0 once all pictures are written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    testsupport::DesignedUi ui;
    core::Planner p{ui};
    plantest::openPlanner(p);
    materials::loadStartTextures(p);
    // The same five articles the export test plans, plus a second U60D6 at x 265; each tuple gives
    // the article number and the values passed to place in that order.
    for (auto [artnr, x, d, z] : {std::tuple{"U60D6", 100.f, 200.f, 0.f}, {"U45D6", 160.f, 200.f, 0.f},
                                  {"H60D6", 100.f, 200.f, 147.f}, {"xxF090", 300.f, 10.f, 0.f},
                                  {"U60SD6T", 220.f, 200.f, 0.f}, {"U60D6", 265.f, 200.f, 0.f}})
        plantest::place(p, artnr, x, d, 0, z);
    // The renders use the 3D view's scene and camera, so the planner switches to that view first.
    views::button3DClick(p);
    platform::render::OffscreenRenderer renderer;
    if (!renderer.isValid()) {
        std::fprintf(stderr, "no OpenGL: %s\n", qPrintable(renderer.errorString()));
        return 1;
    }
    // One size for every render, so the pictures line up pixel for pixel.
    const QSize size(800, 600);
    platform::render::View view;
    view.root = &p.GLScene1;
    view.camera = p.cam3D;
    view.settings.library = &p.matlibGLOBAL;
    // Two lightings of the planner's scene: full ambient with the default view light, then view
    // light 0.8 with ambient 0.2, the same pair used for each read-back below.
    view.settings.ambient = {1, 1, 1, 1};
    renderer.render(view, size).save(out.filePath("a_3d_view.png"));
    view.settings.viewLight = 0.8f;
    view.settings.ambient = {0.2f, 0.2f, 0.2f, 1};
    renderer.render(view, size).save(out.filePath("b_3d_view_flat.png"));

    for (const char* name : {"kueche.glb", "kueche.obj"}) {
        const QString file = out.filePath(name);
        if (!output::exportKitchenModel(p, file)) {
            std::fprintf(stderr, "%s\n", qPrintable(ui.messages.back()));
            return 1;
        }
        Assimp::Importer importer;
        // Flags 0 apply no Assimp post-processing, so the picture shows what the file holds.
        const aiScene* s = importer.ReadFile(file.toStdString(), 0);
        if (!s) {
            std::fprintf(stderr, "%s\n", importer.GetErrorString());
            return 1;
        }
        // A fresh root per file keeps the glTF and OBJ read-backs apart.
        scene::Dummy root;
        auto* model = root.add<scene::Dummy>();
        model->setScale(glm::vec3(100.0f)); // metres back to the camera's centimetres
        addNode(*s, *s->mRootNode, *model, out.path(), QString(name).endsWith(".glb"));
        // Lights come from the planner's scene, so only geometry and materials differ between the
        // pictures.
        copyLights(p.GLScene1, root);
        // The camera copies the 3D camera's world pose and lens settings, so every render frames
        // the same view.
        auto* camera = root.add<scene::Camera>();
        camera->setPosition(p.cam3D->absolutePosition());
        camera->setDirection(p.cam3D->absoluteDirection());
        camera->setUp(p.cam3D->absoluteUp());
        camera->style = p.cam3D->style;
        camera->focalLength = p.cam3D->focalLength;
        camera->sceneScale = p.cam3D->sceneScale;
        camera->depthOfView = p.cam3D->depthOfView;
        camera->nearPlaneBias = p.cam3D->nearPlaneBias;
        platform::render::View back = view;
        back.root = &root;
        back.camera = camera;
        // Read-back objects carry their own materials, so no material library is given.
        back.settings.library = nullptr;
        // The part after the first dot: kueche.glb gives glb.
        const QString kind = QString(name).section('.', 1);
        back.settings.viewLight = 0.0f;
        back.settings.ambient = {1, 1, 1, 1};
        renderer.render(back, size).save(out.filePath(QStringLiteral("c_read_back_%1.png").arg(kind)));
        back.settings.viewLight = 0.8f;
        back.settings.ambient = {0.2f, 0.2f, 0.2f, 1};
        renderer.render(back, size).save(out.filePath(QStringLiteral("d_read_back_%1_flat.png").arg(kind)));
    }
    std::printf("pictures in %s\n", qPrintable(out.path()));
    return 0;
}
