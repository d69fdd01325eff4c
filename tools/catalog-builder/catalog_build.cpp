// Build pipeline: generate, paint, render and encode, in parallel where the
// pieces are independent.
#include "catalog_build.h"

#include "catalog_rules.h"
#include "mesh_generators.h"
#include "parallel.h"
#include "recipe_loader.h"
#include "texture_painters.h"
#include "thumbnails.h"

#include "platform/media/jpeg_codec.h"
#include "platform/media/three_ds_writer.h"

#include <set>

namespace catalog_builder {

namespace {

// Writes the mesh as one 3DS object, named by the ident cut to 10 characters, with one material
// group covering every face in order and a single grey material. Vertex and face indices are
// stored as 16-bit values.
QByteArray meshTo3ds(const Mesh& m, const std::string& ident) {
    platform::media::ThreeDsObject o;
    o.name = QString::fromStdString(ident.substr(0, 10));
    o.vertices = m.positions;
    o.texCoords = m.uvs;
    o.smoothingGroups = m.smoothing;
    o.faces.reserve(m.tris.size());
    for (const Mesh::Tri& t : m.tris)
        o.faces.push_back(
            {static_cast<uint16_t>(t.a), static_cast<uint16_t>(t.b), static_cast<uint16_t>(t.c)});
    platform::media::ThreeDsFaceGroup group{QStringLiteral("MATERIAL"), {}};
    group.faces.reserve(m.tris.size());
    for (size_t i = 0; i < m.tris.size(); ++i)
        group.faces.push_back(static_cast<uint16_t>(i));
    o.materialGroups.push_back(group);
    return platform::media::write3ds(
        {o}, {platform::media::ThreeDsMaterial{QStringLiteral("MATERIAL"), glm::vec3(0.8f)}});
}

} // namespace

// Runs before any mesh or picture work. Fronts and handles share one thumbnail set with the
// articles, so a front whose thumbnail equals an article's is rejected too.
void validateRows(const Catalog& c) {
    std::set<std::string> artnrs, thumbs;
    for (const AlistRow& a : c.alist) {
        if (a.ARTNR.find('_') != std::string::npos)
            throw RecipeError(a.origin + ": article number " + a.ARTNR + " contains '_'");
        if (!artnrs.insert(a.ARTNR).second)
            throw RecipeError(a.origin + ": article number " + a.ARTNR + " given twice");
        if (!thumbs.insert(a.THUMBIDENT).second)
            throw RecipeError(a.origin + ": thumbnail " + a.THUMBIDENT + " given twice");
    }
    for (const FrontRow& f : c.fronts)
        if (!thumbs.insert(f.THUMBIDENT).second)
            throw RecipeError("fronts.tsv: thumbnail " + f.THUMBIDENT + " clashes with another row");
    for (const GriffRow& g : c.griffs)
        if (!thumbs.insert(g.THUMBIDENT).second)
            throw RecipeError("handles.tsv: thumbnail " + g.THUMBIDENT + " clashes with another row");
    for (const auto& [ident, m] : c.meshes)
        if (!hasGenerator(m.call.name))
            throw RecipeError(m.origin + ": mesh " + ident + " uses unknown generator " + m.call.name);
    for (const auto& [ident, t] : c.textures)
        if (!hasPainter(t.painter))
            throw RecipeError(t.origin + ": texture " + ident + " uses unknown painter " + t.painter);
}

// Needs the generated meshes, because the codes come from front panel extents. Each distinct front
// panel CHILD of PLIST is measured once, and parts without a mesh are skipped.
void addFrontTextureVariants(Catalog& c, const std::map<std::string, Mesh>& meshes) {
    std::set<std::string> widthCodes, heightCodes;
    std::set<std::string> seen;
    for (const PlistRow& p : c.plist) {
        if (!isFrontPanel(p.CHILD) || !seen.insert(p.CHILD).second)
            continue;
        auto it = meshes.find(p.CHILD);
        if (it == meshes.end())
            continue;
        glm::vec3 lo = it->second.min(), hi = it->second.max();
        // Width and height are the largest absolute x and z extents. A panel from x = -30 to 30
        // has width 30, and the same value results whichever side is larger.
        float width = std::max(std::fabs(lo.x), std::fabs(hi.x));
        float height = std::max(std::fabs(lo.z), std::fabs(hi.z));
        // Width codes are taken for both front and second front, and an empty code is skipped.
        for (bool front2 : {false, true}) {
            std::string w = class2WidthCode(width, front2);
            if (!w.empty())
                widthCodes.insert(w);
        }
        heightCodes.insert(class5HeightCode(height));
    }
    // Class 2 fronts get one texture per width code and class 5 fronts one per height code. Each
    // is a copy of the front's own request with "part" set to the code, stored as ARTNR_code; an
    // ident that already exists is kept, because emplace does not overwrite.
    for (const FrontRow& f : c.fronts) {
        if (f.STRECKART != 2 && f.STRECKART != 5)
            continue;
        auto base = c.textures.find(f.ARTNR);
        if (base == c.textures.end())
            throw RecipeError("front " + f.ARTNR + " has no texture");
        TextureRequest proto = base->second;
        for (const std::string& code : f.STRECKART == 2 ? widthCodes : heightCodes) {
            TextureRequest q = proto;
            q.params["part"] = code;
            q.origin = proto.origin + " (cut-to-size " + code + ")";
            c.textures.emplace(f.ARTNR + "_" + code, q);
        }
    }
}

// The stages run in order: load and validate the recipe, generate meshes, add front texture
// variants (which need mesh extents), paint textures, then render thumbnails from both meshes and
// images. Each parallel stage writes only its own index in pre-sized vectors, and the maps are
// filled afterwards on one thread.
BuiltCatalog buildCatalog(const std::string& recipeDir, const BuildOptions& options) {
    auto say = [&](const std::string& s) {
        if (options.progress)
            options.progress(s);
    };
    BuiltCatalog out;
    out.catalog = loadRecipe(recipeDir);
    Catalog& c = out.catalog;
    validateRows(c);
    say("recipe: " + std::to_string(c.alist.size()) + " ALIST rows, " + std::to_string(c.plist.size()) +
        " PLIST rows, " + std::to_string(c.meshes.size()) + " meshes");

    // Idents are copied into a vector so each parallel task has a fixed index into the result
    // vectors.
    std::vector<std::string> meshIdents;
    for (const auto& [ident, m] : c.meshes)
        meshIdents.push_back(ident);
    std::vector<Mesh> meshes(meshIdents.size());
    std::vector<QByteArray> meshBlobs(meshIdents.size());
    runParallel(meshIdents.size(), options.threads, [&](size_t i) {
        const MeshRequest& r = c.meshes.at(meshIdents[i]);
        try {
            meshes[i] = generateMesh(r.call);
            meshBlobs[i] = meshTo3ds(meshes[i], meshIdents[i]);
        } catch (const std::exception& e) {
            // Generation or encoding errors are rethrown with the recipe origin and the generator
            // call text.
            throw RecipeError(r.origin + ": mesh " + meshIdents[i] + " = " + r.call.text() + ": " + e.what());
        }
    });
    std::map<std::string, Mesh> meshByIdent;
    for (size_t i = 0; i < meshIdents.size(); ++i) {
        out.meshBlobs[meshIdents[i]] = meshBlobs[i];
        meshByIdent[meshIdents[i]] = std::move(meshes[i]);
    }
    say("meshes generated");

    addFrontTextureVariants(c, meshByIdent);
    std::vector<std::string> texIdents;
    for (const auto& [ident, t] : c.textures)
        texIdents.push_back(ident);
    std::vector<QImage> images(texIdents.size());
    std::vector<QByteArray> texBlobs(texIdents.size());
    runParallel(texIdents.size(), options.threads, [&](size_t i) {
        images[i] = paintTexture(texIdents[i], c.textures.at(texIdents[i]));
        // Textures are encoded at JPEG quality 88; thumbnails below use 90.
        texBlobs[i] = platform::media::encodeJpeg(images[i], 88);
    });
    std::map<std::string, QImage> imageByIdent;
    for (size_t i = 0; i < texIdents.size(); ++i) {
        out.textureBlobs[texIdents[i]] = texBlobs[i];
        imageByIdent[texIdents[i]] = std::move(images[i]);
    }
    say("textures painted: " + std::to_string(texIdents.size()));

    // The maker reads the finished mesh and image maps, so it is built only after both stages are
    // complete.
    ThumbnailMaker maker(c, meshByIdent, imageByIdent);
    std::vector<std::string> thumbIdents;
    for (const auto& [ident, t] : c.thumbs)
        thumbIdents.push_back(ident);
    std::vector<QByteArray> thumbBlobs(thumbIdents.size());
    runParallel(thumbIdents.size(), options.threads, [&](size_t i) {
        thumbBlobs[i] = platform::media::encodeJpeg(maker.make(c.thumbs.at(thumbIdents[i])), 90);
    });
    for (size_t i = 0; i < thumbIdents.size(); ++i)
        out.thumbBlobs[thumbIdents[i]] = thumbBlobs[i];
    say("thumbnails rendered: " + std::to_string(thumbIdents.size()));
    return out;
}

} // namespace catalog_builder
