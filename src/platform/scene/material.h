// Materials of scene objects and the named material library.
//
// An object either carries a material of its own or refers to a library
// material by name; copying an object's material keeps such a reference, so
// that every object bound to a library material follows later changes of it.
#pragma once

#include "platform/scene/change_stamp.h"
#include "platform/scene/picture.h"

#include <QImage>
#include <QString>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace platform::scene {

using Color = glm::vec4; // r, g, b, a in 0..1

struct FaceProperties {
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    Color diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    Color specular{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
    bool operator==(const FaceProperties&) const = default;
};

enum class BlendingMode { Opaque, Transparency, Additive };
enum class TextureMode { Decal, Modulate, Blend, Replace };
enum class TextureMapping { User, SphereMap };
enum class ImageAlpha { Default, AlphaFromIntensity };
enum class PolygonMode { Fill, Lines };

struct Texture {
    Picture image;
    bool enabled = false;
    TextureMode mode = TextureMode::Decal;
    TextureMapping mapping = TextureMapping::User;
    ImageAlpha imageAlpha = ImageAlpha::Default;
    bool compression = false;
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
    glm::vec3 offset{0.0f, 0.0f, 0.0f};

    // Replacing the picture also enables the texture, as assigning a bitmap does.
    void setImage(const Picture& picture) {
        image = picture;
        enabled = !picture.isNull();
    }
};

struct Material {
    FaceProperties front;
    BlendingMode blending = BlendingMode::Opaque;
    PolygonMode polygonMode = PolygonMode::Fill;
    Texture texture;
    // Name of another library material whose texture is layered over this one
    // (the reflection layer); empty for none.
    QString texture2Name;
};

class MaterialLibrary {
public:
    // Write access (add, the non-const find and at) counts as a change of
    // the scene: objects bound to a library material follow it.
    // Adds a material at the end; an existing name is returned unchanged.
    Material& add(const QString& name);
    Material* find(const QString& name);
    const Material* find(const QString& name) const;
    int count() const { return static_cast<int>(entries_.size()); }
    const QString& nameAt(int i) const { return entries_.at(static_cast<size_t>(i)).name; }
    Material& at(int i) {
        noteChange();
        return *entries_.at(static_cast<size_t>(i)).material;
    }

private:
    Material* lookup(const QString& name) const;
    struct Entry {
        QString name;
        std::unique_ptr<Material> material;
    };
    std::vector<Entry> entries_;
};

// The material slot of a scene object.  Write access (the non-const
// accessors) counts as a change of the scene.
class ObjectMaterial {
public:
    ObjectMaterial() = default;
    ObjectMaterial(const ObjectMaterial&) = default;
    ObjectMaterial& operator=(const ObjectMaterial& other) {
        own_ = other.own_;
        libName_ = other.libName_;
        library_ = other.library_;
        noteChange();
        return *this;
    }
    Material& own() {
        noteChange();
        return own_;
    }
    const Material& own() const { return own_; }

    const QString& libMaterialName() const { return libName_; }
    MaterialLibrary* library() const { return library_; }
    void setLibraryReference(MaterialLibrary* library, const QString& name) {
        library_ = library;
        libName_ = name;
        noteChange();
    }
    void clearLibraryReference() {
        library_ = nullptr;
        libName_.clear();
        noteChange();
    }
    bool refersToLibrary() const { return library_ && !libName_.isEmpty(); }

    // The material that is drawn: the library material when referred to and
    // present, the object's own otherwise.
    Material& effective();
    const Material& effective() const;

    // Copies another object's material; a library reference stays a reference.
    void assign(const ObjectMaterial& other) { *this = other; }

private:
    Material own_;
    QString libName_;
    MaterialLibrary* library_ = nullptr;
};

} // namespace platform::scene
