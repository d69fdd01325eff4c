// Reads a 3DS blob from the catalog into plain mesh data (via Assimp).
#pragma once

#include "platform/media/mesh_data.h"

#include <QByteArray>

namespace platform::media {

// One MeshObject per mesh Assimp makes of the file (an object with several
// materials becomes several meshes), in file order. Coordinates and units are
// the file's own, as its vertex lists store them: no Z-up→Y-up turn, no
// master scale, no centring, no keyframer placement (lights, cameras and the
// keyframer are not read at all). Normals follow the file's smoothing groups;
// without any groups every face is flat. Empty, truncated, oversized or
// non-3DS blobs and files without any triangle throw MediaError.
MeshData read3ds(const QByteArray& blob);

} // namespace platform::media
