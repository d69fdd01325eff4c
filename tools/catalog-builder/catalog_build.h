// The whole build: recipe → rows, meshes as 3DS blobs, textures and
// thumbnails as JPEG blobs, ready to be written into the catalog file.
#pragma once

#include "catalog_rows.h"
#include "mesh.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <map>
#include <string>

namespace catalog_builder {

struct BuiltCatalog {
    Catalog catalog;
    std::map<std::string, QByteArray> meshBlobs;    // MESH.3DS by IDENT
    std::map<std::string, QByteArray> textureBlobs; // TEXTURE.JPG by IDENT
    std::map<std::string, QByteArray> thumbBlobs;   // THUMB.THUMB by IDENT
};

struct BuildOptions {
    int threads = 2;
    std::function<void(const std::string&)> progress; // may be empty
};

BuiltCatalog buildCatalog(const std::string& recipeDir, const BuildOptions& options = {});

// Rules the builder enforces on the rows before it spends time on pictures:
// unique keys, no "_" in article numbers, known generators and painters.
void validateRows(const Catalog& catalog);

// Cut-to-size textures of construction classes 2 (code_<width>) and 5
// (code_<units>) for every front panel width and height the parts use.
void addFrontTextureVariants(Catalog& catalog, const std::map<std::string, Mesh>& meshes);

} // namespace catalog_builder
