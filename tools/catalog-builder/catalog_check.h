// Consistency check of a catalog file against the planner's rules: every
// tree key has rows, every mesh, texture and thumbnail a row names exists
// (handle meshes for every handle and position, front and glass variants,
// cut-to-size front textures), matching surroundings resolve, the planner's
// start codes and fixed textures exist, no article number contains "_".
#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace catalog_builder {

struct CheckReport {
    std::vector<std::string> problems;
    std::map<std::string, long long> counts; // rows per table, blob bytes
};

// Tree keys whose nodes never fill the selector, so they need no rows.
const std::vector<std::string>& keysWithoutRows();

// Opens the file read-only. decodeBlobs: also parse every 3DS blob and decode
// every JPEG (slower, finds damaged pictures and meshes).
CheckReport checkCatalog(const QString& path, const QString& password, const std::string& treesDir,
                         bool decodeBlobs = true);

} // namespace catalog_builder
