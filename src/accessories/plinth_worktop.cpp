// Plinth and worktop switches and overhangs, and the switches of cornice and
// light pelmet, which work the same way on their pieces.
#include "accessories/plinth_worktop.h"

#include "accessories/accessory_passes.h"
#include "catalog/catalog_access.h"

#include <algorithm>

namespace accessories {

using platform::scene::SceneObject;

namespace {

// The plinth is modelled 11 cm less deep than the cabinet.
constexpr float kPlinthSetBack = 11.0f;

// A name counts as cornice or pelmet when it contains the word anywhere, the same tests
// KRANZENTFERNEN and LICHTBLENDEENTFERNEN use.
bool isCornicePart(const QString& n) { return n.contains(QLatin1String("KRANZ")); }
bool isPelmetPart(const QString& n) { return n.contains(QLatin1String("LICHTBLENDE")); }

// One row per accessory: the POS field that stores the switch, the check box's name, and the test
// that picks which of the article's children are shown or hidden.
struct Switch {
    const char* field;
    const char* box;
    bool (*part)(const QString&);
};

// The table is indexed by the enum's value, so its rows must stay in the order Plinth, Worktop,
// Cornice, Pelmet; for example Accessory::Cornice (2) reads the KRANZ row.
const Switch& switchOf(Accessory which) {
    static const Switch switches[] = {{"SOCKEL", "cbSOCKEL", isPlinthPart},
                                      {"APL", "cbAPL", isWorktopPart},
                                      {"KRANZ", "cbKRANZ", isCornicePart},
                                      {"LB", "cbLichtblende", isPelmetPart}};
    return switches[static_cast<int>(which)];
}

// The selected article's POS record made current; false when it has none
// (another article's record is never written in its place).
bool locateSelected(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    // No selection or no catalog means no record. Otherwise the POS table must be open and locate
    // must find the article's name under IDENT, which also makes that record current for the
    // caller.
    if (!article || !p.catalog)
        return false;
    auto& pos = p.db().tablePOS;
    return pos.isOpen() && pos.locate(QStringLiteral("IDENT"), article->name);
}

// All fields go into one edit/post pair on the located record. When locating fails, nothing is
// written and the changed flag stays as it was.
void writeSelected(core::Planner& p, std::initializer_list<std::pair<const char*, QVariant>> fields) {
    if (!locateSelected(p))
        return;
    auto& pos = p.db().tablePOS;
    pos.edit();
    for (const auto& [field, value] : fields)
        pos.setValue(QString::fromLatin1(field), value);
    pos.post();
    // The plan counts as changed only after a record was actually posted.
    p.flagGEAENDERT = true;
}

// The overhang fields' ranges (a plinth may run on further sideways).
struct FieldRange {
    const char* field;
    double minimum, maximum;
};
// Any field name not listed here is returned unclamped by fieldValue. For example, editSOCKELLINKS
// = 250 becomes 200, while editAPLLINKS = 250 becomes 100.
constexpr FieldRange kRanges[] = {{"editSOCKELLINKS", -100, 200}, {"editSOCKELRECHTS", -100, 200},
                                  {"editSOCKELHINTEN", -100, 100}, {"editAPLLINKS", -100, 100},
                                  {"editAPLRECHTS", -100, 100},    {"editAPLHINTEN", -100, 100}};

// The field's value within its range (written back when it was not).
float fieldValue(core::Planner& p, const char* name) {
    auto& edit = p.ui[QString::fromLatin1(name)];
    for (const FieldRange& r : kRanges)
        if (QLatin1String(r.field) == QLatin1String(name)) {
            // Example: editAPLHINTEN = -150 is kept as -100, stored in the field and touched; a
            // value already in range is left alone and not touched.
            const double kept = std::clamp(edit.value, r.minimum, r.maximum);
            if (kept != edit.value) {
                edit.value = kept;
                edit.touch();
            }
        }
    return static_cast<float>(edit.value);
}

float catalogSize(core::Planner& p, const SceneObject* article, const char* field) {
    return catalog::INFO(p, article, QString::fromLatin1(field)).toFloat();
}

// Returns the first match in child order, so only that one part is stretched even when several
// match.
SceneObject* firstChild(const SceneObject* article, bool (*match)(const QString&)) {
    for (int i = 0; i < article->count(); ++i)
        if (match(article->child(i)->name))
            return article->child(i);
    return nullptr;
}

// Narrower than isPlinthPart: the prefix test leaves ZV1016 pieces out of stretching.
bool beginsPlinth(const QString& n) { return n.startsWith(QLatin1String("S_")); }

} // namespace

bool isPlinthPart(const QString& name) {
    return name.startsWith(QLatin1String("S_")) || name.contains(QLatin1String("ZV1016"));
}

bool isWorktopPart(const QString& name) {
    // Both are substring tests anywhere in the name, unlike the plinth's "S_" prefix.
    return name.contains(QLatin1String("A_")) || name.contains(QLatin1String("Z_HA"));
}

SceneObject* stretchedPlinth(const SceneObject* article) { return firstChild(article, beginsPlinth); }
SceneObject* stretchedWorktop(const SceneObject* article) { return firstChild(article, isWorktopPart); }

namespace {

// A stretched worktop keeps the density of its texture (wood grain, stone):
// its texture coordinates follow the change of scale on the axis.
void keepTextureDensity(SceneObject* part, float oldScale, float newScale, bool alongX) {
    // Only worktop FreeForms are adjusted, and only when the scale really changes. A positive old
    // scale is required because it is the divisor.
    if (!isWorktopPart(part->name) || part->kind() != platform::scene::Kind::FreeForm || oldScale == newScale ||
        !(oldScale > 0.0f))
        return;
    // Example: scale 1 → 1.25 multiplies the texture coordinates by 1.25; going back to 1
    // multiplies them by 0.8, undoing it.
    const float f = newScale / oldScale;
    static_cast<platform::scene::FreeForm*>(part)->scaleTexCoords(alongX ? glm::vec2(f, 1) : glm::vec2(1, f));
}

} // namespace

void stretchSideways(SceneObject* part, float B, float L, float R) {
    if (!part || !(B > 0.0f))
        return;
    const glm::vec3 s = part->scale();
    // The scale is absolute, not cumulative: B = 60, L = 5, R = 10 gives 75/60 = 1.25 at x = -5,
    // spanning -5 to 70, and L = R = 0 restores scale 1 at x = 0.
    const float x = (B + L + R) / B;
    keepTextureDensity(part, s.x, x, true);
    part->setScale({x, s.y, s.z});
    part->setPositionX(-L);
}

void stretchBack(SceneObject* part, float depth, float H) {
    if (!part || !(depth > 0.0f))
        return;
    const glm::vec3 s = part->scale();
    // The part spans 0 to -depth; scaled and moved by H, it spans H to -depth, so the front stays
    // put. Example: plinth TIEFE 60 gives depth 49; with H = 7 the scale is 56/49 and the part
    // spans 7 to -49.
    const float y = (depth + H) / depth;
    keepTextureDensity(part, s.y, y, false);
    part->setScale({s.x, y, s.z});
    part->setPositionY(H);
}

void switchAccessory(core::Planner& p, Accessory which, bool on) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    const Switch& s = switchOf(which);
    // The record write is skipped without a POS record, but the children below are still shown or
    // hidden.
    writeSelected(p, {{s.field, on ? 1 : 0}});
    for (int i = 0; i < article->count(); ++i)
        if (s.part(article->child(i)->name))
            article->child(i)->visible = on;
}

// The box has not changed yet at mouse-down, so the new state is the negation of its current tick.
void cbSOCKELMouseDown(core::Planner& p) { switchAccessory(p, Accessory::Plinth, !p.ui["cbSOCKEL"].checked); }
void cbAPLMouseDown(core::Planner& p) { switchAccessory(p, Accessory::Worktop, !p.ui["cbAPL"].checked); }
void cbKRANZMouseDown(core::Planner& p) { switchAccessory(p, Accessory::Cornice, !p.ui["cbKRANZ"].checked); }
void cbLichtblendeMouseDown(core::Planner& p) {
    switchAccessory(p, Accessory::Pelmet, !p.ui["cbLichtblende"].checked);
}

void editSOCKELLINKSChange(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    // Both sides are read on either field's change, because the stretch needs L and R together and
    // both are posted in one write.
    const float L = fieldValue(p, "editSOCKELLINKS"), R = fieldValue(p, "editSOCKELRECHTS");
    if (SceneObject* part = stretchedPlinth(article))
        stretchSideways(part, catalogSize(p, article, "BREITE"), L, R);
    // Written even when the article has no plinth part, as the header promises.
    writeSelected(p, {{"SOCKELLINKS", static_cast<double>(L)}, {"SOCKELRECHTS", static_cast<double>(R)}});
}

void editSOCKELHINTENChange(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    const float H = fieldValue(p, "editSOCKELHINTEN");
    if (SceneObject* part = stretchedPlinth(article))
        stretchBack(part, catalogSize(p, article, "TIEFE") - kPlinthSetBack, H);
    writeSelected(p, {{"SOCKELHINTEN", static_cast<double>(H)}});
}

void editAPLLINKSChange(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    const float L = fieldValue(p, "editAPLLINKS"), R = fieldValue(p, "editAPLRECHTS");
    if (SceneObject* part = stretchedWorktop(article))
        stretchSideways(part, catalogSize(p, article, "BREITE"), L, R);
    writeSelected(p, {{"APLLINKS", static_cast<double>(L)}, {"APLRECHTS", static_cast<double>(R)}});
}

void editAPLHINTENChange(core::Planner& p) {
    SceneObject* article = p.selARTIKEL;
    if (!article)
        return;
    const float H = fieldValue(p, "editAPLHINTEN");
    if (SceneObject* part = stretchedWorktop(article))
        stretchBack(part, catalogSize(p, article, "TIEFE"), H);
    writeSelected(p, {{"APLHINTEN", static_cast<double>(H)}});
}

// The photo-look passes of the overhangs: only articles with a POS record,
// only overhangs other than 0 (the parts keep what they have otherwise).
namespace {

// Skipped entirely without a catalog or with the POS table closed. For each article whose record
// locate finds, apply receives a reader of that now-current record, so the reader is valid only
// inside that call.
template <class Apply> void overhangPass(core::Planner& p, Apply apply) {
    if (!p.catalog)
        return;
    auto& pos = p.db().tablePOS;
    if (!pos.isOpen())
        return;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (pos.locate(QStringLiteral("IDENT"), article->name))
            apply(article, [&pos](const char* field) { return pos.asDouble(QString::fromLatin1(field)); });
    }
}

} // namespace

void SOCKELHINTEN(core::Planner& p) {
    overhangPass(p, [&p](SceneObject* article, auto field) {
        SceneObject* part = stretchedPlinth(article);
        // Zero overhangs are skipped, so these passes never reset a part to scale 1; the edit
        // handlers do that.
        if (const double H = field("SOCKELHINTEN"); part && H != 0.0)
            stretchBack(part, catalogSize(p, article, "TIEFE") - kPlinthSetBack, static_cast<float>(H));
    });
}

void SOCKELLINKSRECHTS(core::Planner& p) {
    overhangPass(p, [&p](SceneObject* article, auto field) {
        SceneObject* part = stretchedPlinth(article);
        const double L = field("SOCKELLINKS"), R = field("SOCKELRECHTS");
        // Runs when either side is non-zero; the zero side is then passed on as it is, so L = 0, R
        // = 5 still stretches.
        if (part && (L != 0.0 || R != 0.0))
            stretchSideways(part, catalogSize(p, article, "BREITE"), static_cast<float>(L), static_cast<float>(R));
    });
}

void APLLINKSRECHTS(core::Planner& p) {
    overhangPass(p, [&p](SceneObject* article, auto field) {
        SceneObject* part = stretchedWorktop(article);
        const double L = field("APLLINKS"), R = field("APLRECHTS");
        if (part && (L != 0.0 || R != 0.0))
            stretchSideways(part, catalogSize(p, article, "BREITE"), static_cast<float>(L), static_cast<float>(R));
    });
}

void APLHINTEN(core::Planner& p) {
    overhangPass(p, [&p](SceneObject* article, auto field) {
        SceneObject* part = stretchedWorktop(article);
        if (const double H = field("APLHINTEN"); part && H != 0.0)
            stretchBack(part, catalogSize(p, article, "TIEFE"), static_cast<float>(H));
    });
}

} // namespace accessories
