// PHOTOMODUS.
#include "views/photo_mode.h"

#include "accessories/accessory_passes.h"
#include "core/planner.h"
#include "editing/snapping.h"
#include "materials/fronts_and_handles.h"

namespace views {

using platform::scene::Kind;
using platform::scene::SceneObject;

// Each member is bound to its subsystem's function; a caller may pass a PhotoPasses with empty
// members instead, which run then skips.
PhotoPasses defaultPhotoPasses() {
    PhotoPasses s;
    s.HIDEUH = editing::HIDEUH;
    s.DELKRANZ = accessories::DELKRANZ;
    s.DELLICHTBLENDE = accessories::DELLICHTBLENDE;
    s.GENERIEREKRANZ = accessories::GENERIEREKRANZ;
    s.GENERIERELICHTBLENDE = accessories::GENERIERELICHTBLENDE;
    s.FRONTWECHSEL1 = materials::FRONTWECHSEL1;
    s.FRONTWECHSEL2 = materials::FRONTWECHSEL2;
    s.HIDEGRIFF = materials::HIDEGRIFF;
    s.SOCKELENTFERNEN = accessories::SOCKELENTFERNEN;
    s.APLENTFERNEN = accessories::APLENTFERNEN;
    s.KRANZENTFERNEN = accessories::KRANZENTFERNEN;
    s.LICHTBLENDEENTFERNEN = accessories::LICHTBLENDEENTFERNEN;
    s.SOCKELHINTEN = accessories::SOCKELHINTEN;
    s.SOCKELLINKSRECHTS = accessories::SOCKELLINKSRECHTS;
    s.APLLINKSRECHTS = accessories::APLLINKSRECHTS;
    s.APLHINTEN = accessories::APLHINTEN;
    return s;
}

namespace {

// An empty std::function is skipped rather than called, so a partly filled PhotoPasses is allowed.
void run(const PhotoPasses::Pass& pass, core::Planner& p) {
    if (pass)
        pass(p);
}

// An article is recognised only by "ARTIKEL" in its name; other children of FreeForm1 are left
// alone by both loops.
bool isArticle(const SceneObject* o) { return o->name.contains(QLatin1String("ARTIKEL")); }

// Hides the children of article whose name contains a or b.
void hideNamed(SceneObject* article, const char* a, const char* b) {
    for (int j = 0; j < article->count(); ++j) {
        SceneObject* part = article->child(j);
        if (part->name.contains(QLatin1String(a)) || part->name.contains(QLatin1String(b)))
            part->visible = false;
    }
}

} // namespace

// Connection markers are hidden first. Cornices, pelmets and fronts are rebuilt only while
// flagNEUBERECHNEN is set, and the flag is cleared at the end, so repeated calls skip the rebuild
// until the plan sets it again.
void PHOTOMODUS(core::Planner& p, const PhotoPasses& s) {
    run(s.HIDEUH, p);
    if (p.flagNEUBERECHNEN) {
        run(s.DELKRANZ, p);
        run(s.DELLICHTBLENDE, p);
        // With curKRANZ "00", the cornices and pelmets deleted just above are not regenerated.
        if (p.curKRANZ != QLatin1String("00")) {
            run(s.GENERIEREKRANZ, p);
            run(s.GENERIERELICHTBLENDE, p);
        }
        run(s.FRONTWECHSEL1, p);
        run(s.FRONTWECHSEL2, p);
    }
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!isArticle(article))
            continue;
        // This is the reverse of SKETCHMODUS: alpha 0 removes the article's coarse own shape from
        // the frame, while its FreeForm part meshes are made visible and drawn in its place.
        article->material().own().front.diffuse.a = 0.0f;
        for (int j = 0; j < article->count(); ++j)
            if (article->child(j)->kind() == Kind::FreeForm)
                article->child(j)->visible = true;
    }
    // The hinge side: a door shows only the handle positions of its side.
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        SceneObject* article = p.FreeForm1->child(i);
        if (!isArticle(article))
            continue;
        // Only tags 1 and 2 hide anything; an article with any other tag keeps the handle
        // positions of both sides.
        if (article->tag == 1)
            hideNamed(article, "URECHTS", "ORECHTS");
        else if (article->tag == 2)
            hideNamed(article, "ULINKS", "OLINKS");
    }
    if (p.curSTRECKART == 6)
        run(s.HIDEGRIFF, p);
    // These removal passes run on every call, not only after a rebuild, and come after the part
    // meshes were made visible, so whatever they hide stays hidden.
    for (const PhotoPasses::Pass* pass :
         {&s.SOCKELENTFERNEN, &s.APLENTFERNEN, &s.KRANZENTFERNEN, &s.LICHTBLENDEENTFERNEN, &s.SOCKELHINTEN,
          &s.SOCKELLINKSRECHTS, &s.APLLINKSRECHTS, &s.APLHINTEN})
        run(*pass, p);
    p.flagNEUBERECHNEN = false;
}

} // namespace views
