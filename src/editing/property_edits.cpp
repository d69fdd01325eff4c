// The position, rotation and size edits of the property panel and
// "Hersteller-Maße".  A stretched article keeps the density of the
// textures of its worktop and panel parts: their texture coordinates are
// scaled with the stretch.
#include "editing/property_panel.h"

#include "articles/article_measures.h"
#include "catalog/catalog_access.h"
#include "selection/collision_handlers.h"
#include "selection/selection_marks.h"
#include "plans/pos_record.h"

#include <algorithm>

namespace editing {

using platform::scene::FreeForm;
using platform::scene::SceneObject;

namespace {

// Name fragments of child parts whose texture coordinates follow a stretch along each axis. "A_"
// follows width and depth; MESH_NR and MESH_NSR follow width and height.
const char* const kWidthStretched[] = {"A_",         "MESH_NSR",   "MESH_NR",  "MESH_FLIESE",
                                       "MESH_PPS89", "MESH_PS56S", "MESH_WELE"};
const char* const kDepthStretched[] = {"A_"};
const char* const kHeightStretched[] = {"MESH_WELE", "MESH_FLIESE", "MESH_NR", "MESH_NSR"};

// Only direct FreeForm children are touched. A child matching several fragments is still scaled
// once, because of any_of.
template <size_t N>
void scaleTextures(SceneObject* article, const char* const (&names)[N], glm::vec2 factor) {
    for (int i = 0; i < article->count(); ++i) {
        SceneObject* child = article->child(i);
        if (child->kind() != platform::scene::Kind::FreeForm)
            continue;
        if (std::any_of(std::begin(names), std::end(names),
                        [&](const char* n) { return child->name.contains(QLatin1String(n)); }))
            static_cast<FreeForm*>(child)->scaleTexCoords(factor);
    }
}

// The control's value brought into its range (written back when it was not).
double editValue(core::Planner& p, const char* name) {
    // Clamps to the control's range when propertyEditRange gives one, writing back and touching
    // only on change: with 0 to 600, a typed 750 becomes 600. Without a range the typed value is
    // used as it is.
    auto& edit = p.ui[QString::fromLatin1(name)];
    double value = edit.value;
    if (const EditRange* range = propertyEditRange(QString::fromLatin1(name))) {
        const double kept = std::clamp(value, range->minimum, range->maximum);
        if (kept != value) {
            edit.value = value = kept;
            edit.touch();
        }
    }
    return value;
}

void checkIfPlanShown(core::Planner& p) {
    if (p.ui["viewerAUF"].visible)
        selection::runCollisionWarning(p);
}

enum class Placement { X, Y, Z, Rotation };

// The value is clamped and written back even when no article is selected. Positions are truncated
// to EPSILON; rotation is not. Depth is stored positive but placed negated: 120 becomes scene y
// -120 and POS Y 120.
void placementEdit(core::Planner& p, const char* control, Placement which) {
    const double value = editValue(p, control);
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    p.flagGEAENDERT = true;
    selection::markSelectionOnly(p);
    const float cut = truncateTo(static_cast<float>(value), p.EPSILON);
    switch (which) {
    case Placement::X:
        article->setPositionX(cut);
        plans::storePOS(p, article, {{"X", static_cast<double>(cut)}});
        break;
    case Placement::Y:
        article->setPositionY(-cut);
        plans::storePOS(p, article, {{"Y", static_cast<double>(cut)}});
        break;
    case Placement::Z:
        article->setPositionZ(cut);
        plans::storePOS(p, article, {{"Z", static_cast<double>(cut)}});
        break;
    case Placement::Rotation:
        article->setRollAngle(static_cast<float>(value));
        plans::storePOS(p, article, {{"WINKEL", value}});
        break;
    }
    checkIfPlanShown(p);
}

enum class Size { Width, Depth, Height };

// Width and depth are measured on the mesh, height by REALHOEHE.
float extent(core::Planner& p, const SceneObject* article, Size which) {
    switch (which) {
    case Size::Width:
        return articles::MESHBREITE(article);
    case Size::Depth:
        return articles::MESHTIEFE(article);
    case Size::Height:
        break;
    }
    return articles::REALHOEHE(p, article);
}

// Sets the scale so that catalog size times scale equals the value: catalog 60 and value 90 give
// 1.5. Textures are then scaled by after over before (60 to 90 gives 1.5), along u for width and
// along v for depth and height.
void sizeEdit(core::Planner& p, const char* control, Size which) {
    const double value = editValue(p, control);
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    p.flagGEAENDERT = true;
    const float before = extent(p, article, which);
    selection::markSelectionOnly(p);

    const char* field = which == Size::Width ? "BREITE" : which == Size::Depth ? "TIEFE" : "HOEHE";
    const float catalogSize = catalog::INFO(p, article, QString::fromLatin1(field)).toFloat();
    // A missing or zero catalog size leaves the scale as it is, but POS still stores the value.
    if (catalogSize > 0) {
        glm::vec3 scale = article->scale();
        const int axis = which == Size::Width ? 0 : which == Size::Depth ? 1 : 2;
        scale[axis] = static_cast<float>(value) / catalogSize;
        article->setScale(scale);
    }
    plans::storePOS(p, article, {{field, value}});
    checkIfPlanShown(p);

    const float after = extent(p, article, which);
    // Skips texture scaling when either extent is zero, since the ratio would be meaningless.
    if (before > 0 && after > 0) {
        const float f = after / before;
        switch (which) {
        case Size::Width:
            scaleTextures(article, kWidthStretched, {f, 1.0f});
            break;
        case Size::Depth:
            scaleTextures(article, kDepthStretched, {1.0f, f});
            break;
        case Size::Height:
            scaleTextures(article, kHeightStretched, {1.0f, f});
            break;
        }
    }
    if (which == Size::Depth)
        p.ui.repaint("viewer3D");
}

} // namespace

void editXPOSChange(core::Planner& p) {
    placementEdit(p, "editXPOS", Placement::X);
}
void editYPOSChange(core::Planner& p) {
    placementEdit(p, "editYPOS", Placement::Y);
}
void editZPOSChange(core::Planner& p) {
    placementEdit(p, "editZPOS", Placement::Z);
}
void editROLLANGLEChange(core::Planner& p) {
    placementEdit(p, "editROLLANGLE", Placement::Rotation);
}
void editBREITEChange(core::Planner& p) {
    sizeEdit(p, "editBREITE", Size::Width);
}
void editTIEFEChange(core::Planner& p) {
    sizeEdit(p, "editTIEFE", Size::Depth);
}
void editHOEHEChange(core::Planner& p) {
    sizeEdit(p, "editHOEHE", Size::Height);
}

// Writes the catalog sizes into POS, resets the scale to 1 and calls updatePOS. The width parts'
// textures are then scaled by new over old width in u and new over old depth in v: a part
// stretched from 60 to 90 gets 60/90, undoing the earlier 1.5.
void buttonHERSTELLERMASSEClick(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    p.flagGEAENDERT = true;
    const float oldWidth = articles::MESHBREITE(article), oldDepth = articles::MESHTIEFE(article);
    const auto info = [&](const char* field) {
        return catalog::INFO(p, article, QString::fromLatin1(field));
    };
    plans::storePOS(p, article,
                    {{"BREITE", info("BREITE")}, {"HOEHE", info("HOEHE")}, {"TIEFE", info("TIEFE")}});
    article->setScale(glm::vec3(1.0f));
    updatePOS(p);
    const float newWidth = articles::MESHBREITE(article), newDepth = articles::MESHTIEFE(article);
    if (oldWidth > 0 && oldDepth > 0)
        scaleTextures(article, kWidthStretched, {newWidth / oldWidth, newDepth / oldDepth});
    p.ui.repaint("viewer3D");
}

} // namespace editing
