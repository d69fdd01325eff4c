// Recipe folder → Catalog.
#include "recipe_loader.h"

#include "article_expander.h"
#include "catalog_rules.h"
#include "recipe_text.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace catalog_builder {

namespace fs = std::filesystem;

namespace {

// Parses the whole string as an int. A stoi failure (no digits, out of range) and leftover
// characters all end in one RecipeError naming `where`: "12a" stops with used = 2 < 3 and is
// rejected.
int toInt(const std::string& s, const std::string& where) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        if (used == s.size())
            return v;
    } catch (const std::exception&) {
    }
    throw RecipeError(where + ": not an integer: '" + s + "'");
}

// Same whole-string rule for doubles: "1.5" passes, while "1.5mm" stops at used = 3 of 5 and
// throws.
double toDouble(const std::string& s, const std::string& where) {
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        if (used == s.size())
            return v;
    } catch (const std::exception&) {
    }
    throw RecipeError(where + ": not a number: '" + s + "'");
}

// Takes only regular files whose extension equals ext exactly, dot included (".txt"), without
// descending into subfolders. The paths are sorted so the listing order of the directory never
// changes which files are read first.
std::vector<std::string> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext)
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Each row of textures.tsv becomes one TextureRequest, registered under its IDENT through
// addTexture.
void loadTextures(Catalog& c, const fs::path& dir) {
    TsvTable t = readTsv((dir / "textures.tsv").string());
    for (const TsvRow& r : t.rows) {
        TextureRequest q;
        q.origin = t.where(r);
        q.painter = t.cell(r, "PAINTER");
        std::string size = t.cell(r, "SIZE");
        // SIZE is split at the first 'x': "512x256" gives width 512 and height 256. "512" alone
        // throws here, and "512x" throws in toInt on the empty height.
        size_t x = size.find('x');
        if (x == std::string::npos)
            throw RecipeError(q.origin + ": SIZE must be WIDTHxHEIGHT");
        q.width = toInt(size.substr(0, x), q.origin);
        q.height = toInt(size.substr(x + 1), q.origin);
        // PARAMS words such as "base=#aabbcc seed=3" fill params. A repeated key keeps its last
        // value, and a word without '=' stores an empty value.
        for (const std::string& w : splitWords(t.cell(r, "PARAMS"))) {
            auto [k, v] = splitOption(w);
            q.params[k] = v;
        }
        c.addTexture(t.cell(r, "IDENT"), q);
    }
}

// Each colour row becomes an article row with fixed 10 x 10 x 1 dimensions, shape "SHPFARBE" and
// ARTNRNEU equal to ARTNR. It also queues a Colour thumbnail under its ARTNR.
void loadColours(Catalog& c, const fs::path& dir) {
    TsvTable t = readTsv((dir / "colours.tsv").string());
    for (const TsvRow& r : t.rows) {
        AlistRow a;
        a.origin = t.where(r);
        a.ARTNR = t.cell(r, "ARTNR");
        a.ARTNRNEU = a.ARTNR;
        a.KAT = t.cell(r, "KAT");
        a.SORTFELD = toInt(t.cell(r, "SORTFELD"), a.origin);
        a.T1 = t.cell(r, "T1");
        a.T1E = t.cell(r, "T1E");
        a.T2 = t.cell(r, "T2");
        a.T2E = t.cell(r, "T2E");
        a.KZ = t.cell(r, "KZ");
        a.BREITE = 10;
        a.TIEFE = 10;
        a.HOEHE = 1;
        a.SHAPE = "SHPFARBE";
        a.MAP = colourTextureIdent(a.KAT, a.ARTNR);
        a.THUMBIDENT = a.ARTNR;
        c.alist.push_back(a);
        // thumbs is keyed by ident, so a later row with the same ARTNR replaces the earlier
        // request.
        c.thumbs[a.THUMBIDENT] = ThumbRequest{ThumbRequest::Kind::Colour, a.ARTNR};
    }
}

void loadFronts(Catalog& c, const fs::path& dir) {
    TsvTable t = readTsv((dir / "fronts.tsv").string());
    TsvTable s = readTsv((dir / "front_surroundings.tsv").string());
    // Maps each surroundings row's ARTNR to its cells, keyed by header name, for every column but
    // the first. Two rows with one ARTNR merge, with the later cells winning.
    std::map<std::string, std::map<std::string, std::string>> surroundings;
    for (const TsvRow& r : s.rows)
        for (size_t i = 1; i < s.header.size(); ++i)
            surroundings[s.cell(r, "ARTNR")][s.header[i]] = s.cell(r, s.header[i]);
    for (const TsvRow& r : t.rows) {
        FrontRow f;
        std::string where = t.where(r);
        f.ARTNR = t.cell(r, "ARTNR");
        f.ARTNRNEU = t.cell(r, "ARTNRNEU");
        f.KAT = t.cell(r, "KAT");
        f.SORTFELD = toInt(t.cell(r, "SORTFELD"), where);
        f.T1 = t.cell(r, "T1");
        f.T1E = t.cell(r, "T1E");
        f.T2 = t.cell(r, "T2");
        f.T2E = t.cell(r, "T2E");
        f.KZ = t.cell(r, "KZ");
        f.FRONTART = t.cell(r, "FRONTART");
        f.GLAS = t.cell(r, "GLAS");
        f.STRECKART = toInt(t.cell(r, "STRECKART"), where);
        f.THUMBIDENT = f.ARTNR;
        // Every front needs a surroundings row; a missing one aborts the load at the front's line.
        auto it = surroundings.find(f.ARTNR);
        if (it == surroundings.end())
            throw RecipeError(where + ": front " + f.ARTNR + " has no row in front_surroundings.tsv");
        f.surroundings = it->second;
        c.fronts.push_back(f);
        c.thumbs[f.THUMBIDENT] = ThumbRequest{ThumbRequest::Kind::Front, f.ARTNR};
    }
    TsvTable a = readTsv((dir / "frontarten.tsv").string());
    // In frontarten.tsv every column after the first must hold a number. It is stored as a scale
    // under its header name.
    for (const TsvRow& r : a.rows) {
        FrontArtRow fa;
        fa.IDENT = a.cell(r, "IDENT");
        for (size_t i = 1; i < a.header.size(); ++i)
            fa.scales[a.header[i]] = toDouble(a.cell(r, a.header[i]), a.where(r));
        c.frontArts.push_back(fa);
    }
}

void loadHandles(Catalog& c, const fs::path& dir) {
    TsvTable t = readTsv((dir / "handles.tsv").string());
    Scope none;
    for (const TsvRow& r : t.rows) {
        GriffRow g;
        g.ARTNR = t.cell(r, "ARTNR");
        g.ARTNRNEU = t.cell(r, "ARTNRNEU");
        g.KAT = t.cell(r, "KAT");
        g.T1 = t.cell(r, "T1");
        g.T1E = t.cell(r, "T1E");
        g.T2 = t.cell(r, "T2");
        g.T2E = t.cell(r, "T2E");
        g.KZ = t.cell(r, "KZ");
        g.MAT = t.cell(r, "MAT");
        g.EIGENMAT = t.cell(r, "EIGENMAT");
        g.THUMBIDENT = g.ARTNR;
        // SHAPE is parsed as a generator call. Its name and arguments later become the base of
        // every mesh of this handle in addDerivedMeshes.
        g.shape = parseCall(t.cell(r, "SHAPE"), none);
        c.griffs.push_back(g);
        c.thumbs[g.THUMBIDENT] = ThumbRequest{ThumbRequest::Kind::Handle, g.ARTNR};
    }
}

void loadMeshes(Catalog& c, const fs::path& dir) {
    std::string path = (dir / "meshes.txt").string();
    Scope none;
    // Every block in meshes.txt must be [meshes]. Each of its lines adds a mesh whose ident is the
    // keyword and whose call is the rest, with that line as origin.
    for (const Block& b : readBlocks(path)) {
        if (b.kind != "meshes")
            throw RecipeError(b.where(b.line) + ": expected [meshes]");
        for (const BlockLine& l : b.lines)
            c.addMesh(l.keyword, parseCall(l.rest, none), b.where(l.line));
    }
}

} // namespace

void addDerivedMeshes(Catalog& catalog) {
    // Iterates a copy so the meshes added below are not themselves visited and expanded again.
    // Otherwise a derived "F_1" could yield "F_1_1".
    std::vector<std::pair<std::string, MeshRequest>> base(catalog.meshes.begin(), catalog.meshes.end());
    for (const auto& [ident, req] : base) {
        if (isFrontPanel(ident)) {
            // A front panel "F" gets "F_1" and "F_3" with style 1 and 3, plus "F_2" only when
            // hasFrontTUVariant holds. All keep the base mesh's origin.
            catalog.addMesh(ident + "_1", req.call.with("style", Value::num(1)), req.origin);
            catalog.addMesh(ident + "_3", req.call.with("style", Value::num(3)), req.origin);
            if (hasFrontTUVariant(ident))
                catalog.addMesh(ident + "_2", req.call.with("style", Value::num(2)), req.origin);
        }
        // Checked independently of the panel test, so one ident can get both the style variants
        // and "_RANCH".
        if (isGlassFront(ident))
            catalog.addMesh(ident + "_RANCH", req.call.with("ranch", Value::num(1)), req.origin);
    }

    // Handle parts in use: position with the SH (drawers) or SV (doors) value.
    struct Use {
        std::string position, sh, sv;
        // Orders by all three fields so the set keeps each distinct (position, SH, SV) once.
        bool operator<(const Use& o) const {
            return std::tie(position, sh, sv) < std::tie(o.position, o.sh, o.sv);
        }
    };
    std::set<Use> uses;
    // A drawer use keeps SH and blanks SV; any other position keeps SV and blanks SH. Two door
    // rows that differ only in SH therefore collapse into one use.
    for (const PlistRow& p : catalog.plist) {
        std::string pos = handlePositionOf(p.CHILD);
        if (pos.empty())
            continue;
        // A CHILD that handlePositionOf recognises must be exactly the position name; any other
        // text in it is rejected.
        if (p.CHILD != pos)
            throw RecipeError("part " + p.CHILD + " of " + p.ARTNR +
                              ": handle parts are named by position only");
        uses.insert(
            Use{pos, pos == "GRIFFLADE" ? p.SH : std::string(), pos == "GRIFFLADE" ? std::string() : p.SV});
    }
    // One mesh per handle and use: 3 handles and 4 distinct uses give up to 12 handle meshes.
    for (const GriffRow& g : catalog.griffs) {
        for (const Use& u : uses) {
            GeneratorCall call;
            call.name = "handle";
            // Starts from the SHAPE call's arguments, then adds its name as "shape" and the
            // position without its first five characters as "pos" ("GRIFFLADE" gives "LADE").
            call.args = g.shape.args;
            call.args["shape"] = Value::str(g.shape.name);
            call.args["pos"] = Value::str(u.position.substr(5));
            // Only handles that pass isVariantHandle get a span. Drawer uses take SH as a number
            // ("60" gives 60); other uses map SV "1" to 20, "2" to 40 and anything else to 80.
            if (isVariantHandle(g.ARTNR)) {
                // drawer handles follow the drawer width, door handles the height class
                call.args["span"] = u.position == "GRIFFLADE"
                                        ? Value::num(std::stod(u.sh))
                                        : Value::num(u.sv == "1" ? 20 : (u.sv == "2" ? 40 : 80));
            }
            // handleMeshIdent can map several uses to one ident. The first use built keeps the
            // mesh, and later ones are skipped only when the existing mesh is a "handle" call.
            std::string ident = handleMeshIdent(g.ARTNR, u.position, u.sh, u.sv);
            auto it = catalog.meshes.find(ident);
            // two drawer widths sharing their first two digits share a mesh
            if (it != catalog.meshes.end() && it->second.call.name == "handle")
                continue;
            // The origin names the handle's ARTNR so errors point back to handles.tsv.
            catalog.addMesh(ident, call, "handles.tsv " + g.ARTNR);
        }
    }
}

Catalog loadRecipe(const std::string& recipeDir) {
    fs::path dir(recipeDir);
    Catalog c;
    // Thumbnails from colours, fronts and handles are registered before articles are expanded. The
    // article pass below then only fills in idents that have none.
    loadTextures(c, dir);
    loadColours(c, dir);
    loadFronts(c, dir);
    loadHandles(c, dir);
    loadMeshes(c, dir);

    std::map<std::string, Block> models;
    // Models from every .txt file in models/ are collected before any article file is expanded.
    // Each block must be [model NAME] with a non-empty name that is unique across all files.
    for (const std::string& f : filesIn(dir / "models", ".txt"))
        for (const Block& b : readBlocks(f)) {
            if (b.kind != "model" || b.name.empty())
                throw RecipeError(b.where(b.line) + ": expected [model NAME]");
            // emplace keeps the first definition; the error reports the location of the second.
            if (!models.emplace(b.name, b).second)
                throw RecipeError(b.where(b.line) + ": model " + b.name + " defined twice");
        }
    ArticleExpander expander(c, models);
    for (const std::string& f : filesIn(dir / "articles", ".txt"))
        expander.expandFile(readBlocks(f));
    // An article whose THUMBIDENT already has a request, such as a colour with the same ident,
    // keeps that request.
    for (const AlistRow& a : c.alist)
        if (!c.thumbs.count(a.THUMBIDENT))
            c.thumbs[a.THUMBIDENT] = ThumbRequest{ThumbRequest::Kind::Article, a.ARTNR};

    // Runs last so it sees every mesh and PLIST row present after article expansion.
    addDerivedMeshes(c);
    return c;
}

} // namespace catalog_builder
