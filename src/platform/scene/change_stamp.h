// The scene's change stamp: one counter that every change a picture can show
// bumps (objects added, removed or re-parented, placement, visibility, sizes,
// meshes, write access to materials).  A viewer remembers the stamp of its
// last render and draws again only when it moved on, so no handler has to
// remember to ask for a redraw.
#pragma once

#include <cstdint>
#include <utility>

namespace platform::scene {

// The current stamp; it only grows.
std::uint64_t changeStamp();
// Counts one change.
void noteChange();

// A plain value whose assignment counts as a change of the scene when the
// value really changes.  Reads convert to the value.
template <class T> class Tracked {
public:
    Tracked() = default;
    Tracked(const T& value) : value_(value) {} // NOLINT: reads like the plain member it replaces
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            noteChange();
        }
        return *this;
    }
    Tracked& operator+=(const T& d) { return *this = value_ + d; }
    Tracked& operator-=(const T& d) { return *this = value_ - d; }
    Tracked& operator*=(const T& d) { return *this = value_ * d; }
    operator const T&() const { return value_; } // NOLINT: implicit on purpose
    const T& get() const { return value_; }

private:
    T value_{};
};

} // namespace platform::scene
