// 3DS writer: nested chunks with back-patched lengths, little-endian throughout.
#include "platform/media/three_ds_writer.h"

#include "platform/media/media_error.h"
#include "platform/media/three_ds_chunks.h"

#include <QSet>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace platform::media {

namespace {

// 3DS vertex, face and face-group counts are stored as uint16.
constexpr size_t kMaxCount = 0xFFFF;

// begin and end calls must pair and nest; open_ is a stack of start offsets for chunks still
// awaiting their length.
class ChunkWriter {
  public:
    void begin(uint16_t id) {
        // The offset is taken before the header, so the length patched in end covers the header
        // too.
        open_.push_back(out_.size());
        u16(id);
        u32(0); // patched in end()
    }
    void end() {
        const qsizetype start = open_.back();
        open_.pop_back();
        // The length spans header, body and all nested chunks; a chunk with no body measures 6.
        const auto length = static_cast<uint32_t>(out_.size() - start);
        qToLittleEndian(length, out_.data() + start + 2);
    }
    // qToLittleEndian reorders the value's bytes and raw appends them in memory order, giving
    // little-endian output on any host.
    void u16(uint16_t v) { raw(qToLittleEndian(v)); }
    void u32(uint32_t v) { raw(qToLittleEndian(v)); }
    void f32(float v) {
        // memcpy copies the float's bit pattern without type-punning through a pointer.
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void u8(uint8_t v) { out_.append(static_cast<char>(v)); }
    void cstring(const QByteArray& text) {
        out_.append(text);
        out_.append('\0');
    }
    QByteArray take() { return std::move(out_); }

  private:
    template <typename T> void raw(T v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    QByteArray out_;
    std::vector<qsizetype> open_;
};

QByteArray checkedName(const QString& name, const char* what) {
    const QByteArray latin1 = name.toLatin1();
    // Characters outside Latin-1 change in the round trip, so the comparison fails; an embedded
    // NUL would end the C string early.
    if (QString::fromLatin1(latin1) != name || latin1.contains('\0'))
        throw MediaError(QStringLiteral("3DS %1 name not representable: %2").arg(QLatin1String(what), name));
    return latin1;
}

void validate(const ThreeDsObject& o, const QSet<QString>& materialNames) {
    const QString who = QStringLiteral("3DS object \"%1\": ").arg(o.name);
    if (o.faces.empty())
        throw MediaError(who + QStringLiteral("no faces"));
    // Both counts must fit the uint16 count fields and indices.
    if (o.vertices.size() > kMaxCount || o.faces.size() > kMaxCount)
        throw MediaError(who + QStringLiteral("more than 65535 vertices or faces"));
    if (!o.texCoords.empty() && o.texCoords.size() != o.vertices.size())
        throw MediaError(who + QStringLiteral("texture coordinates do not match the vertices"));
    if (!o.smoothingGroups.empty() && o.smoothingGroups.size() != o.faces.size())
        throw MediaError(who + QStringLiteral("smoothing groups do not match the faces"));
    for (const glm::vec3& v : o.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw MediaError(who + QStringLiteral("non-finite vertex"));
    }
    for (const glm::vec2& t : o.texCoords) {
        if (!std::isfinite(t.x) || !std::isfinite(t.y))
            throw MediaError(who + QStringLiteral("non-finite texture coordinate"));
    }
    for (const auto& face : o.faces) {
        for (uint16_t index : face) {
            // Indices are uint16, so this also rules out vertices at positions 65535 and above.
            if (index >= o.vertices.size())
                throw MediaError(who + QStringLiteral("face index %1 out of range").arg(index));
        }
    }
    for (const ThreeDsFaceGroup& group : o.materialGroups) {
        // Groups may name only materials passed to write3ds, so every FaceMaterial refers to a
        // written MATERIAL chunk.
        if (!materialNames.contains(group.material))
            throw MediaError(who + QStringLiteral("material \"%1\" is not defined").arg(group.material));
        if (group.faces.size() > kMaxCount)
            throw MediaError(who + QStringLiteral("too many faces in a material group"));
        for (uint16_t face : group.faces) {
            if (face >= o.faces.size())
                throw MediaError(who + QStringLiteral("material face %1 out of range").arg(face));
        }
    }
}

uint8_t colourByte(float channel) {
    // Channels are clamped to 0..1 and NaN or infinity becomes 0; 0.5 gives lround(127.5) = 128.
    const float clamped = std::isfinite(channel) ? std::fmin(std::fmax(channel, 0.0f), 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

void writeMaterial(ChunkWriter& w, const ThreeDsMaterial& m) {
    w.begin(chunk3ds::Material);
    w.begin(chunk3ds::MaterialName);
    // Checked again here though write3ds already checked every name before writing began.
    w.cstring(checkedName(m.name, "material"));
    w.end();
    w.begin(chunk3ds::MaterialDiffuse);
    w.begin(chunk3ds::Color24);
    w.u8(colourByte(m.diffuse.r));
    w.u8(colourByte(m.diffuse.g));
    w.u8(colourByte(m.diffuse.b));
    w.end();
    w.end();
    w.end();
}

void writeObject(ChunkWriter& w, const ThreeDsObject& o) {
    w.begin(chunk3ds::Object);
    w.cstring(checkedName(o.name, "object"));
    w.begin(chunk3ds::TriMesh);

    w.begin(chunk3ds::VertexList);
    // validate capped the count at 65535, so the narrowing cast keeps it exact.
    w.u16(static_cast<uint16_t>(o.vertices.size()));
    for (const glm::vec3& v : o.vertices) {
        w.f32(v.x);
        w.f32(v.y);
        w.f32(v.z);
    }
    w.end();

    if (!o.texCoords.empty()) {
        w.begin(chunk3ds::MapList);
        w.u16(static_cast<uint16_t>(o.texCoords.size()));
        for (const glm::vec2& t : o.texCoords) {
            w.f32(t.x);
            w.f32(t.y);
        }
        w.end();
    }

    // Identity rotation rows, then zero translation.
    w.begin(chunk3ds::LocalMatrix);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            w.f32(row == col ? 1.0f : 0.0f);
    }
    for (int i = 0; i < 3; ++i)
        w.f32(0.0f);
    w.end();

    w.begin(chunk3ds::FaceList);
    w.u16(static_cast<uint16_t>(o.faces.size()));
    for (const auto& face : o.faces) {
        for (uint16_t index : face)
            w.u16(index);
        w.u16(0x0007); // all three edges visible
    }
    // Material groups and smoothing masks are nested inside the face list, after the face records,
    // where the scanner looks for them.
    for (const ThreeDsFaceGroup& group : o.materialGroups) {
        w.begin(chunk3ds::FaceMaterial);
        // Unchecked conversion is enough: validate required this name to equal a material name
        // that checkedName accepted.
        w.cstring(group.material.toLatin1());
        w.u16(static_cast<uint16_t>(group.faces.size()));
        for (uint16_t face : group.faces)
            w.u16(face);
        w.end();
    }
    if (!o.smoothingGroups.empty()) {
        w.begin(chunk3ds::SmoothGroup);
        // One mask per face in face order; the chunk carries no count of its own.
        for (uint32_t mask : o.smoothingGroups)
            w.u32(mask);
        w.end();
    }
    w.end(); // FaceList

    w.end(); // TriMesh
    w.end(); // Object
}

} // namespace

QByteArray write3ds(const std::vector<ThreeDsObject>& objects,
                    const std::vector<ThreeDsMaterial>& materials) {
    // At least one object is required, so the file always has a mesh for a reader to load.
    if (objects.empty())
        throw MediaError(QStringLiteral("No mesh objects to write"));
    QSet<QString> materialNames;
    for (const ThreeDsMaterial& m : materials) {
        // Every name is checked and every object validated before a byte is written, so a failure
        // leaves no partial output.
        checkedName(m.name, "material");
        materialNames.insert(m.name);
    }
    for (const ThreeDsObject& o : objects) {
        checkedName(o.name, "object");
        validate(o, materialNames);
    }

    ChunkWriter w;
    w.begin(chunk3ds::Main);
    w.begin(chunk3ds::Version);
    // Version 3 is written both as the file version and as the mesh version below.
    w.u32(3);
    w.end();
    w.begin(chunk3ds::Edit);
    w.begin(chunk3ds::MeshVersion);
    w.u32(3);
    w.end();
    for (const ThreeDsMaterial& m : materials)
        writeMaterial(w, m);
    // A master scale of 1 leaves vertex coordinates unscaled for readers that apply it.
    w.begin(chunk3ds::MasterScale);
    w.f32(1.0f);
    w.end();
    for (const ThreeDsObject& o : objects)
        writeObject(w, o);
    w.end(); // Edit
    w.end(); // Main
    return w.take();
}

} // namespace platform::media
