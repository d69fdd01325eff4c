// The planner state: the application-wide variables shared by all
// operations, under their own names, with their start values.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

#include "platform/scene/kinds.h"
#include "platform/scene/object_ref.h"

#include <optional>

namespace core {

using platform::scene::ObjectRef;
using platform::scene::SceneObject;

// A stored 3D viewpoint: pivot position, pivot turn angle, camera pitch.
struct CamSlot {
    float X = 0, Y = 0, Z = 0, turnAngle = 0, pitchAngle = 0;
};

struct PlannerState {
    // ---- language, modes
    QString curSPRACHE = "D";
    QString captionBASE = QStringLiteral("MIRU AG | Küchenplaner");
    bool flagPROFI = true;
    bool flagKIOSK = false;
    bool flagPFLEGE = false;
    bool flagNOREFLECT = false;

    // ---- change tracking
    bool flagGEAENDERT = false;
    bool flagNEUBERECHNEN = true;
    bool flagPOSREQUERY = true;

    // ---- selector and plan-view gestures
    bool flagSELEKTORZIEHEN = false;
    bool flagRECHTSZIEHEN = false;
    bool flagNEUPLATZIEREN = false;
    bool flagFRONT1 = true;
    bool flagRAHMEN = false;
    QPoint rahmenANFANG{0, 0}, rahmenENDE{0, 0};
    bool flagKOPIEREN = false;
    bool flagBEWEGT = false;
    bool flagGEFANGEN = false;
    float hoeheOBERKANTE = 99.0f;
    QPoint mausLETZT{0, 0};
    QPoint mausDELTA{0, 0};
    QPointF mausWELT{0.0, 0.0};
    bool tasteSHIFT = false;
    bool tasteALT = false;

    // ---- articles
    int cntARTIKEL = 1000;

    // ---- fronts, colours, handle
    QString curFRONT = "F978", curFRONTART = "LOOK", curFRONTGLAS = "MILCHGLAS";
    int curSTRECKART = 0;
    QString curFRONT2 = "F935", curFRONTART2 = "LOOK", curFRONTGLAS2 = "MILCHGLAS";
    int curSTRECKART2 = 0;
    QString curSOCKEL = "S142";
    QString curKORPUS = "K142";
    QString curAPL = "A142";
    QString curAKZENT = "Z142";
    QString curPULT = "P109";
    QString curREGAL = "R142";
    QString curDEKOFARBE = "K142";
    QString curNISCHE = "N142";
    QString curLH = "L346";
    QString curNORDIC = "O339";
    QString curORLA = "LG08";
    QString curKAMBROSCREEN = "LS24";
    QString curFLIESE = "T100";
    QString curGRIFF = "G127s";
    QString curKRANZ = "00";
    QString curBODEN = "B101";
    QString curWAND = "W100";
    QString curWELE = "WELE100";
    QString curDECKE = "D001";
    QString curARTIKELKAT = "U4565";
    QString curMATERIALKAT = "KFRONT";

    // ---- room
    float raumBREITE = 450.0f, raumTIEFE = 450.0f, raumHOEHE = 250.0f;
    float aufSKALA = 0.0f;

    // ---- cameras
    int camSLOT = 1;
    std::array<CamSlot, 3> camSLOTS{{{500, 170, 500, 0, 0}, {0, 170, 500, -90, 0}, {0, 170, 0, -180, 0}}};

    // ---- positions
    float EPSILON = 0.0001f;

    // ---- references into the scene (owned by the scene; they become empty
    // when the object is destroyed)
    ObjectRef<> selARTIKEL;
    // The group selection: none, or the objects inside the last rubber band,
    // nearest first (destroyed entries read as null).
    std::optional<std::vector<ObjectRef<>>> selGRUPPE;
    ObjectRef<> workARTIKEL;
    ObjectRef<> workTEIL;
    ObjectRef<platform::scene::Light> curLICHT;
    QString selARTNR;
};

} // namespace core
