// Material library lookup and the effective material of an object.
#include "platform/scene/material.h"

namespace platform::scene {

Material& MaterialLibrary::add(const QString& name) {
    if (Material* existing = find(name))
        return *existing;
    entries_.push_back({name, std::make_unique<Material>()});
    return *entries_.back().material;
}

Material* MaterialLibrary::find(const QString& name) {
    for (auto& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.material.get();
    return nullptr;
}

const Material* MaterialLibrary::find(const QString& name) const {
    return const_cast<MaterialLibrary*>(this)->find(name);
}

Material& ObjectMaterial::effective() {
    if (refersToLibrary())
        if (Material* m = library_->find(libName_))
            return *m;
    return own_;
}

const Material& ObjectMaterial::effective() const {
    return const_cast<ObjectMaterial*>(this)->effective();
}

} // namespace platform::scene
