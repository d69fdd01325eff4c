// Reading pictures and meshes out of the catalog: texture loading through the
// current TEXTURE row, blob-to-picture, the mesh loader with its begins-with
// match, bitmap mirroring, and INFO (a catalog field of the article a scene
// object represents).
#pragma once

#include "core/planner.h"

#include <QImage>
#include <QVariant>

namespace catalog {

using core::Planner;

// Locates the TEXTURE row whose IDENT equals code (exact).  On failure the
// row that was current stays current.
bool locateTexture(Planner& p, const QString& code);

// The picture of the current TEXTURE row (the hidden data-bound JPGImage).
// Each row is read once and then shared; the picture holds the row's JPEG
// and is decoded whenever its pixels are asked for (the renderer does so
// once per upload).  A row whose JPEG header cannot be read gives a null
// picture.
platform::scene::Picture JPGImage(Planner& p);

// The JPEG a picture of JPGImage is decoded from, as the catalog holds it;
// empty for any other picture (a changed copy included).
QByteArray textureJpeg(Planner& p, const platform::scene::Picture& picture);

// Texture loading as the set-up and the slots use it: locate, then the
// picture of whatever row is current.  found tells whether the code exists.
platform::scene::Picture loadTexture(Planner& p, const QString& code, bool* found = nullptr);

// Decodes the JPEG blob in the named field of the dataset's current row into
// bitmap (24 bits, the JPEG's size).  Throws platform::media::MediaError when
// the blob is no JPEG; bitmap is then unchanged.
void blobToPicture(QImage& bitmap, const platform::db::RowSet& dataset, const QString& field);

// Loads the mesh stored under ident into mesh: the first row of the dataset
// whose IDENT begins with ident; if there is none, "<ident> not found!" is
// shown and the current row is used.  A blob that cannot be read shows
// "Stream not readable" and the mesh keeps what it had.  Meshes are decoded
// once per row and shared.
void loadMesh(Planner& p, platform::scene::FreeForm& mesh, platform::db::RowSet& dataset, const QString& ident,
              const QString& field = "3DS");
// The same with queryMESH, as every caller in the planner uses it.
void loadMesh(Planner& p, platform::scene::FreeForm& mesh, const QString& ident);

// Left-right mirror in place (mirrored window textures).
void bitmapMirror(QImage& bitmap);

// The article number an object's name carries: the text after the first "_"
// (at most 100 characters) up to the next "_", right-trimmed; empty when
// there is no second "_".
QString articleNumberOf(const QString& objectName);

// INFO: the named ALIST field of the article the object represents, looked up
// in queryARTIKELINFO.  An absent object gives an empty text; an unknown
// article number leaves the previous row current and reads from it.
QVariant INFO(Planner& p, const platform::scene::SceneObject* object, const QString& field);

} // namespace catalog
