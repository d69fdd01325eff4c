// Thumbnail composition from catalog rows, meshes and textures.
#include "thumbnails.h"

#include "catalog_rules.h"
#include "mesh_generators.h"
#include "thumbnail_renderer.h"

#include <cmath>

namespace catalog_builder {

namespace {

// The planner's start colours and handle (planner state defaults), and how
// the fixed materials look.
const char* const kStartHandle = "G127s";

// An opacity below 1 sends the part to renderParts' transparent pass.
struct SlotLook {
    const char* slot;
    const char* texture; // TEXTURE IDENT or nullptr
    QColor colour;
    float opacity;
};

// Slots not listed here are drawn flat grey. Entries with a texture leave colour invalid, so grey
// is also used when their texture is missing.
const SlotLook kSlots[] = {
    {"FRONT", "F978", {}, 1},
    {"FRONT2", "F935", {}, 1},
    {"KORPUS", "K142", {}, 1},
    {"APL", "A142", {}, 1},
    {"SOCKEL", "S142", {}, 1},
    {"AKZENT", "K142", {}, 1},
    {"PULT", "P109", {}, 1},
    {"REGAL", "K142", {}, 1},
    {"DEKOFARBE", "K142", {}, 1},
    {"NISCHE", "N142", {}, 1},
    {"LH", "L346", {}, 1},
    {"NORDIC", "O339", {}, 1},
    {"ORLA", "LG08", {}, 1},
    {"KAMBROSCREEN", "LS24", {}, 0.8f},
    {"FLIESE", "T100", {}, 1},
    {"WELE", "W100", {}, 1},
    {"FRONTGLAS", "MILCHGLAS", {}, 0.55f},
    {"FRONTGLAS2", "MILCHGLAS", {}, 0.55f},
    {"MILCHGLAS", "MILCHGLAS", {}, 0.55f},
    {"GLAS", nullptr, QColor(205, 220, 224), 0.35f},
    {"GLASHIGH", nullptr, QColor(210, 224, 228), 0.3f},
    {"GLASLOW", nullptr, QColor(200, 214, 218), 0.3f},
    {"CHROMCUBE", nullptr, QColor(206, 210, 216), 1},
    {"EDELSTAHLCUBE1", nullptr, QColor(182, 186, 190), 1},
    {"ALUCUBE1", nullptr, QColor(192, 195, 198), 1},
    {"ALUCUBE2", nullptr, QColor(200, 204, 210), 1},
    {"MATTVERNICKELT", nullptr, QColor(176, 173, 165), 1},
    {"ALUEDELSTAHLMIX", nullptr, QColor(184, 188, 192), 1},
    {"GOLD", nullptr, QColor(214, 176, 84), 1},
    {"WEISS", nullptr, QColor(246, 246, 244), 1},
    {"SCHWARZ", nullptr, QColor(34, 34, 36), 1},
    {"WINDOW", nullptr, QColor(240, 240, 238), 1},
};

// Linear search by name; the first match wins, and the pointer refers into the static table.
const SlotLook* slotLook(const std::string& slot) {
    for (const SlotLook& s : kSlots)
        if (slot == s.slot)
            return &s;
    return nullptr;
}

// Hinge side 1 hides names containing URECHTS or ORECHTS, and side 2 hides ULINKS or OLINKS; any
// other value hides nothing. For example, a name containing URECHTS disappears when ANSCHLAG is 1.
bool hiddenByHinge(const std::string& name, int anschlag) {
    if (anschlag == 1)
        return name.find("URECHTS") != std::string::npos || name.find("ORECHTS") != std::string::npos;
    if (anschlag == 2)
        return name.find("ULINKS") != std::string::npos || name.find("OLINKS") != std::string::npos;
    return false;
}

} // namespace

// Keeps references to meshes and pointers into catalog, so both must outlive the maker. All
// normals and indexes are built here, so make() and its helpers only read members. In the indexes
// for plist rows a repeated ARTNR collects all of its rows; in the other three indexes the last
// row wins.
ThumbnailMaker::ThumbnailMaker(const Catalog& catalog, const std::map<std::string, Mesh>& meshes,
                               const std::map<std::string, QImage>& textures)
    : meshes_(meshes) {
    for (const auto& [ident, img] : textures)
        textures_[ident] = img.convertToFormat(QImage::Format_RGB32);
    for (const auto& [ident, m] : meshes)
        normals_[ident] = vertexNormals(m);
    for (const PlistRow& p : catalog.plist)
        parts_[p.ARTNR].push_back(&p);
    for (const AlistRow& a : catalog.alist)
        alist_[a.ARTNR] = &a;
    for (const FrontRow& f : catalog.fronts)
        fronts_[f.ARTNR] = &f;
    for (const GriffRow& g : catalog.griffs)
        griffs_[g.ARTNR] = &g;
    // handle() scales this patch along x by a width of 29.6 and shifts it left by half of that,
    // 14.8.
    GeneratorCall patch;
    patch.name = "front";
    patch.args["w"] = Value::num(30);
    patch.args["h"] = Value::num(14);
    handlePatch_ = generateMesh(patch);
    handlePatchNormals_ = vertexNormals(handlePatch_);
}

const std::vector<glm::vec3>* ThumbnailMaker::normals(const std::string& ident) const {
    auto it = normals_.find(ident);
    return it == normals_.end() ? nullptr : &it->second;
}

const Mesh* ThumbnailMaker::mesh(const std::string& ident) const {
    auto it = meshes_.find(ident);
    return it == meshes_.end() ? nullptr : &it->second;
}

const QImage* ThumbnailMaker::texture(const std::string& ident) const {
    auto it = textures_.find(ident);
    return it == textures_.end() ? nullptr : &it->second;
}

// Each handler uses at(), so a source not present in the catalog throws std::out_of_range. A kind
// outside the switch yields a null image.
QImage ThumbnailMaker::make(const ThumbRequest& r) const {
    switch (r.kind) {
    case ThumbRequest::Kind::Article:
        return article(r.source);
    case ThumbRequest::Kind::Front:
        return front(r.source);
    case ThumbRequest::Kind::Handle:
        return handle(r.source);
    case ThumbRequest::Kind::Colour:
        return colour(r.source);
    }
    return {};
}

QImage ThumbnailMaker::article(const std::string& artnr) const {
    const AlistRow& row = *alist_.at(artnr);
    std::vector<DrawPart> parts;
    auto it = parts_.find(artnr);
    if (it != parts_.end())
        for (const PlistRow* p : it->second) {
            if (p->CHILD == "NISCHENLICHT" || hiddenByHinge(p->CHILD, row.ANSCHLAG))
                continue;
            DrawPart d;
            // Catalog Y becomes world z, which toView treats as up, and catalog Z is negated into
            // world y. A part at X 10, Y 72, Z 5 lands at (10, -5, 72).
            d.offset =
                glm::vec3(static_cast<float>(p->X), -static_cast<float>(p->Z), static_cast<float>(p->Y));
            std::string position = handlePositionOf(p->CHILD);
            std::string slot = p->MAT;
            std::string ident =
                position.empty() ? p->CHILD : handleMeshIdent(kStartHandle, position, p->SH, p->SV);
            if (!position.empty())
                slot = "CHROMCUBE";
            // The lookup happens before the flare check; a missing mesh leaves a null pointer,
            // which renderParts skips.
            d.mesh = mesh(ident);
            d.normals = normals(ident);
            if (slot == "LICHTFLARE" || slot == "APLFLARE")
                continue;
            // Own-material slots take their texture from EIGENMAT; the grey colour shows when that
            // texture is missing.
            if (slot == "EIGEN" || slot == "EIGENILUM") {
                d.texture = texture(p->EIGENMAT);
                d.colour = QColor(200, 200, 200);
            } else if (const SlotLook* look = slotLook(slot)) {
                d.texture = look->texture ? texture(look->texture) : nullptr;
                d.colour = look->colour.isValid() ? look->colour : QColor(200, 200, 200);
                d.opacity = look->opacity;
            } else {
                d.colour = QColor(200, 200, 200);
            }
            parts.push_back(d);
        }
    // Also taken when every part row was hidden or skipped above. Normals are left null, so
    // renderParts computes them.
    if (parts.empty()) { // an article without parts shows its coarse shape
        DrawPart d;
        d.mesh = mesh(row.SHAPE);
        d.texture = texture(row.MAP);
        parts.push_back(d);
    }
    return renderParts(parts);
}

// STRECKART 1, 2 and 5 select door meshes ending _1, _2 and _3; any other value uses the plain
// door. The door is textured with the front's own code.
QImage ThumbnailMaker::front(const std::string& code) const {
    const FrontRow& f = *fronts_.at(code);
    std::string door = "F_T60x78";
    if (f.STRECKART == 1)
        door += "_1";
    else if (f.STRECKART == 2)
        door += "_2";
    else if (f.STRECKART == 5)
        door += "_3";
    DrawPart d;
    d.mesh = mesh(door);
    d.normals = normals(door);
    d.texture = texture(code);
    DrawPart knob;
    // For SFRONT the knob mesh is null, so renderParts leaves it out. Otherwise the start handle
    // is drawn at a fixed place in the CHROMCUBE colour.
    knob.mesh = f.KAT == "SFRONT" ? nullptr : mesh(handleMeshIdent(kStartHandle, "GRIFFULINKS", "", "2"));
    knob.offset = glm::vec3(4.2f, -2.0f, 74.2f);
    knob.colour = QColor(206, 210, 216);
    return renderParts({d, knob});
}

QImage ThumbnailMaker::handle(const std::string& code) const {
    const GriffRow& g = *griffs_.at(code);
    std::string ident = handleMeshIdent(code, "GRIFFLADE", "60", "");
    const Mesh* m = mesh(ident);
    DrawPart h;
    h.mesh = m;
    h.normals = normals(ident);
    // For a MAT that is neither EIGEN nor in kSlots, the handle keeps DrawPart's default colour.
    if (g.MAT == "EIGEN") {
        h.texture = texture(g.EIGENMAT);
    } else if (const SlotLook* look = slotLook(g.MAT)) {
        h.colour = look->colour.isValid() ? look->colour : QColor(200, 200, 200);
    }
    // a piece of white front behind the handle, as wide as the handle needs
    float span = m ? std::max(m->max().x - m->min().x, m->max().z - m->min().z) : 10.0f;
    float patchScale = std::max(1.0f, (span + 8) / 29.6f);
    DrawPart patch;
    patch.mesh = &handlePatch_;
    patch.normals = &handlePatchNormals_;
    patch.texture = texture("F978");
    patch.scale = glm::vec3(patchScale, 1, 1);
    // y = 2 puts the patch farther from the viewer, since kViewDirection points toward +y.
    patch.offset = glm::vec3(-14.8f * patchScale, 2.0f, -6.8f);
    h.offset = glm::vec3(0, 0, 0);
    return renderParts({patch, h});
}

QImage ThumbnailMaker::colour(const std::string& artnr) const {
    const AlistRow& row = *alist_.at(artnr);
    // Falls back to the row's MAP texture. If neither texture exists, an 8×8 image is used so that
    // a swatch is still produced.
    const QImage* t = texture(colourTextureIdent(row.KAT, row.ARTNR));
    if (!t)
        t = texture(row.MAP);
    return t ? renderSwatch(*t) : renderSwatch(QImage(8, 8, QImage::Format_RGB32));
}

} // namespace catalog_builder
