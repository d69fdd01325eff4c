// Material library lookup and the effective material of an object.
#include "platform/scene/material.h"

#include <utility>

namespace platform::scene {

Material& MaterialLibrary::add(const QString& name) {
    // Counted even when the name exists, because the caller gets write access to that material
    // either way.
    noteChange();
    if (Material* existing = lookup(name))
        return *existing;
    entries_.push_back({name, std::make_unique<Material>()});
    return *entries_.back().material;
}

Material* MaterialLibrary::lookup(const QString& name) const {
    // Names match case-insensitively and the first entry wins; a const lookup still hands out a
    // mutable pointer for the callers to guard.
    for (const auto& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.material.get();
    return nullptr;
}

Material* MaterialLibrary::find(const QString& name) {
    Material* m = lookup(name);
    // Only a hit counts as a change, since a miss gives nothing to write to.
    if (m)
        noteChange();
    return m;
}

const Material* MaterialLibrary::find(const QString& name) const { return lookup(name); }

Material& ObjectMaterial::effective() {
    // The stamp is bumped once here because the const path uses the const find, which does not
    // count.
    noteChange();
    return const_cast<Material&>(std::as_const(*this).effective());
}

const Material& ObjectMaterial::effective() const {
    if (refersToLibrary())
        if (const Material* m = std::as_const(*library_).find(libName_))
            return *m;
    return own_;
}

} // namespace platform::scene
