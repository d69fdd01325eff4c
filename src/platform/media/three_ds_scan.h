// Internal: walks a 3DS blob's chunk tree before Assimp sees it and keeps
// only what a mesh needs.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::media {

struct ThreeDsLayout {
    // MAIN { EDIT { materials, objects holding a triangle mesh } }: lights,
    // cameras, the keyframer and everything else are left out.
    QByteArray meshOnly;
    std::vector<QString> meshNames; // names of the kept objects, in file order
    bool anySmoothing = false;      // some face carries a non-zero smoothing group
};

// Checks the nesting of every chunk it keeps (each chunk inside its parent,
// names terminated, face lists inside their chunk). Throws MediaError.
ThreeDsLayout scan3ds(const QByteArray& blob);

} // namespace platform::media
