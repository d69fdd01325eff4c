// 3DS writer: chunk layout checked with an independent walk, and refusals.
#include "box_mesh.h"

#include "platform/media/media_error.h"
#include "platform/media/three_ds_writer.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace platform::media {
namespace {

// A parsed chunk: its id and its body without the 6-byte header.
struct Chunk {
    uint16_t id;
    QByteArray body;
};

// Splits a chunk body into its sub-chunks; fails the test on bad lengths.
std::vector<Chunk> subChunks(const QByteArray& data, qsizetype from = 0) {
    // Parsing stops at the first bad header after recording the failure, so the chunks before it
    // are still returned and later lookups fail on a missing id instead of reading past the data.
    std::vector<Chunk> out;
    qsizetype at = from;
    while (at < data.size()) {
        EXPECT_LE(at + 6, data.size());
        if (at + 6 > data.size())
            break;
        const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
        // The length includes the 6-byte header, which gives the lower bound of 6 and the step
        // from one sibling to the next.
        const uint32_t length = qFromLittleEndian<uint32_t>(p + 2);
        EXPECT_GE(length, 6u);
        EXPECT_LE(at + length, data.size());
        if (length < 6 || at + length > data.size())
            break;
        out.push_back({qFromLittleEndian<uint16_t>(p), data.mid(at + 6, length - 6)});
        at += length;
    }
    return out;
}

// The first chunk with the id in file order, or null when none has it.
const Chunk* find(const std::vector<Chunk>& chunks, uint16_t id) {
    for (const Chunk& c : chunks) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

float floatAt(const QByteArray& body, qsizetype offset) {
    // The four bytes are read little-endian and copied into a float rather than read through a
    // cast pointer.
    const uint32_t bits = qFromLittleEndian<uint32_t>(body.constData() + offset);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(ThreeDsWriter, FollowsThePublishedChunkLayout) {
    // One smoothing bit per side, so the value read for face 11 at the end shows which side that
    // face belongs to.
    ThreeDsObject box = testing::boxObject(QStringLiteral("KORPUS"), {10, -60, 0}, {70, 0, 85},
                                           [](int s) { return 1u << s; });
    box.materialGroups = {{QStringLiteral("EICHE"), {0, 1, 2}}};
    const QByteArray blob = write3ds({box}, {{QStringLiteral("EICHE"), {1.0f, 0.5f, 0.0f}}});

    const auto top = subChunks(blob);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, 0x4D4D);
    // The top chunk must span the whole blob, with nothing after it.
    EXPECT_EQ(top[0].body.size() + 6, blob.size());

    const auto main = subChunks(top[0].body);
    ASSERT_NE(find(main, 0x0002), nullptr);
    // The version chunk holds the 32-bit value 3.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(find(main, 0x0002)->body.constData()), 3u);
    const Chunk* edit = find(main, 0x3D3D);
    ASSERT_NE(edit, nullptr);
    const auto editChunks = subChunks(edit->body);
    ASSERT_NE(find(editChunks, 0x3D3E), nullptr);
    ASSERT_NE(find(editChunks, 0x0100), nullptr);
    // Chunk 0x0100 must start with the float 1.0.
    EXPECT_EQ(floatAt(find(editChunks, 0x0100)->body, 0), 1.0f);

    const Chunk* material = find(editChunks, 0xAFFF);
    ASSERT_NE(material, nullptr);
    const auto materialChunks = subChunks(material->body);
    ASSERT_NE(find(materialChunks, 0xA000), nullptr);
    EXPECT_EQ(find(materialChunks, 0xA000)->body, QByteArray("EICHE\0", 6));
    ASSERT_NE(find(materialChunks, 0xA020), nullptr);
    const auto diffuse = subChunks(find(materialChunks, 0xA020)->body);
    ASSERT_NE(find(diffuse, 0x0011), nullptr);
    // The diffuse colour {1.0, 0.5, 0.0} is stored as three bytes: 1.0 as 0xff, 0.5 as 0x80 (127.5
    // rounded up) and 0.0 as 0x00.
    EXPECT_EQ(find(diffuse, 0x0011)->body, QByteArray("\xff\x80\x00", 3));

    const Chunk* object = find(editChunks, 0x4000);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->body.startsWith(QByteArray("KORPUS\0", 7)));
    // The object body starts with the NUL-terminated name, 7 bytes for KORPUS, and its sub-chunks
    // follow.
    const auto objectChunks = subChunks(object->body, 7);
    ASSERT_NE(find(objectChunks, 0x4100), nullptr);
    const auto mesh = subChunks(find(objectChunks, 0x4100)->body);

    const Chunk* vertices = find(mesh, 0x4110);
    ASSERT_NE(vertices, nullptr);
    ASSERT_EQ(qFromLittleEndian<uint16_t>(vertices->body.constData()), box.vertices.size());
    // A 16-bit count, then three 4-byte floats per vertex, each compared exactly with the value
    // written.
    ASSERT_EQ(vertices->body.size(), 2 + 12 * static_cast<qsizetype>(box.vertices.size()));
    for (size_t i = 0; i < box.vertices.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(floatAt(vertices->body, 2 + 12 * static_cast<qsizetype>(i) + 4 * axis),
                      box.vertices[i][axis]);
    }

    const Chunk* uvs = find(mesh, 0x4140);
    ASSERT_NE(uvs, nullptr);
    // A 16-bit count, then two floats per vertex; vertex 5 is spot-checked to pin the u and v
    // order.
    EXPECT_EQ(uvs->body.size(), 2 + 8 * static_cast<qsizetype>(box.texCoords.size()));
    EXPECT_EQ(floatAt(uvs->body, 2 + 8 * 5), box.texCoords[5].x);
    EXPECT_EQ(floatAt(uvs->body, 2 + 8 * 5 + 4), box.texCoords[5].y);

    const Chunk* matrix = find(mesh, 0x4160);
    ASSERT_NE(matrix, nullptr);
    ASSERT_EQ(matrix->body.size(), 48);
    // Twelve floats: a 3 by 3 identity stored row by row (ones at 0, 4 and 8), then a zero
    // translation.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(floatAt(matrix->body, 4 * i), (i < 9 && i % 4 == 0) ? 1.0f : 0.0f) << i;

    const Chunk* faces = find(mesh, 0x4120);
    ASSERT_NE(faces, nullptr);
    const qsizetype faceCount = qFromLittleEndian<uint16_t>(faces->body.constData());
    ASSERT_EQ(faceCount, static_cast<qsizetype>(box.faces.size()));
    // After the 16-bit count each face takes 8 bytes: three 16-bit vertex indices, then two bytes
    // not checked here.
    for (qsizetype f = 0; f < faceCount; ++f) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(qFromLittleEndian<uint16_t>(faces->body.constData() + 2 + 8 * f + 2 * k),
                      box.faces[static_cast<size_t>(f)][static_cast<size_t>(k)]);
    }
    // The sub-chunks of the face list start right after the face records.
    const auto faceChunks = subChunks(faces->body, 2 + 8 * faceCount);
    const Chunk* faceMaterial = find(faceChunks, 0x4130);
    ASSERT_NE(faceMaterial, nullptr);
    // The material name with its NUL, a 16-bit face count of 3, then faces 0, 1 and 2 as 16-bit
    // values.
    EXPECT_EQ(faceMaterial->body, QByteArray("EICHE\0\x03\x00\x00\x00\x01\x00\x02\x00", 14));
    const Chunk* smoothing = find(faceChunks, 0x4150);
    ASSERT_NE(smoothing, nullptr);
    // One 32-bit group mask per face.
    ASSERT_EQ(smoothing->body.size(), 4 * faceCount);
    // With two faces per side, face 11 is the second face of side 5 and so carries 1 << 5.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(smoothing->body.constData() + 4 * 11), 1u << 5);
}

TEST(ThreeDsWriter, RefusesWhatTheFormatCannotHold) {
    const ThreeDsObject good = testing::boxObject(QStringLiteral("BOX"), {0, 0, 0}, {1, 1, 1});
    // Each entry breaks the good box in one way only: index 24 is one past its 24 vertices, a
    // dropped UV leaves 23 for 24 vertices, and names must be Latin-1 without NUL since they are
    // stored as NUL-terminated bytes.
    std::map<std::string, std::function<void(ThreeDsObject&)>> breakages = {
        {"no faces", [](ThreeDsObject& o) { o.faces.clear(); }},
        {"index out of range", [](ThreeDsObject& o) { o.faces[3][1] = 24; }},
        {"uv count", [](ThreeDsObject& o) { o.texCoords.pop_back(); }},
        {"smoothing count",
         [](ThreeDsObject& o) {
             // Two masks for a box of twelve faces.
             o.smoothingGroups = {1, 2};
         }},
        {"nan vertex", [](ThreeDsObject& o) { o.vertices[2].y = std::numeric_limits<float>::quiet_NaN(); }},
        {"too many vertices",
         [](ThreeDsObject& o) {
             // 65536 is one more than a 16-bit count can hold; the UVs grow with the vertices so
             // that only the count is wrong.
             o.vertices.resize(65536);
             o.texCoords.resize(65536);
         }},
        {"unknown material",
         [](ThreeDsObject& o) {
             // NIX is not in the material list passed to write3ds.
             o.materialGroups = {{QStringLiteral("NIX"), {0}}};
         }},
        {"material face out of range",
         [](ThreeDsObject& o) {
             // WEISS exists, but face 12 is one past the box's last face.
             o.materialGroups = {{QStringLiteral("WEISS"), {12}}};
         }},
        {"name not Latin-1", [](ThreeDsObject& o) { o.name = QStringLiteral("T\u20ac"); }},
        {"name with NUL", [](ThreeDsObject& o) { o.name = QString::fromLatin1("A\0B", 3); }},
    };
    const std::vector<ThreeDsMaterial> materials = {{QStringLiteral("WEISS"), {1, 1, 1}}};
    // The unbroken box must pass with the same materials, so each throw below comes from its
    // breakage alone.
    EXPECT_NO_THROW(write3ds({good}, materials));
    for (const auto& [name, breakIt] : breakages) {
        SCOPED_TRACE(name);
        ThreeDsObject broken = good;
        breakIt(broken);
        EXPECT_THROW(write3ds({broken}, materials), MediaError);
    }
    // An empty object list is refused as well.
    EXPECT_THROW(write3ds({}), MediaError);
}

} // namespace
} // namespace platform::media
