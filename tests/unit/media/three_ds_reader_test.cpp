// 3DS blobs written by our writer and read back through Assimp: file
// coordinates, UVs, normals from smoothing groups, extents, broken data.
#include "box_mesh.h"

#include "platform/media/media_error.h"
#include "platform/media/three_ds_reader.h"
#include "platform/media/three_ds_writer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

#include <cmath>

namespace platform::media {
namespace {

using testing::boxObject;
using testing::boxSides;
using testing::boxUv;

// Opposite corners of the test box, spanning 60 by 60 by 85 with no corner at the origin, so a
// reader that shifted or swapped axes would miss both the corner positions and the bounds.
constexpr glm::vec3 kLo{10.0f, -60.0f, 0.0f};
constexpr glm::vec3 kHi{70.0f, 0.0f, 85.0f};

// Equality within eps as a Euclidean distance, so one tolerance covers all three axes together.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    return glm::length(a - b) <= eps;
}

// True when the absolute components sum to 1, which for a unit vector holds only along an axis:
// (0, 0, -1) gives 1, while a corner normal such as (0.577, 0.577, 0.577) gives about 1.73.
bool isAxis(glm::vec3 n) {
    return std::abs(std::abs(n.x) + std::abs(n.y) + std::abs(n.z) - 1.0f) < 1e-4f;
}

TEST(ThreeDsReader, BoxComesBackInFileCoordinatesWithUvsAndFlatNormals) {
    // The six sides with their four corners and outward normals; each vertex read back is matched
    // against these.
    const auto sides = boxSides(kLo, kHi);
    // Without smoothing groups, with one group per side: flat either way.
    const std::function<uint32_t(int)> groupings[] = {nullptr, [](int side) { return 1u << side; },
                                                      [](int) { return 0u; }};
    // Each grouping is written and read back in turn: no smoothing groups at all, one distinct bit
    // per side, and group 0 on every side; all three must come back with flat normals.
    for (const auto& grouping : groupings) {
        const MeshData mesh = read3ds(write3ds({boxObject(QStringLiteral("KORPUS"), kLo, kHi, grouping)}));
        ASSERT_EQ(mesh.objects.size(), 1u);
        const MeshObject& box = mesh.objects[0];
        EXPECT_EQ(box.name, QStringLiteral("KORPUS"));
        // Flat sides need their own copy of each corner, so 6 sides times 4 corners gives 24
        // vertices rather than the box's 8.
        ASSERT_EQ(box.positions.size(), 24u);
        ASSERT_EQ(box.normals.size(), 24u);
        ASSERT_EQ(box.texCoords.size(), 24u);
        // 12 triangles, two per side, three indices each.
        EXPECT_EQ(box.indices.size(), 36u);

        // Every vertex must be the corner of exactly the side its normal names,
        // with that corner's UV.
        int matched = 0;
        // Counts the vertices whose position and normal both match a side corner; normals of
        // different sides differ, so a vertex can match at most once, and a total of 24 means
        // every vertex matched.
        for (size_t i = 0; i < box.positions.size(); ++i) {
            for (int s = 0; s < 6; ++s) {
                for (int k = 0; k < 4; ++k) {
                    if (near(box.positions[i],
                             sides[static_cast<size_t>(s)].corners[static_cast<size_t>(k)]) &&
                        near(box.normals[i], sides[static_cast<size_t>(s)].normal)) {
                        EXPECT_NEAR(box.texCoords[i].x, boxUv(s, k).x, 1e-6f);
                        EXPECT_NEAR(box.texCoords[i].y, boxUv(s, k).y, 1e-6f);
                        ++matched;
                    }
                }
            }
        }
        EXPECT_EQ(matched, 24);

        // Triangles face outwards: winding agrees with the vertex normals.
        for (size_t t = 0; t + 2 < box.indices.size(); t += 3) {
            const glm::vec3 a = box.positions[box.indices[t]];
            const glm::vec3 b = box.positions[box.indices[t + 1]];
            const glm::vec3 c = box.positions[box.indices[t + 2]];
            // The cross product of the two edges points along the first vertex's normal only when
            // the triangle winds counter-clockwise as seen from outside.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), box.normals[box.indices[t]]), 0.0f);
        }
        EXPECT_TRUE(near(mesh.min, kLo));
        EXPECT_TRUE(near(mesh.max, kHi));
    }
}

TEST(ThreeDsReader, SharedSmoothingGroupRoundsTheCorners) {
    // Groups 0x3 on every side put all twelve faces into shared groups, so normals are averaged
    // across the sides meeting at a corner and none stays on an axis, yet each must still be unit
    // length.
    const MeshData mesh =
        read3ds(write3ds({boxObject(QStringLiteral("RUND"), kLo, kHi, [](int) { return 0x3u; })}));
    ASSERT_EQ(mesh.objects.size(), 1u);
    for (const glm::vec3& n : mesh.objects[0].normals) {
        EXPECT_FALSE(isAxis(n)) << n.x << " " << n.y << " " << n.z;
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(ThreeDsReader, SeveralObjectsAndMaterials) {
    // A thin front panel two units deep; its first eight faces get material FRONT1 and the next
    // four GRIFF.
    ThreeDsObject front = boxObject(QStringLiteral("FRONT"), {0, -62, 0}, {60, -60, 72});
    front.materialGroups = {{QStringLiteral("FRONT1"), {0, 1, 2, 3, 4, 5, 6, 7}},
                            {QStringLiteral("GRIFF"), {8, 9, 10, 11}}};
    ThreeDsObject plate;
    plate.name = QStringLiteral("PLATTE");
    plate.vertices = {{-5, -65, 90}, {80, -65, 90}, {80, 3, 90}, {-5, 3, 90}};
    // Four vertices and two triangles with no UVs, so the plate is the object whose texture
    // coordinates must read back empty.
    plate.faces = {{0, 1, 2}, {0, 2, 3}}; // no texture coordinates

    const MeshData mesh = read3ds(write3ds(
        {boxObject(QStringLiteral("KORPUS"), kLo, kHi), front, plate},
        {{QStringLiteral("FRONT1"), {0.9f, 0.9f, 0.8f}}, {QStringLiteral("GRIFF"), {0.2f, 0.2f, 0.2f}}}));

    QStringList names;
    size_t triangles = 0;
    // Collects names in reader order and sums triangles; every object must carry a normal per
    // position even though the file stores none.
    for (const MeshObject& o : mesh.objects) {
        names << o.name;
        triangles += o.indices.size() / 3;
        EXPECT_EQ(o.normals.size(), o.positions.size());
    }
    EXPECT_EQ(names, (QStringList{"KORPUS", "FRONT", "FRONT", "PLATTE"})) << "one mesh per material";
    // 12 for the body, 12 split over the front's two material meshes, and 2 for the plate, so the
    // split neither drops nor doubles faces.
    EXPECT_EQ(triangles, 12u + 12u + 2u);
    EXPECT_EQ(mesh.objects.front().texCoords.size(), mesh.objects.front().positions.size());
    EXPECT_TRUE(mesh.objects.back().texCoords.empty());
    // The minimum takes the plate's x and y and the body's z of 0, and the maximum comes wholly
    // from the plate at (80, 3, 90), so every object takes part in the extents.
    EXPECT_TRUE(near(mesh.min, {-5, -65, 0}));
    EXPECT_TRUE(near(mesh.max, {80, 3, 90}));
}

// A 6-byte header of a little-endian 16-bit id and a 32-bit length that counts the header itself,
// then the body; an empty body gives length 6.
QByteArray chunk(uint16_t id, const QByteArray& body) {
    QByteArray out(6, '\0');
    qToLittleEndian(id, out.data());
    qToLittleEndian(static_cast<uint32_t>(body.size() + 6), out.data() + 2);
    return out + body;
}

TEST(ThreeDsReader, LightsCamerasAndKeyframerAreIgnored) {
    const QByteArray written = write3ds({boxObject(QStringLiteral("KORPUS"), kLo, kHi)});
    // A light whose inner chunk claims far too much, a camera, and a keyframer
    // block that places the object elsewhere.
    const QByteArray light =
        chunk(0x4000, QByteArray("LAMPE\0", 6) +
                          chunk(0x4600, QByteArray(12, '\0') + chunk(0x4610, QByteArray(8, '\1'))));
    QByteArray brokenLight = light;
    // The offset skips the light's header (6), its name LAMPE plus NUL (6), the 0x4600 header (6)
    // and its 12 zero bytes, then the 2 id bytes of 0x4610, and lands on that inner chunk's length
    // field.
    qToLittleEndian(uint32_t(0x7fffffff), brokenLight.data() + 6 + 6 + 6 + 12 + 2);
    const QByteArray camera = chunk(0x4000, QByteArray("KAMERA\0", 7) + chunk(0x4700, QByteArray(32, '\0')));
    const QByteArray keyframer =
        chunk(0xB000, chunk(0xB002, chunk(0xB010, QByteArray("KORPUS\0\0\0\0\0\xff\xff", 13)) +
                                        chunk(0xB020, QByteArray(42, '\x7f'))));

    // MAIN = VERSION(10 bytes) + EDIT; EDIT is the last chunk of MAIN.
    const qsizetype editAt = 6 + 10;
    ASSERT_EQ(qFromLittleEndian<uint16_t>(written.constData() + editAt), 0x3D3D);
    // Everything after the EDIT header is EDIT's body, because EDIT ends MAIN.
    const QByteArray editBody = written.mid(editAt + 6);
    // Rebuilds MAIN around a new EDIT with the light before the mesh object and the broken light
    // and camera after it, then appends the keyframer after EDIT; only the mesh may come back, at
    // its written extents.
    const QByteArray blob = chunk(
        0x4D4D, written.mid(6, 10) + chunk(0x3D3D, light + editBody + brokenLight + camera) + keyframer);

    const MeshData mesh = read3ds(blob);
    ASSERT_EQ(mesh.objects.size(), 1u);
    EXPECT_EQ(mesh.objects[0].name, QStringLiteral("KORPUS"));
    EXPECT_TRUE(near(mesh.min, kLo));
    EXPECT_TRUE(near(mesh.max, kHi));
}

// Overwrites the length field of the first chunk with the given id.
QByteArray withChunkLength(QByteArray blob, uint16_t id, uint32_t length) {
    QByteArray pattern;
    // The id's two bytes in little-endian order, the way they open a chunk header; the length
    // field follows two bytes later.
    pattern.append(static_cast<char>(id & 0xff)).append(static_cast<char>(id >> 8));
    const qsizetype at = blob.indexOf(pattern);
    EXPECT_GE(at, 0);
    qToLittleEndian(length, blob.data() + at + 2);
    return blob;
}

TEST(ThreeDsReader, BrokenBlobsAreRefused) {
    const QByteArray good = write3ds({boxObject(QStringLiteral("KORPUS"), kLo, kHi)});
    QByteArray noise(good.size(), '\0');
    // A fixed seed keeps the noise the same on every run.
    QRandomGenerator gen(11);
    for (char& b : noise)
        b = static_cast<char>(gen.bounded(256));
    QByteArray noiseBody = noise;
    // Keeps the good blob's first 6 bytes, the MAIN header, so the reader gets past the header and
    // must refuse the body.
    noiseBody.replace(0, 6, good.left(6));

    QByteArray noMesh;
    // A 12-byte MAIN chunk that holds only an empty 6-byte EDIT chunk: well formed, but without
    // any object.
    noMesh.append("\x4d\x4d\x0c\x00\x00\x00\x3d\x3d\x06\x00\x00\x00", 12);

    struct Case {
        QString name;
        QByteArray data;
    };
    std::vector<Case> cases = {
        {"empty", QByteArray()},
        {"text", QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")},
        {"noise", noise},
        {"valid header, noise body", noiseBody},
        {"no mesh inside", noMesh},
        {"main chunk longer than data",
         withChunkLength(good, 0x4D4D, static_cast<uint32_t>(good.size() + 10))},
        {"vertex list past its parent", withChunkLength(good, 0x4110, 0x7fffffff)},
        {"chunk shorter than its header", withChunkLength(good, 0x4100, 3)},
        {"jpeg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
    };
    // Cuts inside the first header (1, 5), right after it (6), and inside the body at 40 bytes,
    // halfway, and one byte short of the end.
    for (qsizetype cut :
         {qsizetype(1), qsizetype(5), qsizetype(6), qsizetype(40), good.size() / 2, good.size() - 1})
        cases.push_back({QStringLiteral("cut at %1").arg(cut), good.left(cut)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Each case must raise MediaError instead of returning an empty or partial mesh.
        EXPECT_THROW(read3ds(c.data), MediaError);
    }
}

} // namespace
} // namespace platform::media
