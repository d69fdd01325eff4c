// The Planner: one context for the whole planner instead of one huge window
// object.  It owns the planner state (inherited, so every variable keeps its
// own name: p.curFRONT, p.flagGEAENDERT, ...), the scene GLScene1 with its
// named objects, the material library matlibGLOBAL, the collision managers,
// the catalog connection and the logical state of the timers, and it talks
// to the screen only through its Ui port.  Operations and handlers live in
// the subsystem folders as functions taking Planner&.
#pragma once

#include "core/catalog_connection.h"
#include "core/planner_state.h"
#include "core/ui_port.h"
#include "platform/collision/collision_manager.h"
#include "platform/scene/kinds.h"
#include "platform/scene/material.h"
#include "platform/scene/shadow_volume.h"

#include <QStringList>

#include <memory>

namespace core {

namespace scene = platform::scene;

class Planner : public PlannerState {
public:
    explicit Planner(Ui& ui, QStringList arguments = {});
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    Ui& ui;
    // Command-line arguments after the program name (only the first one counts).
    QStringList arguments;
    QString firstArgument() const { return arguments.isEmpty() ? QString() : arguments.first().toUpper(); }

    // German or English text by curSPRACHE.
    QString text(const QString& german, const QString& english) const {
        return curSPRACHE == "D" ? german : english;
    }

    // ---- catalog (opened by the set-up)
    std::unique_ptr<CatalogConnection> catalog;
    CatalogConnection& db() { return *catalog; }

    // ---- material library and collision managers
    scene::MaterialLibrary matlibGLOBAL;
    platform::collision::CollisionManager CollisionManager1, CollisionManager2, CollisionManager3;

    // ---- the scene: the root and its named objects (owned by the tree)
    scene::Dummy GLScene1;
    scene::ShadowVolume* GLShadowVolume1 = nullptr;
    scene::Dummy* Raum = nullptr;
    scene::Box *WANDVORN = nullptr, *WANDHINTEN = nullptr, *WANDLINKS = nullptr, *WANDRECHTS = nullptr;
    scene::FreeForm *BODEN = nullptr, *DECKE = nullptr;
    scene::FreeForm *FreeForm1 = nullptr, *FreeFormGROUP = nullptr, *freeformSELFILUM = nullptr;
    scene::Light *Unterlicht = nullptr, *SPOT01 = nullptr, *Headlight = nullptr, *SHADOWLIGHT = nullptr;
    scene::Sphere* SPOTLICHT01 = nullptr;
    scene::Box *Blickfang = nullptr, *BlickfangSHADOW = nullptr;
    scene::Camera *cam3D = nullptr, *camSHADOW = nullptr, *camAUF = nullptr;
    scene::HudText *HudTextX = nullptr, *HudTextY = nullptr;
    scene::Box *OBJEKTSNAP = nullptr, *MARKER3D = nullptr, *collision1 = nullptr, *collision2 = nullptr;
    scene::Sphere* MatGLSphere = nullptr;
    // A hidden template or material-carrier cube by name (FRONT, KORPUS,
    // CHROMCUBE, EIGEN, ...), or nullptr.
    scene::SceneObject* templateCube(const QString& name) const;

    // ---- timers (logical state; the shell runs the real ones)
    bool Timer1Enabled = false;
    bool timerKIOSKEnabled = false;
    // Arms Timer1 so that it fires one second from now, also when it was
    // already running (shadows return one second after the last change).
    void startTimer1() {
        Timer1Enabled = true;
        ++Timer1Starts;
    }
    unsigned Timer1Starts = 0;

    // ---- kiosk mode
    // The access code (a setting, see core/settings.h).
    QString kioskCode;
    // The access-code prompt that guards saving, opening, printing, picture
    // export and exit in kiosk mode: true outside kiosk mode, otherwise only
    // when the upper-cased answer equals the code.  Nothing is shown on a
    // wrong answer.
    bool accessCodeGiven();

    // Raised by the set-up or the closing protocol when the application
    // should end.
    bool terminateRequested = false;
    // Set once the main window's set-up has opened the catalog and built the
    // start state; what watches the plan between events starts only then.
    bool setUpDone = false;

private:
    void buildScene();
};

} // namespace core
