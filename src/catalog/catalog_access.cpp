// Catalog pictures and meshes, decoded once per row and shared.
#include "catalog/catalog_access.h"

#include "platform/media/bitmap_mirror.h"
#include "platform/media/blob_picture.h"
#include "platform/media/jpeg_codec.h"
#include "platform/media/media_error.h"
#include "platform/media/three_ds_reader.h"

namespace catalog {

using platform::db::LocateOption;
using platform::scene::Picture;

bool locateTexture(Planner& p, const QString& code) {
    return p.db().queryTEXTURE.locate("IDENT", code, LocateOption::Exact);
}

// The cache is keyed by IDENT. A closed or empty TEXTURE rowset gives a null picture and leaves
// the cache untouched.
Picture JPGImage(Planner& p) {
    auto& q = p.db().queryTEXTURE;
    if (!q.isOpen() || q.isEmpty())
        return {};
    const QString ident = q.asText("IDENT");
    auto& cache = p.db().textureCache;
    if (const auto it = cache.constFind(ident); it != cache.constEnd())
        return it.value();
    // Only the header is read now: the pixels are decoded when they are
    // drawn (or otherwise asked for), and no decoded copy is kept.
    const QByteArray jpeg = q.asBlob("JPG");
    // Only the JPEG's size is taken now. The blob and the decoder function go into the picture,
    // which decodes later.
    const Picture picture =
        Picture::fromSource(jpeg, platform::media::jpegSize(jpeg), &platform::media::decodeJpegOrNull);
    // The picture is cached even when it is null, so the row's blob is not read again.
    cache.insert(ident, picture);
    return picture;
}

QByteArray textureJpeg(Planner& p, const Picture& picture) {
    if (!p.catalog || picture.isNull())
        return {};
    // Without a catalog, or for a null picture, the result is empty. Otherwise it is the bytes the
    // picture holds as its source.
    return picture.source();
}

Picture loadTexture(Planner& p, const QString& code, bool* found) {
    // found is set before reading. On a miss, JPGImage still reads the row that was current, so an
    // unknown code can still return a picture.
    const bool ok = locateTexture(p, code);
    if (found)
        *found = ok;
    return JPGImage(p);
}

void blobToPicture(QImage& bitmap, const platform::db::RowSet& dataset, const QString& field) {
    platform::media::blobToPicture(dataset.asBlob(field), bitmap);
}

void loadMesh(Planner& p, platform::scene::FreeForm& mesh, platform::db::RowSet& dataset, const QString& ident,
              const QString& field) {
    // The match is a prefix match. On a miss the message is shown and loading carries on with the
    // current row, not stopping.
    if (!dataset.locate("IDENT", ident, LocateOption::Prefix))
        p.ui.message(ident + " not found!");
    if (dataset.isEmpty()) {
        p.ui.message("Stream not readable");
        return;
    }
    const QString rowIdent = dataset.asText("IDENT");
    auto& cache = p.db().meshCache;
    // Only queryMESH's 3DS field is cached by IDENT. Another dataset or field could hold different
    // data under the same IDENT.
    const bool cacheable = &dataset == &p.db().queryMESH && field == "3DS";
    if (cacheable)
        if (auto it = cache.find(rowIdent); it != cache.end()) {
            mesh.setMesh(it->second);
            return;
        }
    try {
        // If read3ds throws, nothing is cached and setMesh is never called, so the mesh keeps its
        // old data.
        auto data = std::make_shared<const platform::media::MeshData>(platform::media::read3ds(dataset.asBlob(field)));
        if (cacheable)
            cache.emplace(rowIdent, data);
        mesh.setMesh(std::move(data));
    } catch (const std::exception&) {
        p.ui.message("Stream not readable");
    }
}

void loadMesh(Planner& p, platform::scene::FreeForm& mesh, const QString& ident) {
    loadMesh(p, mesh, p.db().queryMESH, ident, "3DS");
}

void bitmapMirror(QImage& bitmap) { platform::media::mirrorBitmap(bitmap); }

QString articleNumberOf(const QString& objectName) {
    const int first = objectName.indexOf('_');
    if (first < 0)
        return {};
    // The text after the first "_" is cut to 100 characters. For "W_A123  _x", rest is "A123  _x"
    // and number is "A123". Only trailing spaces are trimmed.
    const QString rest = objectName.mid(first + 1, 100);
    const int second = rest.indexOf('_');
    if (second < 0)
        return {};
    QString number = rest.left(second);
    while (number.endsWith(' '))
        number.chop(1);
    return number;
}

QVariant INFO(Planner& p, const platform::scene::SceneObject* object, const QString& field) {
    if (!object)
        return QString();
    auto& q = p.db().queryARTIKELINFO;
    // The locate result is ignored, so an unknown number reads field from whatever row was current
    // before.
    q.locate("ARTNR", articleNumberOf(object->name), LocateOption::Exact);
    return q.value(field);
}

} // namespace catalog
