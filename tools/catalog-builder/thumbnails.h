// What each thumbnail shows: an article drawn from its parts with the
// planner's start colours and handle, a front as a door in its colour and
// construction, a handle on a piece of front, a colour as a swatch.
#pragma once

#include "catalog_rows.h"
#include "mesh.h"

#include <QImage>

#include <map>
#include <string>

namespace catalog_builder {

class ThumbnailMaker {
  public:
    ThumbnailMaker(const Catalog& catalog, const std::map<std::string, Mesh>& meshes,
                   const std::map<std::string, QImage>& textures);

    QImage make(const ThumbRequest& request) const; // thread-safe

  private:
    QImage article(const std::string& artnr) const;
    QImage front(const std::string& code) const;
    QImage handle(const std::string& code) const;
    QImage colour(const std::string& artnr) const;
    const Mesh* mesh(const std::string& ident) const;
    const QImage* texture(const std::string& ident) const;

    const std::vector<glm::vec3>* normals(const std::string& ident) const;

    const std::map<std::string, Mesh>& meshes_;
    std::map<std::string, QImage> textures_;                // as Format_RGB32 for sampling
    std::map<std::string, std::vector<glm::vec3>> normals_; // per mesh, shared by all thumbnails
    std::map<std::string, std::vector<const PlistRow*>> parts_;
    std::map<std::string, const AlistRow*> alist_;
    std::map<std::string, const FrontRow*> fronts_;
    std::map<std::string, const GriffRow*> griffs_;
    Mesh handlePatch_; // a piece of front behind handle thumbnails
    std::vector<glm::vec3> handlePatchNormals_;
};

} // namespace catalog_builder
