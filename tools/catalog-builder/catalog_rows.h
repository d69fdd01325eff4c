// The catalog as the builder holds it before writing: rows of the catalog
// tables plus the meshes and textures still to be generated.
#pragma once

#include "expression.h"

#include <map>
#include <string>
#include <vector>

namespace catalog_builder {

// A named generator with evaluated arguments, e.g. carcase(w=60,h=78,d=56).
struct GeneratorCall {
    std::string name;
    std::map<std::string, Value> args;

    std::string text() const; // canonical form, used to compare two calls
    double num(const std::string& key) const;
    double num(const std::string& key, double fallback) const;
    std::string str(const std::string& key, const std::string& fallback = {}) const;
    bool has(const std::string& key) const { return args.count(key) != 0; }
    GeneratorCall with(const std::string& key, Value v) const;
};

// Parses "name(k=expr, ...)" and evaluates the argument expressions.
GeneratorCall parseCall(const std::string& text, const Scope& scope);

struct AlistRow {
    std::string ARTNR, ARTNRNEU, KAT;
    int SORTFELD = 0;
    std::string T1, T1E, T2, T2E;
    double BREITE = 0, TIEFE = 0, HOEHE = 0, ABSTANDBODEN = 0;
    std::string MAP, SHAPE, TYP;
    int ANSCHLAG = 0;
    std::string UHL, UHR, UHM, KRANZ, LB, PHINWEIS, PHINWEISE, THUMBIDENT, KZ;
    std::string origin; // recipe file and line, for messages
};

struct PlistRow {
    std::string ARTNR;
    int POS = 0;
    std::string CHILD, MAT, EIGENMAT, SH, SV;
    double X = 0, Y = 0, Z = 0, ROT = 0, TURN = 0;
};

struct FrontRow {
    std::string ARTNR, ARTNRNEU, KAT;
    int SORTFELD = 0;
    std::string T1, T1E, T2, T2E, THUMBIDENT, KZ, FRONTART, GLAS;
    int STRECKART = 0;
    std::map<std::string, std::string> surroundings; // AKZENT, APL, ... WAND
};

struct FrontArtRow {
    std::string IDENT;
    std::map<std::string, double> scales; // SCALE2 ... SCALE90
};

struct GriffRow {
    std::string ARTNR, ARTNRNEU, KAT, T1, T1E, T2, T2E, THUMBIDENT, KZ, MAT, EIGENMAT;
    GeneratorCall shape; // how its meshes look, e.g. bow(length=12.8)
};

struct MeshRequest {
    GeneratorCall call;
    std::string origin;
};

struct TextureRequest {
    std::string painter;
    std::map<std::string, std::string> params;
    int width = 256, height = 256;
    std::string origin;
};

// One thumbnail: either a drawing of an article's parts or a swatch.
struct ThumbRequest {
    enum class Kind { Article, Colour, Front, Handle } kind = Kind::Article;
    std::string source; // ARTNR of the ALIST/FRONT/GRIFF row, or texture IDENT
};

struct Catalog {
    std::vector<AlistRow> alist;
    std::vector<PlistRow> plist;
    std::vector<FrontRow> fronts;
    std::vector<FrontArtRow> frontArts;
    std::vector<GriffRow> griffs;
    std::map<std::string, MeshRequest> meshes;
    std::map<std::string, TextureRequest> textures;
    std::map<std::string, ThumbRequest> thumbs;

    // Adds a mesh; the same IDENT twice must name the same generator call.
    void addMesh(const std::string& ident, const GeneratorCall& call, const std::string& origin);
    void addTexture(const std::string& ident, const TextureRequest& request);
};

} // namespace catalog_builder
