// Generated meshes survive the 3DS round trip with the normals their
// smoothing groups promise: flat panels stay flat, turned parts are smooth,
// and every face points outwards.
#include "catalog_rows.h"
#include "mesh_generators.h"

#include "platform/media/three_ds_reader.h"
#include "platform/media/three_ds_writer.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

using namespace catalog_builder;

namespace {

// Copies positions, UVs and smoothing groups into a single 3DS object named T. Triangle indices
// are narrowed to 16 bits, the index width of the 3DS face list.
QByteArray to3ds(const Mesh& m) {
    platform::media::ThreeDsObject o;
    o.name = "T";
    o.vertices = m.positions;
    o.texCoords = m.uvs;
    o.smoothingGroups = m.smoothing;
    for (const Mesh::Tri& t : m.tris)
        o.faces.push_back(
            {static_cast<uint16_t>(t.a), static_cast<uint16_t>(t.b), static_cast<uint16_t>(t.c)});
    return platform::media::write3ds({o});
}

struct NormalStats {
    // corners counts each triangle corner checked. flat counts corners within about 1.1 degrees of
    // the face normal (cos 0.9998), bent counts those more than about 45.6 degrees off (cos 0.7),
    // and inward counts faces pointing at the centre.
    int corners = 0, flat = 0, bent = 0, inward = 0;
};

// Compares each corner's normal with its face normal; counts faces whose
// normal points towards the mesh's centre (for convex meshes).
NormalStats stats(const platform::media::MeshData& m) {
    NormalStats s;
    // The bounding-box centre lies inside a convex mesh, which is what makes the inward test
    // meaningful.
    glm::vec3 centre = (m.min + m.max) * 0.5f;
    for (const auto& o : m.objects)
        for (size_t i = 0; i + 2 < o.indices.size(); i += 3) {
            glm::vec3 a = o.positions[o.indices[i]], b = o.positions[o.indices[i + 1]],
                      c = o.positions[o.indices[i + 2]];
            glm::vec3 n = glm::cross(b - a, c - a);
            // Degenerate triangles have no direction, and normalizing a zero vector would give
            // NaN, so they are skipped and their corners are not counted.
            if (glm::length(n) < 1e-8f)
                continue;
            n = glm::normalize(n);
            // The small negative tolerance keeps faces whose centroid lies almost in a plane
            // through the centre from being counted as inward.
            if (glm::dot(n, (a + b + c) / 3.0f - centre) < -1e-4f)
                ++s.inward;
            for (int k = 0; k < 3; ++k) {
                // The stored normal is normalized so that the dot product is the cosine of the
                // angle, whatever length the normal has.
                float d = glm::dot(glm::normalize(o.normals[o.indices[i + k]]), n);
                ++s.corners;
                if (d > 0.9998f)
                    ++s.flat;
                if (d < 0.7f)
                    ++s.bent;
            }
        }
    return s;
}

GeneratorCall call(const std::string& name, std::map<std::string, Value> args) {
    GeneratorCall c;
    c.name = name;
    c.args = std::move(args);
    return c;
}

} // namespace

// Every case must have no corner bent past about 45 degrees. Flat parts need all corners flat,
// while turned parts must have fewer than half of them flat.
TEST(MeshNormals, PanelsAreFlatAndTurnedPartsSmooth) {
    struct Case {
        const char* what;
        GeneratorCall call;
        bool flat;
    } cases[] = {
        {"front panel", call("front", {{"w", Value::num(60)}, {"h", Value::num(78)}}), true},
        {"carcase", call("carcase", {{"w", Value::num(60)}, {"h", Value::num(78)}, {"d", Value::num(56)}}),
         true},
        {"knob",
         call("handle", {{"shape", Value::str("knob")},
                         {"pos", Value::str("LADE")},
                         {"d", Value::num(3)},
                         {"h", Value::num(2.6)}}),
         false},
        {"crystal ball", call("crystalball", {{"r", Value::num(8)}}), false},
    };
    for (const Case& c : cases) {
        Mesh mesh = generateMesh(c.call);
        // The normals checked are those read back from the written file, so they come from the
        // smoothing groups and not from the generator.
        platform::media::MeshData back = platform::media::read3ds(to3ds(mesh));
        NormalStats s = stats(back);
        ASSERT_GT(s.corners, 0) << c.what;
        EXPECT_EQ(s.bent, 0) << c.what << ": normals smoothed across a sharp edge";
        if (c.flat)
            EXPECT_EQ(s.flat, s.corners) << c.what;
        else
            EXPECT_LT(s.flat, s.corners / 2) << c.what << ": curved surface shaded flat";
    }
}

// Every part here is convex and closed, so any face pointing towards the bounding-box centre is
// wound the wrong way.
TEST(MeshNormals, ClosedPartsFaceOutwards) {
    for (const GeneratorCall& c :
         {call("front", {{"w", Value::num(45)}, {"h", Value::num(26)}}),
          call("plinthcorner", {{"s", Value::num(10)}, {"h", Value::num(17)}}),
          call("worktop", {{"w", Value::num(60)}, {"d", Value::num(60)}}),
          call("shapebox", {{"w", Value::num(60)}, {"d", Value::num(35)}, {"h", Value::num(91)}}),
          call("crystalball", {{"r", Value::num(8)}})}) {
        NormalStats s = stats(platform::media::read3ds(to3ds(generateMesh(c))));
        EXPECT_EQ(s.inward, 0) << c.text();
    }
}

TEST(MeshNormals, RoomTilesCoverOneSquareMetre) {
    // z 0 with up 1 is the floor tile, and z 250 with up 0 is the ceiling tile. Both must span x
    // 0..100 and y -100..0 at their z.
    for (auto [z, up] : {std::pair{0.0, 1.0}, std::pair{250.0, 0.0}}) {
        Mesh m = generateMesh(call("floortile", {{"z", Value::num(z)}, {"up", Value::num(up)}}));
        EXPECT_EQ(m.min(), glm::vec3(0, -100, static_cast<float>(z)));
        EXPECT_EQ(m.max(), glm::vec3(100, 0, static_cast<float>(z)));
        const Mesh::Tri& t = m.tris.front();
        // The cross product of the first triangle's edges follows its winding, so the sign of its
        // z component shows which way the tile faces.
        glm::vec3 n = glm::cross(m.positions[t.b] - m.positions[t.a], m.positions[t.c] - m.positions[t.a]);
        EXPECT_EQ(n.z > 0, up != 0) << "floor faces up, ceiling faces down";
    }
}
